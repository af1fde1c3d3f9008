"""The tie-break's result; click or Return to go on."""
from guikit import *

env = window(OnOpen="InitTieBreakResults")
env.fill_plain()
env.add(popup_panel(), go_on("ExitTieBreakResults"))
