"""The avatar editor: the contestant turning in its frame at the left with its name and winnings; at
the right one row per choice: gender, skin, eyes, hair colour (each radio group its own class), hair
style, clothing and beard (sliders) and glasses (a check). Random draws a random look, Cancel
(or Escape) drops the changes, Finish (or Return) keeps them; a computer player's settings open from
their button."""
from guikit import *
from kit_menu_a import *

AVATAR_X, AVATAR_FEET, AVATAR_SCALE = -0.66, -0.62, 1.1
CAPTION_X, CONTROL_X = -0.1, 0.42  # the captions' left edge, the first control of a row
ROW_TOP, ROW_STEP = 0.6, 0.165
SWATCH_STEP = 0.16
SLIDER_X = CONTROL_X + 0.28  # the slider's centre (it is 0.6 long)


def row(i):
    return ROW_TOP - ROW_STEP * i


def swatches(name, cls, tex, chain, y):
    return [swatch("%s%d" % (name, k), CONTROL_X + SWATCH_STEP * k, y, cls, "%s_%d" % (tex, k), "%s(%d)" % (chain, k))
            for k in range(4)]


CANCEL = INNER_SELECT_SOUND + ";CancelCreateEditPlayer"
FINISH = INNER_SELECT_SOUND + ";FinishCreateEditPlayer"
RANDOM = INNER_SELECT_SOUND + ";PressRandomizePlayer"

window(pos="0,0,40", OnOpen="InitCreateEditProfile").layout([
    big_panel(),
    title("TITLE", 0.8, "MENUA_EDITOR_TITLE"),
    frame("AVATAR_FRAME", AVATAR_X, AVATAR_FEET, AVATAR_SCALE),
    avatar("AVATAR", AVATAR_X, AVATAR_FEET, AVATAR_SCALE).slot("AVATAR"),
    caption("CAP_WINNINGS", AVATAR_X - 0.4, -0.78, "MENUA_LABEL_WINNINGS", font="FONT_BODY"),
    text_slot("WINNINGS", AVATAR_X + 0.4, -0.78, font="FONT_SMALL_GOLD", line_len="0.35",
              horizontal="right").slot("WINNINGS"),
    spare("FREE_6"),
    spare("FREE_7"),
    text_slot("NAME", AVATAR_X, 0.67, font="FONT_MENU", line_len="0.7").slot("NAME"),
    caption("CAP_GENDER", CAPTION_X, row(0), "MENUA_LABEL_GENDER"),
    caption("CAP_SKIN", CAPTION_X, row(1), "MENUA_LABEL_SKIN"),
    caption("CAP_HAIR_COLOUR", CAPTION_X, row(3), "MENUA_LABEL_HAIR_COLOUR"),
    caption("CAP_HAIR_STYLE", CAPTION_X, row(4), "MENUA_LABEL_HAIR_STYLE"),
    caption("CAP_CLOTHING", CAPTION_X, row(5), "MENUA_LABEL_CLOTHING"),
    caption("CAP_FACE_HAIR", CAPTION_X, row(6), "MENUA_LABEL_FACE_HAIR").slot("FACE_HAIR_LABEL"),
    word_button("AI_PARAMS", 0.85, row(7), INNER_SELECT_SOUND + ";OpenWindow(SET_AI_DEBUG)",
                "PARAMS").slot("AI_PARAMS"),
    caption("CAP_GLASSES", CAPTION_X, row(7), "MENUA_LABEL_GLASSES"),
    spare("FREE_17"),
    choice("GENDER_MALE", CONTROL_X, row(0), "GENDER_", "ChangeGender(MALE)", "LABEL_MALE").slot("MALE"),
    choice("GENDER_FEMALE", CONTROL_X + 0.3, row(0), "GENDER_", "ChangeGender(FEMALE)",
           "LABEL_FEMALE").slot("FEMALE"),
    swatches("SKIN_COL_", "SKIN_COL_", "TEX_MENUA_SKIN", "ChangeSkinColor", row(1)),
    swatches("HAIR_COL_", "HAIR_COL_", "TEX_MENUA_HAIR", "ChangeHairColor", row(3)),
    slider("HAIR_STYLE", SLIDER_X, row(4), "ChangeHairStyle").slot("HAIR_STYLE"),
    slider("CLOTHING", SLIDER_X, row(5), "ChangeClothingStyle").slot("CLOTHING"),
    slider("FACE_HAIR", SLIDER_X, row(6), "ChangeFaceHair").slot("FACE_HAIR"),
    check("GLASSES", CONTROL_X, row(7), "ToggleGlasses").slot("GLASSES"),
    # After the slots: the eye colours (the look has none of its own to change), the buttons, the keys.
    caption("CAP_EYES", CAPTION_X, row(2), "MENUA_LABEL_EYES"),
    swatches("EYE_COL_", "EYE_COL_", "TEX_MENUA_EYES", "ChangeEyeColor", row(2)),
    small_button("RANDOM", 0.0, -0.8, RANDOM, "MENUA_BUTTON_RANDOM"),
    small_button("CANCEL", 0.48, -0.8, CANCEL, "MENUA_BUTTON_CANCEL"),
    small_button("FINISH", 0.96, -0.8, FINISH, "MENUA_BUTTON_FINISH"),
    key("FINISH_KEY", KEY_RETURN, "FinishCreateEditPlayer"),
    key("RANDOM_KEY", KEY_R, "PressRandomizePlayer"),
    escape("CancelCreateEditPlayer"),
])
