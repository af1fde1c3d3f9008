"""A name that cannot be used, and why (the game writes the reason); OK, Return or Escape closes it and
the name can be typed again."""
from guikit import *
from kit_menu_a import OVER_POS, message_window

window(pos=OVER_POS).layout(message_window(None))
