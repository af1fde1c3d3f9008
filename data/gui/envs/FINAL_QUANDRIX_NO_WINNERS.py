"""Nobody won the final round; click or Return to go on."""
from guikit import *

env = window(OnOpen="InitFinalQuandrixNoWinners")
env.fill_plain()
env.add(popup_panel(), go_on("ContinueQuanNoWinners"))
