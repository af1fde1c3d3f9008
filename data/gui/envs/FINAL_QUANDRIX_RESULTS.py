"""A seat's final result; click or Return to go on."""
from guikit import *

env = window(OnOpen="InitFinalQuandrixResults")
env.fill_plain()
env.add(popup_panel(), go_on("ContinueQuanResult"))
