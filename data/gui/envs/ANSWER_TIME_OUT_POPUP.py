"""The responder's time ran out; click or Return to go on."""
from guikit import *

env = window(OnOpen="Reactions;InitAnswerTimeOut")
env.fill_plain()
env.add(popup_panel(), go_on("CloseAnswerTimeOut"))
