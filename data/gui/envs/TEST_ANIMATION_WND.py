"""The animation test window: the avatar plays its animations one by one (Left and Right)."""
from guikit import *

env = window().fill_plain()
env.add(key("PREV", KEY_LEFT, "OnPressPrev"), key("NEXT", KEY_RIGHT, "OnPressNext"))
