#!/usr/bin/env python3
"""Writes the GUI description gui.xml: the 17 groups, 8 screens and 65 windows of the game's element
records, in record order, each with at least its record's controls. The intro screens, the menu
screen, the main menu and its exit popup, and the first-start name window are laid out in full; the
other environments hold plain controls of the classes their slots need until they are built.
Run it from anywhere: python3 data/gui/make_gui.py (it rewrites data/gui/gui.xml next to it)."""
import os
import re
import sys
from xml.sax.saxutils import quoteattr

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))

# Records in table order: (name, kind, count), read from the game's record list.
RECORDS = []
for line in open(os.path.join(ROOT, "src", "game", "ui", "GuiElementList.h")):
    m = re.match(r"QX_GUI_RECORD\((\w+), GUI_ELEMENT_(\w+), (\d+)\)", line)
    if m:
        RECORDS.append((m.group(1), m.group(2).lower(), int(m.group(3))))
assert len(RECORDS) == 90, len(RECORDS)

# Slot classes: record -> {slot: (tags, auto_false)}.
SLOTS = {}
for line in open(os.path.join(ROOT, "tools", "datacheck", "slot_classes.txt")):
    line = line.split("#", 1)[0].strip()
    if not line:
        continue
    parts = line.split()
    rec, spec, tags = parts[0], parts[1], parts[2].split("|")
    auto_false = "auto=false" in parts[3:]
    if spec.startswith("@"):
        continue
    a, _, b = spec.partition("-")
    for s in range(int(a), int(b or a) + 1):
        SLOTS.setdefault(rec, {})[s] = (tags, auto_false)

# Element tags whose class exists (the engine's and the avatar); the game's other controls join as
# their headers appear. A slot whose class does not exist yet holds a plain control marking it.
BUILT = {"static", "button", "edit", "text", "combo", "slider", "check", "link", "key", "fps", "timer",
         "list", "radiobut", "scroll", "multielems", "animation"}
for tag in ("fade", "joystick", "group", "board", "picture", "trophy", "details_popup", "categscroll",
            "sound_trigger"):
    if os.path.exists(os.path.join(ROOT, "src", "game", "ui", "controls", "ctrl_%s.h" % tag)):
        BUILT.add(tag)

# Trigger names the game registers (the tables in src/game/*Triggers.cpp). Trigger lists below name
# the triggers each event is meant to run; names not registered yet are left out of the written
# description (the loader would drop them silently), and come in when the script runs again.
REGISTERED = set()
for top, _, files in os.walk(os.path.join(ROOT, "src", "game")):
    for fn in files:
        if fn.endswith("Triggers.cpp"):
            REGISTERED |= set(re.findall(r'\{"(\w+)",', open(os.path.join(top, fn)).read()))
# The in-game table is written as an X-macro list, QX_GAME_TRIGGER(Name), in its header.
if os.path.exists(os.path.join(ROOT, "src", "game", "ui", "screens", "ingame", "GameTriggers.h")):
    REGISTERED |= set(re.findall(r"QX_GAME_TRIGGER\((\w+)\)",
                                 open(os.path.join(ROOT, "src", "game", "ui", "screens", "ingame", "GameTriggers.h")).read()))
TRIGGER_ATTRS = {"OnStart", "OnOpen", "OnClose", "OnPress", "OnHoverStart", "OnHoverEnd", "OnOpenEnd",
                 "OnCloseEnd", "OnEnd", "OnCharTyped", "OnEndEdit", "OnStartEdit", "OnCharErased", "OnSelect",
                 "OnChange", "OnCheck", "OnRelease", "OnActive", "OnActivate", "OnIdle", "OnHover", "OnEndHover",
                 "OnCycleEnd", "OnStartLastMove", "OnCategShow"}


def registered_only(chain):
    """The parts of a trigger list whose names are registered ("" when none is)."""
    if chain is None:
        return None
    parts = [p for p in chain.split(";") if p and p.split("(", 1)[0] in REGISTERED]
    return ";".join(parts) or None


KEY_ESCAPE, KEY_RETURN = 1, 28
HOVER_SOUND = "PlaySound(UI_MENU_BUT_ON)"


def el(tag, **attrs):
    """One control element; attribute names ending in _ lose it (for names that are keywords)."""
    items = []
    for k, v in attrs.items():
        if k in TRIGGER_ATTRS:
            v = registered_only(v)
        if v is None:
            continue
        items.append("%s=%s" % (k.rstrip("_"), quoteattr(str(v))))
    return "<%s %s/>" % (tag, " ".join(items))


