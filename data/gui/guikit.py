"""Building blocks of the environment files in envs/: one file per element record declares that
environment's attributes and controls with these helpers, and make_gui.py assembles them.

An environment file starts with the environment of its record and then says what sits in its slots:

    from guikit import *

    env = window(OnOpen="InitPassQuestion")      # or screen(...) / group()
    env.put("TIMER", OnEnd="ClosePassQuestion")  # the plain control of a named slot, with attributes
    env.put("MESSAGE", label("MESSAGE", at(0, 0.1, 2), "SOME_TEXT"))  # a control of one's own
    env.fill_plain()                             # every other slot: a plain control of its class
    env.add(popup_panel(), *go_on("CloseIt"))    # controls after the slots

Slots are named in src/game/ui/GuiSlotList.h; a run of slots is one name with at=0, 1, ... for its
members. A slot the game does not name is reached by its number. env.layout([...]) lays out the slots
from 0 in order instead (a control marked .slot("NAME") there must land in that slot), and what is
left over follows the slots. Every slot must be declared one way or the other.

A control may bring companions (a button's label): they are written after the slots, in the order
their controls were placed, so that laying out slots never shifts them."""
import sys
from xml.sax.saxutils import quoteattr

# ---------------------------------------------------------------------------------------------------
# Key codes (the engine's scan codes) and texts.
KEY_ESCAPE, KEY_RETURN, KEY_P, KEY_R = 1, 28, 25, 19
KEY_1 = 2  # keys 1 to 4 are KEY_1 + 0 to 3
KEY_UP, KEY_DOWN, KEY_LEFT, KEY_RIGHT = 200, 208, 203, 205
# Buzz keys of seats 0, 1 and 2 (A, G and L: far apart on the keyboard).
SEAT_KEYS = (30, 34, 38)
NAME_CHARS = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789 -'."
DIGITS = "0123456789"

# Sounds of the interface.
HOVER_SOUND = "PlaySound(UI_MENU_BUT_ON)"
SELECT_SOUND = "PlaySound(UI_MENU_BUT_SEL)"
INNER_SELECT_SOUND = "PlaySound(UI_MENU_INR_BUT_SEL)"
BOARD_HOVER_SOUND = "UI_MENU_INR_BUT_ON"

# Looks: a dark blue studio with gold rims (models and textures of data/gui).
BACKDROP = dict(model="MDL_BACKDROP", texture="TEX_STUDIO_BG")
BUTTON = dict(model="MDL_BUTTON", texture="TEX_UI")
BUTTON_SMALL = dict(model="MDL_BUTTON_SMALL", texture="TEX_UI")
PANEL = dict(model="MDL_POPUP_PANEL", texture="TEX_UI")
CLICK_AREA = dict(model="MDL_SKIP", texture="TEX_BLANK")  # transparent, covers the whole window

# Where a window stands unless it says otherwise: in front of its screen.
WINDOW_POS = "0,0,40"


def at(x, y, z):
    """A position attribute."""
    return "%g,%g,%g" % (x, y, z)


def _raise(pos, dz):
    x, y, z = pos.split(",")
    return at(float(x), float(y), float(z) + dz)


def column(x, top, step, n, z):
    """n positions downwards from (x, top), step apart."""
    return [at(x, top - step * i, z) for i in range(n)]


def row(left, y, step, n, z):
    """n positions rightwards from (left, y), step apart."""
    return [at(left + step * i, y, z) for i in range(n)]


# ---------------------------------------------------------------------------------------------------
# Controls.

def _caller():
    """file:line of the environment file statement that made a control (for messages)."""
    f = sys._getframe(1)
    while f is not None:
        if "/envs/" in f.f_code.co_filename.replace("\\", "/"):
            return "%s:%d" % (f.f_code.co_filename, f.f_lineno)
        f = f.f_back
    return None


class Control:
    """One control element: its tag, its attributes in order, and companions written after the
    environment's slots."""

    def __init__(self, tag, attrs, companions=()):
        self.tag = tag
        self.attrs = {k.rstrip("_"): v for k, v in attrs.items() if v is not None}
        self.companions = list(companions)
        self.where = _caller()
        self.meant_for = None

    @property
    def name(self):
        return self.attrs.get("name")

    def slot(self, name):
        """Marks the control as meant for a named slot: laid out anywhere else, it is an error."""
        self.meant_for = name
        return self

    def xml(self):
        return "<%s %s/>" % (self.tag, " ".join("%s=%s" % (k, quoteattr(str(v))) for k, v in self.attrs.items()))


