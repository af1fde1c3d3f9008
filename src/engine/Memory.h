// Memory tracker: a debugging aid that records live allocations by address with a description and
// prints the ones still recorded. Nothing hooks it into the allocator; code that wants tracking calls
// Add and Remove itself.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

// One recorded address.
struct block_info
{
    void* address = nullptr; // the recorded address
    bool used = false;       // still recorded (a removed entry stays as a free hole)
    std::string description; // "<a>: <b>" as given to Add (owned)
};

// The table of recorded addresses, kept in ascending address order.
class Memory
{
  public:
    std::vector<block_info> table; // the table positions in use, in address order (holes included)
    int count;                     // number of table positions in use from the start

    // An empty table.
    Memory();

    // Nothing to set up; true.
    bool Init();
    // Nothing to release.
    void Release();
    // 1-based position of a recorded p, or -(insertion position + 1) when p is not recorded.
    int Find(void* p) const;
    // Records p with the description "a: b" (nothing when p is recorded already); returns p.
    void* Add(void* p, const char* a, const char* b);
    // Stops recording p (its entry becomes a free hole); nothing when p is not recorded.
    void Remove(void* p);
    // Writes the count and every recorded description, in address order, to f.
    void Dump(FILE* f) const;
};

// The program's one memory tracker.
extern Memory MEM;
