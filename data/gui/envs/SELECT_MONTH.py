"""A gold bar under the month the calendar shows."""
from guikit import *
from kit_menu_b import *

group().put("MARK", [static("MONTH_MARK_%d" % m, pos=at(month_x(m), MONTH_Y - 0.125, 2), **MONTH_MARK)
                     for m in range(12)])
