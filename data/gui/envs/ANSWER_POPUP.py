"""The four responses of a clue, picked with the mouse, with Up, Down and Return, before the time runs out."""
from guikit import *

env = window(OnOpen="InitAnswer", OnClose="CloseAnswer")
for i, pos in enumerate(column(0, 0.2, 0.15, 4, 1)):
    env.put("RESPONSE_BUTTON", at=i, tag="button", model="MDL_BUTTON", texture="TEX_UI", pos=pos,
            OnPress="OnShowResult(%d)" % i, OnHoverStart="MouseSelectResponse(%d)" % i)
env.put("RESPONSES", line_len="0")
env.put("ANSWER_TIMER", OnEnd="AnswerTimeOut")
env.put("AI_ANSWER_TIMER", OnEnd="OnAIGetAnswer")
env.fill_plain()
env.add(popup_panel(), answer_keys("ResponseSelect"))
