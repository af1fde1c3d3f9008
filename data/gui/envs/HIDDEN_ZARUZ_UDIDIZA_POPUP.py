"""How many Zaruz Udidizas hide on the board; click or Return to go on."""
from guikit import *
from kit_ingame import *

env = window(OnOpen="InitHidden")
env.put(0, title("IG_TITLE_ZARUZ_UDIDIZA", 0.2, scale="0.8"))
env.put("MESSAGE", text("MESSAGE", at(0, -0.01, 2), font="FONT_MENU", line_len=1.5))
env.put("PANEL", small_panel())
env.fill_plain()
env.add(hint("IG_HINT_CONTINUE", -0.25), go_on("CloseHidden"), pause_keys())
