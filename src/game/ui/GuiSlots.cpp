// The slot table made from the named-slot list.
#include "game/ui/GuiSlots.h"

// Expands the named-slot list into one table, a row per entry in list order, closed by a null row.
const tGuiSlotEntry GuiSlotTable[] = {
#define QX_GUI_SLOT(rec, name, first, count, tags, flags) {#rec, #name, (first), (count), tags, (flags)},
#define QX_GUI_NAMED(rec, name, tags) {#rec, #name, -1, 1, tags, 0},
#include "game/ui/GuiSlotList.h"
#undef QX_GUI_SLOT
#undef QX_GUI_NAMED
    {nullptr, nullptr, -1, 0, nullptr, 0}};

// The closing null row is not counted.
const unsigned GuiSlotTableSize = sizeof GuiSlotTable / sizeof GuiSlotTable[0] - 1;
