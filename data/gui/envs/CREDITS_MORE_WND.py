"""The full credits: who made the game, and every library and font it uses with its licence, in pages
like the instructions. Back or Escape return to the credits."""
from guikit import *
from kit_menu_b import *

controls, keys = long_text_window("TITLE_CREDITS", "CREDITS_MORE_TEXT", "UpdateCreditsText", "ChangeCreditsPage",
                                  "CreditsRotateMouseWheel", INNER_SELECT_SOUND + ";ChangeWindow(CREDITS_POPUP)")
# The long text and its scroll sit in slots 5 and 6: two spare slots go before them.
env = window(OnOpen="CreditsMoreInit").layout(controls[:3] + [spare("FREE_3"), spare("FREE_4")] + controls[3:] +
                                              keys)