def plain_control(rec, slot, tags, auto_false, extra=None):
    """A control for a slot that has no layout yet: the class it needs (or a marked plain one), with the
    trigger bindings and attributes the slot is given in BINDS."""
    extra = dict(extra or {})
    name = extra.pop("name", "%s_%d" % (rec, slot))
    tag = extra.pop("tag", tags[0])
    if tag == "any":
        return el("static", name=name, **extra)
    if tag not in BUILT:
        usable = [t for t in tags if t in BUILT]
        if usable:
            tag = usable[0]
        else:
            return el("static", name=name, standin=tag)
    if tag == "text":
        attrs = dict(font="FONT_BODY", line_len="1.0", horizontal="center", vertical="center")
    elif tag == "timer":
        attrs = dict(value="3", auto="false" if auto_false else None)
    elif tag == "edit":
        attrs = dict(font="FONT_MENU", max_len="63", chars=NAME_CHARS)
    elif tag == "radiobut":
        return None  # made by the caller (it needs its class prefix)
    elif tag == "categscroll":
        # Its three times have no defaults, and it draws with a font of its own.
        attrs = dict(font="FONT_BODY", time1="0.6", time2="0.4", time3="0.5")
    else:
        attrs = {}
    attrs.update(extra)
    return el(tag, name=name, **attrs)


NAME_CHARS = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789 -'."


def skeleton(rec, count):
    """count plain controls; radio buttons of one run of slots share a class prefix."""
    out = []
    slots = SLOTS.get(rec, {})
    run_start = None
    for s in range(count):
        tags, auto_false = slots.get(s, (["any"], False))
        if tags[0] == "radiobut":
            if run_start is None or slots.get(s - 1, ([""],))[0][0] != "radiobut":
                run_start = s
            cls = "RB%d_" % run_start
            out.append(el("radiobut", name="%s%d" % (cls, s - run_start), class_=cls))
        else:
            out.append(plain_control(rec, s, tags, auto_false, BINDS.get(rec, {}).get(s)))
    return out + BINDS.get(rec, {}).get("extra", [])


# ---------------------------------------------------------------------------------------------
# Looks.
BACKDROP = dict(model="MDL_BACKDROP", texture="TEX_STUDIO_BG")
BUTTON = dict(model="MDL_BUTTON", texture="TEX_UI")
BUTTON_SMALL = dict(model="MDL_BUTTON_SMALL", texture="TEX_UI")


def label(name, pos, key, font="FONT_MENU"):
    return el("text", name=name, pos=pos, text=key, font=font, horizontal="center", vertical="center")


def button(name, pos, on_press, small=False):
    look = BUTTON_SMALL if small else BUTTON
    return el("button", name=name, pos=pos, OnPress=on_press, OnHoverStart=HOVER_SOUND, **look)


def backdrop(name):
    return el("static", name=name, pos="0,0,0", **BACKDROP)


def back_panel(rec, title_key):
    """A window that later work fills in: a panel with its title and a way back to the main menu."""
    back = "PlaySound(UI_MENU_INR_BUT_SEL);ChangeWindow(MAIN_MENU)"
    return [
        el("static", name="PANEL", pos="0,0,0", model="MDL_POPUP_PANEL", texture="TEX_UI"),
        button("BACK", "0,-0.18,1", back, small=True),
        label("TITLE", "0,0.14,2", title_key, font="FONT_TITLE_GOLD"),
        label("BACK_LABEL", "0,-0.18,2", "BUTTON_BACK"),
        el("key", name="BACK_KEY", value=KEY_ESCAPE, OnPress=back),
    ]


def intro_fade(name):
    """Fades in whatever is drawn above the studio (the card and its captions) as a screen opens."""
    if "fade" not in BUILT:
        return el("static", name=name)
    return el("fade", name=name, pos="0,0,3", start="0", end="1", time="0.8")


# ---------------------------------------------------------------------------------------------
# In-game and menu bindings of the skeleton environments: record -> {"env": window/screen attributes,
# slot: the slot control's attributes (triggers, and "tag"/"name" to replace its plain ones),
# "extra": controls added after the record's slots}.
KEY_P, KEY_UP, KEY_DOWN = 25, 200, 208
# Buzz keys of seats 0, 1 and 2 (A, G and L: far apart on the keyboard).
SEAT_KEYS = (30, 34, 38)
DIGITS = "0123456789"
BOARD_HOVER_SOUND = "UI_MENU_INR_BUT_ON"


def popup_panel(**triggers):
    """The popup's panel behind its texts (a static: its end of opening can fire a trigger)."""
    return el("static", name="PANEL", pos="0,0,-0.5", model="MDL_POPUP_PANEL", texture="TEX_UI", **triggers)


def go_on(chain, name="CONTINUE"):
    """A click anywhere (a full-window transparent button) or Return runs chain."""
    return [el("button", name=name, pos="0,0,10", model="MDL_SKIP", texture="TEX_BLANK", OnPress=chain),
            el("key", name=name + "_KEY", value=KEY_RETURN, OnPress=chain)]


