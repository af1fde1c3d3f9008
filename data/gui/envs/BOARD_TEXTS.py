"""The texts of the board's screens: the six category names (at most two lines, fitted into their
screen by the board), then the values of the 30 clues in gold. They hang on a holder of the game
screen."""
from guikit import *
from kit_studio import *

env = group()
for i in range(6):
    env.put("CATEGORY", at=i, pos=studio_cell(i, Z_CELL_TEXT), line_len="%g" % CATEGORY_LINE,
            font="FONT_STUDIO_CATEGORY", horizontal="center", vertical="center")
for i in range(30):
    env.put("VALUE", at=i, pos=studio_cell(6 + i, Z_CELL_TEXT), line_len="%g" % VALUE_LINE,
            font="FONT_STUDIO_VALUE", horizontal="center", vertical="center")
