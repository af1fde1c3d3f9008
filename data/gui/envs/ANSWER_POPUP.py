"""The four responses of a clue, each on its bar with its key (1 to 4; or Up, Down and Return), before
the time runs out; a computer responder answers after its own delay."""
from guikit import *
from kit_ingame import *

env = window(OnOpen="InitAnswer", OnClose="CloseAnswer")
env.put(0, large_panel())
env.put("NAME_MARK", el("static", "NAME_PLATE", pos=at(-0.72, LARGE_Y + 0.52, 0.5), scale="0.9", **PLATE))
env.put("NAME", text("NAME", at(-0.72, LARGE_Y + 0.52, 2), font="FONT_MENU", line_len=0.85))
env.put("TITLE", text("TITLE", at(0, LARGE_Y + 0.64, 2), font="FONT_SMALL_GOLD", line_len=2.1))
env.put("QUESTION", text("QUESTION", at(0, LARGE_Y + 0.33, 2), font="FONT_MENU", line_len=2.2))
env.put("HINT", text("HINT", at(0, response_y(0) + 0.12, 2), font="FONT_SMALL_GOLD", line_len=2.1))
env.put("RIGHT_NUMBER", text("RIGHT_NUMBER", at(1.1, LARGE_Y - 0.66, 2)))
env.put("RESPONSE_BUTTON", response_buttons("OnShowResult", hover="MouseSelectResponse(%d)"))
env.put("RESPONSES", responses_text())
env.put("ANSWER_TIMER", countdown("ANSWER_TIME", 10, "AnswerTimeOut", auto=False, show=11))
for seat in range(3):
    env.put("SEAT_MARKER", el("static", "SEAT_MARKER_%d" % seat, pos=at(-1.12, LARGE_Y + 0.52, 1), **MARKER),
            at=seat)
env.put("AI_ANSWER_TIMER", timer("AI_ANSWER_DELAY", "3", "OnAIGetAnswer", auto=False))
env.fill_plain()
env.add(hint("IG_HINT_ANSWER", LARGE_Y - 0.62), response_keys("OnShowResult"), answer_keys("ResponseSelect"),
        pause_keys())
