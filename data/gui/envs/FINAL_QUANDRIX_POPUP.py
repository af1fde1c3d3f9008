"""The final round's wager: typed (digits only), or the least or the most, then submitted; the seat's
money and the limits are shown."""
from guikit import *
from kit_ingame import *

env = window(OnOpen="InitFinalQuanDrix", OnClose="CloseFinalQuandri")
env.put(0, title("IG_TITLE_FINAL", 0.39, scale="0.8"))
env.put(1, text("LIMIT", at(0, 0.06, 2), "IG_FINAL_LIMIT", font="FONT_BODY", line_len=1.7))
env.put("CATEGORY", text("CATEGORY", at(0, 0.28, 2), font="FONT_SMALL_GOLD", line_len=1.7))
env.put("MONEY_LINE", text("MONEY_LINE", at(0, 0.17, 2), font="FONT_MENU", line_len=1.7))
env.put("WAGER_EDIT", wager_edit("0,-0.08,1", "EraseFirstZeroFinal", "KeepDolarFinal", "AcceptFinalMoney"))
mn, mx, submit = wager_window_parts(-0.08, "OnPressMin", "OnPressMax", "OnSubmitFinalQuandrix")
env.put("WAGER_BUTTON", submit)
env.put(9, mn)
env.put(11, mx)
env.put("PANEL", wide_panel())
env.put("AI_WAGER_TIMER", OnEnd="AIFinalWager")
env.put("AI_RESPOND_TIMER", OnEnd="AIFinalRespond")
env.fill_plain()
env.add(hint("IG_HINT_WAGER", -0.43), pause_keys())
