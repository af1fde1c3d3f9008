"""The animation test window (a developer key of the main menu opens it): the selected contestant's
avatar plays its animations one by one, Prev and Next (or Left and Right) step through them. Back or
Escape return to the main menu."""
from guikit import *
from kit_menu_b import *

env = window(OnOpen="OpenTestScreen").layout([
    button("PREV", "-0.5,-0.56,1", INNER_SELECT_SOUND + ";OnPressPrev", small=True),
    el("animation", "AVATAR", pos="0,-0.5,20", scale="0.9").slot("AVATAR"),
    button("NEXT", "0.5,-0.56,1", INNER_SELECT_SOUND + ";OnPressNext", small=True),
    window_panel(),
    text("PREV_LABEL", "-0.5,-0.56,2", font="FONT_MENU").slot("PREV_LABEL"),
    text("NEXT_LABEL", "0.5,-0.56,2", font="FONT_MENU").slot("NEXT_LABEL"),
    text("INDEX", "0,0.56,2", font="FONT_BODY", scale="0.8", line_len="2.0").slot("INDEX"),
])
env.add(title("TITLE_TEST_ANIMATION"), text("HINT", "0,0.64,2", "TEST_ANIMATION_HINT", scale="0.7"),
        key("PREV_KEY", KEY_LEFT, "OnPressPrev"), key("NEXT_KEY", KEY_RIGHT, "OnPressNext"),
        back(pos="0,-0.78,1"))
