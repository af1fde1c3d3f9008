"""The in-game options: music and sound volume, full screen."""
from guikit import *

window().fill_plain()
