"""Three lines of details (a title, a line and a figure) for a window that attaches them."""
from guikit import *

env = group()
env.put(0, el("text", "DETAILS_TITLE", pos="0,0.08,1", font="FONT_STUDIO_NAME", horizontal="center",
              vertical="center", line_len="0.8"))
env.put(1, el("text", "DETAILS_LINE", pos="0,0,1", font="FONT_BODY", horizontal="center", vertical="center",
              line_len="0.8"))
env.put(2, el("text", "DETAILS_FIGURE", pos="0,-0.08,1", font="FONT_STUDIO_SCORE", horizontal="center",
              vertical="center", line_len="0.8"))
