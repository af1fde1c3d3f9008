"""The question again after a miss, without its opening: another seat buzzes in, or passes."""
from guikit import *
from kit_ingame import *

question_window_ingame("InitQuestionStatic")
