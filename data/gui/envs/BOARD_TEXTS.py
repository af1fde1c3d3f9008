"""The texts of the board's cells: the six category names, then the values of the 30 clue cells.
They hang on a holder of the game screen."""
from guikit import *

env = group()
for i in range(6):
    env.put("CATEGORY", at=i, pos=board_cell(i, 4), line_len="0.26")
for i in range(30):
    env.put("VALUE", at=i, pos=board_cell(6 + i, 4), line_len="0.26")
