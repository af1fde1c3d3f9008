"""The end of a round; click or Return to go on."""
from guikit import *

env = window(OnOpen="InitEndRound").fill_plain()
env.add(popup_panel(OnOpenEnd="EndRoundOpenEnd"), el("joystick", "JOY"), go_on("PressContinue"))
