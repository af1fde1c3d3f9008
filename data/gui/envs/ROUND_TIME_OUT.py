"""The round's time is over; click or Return to go on."""
from guikit import *
from kit_ingame import *

env = window().layout([
    small_panel(),
    title("IG_TITLE_ROUND_TIME", 0.05, scale="0.7"),
    hint("IG_HINT_CONTINUE", -0.25),
])
env.add(go_on("CloseWindow"))
