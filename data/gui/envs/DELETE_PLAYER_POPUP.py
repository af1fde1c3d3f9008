"""Delete a profile, yes or no."""
from guikit import *

window().fill_plain()
