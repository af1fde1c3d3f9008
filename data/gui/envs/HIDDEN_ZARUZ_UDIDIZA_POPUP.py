"""A Zaruz Udidiza found under a cell; click or Return to go on."""
from guikit import *

env = window(OnOpen="InitHidden")
env.fill_plain()
env.add(popup_panel(), go_on("CloseHidden"))
