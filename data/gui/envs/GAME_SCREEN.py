"""The game screen: the studio, the board (a 6 x 6 grid whose cells and texts are the groups
BOARD_SCREENS and BOARD_TEXTS) and the three contestants below it, each with its name and money.
Escape or P pauses the game."""
from guikit import *

env = screen(OnOpen="InitGameScreen", start_window="START_ROUND_POPUP")
env.put("ROUND_SCENE", pos="0,0,0", **BACKDROP)
# The board's body: a stretched button with a transparent texture whose pickable face the board maps
# the pointer on. The board draws its cells first and its body last, so the body must not hide them.
env.put("BOARD", active_time="0.1", OnPress="OnSelectBoard", OnHover="OnHoverBoard",
        OnHoverStart="HoverStartSound(%s)" % BOARD_HOVER_SOUND, model="MDL_BUTTON", texture="TEX_BLANK",
        pos=at(0, BOARD_TOP - 3 * CELL_H, 1), scale="%g" % (6 * CELL_H / 0.132),
        aspect="%g" % ((6 * CELL_W / 0.84) / (6 * CELL_H / 0.132)))
for seat in range(3):
    x = -0.75 + 0.75 * seat
    env.put("SEAT_AVATAR", at=seat, pos=at(x, -0.98, 20), scale="0.5")
    env.put("SEAT_NAME", at=seat, pos=at(x + 0.3, -0.6, 21), line_len="0.4", font="FONT_MENU")
    env.put("SEAT_MONEY", at=seat, pos=at(x + 0.3, -0.7, 21), line_len="0.4", font="FONT_SMALL_GOLD")
env.put("AI_PICK_TIMER", OnEnd="AIPickQuestion")
env.put("IDLE_TIMER", OnEnd="OnTimerPlayIdleAnims")
env.fill_plain()
env.add(key("PAUSE", KEY_ESCAPE, "PauseGame"), key("PAUSE_P", KEY_P, "PauseGame"),
        static("BOARD_TEXTS_HOLDER", pos="0,0,0", group="BOARD_TEXTS"),
        static("BOARD_DETAILS_HOLDER", pos="0,0,0", group="BOARD_SCREENS_DETAILS"),
        spare("GROUP_DETAILS"))
