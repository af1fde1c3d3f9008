"""A seat's final result (one or two lines alone, or one seat's lines); click or Return to go on."""
from guikit import *
from kit_ingame import *

env = window(OnOpen="InitFinalQuandrixResults")
env.put(0, title("IG_TITLE_RESULTS", 0.38, scale="0.8"))
env.put("VERDICT", text("VERDICT", at(0, 0.2, 2), font="FONT_SMALL_GOLD", line_len=1.7))
env.put("WAGER_LINE", text("WAGER_LINE", at(0, 0.0, 2), font="FONT_MENU", line_len=1.7))
env.put("SEAT_RESULT", text("SEAT_RESULT", at(0, 0.07, 2), font="FONT_MENU", line_len=1.7))
env.put(4, wide_panel())
env.fill_plain()
env.add(hint("IG_HINT_CONTINUE", -0.42), go_on("ContinueQuanResult"), pause_keys())
