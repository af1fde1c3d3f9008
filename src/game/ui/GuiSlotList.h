// The named slots of the GUI element records: the one list that the game's slot constants
// (GuiSlots.h), the GUI description's generator (data/gui/make_gui.py) and the data check all read,
// so the three cannot disagree. Included with the macros defined by the user (no include guard on
// purpose); make_gui.py reads the lines as written, one entry a line.
//
//   QX_GUI_SLOT(RECORD, NAME, FIRST, COUNT, "TAGS", FLAGS)
//     COUNT consecutive slots from FIRST (NAME is the first; NAME + i the i-th). TAGS: the element tag
//     the game expects there, several separated by "|", or "any" when any control will do. FLAGS:
//     0, or QX_SLOT_NOT_AUTO for a timer the game starts itself (it must not run when its window
//     opens).
//   QX_GUI_NAMED(RECORD, NAME, "TAGS")
//     a control the game finds by its name in that environment.
//
// Records appear in the order of GuiElementList.h; inside a record, slots in rising order.

QX_GUI_SLOT(GAME_SCREEN, BOARD, 2, 1, "board", 0)