def seat_keys(prefix, chain):
    return [el("key", name="%s_%d" % (prefix, i), value=k, OnPress="%s(%d)" % (chain, i))
            for i, k in enumerate(SEAT_KEYS)]


def opened(on_open, on_close=None, **more):
    return dict(OnOpen=on_open, OnClose=on_close, **more)


def question_binds(init):
    b = {"env": opened(init, "CloseQuestion"),
         1: dict(pos="0,0.1,1"), 3: dict(pos="0,-0.05,1"),
         4: dict(OnPress="OnPressRespond"), 5: dict(OnPress="PassQuestion"), 6: dict(OnEnd="OnQuestionTimeEnd", value="8"),
         16: dict(OnEnd="OnAIAnswer(1)"), 17: dict(OnEnd="OnAIAnswer(2)"),
         "extra": [popup_panel(OnOpenEnd="EnablePlayersAnswers")] + seat_keys("SEAT_KEY", "OnGetPlayerAnswer")
         + [el("joystick", name="JOY_%d" % i, OnPress="PickQuestionJoystick(%d)" % i) for i in range(3)]}
    for i in range(3):
        b[13 + i] = dict(OnEnd="OnEnablePlayers(%d)" % i)
    return b


def answer_keys(select):
    return [el("key", name="UP", value=KEY_UP, OnPress="ResponseChange(-1)"),
            el("key", name="DOWN", value=KEY_DOWN, OnPress="ResponseChange(1)"),
            el("key", name="SELECT", value=KEY_RETURN, OnPress=select)]


def wager_edit(typed, erased, accept):
    return dict(tag="edit", font="FONT_MENU", max_len="9", chars=DIGITS, OnCharTyped=typed, OnCharErased=erased,
                OnEndEdit=accept)


BINDS = {}
BINDS["GAME_SCREEN"] = {
    "env": dict(OnOpen="InitGameScreen", start_window="START_ROUND_POPUP"),
    2: dict(active_time="0.1", OnPress="OnSelectBoard", OnHover="OnHoverBoard",
            OnHoverStart="HoverStartSound(%s)" % BOARD_HOVER_SOUND),
    7: dict(OnPress="PickPlayersAnim(FIRST)"), 8: dict(OnPress="PickPlayersAnim(SECOND)"),
    9: dict(OnPress="PickPlayersAnim(THIRD)"),
    24: dict(OnEnd="AIPickQuestion"), 31: dict(OnEnd="OnTimerPlayIdleAnims"),
    "extra": [el("key", name="PAUSE", value=KEY_ESCAPE, OnPress="PauseGame"),
              el("key", name="PAUSE_P", value=KEY_P, OnPress="PauseGame")],
}
for i in range(3):
    BINDS["GAME_SCREEN"][25 + i] = dict(OnPress="PickScreenJoystick(%d)" % i, OnChange="MoveScreenJoystick(%d)" % i)
BINDS["PAUSE_GAME_POPUP"] = {"extra": [
    el("static", name="PANEL", pos="0,0,0", model="MDL_POPUP_PANEL", texture="TEX_UI", OnOpenEnd="EnableClosePause"),
    button("RESUME", "0,-0.15,1", "ResumeGame", small=True),
    el("key", name="RESUME_KEY", value=KEY_ESCAPE, OnPress="ResumeGame"),
    button("MAIN_MENU", "0,-0.35,1", "ChangeWindow(GOTO_MAIN_MENU)", small=True)]}
BINDS["GOTO_MAIN_MENU"] = {"extra": [
    button("YES", "-0.3,-0.15,1", "GoToMainMenu", small=True), button("NO", "0.3,-0.15,1", "BackToPauseGame", small=True),
    el("key", name="NO_KEY", value=KEY_ESCAPE, OnPress="BackToPauseGame")]}
BINDS["START_ROUND_POPUP"] = {"env": opened("InitStartRound", "CloseStartRound"), "extra": go_on("PickMessage")}
BINDS["HIDDEN_ZARUZ_UDIDIZA_POPUP"] = {"env": opened("InitHidden"), "extra": go_on("CloseHidden")}
BINDS["CATEGORY_SCROLL_POPUP"] = {
    "env": opened("InitCategoryScroll"),
    0: dict(OnEnd="StopAllSounds"),
    1: dict(OnCycleEnd="CloseCategoryScroll", OnStartLastMove="HideSkipCategoryScroll", model="MDL_BUTTON",
            texture="TEX_UI"),
    2: dict(tag="button", model="MDL_SKIP", texture="TEX_BLANK", pos="0,0,10", OnPress="CloseCategoryScroll")}
BINDS["CATEGORY_TITLE_POPUP"] = {"env": opened("InitCategoryTitle"),
                                 4: dict(OnEnd="ShowCategory"), 5: dict(OnEnd="ShowCategoryFinal"),
                                 "extra": go_on("CloseCategoryTitle")}
