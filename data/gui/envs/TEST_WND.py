"""A test window with nothing in it."""
from guikit import *

window()
