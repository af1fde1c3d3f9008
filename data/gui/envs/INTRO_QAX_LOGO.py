"""The second intro card: the studio's logo; a click skips it."""
from guikit import *

screen().layout([
    backdrop(),
    static("QAX_LOGO", pos="0,0.05,5", model="MDL_LOGO", texture="TEX_LOGO_QAX", OnOpenEnd="ExitNVO"),
    intro_fade(),
    click_area("SKIP", "ExitNVO").slot("SKIP"),
])
