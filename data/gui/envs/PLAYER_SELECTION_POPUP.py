"""The choice of an opponent from the list of profiles."""
from guikit import *

window().fill_plain()
