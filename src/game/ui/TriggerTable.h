// A table of triggers under the names the GUI description uses, and its registration.
#pragma once

#include <cstddef>

#include "engine/GUI.h"

// One registered trigger.
struct tTriggerEntry
{
    const char* name;  // the name the GUI description uses
    gui_trigger_fn fn; // the function
};

// Registers every entry of a table, in order, in the GUI's trigger table.
inline void AddTriggerTable(const tTriggerEntry* table, size_t count)
{
    for (size_t i = 0; i < count; ++i)
        GUI.AddTrigger(table[i].name, table[i].fn);
}

// The same for a table known by its size.
template <size_t N> inline void AddTriggerTable(const tTriggerEntry (&table)[N])
{
    AddTriggerTable(table, N);
}
