"""Leave the game for the main menu, yes or no (Escape: back to the pause)."""
from guikit import *

env = window().fill_plain()
env.add(popup_panel(),
        button("YES", "-0.3,-0.15,1", "GoToMainMenu", small=True),
        button("NO", "0.3,-0.15,1", "BackToPauseGame", small=True),
        key("NO_KEY", KEY_ESCAPE, "BackToPauseGame"))
