// The named-slot table: every entry names a record of the element list, stays inside the record's
// controls, overlaps no other entry of its record, has tags, and comes in record and slot order; the
// constants of GuiSlots.h are the table's numbers. The checker itself is tried on broken tables.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "game/ui/GuiElements.h"
#include "game/ui/GuiSlots.h"

namespace
{

// The position of a record in the element list, or -1 for an unknown name.
int RecordIndex(const char* name)
{
    // A null name fails the condition for each record before strcmp can see it, so it ends as -1
    // like an unknown one.
    for (unsigned i = 0; i < GUI_ELEMENT_RECORDS; ++i)
        if (name && !std::strcmp(GuiElementRecords[i].name, name)) return (int)i;
    return -1;
}

// True when tags is one or more words of lower-case letters, digits and '_', separated by '|'.
bool TagsWellFormed(const char* tags)
{
    if (!tags || !tags[0]) return false;
    bool in_word = false;
    for (const char* p = tags; *p; ++p)
    {
        if (*p == '|')
        {
            // A separator is legal only right after a word. In "button||link" the second '|' finds
            // in_word already false and the list is refused; a leading '|' fails the same way.
            if (!in_word) return false;
            in_word = false;
        }
        else if ((*p >= 'a' && *p <= 'z') || (*p >= '0' && *p <= '9') || *p == '_')
            in_word = true;
        else
            return false;
    }
    // False here means the list ended on a '|', as in "timer|".
    return in_word;
}

// Everything wrong with a slot table, one line per fault ("" entries none).
std::vector<std::string> SlotTableFaults(const tGuiSlotEntry* table, unsigned size)
{
    std::vector<std::string> faults;
    // -1 is below any real index, so the first known entry passes the order check and then starts
    // a new record.
    int last_record = -1;
    int last_first = -1;  // first slot of the previous numbered entry of the record
    unsigned covered = 0; // slots of the record up to the end of its previous numbered entry
    for (unsigned i = 0; i < size; ++i)
    {
        const tGuiSlotEntry& e = table[i];
        const std::string what = std::string(e.record ? e.record : "?") + "::" + (e.name ? e.name : "?");
        const int r = RecordIndex(e.record);
        if (r < 0)
        {
            faults.push_back(what + ": no such record");
            // Without a record there is no control count to check against. The running state is
            // left alone, so the next entry is compared with the last known record.
            continue;
        }
        if (!e.name || !e.name[0]) faults.push_back(what + ": no name");
        if (!TagsWellFormed(e.tags)) faults.push_back(what + ": bad tags");
        if (e.flags & ~QX_SLOT_NOT_AUTO) faults.push_back(what + ": unknown flags");
        // The whole tag string must be exactly "timer"; a list such as "timer|text" is reported as
        // well.
        if ((e.flags & QX_SLOT_NOT_AUTO) && (!e.tags || std::strcmp(e.tags, "timer") != 0))
            faults.push_back(what + ": not auto on a slot that holds no timer");
        // Looks at all earlier entries, not just the neighbour, so a repeated name is found even
        // when the two stand apart. A third copy would be reported once for each earlier one.
        for (unsigned j = 0; j < i; ++j)
            if (table[j].record && e.record && e.name && table[j].name &&
                !std::strcmp(table[j].record, e.record) && !std::strcmp(table[j].name, e.name))
                faults.push_back(what + ": named twice");
        if (r < last_record) faults.push_back(what + ": out of record order");
        // Slot numbers start afresh in each record. After a step back last_record takes the lower
        // index, so one misplaced record gives one fault and not one for each of its entries.
        if (r != last_record)
        {
            last_record = r;
            last_first = -1;
            covered = 0;
        }
        // A negative first marks a control found by name, which has no position. It skips the
        // range and order checks and leaves last_first and covered untouched, so the next numbered
        // entry is still measured against the previous numbered one.
        if (e.first < 0)
        {
            if (e.count != 1) faults.push_back(what + ": a control found by name counts 1");
            continue;
        }
        const unsigned n = GuiElementRecords[r].count;
        if (e.count == 0) faults.push_back(what + ": no slots");
        // The cast is sound because negative values have left the loop body above. For a record of
        // 3 controls, first 2 with count 2 gives 4 and is reported, while count 1 gives 3 and just
        // fits.
        if ((unsigned)e.first + e.count > n)
            faults.push_back(what + ": past the record's " + std::to_string(n) + " controls");
        // The two checks are exclusive, so one mistake gives one fault. After a run at 4 of 3
        // slots covered is 7: a next entry at 6 overlaps, while one at 4 is only out of order.
        if (e.first <= last_first)
            faults.push_back(what + ": out of slot order");
        else if ((unsigned)e.first < covered)
            faults.push_back(what + ": overlaps the entry before it");
        last_first = e.first;
        covered = (unsigned)e.first + e.count;
    }
    return faults;
}

std::string Joined(const std::vector<std::string>& v)
{
    std::string s;
    for (const std::string& f : v)
        s += f + "\n";
    return s;
}

} // namespace

TEST(GuiSlots, TheTableIsSane)
{
    ASSERT_GT(GuiSlotTableSize, 0u);
    // The entry just past the counted size must exist and have a null record, so the array is one
    // longer than GuiSlotTableSize.
    EXPECT_EQ(GuiSlotTable[GuiSlotTableSize].record, nullptr) << "the table ends with an empty entry";
    const std::vector<std::string> faults = SlotTableFaults(GuiSlotTable, GuiSlotTableSize);
    EXPECT_TRUE(faults.empty()) << Joined(faults);
}

