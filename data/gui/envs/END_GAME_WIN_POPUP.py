"""The game is won: PLAY AGAIN (Return) or MAIN MENU (Escape)."""
from guikit import *
from kit_ingame import *

env = window(pos=OVER_WRAP_UP, OnOpen="InitEndGameWin")
env.put(0, small_panel(OnOpenEnd="EndGameWinPopupOpenEnd"))
env.put("NAME", text("NAME", at(0, 0.03, 2), font="FONT_MENU", line_len=1.5))
env.put("WIN_LABEL", title("IG_TITLE_WINNER", 0.2, name="WIN_LABEL"))
env.put("WIN_TEXT", text("WIN_TEXT", at(0, 0.03, 2), font="FONT_MENU", line_len=1.5))
env.put("PLAY_AGAIN", art_button("PLAY_AGAIN", at(-0.34, -0.15, 1), "PlayAgain", "PLAY_AGAIN"))
env.put("EXIT_TO_MENU", art_button("MAIN_MENU", at(0.34, -0.15, 1), "ExitToMenu", "MAIN_MENU"))
env.fill_plain()
env.add(hint("IG_HINT_END_GAME", -0.28), key("PLAY_AGAIN_KEY", KEY_RETURN, "PlayAgain"),
        key("EXIT_KEY", KEY_ESCAPE, "ExitToMenu"))
