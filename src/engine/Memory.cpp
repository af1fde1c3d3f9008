// Memory tracker: a sorted table with free holes, searched by binary search.
#include "engine/Memory.h"

#include <functional>

Memory MEM;

namespace
{
// True when address a lies below address b (a total order over all pointers).
bool Below(const void* a, const void* b)
{
    return std::less<const void*>()(a, b);
}
} // namespace

Memory::Memory() : count(0) {}

bool Memory::Init()
{
    return true;
}

void Memory::Release() {}

int Memory::Find(void* p) const
{
    // Lower bound over the counted entries: holes keep their addresses, so the whole table stays
    // in address order and the search may pass over them.
    int lo = 0;
    int hi = count - 1;
    while (lo <= hi)
    {
        int mid = lo + (hi - lo) / 2;
        const block_info& e = table[(size_t)mid];
        if (e.address == p && e.used) return mid + 1;
        if (Below(e.address, p))
            lo = mid + 1;
        else
            hi = mid - 1;
    }
    // lo is the first entry at or above p. A free hole there, or just below it, can take p
    // without moving anything and keeps the order.
    int place = lo;
    if (!(lo < count && !table[(size_t)lo].used) && lo > 0 && !table[(size_t)lo - 1].used) place = lo - 1;
    return -(place + 1);
}

void* Memory::Add(void* p, const char* a, const char* b)
{
    int r = Find(p);
    if (r > 0) return p;
    size_t pos = (size_t)(-r - 1);

    block_info entry;
    entry.address = p;
    entry.used = true;
    entry.description = std::string(a ? a : "") + ": " + (b ? b : "");

    // The first free hole at or above the insertion position, or the end of the counted entries.
    size_t end = pos;
    while (end < (size_t)count && table[end].used)
        end++;
    if (end == (size_t)count)
    {
        // The shift runs past the last counted entry: the table grows by one.
        table.emplace_back();
        count++;
    }
    // Entries pos..end-1 move up one place; the hole at end is overwritten (its description goes).
    for (size_t i = end; i > pos; i--)
        table[i] = std::move(table[i - 1]);
    table[pos] = std::move(entry);
    return p;
}

void Memory::Remove(void* p)
{
    int r = Find(p);
    if (r > 0) table[(size_t)r - 1].used = false;
}

void Memory::Dump(FILE* f) const
{
    if (!f) return;
    std::fprintf(f, "------------------- DUMP MEM (%i) -----------------------\n", count);
    for (int i = 0; i < count; i++)
        if (table[(size_t)i].used) std::fprintf(f, "\t-> %s\n", table[(size_t)i].description.c_str());
    std::fprintf(f, "-------------------- END DUMP MEM ---------------------\n");
}
