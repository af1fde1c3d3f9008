"""A mark per month, shown for the month the calendar shows."""
from guikit import *

group().fill_plain()
