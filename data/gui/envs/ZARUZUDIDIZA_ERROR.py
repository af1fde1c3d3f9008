"""A hidden wager out of its limits: why, and the limit."""
from guikit import *

window(OnOpen="SetZaruzUdidizaErrorMsg").fill_plain()
