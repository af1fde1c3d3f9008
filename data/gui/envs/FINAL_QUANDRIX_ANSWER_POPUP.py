"""The final clue's four responses, picked with keys 1 to 4."""
from guikit import *

env = window(OnOpen="InitFinalQuandrixAnswer")
env.put("RESPONSES", line_len="0")
env.fill_plain()
env.add(popup_panel(), response_keys("ResponseSelectFinal"))
