"""High scores and statistics: three tabs (the solo table, the group table, the selected contestant's
statistics); the champion of a table stands at the left, the places 2 to 10 are listed at the right.
Back or Escape return to the main menu."""
from guikit import *
from kit_menu_b import *

LIST_TOP, NAME_X, DATE_X, MONEY_X = 0.14, -0.08, 0.42, 0.94
TABS = [("TAB_STATS", "HS_TAB_STATS", "InitMyStats", 0.62),
        ("TAB_SOLO", "HS_TAB_SOLO", "InitHighScore(0)", -0.1),
        ("TAB_GROUP", "HS_TAB_GROUP", "InitHighScore(1)", 0.24)]


def tab(name, key_, chain, x):
    """A page tab: a radio of the class TAB_ and its caption to the right (named so that it is no peer)."""
    r = radio(name, at(x, -0.6, 1), "TAB_")
    r.attrs["OnSelect"] = INNER_SELECT_SOUND + ";" + chain
    r.attrs["OnHoverStart"] = HOVER_SOUND
    r.companions.append(caption("LBL_" + name, at(x + 0.07, -0.6, 2), key_))
    return r


def column_text(name, x, h):
    return text(name, at(x, LIST_TOP, 2), font="FONT_BODY", h=h, v="top", scale="0.82")


window(OnOpen="InitHighScore(0)").layout([
    window_panel(),
    title("TITLE_HIGH_SCORES"),
    static("LIST_PLATE", pos="0.42,-0.02,0", scale="1.15", **LIST_PLATE),
    tab(*TABS[0]).slot("STATS_TAB"),
    tab(*TABS[1]),
    tab(*TABS[2]),
    el("animation", "AVATAR", pos="-0.72,-0.6,20", scale="0.72").slot("AVATAR"),
    caption("CHAMPION", "-0.72,0.5,2", "HS_CHAMPION", font="FONT_SMALL_GOLD", h="center").slot("SCORES_HEADING"),
    text("LEADER_NAME", "-0.72,0.42,2", font="FONT_MENU", scale="0.8").slot("LEADER_NAME"),
    text("LEADER_MONEY", "-0.72,0.34,2", font="FONT_SMALL_GOLD", scale="0.85").slot("LEADER_MONEY"),
    text("LEADER_DATE", "-0.72,0.27,2", font="FONT_BODY", scale="0.7").slot("LEADER_DATE"),
    caption("PLACES", at(NAME_X, 0.22, 2), "HS_RUNNERS_UP", font="FONT_SMALL_GOLD").slot("PLACES_HEADING"),
    column_text("PLACE_NAMES", NAME_X, "left").slot("PLACE_NAMES"),
    column_text("PLACE_DATES", DATE_X, "left").slot("PLACE_DATES"),
    caption("WINNINGS", at(MONEY_X, 0.22, 2), "HS_WINNINGS", font="FONT_SMALL_GOLD", h="right").slot("MONEY_HEADING"),
    column_text("PLACE_MONEY", MONEY_X, "right").slot("PLACE_MONEY"),
    back(pos="0,-0.78,1", escape=False),
    text("STATS_NAME", at(0.42, 0.34, 2), font="FONT_MENU").slot("STATS_NAME"),
    caption("CAREER", at(NAME_X, 0.24, 2), "HS_CAREER", font="FONT_SMALL_GOLD").slot("STATS_NAME_LABEL"),
    text("STATS_MONEY", at(MONEY_X, 0.24, 2), font="FONT_SMALL_GOLD", h="right").slot("STATS_MONEY"),
    text("STATS_LABELS", at(NAME_X, LIST_TOP, 2), "STATS_LABELS", font="FONT_BODY", h="left", v="top",
         scale="0.8").slot("STATS_LINES_LABEL"),
    # The values line up with their labels: the same font and size.
    text("STATS_LINES", at(MONEY_X, LIST_TOP, 2), font="FONT_BODY", h="right", v="top", scale="0.8").slot(
        "STATS_LINES"),
    key("BACK_KEY", KEY_ESCAPE, BACK_TO_MENU),
])
