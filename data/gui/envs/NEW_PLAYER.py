"""A new group-play player's name and gender."""
from guikit import *

# Slot 9, which the game does not use, holds a second male label, and OK has no label of its own.
window().layout(name_window("CreatePlayer(NEW);PressEditProfile", "CapitalizeNameNew", ok_label=False)
                + [label("MALE_LABEL", "-0.38,-0.2,2", "LABEL_MALE", font="FONT_BODY")])