def el(tag, name, **attrs):
    """Any control; attribute names ending in _ lose it (class_ for class)."""
    return Control(tag, dict(name=name, **attrs))


def static(name, **attrs):
    return el("static", name, **attrs)


def spare(name):
    """A slot the game does not use: an empty static."""
    return el("static", name)


def label(name, pos, key, font="FONT_MENU"):
    """A centred text of the text table."""
    return el("text", name, pos=pos, text=key, font=font, horizontal="center", vertical="center")


def button(name, pos, on_press, small=False, label_key=None, label_font="FONT_MENU"):
    """A button that plays the hover sound; with label_key, its label (NAME_LABEL, just in front of it)
    comes along as a companion."""
    look = BUTTON_SMALL if small else BUTTON
    b = Control("button", dict(name=name, pos=pos, OnPress=on_press, OnHoverStart=HOVER_SOUND, **look))
    if label_key:
        b.companions.append(label(name + "_LABEL", _raise(pos, 1), label_key, font=label_font))
    return b


def radio(name, pos, cls, label_key=None, label_pos=None, label_name=None, label_font="FONT_BODY"):
    """A radio button of class cls; with label_key, its label (label_name, else NAME_LABEL) at label_pos
    as a companion."""
    r = Control("radiobut", dict(name=name, pos=pos, model="MDL_RADIO", texture="TEX_UI", class_=cls))
    if label_key:
        r.companions.append(label(label_name or name + "_LABEL", label_pos, label_key, font=label_font))
    return r


def key(name, value, on_press):
    """A keyboard key that runs on_press."""
    return el("key", name, value=value, OnPress=on_press)


def timer(name, value, on_end=None, auto=True):
    """A timer of value seconds; auto=False for one the game starts itself."""
    return el("timer", name, value=value, auto=None if auto else "false", OnEnd=on_end)


def backdrop(name="BACKGROUND"):
    """The studio behind a screen."""
    return el("static", name, pos="0,0,0", **BACKDROP)


def click_area(name, on_press):
    """A click anywhere in the window (a transparent button over everything) runs on_press."""
    return el("button", name, pos="0,0,10", **CLICK_AREA, OnPress=on_press)


def go_on(chain, name="CONTINUE"):
    """Click or Return to continue: a click anywhere or the Return key runs chain."""
    return [click_area(name, chain), key(name + "_KEY", KEY_RETURN, chain)]


def panel(name="PANEL", pos="0,0,0", **triggers):
    """A popup panel (a static: its end of opening can run a trigger)."""
    return el("static", name, pos=pos, **PANEL, **triggers)


def popup_panel(**triggers):
    """The panel behind a popup's texts."""
    return panel(pos="0,0,-0.5", **triggers)


def intro_fade(name="FADE_IN"):
    """Fades in whatever is drawn above the studio (the card and its captions) as a screen opens."""
    return el("fade", name, pos="0,0,3", start="0", end="1", time="0.8")


def seat_keys(prefix, chain):
    """The three seats' buzz keys, each running chain(seat)."""
    return [key("%s_%d" % (prefix, i), k, "%s(%d)" % (chain, i)) for i, k in enumerate(SEAT_KEYS)]


def response_keys(chain, prefix="RESPONSE"):
    """Keys 1 to 4, each running chain(response)."""
    return [key("%s_%d" % (prefix, i), KEY_1 + i, "%s(%d)" % (chain, i)) for i in range(4)]


def answer_keys(select):
    """Up and down move through the responses, Return picks one."""
    return [key("UP", KEY_UP, "ResponseChange(-1)"), key("DOWN", KEY_DOWN, "ResponseChange(1)"),
            key("SELECT", KEY_RETURN, select)]


def wager(typed, erased, accept):
    """Attributes of a wager's edit slot: digits only, up to nine."""
    return dict(tag="edit", font="FONT_MENU", max_len="9", chars=DIGITS, OnCharTyped=typed, OnCharErased=erased,
                OnEndEdit=accept)


