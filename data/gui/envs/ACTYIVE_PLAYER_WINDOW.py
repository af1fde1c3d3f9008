"""The name of the seat whose turn it is."""
from guikit import *

window(OnOpen="InitActivePlayerWindow").fill_plain()
