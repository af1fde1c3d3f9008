"""A seat's name, for a moment."""
from guikit import *

window(OnOpen="InitNamesPopup").fill_plain()
