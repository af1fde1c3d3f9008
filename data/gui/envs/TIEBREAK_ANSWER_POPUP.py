"""The tie-break clue's four responses, each on its bar with its key, before the time runs out; a
computer responder answers after its own delay. A seat that buzzed in is judged at once; when every
seat answers in turn, the response is taken and the next seat's turn follows."""
from guikit import *
from kit_ingame import *

env = window(OnOpen="InitTieBreakAnswer")
env.put("NAME", text("NAME", at(-0.72, LARGE_Y + 0.52, 2), font="FONT_MENU", line_len=0.85))
env.put("CATEGORY", text("CATEGORY", at(0, LARGE_Y + 0.64, 2), font="FONT_SMALL_GOLD", line_len=2.1))
env.put("QUESTION", text("QUESTION", at(0, LARGE_Y + 0.33, 2), font="FONT_MENU", line_len=2.2))
env.put("HINT", text("HINT", at(0, response_y(0) + 0.12, 2), font="FONT_SMALL_GOLD", line_len=2.1))
env.put("RIGHT_NUMBER", text("RIGHT_NUMBER", at(1.1, LARGE_Y - 0.66, 2)))
# Each response runs the buzzed seat's judging, or (every seat in turn) goes on to GetTieBreakAnswer.
RESPONSE_CHAIN = "TieBreakByBuzz(%d);GetTieBreakAnswer(%d)"
bars = response_buttons("OnShowResult", hover="MouseSelectResponse(%d)")
for i, bar in enumerate(bars):
    bar.attrs["OnPress"] = RESPONSE_CHAIN % (i, i)
env.put("RESPONSE_BUTTON", bars)
for seat in range(3):
    env.put("SEAT_MARKER", el("static", "SEAT_MARKER_%d" % seat, pos=at(-1.12, LARGE_Y + 0.52, 1), **MARKER),
            at=seat)
env.put(0, el("static", "NAME_PLATE", pos=at(-0.72, LARGE_Y + 0.52, 0.5), scale="0.9", **PLATE))
env.put("PANEL", large_panel())
env.put("ANSWER_TIMER", countdown("ANSWER_TIME", 10, "TieBreakByBuzz(TIME);GetTieBreakAnswer", auto=False,
                                         show=11))
env.put("RESPONSES", responses_text())
env.put("SECOND_TIMER", timer("AI_ANSWER_DELAY", "3", "OnAIGetAnswer", auto=False))
env.fill_plain()
env.add(hint("IG_HINT_ANSWER", LARGE_Y - 0.62),
        [key("RESPONSE_%d" % i, KEY_1 + i, RESPONSE_CHAIN % (i, i)) for i in range(4)],
        answer_keys("TieBreakByBuzz(SELECT);GetTieBreakAnswer"), pause_keys())
