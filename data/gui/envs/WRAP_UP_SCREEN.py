"""The wrap-up of one player: avatar, name and winnings at the left, the statistics and the trophies
won in this game at the right, page by page (PREV and NEXT, or Left and Right), CONTINUE (Return)."""
from guikit import *
from kit_ingame import *

AV_X, ST_X = -0.75, 0.38
env = window(OnOpen="InitWrapUpScreen")
env.put(0, el("static", "PANEL", pos="0,0,0", **PANEL_FULL))
env.put("NEGATIVE_MARK", el("static", "NEGATIVE_MARK", pos=at(AV_X - 0.36, 0.52, 1), **MARKER))
env.put("AVATAR", el("animation", "AVATAR", pos=at(AV_X, -0.62, 20), scale="1.0"))
env.put(3, el("static", "NAME_PLATE", pos=at(AV_X, 0.64, 0.5), scale="0.85", **PLATE))
env.put("WINNINGS", text("WINNINGS", at(AV_X, 0.52, 2), font="FONT_SMALL_GOLD"))
env.put("NAME", text("NAME", at(AV_X, 0.64, 2), font="FONT_MENU", line_len=0.8))
env.put("CAPTION", text("CAPTION", at(ST_X, 0.62, 2), font="FONT_BODY", line_len=1.6))
env.put("TOTAL_WINNINGS", text("TOTAL_WINNINGS", at(ST_X, 0.5, 2), font="FONT_MENU", line_len=1.6))
env.put("ACCURACY", text("ACCURACY", at(ST_X, 0.38, 2), font="FONT_MENU", line_len=1.6))
env.put("TIME_PLAYED", text("TIME_PLAYED", at(ST_X, 0.26, 2), font="FONT_MENU", line_len=1.6))
env.put("CAREER_TOTAL", text("CAREER_TOTAL", at(ST_X, 0.14, 2), font="FONT_MENU", line_len=1.6))
env.put("CAREER_TOTAL_LABEL", el("static", "CAREER_PLATE", pos=at(ST_X, 0.14, 0.5), aspect="1.6", **PLATE))
TROPHY_X = [ST_X - 0.48 + 0.32 * i for i in range(4)]
env.put("TROPHY_PLACE", [el("picture", "TROPHY_PLACE_%d" % i, pos=at(x, -0.22, 1), model="MDL_INGAME_TROPHY_PLACE",
                            texture="TEX_UI") for i, x in enumerate(TROPHY_X)])
env.put("WON_TROPHY", [el("trophy", "TROPHY_%d" % i, pos=at(x, -0.22, 3), model="MDL_INGAME_TROPHY",
                          texture="TEX_TROPHY_0", dist="0,0.3,10", OnSelect="SelectTrophyWrapUp(%d)" % i,
                          OnIdle="SetTrohyIdleWrapUp") for i, x in enumerate(TROPHY_X)])
env.put("PREVIOUS_PAGE", art_button("PREVIOUS", at(ST_X - 0.32, -0.5, 1), "WrapUpRefreshTrophies(-4)", "PREV"))
env.put("NEXT_PAGE", art_button("NEXT", at(ST_X + 0.32, -0.5, 1), "WrapUpRefreshTrophies(4)", "NEXT"))
env.put("CONTINUE_TO_MENU", art_button("CONTINUE_TO_MENU", at(ST_X, -0.72, 1), "ShowNextPlayer", "CONTINUE"))
env.put("CONTINUE", art_button("CONTINUE", at(ST_X, -0.72, 1), "ShowNextPlayer", "CONTINUE"))
# The trophy's details (the trophies window's details panel): hovering a won trophy moves them to
# this offset from its place, above the trophy row and in front of the statistics.
env.put("TROPHY_PANEL", el("static", "TROPHY_PANEL", pos=at(0, 0.42, 8), group="TROPHY_DETAILS"))
env.fill_plain()
env.add(title("IG_TITLE_WRAP_UP", 0.82, x=ST_X),
        text("TROPHIES_LABEL", at(ST_X, -0.02, 2), "IG_TROPHIES_WON", font="FONT_SMALL_GOLD"),
        hint("IG_HINT_WRAP_UP", -0.86),
        key("CONTINUE_KEY", KEY_RETURN, "ShowNextPlayer"),
        key("PREVIOUS_KEY", KEY_LEFT, "WrapUpRefreshTrophies(-4)"),
        key("NEXT_KEY", KEY_RIGHT, "WrapUpRefreshTrophies(4)"))
