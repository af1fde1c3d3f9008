"""A category's title, revealed and then kept on its plate; click or Return to go on."""
from guikit import *
from kit_ingame import *

env = window(OnOpen="InitCategoryTitle")
env.put("REVEAL_BACK", el("static", "REVEAL_PLATE", pos="0,0.04,0.5", scale="1.35", **PLATE))
env.put("TITLE_BACK", el("static", "TITLE_PLATE", pos="0,0.04,0.5", scale="1.35", **PLATE))
env.put("REVEAL_TEXT", text("REVEAL_TEXT", "0,0.04,2", font="FONT_MENU", line_len=1.2))
env.put("TITLE", text("TITLE", "0,0.04,2", font="FONT_MENU", line_len=1.2))
env.put("REVEAL_TIMER", timer("REVEAL_TIME", "1.5", "ShowCategory"))
env.put("TITLE_TIMER", timer("TITLE_TIME", "1", "ShowCategoryFinal"))
env.put("PANEL", small_panel())
env.fill_plain()
env.add(hint("IG_HINT_CONTINUE", -0.25), go_on("CloseCategoryTitle"), pause_keys())
