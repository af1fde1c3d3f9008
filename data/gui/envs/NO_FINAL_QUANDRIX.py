"""Nobody has money enough for the final round: the game is over; click or Return to go on."""
from guikit import *
from kit_ingame import *

env = window(pos=OVER_WRAP_UP, OnOpen="InitNoFinalQuandrix")
env.put(0, title("IG_TITLE_NO_FINAL", 0.2, scale="0.8"))
env.put("MESSAGE", text("MESSAGE", at(0, -0.01, 2), font="FONT_MENU", line_len=1.5))
env.put(2, small_panel())
env.fill_plain()
env.add(hint("IG_HINT_CONTINUE", -0.25), go_on("ChangeWindow(END_GAME_LOST_POPUP)"))
