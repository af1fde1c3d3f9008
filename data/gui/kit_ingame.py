"""Building blocks of the in-game windows (the clue, answer, result, wager, final-round, tie-break,
wrap-up, end-of-game and pause windows): their panels, labelled buttons, the four responses with
their keys, the key hints and the pause keys, in the look of the main menu (gold-rimmed blue panels,
white and gold type).

Buttons the game shows and hides carry their label in their art (MDL_INGAME_BTN_*): a label drawn by
a separate text control would stay on screen when the game hides the button."""
from guikit import *

# Looks.
PANEL_LARGE = dict(model="MDL_INGAME_PANEL_LARGE", texture="TEX_UI")  # x +-1.22, y +-0.73
PANEL_WIDE = dict(model="MDL_INGAME_PANEL_WIDE", texture="TEX_UI")  # x +-0.98, y +-0.5
PANEL_SMALL = dict(model="MDL_INGAME_PANEL_SMALL", texture="TEX_UI")  # x +-0.82, y +-0.36
PANEL_FULL = dict(model="MDL_INGAME_PANEL_FULL", texture="TEX_UI")  # x +-1.26, y +-0.94
PLATE = dict(model="MDL_INGAME_PLATE", texture="TEX_UI")  # x +-0.5, y +-0.065
MARKER = dict(model="MDL_INGAME_MARKER", texture="TEX_UI")
RESPONSE = dict(model="MDL_INGAME_RESPONSE", texture="TEX_UI")  # x +-0.8, key badge at x -0.72

# Where the big panel of the clue and answer windows stands: above the podiums at the bottom.
LARGE_Y = 0.13

# The answer windows' four responses: bars one step apart; the responses text prints its four lines
# on them (a text's line i is centred h * (i + 0.5) below its top when it is aligned to the top).
RESPONSE_TOP, RESPONSE_STEP, RESPONSE_X = 0.14, 0.13, 0.0
RESPONSE_FONT, RESPONSE_FONT_SIZE = "FONT_MENU", 0.064

PAUSE = "PauseGame"

# Depths. The draw list runs from back to front by z, so a window opened over another stands in
# front of everything the lower one draws: the clue, answer and wager windows stand at WINDOW_POS
# (z 40, their texts up to 3 in front); the wrap-up's avatar stands 20 in front of it (z 60), so the
# popups opened over the wrap-up stand further, and the lost popup (opened over the win popup) in
# front of them; the wager error (60) and the pause popup (70) stand in front of the clue windows.
OVER_WRAP_UP = "0,0,64"
OVER_END_WIN = "0,0,68"


def text(name, pos, key=None, font="FONT_BODY", line_len=None, scale=None, **attrs):
    """A centred text (a text-table key, or empty for the game to fill), wrapped at line_len."""
    return el("text", name, pos=pos, text=key, font=font, horizontal="center", vertical="center",
              line_len=None if line_len is None else "%g" % line_len, scale=scale, **attrs)


def title(key, y, name="TITLE", x=0.0, scale=None):
    """A window's gold title."""
    return text(name, at(x, y, 2), key, font="FONT_TITLE_GOLD", scale=scale)


def hint(key, y, name="KEY_HINT", x=0.0):
    """A line that says which keys and clicks the window takes."""
    return text(name, at(x, y, 2), key, font="FONT_BODY", scale="0.9")


def art_button(name, pos, on_press, art):
    """A button whose label is in its art (art: RESPOND, PASS, CONTINUE, PREV, NEXT, PLAY_AGAIN,
    MAIN_MENU): it can be hidden and shown by the game as one piece."""
    return el("button", name, pos=pos, model="MDL_INGAME_BTN_" + art, texture="TEX_INGAME_BUTTONS",
              OnPress=on_press, OnHoverStart=HOVER_SOUND)


def pause_keys():
    """P and Escape pause the game (the pause popup opens over the window)."""
    return [key("PAUSE_KEY", KEY_P, PAUSE), key("PAUSE_ESCAPE", KEY_ESCAPE, PAUSE)]


def large_panel(name="PANEL", **triggers):
    return el("static", name, pos=at(0, LARGE_Y, 0), **PANEL_LARGE, **triggers)


def small_panel(name="PANEL", **triggers):
    return el("static", name, pos="0,0,0", **PANEL_SMALL, **triggers)


def wide_panel(name="PANEL", **triggers):
    return el("static", name, pos="0,0,0", **PANEL_WIDE, **triggers)


def response_y(i):
    return RESPONSE_TOP - RESPONSE_STEP * i


def response_buttons(on_press, hover=None):
    """The four response bars (the name RESPONSE_n), each running on_press(n), and hover(n) under the
    pointer; their key labels 1 to 4 on the badges come along as companions."""
    out = []
    for i in range(4):
        b = el("button", "RESPONSE_%d" % i, pos=at(RESPONSE_X, response_y(i), 1), **RESPONSE,
               OnPress="%s(%d)" % (on_press, i), OnHoverStart=(hover % i) if hover else HOVER_SOUND)
        b.companions.append(text("RESPONSE_%d_KEY" % i, at(RESPONSE_X - 0.72, response_y(i), 3), "IG_KEY_%d" % (i + 1),
                                 font="FONT_SMALL_GOLD"))
        out.append(b)
    return out


