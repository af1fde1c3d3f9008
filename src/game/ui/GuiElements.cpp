// Binding of the GUI element records to the loaded description, by position per kind.
#include "game/ui/GuiElements.h"

#include <cstdio>
#include <cstring>

#include "engine/GUI.h"

// The record arrays.
#define QX_GUI_RECORD(name, kind, n) void* name[(n) + 1] = {};
#include "game/ui/GuiElementList.h"
#undef QX_GUI_RECORD

// The list is expanded a second time here, so each row points at the array defined above from the
// same entry. Row order matters: InitGuiElements pairs records with environments by counting rows
// of each kind.
const tGuiElementRecord GuiElementRecords[GUI_ELEMENT_RECORDS] = {
#define QX_GUI_RECORD(name, kind, n) {#name, kind, n, name},
#include "game/ui/GuiElementList.h"
#undef QX_GUI_RECORD
};

namespace
{
// Why the last binding failed.
char g_error[GUI_ERROR_SIZE] = "";

// Names of the kinds, for messages.
const char* const kKindWord[] = {"group", "screen", "window"};
// Expected number of environments of each kind.
const unsigned kKindCount[] = {GUI_ELEMENT_GROUPS, GUI_ELEMENT_SCREENS, GUI_ELEMENT_WINDOWS};

// The k-th environment of a kind, or null past the table's end.
group* Environment(gui& g, eGuiElementKind kind, unsigned k)
{
    switch (kind)
    {
    case GUI_ELEMENT_GROUP:
        return k < g.NumGroups() ? g.groups[k] : nullptr;
    case GUI_ELEMENT_SCREEN:
        return k < g.NumScreens() ? static_cast<group*>(g.screens[k]) : nullptr;
    case GUI_ELEMENT_WINDOW:
        return k < g.NumWindows() ? static_cast<group*>(g.windows[k]) : nullptr;
    }
    return nullptr;
}
} // namespace

void ClearGuiElements()
{
    // The bound is inclusive because slot count, the last one, holds the environment.
    for (const tGuiElementRecord& r : GuiElementRecords)
        for (unsigned i = 0; i <= r.count; ++i)
            r.slots[i] = nullptr;
}

bool InitGuiElements(gui& g)
{
    // Clearing comes before the checks, so a failed binding leaves no pointers from an earlier
    // description.
    ClearGuiElements();
    g_error[0] = 0;
    // Check first: a short description binds nothing.
    unsigned position[3] = {0, 0, 0};
    for (const tGuiElementRecord& r : GuiElementRecords)
    {
        // Positions count per kind: the first screen record gets k = 0 although 17 group records
        // precede it.
        const unsigned k = position[r.kind]++;
        group* env = Environment(g, r.kind, k);
        if (!env)
        {
            // k rises by one per record, so at the first missing environment it equals the number
            // present: with 5 screens, the sixth screen record fails with k = 5 and the message
            // says 5, 8 needed.
            std::snprintf(g_error, sizeof g_error,
                          "GUI element <%s>: the GUI description has only %u %ss, %u needed", r.name, k,
                          kKindWord[r.kind], kKindCount[r.kind]);
            return false;
        }
        // Extra controls are accepted and stay unbound; only too few is an error.
        if (env->count < r.count)
        {
            std::snprintf(g_error, sizeof g_error,
                          "GUI element <%s>: %s %u of the GUI description (<%s>) has %u controls, %u needed",
                          r.name, kKindWord[r.kind], k + 1, env->name ? env->name : "", env->count, r.count);
            return false;
        }
    }
    // The second pass restarts the counts to repeat the same pairing; the first pass has proved
    // every environment and control present, so nothing is tested again.
    position[0] = position[1] = position[2] = 0;
    for (const tGuiElementRecord& r : GuiElementRecords)
    {
        group* env = Environment(g, r.kind, position[r.kind]++);
        for (unsigned i = 0; i < r.count; ++i)
            r.slots[i] = env->controls[i];
        // Stored as a group pointer whatever the kind, because RecordEnvironment casts the slot
        // straight back to group.
        r.slots[r.count] = env;
    }
    return true;
}

bool InitGuiElements()
{
    return InitGuiElements(GUI);
}

const char* GuiElementsError()
{
    // This is the shared buffer itself, so the next InitGuiElements call overwrites the text.
    return g_error;
}

const tGuiElementRecord* FindGuiElementRecord(const char* name)
{
    if (!name) return nullptr;
    for (const tGuiElementRecord& r : GuiElementRecords)
        if (!std::strcmp(r.name, name)) return &r;
    return nullptr;
}
