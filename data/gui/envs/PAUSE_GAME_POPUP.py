"""The pause: RESUME (also P or Escape), the in-game OPTIONS, or LEAVE GAME for the main menu."""
from guikit import *
from kit_ingame import *

env = window(pos="0,0,70").layout([
    small_panel(OnOpenEnd="EnableClosePause"),
    title("IG_TITLE_PAUSE", 0.12),
    button("RESUME", "0,-0.15,1", "ResumeGame", small=True, label_key="IG_BUTTON_RESUME"),
    labelled("OPTIONS", at(-0.5, -0.15, 1), INNER_SELECT_SOUND + ";ChangeWindow(GAME_OPTIONS)", "IG_BUTTON_OPTIONS"),
    labelled("LEAVE", at(0.5, -0.15, 1), INNER_SELECT_SOUND + ";ChangeWindow(GOTO_MAIN_MENU)", "IG_BUTTON_LEAVE"),
    hint("IG_HINT_PAUSE", -0.29),
    key("RESUME_KEY", KEY_ESCAPE, "ResumeGame"),
    key("RESUME_P", KEY_P, "ResumeGame"),
])
