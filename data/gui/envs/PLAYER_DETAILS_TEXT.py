"""A profile's figures at the right of the lists: money, hidden wagers won, share of right responses,
time played, wins and sweeps (the captions are the windows'); the plate behind them goes with them."""
from guikit import *
from kit_menu_a import DETAILS_LEFT, DETAILS_RIGHT, DETAILS_STEP, DETAILS_TOP, DROP, text_slot


def figure(name, i, font="FONT_BODY"):
    return text_slot(name, DETAILS_RIGHT, DETAILS_TOP - DETAILS_STEP * i, font=font, line_len="0.5",
                     horizontal="right")


group().layout([
    # The plate: a drop-down background stretched over the six rows.
    static("PLATE", pos=at((DETAILS_LEFT + DETAILS_RIGHT) / 2, DETAILS_TOP + 0.07, 0), scale="7.2",
           aspect="%g" % (1.03 / 7.2), **DROP).slot("PANEL"),
    figure("MONEY", 0, font="FONT_SMALL_GOLD").slot("MONEY"),
    figure("ZARUZ_UDIDIZA", 1).slot("ZARUZ_UDIDIZA"),
    figure("PERCENT_RIGHT", 2).slot("PERCENT_RIGHT"),
    figure("PLAY_TIME", 3).slot("PLAY_TIME"),
    figure("WINS", 4).slot("WINS"),
    figure("SWEEPS", 5).slot("SWEEPS"),
])
