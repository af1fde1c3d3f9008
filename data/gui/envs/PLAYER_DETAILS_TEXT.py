"""A profile's figures: money, hidden wagers won, share of right responses, time played,
wins and sweeps."""
from guikit import *

group().fill_plain()
