"""The game is won: play again or back to the menu (Escape leaves)."""
from guikit import *

env = window(OnOpen="InitEndGameWin")
env.put("PLAY_AGAIN", OnPress="PlayAgain")
env.put("EXIT_TO_MENU", OnPress="ExitToMenu")
env.fill_plain()
env.add(popup_panel(OnOpenEnd="EndGameWinPopupOpenEnd"), key("EXIT_KEY", KEY_ESCAPE, "ExitEndGame"))
