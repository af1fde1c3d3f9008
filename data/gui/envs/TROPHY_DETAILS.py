"""The trophy details panel of the trophies window."""
from guikit import *

env = group().fill_plain()
env.add(spare("WHITE_LINE"))
