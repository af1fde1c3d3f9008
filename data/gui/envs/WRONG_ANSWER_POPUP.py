"""A wrong response, for a moment: the clue goes back to the other seats."""
from guikit import *
from kit_ingame import *

env = window(OnOpen="InitWrongAnswerPopup")
env.put(0, title("IG_TITLE_WRONG", 0.18, scale="0.8"))
env.put("MESSAGE", text("MESSAGE", at(0, -0.04, 2), font="FONT_MENU", line_len=1.5))
env.put("TIMER", timer("DURATION", "2.5", "CloseWrongAnserPopup"))
env.put("PANEL", small_panel())
env.fill_plain()
env.add(pause_keys())
