"""The rest of the credits: a long text and its scroll."""
from guikit import *

window().fill_plain()
