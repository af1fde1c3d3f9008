"""The tie-break clue's four responses, picked with keys 1 to 4."""
from guikit import *

env = window(OnOpen="InitTieBreakAnswer")
env.put("RESPONSES", line_len="0")
env.fill_plain()
env.add(popup_panel(), response_keys("GetTieBreakAnswer"))
