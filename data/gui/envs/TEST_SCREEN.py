"""A test screen with nothing on it."""
from guikit import *

screen()
