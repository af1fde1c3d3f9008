"""The final clue's four responses, each on its bar: click one or press its key (1 to 4) before the
time runs out; no response by then counts as none."""
from guikit import *
from kit_ingame import *

env = window(OnOpen="InitFinalQuandrixAnswer")
env.put(0, large_panel())
env.put(1, title("IG_TITLE_FINAL", LARGE_Y + 0.64, scale="0.7"))
env.put(2, el("static", "NAME_PLATE", pos=at(-0.72, LARGE_Y + 0.52, 0.5), scale="0.9", **PLATE))
env.put("NAME", text("NAME", at(-0.72, LARGE_Y + 0.52, 2), font="FONT_MENU", line_len=0.85))
env.put("QUESTION", text("QUESTION", at(0, LARGE_Y + 0.33, 2), font="FONT_MENU", line_len=2.2))
env.put("HINT", text("HINT", at(0, response_y(0) + 0.12, 2), font="FONT_SMALL_GOLD", line_len=2.1))
env.put("RIGHT_NUMBER", text("RIGHT_NUMBER", at(1.1, LARGE_Y - 0.66, 2)))
for i, b in enumerate(response_buttons("GetFinalQuandrixAnswer")):
    env.put(9 + i, b)
for seat in range(3):
    env.put("SEAT_MARKER", el("static", "SEAT_MARKER_%d" % seat, pos=at(-1.12, LARGE_Y + 0.52, 1), **MARKER),
            at=seat)
env.put("RESPONSES", responses_text())
env.put("ANSWER_TIMER", countdown("ANSWER_TIME", 30, "GetFinalQuandrixAnswer(-1)", show=11))
env.fill_plain()
env.add(hint("IG_HINT_FINAL_ANSWER", LARGE_Y - 0.62), response_keys("ResponseSelectFinal"), pause_keys())
