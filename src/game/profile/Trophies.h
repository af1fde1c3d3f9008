// Trophy definitions read from the data file of label "TROPHY".
#pragma once

#include <cstdint>

#include "engine/Types.h"

class text;
class TiXmlDocument;

// Number of trophies the game awards (ids 0 to 35).
#define TROPHY_COUNT 36

// One trophy definition.
struct tTrophies
{
    tTrophies() = default;
    tTrophies(const tTrophies&) = delete;
    tTrophies& operator=(const tTrophies&) = delete;
    // Frees tex_id and model_id.
    ~tTrophies();

    ::text* text = nullptr;   // the description (text-table entry named by "text"), or null
    ::text* name = nullptr;   // the title (text-table entry named by "name"), or null
    int32_t value = 0;        // the threshold that wins it
    char* tex_id = nullptr;   // texture label, owned, null when absent
    char* model_id = nullptr; // model name, owned, null when absent
    int32_t index = 0;        // position in the file, from 0
};

// The trophy table.
class tGroupTrophie
{
  public:
    // Loads the file of a label: every "trophy" element of "trophy_group", in order. A file that does
    // not load leaves the table empty; one with fewer than TROPHY_COUNT trophies keeps them. Both
    // are logged as "Could not load TEXT file in Trophy 2" and give false.
    bool Load(const char* label);
    // The same from a parsed document.
    bool LoadDocument(TiXmlDocument* document);
    // The i-th definition, or null beyond the table.
    tTrophies* GetTrophy(int i)
    {
        return i >= 0 && (uint32_t)i < trophies.Count() ? &trophies[(uint32_t)i] : nullptr;
    }
    // Number of definitions.
    int GetCount() const { return (int)trophies.Count(); }
    // Releases the table.
    void Release() { trophies.Delete(); }

    array<tTrophies> trophies; // the definitions, by index
};
