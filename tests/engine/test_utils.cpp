// String helpers: stradd bounds and aliasing, strcopy ownership, keyword tables.
#include "engine/Utils.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

// Checks three string helpers for their results and for what they do with pointers into their own
// data. stradd joins its parts, skips null ones and sets a failure flag that each call renews, so
// stradd_failed speaks only for the latest call. strcopy replaces the string a pointer owns, and
// CheckStringValue gives a one-based position, leaving 0 for no match.
TEST(Stradd, JoinsSkippingNulls)
{
    EXPECT_STREQ(stradd(nullptr, "a", nullptr), "a");
    EXPECT_STREQ(stradd("dir", "/", "file.png"), "dir/file.png");
    EXPECT_STREQ(stradd(nullptr, nullptr, nullptr), "");
    EXPECT_STREQ(stradd("only"), "only");
    EXPECT_FALSE(stradd_failed());
}

TEST(Stradd, PreviousResultPassedBackIn)
{
    char* first = stradd("ab", "cd");
    // Both outer parts point at the previous result, so writing the new one straight over it would
    // destroy its own input.
    EXPECT_STREQ(stradd(first, "-", first), "abcd-abcd");
    EXPECT_STREQ(stradd("x", stradd(nullptr, "y", nullptr), "z"), "xyz");
}

TEST(Stradd, ResultsThatDoNotFitFail)
{
    std::string a(600, 'a'), b(423, 'b');
    // 1023 characters fit exactly.
    EXPECT_EQ(strlen(stradd(a.c_str(), b.c_str())), 1023u);
    EXPECT_FALSE(stradd_failed());
    std::string c(424, 'c');
    // 600 + 424 = 1024 is one character too many; the result is empty, not cut short.
    EXPECT_STREQ(stradd(a.c_str(), c.c_str()), "");
    EXPECT_TRUE(stradd_failed());
    std::string huge(5000, 'h');
    EXPECT_STREQ(stradd("x", huge.c_str(), "y"), "");
    EXPECT_TRUE(stradd_failed());
    EXPECT_STREQ(stradd("ok"), "ok");
    EXPECT_FALSE(stradd_failed());
}

TEST(Strcopy, ReplacesOwnedString)
{
    char* s = nullptr;
    strcopy(s, "hello");
    ASSERT_NE(s, nullptr);
    EXPECT_STREQ(s, "hello");
    strcopy(s, s); // copy first, then free
    EXPECT_STREQ(s, "hello");
    strcopy(s, s + 2); // a tail of itself
    EXPECT_STREQ(s, "llo");
    strcopy(s, "");
    EXPECT_EQ(s, nullptr);
    strcopy(s, "x");
    strcopy(s, nullptr);
    EXPECT_EQ(s, nullptr);
}

TEST(CheckStringValue, PositionsInTable)
{
    const char* types[] = {"group", "screen", "window", nullptr};
    EXPECT_EQ(CheckStringValue("group", types), 1u);
    EXPECT_EQ(CheckStringValue("window", types), 3u);
    EXPECT_EQ(CheckStringValue("Window", types), 0u);
    EXPECT_EQ(CheckStringValue("absent", types), 0u);
    EXPECT_EQ(CheckStringValue(nullptr, types), 0u);
    const char* empty[] = {nullptr};
    EXPECT_EQ(CheckStringValue("group", empty), 0u);
}

} // namespace