def wager_buttons(on_min, on_max, on_submit):
    """Minimum, maximum and submit buttons under a wager."""
    return [button("MIN", "-0.3,-0.3,1", on_min, small=True), button("MAX", "0.3,-0.3,1", on_max, small=True),
            button("SUBMIT", "0,-0.45,1", on_submit, small=True)]


def back_panel(title_key):
    """A window that later work fills in: a panel with its title and a way back to the main menu."""
    back = INNER_SELECT_SOUND + ";ChangeWindow(MAIN_MENU)"
    return [panel(), button("BACK", "0,-0.18,1", back, small=True),
            label("TITLE", "0,0.14,2", title_key, font="FONT_TITLE_GOLD"),
            label("BACK_LABEL", "0,-0.18,2", "BUTTON_BACK"), key("BACK_KEY", KEY_ESCAPE, back)]


# The board: a 6 x 6 grid (row 0 the category names, rows 1-5 the clues).
BOARD_LEFT, BOARD_TOP, CELL_W, CELL_H = -0.9, 0.62, 0.3, 0.17


def board_cell(i, z):
    """The centre of board cell i (row by row from the top left)."""
    r, c = divmod(i, 6)
    return at(BOARD_LEFT + CELL_W * (c + 0.5), BOARD_TOP - CELL_H * (r + 0.5), z)


# ---------------------------------------------------------------------------------------------------
# Environments.

class DeclarationError(Exception):
    """A mistake in an environment file that stops it from being read further."""


class Env:
    """The environment of one element record as its file declares it."""

    def __init__(self, record, path):
        self.record = record
        self.path = path
        self.kind = None
        self.attrs = {}
        self.placed = {}  # slot number -> Control
        self.binds = {}  # slot number -> attributes for its plain control
        self.bind_where = {}  # slot number -> the statement that bound them
        self.extras = []  # controls after the slots
        self.plain_rest = False
        self.problems = []  # (where, message) found while declaring

    # Where a statement of the environment file is.
    def _where(self):
        return _caller() or self.path

    def _problem(self, message):
        self.problems.append((self._where(), message))

    def _slot_number(self, slot, at_=None):
        rec = self.record
        if isinstance(slot, int):
            if not 0 <= slot < rec.count:
                self._problem("slot %d: %s has %d slots" % (slot, rec.name, rec.count))
                return None
            return slot
        s = rec.slots.get(slot)
        if s is None:
            self._problem("%s has no slot named %s" % (rec.name, slot))
            return None
        if at_ is None:
            if s.count > 1:
                self._problem("slot %s is a run of %d: say which with at=" % (slot, s.count))
                return None
            at_ = 0
        if not 0 <= at_ < s.count:
            self._problem("slot %s has %d members, not at=%d" % (slot, s.count, at_))
            return None
        return s.first + at_

    def _place(self, n, control):
        if n in self.placed or n in self.binds:
            self._problem("slot %d is declared twice" % n)
            return
        self.placed[n] = control
        self.extras.extend(control.companions)

    def put(self, slot, control=None, at=None, **attrs):
        """Declares a slot (a name, or a number for a slot the game does not name): the given control,
        or the slot's plain control with these attributes (tag= and name= replace its own). A list of
        controls fills a whole run."""
        if isinstance(control, (list, tuple)):
            s = self.record.slots.get(slot) if isinstance(slot, str) else None
            if s is None or len(control) != s.count or attrs or at is not None:
                self._problem("a list of %d controls needs a run of as many slots" % len(control))
                return self
            for i, c in enumerate(control):
                self._place(s.first + i, c)
            return self
        n = self._slot_number(slot, at)
        if n is None:
            return self
        if control is not None:
            if attrs:
                self._problem("slot %s: a control and attributes at once" % slot)
            self._place(n, control)
        elif n in self.placed or n in self.binds:
            self._problem("slot %d is declared twice" % n)
        else:
            self.binds[n] = attrs
            self.bind_where[n] = self._where()
        return self

    def layout(self, controls):
        """Lays out the slots from the first on; controls past the last slot follow the slots."""
        flat = []
        for c in controls:
            flat.extend(c if isinstance(c, (list, tuple)) else [c])
        for i, c in enumerate(flat):
            if i < self.record.count:
                self._place(i, c)
            else:
                self.extras.append(c)
                self.extras.extend(c.companions)
        return self

    def add(self, *controls):
        """Controls after the slots, in order."""
        for c in controls:
            for one in (c if isinstance(c, (list, tuple)) else [c]):
                self.extras.append(one)
                self.extras.extend(one.companions)
        return self

    def fill_plain(self):
        """Every slot not declared otherwise holds a plain control of the class the game expects."""
        self.plain_rest = True
        return self


