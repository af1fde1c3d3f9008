"""On to the final round; click or Return to go on."""
from guikit import *

env = window(OnOpen="InitAdvanceToFinalQuandrixPopup")
env.fill_plain()
env.add(popup_panel(), go_on("EndAdvanceToFinalQuandrixPopup"))
