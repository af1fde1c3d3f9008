"""The day numbers of the clue-of-the-day calendar's 37 cells."""
from guikit import *

group().fill_plain()
