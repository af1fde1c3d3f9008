"""The weekdays over the calendar's columns, Sunday first."""
from guikit import *
from kit_menu_b import *

group().layout([text("WEEKDAY_%d" % d, at(day_cell_centre(d)[0], CAL_TOP + 0.1, 2), "WEEKDAY_%d" % d,
                     font="FONT_SMALL_GOLD", scale="0.65") for d in range(7)])
