"""The options window: the two volumes at once, full screen, resolution, refresh rate and colour quality
applied with Apply (shown only while they differ from the current mode), and vertical sync at once.
The refresh rate and the quality belong to full screen and are shown only with it."""
from guikit import *
from kit_menu_b import *

CAPTION_X, CONTROL_X, VALUE_X = -0.78, 0.2, 0.7
# The full-screen-only rows (refresh rate, quality) come last, so that hiding them leaves no gap.
ROWS = dict(music=0.5, sound=0.36, full=0.2, res=0.06, vsync=-0.08, refresh=-0.22, quality=-0.36)


def row_caption(name, row, key_):
    return caption(name, at(CAPTION_X, ROWS[row], 2), key_)


window(OnOpen="InitSettings").layout([
    window_panel(look=OPTIONS_PANEL),
    slider("MUSIC", at(CONTROL_X, ROWS["music"], 1), "ModifyMusicValue", scale="0.8").slot("MUSIC_VOLUME"),
    slider("SOUND", at(CONTROL_X, ROWS["sound"], 1), "ModifySoundValue", scale="0.8").slot("SOUND_VOLUME"),
    slider("RESOLUTION", at(CONTROL_X, ROWS["res"], 1), "ModifyResolution", scale="0.8").slot("RESOLUTION"),
    slider("REFRESH", at(CONTROL_X, ROWS["refresh"], 1), "ModifyRefreshRate", scale="0.8").slot("REFRESH_RATE"),
    row_caption("MUSIC_CAPTION", "music", "SETTINGS_MUSIC"),
    row_caption("SOUND_CAPTION", "sound", "SETTINGS_SOUND"),
    row_caption("RESOLUTION_CAPTION", "res", "SETTINGS_RESOLUTION"),
    row_caption("REFRESH_CAPTION", "refresh", "SETTINGS_REFRESH").slot("FULL_SCREEN_PART_A"),
    text("RESOLUTION_VALUE", at(VALUE_X, ROWS["res"], 2), font="FONT_SMALL_GOLD", scale="0.8").slot(
        "RESOLUTION_TEXT"),
    text("REFRESH_VALUE", at(VALUE_X, ROWS["refresh"], 2), font="FONT_SMALL_GOLD", scale="0.8").slot(
        "REFRESH_RATE_TEXT"),
    row_caption("QUALITY_CAPTION", "quality", "SETTINGS_QUALITY").slot("FULL_SCREEN_PART_B"),
    row_caption("FULL_SCREEN_CAPTION", "full", "SETTINGS_FULL_SCREEN"),
    check("QUALITY", at(CONTROL_X - 0.22, ROWS["quality"], 1), "ToggleHighQuality").slot("HIGH_QUALITY"),
    check("FULL_SCREEN", at(CONTROL_X - 0.22, ROWS["full"], 1), "ToggleFullscreenWindowed").slot("FULL_SCREEN"),
    row_caption("VSYNC_CAPTION", "vsync", "SETTINGS_VSYNC").slot("VSYNC_LABEL"),
    check("VSYNC", at(CONTROL_X - 0.22, ROWS["vsync"], 1), "ToggleVSync").slot("VSYNC"),
    # Its word is on its picture: the button is hidden while nothing needs applying.
    el("button", "APPLY", pos="0,-0.56,1", OnPress=SELECT_SOUND + ";ApplyVideo", OnHoverStart=HOVER_SOUND,
       model="MDL_MENUB_APPLY", texture="TEX_MENUB_APPLY").slot("APPLY"),
    title("TITLE_SETTINGS", y=0.72),
    back(pos="0,-0.72,1"),
])