BINDS["ACTYIVE_PLAYER_WINDOW"] = {"env": opened("InitActivePlayerWindow")}
BINDS["NAMES_POPUP"] = {"env": opened("InitNamesPopup")}
BINDS["QUESTION_POPUP"] = question_binds("InitQuestion")
BINDS["QUESTION_POPUP_STATIC"] = question_binds("InitQuestionStatic")
BINDS["ANSWER_POPUP"] = {"env": opened("InitAnswer", "CloseAnswer"),
                         27: dict(line_len="0"), 28: dict(OnEnd="AnswerTimeOut"), 32: dict(OnEnd="OnAIGetAnswer"),
                         "extra": answer_keys("ResponseSelect")}
for i in range(4):
    BINDS["ANSWER_POPUP"][9 + i] = dict(tag="button", model="MDL_BUTTON", texture="TEX_UI", pos="0,%g,1" % (0.2 - 0.15 * i),
                                        OnPress="OnShowResult(%d)" % i, OnHoverStart="MouseSelectResponse(%d)" % i)
BINDS["PASS_QUESTION_POPUP"] = {"env": opened("InitPassQuestion"), 4: dict(OnEnd="ClosePassQuestion")}
BINDS["QUESTION_TIME_OUT_POPUP"] = {"env": opened("InitQuestionTimeOut"), "extra": go_on("CloseQuestionTimeOut")}
BINDS["ANSWER_TIME_OUT_POPUP"] = {"env": opened("Reactions;InitAnswerTimeOut"), "extra": go_on("CloseAnswerTimeOut")}
BINDS["GOOD_ANSWER_POPUP"] = {"env": opened("InitGoodAnswer", "CloseGoodAnswer"), "extra": go_on("GoNext(GOOD)")}
BINDS["BAD_ANSWER_POPUP"] = {"env": opened("InitBadAnswer", "CloseBadAnswer"), "extra": go_on("GoNext(BAD)")}
BINDS["WRONG_ANSWER_POPUP"] = {"env": opened("InitWrongAnswerPopup"), 2: dict(OnEnd="CloseWrongAnserPopup")}
BINDS["ZARUZ_UDIDIZA_ANIMATION"] = {"env": opened("OpenZUAnimation", "CloseZUAnimation"),
                                    "extra": go_on("ExitZaruzUdidizaAnimation")}
BINDS["ZARUZ_UDIDIZA_POPUP"] = {
    "env": opened("InitZaruzUdidiza"),
    7: wager_edit("EraseFirstZeroDouble", "KeepDolarZaruzUdidiza", "AcceptPlayerValue"),
    13: dict(OnEnd="AIZaruzUdidizaWager"), 14: dict(OnEnd="AIZaruzUdidizaRespond"),
    "extra": [button("MIN", "-0.3,-0.3,1", "OnPressMinAmount", small=True),
              button("MAX", "0.3,-0.3,1", "OnPressMaxAmount", small=True),
              button("SUBMIT", "0,-0.45,1", "OnSubmitZaruzUdidiza", small=True),
              el("joystick", name="JOY", OnPress="ZaruzUdidizaJoystickKey")]}
BINDS["ZARUZUDIDIZA_ERROR"] = {"env": opened("SetZaruzUdidizaErrorMsg")}
BINDS["FINAL_QUANDRIX_POPUP"] = {
    "env": opened("InitFinalQuanDrix", "CloseFinalQuandri"),
    12: dict(OnEnd="AIFinalWager"), 13: dict(OnEnd="AIFinalRespond"),
    "extra": [button("MIN", "-0.3,-0.3,1", "OnPressMin", small=True),
              button("MAX", "0.3,-0.3,1", "OnPressMax", small=True),
              button("SUBMIT", "0,-0.45,1", "OnSubmitFinalQuandrix", small=True)]}
BINDS["FINAL_QUANDRIX_ANSWER_POPUP"] = {"env": opened("InitFinalQuandrixAnswer"), 30: dict(line_len="0"),
                                        "extra": [el("key", name="RESPONSE_%d" % i, value=2 + i,
                                                     OnPress="ResponseSelectFinal(%d)" % i) for i in range(4)]}
BINDS["FINAL_QUANDRIX_CORRECT"] = {"env": opened("InitFinalQuandrixCorrect"), "extra": go_on("ContinueQuanCorrect")}
BINDS["FINAL_QUANDRIX_RESULTS"] = {"env": opened("InitFinalQuandrixResults"), "extra": go_on("ContinueQuanResult")}
BINDS["FINAL_QUANDRIX_NO_WINNERS"] = {"env": opened("InitFinalQuandrixNoWinners"),
                                      "extra": go_on("ContinueQuanNoWinners")}
BINDS["TIEBREAK_MSG_POPUP"] = {"env": opened("InitTieBreakMsg"),
                               "extra": [popup_panel(OnOpenEnd="TieBreakMsgPopupOpenEnd")]
                               + go_on("CloseTieBreakMsg")}
