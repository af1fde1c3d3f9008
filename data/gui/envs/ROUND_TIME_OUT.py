"""The round's time is over."""
from guikit import *

window().fill_plain()
