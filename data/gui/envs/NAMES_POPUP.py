"""The seat whose turn it is to wager in the final round, for a moment; then its wager window."""
from guikit import *
from kit_ingame import *

env = window(OnOpen="InitNamesPopup")
env.put(0, title("IG_TITLE_NEXT_WAGER", 0.14, scale="0.8"))
env.put("NAME", text("NAME", at(0, -0.04, 2), font="FONT_MENU", line_len=1.5))
env.put(2, small_panel())
env.put("TIMER", timer("DURATION", "2", "ChangeWindow(FINAL_QUANDRIX_POPUP)"))
env.fill_plain()
