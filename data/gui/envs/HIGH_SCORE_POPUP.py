"""High scores and statistics. Until they are laid out, a panel with the title and a way back."""
from guikit import *

env = window().fill_plain()
env.add(back_panel("TITLE_HIGH_SCORES"))
