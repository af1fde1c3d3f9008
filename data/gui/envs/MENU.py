"""The menu screen: the studio and the logo behind the main menu and its windows."""
from guikit import *

screen(OnOpen="PlayMusic(MUSIC_MENU);InitMenuScreen").layout([
    backdrop(),
    static("LOGO", pos="0.62,0.58,2", scale="0.58", model="MDL_LOGO", texture="TEX_LOGO_QUANDRIX"),
])
