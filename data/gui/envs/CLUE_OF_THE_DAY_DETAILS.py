"""The selected day of the calendar: its panel, number and category."""
from guikit import *

group().fill_plain()
