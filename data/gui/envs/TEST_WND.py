"""A test window (nothing in the game opens it): a panel that Escape closes."""
from guikit import *
from kit_menu_b import *

window().add(window_panel(look=POPUP_PANEL), key("ESCAPE", KEY_ESCAPE, "CloseWindow"))
