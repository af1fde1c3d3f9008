"""The board's 36 screens, row by row (row 0 the category row); the board loads and draws them itself."""
from guikit import *
from kit_studio import *

env = group()
for i in range(36):
    model = "MDL_STUDIO_HEADER" if i < 6 else "MDL_STUDIO_CELL"
    env.put("CELL", at=i, model=model, texture="TEX_STUDIO_SCREENS", pos=studio_cell(i, Z_BOARD + 1))
