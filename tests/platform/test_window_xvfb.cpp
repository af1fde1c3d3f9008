// The real SDL back end under an X server: the window and its GL context, mode switches, input from
// xdotool turned into input codes, focus and the system lock, the close request, alerts and the
// cursor warp. Screenshots go to <build>/screenshots.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>

#include "GlKit.h"
#include "PlatformKit.h"
#include "Screenshots.h"
#include "XKit.h"
#include "platform/AlertService.h"
#include "platform/MacDisplay.h"
#include "platform/MacResources.h"
#include "platform/MacTools.h"
#include "platform/Win32.h"
#include "HostFakes.h"

using Codes = std::vector<std::pair<int, int>>;

namespace
{

struct WindowTest : ::testing::Test
{
    XInputLock lock; // the focus and pointer are ours while the test runs
    TempDir dir;
    std::string title;
    Recorder rec;
    std::unique_ptr<CCustomGameEngine> engine;
    OpaqueContextRef* ctx = nullptr;
    unsigned long wid = 0;
    float clear[3] = {0.2f, 0.4f, 0.6f};

    void SetUp() override
    {
        if (!HaveDisplay()) GTEST_SKIP() << "no X display";
        title = "QxWindowTest" + std::to_string(::getpid());
        dir.Write("Resources/Game.strings",
                  "\"product-family\" = \"" + title + "\";\n\"product-name\" = \"Quandrix\";\n");
        MacResources::SetResourcesFolder(dir.path + "/Resources", "");
        MacDisplay::ResetForTests();
        MacGlobals::ResetSystemLock();
        MacTools::ResetForTests();
        GetInputDelivery().Reset();
        host::InstallSdlServices();
        MacTools::InstallAlertService();
        ASSERT_EQ(MacDisplay::Initialize(), 0);
        ASSERT_EQ(MacDisplay::SetupDisplay(640, 480), 0);
        ASSERT_EQ(MacDisplay::SetMode(false, 640, 480, 32, 0), 1);
        bool aux = true;
        ctx = MacDisplay::CreateScreenContext(0, false, 0, 0, 0, aux);
        ASSERT_NE(ctx, nullptr);
        hidshim::SetKeyboardPresent(true);
        engine = std::make_unique<CCustomGameEngine>();
        engine->OpenHIDKeyboard();
        engine->InstallEventHandlers();
        engine->SetIsRunning(true);
        SetInputSink(&rec);
        wid = FindWindow(title);
        ASSERT_NE(wid, 0u);
        Pump(300);
    }

    void TearDown() override
    {
        SetInputSink(nullptr);
        engine.reset();
        if (ctx) MacDisplay::ReleaseContext(ctx);
        MacDisplay::ReleaseDisplay();
        SetAlertService(nullptr);
        host::ShutdownSdlServices();
        host::Install(host::Services{});
    }

