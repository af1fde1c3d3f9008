"""The tie-break question: the first seat to buzz in responds."""
from guikit import *

env = window(OnOpen="InitTieBreakQuestion", OnClose="CloseTieBreakQuestion")
env.put("RESPOND_BUTTON", OnPress="OnPressTieBreakRespond")
env.put("QUESTION_TIMER", OnEnd="OnTieBreakQuestionTimeEnd")
env.fill_plain()
env.add(popup_panel())
