"""Nobody buzzed in time: the right response; click or Return to go on."""
from guikit import *
from kit_ingame import *

env = window(OnOpen="InitQuestionTimeOut")
env.put(0, title("IG_TITLE_TIME_UP", 0.25, scale="0.8"))
env.put(1, text("RIGHT_LABEL", at(0, 0.12, 2), "IG_RIGHT_RESPONSE", font="FONT_BODY"))
env.put("HINT", text("HINT", at(0, 0.02, 2), font="FONT_SMALL_GOLD", line_len=1.5))
env.put("RIGHT_RESPONSE", text("RIGHT_RESPONSE", at(0, -0.11, 2), font="FONT_MENU", line_len=1.5))
env.put("TIMER", timer("DURATION", "3"))
env.put(5, small_panel())
env.fill_plain()
env.add(hint("IG_HINT_CONTINUE", -0.27), go_on("CloseQuestionTimeOut"), pause_keys())
