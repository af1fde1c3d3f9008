"""The yellow opponent's drop-down under its contestant button: "ADD NEW PLAYER" (below ten contestants)
and the contestants it may choose, one line each; a click on a line chooses it, Escape closes it."""
from guikit import *
from kit_menu_a import CHOOSER_Y, SEAT_X, dropdown

window(pos=at(SEAT_X["YELLOW"], CHOOSER_Y - 0.05, 80), OnOpen="InitGroupPlayDropDownYellow").layout(
    dropdown("YELLOW", "SelectYellowPlayer"))
