// Video front end: coordinate conversion, activity and sounds, the frame clock and the frame loop.
#include "engine/GUI.h"
#include "engine/Input.h"
#include "engine/Video.h"
#include "platform/MacGameEngine.h"

#include <gtest/gtest.h>

#include <chrono>

namespace
{

TEST(VideoFront, ConvertCoordMapsPixelsToTheVirtualScreen)
{
    struct Case
    {
        unsigned w, h;
        int x, y;
        float vx, vy;
    };
    const Case cases[] = {
        {640, 480, 0, 0, -1.3333333f, 1.0f},
        {640, 480, 320, 240, 0.0f, 0.0f},
        {800, 600, 400, 300, 0.0f, 0.0f},
        {640, 480, 640, 480, 1.3333333f, -1.0f},
        {1024, 768, 256, 576, -0.6666667f, -0.5f},
        {0, 0, 100, 100, 0.0f, 0.0f}, // no window size yet: the centre, not a division by zero
    };
    for (const Case& c : cases)
    {
        video v;
        v.ResizeWindow(c.w, c.h);
        vertex p = v.ConvertCoord(c.x, c.y);
        EXPECT_NEAR(p.x, c.vx, 1e-5) << c.w << "x" << c.h << " " << c.x << "," << c.y;
        EXPECT_NEAR(p.y, c.vy, 1e-5) << c.w << "x" << c.h << " " << c.x << "," << c.y;
        EXPECT_EQ(p.z, 0.0f);
    }
    video v;
    v.ResizeWindow(640, 480);
    // A distance is scaled and flipped like a point but not shifted: 64 / 640 * 2.6667 = 0.2667
    // and -48 / 480 * 2 = -0.2.
    vertex d = v.ConvertDist(64, 48);
    EXPECT_NEAR(d.x, 0.26666665f, 1e-5);
    EXPECT_NEAR(d.y, -0.2f, 1e-5);
    // Without a window size the distance is 0, as no scale exists yet.
    video z;
    EXPECT_EQ(z.ConvertDist(5, 5).x, 0.0f);
}

// Kept at file scope so that the sound hooks can count without capturing anything.
int g_stops = 0, g_resumes = 0;

TEST(VideoFront, SoundsStopAndResumeOnceOnEachChange)
{
    video v;
    g_stops = g_resumes = 0;
    v.stop_sounds = [] { ++g_stops; };
    v.resume_sounds = [] { ++g_resumes; };
    // A video starts active, so the first call is a change and stops the sounds; the repeat is
    // not.
    v.SetActive(false);
    v.SetActive(false);
    EXPECT_EQ(g_stops, 1);
    v.SetActive(true);
    v.SetActive(true);
    EXPECT_EQ(g_resumes, 1);
    EXPECT_TRUE(v.active);
}

TEST(VideoFront, DefaultsBeforeAnyWindowExists)
{
    video v;
    EXPECT_FLOAT_EQ(v.ref_frame_time, 1.0f / 35.0f); // readable before start-up sets it
    EXPECT_TRUE(v.active);
    EXPECT_EQ(v.context, nullptr);
    v.ResizeWindow(800, 600); // only stored
    EXPECT_EQ(v.width, 800u);
    EXPECT_EQ(v.height, 600u);
    v.SetVSync(true); // nothing without a context
    v.Release();
    EXPECT_EQ(v.context, nullptr);
}

TEST(VideoFront, TheFrameClockRestampedAtStartUpIgnoresLoadingTime)
{
    video v;
    v.ResetFrameClock();
    // The wait is longer than the 0.1 s allowed below, so loading time that leaked into the frame
    // would show.
    auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(150);
    while (std::chrono::steady_clock::now() < until)
    {
    }
    v.ResetFrameClock(); // start-up activates the video: loading time does not count
    v.MeasureFrameTime();
    EXPECT_LT(v.frame_time, 0.1f);
    EXPECT_GE(v.frame_time, 0.0f);
}

TEST(VideoFront, RefreshDrawsAndAgesOnlyWhileActive)
{
    GUI.Release();
    INPUT.Reset();
    // VIDEO is shared with the other tests, so frames are counted from here and not from 0.
    unsigned frames = VIDEO.frame_count;
    INPUT.SendEvent(57, KEY_PRESSED);
    // Any lock left over is cleared first, so that the single unlock below is enough.
    MacGlobals::ResetSystemLock();
    MacGlobals::LockSystem();
    // Refresh reports success even while locked; it only skips the frame.
    EXPECT_TRUE(VIDEO.Refresh());
    EXPECT_FALSE(VIDEO.active);
    EXPECT_EQ(VIDEO.frame_count, frames);
    EXPECT_EQ(INPUT[57], KEY_PRESSED); // not aged while inactive
    MacGlobals::UnlockSystem();
    // Refresh itself notices the unlock and activates the video, then draws one frame and ages the
    // key from pressed to held.
    EXPECT_TRUE(VIDEO.Refresh());
    EXPECT_TRUE(VIDEO.active);
    EXPECT_EQ(VIDEO.frame_count, frames + 1);
    EXPECT_EQ(INPUT[57], KEY_HELD);
    INPUT.Reset();
}

} // namespace

namespace
{

TEST(VideoFront, WindowCreationWithoutAGlContextIsAnError)
{
    video v;
    EXPECT_FALSE(v.CreateGlWindow(nullptr, vertex(2.6666665f, 2.0f, 100.0f)));
    EXPECT_EQ(v.context, nullptr);
    EXPECT_STRNE(v.error, "");
    // Release must also work after a failed creation, when there is no context to free.
    v.Release();
}

} // namespace
