"""The first start: a new player's name and gender."""
from guikit import *

window(pos="0,0,40", OnOpen="InitEnterName;EnableOpenExitMainMenu").layout(
    name_window("CreatePlayer(FIRST);PressEditProfile", "CapitalizeNameInit"))
