"""The options window. Until it is laid out, a panel with its title and a way back."""
from guikit import *

env = window().fill_plain()
env.add(back_panel("TITLE_SETTINGS"))
