"""The final clue's right response; click or Return to go on."""
from guikit import *

env = window(OnOpen="InitFinalQuandrixCorrect")
env.fill_plain()
env.add(popup_panel(), go_on("ContinueQuanCorrect"))
