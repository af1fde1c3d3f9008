"""A wrong response and the money lost; click or Return to go on."""
from guikit import *

env = window(OnOpen="InitBadAnswer", OnClose="CloseBadAnswer")
env.fill_plain()
env.add(popup_panel(), go_on("GoNext(BAD)"))
