"""Delete a profile, yes or no: Yes (or Return) deletes it, No (or Escape) goes back to the profiles."""
from guikit import *
from kit_menu_a import OVER_POS, small_button

YES = INNER_SELECT_SOUND + ";DeletePlayer"
NO = INNER_SELECT_SOUND + ";ChangeWindow(PLAYER_PROFILES_POPUP)"
window(pos=OVER_POS).layout([
    popup_panel(),
    label("QUESTION", "0,0.16,2", "MENUA_DELETE_QUESTION", font="FONT_TITLE_GOLD"),
    label("NOTE", "0,0.03,2", "MENUA_DELETE_NOTE", font="FONT_BODY"),
    small_button("YES", -0.3, -0.18, YES, "BUTTON_YES"),
    small_button("NO", 0.3, -0.18, NO, "BUTTON_NO"),
    key("RETURN", KEY_RETURN, YES),
    key("ESCAPE", KEY_ESCAPE, NO),
])
