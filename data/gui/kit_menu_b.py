"""Building blocks of the menu windows for settings, records, the calendar, how to play, the credits
and the test window: their panels, sliders, check boxes, scrolls, captions and the way back.

Everything here keeps the main menu's look: gold-rimmed studio-blue panels over the studio veil, white
type, gold titles. The models are data/gui/models/menub_*.qxm, drawn with the atlas TEX_MENUB
(data/gui/tex/menub_atlas.tex) or the shared TEX_UI."""
import os
import re

from guikit import *

# Function keys (the engine's scan codes): developer keys only, never needed in play.
KEY_F = {5: 63, 6: 64, 7: 65, 8: 66, 9: 67, 10: 68, 11: 87, 12: 88}
KEY_PAGE_UP, KEY_PAGE_DOWN = 201, 209
MOUSE_WHEEL = 137

WINDOW_PANEL = dict(model="MDL_MENUB_WINDOW", texture="TEX_UI")
POPUP_PANEL = dict(model="MDL_MENUB_POPUP", texture="TEX_UI")
OPTIONS_PANEL = dict(model="MDL_MENUB_OPTIONS", texture="TEX_UI")
DETAILS_PLATE = dict(model="MDL_MENUB_DETAILS", texture="TEX_UI")
LIST_PLATE = dict(model="MDL_MENUB_LIST", texture="TEX_UI")
SLIDER = dict(model="MDL_MENUB_SLIDER", texture="TEX_MENUB")
SCROLL = dict(model="MDL_MENUB_SCROLL", texture="TEX_MENUB")
CHECK = dict(model="MDL_MENUB_CHECK", texture="TEX_MENUB")
DAY = dict(model="MDL_MENUB_DAY", texture="TEX_MENUB")
MARK = dict(model="MDL_MENUB_MARK", texture="TEX_MENUB")
MONTH_MARK = dict(model="MDL_MENUB_MONTH_MARK", texture="TEX_MENUB")
LINE = dict(model="MDL_MENUB_LINE", texture="TEX_MENUB")
TROPHY = dict(model="MDL_MENUB_TROPHY")  # the trophy's own picture is its texture
TROPHY_FRAME = dict(model="MDL_MENUB_TROPHY_FRAME", texture="TEX_MENUB")

BACK_TO_MENU = INNER_SELECT_SOUND + ";ChangeWindow(MAIN_MENU)"


def text(name, pos, key=None, font="FONT_BODY", h="center", v="center", scale=None, line_len=None, lines=None):
    """A text control: a table text (key) or one the game fills."""
    return el("text", name, pos=pos, text=key, font=font, horizontal=h, vertical=v, scale=scale,
              line_len=line_len, lines=lines)


def window_panel(name="PANEL", look=None, **triggers):
    """The large panel behind a menu window (over the studio veil)."""
    return el("static", name, pos="0,0,-0.5", **(look or WINDOW_PANEL), **triggers)


def title(key_, y=0.76, name="TITLE"):
    return label(name, at(0, y, 2), key_, font="FONT_TITLE_GOLD")


def back(chain=BACK_TO_MENU, pos="0,-0.76,1", name="BACK", label_key="BUTTON_BACK", escape=True):
    """A way back: a small Back button and the Escape key running the same chain."""
    out = [button(name, pos, chain, small=True, label_key=label_key)]
    if escape:
        out.append(key(name + "_KEY", KEY_ESCAPE, chain))
    return out


def slider(name, pos, on_change, scale=None):
    return el("slider", name, pos=pos, OnChange=on_change, OnHoverStart=HOVER_SOUND, jump="0.1", scale=scale,
              **SLIDER)


def check(name, pos, on_check):
    return el("check", name, pos=pos, OnCheck=on_check, OnHoverStart=HOVER_SOUND, **CHECK)


def scroll(name, pos, on_change, length, jump):
    """A vertical scroll of the given track length (the model's track is 1 long)."""
    return el("scroll", name, pos=pos, OnChange=on_change, jump="%g" % jump, aspect="%g" % length, **SCROLL)


