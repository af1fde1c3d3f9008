"""A clue's countdown dial (one of three); a window that shows a countdown attaches it."""
from guikit import *

env = group()
env.put(0, static("DIAL", pos="0,0,0", model="MDL_STUDIO_TIMER", texture="TEX_STUDIO_SCREENS"))
