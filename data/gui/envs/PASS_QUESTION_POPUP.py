"""Every seat passed: the right response, for a moment."""
from guikit import *

env = window(OnOpen="InitPassQuestion")
env.put("TIMER", OnEnd="ClosePassQuestion")
env.fill_plain()
env.add(popup_panel())
