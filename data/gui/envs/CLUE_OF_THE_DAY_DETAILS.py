"""The hovered day of the calendar: its number and its category, on a plate that pulses while a day is
hovered."""
from guikit import *
from kit_menu_b import *

group().layout([
    static("PANEL", pos="0,0,0", scale="0.8", **DETAILS_PLATE).slot("PANEL"),
    text("DAY_NUMBER", "0,0.12,1", font="FONT_TITLE_GOLD").slot("DAY_NUMBER"),
    text("CATEGORY", "0,-0.06,1", font="IMPACT_WH_12_DK_BLUE", line_len="0.6").slot("CATEGORY"),
])
