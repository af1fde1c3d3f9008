"""The first start: a new player's name and gender. OK checks the name against every profile (an error
opens NAME_ERROR over the window and stops the chain), creates the profile and opens the avatar editor;
Return in the name does the same."""
from guikit import *

FIRST_START = "FinishEnterName;CreatePlayer(FIRST);PressEditProfile"

window(pos="0,0,40", OnOpen="InitEnterName;EnableOpenExitMainMenu").layout(
    name_window(FIRST_START, "CapitalizeNameInit") + [key("RETURN", KEY_RETURN, FIRST_START)])
