"""One seat's tie-break response and whether it was right; click or Return to go on."""
from guikit import *
from kit_ingame import *

env = window(OnOpen="InitTieBreakResults")
env.put(0, title("IG_TITLE_TIE_BREAK", 0.25, scale="0.8"))
env.put("ANSWERED_BY", text("ANSWERED_BY", at(0, 0.11, 2), font="FONT_BODY", line_len=1.5))
env.put("RESPONSE", text("RESPONSE", at(0, -0.01, 2), font="FONT_MENU", line_len=1.5))
env.put("VERDICT", text("VERDICT", at(0, -0.14, 2), font="FONT_SMALL_GOLD", line_len=1.5))
env.put(4, small_panel())
env.fill_plain()
env.add(hint("IG_HINT_CONTINUE", -0.27), go_on("ExitTieBreakResults"), pause_keys())
