"""The final clue's right response; click or Return to go on."""
from guikit import *
from kit_ingame import *

env = window(OnOpen="InitFinalQuandrixCorrect")
env.put(0, title("IG_TITLE_FINAL", 0.2, scale="0.8"))
env.put("RESPONSE_LINE", text("RESPONSE_LINE", at(0, -0.01, 2), font="FONT_MENU", line_len=1.5))
env.put(2, small_panel())
env.fill_plain()
env.add(hint("IG_HINT_CONTINUE", -0.25), go_on("ContinueQuanCorrect"), pause_keys())
