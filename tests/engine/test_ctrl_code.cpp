// Code control: typed characters matched newest first, firing in every frame of the match, only
// while its environment is on top, a fresh buffer at every load, and a missing or empty text.
#include "gui_harness.h"

#include "engine/ctrl_code.h"

#include <gtest/gtest.h>

#include <cstring>

using guitest::Harness;

namespace
{

// The standard controls plus the code control under "code".
control* CodeFactory(const char* tag)
{
    // The null test comes first because strcmp must not be given a null pointer. A null tag, like
    // any tag other than "code", goes on to the standard factory.
    if (tag && !std::strcmp(tag, "code")) return new ctrl_code;
    return StandardControlFactory(tag);
}

// Each code control passes its own parameter to Unlock, so FiredFrames can tell them apart without
// looking at the control names. Inner belongs to group G, which the static Holder attaches to
// screen S.
const char* kGui = R"G(<gui start_screen="S">
  <screen name="S">
    <code name="Code" unlock="abc" OnUnlock="Unlock(S)"/>
    <code name="Empty" unlock="" OnUnlock="Unlock(Empty)"/>
    <code name="Missing" OnUnlock="Unlock(Missing)"/>
    <static name="Holder" group="G"/>
  </screen>
  <screen name="Other"/>
  <group name="G"><code name="Inner" unlock="x" OnUnlock="Unlock(Inner)"/></group>
  <window name="W"><code name="WCode" unlock="zy" OnUnlock="Unlock(W)"/></window>
  <window name="Cover"/>
</gui>)G";

// Each test starts on the settled screen S with an empty call log, so the counts it reads are its
// own. The fatal assertions in SetUp keep a test body from running on a description that failed to
// load.
class CodeControl : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        h.Trigger("Unlock");
        ASSERT_TRUE(h.Load(kGui, CodeFactory)) << h.Error();
        ASSERT_TRUE(h.Settle());
        h.ClearCalls();
    }
    // Frames in which Unlock fired with the parameter.
    std::vector<unsigned> FiredFrames(const std::string& param) const
    {
        // Every call adds one entry, so two calls in one frame would list that frame twice.
        // Comparing with an exact list therefore also checks that there is one call per frame.
        std::vector<unsigned> v;
        for (const auto& f : h.Calls())
            if (f.name == "Unlock" && f.param == param) v.push_back(f.frame);
        return v;
    }
    Harness h;
};

TEST_F(CodeControl, ReadsItsTextAndStartsWithNothingTyped)
{
    auto* c = h.As<ctrl_code>("S.Code");
    ASSERT_NE(c, nullptr);
    EXPECT_STREQ(c->unlock, "abc");
    EXPECT_EQ(c->length, 3u);
    ASSERT_NE(c->typed, nullptr);
    // The literal holds three explicit zeros and its own terminator, so the four bytes compared
    // are the three character places and the byte that ends them.
    EXPECT_EQ(std::memcmp(c->typed, "\0\0\0", 4), 0);
    EXPECT_EQ(c->OnUnlock->Count(), 1u);
    EXPECT_EQ(c->body, nullptr); // nothing to draw, never hovered
}

TEST_F(CodeControl, TypedCharactersAreKeptNewestFirst)
{
    auto* c = h.As<ctrl_code>("S.Code");
    h.TypeText("pq");
    EXPECT_EQ(std::memcmp(c->typed, "qp\0", 4), 0);
    h.TypeText("rst");
    // After p, q, r, s, t the three places hold t, s, r, and both p and q are gone.
    EXPECT_EQ(std::memcmp(c->typed, "tsr", 4), 0); // the oldest dropped out
}

// The buffer is newest first and is compared with "abc", so c, b, a must be typed in that order.
// "xxcba" still leaves "abc", "cbab" leaves "bab", and "ba" fills only two of the three places.
TEST_F(CodeControl, TheTextMatchesWhenTypedBackwards)
{
    struct Case
    {
        const char* typed;
        bool fires;
    };
    const Case cases[] = {
        {"cba", true}, {"xxcba", true}, {"abc", false}, {"cbab", false}, {"ba", false}, {"CBA", false},
    };
    for (const Case& k : cases)
    {
        SCOPED_TRACE(k.typed);
        h.As<ctrl_code>("S.Code")->Load(); // forget what the previous case typed
        h.TypeText(k.typed);
        // Typing "cbab" passes through a match at its third character. Clearing the calls here
        // keeps that passing match out of the count, so just the buffer left at the end decides.
        h.ClearCalls();
        h.Frame(); // does the match hold after the last character?
        EXPECT_EQ(h.Count("Unlock") > 0, k.fires);
    }
}

