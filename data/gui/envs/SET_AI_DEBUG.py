"""The computer-player parameters window: one edit per parameter, the name, the difficulty."""
from guikit import *

window().fill_plain()
