"""Leave the game for the main menu: YES, or NO (Escape) back to the pause."""
from guikit import *
from kit_ingame import *

env = window(pos="0,0,70").layout([
    small_panel(),
    title("IG_TITLE_LEAVE", 0.22, scale="0.8"),
    text("NOTE", at(0, 0.07, 2), "IG_LEAVE_NOTE", font="FONT_MENU", line_len=1.5),
    labelled("YES", at(-0.3, -0.11, 1), "GoToMainMenu", "BUTTON_YES"),
    labelled("NO", at(0.3, -0.11, 1), "ChangeWindow(PAUSE_GAME_POPUP)", "BUTTON_NO"),
    hint("IG_HINT_LEAVE", -0.27),
    key("NO_KEY", KEY_ESCAPE, "ChangeWindow(PAUSE_GAME_POPUP)"),
])
