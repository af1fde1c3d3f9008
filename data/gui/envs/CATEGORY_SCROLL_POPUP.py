"""The categories are revealed as a round starts: each name comes up centred on a large screen over
the board, holds, and slides out to the left while the round's slide comes in from the right. A click
skips the rest."""
from guikit import *

env = window(OnOpen="InitCategoryScroll")
env.put("SOUND_WATCH", OnEnd="StopAllSounds")
env.put("SCROLLER", OnCycleEnd="CloseCategoryScroll", OnStartLastMove="HideSkipCategoryScroll",
        model="MDL_STUDIO_REVEAL", texture="TEX_STUDIO_REVEAL", pos="0,0.12,2", font="FONT_STUDIO_VALUE",
        horizontal="center", vertical="center")
env.put("SKIP", tag="button", model="MDL_SKIP", texture="TEX_BLANK", pos="0,0,10", OnPress="CloseCategoryScroll")
env.fill_plain()