    // Runs frames (events, clear, swap) for a while.
    void Pump(int ms)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (std::chrono::steady_clock::now() < end)
        {
            CMacGameEngine::ProcessAllEvents();
            Draw();
            MacDisplay::SwapContext(ctx);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    void Draw()
    {
        int w, h;
        MacDisplay::GetCurrentDimensions(w, h);
        glViewport(0, 0, w, h);
        glClearColor(clear[0], clear[1], clear[2], 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }

    // Draws a frame and checks a pixel of the back buffer.
    void ExpectClearedFrame(int x, int y)
    {
        Draw();
        glFinish();
        uint8_t px[4] = {};
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px);
        EXPECT_NEAR(px[0], 51, 2);
        EXPECT_NEAR(px[1], 102, 2);
        EXPECT_NEAR(px[2], 153, 2);
    }

    // Focuses the game window, then runs an xdotool command while frames go on.
    void Xdo(const std::string& args, int pumpMs = 300)
    {
        XdoFocus(wid);
        Pump(100);
        std::atomic<bool> done{false};
        std::thread t(
            [&]
            {
                ::Xdo(args);
                done = true;
            });
        while (!done)
            Pump(20);
        t.join();
        Pump(pumpMs);
    }

    Codes Only(std::initializer_list<int> codes) const
    {
        Codes out;
        for (const auto& cv : rec.sent)
            for (int c : codes)
                if (cv.first == c) out.push_back(cv);
        return out;
    }
};

TEST_F(WindowTest, SoftwareContextDrawsTheClearedFrame)
{
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    ASSERT_NE(renderer, nullptr);
    EXPECT_NE(std::string(renderer).find("llvmpipe"), std::string::npos) << renderer;
    GLint depthBits = 0;
    glGetIntegerv(GL_DEPTH_BITS, &depthBits);
    EXPECT_GE(depthBits, 16);
    // Made without multisampling (no samples asked for), so it is switched off.
    EXPECT_FALSE(glIsEnabled(0x809D)); // GL_MULTISAMPLE
    std::printf("renderer %s, %d depth bits\n", renderer, int(depthBits));
    ExpectClearedFrame(320, 240);
    EXPECT_TRUE(SavePng(ScreenshotFolder() + "/platform-frame.png", ReadBackFrame(640, 480), 640, 480));
    MacDisplay::SwapContext(ctx);
    Pump(100);
    Screenshot(wid, ScreenshotFolder() + "/platform-window.png");
}

TEST_F(WindowTest, ModeSwitchesKeepTheContext)
{
    for (auto [w, h] : {std::pair{800, 600}, std::pair{1024, 768}, std::pair{640, 480}})
    {
        ASSERT_EQ(MacDisplay::SetMode(false, w, h, 32, 0), 1);
        Pump(100);
        int cw, ch;
        MacDisplay::GetCurrentDimensions(cw, ch);
        EXPECT_EQ(cw, w);
        EXPECT_EQ(ch, h);
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        ExpectClearedFrame(w - 5, h - 5);
    }
    host::DisplayMode desk = host::Get().display->DesktopMode();
    ASSERT_EQ(MacDisplay::SetMode(true, desk.w, desk.h, 32, 0), 1);
    Pump(200);
    EXPECT_TRUE(MacDisplay::IsFullscreen());
    int cw, ch;
    MacDisplay::GetCurrentDimensions(cw, ch);
    EXPECT_EQ(cw, desk.w);
    EXPECT_EQ(ch, desk.h);
    {
        SCOPED_TRACE("full screen");
        ExpectClearedFrame(desk.w - 5, desk.h - 5);
    }
    // In full screen a message box is not shown; the declining answer comes back and stderr has it.
    testing::internal::CaptureStderr();
    EXPECT_EQ(MessageBoxA(nullptr, "Not over full screen", "QxFull", 4), 7);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Not over full screen"), std::string::npos);
    EXPECT_EQ(MacDisplay::SetMode(true, 1000, 700, 32, 0), 0); // no such mode: nothing changes
    EXPECT_TRUE(MacDisplay::IsFullscreen());
    ASSERT_EQ(MacDisplay::SetMode(false, 640, 480, 32, 0), 1);
    Pump(200);
    EXPECT_FALSE(MacDisplay::IsFullscreen());
    SCOPED_TRACE("window again");
    ExpectClearedFrame(635, 475);
}

TEST_F(WindowTest, SwapsPaceToTheRefreshOnlyWhileSyncIsOn)
{
    // A clock that moves only when slept on: swaps that do not wait for a retrace (Xvfb has none).
    host::fake::ManualClock clock;
    clock.now = 1000000;
    host::Services s = host::Get();
    s.clock = &clock;
    host::Install(s);
    const int hz = host::Get().display->DesktopMode().hz > 0 ? host::Get().display->DesktopMode().hz : 60;
    const uint64_t period = 1000000u / uint64_t(hz);
    MacDisplay::SetSwapInterval(ctx, 1);
    MacDisplay::SwapContext(ctx);
    uint64_t t = clock.now;
    MacDisplay::SwapContext(ctx);
    EXPECT_EQ(clock.now - t, period) << "sync on, the swap did not wait: it sleeps one period";
    clock.now += 2 * period; // a swap that took its time is not slowed down further
    t = clock.now;
    MacDisplay::SwapContext(ctx);
    EXPECT_EQ(clock.now, t);
    MacDisplay::SetSwapInterval(ctx, 0);
    for (int i = 0; i < 3; ++i)
        MacDisplay::SwapContext(ctx);
    EXPECT_EQ(clock.now, t) << "sync off: nothing sleeps";
    s.clock = &host::PosixClock();
    host::Install(s);
}

TEST_F(WindowTest, XdotoolInputBecomesInputCodes)
{
    Xdo("key Control_L");
    EXPECT_EQ(Only({29, 285}), (Codes{{29, 1}, {29, 3}}));
    rec.sent.clear();
    // xdotool also holds the first Control key while it presses Control_R: only 285 is checked.
    Xdo("key Control_R");
    EXPECT_EQ(Only({285}), (Codes{{285, 1}, {285, 3}}));
    rec.sent.clear();
    // Both held, overlapping: each key keeps its own press and release.
    Xdo("keydown --delay 80 Control_L keydown --delay 80 Control_R keyup --delay 80 Control_L keyup "
        "Control_R");
    EXPECT_EQ(Only({29, 285}), (Codes{{29, 1}, {285, 1}, {29, 3}, {285, 3}}));
    rec.sent.clear();
    Xdo("type --delay 80 aB");
    std::string typed;
    for (const auto& [c, v] : rec.sent)
        if (c == 150 && v) typed += char(v);
    EXPECT_EQ(typed, "aB");
    EXPECT_EQ(Only({0x1E, 0x30}), (Codes{{0x1E, 1}, {0x1E, 3}, {0x30, 1}, {0x30, 3}}));
    EXPECT_EQ(Only({0x2A}), (Codes{{0x2A, 1}, {0x2A, 3}}));
    rec.sent.clear();
    Xdo("mousemove --window " + std::to_string(wid) + " 100 120 click 1 click 3 click 2 click 4");
    EXPECT_EQ(Only({128, 129, 130, 137}),
              (Codes{{128, 1}, {128, 3}, {129, 1}, {129, 3}, {130, 1}, {130, 3}, {137, 1}}));
    EXPECT_EQ(rec.values[133], 100);
    EXPECT_EQ(rec.values[134], 120);
    EXPECT_FALSE(Only({131, 132}).empty());
    rec.sent.clear();
    // Horizontal scrolling is not the wheel; a key that types no text has its fixed character.
    Xdo("click 6 click 7 key F5");
    EXPECT_TRUE(Only({137}).empty());
    EXPECT_EQ(Only({0x3F, 150}), (Codes{{0x3F, 1}, {150, 16}, {0x3F, 3}}));
}

TEST_F(WindowTest, FocusLostToAnotherProgramLocksTheSystem)
{
    XdoFocus(wid);
    Pump(200);
    ASSERT_FALSE(MacGlobals::IsSystemLocked());
    const unsigned long other = StealFocus();
    ASSERT_NE(other, 0u);
    Pump(300);
    EXPECT_TRUE(MacGlobals::IsSystemLocked());
    FocusWindow(wid);
    Pump(300);
    EXPECT_FALSE(MacGlobals::IsSystemLocked());
    DestroyWindow(other);
}

TEST_F(WindowTest, CloseRequestSetsTheQuitFlag)
{
    EXPECT_FALSE(engine->IsQuitRequested());
    ASSERT_TRUE(SendCloseRequest(wid));
    Pump(300);
    EXPECT_TRUE(engine->IsQuitRequested());
    EXPECT_TRUE(MacDisplay::GetMainWindow() != nullptr); // the window stays open
}

TEST_F(WindowTest, AlertShowsAndReturnsTheButton)
{
    const std::string box = "QxAlert" + std::to_string(::getpid());
    // SDL shows X11 message boxes from a forked child, so the answer comes from another process, not
    // from a thread of ours (a thread holding a lock at the fork would stall that child).
    auto answer = [&](const char* key, const char* shot)
    {
        std::string script = "for i in $(seq 100); do w=$(xwininfo -root -tree 2>/dev/null | grep -F '\"" +
                             box +
                             "\":' | awk '{print $1}' | head -1); [ -n \"$w\" ] && break; sleep 0.1; done; [ "
                             "-n \"$w\" ] || exit 1; "
                             "sleep 0.3; ";
        if (shot) script += "import -window root '" + ScreenshotFolder() + "/" + shot + "' 2>/dev/null; ";
        script +=
            "timeout 5 xdotool windowfocus $((w)); sleep 0.3; timeout 5 xdotool key " + std::string(key);
        return SpawnShell(script);
    };
    testing::internal::CaptureStderr();
    int helper = answer("Return", "platform-alert.png");
    EXPECT_EQ(MessageBoxA(nullptr, "Press Return to answer OK.", box.c_str(), 1), 1);
    EXPECT_EQ(WaitShell(helper), 0);
    helper = answer("Escape", nullptr);
    EXPECT_EQ(MessageBoxA(nullptr, "Escape answers No.", box.c_str(), 4), 7);
    EXPECT_EQ(WaitShell(helper), 0);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("Press Return to answer OK."), std::string::npos);
    EXPECT_EQ(MacGlobals::SystemLockCount(), 0);
    Pump(300);
    EXPECT_FALSE(MacGlobals::IsSystemLocked()); // focus back from our own alert is no deactivation
}

TEST_F(WindowTest, ALongAlertLiesWithinTheScreen)
{
    const std::string box = "QxLongAlert" + std::to_string(::getpid());
    const std::string geometry = ScreenshotFolder() + "/" + box + ".geometry";
    // The damaged-profile alert as the game shows it: one long paragraph, then the notes with paths.
    std::string text =
        "Some saved data could not be used as it was. Files that could not be read were set aside "
        "(renamed to .bad) and damaged entries were reset:\r\r";
    for (int i = 0; i < 4; ++i)
        text += "The profile file /home/someone/with/a/rather/long/folder/name/.local/share/Quandrix/"
                "Quandrix.gam is damaged; it was moved to /home/someone/with/a/rather/long/folder/name/"
                ".local/share/Quandrix/Quandrix.gam.bad.\r\r";
    // The box's size and place, read by another process while it is up (SDL runs it modally here).
    const std::string script =
        "for i in $(seq 100); do w=$(xwininfo -root -tree 2>/dev/null | grep -F '\"" + box +
        "\":' | awk '{print $1}' | head -1); [ -n \"$w\" ] && break; sleep 0.1; done; [ -n \"$w\" ] || exit "
        "1; "
        "sleep 0.5; xwininfo -id $w > '" +
        geometry + "'; xwininfo -root >> '" + geometry + "'; import -window root '" + ScreenshotFolder() +
        "/platform-long-alert.png' 2>/dev/null; timeout 5 xdotool windowfocus $((w)); sleep 0.3; "
        "timeout 5 xdotool key Return";
    testing::internal::CaptureStderr();
    const int helper = SpawnShell(script);
    EXPECT_EQ(MessageBoxA(nullptr, text.c_str(), box.c_str(), 0), 1);
    ASSERT_EQ(WaitShell(helper), 0) << "the alert never appeared";
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("Quandrix.gam.bad."), std::string::npos);
    const std::string g = Shell("cat '" + geometry + "'");
    // The first block is the box, the second the root window (the screen).
    auto field = [&g](const char* name, size_t from)
    {
        const size_t at = g.find(name, from);
        return at == std::string::npos ? -99999 : std::atoi(g.c_str() + at + std::strlen(name));
    };
    const size_t root = g.find("xwininfo: Window id:", 10);
    ASSERT_NE(root, std::string::npos) << g;
    const int x = field("Absolute upper-left X:", 0), y = field("Absolute upper-left Y:", 0);
    const int w = field("Width:", 0), h = field("Height:", 0);
    const int sw = field("Width:", root), sh = field("Height:", root);
    ASSERT_GT(sw, 0) << g;
    EXPECT_GE(x, 0) << g;
    EXPECT_GE(y, 0) << g;
    EXPECT_LE(x + w, sw) << g;
    EXPECT_LE(y + h, sh) << g;
    EXPECT_LT(w, 900) << "lines of about 70 characters make a box far narrower than the screen: " << g;
    Pump(200);
}

TEST_F(WindowTest, ShowCursorWarpsInWindowPixels)
{
    MacTools::HideCursor();
    const Point p{30, 40};
    MacTools::ShowCursor(true, &p);
    Pump(200);
    int ox = 0, oy = 0;
    ASSERT_TRUE(WindowOrigin(wid, ox, oy));
    const std::string loc = Shell("xdotool getmouselocation");
    int x = -1, y = -1;
    ASSERT_EQ(std::sscanf(loc.c_str(), "x:%d y:%d", &x, &y), 2) << loc;
    EXPECT_EQ(x, ox + 40);
    EXPECT_EQ(y, oy + 30);
}

} // namespace
