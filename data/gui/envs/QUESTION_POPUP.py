"""The question, opening out of the picked cell: a seat buzzes in to respond, or passes."""
from guikit import *

question_window("InitQuestion")
