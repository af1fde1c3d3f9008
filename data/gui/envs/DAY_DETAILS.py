"""The category names of the calendar's 37 cells (their fonts tell won, lost, playable and not
playable apart; the game sets them), fitted to the cell."""
from guikit import *
from kit_menu_b import *


def name(c):
    x, y = day_cell_centre(c)
    return text("DAY_NAME_%d" % c, at(x, y - 0.014, 3), font="IMPACT_WH_12_DK_BLUE", scale="0.72", line_len="0.16")


group().put("CATEGORY", [name(c) for c in range(37)])
