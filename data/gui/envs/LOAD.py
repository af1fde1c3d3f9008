"""The first screen: the studio while the game data loads, then the intro."""
from guikit import *

screen().layout([
    backdrop(),
    label("LOADING", "0,-0.55,5", "LOADING_STUDIO"),
    timer("START_INTRO", "0.2", "LoadGameData;ChangeScreen(INTRO_PARTNER_LOGO)"),
])