TEST(GuiSlots, TheConstantsAreTheTablesNumbers)
{
    struct tConstant
    {
        const char* record;
        const char* name;
        unsigned first;
        unsigned count;
    };
    // The slot list is expanded again with local macros that take the values from the slot
    // constants and ignore the numbers in the list itself. A named control has no number, so ~0u
    // stands in for it and its constant supplies the name.
    const tConstant constants[] = {
#define QX_GUI_SLOT(rec, name, first, count, tags, flags)                                                    \
    {#rec, #name, slot::rec::name, slot::rec::name##_COUNT},
#define QX_GUI_NAMED(rec, name, tags) {#rec, slot::rec::name, ~0u, 1},
#include "game/ui/GuiSlotList.h"
#undef QX_GUI_SLOT
#undef QX_GUI_NAMED
    };
    // The loop indexes both arrays with one counter, so a difference in length has to stop the
    // test first.
    ASSERT_EQ(sizeof constants / sizeof constants[0], (size_t)GuiSlotTableSize);
    for (unsigned i = 0; i < GuiSlotTableSize; ++i)
    {
        const tGuiSlotEntry& e = GuiSlotTable[i];
        EXPECT_STREQ(constants[i].record, e.record) << i;
        EXPECT_STREQ(constants[i].name, e.name) << i;
        // Negative positions are mapped to ~0u to match the rows made by QX_GUI_NAMED.
        EXPECT_EQ(constants[i].first, e.first < 0 ? ~0u : (unsigned)e.first) << e.record << "::" << e.name;
        EXPECT_EQ(constants[i].count, e.count) << e.record << "::" << e.name;
    }
}

TEST(GuiSlots, SomeWellKnownSlots)
{
    EXPECT_EQ(slot::GAME_SCREEN::SEAT_MONEY_COUNT, 3u);
    // VALUE must begin exactly where the CATEGORY run ends, with no gap between them.
    EXPECT_EQ(slot::BOARD_TEXTS::VALUE, slot::BOARD_TEXTS::CATEGORY + slot::BOARD_TEXTS::CATEGORY_COUNT);
    EXPECT_STREQ(slot::GAME_SCREEN::GROUP_DETAILS, "GROUP_DETAILS");
}

TEST(GuiSlots, TheCheckerFindsBrokenTables)
{
    // The cases lean on the real element list: NAME_ERROR has to have 3 controls, GAME_SCREEN at
    // least 24 (one case uses slot 23), and GROUP_ANIMATION has to come before GAME_SCREEN. A
    // change there can upset a case though the checker is unchanged.
    struct tCase
    {
        const char* what;
        std::vector<tGuiSlotEntry> table;
        const char* fault; // a part of the one fault expected, or null for none
    } cases[] = {
        {"a sane table",
         {{"GAME_SCREEN", "A", 0, 2, "any", 0}, {"GAME_SCREEN", "B", 2, 1, "board", 0}},
         nullptr},
        {"an unknown record", {{"NO_SUCH_SCREEN", "A", 0, 1, "any", 0}}, "no such record"},
        {"past the record's end", {{"NAME_ERROR", "A", 2, 2, "text", 0}}, "past the record's 3 controls"},
        {"overlapping runs",
         {{"GAME_SCREEN", "A", 4, 3, "any", 0}, {"GAME_SCREEN", "B", 6, 1, "any", 0}},
         "overlaps"},
        {"the same slot twice",
         {{"GAME_SCREEN", "A", 4, 1, "any", 0}, {"GAME_SCREEN", "B", 4, 1, "any", 0}},
         "out of slot order"},
        {"falling slots",
         {{"GAME_SCREEN", "A", 5, 1, "any", 0}, {"GAME_SCREEN", "B", 4, 1, "any", 0}},
         "out of slot order"},
        {"falling records",
         {{"GAME_SCREEN", "A", 0, 1, "any", 0}, {"GROUP_ANIMATION", "B", 0, 1, "any", 0}},
         "out of record order"},
        {"empty tags", {{"GAME_SCREEN", "A", 0, 1, "", 0}}, "bad tags"},
        {"an empty tag in a list", {{"GAME_SCREEN", "A", 0, 1, "button||link", 0}}, "bad tags"},
        {"no slots", {{"GAME_SCREEN", "A", 0, 0, "any", 0}}, "no slots"},
        {"a name twice",
         {{"GAME_SCREEN", "A", 0, 1, "any", 0}, {"GAME_SCREEN", "A", 1, 1, "any", 0}},
         "named twice"},
        {"not auto on a text", {{"GAME_SCREEN", "A", 23, 1, "text", QX_SLOT_NOT_AUTO}}, "holds no timer"},
        {"a named control after the slots",
         {{"GAME_SCREEN", "A", 0, 1, "any", 0}, {"GAME_SCREEN", "N", -1, 1, "any", 0}},
         nullptr},
    };
    for (const tCase& c : cases)
    {
        const std::vector<std::string> faults = SlotTableFaults(c.table.data(), (unsigned)c.table.size());
        if (!c.fault)
        {
            EXPECT_TRUE(faults.empty()) << c.what << ":\n" << Joined(faults);
            continue;
        }
        // Exactly one fault is required, so a case must break one rule only. The assertion also
        // guards the faults[0] below, and it ends the whole test, leaving later cases untried.
        ASSERT_EQ(faults.size(), 1u) << c.what << ":\n" << Joined(faults);
        EXPECT_NE(faults[0].find(c.fault), std::string::npos) << c.what << ": " << faults[0];
    }
}
