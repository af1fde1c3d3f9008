"""A wrong response, for a moment."""
from guikit import *

env = window(OnOpen="InitWrongAnswerPopup")
env.put("TIMER", OnEnd="CloseWrongAnserPopup")
env.fill_plain()
env.add(popup_panel())
