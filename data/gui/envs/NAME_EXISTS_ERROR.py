"""A name that another profile has."""
from guikit import *

window().fill_plain()
