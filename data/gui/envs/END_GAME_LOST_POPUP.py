"""The game is lost."""
from guikit import *

env = window(OnOpen="InitEndGameLost")
env.fill_plain()
env.add(popup_panel())
