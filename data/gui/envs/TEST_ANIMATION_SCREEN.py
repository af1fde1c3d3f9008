"""The screen under the animation test window."""
from guikit import *

screen()
