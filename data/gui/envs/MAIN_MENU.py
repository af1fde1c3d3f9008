"""The main menu: a column of ten buttons at the left, the selected profile (avatar in its frame,
name, winnings) at the right. Escape opens the exit popup."""
from guikit import *
from kit_menu_a import frame

# The contestant stands in a frame above the plate with the name and winnings, under the logo.
AVATAR_X, AVATAR_FEET, AVATAR_SCALE = 0.62, -0.5, 0.82

MENU_X = -0.62
BUTTONS = [
    ("PLAY_SOLO", "BUTTON_PLAY_SOLO", "StartSinglePlayer"),
    ("GROUP_PLAY", "BUTTON_GROUP_PLAY", "SetMultiplayerWindow(GROUP_PLAY);ChangeWindow(GROUP_PLAY_POPUP)"),
    ("CLUE_OF_THE_DAY", "BUTTON_CLUE_OF_THE_DAY", "SetCurrentYearMonthToPuzzle;OnPressClueOfTheDay"),
    ("PROFILES", "BUTTON_PROFILES", "OnPressPlayersProfile"),
    ("HIGH_SCORES", "BUTTON_HIGH_SCORES", "ChangeWindow(HIGH_SCORE_POPUP)"),
    ("TROPHIES", "BUTTON_TROPHIES", "ChangeWindow(TROPHIES_POPUP)"),
    ("SETTINGS", "BUTTON_SETTINGS", "ChangeWindow(SETINGS_POPUP)"),
    ("HOW_TO_PLAY", "BUTTON_HOW_TO_PLAY", "ChangeWindow(INSTRUCTIONS)"),
    ("CREDITS", "BUTTON_CREDITS", "ChangeWindow(CREDITS_POPUP)"),
    ("EXIT", "BUTTON_EXIT", "OpenExitMainMenu"),  # the popup plays its own sound
]

window(pos="0,0,20", OnOpen="InitMainMenu;EnableOpenExitMainMenu").layout([
    static("MENU_PANEL", pos=at(MENU_X, -0.18, 0), model="MDL_MENU_PANEL", texture="TEX_UI"),
    frame("AVATAR_FRAME", AVATAR_X, AVATAR_FEET, AVATAR_SCALE),
    static("INFO_PANEL", pos="0.62,-0.74,0", model="MDL_INFO_PANEL", texture="TEX_UI"),
    spare("FREE_3"),
    el("animation", "AVATAR", pos=at(AVATAR_X, AVATAR_FEET, 20), scale="%g" % AVATAR_SCALE).slot("AVATAR"),
    el("text", "WINNINGS", pos="0.62,-0.8,2", font="FONT_SMALL_GOLD", horizontal="center",
       vertical="center").slot("WINNINGS"),
    el("text", "PLAYER_NAME", pos="0.62,-0.67,2", font="FONT_MENU", horizontal="center", vertical="center",
       line_len="0.9").slot("PLAYER_NAME"),
    [button(name, pos, chain if name == "EXIT" else SELECT_SOUND + ";" + chain, label_key=text)
     for (name, text, chain), pos in zip(BUTTONS, column(MENU_X, 0.42, 0.135, len(BUTTONS), 1))],
    timer("EXIT_AGAIN", "0.5", "EnableOpenExitMainMenu", auto=False).slot("EXIT_REOPEN_DELAY"),
    key("ESCAPE", KEY_ESCAPE, "OpenExitMainMenu"),
    # A developer key: F12 opens the animation test window.
    key("TEST_WINDOW", 88, "ChangeWindow(TEST_ANIMATION_WND)"),
])
