"""Building blocks of the profile, avatar-editor and group-play windows (envs/MAIN_MENU.py,
CREATE_EDIT_PROFILE.py, PLAYER_PROFILES_POPUP.py, GROUP_PLAY_POPUP.py and their popups), on top of
guikit: the large and middle window panels, avatar frames, sliders, check boxes, colour swatches,
drop-down parts, captions and the message windows that close with OK, Return or Escape.

Art: models/menua_*.qxm and tex/menua_*.tex (labels MDL_MENUA_* and TEX_MENUA_*)."""
from guikit import *

PANEL_LARGE = dict(model="MDL_MENUA_PANEL_L", texture="TEX_UI")  # +-1.2 across, +-0.91 high
PANEL_MIDDLE = dict(model="MDL_MENUA_PANEL_M", texture="TEX_UI")  # +-0.88 across, +-0.6 high
FRAME = dict(model="MDL_MENUA_FRAME", texture="TEX_UI")
SLIDER = dict(model="MDL_MENUA_SLIDER", texture="TEX_UI")
CHECK = dict(model="MDL_MENUA_CHECK", texture="TEX_UI")
LINE = dict(model="MDL_MENUA_LINE", texture="TEX_UI")
DROP = dict(model="MDL_MENUA_DROP", texture="TEX_UI")

# Where the popups that stand over another menu window go (the name errors over the name windows,
# the computer settings over the editor): in front of it, and of its avatars (a window at 40 draws
# them at 60).
OVER_POS = "0,0,80"

CLOSE = INNER_SELECT_SOUND + ";CloseWindow"


def big_panel(name="PANEL", **triggers):
    """The panel of a large menu window (with the veil over what lies behind)."""
    return el("static", name, pos="0,0,-0.5", **PANEL_LARGE, **triggers)


def middle_panel(name="PANEL", **triggers):
    """The panel of a middle-sized menu window."""
    return el("static", name, pos="0,0,-0.5", **PANEL_MIDDLE, **triggers)


def title(name, y, key):
    """A window's gold title, centred."""
    return label(name, at(0, y, 2), key, font="FONT_TITLE_GOLD")


def caption(name, x, y, key, font="FONT_BODY"):
    """A caption whose left edge is at x."""
    return el("text", name, pos=at(x, y, 2), text=key, font=font, horizontal="left", vertical="center")


def text_slot(name, x, y, font="FONT_BODY", line_len="1.0", horizontal="center"):
    """A text the game fills (line_len > 0, so that the game can fit or wrap it)."""
    return el("text", name, pos=at(x, y, 2), font=font, horizontal=horizontal, vertical="center",
              line_len=line_len)


def frame(name, x, y, scale):
    """The frame of an avatar standing at (x, y) with that scale (drawn behind it)."""
    return el("static", name, pos=at(x, y, 1), scale="%g" % scale, **FRAME)


def avatar(name, x, y, scale):
    """An avatar whose feet stand at (x, y), in front of its frame."""
    return el("animation", name, pos=at(x, y, 20), scale="%g" % scale)


def slider(name, x, y, on_change):
    """A slider centred at (x, y), 0.6 long; on_change runs with the slider as its sender."""
    return el("slider", name, pos=at(x, y, 2), OnChange=on_change, OnHoverStart=HOVER_SOUND, **SLIDER)


def check(name, x, y, on_check):
    """A check box at (x, y)."""
    return el("check", name, pos=at(x, y, 2), OnCheck=on_check, OnHoverStart=HOVER_SOUND, **CHECK)


def swatch(name, x, y, cls, texture, on_select):
    """A radio button of class cls showing a colour (its own texture)."""
    return el("radiobut", name, pos=at(x, y, 2), model="MDL_MENUA_SWATCH", texture=texture, class_=cls,
              OnSelect=on_select, OnHoverStart=HOVER_SOUND)


def choice(name, x, y, cls, on_select, label_key, label_dx=0.06):
    """A round radio button of class cls with its caption at its right."""
    r = Control("radiobut", dict(name=name, pos=at(x, y, 2), model="MDL_RADIO", texture="TEX_UI", class_=cls,
                                 OnSelect=on_select, OnHoverStart=HOVER_SOUND))
    # The caption's name must not start with the class (it would be taken for a peer).
    r.companions.append(caption("LBL_" + name, x + label_dx, y, label_key))
    return r


def small_button(name, x, y, on_press, label_key):
    """A short button with its label."""
    return button(name, at(x, y, 1), on_press, small=True, label_key=label_key)


def word_button(name, x, y, on_press, word):
    """A short button whose face carries its word (texture TEX_MENUA_BTN_<WORD>): for buttons the game
    hides and shows, so that the word goes with the button."""
    return el("button", name, pos=at(x, y, 1), OnPress=on_press, OnHoverStart=HOVER_SOUND,
              model="MDL_MENUA_TBUTTON", texture="TEX_MENUA_BTN_" + word)


def escape(chain, name="ESCAPE_KEY"):
    """Escape runs chain."""
    return key(name, KEY_ESCAPE, chain)


