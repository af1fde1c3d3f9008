"""The game screen: the studio set (back wall, stage floor and lights), the board as a bank of 6 x 6
screens in a gold frame (its screens and texts are the groups BOARD_SCREENS and BOARD_TEXTS), the
round markers and the message bar above it, and the three podiums on the stage, each with its seat's
avatar behind it, its name plate, score screen and light. Escape or P pauses the game."""
from guikit import *
from kit_studio import *

SCREENS = "TEX_STUDIO_SCREENS"
board_at = at(BOARD_CENTRE[0], BOARD_CENTRE[1], Z_BOARD)

env = screen(OnOpen="InitGameScreen", start_window="START_ROUND_POPUP")
env.put("ROUND_SCENE", pos=at(0, 0, Z_SET), model="MDL_STUDIO_SET", texture="TEX_STUDIO_SET")
env.put("FINAL_SCENE", pos=at(0, 0, Z_SET + 0.1), model="MDL_STUDIO_SET", texture="TEX_STUDIO_FINAL")
# The board's frame is its body: its area is exactly the bank of screens, which the board maps the
# pointer on; the board draws the screens first and the frame round them last.
env.put("BOARD", active_time="0.1", OnPress="OnSelectBoard", OnHover="OnHoverBoard",
        OnHoverStart="HoverStartSound(%s)" % BOARD_HOVER_SOUND, model="MDL_STUDIO_BOARD", texture=SCREENS,
        pos=board_at)
for i, key_ in enumerate(("STUDIO_ROUND_1", "STUDIO_ROUND_2", "STUDIO_ROUND_FINAL")):
    env.put("ROUND_MARKER", el("text", "ROUND_MARKER_%d" % (i + 1), pos=at(MARKER_X, TOP_Y, 3), text=key_,
                               font="FONT_STUDIO_BAR", horizontal="center", vertical="center"), at=i)
for s in range(3):
    env.put("SEAT_AVATAR", at=s, pos=seat(s, AVATAR_FEET, Z_AVATAR), scale=AVATAR_SCALE)
    env.put("PODIUM_LIGHT", at=s, pos=seat(s, LIGHT_Y, Z_LIGHT), model="MDL_STUDIO_LIGHT", texture=SCREENS)
    env.put("NEGATIVE_MARK", at=s, pos=seat(s, SCORE_Y, Z_NEGATIVE), model="MDL_STUDIO_NEGATIVE",
            texture=SCREENS)
    env.put("SEAT_NAME", at=s, pos=seat(s, NAME_Y, Z_PODIUM_TEXT), line_len="%g" % NAME_LINE,
            font="FONT_STUDIO_NAME", horizontal="center", vertical="center")
    env.put("SEAT_MONEY", at=s, pos=seat(s, SCORE_Y, Z_PODIUM_TEXT), line_len="%g" % SCORE_LINE,
            font="FONT_STUDIO_SCORE", horizontal="center", vertical="center")
env.put(22, static("MESSAGE_PLATE", pos=at(BAR_X, TOP_Y, 2), model="MDL_STUDIO_BAR", texture=SCREENS))
env.put("MESSAGE_BAR", pos=at(BAR_X, TOP_Y, 3), line_len="%g" % BAR_LINE, font="FONT_STUDIO_BAR",
        horizontal="center", vertical="center")
env.put("AI_PICK_TIMER", OnEnd="AIPickQuestion")
# The marquee of bulbs round the board; it goes dark while a window covers the board.
env.put("BOARD_OVERLAY", static("BOARD_MARQUEE", pos=at(BOARD_CENTRE[0], BOARD_CENTRE[1], Z_BOARD + 0.5),
                                model="MDL_STUDIO_MARQUEE", texture=SCREENS))
# The category tip: a larger screen over the hovered header with the column's name on it.
env.put("CATEGORY_TIP", static("CATEGORY_TIP", pos=studio_cell(0, Z_BOARD + 7), model="MDL_STUDIO_TIP",
                               texture=SCREENS, group="BOARD_SCREENS_DETAILS"))
env.put("IDLE_TIMER", OnEnd="OnTimerPlayIdleAnims")
env.fill_plain()
env.add(key("PAUSE", KEY_ESCAPE, "PauseGame"), key("PAUSE_P", KEY_P, "PauseGame"),
        static("BOARD_TEXTS_HOLDER", pos="0,0,0", group="BOARD_TEXTS"),
        spare("GROUP_DETAILS"),
        static("MARKER_PLATE", pos=at(MARKER_X, TOP_Y, 2), model="MDL_STUDIO_MARKER", texture=SCREENS),
        *[static("PODIUM_%d" % (s + 1), pos=seat(s, PODIUM_Y, Z_PODIUM), model="MDL_STUDIO_PODIUM",
                 texture=SCREENS) for s in range(3)])
