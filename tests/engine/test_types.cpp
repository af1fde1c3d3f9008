// Value types and containers: list cursor and renumbering, dlist sentinel, array and matrix, hash
// buckets and lookups, and the vertex and rotation text parsers.
#include "engine/Types.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <string>
#include <type_traits>
#include <vector>

namespace
{

// ---------------------------------------------------------------------------------------------------
// list
// ---------------------------------------------------------------------------------------------------

TEST(List, AppendToEmptyDeleteOnlyItemAndAppendAgain)
{
    list<int> l;
    // The head is a sentinel at index -1, so the first real item sits one past it at 0. An empty
    // list is one whose last points back at its own head.
    EXPECT_EQ(l.head.index, -1);
    EXPECT_EQ(l.last, &l.head);
    l.New(7);
    ASSERT_EQ(l.count, 1u);
    EXPECT_EQ(l.head.next->index, 0);
    EXPECT_EQ(l.last, l.head.next);
    // Removing the only item must also pull last back to the head; otherwise the next append would
    // hang off a removed node.
    l.Delete(0);
    EXPECT_EQ(l.count, 0u);
    EXPECT_EQ(l.last, &l.head);
    EXPECT_EQ(l.head.next, nullptr);
    int& v = l.New();
    EXPECT_EQ(v, 0); // default value is zero
    EXPECT_EQ(l.head.next->index, 0);
}

TEST(List, DeleteRenumbersFollowingItems)
{
    list<int> l;
    for (int v : {10, 11, 12, 13})
        l.New(v);
    // Taking 11 out of 10, 11, 12, 13 leaves 10, 12, 13, so the two items behind it must drop one
    // index each.
    l.Delete(1);
    ASSERT_EQ(l.count, 3u);
    EXPECT_EQ(l[1], 12);
    EXPECT_EQ(l[2], 13);
    int i = 0;
    for (auto* n = l.head.next; n; n = n->next)
        EXPECT_EQ(n->index, i++);
    // The loop above follows next directly and never goes through the index operator, so the
    // cursor still rests where the lookup of l[2] left it.
    EXPECT_EQ(l.cursor->index, 2);
    // Deleting the last node moves `last` back; the next append follows it.
    l.Delete(2);
    EXPECT_EQ(l.last->value, 12);
    l.New(99);
    // With 13 gone the last index is 1, so the new item reuses index 2 and leaves no gap.
    EXPECT_EQ(l.last->index, 2);
    EXPECT_EQ(l[2], 99);
}

TEST(List, CursorRestartsFromFirstWhenGoingBackwards)
{
    list<int> l;
    for (int v = 0; v < 8; ++v)
        l.New(v * 10);
    EXPECT_EQ(l[5], 50);
    EXPECT_EQ(l.cursor->index, 5);
    // Index 0 lies behind the cursor, which stands at 5. The lookup must start over from the first
    // item and take the cursor with it.
    EXPECT_EQ(l[0], 0);
    EXPECT_EQ(l.cursor, l.head.next);
    EXPECT_EQ(l[7], 70);
    // An ascending loop leaves the cursor on each item in turn.
    for (int i = 0; i < 8; ++i)
    {
        EXPECT_EQ(l[i], i * 10);
        EXPECT_EQ(l.cursor->index, i);
    }
}

TEST(List, DeleteAllAndCopies)
{
    list<std::string> l;
    l.New("a");
    l.New("b");
    // The copy needs nodes of its own, because the source is emptied before the copy is read.
    list<std::string> copy(l);
    l.DeleteAll();
    EXPECT_EQ(l.count, 0u);
    // A cursor left on a removed node would make the next lookup start from memory that no longer
    // belongs to the list.
    EXPECT_EQ(l.cursor, &l.head);
    EXPECT_EQ(l.last, &l.head);
    ASSERT_EQ(copy.count, 2u);
    EXPECT_EQ(copy[0], "a");
    EXPECT_EQ(copy[1], "b");
    list<std::string> moved(std::move(copy));
    EXPECT_EQ(copy.count, 0u);
    // The head is stored inside the list object, so an emptied source must point last at its own
    // head, not at the head of the list that took its items.
    EXPECT_EQ(copy.last, &copy.head);
    EXPECT_EQ(moved[1], "b");
    // Appending after the move shows that last came across too: "c" lands behind "b" at index 2.
    moved.New("c");
    EXPECT_EQ(moved.last->index, 2);
}

// ---------------------------------------------------------------------------------------------------
// dlist
// ---------------------------------------------------------------------------------------------------

TEST(DList, EmptyListSentinels)
{
    dlist<int> d;
    // The list object is the front sentinel and its end member the back one. When empty they link
    // to each other, and the null links mark the two outer sides.
    EXPECT_EQ(d.next, &d.end);
    EXPECT_EQ(d.previous, nullptr);
    EXPECT_EQ(d.end.next, nullptr);
    EXPECT_EQ(d.end.previous, &d);
    EXPECT_TRUE(d.Empty());
}

TEST(DList, NewOnEndAppendsNewOnItemInsertsBefore)
{
    dlist<int> d;
    d.end.New() = 1;
    d.end.New() = 3;
    dnode<int>* three = d.next->next;
    // New inserts in front of the node it is called on, which is why calling it on the end
    // sentinel appends. Here 1, 3 becomes 1, 2, 3.
    three->New() = 2; // before 3
    std::vector<int> seen;
    // A walk has to stop at the address of the end sentinel; waiting for null would visit the
    // sentinel as if it were an item.
    for (dnode<int>* n = d.next; n != &d.end; n = n->next)
        seen.push_back(n->value);
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
    // Backward links agree.
    std::vector<int> back;
    for (dnode<int>* n = d.end.previous; n != &d; n = n->previous)
        back.push_back(n->value);
    EXPECT_EQ(back, (std::vector<int>{3, 2, 1}));
    d.next->next->Delete(); // remove 2
    // Removal has to repair both directions: forwards 1 now leads to 3, and backwards 3 leads to
    // 1.
    EXPECT_EQ(d.next->next->value, 3);
    EXPECT_EQ(d.end.previous->previous->value, 1);
}

// ---------------------------------------------------------------------------------------------------
// array and matrix
// ---------------------------------------------------------------------------------------------------

TEST(Array, NewZeroesAndDeleteEmpties)
{
    array<vertex> a;
    a.New(4);
    ASSERT_EQ(a.count, 4u);
    EXPECT_EQ(a[3], vertex(0, 0, 0));
    a[2] = vertex(1, 2, 3);
    // Copied before the original is deleted, so b[2] can only be right if the copy has its own
    // storage.
    array<vertex> b(a);
    a.Delete();
    EXPECT_EQ(a.data, nullptr);
    EXPECT_EQ(a.count, 0u);
    EXPECT_EQ(b[2], vertex(1, 2, 3));

    array<list<int>> lists; // the player lists by kind: each element an empty list
    lists.New(2);
    EXPECT_EQ(lists[1].count, 0u);
    // An empty list needs last to point at its own head, which zero-filled memory would not give.
    // Appending to an element therefore relies on each one having been constructed.
    lists[1].New(5);
    EXPECT_EQ(lists[1][0], 5);
}

TEST(Matrix, NewSixBySixAndDelete)
{
    matrix<int> m;
    // Rows come first, then columns: this makes 6 rows of 5, so the last cell is m[5][4].
    m.New(matrixCoord(6, 5));
    ASSERT_EQ(m.rows, 6u);
    ASSERT_EQ(m.columns, 5u);
    for (uint32_t r = 0; r < 6; ++r)
    {
        ASSERT_EQ(m[r].count, 5u);
        for (uint32_t c = 0; c < 5; ++c)
            EXPECT_EQ(m[r][c], 0);
    }
    m[5][4] = 9;
    matrix<int> copy(m);
    m.Delete();
    EXPECT_EQ(m.data, nullptr);
    EXPECT_EQ(m.rows, 0u);
    EXPECT_EQ(m.columns, 0u);
    EXPECT_EQ(copy[5][4], 9);
}

// ---------------------------------------------------------------------------------------------------
// hash
// ---------------------------------------------------------------------------------------------------

using Fn = bool (*)(void*, const char*);
// The tests compare these functions by address and never call them. Their different results keep
// the bodies distinct, so a linker that merges identical functions cannot give both the same
// address.
bool FnA(void*, const char*)
{
    return true;
}
bool FnB(void*, const char*)
{
    return false;
}

TEST(Hash, MissingKeyGivesMissingValueByValue)
{
    hash<Fn> h;
    // Checked while compiling, and the lookup inside decltype is not run. Returning a value means
    // a caller cannot store into the table through a missing key.
    static_assert(std::is_same_v<decltype(h["x"]), Fn>, "lookups return a value, not a reference");
    EXPECT_EQ(h["never"], nullptr);
    EXPECT_EQ(h[nullptr], nullptr);
    EXPECT_EQ(h.Find("never"), nullptr);
}

TEST(Hash, FirstAddedWinsAndCollisionsAreSeparated)
{
    hash<Fn> h;
    h.New("OnStart", FnA);
    // The second New for the same key does not replace the first, so the lookup still gives FnA.
    h.New("OnStart", FnB);
    EXPECT_EQ(h["OnStart"], FnA);
    // "ab" and "ba" share a bucket; each finds its own value; lookups are case-sensitive.
    ASSERT_EQ(HashBucket("ab"), HashBucket("ba"));
    // Both keys sum to 97 + 98 = 195 and land in one bucket, so only a comparison of the whole key
    // can tell them apart.
    h.New("ab", FnA);
    h.New("ba", FnB);
    EXPECT_EQ(h["ab"], FnA);
    EXPECT_EQ(h["ba"], FnB);
    EXPECT_EQ(h["AB"], nullptr);
}

TEST(Hash, BucketsSumBytesAsUnsigned)
{
    EXPECT_EQ(HashBucket(""), 0u);
    EXPECT_EQ(HashBucket("a"), 97u);
    // Four bytes of 255 sum to 1020, which wraps to bucket 20. Read as signed characters they
    // would sum to -4 and give no valid bucket.
    EXPECT_EQ(HashBucket("\xff\xff\xff\xff"), (4u * 255u) % 1000u);
    hash<int> h;
    const char* accented = "Caf\xc3\xa9";
    ASSERT_NE(h.New(accented, 5), nullptr);
    EXPECT_EQ(h[accented], 5);
}

TEST(Hash, KeysOf128CharactersAreRejected)
{
    hash<int> h;
    // 127 characters is the longest key accepted. One more makes New return null, and looking that
    // key up gives the default 0, the same answer as for a key never added.
    std::string k127(127, 'k'), k128(128, 'k');
    ASSERT_NE(h.New(k127.c_str(), 1), nullptr);
    EXPECT_EQ(h[k127.c_str()], 1);
    EXPECT_EQ(h.New(k128.c_str(), 2), nullptr);
    EXPECT_EQ(h[k128.c_str()], 0);
    EXPECT_EQ(h.New(nullptr, 3), nullptr);
    // Storing through the returned pointer updates the entry.
    *h.New("n", 1) = 4;
    EXPECT_EQ(h["n"], 4);
}

// ---------------------------------------------------------------------------------------------------
// vertex, area, rotation arithmetic
// ---------------------------------------------------------------------------------------------------

TEST(Vertex, DivisionByZeroComponents)
{
    vertex v(1, 2, 3);
    // A zero divisor gives 0 for that component instead of infinity, while the others divide
    // normally: 1/2 = 0.5 and 3/3 = 1.
    EXPECT_EQ(v / vertex(2, 0, 3), vertex(0.5f, 0, 1));
    vertex w = v;
    w /= vertex(2, 0, 3);
    EXPECT_EQ(w, vertex(0.5f, 0, 1));
    EXPECT_EQ(v / 0.0f, vertex(0, 0, 0));
    EXPECT_EQ(v / 2.0f, vertex(0.5f, 1, 1.5f));
}

TEST(Vertex, NormalizeAndArea)
{
    vertex v(3, 0, 4);
    // Normalize changes the vertex in place and returns the same object. The length of (3, 0, 4)
    // is 5, hence 0.6 and 0.8.
    EXPECT_EQ(&v.Normalize(), &v);
    EXPECT_FLOAT_EQ(v.x, 0.6f);
    EXPECT_FLOAT_EQ(v.z, 0.8f);
    vertex zero;
    // A vertex of length zero has no direction and must stay zero, not turn into NaN.
    EXPECT_EQ(zero.Normalize(), vertex(0, 0, 0));
    area a;
    EXPECT_EQ(a.min, vertex());
    EXPECT_EQ(a.max, vertex());
    EXPECT_EQ(area(vertex(-1, 0, 2), vertex(3, 4, 2)).Mid(), vertex(1, 2, 2));
    // Compared bit by bit because this is 2.6666665, one step below the float nearest to 8/3, a
    // difference that a tolerance would hide.
    EXPECT_EQ(std::bit_cast<uint32_t>(WindowVirtualSize.x), 0x402AAAAAu);
    EXPECT_EQ(WindowVirtualSize.y, 2.0f);
    EXPECT_EQ(WindowVirtualSize.z, 100.0f);
}

// ---------------------------------------------------------------------------------------------------
// Text parsers
// ---------------------------------------------------------------------------------------------------

struct VertexCase
{
    const char* text; // input
    vertex expect;    // result when parsed into (1, 2, 3)
};

TEST(VertexParse, Table)
{
    // The first component is always parsed, so empty text sets x to 0. Each comma brings in one
    // more component, empty ones count as 0, and those never reached keep their old value: "4,5"
    // leaves z at 3. Anything after the third is ignored.
    const VertexCase cases[] = {
        {"3", {3, 2, 3}},         {"4,5", {4, 5, 3}},
        {"7,8,9", {7, 8, 9}},     {"-1.5,0.25,1e2", {-1.5f, 0.25f, 100}},
        {" 2 , 3 ,4", {2, 3, 4}}, {"", {0, 2, 3}},
        {"abc", {0, 2, 3}},       {",", {0, 0, 3}},
        {",,", {0, 0, 0}},        {"1,,7", {1, 0, 7}},
        {"1,2,3,4", {1, 2, 3}},   {"5x,6", {5, 6, 3}},
    };
    for (const auto& c : cases)
    {
        std::string buffer = c.text; // writable storage, as XML attributes are
        vertex v(1, 2, 3);
        v = buffer.c_str();
        EXPECT_EQ(v, c.expect) << "text: \"" << c.text << "\"";
        EXPECT_EQ(buffer, c.text) << "the parser must not write into its text";
    }
    vertex v(1, 2, 3);
    // The cast selects the text assignment. Null leaves the vertex untouched, unlike empty text,
    // which sets x to 0.
    v = (const char*)nullptr;
    EXPECT_EQ(v, vertex(1, 2, 3));
}

struct RotationCase
{
    const char* text; // input
    float angle;      // expected degrees
    vertex axis;      // expected axis
};

TEST(RotationParse, Table)
{
    // A quarter turn about x combined with one about y is a 120 degree turn about the diagonal,
    // whose unit axis has 1/sqrt(3) in each component.
    const float r3 = 1.0f / std::sqrt(3.0f);
    // Components separated by commas are composed in turn, so "90x,45" gives 90 + 45 = 135 about
    // x. A negative angle comes back positive with its axis flipped, and a result of no rotation
    // has a zero axis.
    const RotationCase cases[] = {
        {"90x", 90, {1, 0, 0}},
        {"90x,0y", 90, {1, 0, 0}},
        {"-90x", 90, {-1, 0, 0}},
        {"90y", 90, {0, 1, 0}},
        {"90z", 90, {0, 0, 1}},
        {"90x,90x", 180, {1, 0, 0}},
        {"90x,45", 135, {1, 0, 0}}, // no letter: the previous axis
        {"90x,", 90, {1, 0, 0}},    // empty last component composes 0
        {"90x,90y", 120, {r3, r3, r3}},
        {"", 0, {0, 0, 0}},
        {"0x10y", 0, {0, 0, 0}}, // the number stops at the first axis letter
        {"45", 45, {0, 0, 0}},   // no axis at all
        {"90X", 90, {0, 0, 0}},  // only lowercase letters are axes
        {"x", 0, {0, 0, 0}},
    };
    for (const auto& c : cases)
    {
        std::string buffer = c.text;
        // Starts from an unrelated rotation, so a parser that composed onto the old value instead
        // of replacing it would fail every row.
        rotation r(33, vertex(0, 1, 0));
        r = buffer.c_str();
        EXPECT_NEAR(r.angle, c.angle, 1e-3) << "text: \"" << c.text << "\"";
        EXPECT_NEAR(r.axis.x, c.axis.x, 1e-5) << "text: \"" << c.text << "\"";
        EXPECT_NEAR(r.axis.y, c.axis.y, 1e-5) << "text: \"" << c.text << "\"";
        EXPECT_NEAR(r.axis.z, c.axis.z, 1e-5) << "text: \"" << c.text << "\"";
        EXPECT_EQ(buffer, c.text) << "the parser must not write into its text";
    }
    rotation r(33, vertex(0, 1, 0));
    r = (const char*)nullptr;
    EXPECT_EQ(r.angle, 33.0f);
}

TEST(Rotation, ComposeWithIdentity)
{
    rotation r(90, vertex(0, 0, 1));
    r *= rotation();
    EXPECT_NEAR(r.angle, 90, 1e-3);
    EXPECT_NEAR(r.axis.z, 1, 1e-6);
    rotation id;
    // Composing two identities must give exactly zero for angle and axis; dividing by the zero
    // length of the axis would give NaN.
    id *= rotation();
    EXPECT_EQ(id.angle, 0.0f);
    EXPECT_EQ(id.axis, vertex());
}

} // namespace
