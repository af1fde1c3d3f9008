"""The board's 36 cells, row by row (row 0 the category band); the board loads and draws them itself."""
from guikit import *

env = group()
for i in range(36):
    env.put("CELL", at=i, model="MDL_BUTTON_SMALL", texture="TEX_UI", pos=board_cell(i, 2), scale="1.1", aspect="0.56")
