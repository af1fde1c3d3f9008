"""The day numbers of the calendar's 37 cells, in each cell's top left corner."""
from guikit import *
from kit_menu_b import *


def number(c):
    x, y = day_cell_centre(c)
    return text("DAY_NUMBER_%d" % c, at(x - 0.074, y + 0.046, 3), font="FONT_SMALL_GOLD", h="left", v="top",
                scale="0.66")


group().put("DAY_NUMBER", [number(c) for c in range(37)])
