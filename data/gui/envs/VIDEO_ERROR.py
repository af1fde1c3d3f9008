"""A display mode the screen refused: the current mode is kept. OK, Return or Escape close it."""
from guikit import *
from kit_menu_b import *

window(pos="0,0,60").layout(message_window("TITLE_VIDEO_ERROR", "VIDEO_ERROR_TEXT"))
