"""A display mode that could not be set."""
from guikit import *

window().fill_plain()