def responses_text(name="RESPONSES"):
    """The four responses as the four lines of one text, each printed on its bar."""
    return el("text", name, pos=at(RESPONSE_X + 0.05, RESPONSE_TOP + RESPONSE_STEP / 2, 2), font=RESPONSE_FONT,
              horizontal="center", vertical="top", lines="4", line_len="0",
              spacing="%.4f" % (RESPONSE_STEP / RESPONSE_FONT_SIZE))


def countdown(name, seconds, on_end, auto=True, pos=None, show=None):
    """A timer whose last seconds are shown as a gold number (top right of the big panel)."""
    return el("timer", name, pos=pos or at(1.09, LARGE_Y + 0.57, 3), value="%g" % seconds,
              auto=None if auto else "false", show="%g" % (show if show is not None else seconds + 1),
              font="FONT_TITLE_GOLD", OnEnd=on_end)


def response_keys_for(chain, prefix="RESPONSE_KEY"):
    """Keys 1 to 4, each running chain(n)."""
    return response_keys(chain, prefix=prefix)


def continue_keys(chain, name="CONTINUE"):
    """Click anywhere or Return runs chain; with the hint that says so."""
    return go_on(chain, name=name)


def buzz_keys():
    """The three seats' buzz keys (A, G, L)."""
    return seat_keys("SEAT_KEY", "OnGetPlayerAnswer")


def labelled(name, pos, on_press, label_key):
    """A small popup button with its label (for buttons the game never hides)."""
    return button(name, pos, on_press, small=True, label_key=label_key)


def wager_window_parts(y_edit, on_min, on_max, on_submit):
    """MIN, MAX and SUBMIT under a wager edit, labelled."""
    y = y_edit - 0.2
    return [labelled("MIN", at(-0.5, y, 1), on_min, "IG_BUTTON_MIN"),
            labelled("MAX", at(0.0, y, 1), on_max, "IG_BUTTON_MAX"),
            labelled("SUBMIT", at(0.5, y, 1), on_submit, "IG_BUTTON_SUBMIT")]


def wager_edit(pos, typed, erased, accept):
    """The wager edit: digits only (the game keeps the dollar sign in front), at most nine characters."""
    return el("edit", "WAGER", pos=pos, model="MDL_EDIT", texture="TEX_UI", horizontal="center",
              **{k: v for k, v in wager(typed, erased, accept).items() if k != "tag"})


def question_window_ingame(on_open):
    """The question windows (the one that opens out of the picked cell and the static one): the title
    on its plate, the clue, RESPOND and PASS, the question's time shown as it runs out, per seat a
    lockout after an early press and its buzz key, and the computer seats' buzz delays. Buzzing opens
    when the panel has opened."""
    env = window(OnOpen=on_open, OnClose="CloseQuestion")
    env.put("OPENING_FRAME", large_panel("PANEL", OnOpenEnd="EnablePlayersAnswers"))
    env.put("TITLE", text("TITLE", at(0, LARGE_Y + 0.57, 2), font="FONT_SMALL_GOLD", line_len=2.0))
    env.put("QUESTION_FRAME", el("static", "TITLE_PLATE", pos=at(0, LARGE_Y + 0.57, 0.5), aspect="1.9",
                                 model="MDL_INGAME_PLATE", texture="TEX_UI"))
    env.put("QUESTION", text("QUESTION", at(0, LARGE_Y + 0.2, 2), font="FONT_MENU", line_len=2.2))
    env.put("RESPOND_BUTTON", art_button("RESPOND", at(-0.34, LARGE_Y - 0.28, 1), "OnPressRespond", "RESPOND"))
    env.put("PASS_BUTTON", art_button("PASS", at(0.34, LARGE_Y - 0.28, 1), "PassQuestion", "PASS"))
    env.put("QUESTION_TIMER", countdown("QUESTION_TIME", 8, "OnQuestionTimeEnd"))
    env.put("SECOND_TIMER", timer("SECOND_TIME", "8"))
    env.put("PANEL", spare("PANEL_MARK"))
    for seat in range(3):
        env.put("LOCKOUT_TIMER", at=seat, OnEnd="OnEnablePlayers(%d)" % seat)
    for seat in (1, 2):
        env.put("AI_BUZZ_TIMER", at=seat - 1, OnEnd="OnAIAnswer(%d)" % seat)
    env.fill_plain()
    env.add(hint("IG_HINT_BUZZ", LARGE_Y - 0.6), buzz_keys(), pause_keys(),
            [el("joystick", "JOY_%d" % i) for i in range(3)])
    return env
