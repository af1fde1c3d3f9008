"""The question, opening out of the picked cell: a seat buzzes in to respond, or passes."""
from guikit import *
from kit_ingame import *

question_window_ingame("InitQuestion")
