"""The pause: resume (also Escape) or go back to the main menu."""
from guikit import *

env = window().fill_plain()
env.add(panel(OnOpenEnd="EnableClosePause"),
        button("RESUME", "0,-0.15,1", "ResumeGame", small=True),
        key("RESUME_KEY", KEY_ESCAPE, "ResumeGame"),
        button("MAIN_MENU", "0,-0.35,1", "ChangeWindow(GOTO_MAIN_MENU)", small=True))
