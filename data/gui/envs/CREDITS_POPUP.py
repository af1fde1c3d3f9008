"""The credits: the game's makers in short; More opens the full credits with the libraries and fonts.
Back or Escape return to the main menu."""
from guikit import *
from kit_menu_b import *

env = window().layout([
    window_panel(),
    text("CREDITS", "0,0.42,2", "CREDITS_TEXT", font="FONT_MENU", v="top", scale="0.85"),
    title("TITLE_CREDITS"),
])
env.add(button("MORE", "0.5,-0.78,1", INNER_SELECT_SOUND + ";ChangeWindow(CREDITS_MORE_WND)", small=True,
               label_key="BUTTON_MORE"),
        back(pos="-0.5,-0.78,1"), key("MORE_KEY", KEY_RETURN, "ChangeWindow(CREDITS_MORE_WND)"))
