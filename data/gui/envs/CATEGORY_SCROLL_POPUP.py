"""The categories scroll past as a round starts; a click skips them."""
from guikit import *

env = window(OnOpen="InitCategoryScroll")
env.put("SOUND_WATCH", OnEnd="StopAllSounds")
env.put("SCROLLER", OnCycleEnd="CloseCategoryScroll", OnStartLastMove="HideSkipCategoryScroll", model="MDL_BUTTON",
        texture="TEX_UI")
env.put("SKIP", tag="button", model="MDL_SKIP", texture="TEX_BLANK", pos="0,0,10", OnPress="CloseCategoryScroll")
env.fill_plain()
