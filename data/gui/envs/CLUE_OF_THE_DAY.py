"""The clue-of-the-day calendar: the month tabs, the weekdays and the day cells of the month shown
(blue: playable, teal: won, red: lost, grey: not playable yet or any more), the hovered day's details
and the year with its way back and forward. Clicking a blue day plays its clue. Back or Escape return
to the main menu; F9 (a developer key) unlocks the days after today."""
from guikit import *
from kit_menu_b import *

BACK = "MainMenuCOTD;" + BACK_TO_MENU
YEAR_Y = -0.36


def month_tab(m):
    r = radio("MONTH_%d" % m, at(month_x(m), MONTH_Y, 1), "MONTH_")
    r.attrs["OnSelect"] = INNER_SELECT_SOUND + ";SetMonth(%d)" % m
    r.attrs["OnHoverStart"] = HOVER_SOUND
    r.companions.append(text("LBL_MONTH_%d" % m, at(month_x(m), MONTH_Y - 0.075, 2), "MONTH_%d" % m,
                             font="FONT_MENU", scale="0.6"))
    return r


def year_button(name, dx, chain, arrow):
    """A short button beside the year, with its arrow on it."""
    b = el("button", name, pos=at(CAL_DETAILS_X + dx, YEAR_Y, 1), OnPress=INNER_SELECT_SOUND + ";" + chain,
           OnHoverStart=HOVER_SOUND, scale="0.4", **BUTTON_SMALL)
    b.companions.append(text(name + "_LABEL", at(CAL_DETAILS_X + dx, YEAR_Y, 2), "ARROW_" + name, font="FONT_MENU"))
    return b


def day_cell(c):
    x, y = day_cell_centre(c)
    return el("picture", "DAY_%d" % c, pos=at(x, y, 1), OnHoverStart="SelectDay(%d)" % c, OnHoverEnd="SetDayIdle",
              OnPress="StartClueOfTheDay(%d)" % c, **DAY)


env = window(OnOpen="SetCurrentYearMonthToPuzzle;InitClueMode").layout([
    window_panel(),
    title("TITLE_CLUE_OF_THE_DAY", y=0.79),
    [month_tab(m) for m in range(12)],
    year_button("PREVIOUS_YEAR", -0.23, "ChangeYear(-1)", "<").slot("PREVIOUS_YEAR"),
    text("YEAR", at(CAL_DETAILS_X, YEAR_Y, 2), font="FONT_TITLE_GOLD", scale="0.8").slot("YEAR"),
    year_button("NEXT_YEAR", 0.23, "ChangeYear(1)", ">"),
    [day_cell(c) for c in range(37)],
    group_holder("DAY_NUMBERS", "0,0,0", "DAY_INDEX"),
    group_holder("DAY_NAMES", "0,0,0", "DAY_DETAILS"),
    group_holder("SHOWN_MONTH_MARKS", "0,0,0", "SELECT_MONTH"),
    static("HIGHLIGHT", pos="0,0,20", **MARK).slot("HIGHLIGHT"),
    group_holder("DETAILS", at(CAL_DETAILS_X, 0.06, 2), "CLUE_OF_THE_DAY_DETAILS"),
    group_holder("WEEKDAYS", "0,0,0", "DAYS"),
])
env.add(text("HINT", "-0.4,-0.62,2", "CALENDAR_HINT", scale="0.75"), back(BACK, pos="0,-0.78,1"),
        key("UNLOCK_ALL", KEY_F[9], "CheatAllCluesUnlocked"))
