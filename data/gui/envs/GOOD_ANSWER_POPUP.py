"""A right response: the congratulation, the response and the money won; click or Return to go on."""
from guikit import *
from kit_ingame import *

env = window(OnOpen="InitGoodAnswer", OnClose="CloseGoodAnswer")
env.put(0, title("IG_TITLE_RIGHT", 0.25, scale="0.8"))
env.put("RESPONSE_LINE", text("RESPONSE_LINE", at(0, 0.0, 2), font="FONT_MENU", line_len=1.5))
env.put("CONGRATULATION", text("CONGRATULATION", at(0, 0.13, 2), font="FONT_SMALL_GOLD", line_len=1.5))
env.put("MONEY_LINE", text("MONEY_LINE", at(0, -0.14, 2), font="FONT_SMALL_GOLD", line_len=1.5))
env.put("TIMER", timer("DURATION", "3"))
env.put("PANEL", small_panel())
env.fill_plain()
env.add(hint("IG_HINT_CONTINUE", -0.27), go_on("GoNext(GOOD)"), pause_keys())
