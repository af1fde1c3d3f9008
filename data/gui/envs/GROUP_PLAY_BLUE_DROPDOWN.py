"""The blue opponent's drop-down over its contestant button: "ADD NEW PLAYER" (below ten contestants)
and the contestants it may choose, one line each; a click on a line chooses it, Escape closes it."""
from guikit import *
from kit_menu_a import DROP_WINDOW_Y, SEAT_X, dropdown

window(pos=at(SEAT_X["BLUE"], DROP_WINDOW_Y, 80), OnOpen="InitGroupPlayDropDownBlue").layout(
    dropdown("BLUE", "SelectBluePlayer"))
