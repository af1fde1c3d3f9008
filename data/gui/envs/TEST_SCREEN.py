"""A test screen (nothing in the game changes to it): the studio, and Escape back to the menu."""
from guikit import *

screen().add(backdrop(), key("ESCAPE", KEY_ESCAPE, "ChangeScreen(MENU)"))
