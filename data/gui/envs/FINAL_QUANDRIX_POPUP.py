"""The final round's wager: typed, or the least or the most, then submitted."""
from guikit import *

env = window(OnOpen="InitFinalQuanDrix", OnClose="CloseFinalQuandri")
env.put("AI_WAGER_TIMER", OnEnd="AIFinalWager")
env.put("AI_RESPOND_TIMER", OnEnd="AIFinalRespond")
env.fill_plain()
env.add(popup_panel(), wager_buttons("OnPressMin", "OnPressMax", "OnSubmitFinalQuandrix"))
