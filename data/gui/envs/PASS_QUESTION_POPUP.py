"""The clue was passed: the right response, for a moment."""
from guikit import *
from kit_ingame import *

env = window(OnOpen="InitPassQuestion")
env.put(0, title("IG_TITLE_PASSED", 0.24, scale="0.8"))
env.put(1, text("RIGHT_LABEL", at(0, 0.1, 2), "IG_RIGHT_RESPONSE", font="FONT_BODY"))
env.put("HINT", text("HINT", at(0, -0.01, 2), font="FONT_SMALL_GOLD", line_len=1.5))
env.put("RIGHT_RESPONSE", text("RIGHT_RESPONSE", at(0, -0.13, 2), font="FONT_MENU", line_len=1.5))
env.put("TIMER", timer("DURATION", "3", "ClosePassQuestion"))
env.put(5, small_panel())
env.fill_plain()
env.add(pause_keys())
