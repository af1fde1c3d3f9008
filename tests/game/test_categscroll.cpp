// The category reveal through the headless GUI harness: the timing of its six names, the moves of
// the name and the slide, the slide of each round, pausing while hidden or hovered, and its closing.
#include "engine/support/gui_harness.h"

#include "engine/GuiControls.h"
#include "engine/Res.h"
#include "engine/Txt.h"
#include "game/play/GamePlay.h"
#include "game/ui/controls/ctrl_categscroll.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using guitest::AnimSpec;
using guitest::Harness;
using guitest::Part;
using guitest::PartSpec;

namespace
{

int g_round = 1;
int Round()
{
    return g_round;
}

control* Factory(const char* tag)
{
    if (tag && !std::strcmp(tag, "categscroll")) return new ctrl_categscroll();
    return StandardControlFactory(tag);
}

// A body part with only the given one-frame animations, plus "open" and "close" of some frames.
PartSpec Body(const std::string& name, unsigned open_frames, unsigned close_frames)
{
    PartSpec p = Part(name, -0.3f, -0.1f, 0.3f, 0.1f, open_frames, close_frames);
    if (!open_frames)
    {
        std::vector<AnimSpec> kept;
        for (const AnimSpec& a : p.anims)
            if (a.name != "open" && a.name != "close") kept.push_back(a);
        p.anims = kept;
    }
    return p;
}

const char* kDesc = R"G(<gui start_screen="S">
  <screen name="S">
    <categscroll name="CS" model="cs" texture="t" pos="0.2,0.1,1" time1="0.5" time2="1" time3="0.5" font="f"
                 text="CAT" horizontal="center" vertical="bottom" spacing="1.5" lines="2" line_len="0.7"
                 OnCategShow="Show" OnStartLastMove="LastMove" OnCycleEnd="CycleEnd"/>
    <categscroll name="Slow" model="slow" texture="t" pos="0,-0.6,1" time1="0.1" time2="0.1" time3="0.1"/>
    <categscroll name="Bare" model="bare" texture="t" pos="-0.9,-0.6,1" time1="0.1" time2="0.1" time3="0.1"/>
    <categscroll name="NoTimes" model="cs" texture="t" pos="0.9,-0.6,1" horizontal="middle"/>
  </screen>
</gui>
)G";

class CategScroll : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        g_round = 1;
        saved_ = CategScrollRound;
        CategScrollRound = Round;
        h_.AddModel("cs", {Body("body", 1, 1), Body("body1", 1, 1), Body("body2", 1, 1)});
        h_.AddModel("slow", {Body("body", 5, 5), Body("body1", 1, 1), Body("body2", 1, 1)});
        h_.AddModel("bare", {Body("body", 0, 0), Body("body1", 0, 0), Body("body2", 0, 0)});
        h_.AddTexture("t");
        h_.SetTexts(R"(<text name="CAT" value="CATEGORY"/>)");
        h_.Triggers({"Show", "LastMove", "CycleEnd"});
        h_.MoveMouse(1.3f, 0.98f);
    }
    void TearDown() override { CategScrollRound = saved_; }
    // Loads the description and returns the main control.
    ctrl_categscroll* Start()
    {
        EXPECT_TRUE(h_.Load(kDesc, Factory)) << h_.Error();
        EXPECT_TRUE(h_.Settle());
        return h_.As<ctrl_categscroll>("S.CS");
    }
    // Frames of the calls of a trigger.
    std::vector<unsigned> FramesOf(const std::string& name)
    {
        std::vector<unsigned> out;
        for (const guitest::Fired& f : h_.Calls())
            if (f.name == name) out.push_back(f.frame);
        return out;
    }

    Harness h_;
    int (*saved_)() = nullptr;
};

