// The GUI element records: one global array per group, screen and window of the GUI description,
// holding its first controls in document order and then the environment itself. Game code reaches a
// control by its slot's name (GuiSlots.h), e.g. GAME_SCREEN[slot::GAME_SCREEN::BOARD] is the board.
#pragma once

#include <cstddef>

#include "game/ui/GuiSlots.h"

class gui;

// Kinds of environments a record binds to.
enum eGuiElementKind
{
    GUI_ELEMENT_GROUP = 0,  // a group of the description
    GUI_ELEMENT_SCREEN = 1, // a screen
    GUI_ELEMENT_WINDOW = 2  // a window
};

// One record: its name, kind, control count N and the array of N + 1 slots.
struct tGuiElementRecord
{
    const char* name;     // the record's (and the environment's) name
    eGuiElementKind kind; // the kind of environment it binds to
    unsigned count;       // N: controls held before the environment
    void** slots;         // the record's N + 1 slots
};

// Number of records of each kind, and in all.
constexpr unsigned GUI_ELEMENT_GROUPS = 17;
constexpr unsigned GUI_ELEMENT_SCREENS = 8;
constexpr unsigned GUI_ELEMENT_WINDOWS = 65;
constexpr unsigned GUI_ELEMENT_RECORDS = GUI_ELEMENT_GROUPS + GUI_ELEMENT_SCREENS + GUI_ELEMENT_WINDOWS;

// The 90 records in table order: the groups, then the screens, then the windows.
extern const tGuiElementRecord GuiElementRecords[GUI_ELEMENT_RECORDS];

// Binds every record of GUI by position (the k-th record of a kind to the k-th environment of that
// kind). False, with every record cleared and the reason in GuiElementsError, when the description
// has too few environments of a kind or an environment holds fewer controls than its record.
bool InitGuiElements();
// The same over any loaded GUI.
bool InitGuiElements(gui& g);
// Clears every record.
void ClearGuiElements();
// Why the last InitGuiElements failed ("" after a success).
const char* GuiElementsError();
// The record of that name, or null.
const tGuiElementRecord* FindGuiElementRecord(const char* name);

// Declares the record arrays (N + 1 slots each).
#define QX_GUI_RECORD(name, kind, n) extern void* name[(n) + 1];
#include "game/ui/GuiElementList.h"
#undef QX_GUI_RECORD
