"""Leave the running game: YES for the main menu, or NO (Escape) back to the game."""
from guikit import *
from kit_ingame import *

env = window(pos="0,0,70").layout([
    small_panel(),
    title("IG_TITLE_LEAVE", 0.22, scale="0.8"),
    text("NOTE", at(0, 0.07, 2), "IG_LEAVE_NOTE", font="FONT_MENU", line_len=1.5),
    labelled("YES", at(-0.3, -0.11, 1), "GoToMainMenu", "BUTTON_YES"),
    labelled("NO", at(0.3, -0.11, 1), "CloseWindow", "BUTTON_NO"),
    hint("IG_HINT_LEAVE", -0.27, name="HINT"),
    key("NO_KEY", KEY_ESCAPE, "CloseWindow"),
])
