"""A group of one control; the game's code does not reach it by its record."""
from guikit import *

group().fill_plain()
