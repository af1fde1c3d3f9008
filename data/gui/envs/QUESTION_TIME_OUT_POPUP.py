"""Nobody buzzed in time: the right response; click or Return to go on."""
from guikit import *

env = window(OnOpen="InitQuestionTimeOut")
env.fill_plain()
env.add(popup_panel(), go_on("CloseQuestionTimeOut"))
