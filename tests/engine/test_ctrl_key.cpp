// Key, timer and frame-rate controls.
#include "gui_harness.h"

#include "engine/Input.h"
#include "engine/Video.h"

#include <gtest/gtest.h>

#include <cmath>

using guitest::Harness;
using Lines = std::vector<std::string>;

namespace
{

// Esc, Inner and LowEsc all use code 1, and their parameters show which of them acted. Far and Neg
// lie on either side of the valid range, and Last sits on its upper end.
const char* kGui = R"G(<gui start_screen="S">
  <screen name="S">
    <key name="Esc" value="1" OnPress="Press(S)" OnRelease="Release(S)" OnActive="Active(S)"/>
    <timer name="T" value="10" show="5" font="f" OnEnd="End(T)"/>
    <timer name="Manual" auto="false" OnEnd="End(Manual)"/>
    <timer name="Falsy" auto="False"/>
    <fps name="Smooth" font="f" response="0.1"/>
    <fps name="Raw" font="f"/>
    <static name="Holder" group="Keys"/>
    <key name="Far" value="600" OnPress="Press(Far)" OnActive="Active(Far)"/>
    <key name="Neg" value="-1" OnActive="Active(Neg)"/>
    <key name="Last" value="518" OnPress="Press(Last)"/>
  </screen>
  <group name="Keys"><key name="Inner" value="1" OnPress="Press(Inner)"/></group>
  <window name="Low"><key name="LowEsc" value="1" OnPress="Press(Low)" OnActive="Active(Low)"/></window>
  <window name="High"/>
</gui>)G";

// The timer test counts on the two frames run here: T is loaded in the first, and the second takes
// one step off it.
class KeyTimer : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        h.Triggers({"Press", "Release", "Active", "End"});
        ASSERT_TRUE(h.Load(kGui)) << h.Error();
        h.Frame(2);
        h.ClearCalls();
    }
    Harness h;
};

TEST_F(KeyTimer, KeyFiresEveryHeldFrameAndOnlyInTheTopEnvironment)
{
    h.Press(1);
    h.Frame(3);
    h.Release(1);
    h.Frame(2);
    // In the first held frame OnActive comes before OnPress. The next two held frames give
    // OnActive alone, and the release frame gives just OnRelease. Inner and LowEsc share the code
    // but do not appear.
    EXPECT_EQ(h.CallLog(), (Lines{"Active(S)@Esc", "Press(S)@Esc", "Active(S)@Esc", "Active(S)@Esc",
                                  "Active(S)@Esc", "Release(S)@Esc"}));
}

TEST_F(KeyTimer, KeyCodesOutsideTheInputTableAreLoggedAndNeverFire)
{
    EXPECT_TRUE(h.Logged("Gui control <Far>: has an input code outside 0 to 518 <600>"));
    EXPECT_TRUE(h.Logged("Gui control <Neg>: has an input code outside 0 to 518 <-1>"));
    EXPECT_FALSE(h.Logged("<Last>"));
    h.Key(518);
    EXPECT_EQ(h.CallLog(), (Lines{"Press(Last)@Last"}));
}

TEST_F(KeyTimer, KeysOfCoveredWindowsWaitUntilTheyAreOnTop)
{
    GUI.OpenWindow("Low");
    GUI.OpenWindow("High");
    h.Settle();
    h.ClearCalls();
    h.Key(1);
    EXPECT_TRUE(h.CallLog().empty());
    GUI.CloseActiveWindow();
    h.Settle();
    h.Key(1);
    // Key keeps the code down for two frames, hence two Active calls around a single Press. The
    // press made while High covered the window is not caught up later.
    EXPECT_EQ(h.CallLog(), (Lines{"Active(Low)@LowEsc", "Press(Low)@LowEsc", "Active(Low)@LowEsc"}));
}

