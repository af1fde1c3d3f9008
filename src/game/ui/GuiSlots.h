// The slot numbers of the GUI element records by name: slot::RECORD::NAME (and, for a run of slots,
// slot::RECORD::NAME_COUNT), made from GuiSlotList.h. Game code and tests reach a control as
// RECORD[slot::RECORD::NAME].
#pragma once

// Flags of a slot entry.
constexpr unsigned QX_SLOT_NOT_AUTO = 1;

#define QX_GUI_SLOT(rec, name, first, count, tags, flags)                                                    \
    namespace slot::rec                                                                                      \
    {                                                                                                        \
    inline constexpr unsigned name = (first);                                                                \
    inline constexpr unsigned name##_COUNT = (count);                                                        \
    }
#define QX_GUI_NAMED(rec, name, tags)                                                                        \
    namespace slot::rec                                                                                      \
    {                                                                                                        \
    inline constexpr const char* name = #name;                                                               \
    }
#include "game/ui/GuiSlotList.h"
#undef QX_GUI_SLOT
#undef QX_GUI_NAMED

// One entry of the slot table, for checks that walk every named slot.
struct tGuiSlotEntry
{
    const char* record; // the record's name
    const char* name;   // the slot's name
    int first;          // its first slot, or -1 for a control found by name
    unsigned count;     // how many slots from first
    const char* tags;   // the classes the game accepts there, "|"-separated, or "any"
    unsigned flags;     // QX_SLOT_NOT_AUTO or 0
};

// Every named slot of every record, in list order.
extern const tGuiSlotEntry GuiSlotTable[];
// Entries in GuiSlotTable.
extern const unsigned GuiSlotTableSize;
