"""The profiles window: the humans (or, switched, the computer players) as two rows of avatars with
their names and radios, the chosen one's figures and latest trophies at the right; New, Edit and
Delete for the humans, Edit for a computer player (its look and parameters), Change list, and Done
(or Escape), which makes the chosen human the selected contestant and goes back to the main menu."""
from guikit import *
from kit_menu_a import *

DONE = INNER_SELECT_SOUND + ";ExitPlayerProfile"
TROPHY_Y = -0.5
env = window(pos="0,0,40", OnOpen="InitPlayerProfile")
env.layout([
    big_panel(),
    title("TITLE", 0.8, "MENUA_PROFILES_TITLE"),
    caption("CAP_TROPHIES", DETAILS_LEFT, TROPHY_Y + 0.17, "MENUA_LATEST_TROPHIES"),
    list_radios("PROFILE_", "PlayerSelectionEnd1"),
    # The human list's edit makes the chosen profile the selected one first (the main menu follows),
    # then edits it; the computer list's edit takes the chosen computer player.
    word_button("EDIT", -0.48, -0.78, INNER_SELECT_SOUND +
                ";SetWindowAfterEdit(PLAYER_PROFILES_POPUP);ExitPlayerProfile;PressEditProfile(CURRENT)",
                "EDIT").slot("EDIT"),
    word_button("EDIT_COMPUTER", -0.48, -0.78, INNER_SELECT_SOUND + ";VerifyIfAi", "EDIT").slot("EDIT_COMPUTER"),
    spare("FREE_15"),
    word_button("CREATE", -0.96, -0.78, INNER_SELECT_SOUND +
                ";SetWindowAfterEdit(PLAYER_PROFILES_POPUP);ChangeWindow(NEW_PLAYER)", "NEW").slot("CREATE"),
    word_button("DELETE", 0.0, -0.78, INNER_SELECT_SOUND + ";PressDeletePlayer", "DELETE").slot("DELETE"),
    spare("FREE_18"),
    spare("FREE_19"),
    [el("trophy", "TROPHY_%d" % i, pos=at(DETAILS_LEFT + 0.12 + 0.24 * i, TROPHY_Y, 2),
        model="MDL_MENUA_TROPHY", texture="TEX_TROPHY_0") for i in range(3)],
    # After the slots.
    list_frames(),
    details_captions(),
    list_groups(),
    button("CHANGE_LIST", at(0.48, -0.78, 1), INNER_SELECT_SOUND + ";ChangePlayers", small=True,
           label_key="MENUA_BUTTON_SWITCH_LIST", label_font="FONT_BODY"),
    small_button("DONE", 0.96, -0.78, DONE, "MENUA_BUTTON_DONE"),
    escape("ExitPlayerProfile"),
])
