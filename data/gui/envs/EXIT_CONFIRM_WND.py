"""Leave the running game, yes or no."""
from guikit import *

window().fill_plain()
