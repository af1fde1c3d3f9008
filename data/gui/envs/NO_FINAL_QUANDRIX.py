"""Not money enough for the final round."""
from guikit import *

window(OnOpen="InitNoFinalQuandrix").fill_plain()
