"""How group play goes, before it starts."""
from guikit import *

window().fill_plain()
