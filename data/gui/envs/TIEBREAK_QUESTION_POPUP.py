"""The tie-break question: the first seat to buzz in (A, G, L or the respond button) responds; the
computer seats buzz after their own delays. When every seat answers in turn, only the key of the seat
whose turn it is (or the respond button) goes on to its responses."""
from guikit import *
from kit_ingame import *

env = window(OnOpen="InitTieBreakQuestion", OnClose="CloseTieBreakQuestion")
env.put("ANCHOR", spare("ANCHOR"))
env.put("CATEGORY", text("CATEGORY", at(0, LARGE_Y + 0.5, 2), font="FONT_SMALL_GOLD", line_len=2.1))
env.put("QUESTION_FRAME", el("static", "QUESTION_FRAME", pos=at(0, LARGE_Y + 0.5, 0.5), aspect="1.9", **PLATE,
                             OnOpenEnd="EnablePlayersAnswers"))
env.put("QUESTION", text("QUESTION", at(0, LARGE_Y + 0.15, 2), font="FONT_MENU", line_len=2.2))
env.put("RESPOND_BUTTON", art_button("RESPOND", at(0, LARGE_Y - 0.28, 1), "OnPressTieBreakRespond;TieBreakSeatTurn(0);OnGetPlayerAnswer(0)",
                                     "RESPOND"))
env.put("QUESTION_TIMER", countdown("QUESTION_TIME", 8, "OnTieBreakQuestionTimeEnd"))
env.put("SECOND_TIMER", timer("SECOND_TIME", "8"))
env.put("PANEL", large_panel())
for seat in range(3):
    env.put("LOCKOUT_TIMER", at=seat, OnEnd="OnEnablePlayers(%d)" % seat)
for seat in (1, 2):
    env.put("AI_BUZZ_TIMER", at=seat - 1, OnEnd="OnAIAnswer(%d)" % seat)
env.fill_plain()
env.add(title("IG_TITLE_TIE_BREAK", LARGE_Y + 0.64, scale="0.7"), hint("IG_HINT_BUZZ", LARGE_Y - 0.6),
        [key("SEAT_KEY_%d" % i, k, "TieBreakSeatTurn(%d);OnGetPlayerAnswer(%d)" % (i, i)) for i, k in enumerate(SEAT_KEYS)],
        pause_keys(), [el("joystick", "JOY_%d" % i) for i in range(3)])
