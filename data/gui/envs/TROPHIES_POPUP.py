"""The trophies: 36 in a grid, the won ones lit with a gold ring, the others dimmed. Pointing at one
shows its details at the right; clicking it keeps them there when the pointer leaves. Back or Escape
return to the main menu."""
from guikit import *
from kit_menu_b import *

COLUMNS, LEFT, TOP, STEP_X, STEP_Y = 6, -0.92, 0.52, 0.19, 0.19
DETAILS_X, DETAILS_Y = 0.6, 0.08


def place(i):
    r, c = divmod(i, COLUMNS)
    return LEFT + STEP_X * c, TOP - STEP_Y * r


def award(i):
    x, y = place(i)
    # The details stand at the same place whichever trophy is shown.
    return el("trophy", "AWARD_%d" % i, pos=at(x, y, 1), dist=at(DETAILS_X - x, DETAILS_Y - y, 0),
              texture="TEX_TROPHY_%d" % i, **TROPHY)


def frame(i):
    x, y = place(i)
    return el("picture", "FRAME_%d" % i, pos=at(x, y, 2), OnPress="PressTrophy(%d)" % i,
              OnHoverStart="SelectTrophy(%d)" % i, OnHoverEnd="SetTrohyIdle(%d)" % i, **TROPHY_FRAME)


env = window(OnOpen="InitTrophiesPopup").layout([
    window_panel(),
    [award(i) for i in range(36)],
    [frame(i) for i in range(36)],
    group_holder("DETAILS", at(DETAILS_X, DETAILS_Y, 3), "TROPHY_DETAILS").slot("DETAILS_MARK"),
    title("TITLE_TROPHIES"),
    back(pos="0,-0.78,1"),
])
env.add(text("HINT", "-0.45,-0.6,2", "TROPHIES_HINT", scale="0.62"))
