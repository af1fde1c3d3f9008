"""The clue-of-the-day calendar: month tabs, the year and its way back, the day cells."""
from guikit import *

window().fill_plain()
