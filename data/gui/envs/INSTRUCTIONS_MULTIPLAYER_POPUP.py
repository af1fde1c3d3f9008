"""How group play goes, before it starts: Play (or Return) starts the game, Back (or Escape) returns to
the set-up."""
from guikit import *
from kit_menu_a import middle_panel, small_button, title

PLAY = INNER_SELECT_SOUND + ";StartMultiPlayer"
BACK = INNER_SELECT_SOUND + ";ChangeWindow(GROUP_PLAY_POPUP)"
window(pos="0,0,40").layout([
    middle_panel(),
    label("TEXT", "0,0.02,2", "MENUA_MULTI_TEXT", font="FONT_BODY"),
    title("TITLE", 0.42, "MENUA_MULTI_TITLE"),
    small_button("BACK", -0.3, -0.42, BACK, "BUTTON_BACK"),
    small_button("PLAY", 0.3, -0.42, PLAY, "MENUA_BUTTON_PLAY"),
    key("RETURN", KEY_RETURN, PLAY),
    key("ESCAPE", KEY_ESCAPE, BACK),
])
