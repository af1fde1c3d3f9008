"""A wager out of its limits: why, and the limit; OK (Return or Escape) goes back to the wager."""
from guikit import *
from kit_ingame import *

env = window(pos="0,0,60", OnOpen="SetZaruzUdidizaErrorMsg")
env.put(0, title("IG_TITLE_WAGER_ERROR", 0.24, scale="0.8"))
env.put("REASON", text("REASON", at(0, 0.08, 2), font="FONT_MENU", line_len=1.5))
env.put("LIMIT", text("LIMIT", at(0, -0.05, 2), font="FONT_SMALL_GOLD"))
env.put(3, labelled("OK", at(0, -0.18, 1), "CloseWindow", "BUTTON_OK"))
env.fill_plain()
env.add(small_panel(), hint("IG_HINT_ERROR", -0.3), key("OK_KEY", KEY_RETURN, "CloseWindow"),
        key("OK_ESCAPE", KEY_ESCAPE, "CloseWindow"))
