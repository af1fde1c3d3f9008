"""Not opponents enough to start a group game; OK, Return or Escape closes it."""
from guikit import *
from kit_menu_a import OVER_POS, message_window

window(pos=OVER_POS).layout(message_window("MENUA_INSUFFICIENT"))
