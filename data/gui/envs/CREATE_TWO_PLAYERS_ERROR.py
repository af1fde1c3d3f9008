"""Group play needs more contestants (the game writes how many); OK, Return or Escape closes it."""
from guikit import *
from kit_menu_a import OVER_POS, message_window

window(pos=OVER_POS, OnOpen="InitTwoPlayersError").layout(message_window(None, title_key="MENUA_TWO_PLAYERS_TITLE"))