BINDS["TIEBREAK_QUESTION_POPUP"] = {"env": opened("InitTieBreakQuestion", "CloseTieBreakQuestion"),
                                    4: dict(OnPress="OnPressTieBreakRespond"), 5: dict(OnEnd="OnTieBreakQuestionTimeEnd")}
BINDS["TIEBREAK_ANSWER_POPUP"] = {"env": opened("InitTieBreakAnswer"), 31: dict(line_len="0"),
                                  "extra": [el("key", name="RESPONSE_%d" % i, value=2 + i,
                                               OnPress="GetTieBreakAnswer(%d)" % i) for i in range(4)]}
BINDS["TIEBREAK_RESULTS"] = {"env": opened("InitTieBreakResults"), "extra": go_on("ExitTieBreakResults")}
BINDS["END_ROUND_POPUP"] = {"env": opened("InitEndRound"),
                            "extra": [popup_panel(OnOpenEnd="EndRoundOpenEnd"),
                                      el("joystick", name="JOY", OnPress="EndRoundJoyKey")] + go_on("PressContinue")}
BINDS["NO_FINAL_QUANDRIX"] = {"env": opened("InitNoFinalQuandrix")}
BINDS["ADVANCE_TO_FINAL_QUANDRIX_POPUP"] = {"env": opened("InitAdvanceToFinalQuandrixPopup"),
                                            "extra": go_on("EndAdvanceToFinalQuandrixPopup")}
BINDS["WRAP_UP_SCREEN"] = {"env": opened("InitWrapUpScreen"),
                           20: dict(OnPress="WrapUpRefreshTrophies(-4)"), 21: dict(OnPress="WrapUpRefreshTrophies(4)"),
                           22: dict(OnPress="ShowNextPlayer"), 23: dict(OnPress="ShowNextPlayer")}
for i in range(4):
    BINDS["WRAP_UP_SCREEN"][16 + i] = dict(OnHoverStart="SelectTrophyWrapUp(%d)" % i, OnHoverEnd="SetTrohyIdleWrapUp")
BINDS["END_GAME_WIN_POPUP"] = {"env": opened("InitEndGameWin"),
                               4: dict(OnPress="PlayAgain"), 5: dict(OnPress="ExitToMenu"),
                               "extra": [popup_panel(OnOpenEnd="EndGameWinPopupOpenEnd"),
                                         el("key", name="EXIT_KEY", value=KEY_ESCAPE, OnPress="ExitEndGame")]}
BINDS["END_GAME_LOST_POPUP"] = {"env": opened("InitEndGameLost"), 4: dict(OnPress="PlayAgain"),
                                5: dict(OnPress="ExitToMenu")}
BINDS["TEST_ANIMATION_WND"] = {"extra": [el("key", name="PREV", value=203, OnPress="OnPressPrev"),
                                         el("key", name="NEXT", value=205, OnPress="OnPressNext")]}

# The avatar editor until its layout is made: Return or a click on the finish button keeps the look,
# R draws a random one, Escape cancels.
BINDS["CREATE_EDIT_PROFILE"] = {"env": opened("InitCreateEditProfile"), "extra": [
    button("FINISH", "0.5,-0.6,1", "PlaySound(UI_MENU_INR_BUT_SEL);FinishCreateEditPlayer", small=True),
    label("FINISH_LABEL", "0.5,-0.6,2", "BUTTON_OK"),
    el("key", name="FINISH_KEY", value=KEY_RETURN, OnPress="FinishCreateEditPlayer"),
    el("key", name="RANDOM_KEY", value=19, OnPress="PressRandomizePlayer"),
    el("key", name="CANCEL_KEY", value=KEY_ESCAPE, OnPress="CancelCreateEditPlayer")]}

# The board: a 6 x 6 grid (row 0 the category names, rows 1-5 the clues) and the board's own body, a
# stretched button with a transparent texture whose pickable face the board maps the pointer on: the
# board draws its cells first and its body last, so the body must not hide them. The cells
# (BOARD_SCREENS) are loaded and drawn by the board itself; their texts (BOARD_TEXTS) hang on a holder
# of the game screen.
BOARD_LEFT, BOARD_TOP, CELL_W, CELL_H = -0.9, 0.62, 0.3, 0.17


def cell_pos(i, z):
    r, c = divmod(i, 6)
    return "%g,%g,%g" % (BOARD_LEFT + CELL_W * (c + 0.5), BOARD_TOP - CELL_H * (r + 0.5), z)


BINDS["GAME_SCREEN"][0] = dict(pos="0,0,0", **BACKDROP)
BINDS["GAME_SCREEN"][2].update(model="MDL_BUTTON", texture="TEX_BLANK", pos="0,%g,1" % (BOARD_TOP - 3 * CELL_H),
                               scale="%g" % (6 * CELL_H / 0.132), aspect="%g" % ((6 * CELL_W / 0.84) / (6 * CELL_H / 0.132)))
