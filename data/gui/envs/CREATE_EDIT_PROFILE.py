"""The avatar editor until its layout is made: Return or a click on the finish button keeps the
look, R draws a random one, Escape cancels."""
from guikit import *

env = window(OnOpen="InitCreateEditProfile").fill_plain()
env.add(button("FINISH", "0.5,-0.6,1", INNER_SELECT_SOUND + ";FinishCreateEditPlayer", small=True,
               label_key="BUTTON_OK"),
        key("FINISH_KEY", KEY_RETURN, "FinishCreateEditPlayer"),
        key("RANDOM_KEY", KEY_R, "PressRandomizePlayer"),
        key("CANCEL_KEY", KEY_ESCAPE, "CancelCreateEditPlayer"))
