"""The ten avatars of the profile and player-selection lists: two rows of five places (the windows
draw the frames behind them)."""
from guikit import *
from kit_menu_a import LIST_SCALE, avatar, list_place

group().layout([avatar("LIST_AVATAR_%d" % k, *list_place(k), LIST_SCALE) for k in range(10)])
