"""The options of a running game (from the pause): the two volumes and full screen, each at once. Back
and Escape return to the pause."""
from guikit import *
from kit_menu_b import *

BACK_TO_PAUSE = INNER_SELECT_SOUND + ";ChangeWindow(PAUSE_GAME_POPUP)"

window(pos="0,0,60", OnOpen="InitInGameOptions").layout([
    window_panel(look=POPUP_PANEL),
    title("TITLE_GAME_OPTIONS", y=0.29),
    caption("MUSIC_CAPTION", "-0.6,0.12,2", "SETTINGS_MUSIC"),
    caption("SOUND_CAPTION", "-0.6,-0.01,2", "SETTINGS_SOUND"),
    slider("MUSIC", "0.25,0.12,1", "ModifyMusicValue", scale="0.7").slot("MUSIC_VOLUME"),
    slider("SOUND", "0.25,-0.01,1", "ModifySoundValue", scale="0.7").slot("SOUND_VOLUME"),
    check("FULL_SCREEN", "0.25,-0.14,1", "ToggleInGameFullscreenWindowed").slot("FULL_SCREEN"),
    caption("FULL_SCREEN_CAPTION", "-0.6,-0.14,2", "SETTINGS_FULL_SCREEN"),
    back(BACK_TO_PAUSE, pos="0,-0.3,1"),
])
