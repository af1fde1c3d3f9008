"""A round begins; click or Return to go on."""
from guikit import *
from kit_ingame import *

env = window(OnOpen="InitStartRound", OnClose="CloseStartRound")
env.put("MESSAGE", text("MESSAGE", at(0, 0.04, 2), font="FONT_MENU", line_len=1.5))
env.put("PANEL", small_panel())
env.fill_plain()
env.add(hint("IG_HINT_CONTINUE", -0.25), go_on("PickMessage"), pause_keys())
