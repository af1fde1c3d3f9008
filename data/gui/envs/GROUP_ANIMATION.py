"""The ten avatars of the profile and player-selection lists."""
from guikit import *

group().fill_plain()
