# The game's fonts: name, file stem, and how they are drawn.
# Menu buttons and names: bold white with a dark edge.
qx_text_font(FONT_MENU font_menu FACE sans-bold HEIGHT 32 SIZE 0.064 COLOR FFFFFF OUTLINE 1 OUTLINE_COLOR 0A1430)
# Body text in windows.
qx_text_font(FONT_BODY font_body FACE sans HEIGHT 28 SIZE 0.058 COLOR EEF2FF OUTLINE 1 OUTLINE_COLOR 050A20)
# Titles: gold serif.
qx_text_font(FONT_TITLE_GOLD font_title_gold FACE serif-bold HEIGHT 44 SIZE 0.085 COLOR F3CF68 OUTLINE 2
             OUTLINE_COLOR 2A1C04 CHARS ascii)
# Small gold captions and money.
qx_text_font(FONT_SMALL_GOLD font_small_gold FACE sans-bold HEIGHT 28 SIZE 0.06 COLOR F3CF68 OUTLINE 1
             OUTLINE_COLOR 1A1000)
# The names the game code asks for: trophy details and the calendar's day states.
qx_text_font(IMPACT_13_37_WHITE impact_13_37_white FACE condensed-bold HEIGHT 30 SIZE 0.06 COLOR FFFFFF OUTLINE 1
             OUTLINE_COLOR 000000)
qx_text_font(IMPACT_BLUE_12 impact_blue_12 FACE condensed-bold HEIGHT 24 SIZE 0.045 COLOR 5AA0FF OUTLINE 1
             OUTLINE_COLOR 000820)
qx_text_font(IMPACT_RED_12 impact_red_12 FACE condensed-bold HEIGHT 24 SIZE 0.045 COLOR FF5A50 OUTLINE 1
             OUTLINE_COLOR 200000)
qx_text_font(IMPACT_WH_12_DK_BLUE impact_wh_12_dk_blue FACE condensed-bold HEIGHT 24 SIZE 0.045 COLOR FFFFFF
             OUTLINE 1 OUTLINE_COLOR 0A1A50)
qx_text_font(IMPACT_OR_12 impact_or_12 FACE condensed-bold HEIGHT 24 SIZE 0.045 COLOR FFA030 OUTLINE 1
             OUTLINE_COLOR 201000)
# The studio: the board's values in gold, its category names, the podiums' name plates and scores,
# and the message bar.
qx_text_font(FONT_STUDIO_VALUE font_studio_value FACE sans-bold HEIGHT 34 SIZE 0.072 COLOR FFD24A OUTLINE 2
             OUTLINE_COLOR 1A1000 CHARS ascii)
qx_text_font(FONT_STUDIO_CATEGORY font_studio_category FACE condensed-bold HEIGHT 26 SIZE 0.05 COLOR FFFFFF
             OUTLINE 1 OUTLINE_COLOR 000820)
qx_text_font(FONT_STUDIO_NAME font_studio_name FACE condensed-bold HEIGHT 28 SIZE 0.056 COLOR FFFFFF OUTLINE 1
             OUTLINE_COLOR 000820)
qx_text_font(FONT_STUDIO_SCORE font_studio_score FACE sans-bold HEIGHT 32 SIZE 0.068 COLOR FFD24A OUTLINE 1
             OUTLINE_COLOR 1A1000 CHARS ascii)
qx_text_font(FONT_STUDIO_BAR font_studio_bar FACE sans-bold HEIGHT 26 SIZE 0.05 COLOR EEF2FF OUTLINE 1
             OUTLINE_COLOR 050A20)
