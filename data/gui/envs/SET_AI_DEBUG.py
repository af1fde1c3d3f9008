"""A computer player's parameters, over the avatar editor: one edit per parameter (Return in it keeps
the value), the name, the difficulty; Save keeps every edit and closes, Close (or Escape) closes."""
from guikit import *
from kit_menu_a import *

ROW_TOP, ROW_STEP = 0.38, 0.1
CAPTION_X, EDIT_X = -0.62, 0.3
NUMBER_CHARS = DIGITS + ".-"
# Slot order of the edits (level and bluff swapped) and their captions.
EDITS = [("RISK", "AI_RISK"), ("GREED", "AI_GREED"), ("GUESS", "AI_GUESS"), ("ANSWER", "AI_ANSWER"),
         ("LEVEL", "AI_LEVEL"), ("BLUFF", "AI_BLUFF"), ("NAME", "AI_NAME")]


def row(i):
    return ROW_TOP - ROW_STEP * i


def edit(i, slot, keyword):
    chars = NAME_CHARS if slot == "NAME" else NUMBER_CHARS
    return el("edit", "EDIT_" + slot, pos=at(EDIT_X, row(i), 1), scale="0.7", aspect="0.75", model="MDL_EDIT",
              texture="TEX_UI", font="FONT_MENU", max_len="63" if slot == "NAME" else "12", chars=chars,
              horizontal="center", OnEndEdit="EditAIParam(%s)" % keyword).slot(slot)


SAVE = INNER_SELECT_SOUND + ";SaveDebugAIParams;CloseWindow"
window(pos=OVER_POS, OnOpen="OpenDebugAI").layout([
    middle_panel(),
    title("TITLE", 0.5, "MENUA_AI_TITLE"),
    [caption("CAP_" + slot, CAPTION_X, row(i), "MENUA_" + keyword) for i, (slot, keyword) in enumerate(EDITS[:5])],
    [edit(i, slot, keyword) for i, (slot, keyword) in enumerate(EDITS)],
    [choice("LEVEL_" + d, -0.4 + 0.4 * i, row(7) - 0.02, "LEVEL_", "EditAIParam(%s)" % d, "MENUA_AI_" + d)
     .slot("DIFFICULTY") if i == 0 else
     choice("LEVEL_" + d, -0.4 + 0.4 * i, row(7) - 0.02, "LEVEL_", "EditAIParam(%s)" % d, "MENUA_AI_" + d)
     for i, d in enumerate(("EASY", "MEDIUM", "HARD"))],
    small_button("SAVE", -0.3, -0.48, SAVE, "MENUA_BUTTON_SAVE"),
    # After the slots: the last two captions, Close and the keys.
    caption("CAP_BLUFF", CAPTION_X, row(5), "MENUA_AI_BLUFF"),
    caption("CAP_NAME", CAPTION_X, row(6), "MENUA_AI_NAME"),
    small_button("CLOSE", 0.3, -0.48, CLOSE, "MENUA_BUTTON_CLOSE"),
    escape(CLOSE),
])