def message_window(message, chain=CLOSE, title_key=None):
    """A message popup in slot order: the panel, the message (a text key, or None for a text the game
    writes), OK; then Return and Escape do what OK does. The title, when given, follows the slots."""
    text = (label("MESSAGE", at(0, 0.06, 2), message, font="FONT_BODY") if message
            else text_slot("MESSAGE", 0, 0.06, line_len="1.1"))
    controls = [popup_panel(), text, small_button("OK", 0, -0.2, chain, "BUTTON_OK"),
                key("OK_KEY", KEY_RETURN, chain), escape(chain)]
    if title_key:
        controls.append(title("TITLE", 0.22, title_key))
    return controls


# The list of profiles shared by the profile window and the player selection (the groups
# GROUP_ANIMATION and PLAYERS_NAME): two rows of five places, each an avatar in its frame with the
# name under it and the radio under the name, at the window's left; the details at its right.
LIST_COLUMNS, LIST_LEFT, LIST_STEP = 5, -1.0, 0.29
LIST_FEET = (0.26, -0.4)  # the two rows' feet
LIST_SCALE = 0.38


def list_place(k):
    """(x, feet y) of list place k (0-9)."""
    r, c = divmod(k, LIST_COLUMNS)
    return LIST_LEFT + LIST_STEP * c, LIST_FEET[r]


def list_frames():
    """The ten frames behind the list's avatars (window controls: the avatars are the group's)."""
    return [frame("PLACE_FRAME_%d" % k, *list_place(k), LIST_SCALE) for k in range(10)]


def list_radios(prefix, on_select):
    """The ten radios of the list, one class, in place order (the first is the class's first)."""
    out = []
    for k in range(10):
        x, feet = list_place(k)
        out.append(el("radiobut", "%s%d" % (prefix, k), pos=at(x, feet - 0.16, 2), model="MDL_RADIO",
                      texture="TEX_UI", class_=prefix, OnSelect=on_select, OnHoverStart=HOVER_SOUND))
    return out


def list_groups():
    """Holders of the list's shared groups and the details."""
    return [static("AVATARS", pos="0,0,0", group="GROUP_ANIMATION"),
            static("NAMES", pos="0,0,0", group="PLAYERS_NAME"),
            static("DETAILS", pos="0,0,0", group="PLAYER_DETAILS_TEXT")]


# The details column (PLAYER_DETAILS_TEXT): captions at the left edge, figures right-aligned.
DETAILS_LEFT, DETAILS_RIGHT, DETAILS_TOP, DETAILS_STEP = 0.42, 1.12, 0.56, 0.115
DETAIL_KEYS = ["MENUA_DETAIL_MONEY", "MENUA_DETAIL_ZARUZ_UDIDIZA", "MENUA_DETAIL_PERCENT",
               "MENUA_DETAIL_TIME", "MENUA_DETAIL_WINS", "MENUA_DETAIL_SWEEPS"]


def details_captions():
    return [caption("CAP_DETAIL_%d" % i, DETAILS_LEFT, DETAILS_TOP - DETAILS_STEP * i, k)
            for i, k in enumerate(DETAIL_KEYS)]


# The group-play window: the selected contestant in the middle, yellow at the left, blue at the right.
SEAT_X = {"YELLOW": -0.75, "YOU": 0.0, "BLUE": 0.75}
SEAT_FEET, SEAT_SCALE = -0.18, 0.6
CHOOSER_Y = -0.4  # the contestant button under an opponent's frame; the difficulties under it

# A drop-down opens over its seat's contestant button and hangs down from there (nine lines still fit
# above the window's bottom): its lines are those of a text (slot 17), one line highlight (a button)
# over each line.
DROP_WINDOW_Y = CHOOSER_Y + 0.12
DROP_SPACING = 1.05
DROP_LINE_H = 0.058 * DROP_SPACING  # FONT_BODY's line height at the list's spacing
DROP_TOP = -0.05  # the first line's top, relative to the window's position
DROP_LINES_OF_BACKGROUND = (4, 6, 9)


def dropdown(seat, select):
    """A drop-down window's controls in slot order: three backgrounds for 4, 6 and 9 lines, the fixed
    parts (spares: the backgrounds carry the rim), nine line highlights choosing line k with select(k)
    and closing, the list text, and Escape. The window stands at (SEAT_X[seat], DROP_WINDOW_Y)."""
    backgrounds = [el("static", "BACKGROUND_%d" % i, pos=at(0, DROP_TOP + 0.04, 0),
                      scale="%g" % ((n * DROP_LINE_H + 0.08) / 0.1), aspect="%g" % (0.1 / (n * DROP_LINE_H + 0.08)),
                      **DROP) for i, n in enumerate(DROP_LINES_OF_BACKGROUND)]
    lines = [el("button", "LINE_%d" % k, pos=at(0, DROP_TOP - (k - 0.5) * DROP_LINE_H, 1),
                OnPress="%s;%s(%d);CloseGroupWindow" % (INNER_SELECT_SOUND, select, k), OnHoverStart=HOVER_SOUND,
                **LINE) for k in range(1, 10)]
    return backgrounds + [
        spare("FRAME_0"), spare("FRAME_1"), spare("FRAME_2"), spare("FREE_6"), spare("FRAME_TOP"),
    ] + lines + [
        el("text", "LIST", pos=at(0, DROP_TOP, 2), font="FONT_BODY", horizontal="center", vertical="top",
           spacing="%g" % DROP_SPACING),
        key("ESCAPE", KEY_ESCAPE, "CloseGroupWindow"),
    ]
