"""The yellow opponent's drop-down: backgrounds, frame, a highlight per line and the list."""
from guikit import *

window().fill_plain()
