"""The ten names under the list avatars."""
from guikit import *

group().fill_plain()
