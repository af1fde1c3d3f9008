"""The Zaruz Udidiza bursts out of its cell; its wager window follows."""
from guikit import *
from kit_ingame import *

env = window(OnOpen="OpenZUAnimation", OnClose="CloseZUAnimation")
env.put("OPENING_PART", el("static", "BURST", pos="0,0.05,1", model="MDL_INGAME_BURST", texture="TEX_UI"))
env.put("TIMER", timer("DURATION", "2.2", "ExitZaruzUdidizaAnimation"))
env.put(2, title("IG_TITLE_ZARUZ_UDIDIZA", 0.05, name="TITLE", scale="0.72"))
env.put("PANEL", spare("PANEL"))
env.fill_plain()
