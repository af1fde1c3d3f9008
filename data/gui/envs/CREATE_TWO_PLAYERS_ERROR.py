"""Group play needs two more profiles."""
from guikit import *

window().fill_plain()
