"""The first intro card: the partner's logo fades in, then the next card follows."""
from guikit import *

screen().layout([
    backdrop(),
    static("PARTNER_LOGO", pos="0,0.05,5", model="MDL_LOGO", texture="TEX_LOGO_PARTNER",
           OnOpenEnd="ChangeScreen(INTRO_QAX_LOGO)"),
    intro_fade(),
])
