"""The category shown at full size on the tip while the pointer lies on a column's header; it hangs on the
tip and goes with it."""
from guikit import *
from kit_studio import *

env = group()
env.put("PANEL", static("TIP_GLOW", pos="0,0,0"))
env.put("CATEGORY", el("text", "TIP_CATEGORY", pos="0,0,1", line_len="0.86", font="FONT_STUDIO_CATEGORY",
                       horizontal="center", vertical="center"))
