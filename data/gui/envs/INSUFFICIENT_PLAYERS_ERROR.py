"""Not players enough for group play."""
from guikit import *

window().fill_plain()
