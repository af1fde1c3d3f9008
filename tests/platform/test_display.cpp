// Display modes, window placement and the screen context over the fake display.
#include <gtest/gtest.h>

#include <climits>

#include "PlatformKit.h"
#include "platform/MacDebug.h"
#include "platform/MacDisplay.h"

using host::DisplayMode;

namespace
{

TEST(DisplayModes, Choice)
{
    // Each mode is width, height, depth, rate. Asking for 32 bits at 70 Hz finds no exact rate, so
    // 24 bits at 75 Hz wins over the faster 85 Hz mode, which has only 16 bits.
    const std::vector<DisplayMode> modes = {
        {800, 600, 24, 60}, {800, 600, 24, 75}, {800, 600, 16, 85}, {1024, 768, 24, 60}, {640, 480, 24, 60}};
    struct Row
    {
        int w, h, bpp, hz;
        std::optional<DisplayMode> want;
    } rows[] = {
        {800, 600, 32, 75, DisplayMode{800, 600, 24, 75}}, // exact rate
        {800, 600, 32, 70, DisplayMode{800, 600, 24, 75}}, // no exact rate: the deepest, then fastest
        {800, 600, 32, 0, DisplayMode{800, 600, 24, 75}},
        {800, 600, 16, 0, DisplayMode{800, 600, 16, 85}},  // the asked depth is preferred
        {800, 600, 24, 85, DisplayMode{800, 600, 16, 85}}, // the exact rate beats the depth
        {1024, 768, 32, 0, DisplayMode{1024, 768, 24, 60}},
        {1280, 1024, 32, 0, std::nullopt}, // sizes must match exactly
        {801, 600, 32, 0, std::nullopt},
    };
    for (const Row& r : rows)
    {
        auto got = MacDisplay::ChooseDisplayMode(modes, r.w, r.h, r.bpp, r.hz);
        // An ASSERT, because the block below reads want whenever got has a value.
        ASSERT_EQ(got.has_value(), r.want.has_value()) << r.w << "x" << r.h << "@" << r.hz;
        if (got)
        {
            EXPECT_EQ(got->bpp, r.want->bpp);
            EXPECT_EQ(got->hz, r.want->hz);
        }
    }
}

struct DisplayTest : ::testing::Test
{
    PlatformKit k;
    // Refers into k, so it must be declared after it.
    host::fake::Display& d = k.kit.display;
    void SetUp() override { d.modes = {{640, 480, 24, 60}, {800, 600, 24, 60}, {800, 600, 24, 75}}; }
};

TEST_F(DisplayTest, BeforeSetupTheDesktopSizeIsReported)
{
    int w = 0, h = 0;
    MacDisplay::GetCurrentDimensions(w, h);
    EXPECT_EQ(w, 1280);
    EXPECT_EQ(h, 1024);
    EXPECT_TRUE(MacDisplay::InWindowMode());
    // The two calls report differently: SetupDisplay returns 0 for success and an error code
    // otherwise, while SetMode returns 1 for success and 0 for failure.
    EXPECT_EQ(MacDisplay::SetupDisplay(640, 480), -50); // not initialised
    EXPECT_EQ(MacDisplay::SetMode(false, 640, 480, 32, 0), 0);
}

TEST_F(DisplayTest, WindowModeCentresOnTheUsableArea)
{
    ASSERT_EQ(MacDisplay::Initialize(), 0);
    ASSERT_EQ(MacDisplay::SetupDisplay(640, 480), 0);
    // Setting up creates no visible window; the first SetMode shows it.
    EXPECT_FALSE(d.shown);
    EXPECT_EQ(MacDisplay::SetMode(false, 800, 600, 32, 0), 1);
    EXPECT_TRUE(d.shown);
    EXPECT_EQ(d.x, (1280 - 800) / 2);
    // The height used is 1000, not the 1024 of the desktop: (1000 - 600) / 2 = 200.
    EXPECT_EQ(d.y, (1000 - 600) / 2);
    int w, h;
    MacDisplay::GetCurrentDimensions(w, h);
    EXPECT_EQ(w, 800);
    EXPECT_EQ(h, 600);
    // The vertical part comes first in a Point, hence y before x.
    Point p{int16_t(d.y + 10), int16_t(d.x + 20)};
    MacDisplay::GlobalToLocal(p);
    EXPECT_EQ(p.h, 20);
    EXPECT_EQ(p.v, 10);
    // The point is local to the window, and the far edges are outside: row 599 is the last one of
    // 600.
    EXPECT_TRUE(MacDisplay::PointInWindow(Point{599, 799}));
    EXPECT_FALSE(MacDisplay::PointInWindow(Point{600, 0}));
    // Window sizes outside 1..32767 are refused and change nothing.
    EXPECT_EQ(MacDisplay::SetMode(false, 0, 480, 32, 0), 0);
    EXPECT_EQ(MacDisplay::SetMode(false, 40000, 480, 32, 0), 0);
    EXPECT_EQ(d.width, 800);
}

TEST_F(DisplayTest, FullScreenEntersOnceAndWindowModeRestores)
{
    MacDisplay::Initialize();
    MacDisplay::SetupDisplay(640, 480);
    MacDisplay::SetMode(false, 640, 480, 32, 0);
    EXPECT_EQ(MacDisplay::SetMode(true, 800, 600, 32, 75), 1);
    // Changing the size while in full screen enters again without leaving first, as the log below
    // shows.
    EXPECT_EQ(MacDisplay::SetMode(true, 640, 480, 32, 0), 1);
    EXPECT_FALSE(MacDisplay::InWindowMode());
    // The two queries are not opposites: IsFullscreen also needs a screen context, so both are
    // false here.
    EXPECT_FALSE(MacDisplay::IsFullscreen()); // no context yet
    bool aux = true;
    OpaqueContextRef* ctx = MacDisplay::CreateScreenContext(0, false, 0, 0, 0, aux);
    ASSERT_NE(ctx, nullptr);
    EXPECT_TRUE(MacDisplay::IsFullscreen());
    EXPECT_EQ(MacDisplay::SetMode(false, 640, 480, 32, 0), 1);
    EXPECT_EQ(d.log, (std::vector<std::string>{"enter 800x600@75", "enter 640x480@60", "leave"}));
    EXPECT_TRUE(d.context); // the context survives the switches
    MacDisplay::ReleaseContext(ctx);
    // ReleaseContext clears the caller's pointer, so it cannot be used again by mistake.
    EXPECT_EQ(ctx, nullptr);
}

TEST_F(DisplayTest, NoFittingModeChangesNothingOnceShown)
{
    MacDisplay::Initialize();
    MacDisplay::SetupDisplay(640, 480);
    MacDisplay::SetMode(false, 640, 480, 32, 0);
    // A window is already shown, so the refused mode leaves its size and state alone. The next
    // test makes the same request with no window shown yet.
    EXPECT_EQ(MacDisplay::SetMode(true, 1024, 768, 32, 0), 0);
    EXPECT_TRUE(MacDisplay::InWindowMode());
    EXPECT_EQ(d.width, 640);
    EXPECT_TRUE(d.log.empty());
}

TEST_F(DisplayTest, FirstStartWithoutTheModeShowsAWindowOfThatSize)
{
    MacDisplay::Initialize();
    MacDisplay::SetupDisplay(640, 480);
    // The result is 0 although a window appears: it tells that the requested full screen mode was
    // not set.
    EXPECT_EQ(MacDisplay::SetMode(true, 1024, 768, 32, 0), 0);
    EXPECT_TRUE(d.shown);
    EXPECT_TRUE(MacDisplay::InWindowMode());
    EXPECT_EQ(d.width, 1024);
    EXPECT_EQ(d.height, 768);
}

TEST_F(DisplayTest, ContextFallBackChain)
{
    MacDisplay::Initialize();
    MacDisplay::SetupDisplay(640, 480);
    // fail is the number of attempts the fake refuses. With 4, the fifth attempt succeeds after
    // four texts; with 5, the last attempt, over all renderers, is needed; 9 is more than the
    // chain has, so no context results. A depth of 16 has no z-buffer step.
    struct Row
    {
        int depth, fsaa, fail;
        std::vector<std::string> texts;
        bool ok;
    } rows[] = {
        // Aux buffers never exist here: the first two attempts always fail.
        {0, 0, 0, {"Display: downgrade z-buffer", "Display: disable aux-buffer"}, true},
        {16, 4, 0, {"Display: turn off fsaa", "Display: disable aux-buffer"}, true},
        {0,
         4,
         4,
         {"Display: downgrade z-buffer", "Display: turn off fsaa", "Display: disable aux-buffer",
          "Display: no device"},
         true},
        {0,
         4,
         5,
         {"Display: downgrade z-buffer", "Display: turn off fsaa", "Display: disable aux-buffer",
          "Display: no device", "Display: all renderers"},
         true},
        {0,
         4,
         9,
         {"Display: downgrade z-buffer", "Display: turn off fsaa", "Display: disable aux-buffer",
          "Display: no device", "Display: all renderers"},
         false},
    };
    for (const Row& r : rows)
    {
        std::vector<std::string> texts;
        // The last character of each text is dropped, so the rows are written without it. The sink
        // refers to the local texts and is therefore removed before the end of the pass.
        MacDebug::SetDebugSink([&](const std::string& s) { texts.push_back(s.substr(0, s.size() - 1)); });
        d.failContexts = r.fail;
        d.requests.clear();
        bool aux = true;
        OpaqueContextRef* ctx = MacDisplay::CreateScreenContext(r.depth, false, r.fsaa, 0, 0, aux);
        MacDebug::SetDebugSink(nullptr);
        EXPECT_EQ(texts, r.texts);
        EXPECT_EQ(ctx != nullptr, r.ok);
        // aux goes in as true and comes back false, even when no context could be made.
        EXPECT_FALSE(aux);
        if (r.ok)
        {
            EXPECT_TRUE(d.requests.back().allRenderers || d.requests.back().depth == 16);
            MacDisplay::ReleaseContext(ctx);
        }
    }
}

TEST_F(DisplayTest, SwapIntervalAndReleaseParity)
{
    MacDisplay::Initialize();
    MacDisplay::SetupDisplay(640, 480);
    // One odd and one even number of swaps, to see both cases of the release.
    for (int swaps : {3, 4})
    {
        bool aux;
        d.requests.clear();
        OpaqueContextRef* ctx = MacDisplay::CreateScreenContext(0, true, 0, 0, swaps == 3 ? INT_MIN : 0, aux);
        ASSERT_NE(ctx, nullptr);
        // INT_MIN turns the swap interval off, while 0 gives the default of 1.
        EXPECT_EQ(d.interval, swaps == 3 ? 0 : 1);
        EXPECT_EQ(d.requests.front().stencil, 8);
        EXPECT_EQ(d.requests.front().depth, 24); // a stencil turns the default 32 into 24
        d.swaps = 0;
        // The swap count runs on from one context to the next, so only differences and parity are
        // compared.
        const uint32_t before = MacDisplay::GetSwapCount();
        for (int i = 0; i < swaps; ++i)
            MacDisplay::SwapContext(ctx);
        ASSERT_EQ((MacDisplay::GetSwapCount() - before) % 2, uint32_t(swaps % 2));
        const bool oddBefore = MacDisplay::GetSwapCount() % 2 == 1;
        MacDisplay::ReleaseContext(ctx);
        // Releasing adds one swap when the count is odd: from an even start, 3 swaps become 4,
        // while 4 stay 4. The count is then even for the next context.
        EXPECT_EQ(d.swaps, swaps + (oddBefore ? 1 : 0));
        EXPECT_EQ(MacDisplay::GetSwapCount() % 2, 0u);
        EXPECT_FALSE(d.context);
    }
}

} // namespace
