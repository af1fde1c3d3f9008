"""The name of the seat whose turn it is; click or Return to go on."""
from guikit import *
from kit_ingame import *

env = window(OnOpen="InitActivePlayerWindow")
env.put(0, title("IG_TITLE_YOUR_TURN", 0.18, scale="0.8"))
env.put("NAME", text("NAME", at(0, -0.02, 2), font="FONT_MENU", line_len=1.5))
env.put(2, small_panel())
env.fill_plain()
env.add(hint("IG_HINT_CONTINUE", -0.25), go_on("CloseWindow"))
