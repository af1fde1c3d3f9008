// Memory tracker: address order, holes left by removals and reused by additions, the dump text,
// and tables larger than a fixed size would hold.
#include "engine/Memory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace
{

// The address with the given number.
void* A(uintptr_t n)
{
    return reinterpret_cast<void*>(n);
}

// The text Dump writes.
std::string DumpText(const Memory& m)
{
    FILE* f = std::tmpfile();
    EXPECT_NE(f, nullptr);
    if (!f) return "";
    m.Dump(f);
    std::rewind(f);
    std::string s;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof(buf), f)) > 0)
        s.append(buf, n);
    std::fclose(f);
    return s;
}

// The dump text for a count and the listed descriptions.
std::string Expected(int count, const std::vector<std::string>& lines)
{
    std::string s = "------------------- DUMP MEM (" + std::to_string(count) + ") -----------------------\n";
    for (const auto& l : lines)
        s += "\t-> " + l + "\n";
    return s + "-------------------- END DUMP MEM ---------------------\n";
}

// The recorded addresses, in table order.
std::vector<uintptr_t> Used(const Memory& m)
{
    std::vector<uintptr_t> v;
    for (int i = 0; i < m.count; i++)
        if (m.table[(size_t)i].used) v.push_back(reinterpret_cast<uintptr_t>(m.table[(size_t)i].address));
    return v;
}

TEST(MemoryTracker, NewTrackerIsEmpty)
{
    Memory m;
    EXPECT_TRUE(m.Init());
    EXPECT_EQ(m.count, 0);
    EXPECT_EQ(m.Find(A(10)), -1);
    EXPECT_EQ(DumpText(m), Expected(0, {}));
    m.Remove(A(10)); // nothing recorded: nothing happens
    EXPECT_EQ(m.count, 0);
    m.Release();
}

TEST(MemoryTracker, AdditionsAreKeptInAddressOrderAndRecordedOnce)
{
    Memory m;
    EXPECT_EQ(m.Add(A(30), "c", "thirty"), A(30));
    m.Add(A(10), "a", "ten");
    m.Add(A(20), "b", "twenty");
    EXPECT_EQ(m.Add(A(20), "b", "again"), A(20));
    EXPECT_EQ(m.count, 3);
    EXPECT_EQ(Used(m), (std::vector<uintptr_t>{10, 20, 30}));
    EXPECT_EQ(m.Find(A(10)), 1);
    EXPECT_EQ(m.Find(A(20)), 2);
    EXPECT_EQ(m.Find(A(30)), 3);
    // Not recorded: where it would go.
    EXPECT_EQ(m.Find(A(5)), -1);
    EXPECT_EQ(m.Find(A(25)), -3);
    EXPECT_EQ(m.Find(A(99)), -4);
    EXPECT_EQ(DumpText(m), Expected(3, {"a: ten", "b: twenty", "c: thirty"}));
}

TEST(MemoryTracker, RemovalLeavesAHoleThatTheDumpSkips)
{
    Memory m;
    m.Add(A(30), "c", "x");
    m.Add(A(10), "a", "x");
    m.Add(A(20), "b", "x");
    m.Remove(A(20));
    EXPECT_LT(m.Find(A(20)), 0);
    EXPECT_EQ(m.count, 3); // the hole still counts
    EXPECT_EQ(DumpText(m), Expected(3, {"a: x", "c: x"}));
    m.Remove(A(20)); // removed twice: nothing more happens
    EXPECT_EQ(Used(m), (std::vector<uintptr_t>{10, 30}));
}

TEST(MemoryTracker, HolesAreReusedAndShiftsStopAtThem)
{
    struct Case
    {
        const char* what;
        uintptr_t add;               // address added after 10, 20, 30, 40 and the removal of 20
        int count;                   // count afterwards
        std::vector<uintptr_t> used; // recorded addresses afterwards
    };
    const Case cases[] = {
        {"the removed address itself", 20, 4, {10, 20, 30, 40}},
        {"an address just above the hole", 25, 4, {10, 25, 30, 40}},
        {"an address just below the hole", 15, 4, {10, 15, 30, 40}},
        {"below everything: the shift fills the hole", 5, 4, {5, 10, 30, 40}},
        {"above the hole: the shift passes the end", 35, 5, {10, 30, 35, 40}},
        {"above everything", 50, 5, {10, 30, 40, 50}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Memory m;
        for (uintptr_t a : {10, 20, 30, 40})
            m.Add(A(a), "n", std::to_string(a).c_str());
        m.Remove(A(20));
        m.Add(A(c.add), "n", std::to_string(c.add).c_str());
        EXPECT_EQ(m.count, c.count);
        EXPECT_EQ(Used(m), c.used);
        std::vector<std::string> lines;
        for (uintptr_t a : c.used)
            lines.push_back("n: " + std::to_string(a));
        EXPECT_EQ(DumpText(m), Expected(c.count, lines));
        // Every recorded address is found at its 1-based position, the table stays sorted.
        for (int i = 0; i < m.count; i++)
        {
            const block_info& e = m.table[(size_t)i];
            if (e.used)
            {
                EXPECT_EQ(m.Find(e.address), i + 1);
            }
            if (i > 0)
            {
                EXPECT_LT(reinterpret_cast<uintptr_t>(m.table[(size_t)i - 1].address),
                          reinterpret_cast<uintptr_t>(e.address));
            }
        }
    }
}

TEST(MemoryTracker, MissingDescriptionPartsAndNoStream)
{
    Memory m;
    m.Add(A(1), nullptr, "b");
    m.Add(A(2), "a", nullptr);
    EXPECT_EQ(DumpText(m), Expected(2, {": b", "a: "}));
    m.Dump(nullptr); // nothing to write to: nothing happens
}

TEST(MemoryTracker, HoldsMoreThanSixtyFiveThousandAddresses)
{
    Memory m;
    const uintptr_t n = 70000;
    for (uintptr_t i = 1; i <= n; i++)
        m.Add(A(i * 16), "block", "x");
    EXPECT_EQ(m.count, (int)n);
    EXPECT_EQ(m.Find(A(16)), 1);
    EXPECT_EQ(m.Find(A(65537 * 16)), 65537);
    EXPECT_EQ(m.Find(A(n * 16)), (int)n);
    EXPECT_EQ(m.Find(A(n * 16 + 1)), -(int)n - 1);
}

TEST(MemoryTracker, RandomAdditionsAndRemovalsMatchASet)
{
    std::mt19937 rng(12345);
    Memory m;
    std::set<uintptr_t> model;
    for (int step = 0; step < 4000; step++)
    {
        uintptr_t a = 1 + rng() % 300;
        if (rng() % 3 == 0)
        {
            m.Remove(A(a));
            model.erase(a);
        }
        else
        {
            m.Add(A(a), "k", std::to_string(a).c_str());
            model.insert(a);
        }
        ASSERT_EQ(Used(m), std::vector<uintptr_t>(model.begin(), model.end())) << "step " << step;
        ASSERT_EQ(m.Find(A(a)) > 0, model.count(a) == 1) << "step " << step;
    }
    // Holes are reused, so the table never needs more places than addresses ever seen.
    EXPECT_LE(m.count, 300);
}

TEST(MemoryTracker, TheProgramHasOneTracker)
{
    EXPECT_TRUE(MEM.Init());
    EXPECT_EQ(MEM.count, 0); // nothing in the program records into it
}

} // namespace
