"""The studio's layout: where the board's 36 screens, the three podiums and the fittings around them
stand on the game screen, shared by GAME_SCREEN, BOARD_SCREENS, BOARD_TEXTS and the category tip.

The board is a bank of 6 x 6 screens between the message bar at the top and the podiums at the
bottom; the podiums stand side by side on the stage with each seat's avatar behind its podium."""
from guikit import at

# The bank of screens: left edge, top edge and the size of one cell (a screen and its gap).
STUDIO_LEFT, STUDIO_TOP, STUDIO_CELL_W, STUDIO_CELL_H = -0.9, 0.62, 0.3, 0.145
BOARD_CENTRE = (0.0, STUDIO_TOP - 3 * STUDIO_CELL_H)
# Longest line of a category name or a value inside its screen (the screen is 0.284 wide).
CATEGORY_LINE = 0.25
VALUE_LINE = 0.25
# Greatest height of a category name inside its screen: two lines of its font.
CATEGORY_HEIGHT = 0.12

# The three podiums: centres across the stage, the podium's centre height, the avatar's feet.
SEAT_X = (-0.85, 0.0, 0.85)
PODIUM_Y = -0.8
AVATAR_FEET = -0.98
AVATAR_SCALE = "0.66"
NAME_Y = PODIUM_Y + 0.089    # on the name plate
SCORE_Y = PODIUM_Y - 0.05    # on the score screen
LIGHT_Y = PODIUM_Y + 0.205   # along the ledge
NAME_LINE = 0.44
SCORE_LINE = 0.38

# Depths on the game screen: the set (with the board's cabinet), the board, its texts, the avatars, then
# the podiums in front of them, the red of a score below zero on its screen, then the plates' texts.
Z_SET, Z_BOARD, Z_CELL_TEXT = 0, 1, 4
Z_AVATAR, Z_PODIUM, Z_LIGHT, Z_NEGATIVE, Z_PODIUM_TEXT = 20, 30, 31, 31.5, 32

# The top row: round markers at the left, the message bar across the rest.
TOP_Y = 0.835
MARKER_X = -1.08
BAR_X, BAR_LINE = 0.24, 1.8


def studio_cell(i, z):
    """The centre of board screen i (row by row from the top left)."""
    r, c = divmod(i, 6)
    return at(STUDIO_LEFT + STUDIO_CELL_W * (c + 0.5), STUDIO_TOP - STUDIO_CELL_H * (r + 0.5), z)


def seat(s, y, z):
    """A place on seat s's podium."""
    return at(SEAT_X[s], y, z)