BINDS["GAME_SCREEN"]["extra"] += [el("static", name="BOARD_TEXTS_HOLDER", pos="0,0,0", group="BOARD_TEXTS"),
                                  el("static", name="BOARD_DETAILS_HOLDER", pos="0,0,0", group="BOARD_SCREENS_DETAILS")]
BINDS["BOARD_SCREENS"] = {i: dict(model="MDL_BUTTON_SMALL", texture="TEX_UI", pos=cell_pos(i, 2), scale="1.1",
                                  aspect="0.56") for i in range(36)}
BINDS["BOARD_TEXTS"] = {i: dict(pos=cell_pos(i, 4), line_len="0.26") for i in range(36)}

# The three contestants below the board, each with its name and money beside it.
for i in range(3):
    x = -0.75 + 0.75 * i
    BINDS["GAME_SCREEN"][7 + i].update(pos="%g,-0.98,20" % x, scale="0.5")
    BINDS["GAME_SCREEN"][16 + i] = dict(pos="%g,-0.6,21" % (x + 0.3), line_len="0.4", font="FONT_MENU")
    BINDS["GAME_SCREEN"][19 + i] = dict(pos="%g,-0.7,21" % (x + 0.3), line_len="0.4", font="FONT_SMALL_GOLD")

# Popups a player reads get a panel behind their texts.
for rec in ("START_ROUND_POPUP", "HIDDEN_ZARUZ_UDIDIZA_POPUP", "ANSWER_POPUP", "GOOD_ANSWER_POPUP", "BAD_ANSWER_POPUP",
            "QUESTION_TIME_OUT_POPUP", "ANSWER_TIME_OUT_POPUP", "PASS_QUESTION_POPUP", "WRONG_ANSWER_POPUP",
            "CATEGORY_TITLE_POPUP", "ZARUZ_UDIDIZA_POPUP", "FINAL_QUANDRIX_POPUP", "FINAL_QUANDRIX_ANSWER_POPUP",
            "FINAL_QUANDRIX_CORRECT", "FINAL_QUANDRIX_RESULTS", "FINAL_QUANDRIX_NO_WINNERS", "TIEBREAK_QUESTION_POPUP",
            "TIEBREAK_ANSWER_POPUP", "TIEBREAK_RESULTS", "ADVANCE_TO_FINAL_QUANDRIX_POPUP", "END_GAME_LOST_POPUP",
            "GOTO_MAIN_MENU"):
    BINDS[rec]["extra"] = [popup_panel()] + BINDS[rec].get("extra", [])


# Hand-made environments: record -> (attributes, controls). Slot order follows the records.
CUSTOM = {}

CUSTOM["LOAD"] = (dict(), [
    backdrop("BACKGROUND"),
    label("LOADING", "0,-0.55,5", "LOADING_STUDIO"),
    el("timer", name="START_INTRO", value="0.2", OnEnd="LoadGameData;ChangeScreen(INTRO_PARTNER_LOGO)"),
])

CUSTOM["INTRO_PARTNER_LOGO"] = (dict(), [
    backdrop("BACKGROUND"),
    el("static", name="PARTNER_LOGO", pos="0,0.05,5", model="MDL_LOGO", texture="TEX_LOGO_PARTNER",
       OnOpenEnd="ChangeScreen(INTRO_QAX_LOGO)"),
    intro_fade("FADE_IN"),
])

CUSTOM["INTRO_QAX_LOGO"] = (dict(), [
    backdrop("BACKGROUND"),
    el("static", name="QAX_LOGO", pos="0,0.05,5", model="MDL_LOGO", texture="TEX_LOGO_QAX", OnOpenEnd="ExitNVO"),
    intro_fade("FADE_IN"),
    el("button", name="SKIP", pos="0,0,10", model="MDL_SKIP", texture="TEX_BLANK", OnPress="ExitNVO"),
])

CUSTOM["INTRO_QUANDRIX2_LOGO"] = (dict(OnOpen="OnOpenIntroQuandrix(MUSIC_INTRO)"), [
    backdrop("BACKGROUND"),
    el("static", name="QUANDRIX_LOGO", pos="0,0.1,5", model="MDL_LOGO", texture="TEX_LOGO_QUANDRIX"),
    label("CONTINUE", "0,-0.72,6", "CLICK_TO_CONTINUE", font="FONT_SMALL_GOLD"),
    intro_fade("FADE_IN"),
    el("static", name="FREE_4"),
    el("timer", name="LOGO_TIME", value="7", OnEnd="ExitQuandrixLogo"),
    el("button", name="SKIP", pos="0,0,10", model="MDL_SKIP", texture="TEX_BLANK", OnPress="ExitQuandrixLogo"),
])

