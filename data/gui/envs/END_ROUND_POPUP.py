"""The end of a round with each seat's money; CONTINUE (or Return) goes on."""
from guikit import *
from kit_ingame import *

env = window(OnOpen="InitEndRound")
env.put(0, title("IG_TITLE_ROUND_OVER", 0.38, scale="0.8"))
env.put("MESSAGE", text("MESSAGE", at(0, 0.07, 2), font="FONT_MENU", line_len=1.7))
env.put("CONTINUE", art_button("CONTINUE", at(0, -0.3, 1), "PressContinue", "CONTINUE"))
env.fill_plain()
env.add(wide_panel(OnOpenEnd="EndRoundOpenEnd"), el("joystick", "JOY"), key("CONTINUE_KEY", KEY_RETURN, "PressContinue"),
        hint("IG_HINT_CONTINUE_BUTTON", -0.43), pause_keys())
