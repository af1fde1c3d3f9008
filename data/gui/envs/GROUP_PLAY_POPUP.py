"""Group play set-up: you in the middle, your two opponents, yellow at the left and blue at the right,
each in its frame with its name. Under an opponent: Contestant opens the drop-down of contestants (or
makes a new one), Easy, Medium and Hard draw a computer player of that difficulty. Contestants shows
everybody's figures; Play (shown once both seats are taken) starts the game, through the multiplayer
instructions when a human plays along; Back or Escape returns to the main menu."""
from guikit import *
from kit_menu_a import *

BACK = INNER_SELECT_SOUND + ";ChangeWindow(MAIN_MENU)"
NAME_Y = SEAT_FEET - 0.09


def seat_name(name, seat):
    return text_slot(name, SEAT_X[seat], NAME_Y, font="FONT_MENU", line_len="0.6")


def empty_mark(name, seat):
    return label(name, at(SEAT_X[seat], SEAT_FEET + 0.33, 3), "MENUA_GROUP_EMPTY", font="FONT_BODY")


def chooser(seat, open_trigger, select):
    """The contestant button and the three difficulties under an opponent's frame."""
    x = SEAT_X[seat]
    out = [small_button("CHOOSE_" + seat, x, CHOOSER_Y, INNER_SELECT_SOUND + ";" + open_trigger,
                        "MENUA_BUTTON_CONTESTANT")]
    for i, level in enumerate(("EASY", "MEDIUM", "HARD")):
        out.append(el("link", "%s_%s" % (seat, level), pos=at(x - 0.22 + 0.22 * i, CHOOSER_Y - 0.13, 2),
                      font="FONT_BODY", sel_font="FONT_SMALL_GOLD", text="MENUA_AI_" + level, horizontal="center",
                      vertical="center", OnActivate="%s;%s(%s)" % (INNER_SELECT_SOUND, select, level)))
    return out


window(pos="0,0,40", OnOpen="InitGroupPlay").layout([
    big_panel(),
    title("TITLE", 0.8, "TITLE_GROUP_PLAY"),
    spare("FREE_2"),
    spare("FREE_3"),
    empty_mark("YELLOW_EMPTY", "YELLOW").slot("YELLOW_EMPTY"),
    empty_mark("BLUE_EMPTY", "BLUE").slot("BLUE_EMPTY"),
    avatar("PLAYER_AVATAR", SEAT_X["YOU"], SEAT_FEET, SEAT_SCALE).slot("PLAYER_AVATAR"),
    avatar("YELLOW_AVATAR", SEAT_X["YELLOW"], SEAT_FEET, SEAT_SCALE).slot("YELLOW_AVATAR"),
    avatar("BLUE_AVATAR", SEAT_X["BLUE"], SEAT_FEET, SEAT_SCALE).slot("BLUE_AVATAR"),
    seat_name("PLAYER_NAME", "YOU").slot("PLAYER_NAME"),
    seat_name("YELLOW_NAME", "YELLOW").slot("YELLOW_NAME"),
    seat_name("BLUE_NAME", "BLUE").slot("BLUE_NAME"),
    spare("FREE_12"),
    word_button("PLAY", 0.48, -0.78, INNER_SELECT_SOUND + ";ButPlayGourpPlay", "PLAY").slot("PLAY"),
    label("PROMPT", at(0, 0.7, 2), "MENUA_GROUP_PROMPT", font="FONT_BODY").slot("UNDER_DROPDOWN"),
    # After the slots: the seats' captions and frames, the choosers, the buttons, Escape.
    [caption_centred for caption_centred in (
        label("CAP_YELLOW", at(SEAT_X["YELLOW"], 0.6, 2), "MENUA_GROUP_YELLOW", font="FONT_SMALL_GOLD"),
        label("CAP_YOU", at(SEAT_X["YOU"], 0.6, 2), "MENUA_GROUP_YOU", font="FONT_SMALL_GOLD"),
        label("CAP_BLUE", at(SEAT_X["BLUE"], 0.6, 2), "MENUA_GROUP_BLUE", font="FONT_SMALL_GOLD"))],
    [frame("FRAME_" + seat, SEAT_X[seat], SEAT_FEET, SEAT_SCALE) for seat in ("YELLOW", "YOU", "BLUE")],
    chooser("YELLOW", "OpenSelectYellowPlayer", "SelectYellowPlayer"),
    chooser("BLUE", "OpenSelectBluePlayer", "SelectBluePlayer"),
    small_button("PLAYERS", -0.48, -0.78, INNER_SELECT_SOUND + ";ChangeWindow(PLAYER_SELECTION_POPUP)",
                 "MENUA_BUTTON_PLAYERS"),
    small_button("BACK", 0.96, -0.78, BACK, "BUTTON_BACK"),
    escape(BACK),
])
