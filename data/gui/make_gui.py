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
for line in open(os.path.join(ROOT, "src", "game", "GuiElementList.h")):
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
    if os.path.exists(os.path.join(ROOT, "src", "game", "ctrl_%s.h" % tag)):
        BUILT.add(tag)

# Trigger names the game registers (the tables in src/game/*Triggers.cpp). Trigger lists below name
# the triggers each event is meant to run; names not registered yet are left out of the written
# description (the loader would drop them silently), and come in when the script runs again.
REGISTERED = set()
for fn in os.listdir(os.path.join(ROOT, "src", "game")):
    if fn.endswith("Triggers.cpp"):
        REGISTERED |= set(re.findall(r'\{"(\w+)",', open(os.path.join(ROOT, "src", "game", fn)).read()))
TRIGGER_ATTRS = {"OnStart", "OnOpen", "OnClose", "OnPress", "OnHoverStart", "OnHoverEnd", "OnOpenEnd",
                 "OnCloseEnd", "OnEnd", "OnCharTyped", "OnEndEdit", "OnStartEdit", "OnCharErased", "OnSelect",
                 "OnChange", "OnCheck", "OnRelease", "OnActive", "OnActivate", "OnIdle", "OnHover", "OnEndHover"}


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


def plain_control(rec, slot, tags, auto_false):
    """A control for a slot that has no layout yet: the class it needs (or a marked plain one)."""
    name = "%s_%d" % (rec, slot)
    tag = tags[0]
    if tag == "any":
        return el("static", name=name)
    if tag not in BUILT:
        usable = [t for t in tags if t in BUILT]
        if usable:
            tag = usable[0]
        else:
            return el("static", name=name, standin=tag)
    if tag == "text":
        return el("text", name=name, font="FONT_BODY", line_len="1.0", horizontal="center", vertical="center")
    if tag == "timer":
        return el("timer", name=name, value="3", auto="false" if auto_false else None)
    if tag == "edit":
        return el("edit", name=name, font="FONT_MENU", max_len="63", chars=NAME_CHARS)
    if tag == "radiobut":
        return None  # made by the caller (it needs its class prefix)
    if tag == "categscroll":
        # Its three times have no defaults, and it draws with a font of its own.
        return el(tag, name=name, font="FONT_BODY", time1="0.6", time2="0.4", time3="0.5")
    return el(tag, name=name)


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
            out.append(plain_control(rec, s, tags, auto_false))
    return out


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
