// The avatar clock on a fake millisecond clock and counter.
#include <gtest/gtest.h>

#include <limits>

#include "characters/Timer.h"

namespace
{

// The two fake clocks move independently: in these tests g_ms drives Elapsed() and the pacing of
// the average, while g_count drives FPS() and SPF(). A test that advances only one of them leaves
// the other measurement standing still.
uint32_t g_ms = 0;
int64_t g_count = 0;

uint32_t FakeMs()
{
    return g_ms;
}
bool FakeCounter(int64_t* v)
{
    *v = g_count;
    return true;
}
bool FakeFreq(int64_t* v)
{
    *v = 1000000;
    return true;
}

class Timer : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // The clock hooks are static and shared by every cTimer, so they are saved here and put
        // back in TearDown; otherwise the fakes would stay in force for later tests in the same
        // process.
        saved_ms = cTimer::s_ms_clock;
        saved_counter = cTimer::s_counter;
        saved_freq = cTimer::s_frequency;
        cTimer::s_ms_clock = FakeMs;
        cTimer::s_counter = FakeCounter;
        cTimer::s_frequency = FakeFreq;
        g_ms = 5000;
        g_count = 5000000;
    }
    void TearDown() override
    {
        cTimer::s_ms_clock = saved_ms;
        cTimer::s_counter = saved_counter;
        cTimer::s_frequency = saved_freq;
    }
    uint32_t (*saved_ms)();
    bool (*saved_counter)(int64_t*);
    bool (*saved_freq)(int64_t*);
};

TEST_F(Timer, StartsAt150)
{
    cTimer t;
    EXPECT_FLOAT_EQ(t.m_elapsed, 0.0f);
    EXPECT_FLOAT_EQ(t.FPS(), 150.0f);
    EXPECT_FLOAT_EQ(t.AvgFPS(), 150.0f);
    EXPECT_FLOAT_EQ(t.SPF(), 0.0f);
    EXPECT_EQ(t.m_pause_depth, 0);
    // Integer division: 6666 counts per frame.
    EXPECT_EQ(t.m_counter_delta, 1000000 / 150);
}

TEST_F(Timer, StartRatesOutsideTheIntegersStayDefined)
{
    cTimer t;
    const struct
    {
        float rate;
        int64_t delta;
    } cases[] = {{0.0f, 1000000},       {-5.0f, 1000000}, {std::numeric_limits<float>::quiet_NaN(), 1000000},
                 {60.0f, 1000000 / 60}, {1e30f, 0},       {std::numeric_limits<float>::infinity(), 0}};
    for (const auto& c : cases)
    {
        t.Start(c.rate);
        EXPECT_EQ(t.m_counter_delta, c.delta) << c.rate;
    }
}

TEST_F(Timer, TicksAndMeasuresTheFrameRate)
{
    cTimer t;
    g_ms += 20;
    g_count += 20000;
    t.Tick();
    EXPECT_NEAR(t.Elapsed(), 0.020f, 1e-6);
    EXPECT_FLOAT_EQ(t.FPS(), 50.0f);
    EXPECT_FLOAT_EQ(t.SPF(), 0.02f);
    // A counter that has not moved gives 300 and 0.
    t.Tick();
    EXPECT_FLOAT_EQ(t.FPS(), 300.0f);
    EXPECT_FLOAT_EQ(t.SPF(), 0.0f);
}

TEST_F(Timer, NestedPauseAndResume)
{
    cTimer t;
    g_ms += 1000;
    t.Tick();
    EXPECT_NEAR(t.Elapsed(), 1.0f, 1e-6);
    t.Pause();
    t.Pause();
    // The depth is not the number of Pause() calls: two calls give 3, yet two Resume() calls are
    // enough to run again.
    EXPECT_EQ(t.m_pause_depth, 3);
    g_ms += 4000;
    g_count += 4000000;
    t.Tick();
    EXPECT_NEAR(t.Elapsed(), 1.0f, 1e-6);
    EXPECT_FLOAT_EQ(t.FPS(), 0.25f); // measurement goes on while paused
    t.Resume();
    EXPECT_TRUE(t.Paused());
    g_ms += 1000;
    t.Tick();
    EXPECT_NEAR(t.Elapsed(), 1.0f, 1e-6);
    t.Resume();
    EXPECT_FALSE(t.Paused());
    g_ms += 500;
    t.Tick();
    // The whole 5 s paused span is skipped.
    EXPECT_NEAR(t.Elapsed(), 1.5f, 1e-6);
    // A resume on a running clock changes nothing.
    t.Resume();
    EXPECT_EQ(t.m_pause_depth, 0);
    t.Tick();
    EXPECT_NEAR(t.Elapsed(), 1.5f, 1e-6);
}

TEST_F(Timer, AverageUpdatesOncePerSecondWithAFloor)
{
    cTimer t;
    g_ms += 500;
    g_count += 10000; // 100 fps
    t.Tick();
    EXPECT_FLOAT_EQ(t.AvgFPS(), 150.0f); // less than a second since the last update
    g_ms += 600;
    g_count += 10000;
    t.Tick();
    EXPECT_FLOAT_EQ(t.AvgFPS(), 0.75f * 150.0f + 0.25f * 100.0f);
    g_ms += 100;
    g_count += 10000;
    t.Tick();
    EXPECT_FLOAT_EQ(t.AvgFPS(), 0.75f * 150.0f + 0.25f * 100.0f);
    // Very slow frames: the average never drops below 0.01.
    for (int i = 0; i < 200; ++i)
    {
        g_ms += 1000000;
        g_count += 1000000000000LL;
        t.Tick();
    }
    EXPECT_FLOAT_EQ(t.AvgFPS(), 0.01f);
}

TEST_F(Timer, KeepsMillisecondStepsLateInALongRun)
{
    // About 40 days on the clock: float seconds would step by a quarter second; the clock does not.
    g_ms = 3456000000u;
    // The timer is built after the clock is set, so elapsed time counts from this large reading,
    // which is also above the signed 32-bit range.
    cTimer t;
    g_ms += 1;
    t.Tick();
    EXPECT_NEAR(t.Elapsed(), 0.001f, 1e-7);
    g_ms += 16;
    t.Tick();
    EXPECT_NEAR(t.Elapsed(), 0.017f, 1e-7);
}

TEST_F(Timer, DestructorClearsTheGlobal)
{
    g_timer = new cTimer();
    // delete does not null the pointer by itself; the destructor has to do it.
    delete g_timer;
    EXPECT_EQ(g_timer, nullptr);
}

} // namespace
