"""The responder's time ran out; click or Return to go on."""
from guikit import *
from kit_ingame import *

env = window(OnOpen="Reactions;InitAnswerTimeOut")
env.put(0, title("IG_TITLE_TIME_UP", 0.2, scale="0.8"))
env.put("MESSAGE", text("MESSAGE", at(0, -0.02, 2), font="FONT_MENU", line_len=1.5))
env.put("TIMER", timer("DURATION", "3"))
env.put(3, small_panel())
env.fill_plain()
env.add(hint("IG_HINT_CONTINUE", -0.27), go_on("CloseAnswerTimeOut"), pause_keys())