TEST_F(KeyTimer, TimerShowsTheLastSecondsAndFiresOnce)
{
    auto* t = h.As<ctrl_timer>("S.T");
    // One step is 1/35 of a second, so about 9.971 seconds are left after SetUp.
    EXPECT_NEAR(t->remaining, 10.0f - 1.0f / 35.0f, 1e-4); // loaded at the end of the first frame
    EXPECT_TRUE(t->HasFlags(CTRL_NOT_DRAWN));
    h.SetFrameTime(0.5f); // a slow frame still counts only the reference frame time
    h.Frame();
    EXPECT_NEAR(t->remaining, 10.0f - 2.0f / 35.0f, 1e-4);
    // Going from 10 to 5 seconds takes about 175 steps, well within the limit of 400 frames.
    ASSERT_TRUE(h.RunUntil([&] { return t->remaining < 5.0f; }, 400));
    h.Frame();
    EXPECT_FALSE(t->HasFlags(CTRL_NOT_DRAWN));
    // Adding 0.99 before the cut to an integer rounds up: 4.94 becomes 5.93 and shows as 5, so the
    // display begins with the full threshold.
    EXPECT_EQ((int)(t->remaining + 0.99f), 5);
    ASSERT_TRUE(h.RunUntil([&] { return h.Count("End") > 0; }, 400));
    EXPECT_EQ(t->remaining, 0.0f);
    EXPECT_TRUE(t->HasFlags(CTRL_NOT_DRAWN));
    // The ten extra frames would reveal a timer that fires again while it stands at zero.
    h.Frame(10);
    EXPECT_EQ(h.CallLog(), (Lines{"End(T)@T"}));
}

TEST_F(KeyTimer, ManualTimersWaitForTheGameAndPausedTimersStandStill)
{
    auto* m = h.As<ctrl_timer>("S.Manual");
    EXPECT_FALSE(m->auto_start);
    EXPECT_TRUE(h.As<ctrl_timer>("S.Falsy")->auto_start); // only exactly "false" switches it off
    EXPECT_EQ(m->remaining, 0.0f);
    // Started by the game the way its start operation does, with no show threshold.
    m->remaining = 3.0f;
    m->AddFlags(CTRL_NOT_DRAWN, FLAGS_OWN_AND_PASS);
    // Thirty-five steps of 1/35 make one second, so 3 goes down to 2.
    h.Frame(35);
    EXPECT_NEAR(m->remaining, 2.0f, 1e-3);
    // The sign marks the pause and the magnitude keeps the time left, so negating once more
    // resumes from the same point.
    m->remaining = -m->remaining; // paused
    h.Frame(50);
    EXPECT_NEAR(m->remaining, -2.0f, 1e-3);
    m->remaining = -m->remaining; // resumed
    ASSERT_TRUE(h.RunUntil([&] { return h.Count("End") > 0; }, 200));
    EXPECT_TRUE(m->HasFlags(CTRL_NOT_DRAWN));
    // T is running too, but it needs about 350 frames and far fewer have passed, so the single End
    // belongs to Manual.
    EXPECT_EQ(h.Count("End"), 1);
}

TEST_F(KeyTimer, AutomaticTimersRestartWhenTheirScreenLoadsAgain)
{
    // About 8.97 seconds are left after this, so the 10 read below can only come from a restart.
    h.Frame(35);
    GUI.ChangeScreen("S");
    h.Settle();
    EXPECT_NEAR(h.Remaining("S.T"), 10.0f, 1e-4);
}

TEST_F(KeyTimer, FrameRateFollowsTheFrameTime)
{
    auto* s = h.As<ctrl_fps>("S.Smooth");
    auto* r = h.As<ctrl_fps>("S.Raw");
    // The smoothed rate already carries the frames of SetUp, so the expected value has to start
    // from it.
    float before = s->rate;
    h.SetFrameTime(0.02f);
    h.Frame();
    // With a response of 0.1 a new frame weighs one tenth: 0.02 seconds gives 50, and 0.9 of the
    // old rate is kept. Raw has no response attribute and takes the 50 whole.
    EXPECT_NEAR(s->rate, 0.9f * before + 0.1f * 50.0f, 1e-3);
    EXPECT_NEAR(r->rate, 50.0f, 1e-3);
    h.SetFrameTime(0.1f);
    h.Frame();
    EXPECT_NEAR(r->rate, 10.0f, 1e-3);
    EXPECT_NEAR(r->max_time, 0.1f, 1e-6);
    // The shortest time outlives the longer frame that followed it, as both extremes are kept
    // across frames.
    EXPECT_NEAR(r->min_time, 0.02f, 1e-6);
    h.SetFrameTime(0.0f); // a frame of no length adds no rate
    h.Frame();
    // Dividing by a zero frame time would give infinity, and that would stay in a smoothed rate
    // for good.
    EXPECT_TRUE(std::isfinite(r->rate));
}

} // namespace
