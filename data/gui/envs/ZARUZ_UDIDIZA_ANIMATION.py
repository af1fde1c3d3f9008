"""The Zaruz Udidiza opens out of its cell; click or Return to go on."""
from guikit import *

env = window(OnOpen="OpenZUAnimation", OnClose="CloseZUAnimation").fill_plain()
env.add(go_on("ExitZaruzUdidizaAnimation"))
