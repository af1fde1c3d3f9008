"""A category's title, revealed and then kept; click or Return to go on."""
from guikit import *

env = window(OnOpen="InitCategoryTitle")
env.put("REVEAL_TIMER", OnEnd="ShowCategory")
env.put("TITLE_TIMER", OnEnd="ShowCategoryFinal")
env.fill_plain()
env.add(popup_panel(), go_on("CloseCategoryTitle"))