def caption(name, pos, key_, font="FONT_MENU", h="left", scale="0.78"):
    """A label beside a control."""
    return el("text", name, pos=pos, text=key_, font=font, horizontal=h, vertical="center", scale=scale)


def group_holder(name, pos, group_name):
    """A control that holds a group: the group's controls stand relative to it."""
    return el("group", name, pos=pos, group=group_name)


def table_text_lines(key_, default=72):
    """The number of lines of a text of the text table (for the scroll's page step); the default when
    the table is not beside this kit (a copy of the description's sources being checked)."""
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "text", "texts.xml")
    if not os.path.exists(path):
        return default
    with open(path, encoding="latin-1") as f:
        s = f.read()
    m = re.search(r'<text name="%s">(.*?)</text>' % re.escape(key_), s, re.S)
    if not m:
        return default
    return max(1, len(re.findall(r"<line ", m.group(1))))


def page_step(total, shown):
    """The scroll value of one page of `shown` lines in a text of `total` lines: the first printed line
    is the integer part of (total - shown + 1) x value x 0.999."""
    if total <= shown:
        return 1.0
    return min(1.0, shown / float(total - shown + 1) + 0.002)


def long_text_window(title_key, text_key, update, change_page, wheel, back_chain, shown=24):
    """The controls of a window with a long text in pages: [panel, title, previous page button, text,
    scroll, next page button, back button] and the keys after them (Escape, the page keys, Up and Down,
    the mouse wheel). Every page move is followed by the update, since setting the scroll's value
    fires nothing."""
    total = table_text_lines(text_key)
    step = page_step(total, shown)
    up = change_page + "(UP);" + update
    down = change_page + "(DOWN);" + update
    return [
        window_panel(),
        title(title_key, y=0.79),
        button("PAGE_UP", "-0.55,-0.78,1", INNER_SELECT_SOUND + ";" + up, small=True, label_key="BUTTON_PREV"),
        text("TEXT", "-1.0,0.66,2", text_key, h="left", v="top", scale="0.84", lines=str(shown)),
        scroll("SCROLL", "1.0,0.04,2", update, 1.12, step),
        button("PAGE_DOWN", "0.55,-0.78,1", INNER_SELECT_SOUND + ";" + down, small=True, label_key="BUTTON_NEXT"),
        button("BACK", "0,-0.78,1", back_chain, small=True, label_key="BUTTON_BACK"),
    ], [
        key("BACK_KEY", KEY_ESCAPE, back_chain),
        key("PAGE_UP_KEY", KEY_PAGE_UP, up),
        key("PAGE_DOWN_KEY", KEY_PAGE_DOWN, down),
        key("UP_KEY", KEY_UP, up),
        key("DOWN_KEY", KEY_DOWN, down),
        el("key", "WHEEL", value=MOUSE_WHEEL, OnActive=wheel + ";" + update),
    ]


def message_window(title_key, text_key, close_chain="CloseWindow", text_slot=None):
    """A message that shows its text and closes (OK, Return or Escape)."""
    return [
        window_panel(look=POPUP_PANEL),
        title(title_key, y=0.26),
        text("MESSAGE", "0,0.04,2", text_key, font="FONT_BODY", scale="0.9"),
        button("OK", "0,-0.24,1", INNER_SELECT_SOUND + ";" + close_chain, small=True, label_key="BUTTON_OK"),
        key("OK_KEY", KEY_RETURN, close_chain),
        key("ESCAPE", KEY_ESCAPE, close_chain),
    ]


# ---------------------------------------------------------------------------------------------------
# The calendar: 7 columns of days (Sunday first), up to 6 rows; the month tabs above, the details of the
# hovered day and the year at the right.
CAL_LEFT, CAL_TOP, CAL_STEP_X, CAL_STEP_Y = -0.98, 0.24, 0.19, 0.13
MONTH_LEFT, MONTH_STEP, MONTH_Y = -0.98, 0.182, 0.62
CAL_DETAILS_X = 0.74


def day_cell_centre(c):
    r, col = divmod(c, 7)
    return CAL_LEFT + CAL_STEP_X * col, CAL_TOP - CAL_STEP_Y * r


def month_x(m):
    return MONTH_LEFT + MONTH_STEP * m
