// The application object: start-up checks, event dispatch, the system lock and input codes.
#include <gtest/gtest.h>

#include <stdexcept>

#include "PlatformKit.h"
#include "platform/MacDisplay.h"
#include "platform/MacTools.h"
#include "platform/Win32.h"

using host::Event;
using Codes = std::vector<std::pair<int, int>>;

namespace
{

// A running game object with the HID keyboard open.
struct EngineTest : ::testing::Test
{
    // Built before the engine and destroyed after it, because members are destroyed in reverse
    // order. The engine therefore has the kit's window and event queue for its whole life.
    PlatformKit k;
    CCustomGameEngine engine;
    void SetUp() override
    {
        k.OpenWindow();
        // The keyboard must be present before OpenHIDKeyboard runs; the Control key tests below
        // depend on an open one.
        hidshim::SetKeyboardPresent(true);
        engine.OpenHIDKeyboard();
        engine.InstallEventHandlers();
        engine.SetIsRunning(true);
    }
};

// Hands each event straight to HandleEventProc with the engine as user data, without going through
// the queue. A result of 0 means handled and -9874 means the event is passed on. Handling and
// effect are separate: deactivation takes a lock and is still reported as not handled.
TEST_F(EngineTest, DispatchTable)
{
    struct Row
    {
        const char* name;
        Event event;
        bool running, locked, fullscreen;
        bool handled, quit;
        // Lock count after the event. A row with locked set starts at 1, so "activation unlocks"
        // goes from 1 to 0, while "deactivation locks" goes from 0 to 1.
        int lockAfter;
    };
    // Neighbouring rows mostly differ in one input, which shows what decides the outcome. The two
    // hide rows differ only in fullscreen, and the two close box rows only in running.
    const Row rows[] = {
        {"hide in window mode", PlatformKit::Cmd(1, "hide"), true, false, false, false, false, 0},
        {"hide in full screen is swallowed", PlatformKit::Cmd(1, "hide"), true, false, true, true, false, 0},
        {"quit command", PlatformKit::Cmd(1, "quit"), true, false, false, true, true, 0},
        {"unknown command", PlatformKit::Cmd(1, "abcd"), true, false, false, false, false, 0},
        {"quit menu item status", PlatformKit::Cmd(2, "quit", 1), true, false, false, true, false, 0},
        {"quit status not from a menu", PlatformKit::Cmd(2, "quit", 0), true, false, false, false, false, 0},
        {"close box", PlatformKit::Ev("wind", 72), true, false, false, true, true, 0},
        {"close box before running", PlatformKit::Ev("wind", 72), false, false, false, false, false, 0},
        {"drawable changed", PlatformKit::Ev("wind", 91), true, false, false, false, false, 0},
        {"deactivation locks", PlatformKit::Ev("appl", 2), true, false, false, false, false, 1},
        {"deactivation before running", PlatformKit::Ev("appl", 2), false, false, false, false, false, 0},
        {"activation unlocks", PlatformKit::Ev("appl", 1), true, true, false, false, false, 0},
        {"menu tracking locks", PlatformKit::Ev("menu", 1), true, false, false, false, false, 1},
        {"menu tracking ends", PlatformKit::Ev("menu", 2), true, true, false, false, false, 0},
        {"private event", PlatformKit::Ev("Priv", FourCC("Priv")), true, false, false, false, false, 0},
    };
    for (const Row& r : rows)
    {
        SCOPED_TRACE(r.name);
        // The lock count is static and would leak from row to row: "deactivation locks" ends at 1,
        // and the row after it expects 0.
        MacGlobals::ResetSystemLock();
        if (r.locked) MacGlobals::LockSystem();
        engine.ClearQuit();
        engine.SetIsRunning(r.running);
        OpaqueContextRef* ctx = nullptr;
        // Full screen needs a listed mode, then SetMode, then a context. The assertion makes sure
        // the row really tests the full screen case.
        if (r.fullscreen)
        {
            k.kit.display.modes = {{640, 480, 32, 60}};
            ASSERT_EQ(MacDisplay::SetMode(true, 640, 480, 32, 0), 1);
            bool aux = false;
            ctx = MacDisplay::CreateScreenContext(0, false, 0, 0, 0, aux);
            ASSERT_TRUE(MacDisplay::IsFullscreen());
        }
        EXPECT_EQ(CMacGameEngine::HandleEventProc(&r.event, &engine), r.handled ? 0 : -9874);
        EXPECT_EQ(engine.IsQuitRequested(), r.quit);
        EXPECT_EQ(MacGlobals::SystemLockCount(), r.lockAfter);
        // Goes back to window mode, or the rows that follow would still run in full screen.
        if (ctx)
        {
            MacDisplay::ReleaseContext(ctx);
            MacDisplay::SetMode(false, 640, 480, 32, 0);
        }
    }
}

// Pass returns whether a quit has been requested: false after an empty pass, true after the quit
// Apple event. With no engine to ask, HandleAppleEvent answers -1708, not handled.
TEST_F(EngineTest, QuitRequestSetsTheFlagAndLoopKeepsRunning)
{
    EXPECT_FALSE(k.Pass({}));
    EXPECT_TRUE(k.Pass({PlatformKit::Ev("aevt", FourCC("quit"))}));
    EXPECT_EQ(CMacGameEngine::HandleAppleEvent(nullptr), -1708);
}

// Two deactivations count up to 2. Three activations then go 1, 0 and stay at 0, so a surplus
// activation cannot leave a negative count that would swallow the next lock.
TEST_F(EngineTest, LockCounterNeverGoesBelowZero)
{
    k.Pass({PlatformKit::Ev("appl", 2), PlatformKit::Ev("appl", 2)});
    EXPECT_EQ(MacGlobals::SystemLockCount(), 2);
    k.Pass({PlatformKit::Ev("appl", 1), PlatformKit::Ev("appl", 1), PlatformKit::Ev("appl", 1)});
    EXPECT_EQ(MacGlobals::SystemLockCount(), 0);
}

// The count runs 1, 1, 2, 1 over the three toggles. If every hide released a lock, the first
// toggle would already bring it to 0 and free the alert's lock.
TEST_F(EngineTest, CursorToggleUnlocksOnlyTheLockItTook)
{
    MacGlobals::LockSystem(); // somebody else's lock (an alert, say)
    ASSERT_TRUE(MacTools::IsCursorVisible());
    k.Pass({PlatformKit::Cmd(1, "Togl")}); // hides: must not release the other lock
    EXPECT_FALSE(MacTools::IsCursorVisible());
    EXPECT_EQ(MacGlobals::SystemLockCount(), 1);
    k.Pass({PlatformKit::Cmd(1, "Togl")}); // shows and locks
    EXPECT_TRUE(MacTools::IsCursorVisible());
    EXPECT_EQ(MacGlobals::SystemLockCount(), 2);
    k.Pass({PlatformKit::Cmd(1, "Togl")}); // hides and unlocks its own
    EXPECT_EQ(MacGlobals::SystemLockCount(), 1);
}

// Covers two separate gates: first the engine is not running, then it is running but the system is
// locked. The recorder is not cleared in between, so the single empty check covers both passes.
TEST_F(EngineTest, InputIsDroppedBeforeRunningAndWhileLocked)
{
    engine.SetIsRunning(false);
    k.Pass({k.Mouse(1, 1, 10, 10), PlatformKit::Key(1, 0, 'a'), PlatformKit::Ev("text", 2)});
    MacGlobals::LockSystem();
    engine.SetIsRunning(true);
    k.Pass({k.Mouse(1, 1, 10, 10), PlatformKit::Key(1, 0, 'a'), PlatformKit::Ctrl(224, true)});
    EXPECT_TRUE(k.rec.sent.empty());
    MacGlobals::UnlockSystem();
    // A Control press that was blocked left nothing behind for the next one.
    k.Pass({PlatformKit::Ctrl(228, true)});
    // Only the right Control appears, as 285. Had the blocked left press been remembered, its code
    // 29 would turn up here too.
    EXPECT_EQ(k.rec.sent, (Codes{{285, 1}, {150, 0}}));
}

// The button is settled at the press and kept until the release. The release carries no Command
// modifier, yet it is sent as 129 and not as the left button's 128; otherwise 129 would stay down.
TEST_F(EngineTest, CommandClickIsTheRightButtonUntilReleased)
{
    k.Pass({k.Mouse(1, 1, 100, 100, host::kCmdKey)});
    k.Pass({k.Mouse(2, 1, 100, 100, 0)}); // Command let go first
    EXPECT_EQ(k.rec.sent, (Codes{{129, 1}, {129, 3}}));
}

// A release is sent wherever the pointer is, here at 900, 900, because the game has already seen
// the press and would otherwise keep the button down. Press and release go in separate passes,
// since a release in the same pass would be held back.
TEST_F(EngineTest, ClicksOutsideTheWindowAreDroppedButReleasesAreNot)
{
    k.Pass({k.Mouse(1, 1, -5, 10), k.Mouse(1, 3, 700, 10)});
    EXPECT_TRUE(k.rec.sent.empty());
    k.Pass({k.Mouse(1, 2, 10, 10)});
    k.Pass({k.Mouse(2, 2, 900, 900)});
    EXPECT_EQ(k.rec.sent, (Codes{{129, 1}, {129, 3}}));
}

// The first pass carries deltas 1, 5 and 5 and sends only the 1; the others are dropped, not added
// up or saved. The next pass sends its own 5, so the limit starts afresh with each pass.
TEST_F(EngineTest, OnlyTheFirstWheelOfAPassCounts)
{
    Event w1 = PlatformKit::Ev("mous", 10), w2 = w1;
    w1.wheelDelta = 1;
    w2.wheelDelta = 5;
    k.Pass({w1, w2, w2});
    k.Pass({w2});
    EXPECT_EQ(k.rec.sent, (Codes{{137, 1}, {137, 5}}));
}

// Works from changes in the modifier state. Shift is still held in the second pass and is not sent
// again, and Option and Command arriving together give a single 0x38 press. Presses are followed
// by a 150 with character 0, releases are not.
TEST_F(EngineTest, ModifierKeysBecomePseudoKeys)
{
    k.Pass({PlatformKit::Mods(host::kShiftKey)});
    k.Pass({PlatformKit::Mods(host::kShiftKey | host::kOptionKey | host::kCmdKey)});
    k.Pass({PlatformKit::Mods(0)});
    EXPECT_EQ(k.rec.sent, (Codes{{0x2A, 1}, {150, 0}, {0x38, 1}, {150, 0}, {0x2A, 3}, {0x38, 3}}));
}

// HID usage 224 becomes 29 and usage 228 becomes 285. Both are down at once in the middle, so each
// release must name its own side.
TEST_F(EngineTest, LeftAndRightControlAreToldApart)
{
    for (const Event& e : {PlatformKit::Ctrl(224, true), PlatformKit::Ctrl(228, true),
                           PlatformKit::Ctrl(224, false), PlatformKit::Ctrl(228, false)})
        k.Pass({e});
    EXPECT_EQ(k.rec.sent, (Codes{{29, 1}, {150, 0}, {285, 1}, {150, 0}, {29, 3}, {285, 3}}));
}

// Does not use the fixture, whose SetUp makes the keyboard present and opens it.
TEST(EngineNoKeyboard, ControlSendsNothingWithoutAKeyboard)
{
    PlatformKit k;
    k.OpenWindow();
    hidshim::SetKeyboardPresent(false);
    {
        CCustomGameEngine engine;
        engine.OpenHIDKeyboard();
        engine.InstallEventHandlers();
        engine.SetIsRunning(true);
        k.Pass({PlatformKit::Ctrl(224, true)});
        k.Pass({PlatformKit::Ctrl(224, false)});
    }
    // Put back only after the inner block has destroyed the engine that was opened without a
    // keyboard.
    hidshim::SetKeyboardPresent(true);
    EXPECT_TRUE(k.rec.sent.empty());
}

// Key kind 1 is a press, 2 a repeat and 3 a release. Key 0x0A has no entry in the key table, so
// its press, its character 0xA7 and its release all send nothing.
TEST_F(EngineTest, KeysSendCodeThenCharacterAndRepeatSendsNothing)
{
    k.Pass({PlatformKit::Key(1, 0x00, 'a'), PlatformKit::Key(2, 0x00, 'a'), PlatformKit::Key(1, 0x0A, 0xA7),
            PlatformKit::Ev("text", 2)});
    k.Pass({PlatformKit::Key(3, 0x00), PlatformKit::Key(3, 0x0A)});
    EXPECT_EQ(k.rec.sent, (Codes{{0x1E, 1}, {150, 'a'}, {0x1E, 3}}));
}

// A release that arrives in the same pass as its press is held back, so the press stands for at
// least one pass. Later input for that key queues behind it, which keeps the order press, release,
// press.
TEST_F(EngineTest, AReleaseInThePassOfItsPressWaitsOnePass)
{
    // Press and release of a key and a button between two frames.
    k.Pass({PlatformKit::Key(1, 0x24, 13), PlatformKit::Key(3, 0x24), k.Mouse(1, 1, 5, 5),
            k.Mouse(2, 1, 5, 5), PlatformKit::Key(1, 0x24, 13)});
    // The second press waits behind the release; its character does not.
    EXPECT_EQ(k.rec.sent, (Codes{{0x1C, 1}, {150, 13}, {128, 1}, {150, 13}}));
    k.rec.sent.clear();
    MacGlobals::LockSystem(); // blocked input never drops a held-back release
    // An empty pass is enough to send what was held back: the key release, the button release,
    // then the second key press. Its character went out in the pass before and is not repeated.
    k.Pass({});
    EXPECT_EQ(k.rec.sent, (Codes{{0x1C, 3}, {128, 3}, {0x1C, 1}}));
}

// Events go directly into the queue because Pass would process all of them. The key is taken
// although a mouse press stands before it; the mouse press and the close request stay queued until
// the full pass.
TEST_F(EngineTest, AKeyboardOnlyPassLeavesOtherEventsForTheNextPass)
{
    for (const Event& e :
         {k.Mouse(1, 1, 10, 10), PlatformKit::Key(1, 0x00, 'a'), PlatformKit::Ev("wind", 72)})
        k.kit.events.queue.push_back(e);
    CMacGameEngine::ProcessKeyboardEvents();
    EXPECT_EQ(k.rec.sent, (Codes{{0x1E, 1}, {150, 'a'}}));
    EXPECT_FALSE(engine.IsQuitRequested());
    EXPECT_TRUE(k.Pass({})); // the close request was kept
    EXPECT_EQ(k.rec.sent, (Codes{{0x1E, 1}, {150, 'a'}, {128, 1}}));
}

TEST_F(EngineTest, FirstMovementSeedsThePosition)
{
    Event m = k.Mouse(5, 0, 40, 30);
    // A Mac Point lists the vertical part first, so this is 2 down and 3 across. That is why 131,
    // the horizontal movement, gets 3 and 132 gets 2.
    m.delta = Point{2, 3};
    k.Pass({m});
    m = k.Mouse(6, 0, 50, 35);
    m.delta = Point{5, 10};
    k.Pass({m});
    // Only the first movement seeds the position. The second, of another event kind, sends its
    // deltas and position in the same way but adds no seed.
    EXPECT_EQ(k.rec.seeds, (Codes{{40, 30}}));
    EXPECT_EQ(k.rec.sent,
              (Codes{{131, 3}, {132, 2}, {133, 40}, {134, 30}, {131, 10}, {132, 5}, {133, 50}, {134, 35}}));
    EXPECT_EQ(k.rec.video, (Codes{{40, 30}, {50, 35}}));
}

// The exception is caught inside HandleEventProc and becomes -9874 instead of reaching the caller.
// The same object also refuses to quit, which HandleAppleEvent reports as -128 without setting the
// quit flag.
TEST_F(EngineTest, AThrowingHandlerLeavesTheEventUnhandled)
{
    struct Throwing : CCustomGameEngine
    {
        void DoKeyDown(unsigned char, unsigned long) override { throw std::runtime_error("boom"); }
        bool IsQuitAvailable() override { return false; }
    } t;
    t.SetIsRunning(true);
    const Event e = PlatformKit::Key(1, 0);
    EXPECT_EQ(CMacGameEngine::HandleEventProc(&e, &t), -9874);
    EXPECT_EQ(CMacGameEngine::HandleAppleEvent(&t), -128);
    EXPECT_FALSE(t.IsQuitRequested());
    engine.InstallEventHandlers();
}

// The blank after the last argument is kept as well. With a count of 0 the argument array is not
// needed and may be null.
TEST(Engine, CommandLineHasOneBlankAfterEachArgument)
{
    char p[] = "P", a[] = "A";
    char* argv[] = {p, a};
    EXPECT_EQ(CCustomGameEngine::BuildCommandLine(2, argv), "P A ");
    EXPECT_EQ(CCustomGameEngine::BuildCommandLine(0, nullptr), "");
}

// The result is three times the soft limit, but no more than the hard limit. Three times inf / 2
// does not fit in 64 bits: it would wrap to 2^63 - 3, just below the old limit, so it must
// saturate first and then be capped.
TEST(Engine, StackLimitTriplesWithinTheHardLimit)
{
    const uint64_t inf = ~0ull;
    struct Row
    {
        uint64_t soft, hard, want;
    } rows[] = {
        {8 << 20, inf, 24 << 20},      // tripled
        {8 << 20, 16 << 20, 16 << 20}, // capped
        {inf, inf, inf},               // unlimited stays unlimited
        {inf / 2, inf, inf},           // saturates instead of wrapping
        {inf / 2, inf - 1, inf - 1},
        {inf / 2, 1ull << 40, 1ull << 40},
    };
    for (const Row& r : rows)
        EXPECT_EQ(TripledStackLimit(r.soft, r.hard, inf), r.want) << r.soft;
}

// The same Mac key code gives different results by language: key 6 is 0x2C in table 0, 0x11 in
// table 1 and 0x15 in table 2. Table 2 swaps keys 6 and 16 against table 0. Codes without an
// entry, such as 0x0A or 200, give 0.
TEST(Engine, KeyTablesByLanguage)
{
    struct Row
    {
        int lang;
        unsigned vk;
        int dik;
    } rows[] = {
        {0, 0x00, 0x1E}, {0, 0x24, 0x1C}, {0, 0x35, 0x01}, {0, 0x31, 0x39}, {0, 0x4C, 0x9C}, {0, 0x7E, 0xC8},
        {0, 0x0A, 0},    {0, 0x3C, 0},    {0, 200, 0},     {0, 6, 0x2C},    {0, 16, 0x15},   {2, 6, 0x15},
        {2, 16, 0x2C},   {1, 0, 0x10},    {1, 6, 0x11},    {1, 12, 0x1E},   {1, 13, 0x2C},   {1, 41, 0x32},
        {1, 43, 0x27},   {1, 46, 0x33},   {1, 16, 0x15},   {2, 0, 0x1E},
    };
    for (const Row& r : rows)
        EXPECT_EQ(TranslateKeyCodeToDIKFor(r.lang, r.vk), r.dik) << r.lang << " " << r.vk;
}

TEST(Engine, TableIsChosenOnceByTheLanguageCode)
{
    PlatformKit k(true, "2");
    // Shows that the language code from the string table picks the key table: with code 2, key 6
    // gives 0x15, where table 0 would give 0x2C.
    EXPECT_EQ(TranslateKeyCodeToDIK(6), 0x15);
}

// ---- start-up ----

struct StartupCase
{
    // Also becomes the suffix of the test name, where gtest accepts only letters, digits and
    // underscores.
    const char* name;
    uint16_t version;
    bool movies;
    // Empty when the volume flags cannot be read. That does not stop the start, only a definite
    // true does.
    std::optional<bool> readOnly;
    bool dataFolder;
    const char* alert; // nullptr = passes
};

class StartupTest : public ::testing::TestWithParam<StartupCase>
{
};

// The order is version, movies, read-only volume, data folder. The case "unknown" fails all four
// and shows only the version alert, and "no_movies" fails the last three and shows only the movies
// alert. Version 0x1038 is refused and 0x1039 passes.
TEST_P(StartupTest, ChecksInOrder)
{
    const StartupCase& c = GetParam();
    PlatformKit k(c.dataFolder);
    k.kit.info.version = c.version;
    k.kit.info.movies = c.movies;
    k.kit.info.readOnly = c.readOnly;
    CCustomGameEngine engine;
    EXPECT_EQ(engine.Initialize(), c.alert == nullptr);
    if (c.alert)
    {
        // Exactly one alert proves that checking stops at the first failure. It is an ASSERT
        // because the next lines read element 0.
        ASSERT_EQ(k.kit.dialogs.shown.size(), 1u);
        EXPECT_EQ(k.kit.dialogs.shown[0].message, c.alert);
        EXPECT_EQ(k.kit.dialogs.shown[0].icon, host::AlertIcon::Stop);
    }
    else
    {
        EXPECT_TRUE(k.kit.dialogs.shown.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Platform, StartupTest,
    ::testing::Values(StartupCase{"old", 0x1038, true, false, true, "Quandrix needs a newer system."},
                      StartupCase{"unknown", 0, false, true, false, "Quandrix needs a newer system."},
                      StartupCase{"oldest_supported", 0x1039, true, false, true, nullptr},
                      StartupCase{"no_movies", 0x1049, false, true, false, "No movies."},
                      StartupCase{"read_only", 0x1049, true, true, true, "Quandrix cannot run from here."},
                      StartupCase{"flags_unreadable", 0x1049, true, std::nullopt, true, nullptr},
                      StartupCase{"no_data", 0x1049, true, false, false, "Quandrix misses Data (QX)."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Startup, AFailedCheckEndsWithoutAWindowAndStatusOne)
{
    PlatformKit k(false);
    CCustomGameEngine engine;
    char arg0[] = "quandrix";
    char* argv[] = {arg0};
    engine.Run(1, argv);
    EXPECT_EQ(engine.ExitStatus(), kExitStartupCheck);
    EXPECT_FALSE(k.kit.display.window);
}

// Checks the command line that Run builds, trailing blank included, and processes events once from
// inside the call, as a game loop would.
int StubWinMain(void*, void*, char* line, int)
{
    static std::string seen;
    seen = line;
    EXPECT_EQ(seen, "quandrix go ");
    CMacGameEngine::ProcessAllEvents();
    return 0;
}

TEST(Startup, RunChangesIntoTheDataFolderAndCallsWinMain)
{
    PlatformKit k;
    char cwd[1024];
    // Run changes the working directory of the whole process. It is saved here and restored below,
    // or later tests would start inside this test's folder.
    ASSERT_TRUE(::getcwd(cwd, sizeof cwd));
    SetWinMainProc(&StubWinMain);
    CCustomGameEngine engine;
    char arg0[] = "quandrix", arg1[] = "go";
    char* argv[] = {arg0, arg1};
    EXPECT_EQ(engine.Run(2, argv), 0);
    char now[1024];
    ASSERT_TRUE(::getcwd(now, sizeof now));
    EXPECT_EQ(std::string(now), k.tree + "/Data");
    EXPECT_EQ(engine.ExitStatus(), kExitOk);
    EXPECT_EQ(k.kit.display.title, "Quandrix");
    EXPECT_FALSE(k.kit.display.window); // released after the loop
    ASSERT_EQ(::chdir(cwd), 0);
    // The procedure is set globally, so it is cleared for the tests that follow.
    SetWinMainProc(nullptr);
}

// An exception from WinMain does not leave Run: it becomes an exit status plus a text on stderr. A
// plain return value from WinMain is passed through unchanged.
TEST(Startup, ExitStatusFollowsHowTheRunEnded)
{
    struct Row
    {
        const char* name;
        WinMainProc winMain;
        OSStatus displayInit;
        bool windowFails;
        int status;
        const char* stderrHas;
    } rows[] = {
        {"normal quit", [](void*, void*, char*, int) { return 0; }, 0, false, kExitOk, ""},
        {"WinMain's own status", [](void*, void*, char*, int) { return 1; }, 0, false, 1, ""},
        {"exception from the game",
         [](void*, void*, char*, int) -> int { throw std::runtime_error("game broke"); }, 0, false,
         kExitException, "game broke"},
        {"error status from the game", [](void*, void*, char*, int) -> int { ThrowError_(-108); }, 0, false,
         kExitException, "-108"},
        {"video system cannot start", nullptr, -1, false, kExitDisplay, "display"},
        {"window cannot be made", nullptr, 0, true, kExitDisplay, "status"},
    };
    for (const Row& r : rows)
    {
        SCOPED_TRACE(r.name);
        PlatformKit k;
        char cwd[1024];
        ASSERT_TRUE(::getcwd(cwd, sizeof cwd));
        k.kit.display.initStatus = r.displayInit;
        k.kit.display.failWindow = r.windowFails;
        // The two display rows have no procedure of their own and get one that returns 0. If the
        // display failure were ignored, the run would end with a status of 0 and the row would
        // fail.
        SetWinMainProc(r.winMain ? r.winMain : [](void*, void*, char*, int) { return 0; });
        CCustomGameEngine engine;
        char arg0[] = "quandrix";
        char* argv[] = {arg0};
        testing::internal::CaptureStderr();
        engine.Run(1, argv);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(engine.ExitStatus(), r.status);
        EXPECT_NE(err.find(r.stderrHas), std::string::npos) << err;
        ASSERT_EQ(::chdir(cwd), 0);
        SetWinMainProc(nullptr);
    }
}

} // namespace