CUSTOM["MENU"] = (dict(OnOpen="PlayMusic(MUSIC_MENU);InitMenuScreen"), [
    backdrop("BACKGROUND"),
    el("static", name="LOGO", pos="0.62,0.58,2", scale="0.58", model="MDL_LOGO", texture="TEX_LOGO_QUANDRIX"),
])

MENU_BUTTONS = [
    ("PLAY_SOLO", "BUTTON_PLAY_SOLO", "StartSinglePlayer"),
    ("GROUP_PLAY", "BUTTON_GROUP_PLAY", "SetMultiplayerWindow(GROUP_PLAY);ChangeWindow(GROUP_PLAY_POPUP)"),
    ("CLUE_OF_THE_DAY", "BUTTON_CLUE_OF_THE_DAY", "SetCurrentYearMonthToPuzzle;OnPressClueOfTheDay"),
    ("PROFILES", "BUTTON_PROFILES", "OnPressPlayersProfile"),
    ("HIGH_SCORES", "BUTTON_HIGH_SCORES", "ChangeWindow(HIGH_SCORE_POPUP)"),
    ("TROPHIES", "BUTTON_TROPHIES", "ChangeWindow(TROPHIES_POPUP)"),
    ("SETTINGS", "BUTTON_SETTINGS", "ChangeWindow(SETINGS_POPUP)"),
    ("HOW_TO_PLAY", "BUTTON_HOW_TO_PLAY", "ChangeWindow(INSTRUCTIONS)"),
    ("CREDITS", "BUTTON_CREDITS", "ChangeWindow(CREDITS_POPUP)"),
    ("EXIT", "BUTTON_EXIT", "OpenExitMainMenu"),
]
MENU_X = -0.62


def menu_y(i):
    return 0.42 - 0.135 * i


main = [
    el("static", name="MENU_PANEL", pos="%g,-0.18,0" % MENU_X, model="MDL_MENU_PANEL", texture="TEX_UI"),
    el("static", name="FREE_1"),
    el("static", name="INFO_PANEL", pos="0.62,-0.74,0", model="MDL_INFO_PANEL", texture="TEX_UI"),
    el("static", name="FREE_3"),
    el("animation", name="AVATAR", pos="0.62,-0.58,20", scale="1.05"),
    el("text", name="WINNINGS", pos="0.62,-0.8,2", font="FONT_SMALL_GOLD", horizontal="center", vertical="center"),
    el("text", name="PLAYER_NAME", pos="0.62,-0.67,2", font="FONT_MENU", horizontal="center", vertical="center",
       line_len="0.9"),
]
for i, (name, key, chain) in enumerate(MENU_BUTTONS):
    main.append(button(name, "%g,%g,1" % (MENU_X, menu_y(i)), "PlaySound(UI_MENU_BUT_SEL);" + chain
                       if name != "EXIT" else chain))
main.append(el("timer", name="EXIT_AGAIN", value="0.5", auto="false", OnEnd="EnableOpenExitMainMenu"))
main.append(el("key", name="ESCAPE", value=KEY_ESCAPE, OnPress="OpenExitMainMenu"))
for i, (name, key, chain) in enumerate(MENU_BUTTONS):
    main.append(label(name + "_LABEL", "%g,%g,2" % (MENU_X, menu_y(i)), key))
CUSTOM["MAIN_MENU"] = (dict(pos="0,0,20", OnOpen="InitMainMenu;EnableOpenExitMainMenu"), main)

# The exit popup stands in front of every other window (at 40): it can open over the first-start
# name window as well as over the main menu, and its veil must cover either.
CUSTOM["EXIT_MAIN_MENU"] = (dict(pos="0,0,60"), [
    el("static", name="PANEL", pos="0,0,0", model="MDL_POPUP_PANEL", texture="TEX_UI",
       OnOpenEnd="EnableCloseExitMainMenu"),
    label("QUESTION", "0,0.13,2", "EXIT_QUESTION", font="FONT_TITLE_GOLD"),
    button("YES", "-0.3,-0.15,1", "PlaySound(UI_MENU_INR_BUT_SEL);QuitGame", small=True),
    button("NO", "0.3,-0.15,1", "CloseExitMainMenuWindow", small=True),
    el("key", name="ESCAPE", value=KEY_ESCAPE, OnPress="CloseExitMainMenuWindow"),
    el("key", name="RETURN", value=KEY_RETURN, OnPress="QuitGame"),
    label("YES_LABEL", "-0.3,-0.15,2", "BUTTON_YES"),
    label("NO_LABEL", "0.3,-0.15,2", "BUTTON_NO"),
])


