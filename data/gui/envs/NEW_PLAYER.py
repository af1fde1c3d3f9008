"""A new player's name and gender, from the profile list or a group-play drop-down: OK creates the
profile and opens the avatar editor; Cancel and Escape go back where the player came from."""
from guikit import *
from kit_menu_a import middle_panel, small_button

NEW = "CreatePlayer(NEW);PressEditProfile"
BACK = INNER_SELECT_SOUND + ";CancelCreate"

controls = name_window(NEW, "CapitalizeNameNew")
# A taller panel with room for Cancel under OK, its own title and prompt, and Escape leaves instead of
# offering to quit.
controls[0] = middle_panel()
controls[1] = label("TITLE", "0,0.34,2", "MENUA_NEW_PLAYER_TITLE", font="FONT_TITLE_GOLD")
controls[2] = label("PROMPT", "0,0.17,2", "MENUA_NEW_PLAYER_PROMPT", font="FONT_BODY")
controls[-1] = key("ESCAPE", KEY_ESCAPE, BACK)
window(pos="0,0,40", OnOpen="InitEnterName").layout(
    controls + [small_button("CANCEL", 0.36, -0.36, BACK, "MENUA_BUTTON_CANCEL"), key("RETURN", KEY_RETURN, NEW)])
