"""How to play: the rules in pages (the previous and next page buttons, Page Up and Page Down, Up and
Down, the mouse wheel or the scroll). Back or Escape return to the main menu."""
from guikit import *
from kit_menu_b import *

controls, keys = long_text_window("TITLE_HOW_TO_PLAY", "INSTRUCTIONS_TEXT", "UpdateInstructionsText", "ChangePage",
                                  "RotateMouseWheel", BACK_TO_MENU)
env = window(OnOpen="InstructionInit").layout(controls)
env.put(7, keys[0]).put(8, keys[1]).put(9, keys[2]).put(10, keys[3])
env.add(keys[4:])
