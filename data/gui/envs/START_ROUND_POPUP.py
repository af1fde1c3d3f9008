"""A round begins; click or Return to go on."""
from guikit import *

env = window(OnOpen="InitStartRound", OnClose="CloseStartRound")
env.fill_plain()
env.add(popup_panel(), go_on("PickMessage"))
