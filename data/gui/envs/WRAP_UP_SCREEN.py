"""The wrap-up of one player: avatar, winnings, statistics and the trophies won, page by page."""
from guikit import *

env = window(OnOpen="InitWrapUpScreen")
env.put("PREVIOUS_PAGE", OnPress="WrapUpRefreshTrophies(-4)")
env.put("NEXT_PAGE", OnPress="WrapUpRefreshTrophies(4)")
env.put("CONTINUE_TO_MENU", OnPress="ShowNextPlayer")
env.put("CONTINUE", OnPress="ShowNextPlayer")
env.fill_plain()
