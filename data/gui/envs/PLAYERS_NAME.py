"""The ten names under the list avatars."""
from guikit import *
from kit_menu_a import list_place, text_slot

group().layout([text_slot("LIST_NAME_%d" % k, list_place(k)[0], list_place(k)[1] - 0.08, line_len="0.28")
                for k in range(10)])