TEST_F(CategScroll, InitReadsLayoutTextAndTimes)
{
    ctrl_categscroll* cs = Start();
    ASSERT_NE(cs, nullptr);
    EXPECT_FLOAT_EQ(cs->wait_time, 0.5f);
    EXPECT_FLOAT_EQ(cs->show_time, 1.0f);
    EXPECT_FLOAT_EQ(cs->move_time, 0.5f);
    EXPECT_EQ(cs->format.halign, 2);
    EXPECT_EQ(cs->format.valign, 3);
    EXPECT_FLOAT_EQ(cs->format.spacing, 1.5f);
    EXPECT_EQ(cs->format.lines, 2u);
    EXPECT_FLOAT_EQ(cs->line_len, 0.7f);
    EXPECT_EQ(cs->fnt, TXT.FindFont("f"));
    for (text* t : cs->categories)
        EXPECT_EQ(t, TXT.FindTextKey("CAT"));
    ASSERT_NE(cs->slide1, nullptr);
    ASSERT_NE(cs->slide2, nullptr);
    EXPECT_FLOAT_EQ(cs->slide1->scale.x, 1.0f);
    // Missing times and unknown keywords are reported and leave the defaults.
    EXPECT_TRUE(h_.Logged("time1"));
    EXPECT_TRUE(h_.Logged("middle"));
    ctrl_categscroll* nt = h_.As<ctrl_categscroll>("S.NoTimes");
    EXPECT_EQ(nt->wait_time, 0.0f);
    EXPECT_EQ(nt->format.halign, 1);
}

TEST_F(CategScroll, SixNamesThenLastMoveThenCycleEndAndClose)
{
    ctrl_categscroll* cs = Start();
    ASSERT_NE(cs, nullptr);
    ASSERT_TRUE(h_.RunUntil([&] { return h_.Count("CycleEnd") > 0; }, 600));
    std::vector<unsigned> shows = FramesOf("Show");
    ASSERT_EQ(shows.size(), 6u);
    // At 1/35 s per frame: a name about every 2 s (70 frames; each of the three phases ends in the
    // first frame past its time, so a cycle takes 72), the last move about 11 s after the first show,
    // the end half a second after it.
    for (size_t i = 1; i < shows.size(); i++)
        EXPECT_NEAR((int)(shows[i] - shows[0]), 70 * (int)i, 2.5 * i) << i;
    std::vector<unsigned> last = FramesOf("LastMove");
    ASSERT_EQ(last.size(), 1u);
    EXPECT_NEAR((int)(last[0] - shows[0]), 385, 12);
    std::vector<unsigned> end = FramesOf("CycleEnd");
    ASSERT_EQ(end.size(), 1u);
    EXPECT_NEAR((int)(end[0] - last[0]), 18, 2);
    EXPECT_EQ(cs->current, 6u);
    h_.Frame(3);
    EXPECT_EQ(cs->state, (unsigned)CTRL_STATE_CLOSED);
    // The mouse leaving a closed reveal does not start it again.
    cs->SetIdle();
    h_.Frame(200);
    EXPECT_EQ(cs->state, (unsigned)CTRL_STATE_CLOSED);
    EXPECT_EQ(h_.Count("Show"), 6);
    EXPECT_EQ(h_.Count("CycleEnd"), 1);
}

TEST_F(CategScroll, HalfwayThroughAMoveNameAndSlideAreHalfAScreenFromTheirPlace)
{
    h_.SetFrameTime(0.025f);
    ctrl_categscroll* cs = Start();
    ASSERT_NE(cs, nullptr);
    ASSERT_TRUE(h_.RunUntil([&] { return cs->reveal_state == CATEGSCROLL_MOVE; }, 200));
    const vertex p = cs->WorldPos();
    EXPECT_NEAR(cs->body->pos.x, p.x, 1e-5);
    EXPECT_NEAR(cs->slide1->pos.x, p.x + 2.6666f, 1e-5);
    h_.Frame(10); // 0.25 s of the 0.5 s move
    EXPECT_NEAR(cs->body->pos.x, p.x - 1.3333f, 1e-3);
    EXPECT_NEAR(cs->slide1->pos.x, p.x + 1.3333f, 1e-3);
    EXPECT_NEAR(cs->body->pos.y, p.y, 1e-6);
    ASSERT_TRUE(h_.RunUntil([&] { return cs->reveal_state == CATEGSCROLL_WAIT; }, 40));
    EXPECT_NEAR(cs->slide1->pos.x, p.x, 1e-5);
    EXPECT_EQ(cs->current, 1u);
}

TEST_F(CategScroll, TheSlideFollowsTheRound)
{
    struct Case
    {
        int round;
        int slide; // 1, 2 or 0 for none
    } cases[] = {{1, 1}, {2, 2}, {3, 0}, {4, 0}};
    ctrl_categscroll* cs = Start();
    ASSERT_NE(cs, nullptr);
    for (const Case& k : cases)
    {
        g_round = k.round;
        cs->SetState(CTRL_STATE_OPENING);
        EXPECT_EQ(cs->variant, (unsigned)k.round);
        EXPECT_EQ(cs->Slide(), k.slide == 1 ? cs->slide1 : k.slide == 2 ? cs->slide2 : nullptr) << k.round;
        EXPECT_EQ(cs->current, 0u);
        EXPECT_EQ(cs->reveal_state, (unsigned)CATEGSCROLL_WAIT);
        h_.Frame(60); // names still move out without a slide
    }
    EXPECT_EQ(h_.Count("Show"), 4);
}

