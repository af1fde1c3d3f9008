"""The contestants, from group play: every human as in the profile list, the chosen one's figures at
the right; Back or Escape returns to group play."""
from guikit import *
from kit_menu_a import *

BACK = INNER_SELECT_SOUND + ";OnExitPlayerSelection"
window(pos="0,0,40", OnOpen="InitPlayerSelection").layout([
    list_radios("PLAYER_", "PlayerSelectionEnd2"),
    big_panel(),
    title("TITLE", 0.8, "MENUA_SELECTION_TITLE"),
    [spare("FREE_%d" % n) for n in range(12, 18)],
    list_frames(),
    details_captions(),
    list_groups(),
    small_button("BACK", 0.96, -0.78, BACK, "BUTTON_BACK"),
    escape(BACK),
])