_current = None


def begin(record, path):
    """Makes a fresh environment the one the next environment file declares (make_gui.py calls it)."""
    global _current
    _current = Env(record, path)
    return _current


def _declare(kind, attrs):
    env = _current
    if env is None:
        raise DeclarationError("no environment is being read")
    if env.kind is not None:
        raise DeclarationError("the environment is declared twice")
    if env.record.kind != kind:
        raise DeclarationError("%s is a %s, declared here as a %s" % (env.record.name, env.record.kind, kind))
    env.kind = kind
    env.attrs = {k: v for k, v in attrs.items() if v is not None}
    return env


def group():
    """The environment of a group record."""
    return _declare("group", {})


def screen(**attrs):
    """The environment of a screen record (OnOpen, OnClose, start_window)."""
    return _declare("screen", attrs)


def window(pos=WINDOW_POS, **attrs):
    """The environment of a window record (pos, OnOpen, OnClose)."""
    return _declare("window", dict(pos=pos, **attrs))


# ---------------------------------------------------------------------------------------------------
# Parts shared by several environments.

def name_window(ok_chain, char_typed, ok_label=True):
    """The name windows of a first start and of a new group-play player, in slot order: the title, the
    name edit, the two gender radios, OK and Escape (the labels follow the slots)."""
    return [
        panel(),
        label("TITLE", "0,0.2,2", "ENTER_NAME_TITLE", font="FONT_TITLE_GOLD"),
        label("PROMPT", "0,0.08,2", "ENTER_NAME_PROMPT", font="FONT_BODY"),
        spare("FREE_3"),
        el("edit", "EDIT_PLAYER_NAME", pos="0,-0.04,1", model="MDL_EDIT", texture="TEX_UI", font="FONT_MENU",
           max_len="63", chars=NAME_CHARS, style="uppercase", horizontal="center", OnCharTyped=char_typed,
           OnEndEdit="ForceActiveEdit").slot("NAME_EDIT"),
        radio("GENDER_MALE", "-0.5,-0.2,1", "GENDER_", "LABEL_MALE", "-0.38,-0.2,2", "MALE_LABEL"),
        radio("GENDER_FEMALE", "-0.22,-0.2,1", "GENDER_", "LABEL_FEMALE", "-0.08,-0.2,2", "FEMALE_LABEL"),
        button("OK", "0.36,-0.2,1", ok_chain, small=True, label_key="BUTTON_OK" if ok_label else None),
        key("ESCAPE", KEY_ESCAPE, "EnableOpenExitMainMenu;OpenExitMainMenu"),
    ]


def question_window(on_open):
    """The question windows (the one that opens out of the picked cell and the static one): respond or
    pass, the question's time, per seat a lockout after an early press and its buzz key, and the
    computer seats' buzz delays."""
    env = window(OnOpen=on_open, OnClose="CloseQuestion")
    env.put("TITLE", pos="0,0.1,1")
    env.put("QUESTION", pos="0,-0.05,1")
    env.put("RESPOND_BUTTON", OnPress="OnPressRespond")
    env.put("PASS_BUTTON", OnPress="PassQuestion")
    env.put("QUESTION_TIMER", OnEnd="OnQuestionTimeEnd", value="8")
    for seat in range(3):
        env.put("LOCKOUT_TIMER", at=seat, OnEnd="OnEnablePlayers(%d)" % seat)
    for seat in (1, 2):
        env.put("AI_BUZZ_TIMER", at=seat - 1, OnEnd="OnAIAnswer(%d)" % seat)
    env.fill_plain()
    env.add(popup_panel(OnOpenEnd="EnablePlayersAnswers"), seat_keys("SEAT_KEY", "OnGetPlayerAnswer"),
            [el("joystick", "JOY_%d" % i) for i in range(3)])
    return env