TEST_F(CategScroll, ByDefaultTheSlideIsTheRunningGamesRound)
{
    CategScrollRound = saved_;
    ctrl_categscroll* cs = Start();
    ASSERT_NE(cs, nullptr);
    const int round = GAMEPLAY.round;
    GAMEPLAY.round = 2;
    cs->SetState(CTRL_STATE_OPENING);
    EXPECT_EQ(cs->Slide(), cs->slide2);
    GAMEPLAY.round = round;
}

TEST_F(CategScroll, HiddenOrHoveredRevealWaitsAndContinuesWhereItStopped)
{
    ctrl_categscroll* cs = Start();
    ASSERT_NE(cs, nullptr);
    h_.Frame(5);
    const float t = cs->timer;
    cs->AddFlags(CTRL_HIDDEN, FLAGS_OWN_AND_PASS);
    h_.Frame(50);
    EXPECT_EQ(cs->timer, t);
    cs->RemoveFlags(CTRL_HIDDEN, FLAGS_OWN_AND_PASS);
    h_.Frame(1);
    EXPECT_NEAR(cs->timer, t - 1.0f / 35, 1e-6);

    h_.MoveMouse(cs->body->world.Mid().x, cs->body->world.Mid().y);
    h_.Frame(50);
    EXPECT_NEAR(cs->timer, t - 1.0f / 35, 1e-6);
    EXPECT_EQ(h_.Count("Show"), 0);
    h_.MoveMouse(1.3f, 0.98f);
    h_.Frame(1);
    EXPECT_EQ(cs->state, (unsigned)CTRL_STATE_IDLE);
    EXPECT_STREQ(cs->body->anim->name, "idle");
    EXPECT_TRUE(h_.RunUntil([&] { return h_.Count("Show") == 1; }, 30));
}

TEST_F(CategScroll, OpeningAndClosingEndWithOrWithoutTheirAnimations)
{
    Start();
    ctrl_categscroll* slow = h_.As<ctrl_categscroll>("S.Slow");
    ctrl_categscroll* bare = h_.As<ctrl_categscroll>("S.Bare");
    ASSERT_NE(slow, nullptr);
    ASSERT_NE(bare, nullptr);
    // Without an "open" animation the control opens in its first run; a five-frame opening plays
    // out although the body is not shown while the reveal waits.
    EXPECT_TRUE(h_.RunUntil([&] { return bare->state == CTRL_STATE_IDLE; }, 1));
    EXPECT_NE(slow->state, (unsigned)CTRL_STATE_IDLE);
    EXPECT_TRUE(h_.RunUntil([&] { return slow->state == CTRL_STATE_IDLE; }, 8));
    EXPECT_TRUE(h_.RunUntil(
        [&] { return slow->state == CTRL_STATE_CLOSED && bare->state == CTRL_STATE_CLOSED; }, 400));
}

TEST_F(CategScroll, OwnCategoryTextsAreFreedWithTheControl)
{
    ctrl_categscroll* cs = Start();
    ASSERT_NE(cs, nullptr);
    text* shared = new text;
    shared->AddLine("SHARED");
    for (int c = 0; c < 6; c++)
    {
        if (c < 2)
        {
            cs->categories[c] = shared;
            continue;
        }
        text* t = new text;
        t->AddLine(("NAME" + std::to_string(c)).c_str());
        cs->categories[c] = t;
    }
    h_.Frame(100);
    // The harness releases the GUI; a leak or a double free shows up under the sanitizers.
}

TEST_F(CategScroll, EmptyNamesAreNotDrawnAndTheRevealGoesOn)
{
    ctrl_categscroll* cs = Start();
    ASSERT_NE(cs, nullptr);
    text* empty = new text;
    empty->AddLine("");
    cs->categories[0] = empty;
    cs->categories[1] = nullptr;
    EXPECT_TRUE(h_.RunUntil([&] { return cs->current >= 2; }, 300));
    EXPECT_EQ(h_.Count("Show"), 2);
}

} // namespace
