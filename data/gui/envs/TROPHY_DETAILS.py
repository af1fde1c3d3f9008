"""A trophy's details: its name, its description, and the day it was won (when it was). The trophies
window shows it beside the trophy under the pointer; the wrap-up shows it too."""
from guikit import *
from kit_menu_b import *

env = group().layout([
    static("PANEL", pos="0,0,0", **DETAILS_PLATE).slot("PANEL"),
    spare("NO_TROPHY").slot("NO_TROPHY"),
    spare("FREE_2"),
    text("NAME", "0,0.25,1", font="IMPACT_13_37_WHITE", v="top", line_len="0.76").slot("NAME"),
    text("DESCRIPTION", "0,0.09,1", font="FONT_BODY", v="top", scale="0.72", line_len="0.76").slot("DESCRIPTION"),
    caption("WON_LABEL", "-0.04,-0.22,1", "TROPHY_WON_ON", font="FONT_SMALL_GOLD", h="right", scale="0.7").slot(
        "WON_LABEL"),
    text("WON_DATE", "0.02,-0.22,1", font="FONT_SMALL_GOLD", h="left", scale="0.7").slot("WON_DATE"),
])
env.add(static("WHITE_LINE", pos="0,0.12,1", **LINE))
