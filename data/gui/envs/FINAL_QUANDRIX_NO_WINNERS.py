"""Nobody won the final round; click or Return to go on."""
from guikit import *
from kit_ingame import *

env = window(OnOpen="InitFinalQuandrixNoWinners")
env.put(0, title("IG_TITLE_RESULTS", 0.2, scale="0.8"))
env.put(1, text("MESSAGE", at(0, -0.01, 2), "IG_NO_WINNERS", font="FONT_MENU", line_len=1.5))
env.put(2, small_panel())
env.fill_plain()
env.add(hint("IG_HINT_CONTINUE", -0.25), go_on("ContinueQuanNoWinners"), pause_keys())
