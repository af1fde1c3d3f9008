"""The question without its opening: a seat buzzes in to respond, or passes."""
from guikit import *

question_window("InitQuestionStatic")
