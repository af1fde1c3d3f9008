"""The last intro card: the game's logo with its music, for seven seconds or until a click."""
from guikit import *

screen(OnOpen="OnOpenIntroQuandrix(MUSIC_INTRO)").layout([
    backdrop(),
    static("QUANDRIX_LOGO", pos="0,0.1,5", model="MDL_LOGO", texture="TEX_LOGO_QUANDRIX"),
    label("CONTINUE", "0,-0.72,6", "CLICK_TO_CONTINUE", font="FONT_SMALL_GOLD"),
    intro_fade(),
    spare("FREE_4"),
    timer("LOGO_TIME", "7", "ExitQuandrixLogo").slot("TIMER"),
    click_area("SKIP", "ExitQuandrixLogo").slot("SKIP"),
])
