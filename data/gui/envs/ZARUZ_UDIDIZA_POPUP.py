"""The Zaruz Udidiza wager: typed (digits only), or the least or the most, then submitted; the limits
are shown."""
from guikit import *
from kit_ingame import *

env = window(OnOpen="InitZaruzUdidiza")
env.put(0, title("IG_TITLE_ZARUZ_UDIDIZA", 0.38, scale="0.8"))
env.put(1, text("LIMIT", at(0, 0.1, 2), "IG_ZARUZ_UDIDIZA_LIMIT", font="FONT_BODY", line_len=1.7))
env.put("CATEGORY", text("CATEGORY", at(0, 0.25, 2), font="FONT_SMALL_GOLD", line_len=1.7))
env.put("WAGER_EDIT", wager_edit("0,-0.06,1", "EraseFirstZeroDouble", "KeepDolarZaruzUdidiza", "AcceptPlayerValue"))
env.put("WAGER_BUTTON", wager_window_parts(-0.06, "OnPressMinAmount", "OnPressMaxAmount", "OnSubmitZaruzUdidiza"))
env.put("AI_WAGER_TIMER", OnEnd="AIZaruzUdidizaWager")
env.put("AI_RESPOND_TIMER", OnEnd="AIZaruzUdidizaRespond")
env.put("PANEL", wide_panel())
env.fill_plain()
env.add(hint("IG_HINT_WAGER", -0.42), el("joystick", "JOY"), pause_keys())