TEST_F(CodeControl, FiresInEveryFrameOfTheMatchUntilTheNextCharacter)
{
    h.TypeText("cb");
    // The key is held through the matching frame and released afterwards. The calls go on after
    // the release, which shows that they depend on the typed text and not on a held key.
    h.Press(30);
    h.Type('a');
    h.Frame();
    unsigned first = h.Frames();
    EXPECT_EQ(FiredFrames("S"), (std::vector<unsigned>{first})); // in the frame the last character came
    h.Release(30);
    h.Frame(3);
    EXPECT_EQ(FiredFrames("S"), (std::vector<unsigned>{first, first + 1, first + 2, first + 3}));
    h.ClearCalls();
    // The buffer becomes "dab". The log was cleared before this character, so the zero count
    // covers the frame that takes it as well as the two idle frames after it.
    h.TypeText("d");
    h.Frame(2);
    EXPECT_EQ(h.Count("Unlock"), 0);
    EXPECT_EQ(h.CallLog(), std::vector<std::string>{});
}

TEST_F(CodeControl, OnlyTheTopEnvironmentTakesTyping)
{
    ASSERT_TRUE(GUI.OpenWindow("W"));
    ASSERT_TRUE(GUI.OpenWindow("Cover"));
    ASSERT_TRUE(h.Settle());
    // WCode waits for "zy", which newest first means typing y and then z.
    h.TypeText("yz");  // W lies under Cover
    h.TypeText("cba"); // the screen lies under both
    EXPECT_EQ(h.Count("Unlock"), 0);
    ASSERT_TRUE(GUI.CloseActiveWindow());
    ASSERT_TRUE(h.Settle());
    h.ClearCalls();
    h.TypeText("yz");
    EXPECT_GT(h.Count("Unlock"), 0);
    // Equal sizes mean that every logged Unlock came from the window and none from the screen
    // below it.
    EXPECT_EQ(FiredFrames("W").size(), (size_t)h.Count("Unlock"));
    EXPECT_EQ(h.CallLog().front(), "Unlock(W)@WCode");
}

TEST_F(CodeControl, AControlOfAnAttachedGroupNeverActs)
{
    // One character is the whole text of Inner, so a single delivery to the group's control would
    // already fire.
    h.TypeText("x");
    h.Frame();
    EXPECT_EQ(FiredFrames("Inner"), std::vector<unsigned>{});
}

TEST_F(CodeControl, EveryLoadForgetsWhatWasTypedBefore)
{
    h.TypeText("cb");
    ASSERT_TRUE(GUI.ChangeScreen("Other"));
    ASSERT_TRUE(h.Settle());
    ASSERT_TRUE(GUI.ChangeScreen("S"));
    ASSERT_TRUE(h.Settle());
    // If "cb" had survived the change of screens, this character would complete the match. The
    // full text typed next shows that the control still works after the reload.
    h.TypeText("a");
    EXPECT_EQ(h.Count("Unlock"), 0);
    h.TypeText("cba");
    EXPECT_GT(h.Count("Unlock"), 0);
}

TEST_F(CodeControl, AMissingOrEmptyTextIsLoggedAndNeverFires)
{
    EXPECT_TRUE(h.Logged("Gui control <Empty>: has an empty attribute <unlock>"));
    EXPECT_TRUE(h.Logged("Gui control <Missing>: lacks the required attribute <unlock>"));
    EXPECT_FALSE(h.Logged("<Code>"));
    // An empty text has no character that could differ, so a plain comparison would match in every
    // frame. Both controls must stay without a buffer and silent, with typing and without.
    for (const char* n : {"S.Empty", "S.Missing"})
    {
        auto* c = h.As<ctrl_code>(n);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->typed, nullptr);
        EXPECT_EQ(c->length, 0u);
    }
    h.TypeText("anything at all");
    h.Frame();
    EXPECT_EQ(FiredFrames("Empty"), std::vector<unsigned>{});
    EXPECT_EQ(FiredFrames("Missing"), std::vector<unsigned>{});
}

} // namespace