def name_window(on_open, ok_chain, char_typed):
    return [
        el("static", name="PANEL", pos="0,0,0", model="MDL_POPUP_PANEL", texture="TEX_UI"),
        label("TITLE", "0,0.2,2", "ENTER_NAME_TITLE", font="FONT_TITLE_GOLD"),
        label("PROMPT", "0,0.08,2", "ENTER_NAME_PROMPT", font="FONT_BODY"),
        el("static", name="FREE_3"),
        el("edit", name="EDIT_PLAYER_NAME", pos="0,-0.04,1", model="MDL_EDIT", texture="TEX_UI", font="FONT_MENU",
           max_len="63", chars=NAME_CHARS, style="uppercase", horizontal="center", OnCharTyped=char_typed,
           OnEndEdit="ForceActiveEdit"),
        el("radiobut", name="GENDER_MALE", pos="-0.5,-0.2,1", model="MDL_RADIO", texture="TEX_UI", class_="GENDER_"),
        el("radiobut", name="GENDER_FEMALE", pos="-0.22,-0.2,1", model="MDL_RADIO", texture="TEX_UI",
           class_="GENDER_"),
        button("OK", "0.36,-0.2,1", ok_chain, small=True),
        el("key", name="ESCAPE", value=KEY_ESCAPE, OnPress="EnableOpenExitMainMenu;OpenExitMainMenu"),
        label("MALE_LABEL", "-0.38,-0.2,2", "LABEL_MALE", font="FONT_BODY"),
        label("FEMALE_LABEL", "-0.08,-0.2,2", "LABEL_FEMALE", font="FONT_BODY"),
        label("OK_LABEL", "0.36,-0.2,2", "BUTTON_OK"),
    ]


CUSTOM["ENTER_YOUR_NAME"] = (dict(pos="0,0,40", OnOpen="InitEnterName;EnableOpenExitMainMenu"),
                             name_window(None, "CreatePlayer(FIRST);PressEditProfile", "CapitalizeNameInit"))

# Windows the main menu opens today: their slots, then a panel with a way back.
BACK_WINDOWS = {
    "GROUP_PLAY_POPUP": "TITLE_GROUP_PLAY",
    "HIGH_SCORE_POPUP": "TITLE_HIGH_SCORES",
    "TROPHIES_POPUP": "TITLE_TROPHIES",
    "SETINGS_POPUP": "TITLE_SETTINGS",
    "INSTRUCTIONS": "TITLE_HOW_TO_PLAY",
    "CREDITS_POPUP": "TITLE_CREDITS",
}

# Names the game finds by name in the skeleton environments.
NAMED = {("GAME_SCREEN", "GROUP_DETAILS"), ("TROPHY_DETAILS", "WHITE_LINE")}

WINDOW_POS = "0,0,40"


def environment(rec, kind, count):
    attrs, controls = CUSTOM.get(rec, (None, None))
    if controls is None:
        attrs = {}
        controls = skeleton(rec, count)
        if rec in BACK_WINDOWS:
            controls += back_panel(rec, BACK_WINDOWS[rec])
        for (r, n) in sorted(NAMED):
            if r == rec:
                controls.append(el("static", name=n))
        if rec == "NEW_PLAYER":
            controls = name_window(None, "CreatePlayer(NEW);PressEditProfile", "CapitalizeNameNew")[:10]
            controls.append(label("MALE_LABEL", "-0.38,-0.2,2", "LABEL_MALE", font="FONT_BODY"))
            controls.append(label("FEMALE_LABEL", "-0.08,-0.2,2", "LABEL_FEMALE", font="FONT_BODY"))
        if kind == "window":
            attrs = dict(pos=WINDOW_POS)
    if rec in BINDS and "env" in BINDS[rec]:
        attrs = dict(attrs, **{k: v for k, v in BINDS[rec]["env"].items() if v})
    if len(controls) < count:
        sys.exit("%s: %d controls, %d needed" % (rec, len(controls), count))
    head = "<%s name=%s" % (kind, quoteattr(rec))
    for k, v in attrs.items():
        if k in TRIGGER_ATTRS:
            v = registered_only(v)
        if v:
            head += " %s=%s" % (k, quoteattr(v))
    lines = ["  %s>" % head]
    lines += ["    " + c for c in controls]
    lines.append("  </%s>" % kind)
    return lines


out = ['<?xml version="1.0" encoding="ISO-8859-1"?>',
       "<!-- The GUI description (label \"GUI\"), written by data/gui/make_gui.py: edit the script, then run it. -->",
       '<gui start_screen="LOAD">']
for kind in ("group", "screen", "window"):
    out.append("  <!-- %ss, in the order of the game's records -->" % kind)
    for rec, k, count in RECORDS:
        if k == kind:
            out += environment(rec, kind, count)
out.append("</gui>")
with open(os.path.join(HERE, "gui.xml"), "w", encoding="latin-1") as f:
    f.write("\n".join(out) + "\n")
print("wrote %s" % os.path.join(HERE, "gui.xml"))
