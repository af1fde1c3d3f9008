"""A right response and the money won; click or Return to go on."""
from guikit import *

env = window(OnOpen="InitGoodAnswer", OnClose="CloseGoodAnswer")
env.fill_plain()
env.add(popup_panel(), go_on("GoNext(GOOD)"))
