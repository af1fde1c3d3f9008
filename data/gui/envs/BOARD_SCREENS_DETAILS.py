"""The category shown while the pointer lies on a column's header."""
from guikit import *

group().fill_plain()
