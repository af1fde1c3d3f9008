"""The Zaruz Udidiza wager: typed, or the least or the most, then submitted."""
from guikit import *

env = window(OnOpen="InitZaruzUdidiza")
env.put("WAGER_EDIT", **wager("EraseFirstZeroDouble", "KeepDolarZaruzUdidiza", "AcceptPlayerValue"))
env.put("AI_WAGER_TIMER", OnEnd="AIZaruzUdidizaWager")
env.put("AI_RESPOND_TIMER", OnEnd="AIZaruzUdidizaRespond")
env.fill_plain()
env.add(popup_panel(), wager_buttons("OnPressMinAmount", "OnPressMaxAmount", "OnSubmitZaruzUdidiza"), el("joystick", "JOY"))
