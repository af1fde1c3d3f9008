"""A name that cannot be used."""
from guikit import *

window().fill_plain()
