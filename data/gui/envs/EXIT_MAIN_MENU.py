"""The exit popup: leave the studio, yes or no. It stands in front of every other window (at 60):
it can open over the first-start name window as well as over the main menu, and its veil must cover
either."""
from guikit import *

window(pos="0,0,60").layout([
    panel(OnOpenEnd="EnableCloseExitMainMenu"),
    label("QUESTION", "0,0.13,2", "EXIT_QUESTION", font="FONT_TITLE_GOLD"),
    button("YES", "-0.3,-0.15,1", INNER_SELECT_SOUND + ";QuitGame", small=True, label_key="BUTTON_YES"),
    button("NO", "0.3,-0.15,1", "CloseExitMainMenuWindow", small=True, label_key="BUTTON_NO"),
    key("ESCAPE", KEY_ESCAPE, "CloseExitMainMenuWindow"),
    key("RETURN", KEY_RETURN, "QuitGame"),
])
