"""A tie-break is announced; click or Return to go on."""
from guikit import *
from kit_ingame import *

env = window(OnOpen="InitTieBreakMsg")
env.put(0, title("IG_TITLE_TIE_BREAK", 0.2, scale="0.8"))
env.put("MESSAGE", text("MESSAGE", at(0, -0.01, 2), font="FONT_MENU", line_len=1.5))
env.put(2, small_panel(OnOpenEnd="TieBreakMsgPopupOpenEnd"))
env.fill_plain()
env.add(hint("IG_HINT_CONTINUE", -0.25), go_on("CloseTieBreakMsg"), pause_keys())
