"""The profiles window: the list of profiles, create and delete, the latest trophies."""
from guikit import *

window().fill_plain()
