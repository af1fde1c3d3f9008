"""A tie-break is announced; click or Return to go on."""
from guikit import *

env = window(OnOpen="InitTieBreakMsg").fill_plain()
env.add(popup_panel(OnOpenEnd="TieBreakMsgPopupOpenEnd"), go_on("CloseTieBreakMsg"))
