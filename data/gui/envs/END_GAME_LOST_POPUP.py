"""The game is over: PLAY AGAIN (Return) or MAIN MENU (Escape)."""
from guikit import *
from kit_ingame import *

env = window(pos=OVER_END_WIN, OnOpen="InitEndGameLost")
env.put(0, small_panel())
env.put(1, title("IG_TITLE_GAME_OVER", 0.2))
env.put(2, text("NOTE", at(0, 0.03, 2), "IG_GAME_OVER_NOTE", font="FONT_MENU", line_len=1.5))
env.put("PLAY_AGAIN", art_button("PLAY_AGAIN", at(-0.34, -0.15, 1), "PlayAgain", "PLAY_AGAIN"))
env.put("EXIT_TO_MENU", art_button("MAIN_MENU", at(0.34, -0.15, 1), "ExitToMenu", "MAIN_MENU"))
env.fill_plain()
env.add(hint("IG_HINT_END_GAME", -0.28), key("PLAY_AGAIN_KEY", KEY_RETURN, "PlayAgain"),
        key("EXIT_KEY", KEY_ESCAPE, "ExitToMenu"))
