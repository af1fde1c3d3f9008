// Alerts, cursor, system queries, file and string utilities, the debug print and the log.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <thread>

#include "PlatformKit.h"
#include "platform/AlertService.h"
#include "platform/MacDebug.h"
#include "platform/MacDisplay.h"
#include "platform/MacFeatures.h"
#include "platform/MacFiles.h"
#include "platform/MacTools.h"

namespace
{

// ---- alerts ----

TEST(Alerts, GuardsTextsAndLocking)
{
    // Each row sets the host state and the dialog's answer, then names the expected outcome. Only
    // answer 1 from a box that was really shown counts as yes: the last two rows also hold 1 but
    // expect no, because the dialog backend must not be asked there.
    struct Row
    {
        const char* name;
        bool mainThread, fullscreen;
        // 1 is the confirming button and 2 is Cancel. The empty optional stands for a box that
        // failed to appear, which must count as a refusal and not as consent.
        std::optional<int> answer;
        bool shown, questionYes;
    } rows[] = {
        {"main thread, window mode, OK", true, false, 1, true, true},
        {"Cancel", true, false, 2, true, false},
        {"box could not be shown", true, false, std::nullopt, true, false},
        {"secondary thread", false, false, 1, false, false},
        {"full screen", true, true, 1, false, false},
    };
    for (const Row& r : rows)
    {
        SCOPED_TRACE(r.name);
        PlatformKit k;
        k.OpenWindow();
        OpaqueContextRef* ctx = nullptr;
        // The full-screen row offers the fake display one mode of 640 by 480, switches to it and
        // creates a screen context, so the alerts meet a real full-screen state. ctx stays null in
        // the other rows, which is why the release at the end of the pass is conditional.
        if (r.fullscreen)
        {
            k.kit.display.modes = {{640, 480, 24, 60}};
            MacDisplay::SetMode(true, 640, 480, 32, 0);
            bool aux;
            ctx = MacDisplay::CreateScreenContext(0, false, 0, 0, 0, aux);
        }
        k.kit.info.mainThread = r.mainThread;
        k.kit.dialogs.answer = r.answer;
        testing::internal::CaptureStderr();
        MacTools::MessageAlert("Message", "Detail", true);
        const bool yes = MacTools::QuestionAlert("Sure?", nullptr);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find("Message: Detail"), std::string::npos); // always on stderr
        EXPECT_NE(err.find("Sure?"), std::string::npos);
        EXPECT_EQ(yes, r.questionYes);
        // The lock has to be balanced whether or not a box appeared. In the rows that show one,
        // lockDuring below records that the count was 1 while the box was up.
        EXPECT_EQ(MacGlobals::SystemLockCount(), 0);
        if (r.shown)
        {
            // Two alerts were raised, so entry 0 is the message and entry 1 the question. The
            // message passed true as its last argument and gets the Stop icon; the question gets
            // Caution and a Cancel button.
            ASSERT_EQ(k.kit.dialogs.shown.size(), 2u);
            const auto& a = k.kit.dialogs.shown[0];
            EXPECT_EQ(a.icon, host::AlertIcon::Stop);
            EXPECT_EQ(a.message, "Message");
            EXPECT_EQ(a.detail, "Detail");
            EXPECT_FALSE(a.cancel);
            EXPECT_EQ(a.lockDuring, 1);
            EXPECT_EQ(k.kit.dialogs.shown[1].icon, host::AlertIcon::Caution);
            EXPECT_TRUE(k.kit.dialogs.shown[1].cancel);
            // A null detail reaches the dialog as no detail at all, which is different from an
            // empty one.
            EXPECT_FALSE(k.kit.dialogs.shown[1].hasDetail);
            EXPECT_GE(k.kit.display.focusTaken, 2); // the game window gets the focus back
        }
        else
        {
            EXPECT_TRUE(k.kit.dialogs.shown.empty());
        }
        if (ctx) MacDisplay::ReleaseContext(ctx);
    }
}

// The choice is made by validity. In the first alert the byte E9 ends the text without forming a
// UTF-8 sequence, so the text is read as Latin-1 and E9 becomes C3 A9. The question already holds
// C3 A9 pairs, and converting it again would garble it. The copy on stderr is converted in the
// same way as the box.
TEST(Alerts, TextsThatAreNotUtf8AreShownAsLatin1)
{
    PlatformKit k;
    k.OpenWindow();
    testing::internal::CaptureStderr();
    MacTools::MessageAlert("Caf\xe9", "cr\xe8me", false);   // the game's ISO-8859-1 texts
    MacTools::QuestionAlert("\xc3\xa9t\xc3\xa9?", nullptr); // already UTF-8: unchanged
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("Caf\xc3\xa9: cr\xc3\xa8me"), std::string::npos);
    ASSERT_EQ(k.kit.dialogs.shown.size(), 2u);
    EXPECT_EQ(k.kit.dialogs.shown[0].message, "Caf\xc3\xa9");
    EXPECT_EQ(k.kit.dialogs.shown[0].detail, "cr\xc3\xa8me");
    EXPECT_EQ(k.kit.dialogs.shown[1].message, "\xc3\xa9t\xc3\xa9?");
}

// The exception has to pass through MessageAlert to the caller, with the lock and the "alert up"
// flag undone on the way. A count left at 1 would keep the system lock held after the alert is
// gone.
TEST(Alerts, UnlockEvenWhenTheDialogThrows)
{
    PlatformKit k;
    k.kit.dialogs.throwOnShow = true;
    testing::internal::CaptureStderr();
    EXPECT_THROW(MacTools::MessageAlert("x", nullptr, false), std::runtime_error);
    // The captured text is not needed; the call is here to end the capture.
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(MacGlobals::SystemLockCount(), 0);
    EXPECT_FALSE(host::AlertUp());
}

// The box title becomes the alert's message and the box text its detail. With an empty title, as
// in the "Leave?" calls, the text moves up to be the message.
TEST(Alerts, MessageBoxGoesThroughTheService)
{
    PlatformKit k;
    MacTools::InstallAlertService();
    MacTools::HideCursor();
    testing::internal::CaptureStderr();
    EXPECT_EQ(MessageBoxA(nullptr, "YOU MUST SELECT A PLAYER!", "ERROR!", 0), 1);
    k.kit.dialogs.answer = 2;
    // Type 4 is a Yes/No box, so the dialog's second button must come back as 7, the Windows code
    // for No. Type 1 below is OK/Cancel, where the first button comes back as 1.
    EXPECT_EQ(MessageBoxA(nullptr, "Leave?", "", 4), 7);
    k.kit.dialogs.answer = 1;
    EXPECT_EQ(MessageBoxA(nullptr, "Leave?", "", 1), 1);
    testing::internal::GetCapturedStderr();
    // The installed service outlives the test body unless it is taken out, and later tests would
    // then still go through it.
    SetAlertService(nullptr);
    ASSERT_EQ(k.kit.dialogs.shown.size(), 3u);
    EXPECT_EQ(k.kit.dialogs.shown[0].message, "ERROR!");
    EXPECT_EQ(k.kit.dialogs.shown[0].detail, "YOU MUST SELECT A PLAYER!");
    EXPECT_EQ(k.kit.dialogs.shown[0].icon, host::AlertIcon::Note);
    EXPECT_EQ(k.kit.dialogs.shown[1].message, "Leave?");
    EXPECT_FALSE(MacTools::IsCursorVisible()); // hidden again after the alerts
}

// ---- cursor ----

TEST(Cursor, ShowOnlyWhenHiddenAndWarpInWindowPixels)
{
    PlatformKit k;
    auto& c = k.kit.cursor;
    // Point holds the vertical value first, so {20, 10} is y 20 and x 10. The recorded warp below
    // is an (x, y) pair and therefore reads {10, 20}.
    const Point p{20, 10};
    MacTools::ShowCursor(true, &p); // already visible: nothing, no warp
    EXPECT_TRUE(c.warps.empty());
    MacTools::HideCursor();
    EXPECT_FALSE(c.visible);
    MacTools::ShowCursor(true, &p);
    // The list holds one entry although ShowCursor was called twice with a point: the call made
    // while the cursor was visible added none.
    EXPECT_EQ(c.warps, (std::vector<std::pair<int, int>>{{10, 20}}));
    EXPECT_TRUE(c.visible);
    EXPECT_EQ(c.ids.back(), 0); // the arrow
    MacTools::HideCursor();
    {
        // The guard shows the cursor for its scope and then puts back the state it found, here
        // hidden. The second guard below starts with a visible cursor and must leave it visible,
        // so the destructor cannot simply hide it.
        StShowCursor shown;
        EXPECT_TRUE(MacTools::IsCursorVisible());
    }
    EXPECT_FALSE(MacTools::IsCursorVisible());
    MacTools::ShowCursor(false, nullptr);
    {
        StShowCursor shown;
    }
    EXPECT_TRUE(MacTools::IsCursorVisible());
}

// ---- system queries ----

TEST(Features, VersionAndSelectors)
{
    PlatformKit k;
    // The version is packed as two BCD digits for the major number and one hex digit each for
    // minor and bug fix. 0x104B gives 10, 4 and 11: the last digit B is a plain hex value, not
    // BCD.
    struct Row
    {
        uint16_t v;
        int major, minor, bug;
    } rows[] = {{0x104B, 10, 4, 11}, {0x1039, 10, 3, 9}, {0x1049, 10, 4, 9}};
    for (const Row& r : rows)
    {
        // The version is cached after the first query, so without this reset the second and third
        // rows would still see the first row's value.
        MacFeatures::ResetForTests();
        k.kit.info.version = r.v;
        int a, b, c;
        MacFeatures::GetSystemVersion(a, b, c);
        EXPECT_EQ(a, r.major);
        EXPECT_EQ(b, r.minor);
        EXPECT_EQ(c, r.bug);
    }
    k.kit.info.version = 0x1000; // cached: not asked again
    EXPECT_EQ(MacFeatures::GetSystemVersion(), 0x1049);
    k.kit.info.gestalt[FourCC("x86f")] = 1u << 25;
    EXPECT_TRUE(MacFeatures::IsSSEAvailable());
    // Bit numbers wrap at 32: 25 + 32 = 57 tests the same bit 25 that was set above.
    EXPECT_TRUE(MacFeatures::HasGestaltAttribute(FourCC("x86f"), 25 + 32));
    EXPECT_FALSE(MacFeatures::HasGestaltSelector(FourCC("nope")));
    EXPECT_FALSE(MacFeatures::IsAltiVecAvailable());
    EXPECT_EQ(MacTools::BCDToByte(0x10), 10);
    // Each hex digit is one decimal digit: 0x99 is 9 * 10 + 9 = 99.
    EXPECT_EQ(MacTools::BCDToByte(0x99), 99);
    // Speed and memory size depend on what the host reports, so the checks ask only for values
    // above zero.
    EXPECT_GT(MacFeatures::GetCPUSpeedInGHz(), 0.0f);
    EXPECT_GT(MacFeatures::GetMemorySizeInMB(), 0u);
}

TEST(Features, TheRealHostIsASupportedSystemWithSSE)
{
    EXPECT_EQ(host::PosixHostInfo().SystemVersionBCD(), 0x1049);
    // value_or(0) turns a missing answer into a failed check instead of reading an empty optional.
    EXPECT_TRUE(host::PosixHostInfo().Gestalt(FourCC("x86f")).value_or(0) & (1u << 25));
    EXPECT_TRUE(host::PosixHostInfo().ExecutablePath().has_value());
}

// ---- keys and text ----

TEST(Features, TheSdlHostIsSupportedWithTheLibraryItWasBuiltWith)
{
    host::InstallSdlServices();
    // Comparing with an optional makes an absent answer fail just like a wrong number.
    EXPECT_EQ(host::Get().host->Gestalt(FourCC("sysv")), std::optional<uint32_t>(0x1049));
    EXPECT_TRUE(host::Get().host->Gestalt(FourCC("x86f")).has_value()); // the rest as on POSIX
    // Empty services replace the SDL ones, so that later tests do not run on them by accident.
    host::Install(host::Services{});
}

TEST(KeysAndText, ScancodesAndFixedCharacters)
{
    // vk is the Mac virtual key code, or -1 where the scancode gives no key. The fixed values are
    // the characters sent without and with Control, 0 meaning none. For letters the Control value
    // is the place in the alphabet: scancode 4 gives 1 and 29 gives 26, the scancode minus 3.
    struct Row
    {
        int scancode, vk;
        uint8_t fixed, controlFixed;
    } rows[] = {
        {4, 0x00, 0, 1},      // a; Control+a = 1
        {29, 0x06, 0, 26},    // z
        {30, 0x12, 0, 0},     // 1
        {40, 0x24, 13, 13},   // Return
        {88, 0x4C, 3, 3},     // keypad Enter
        {41, 0x35, 27, 27},   // Escape
        {76, 0x75, 127, 127}, // forward Delete
        {80, 0x7B, 28, 28},   // Left
        {82, 0x7E, 30, 30},   // Up
        {62, 0x60, 16, 16},   // F5
        {100, 0x0A, 0, 0},    // ISO section key
        {70, -1, 0, 0},       // Print Screen: nothing
        {224, -1, 0, 0},      // Control is never a raw key
    };
    for (const Row& r : rows)
    {
        EXPECT_EQ(host::ScancodeToVK(r.scancode), r.vk) << r.scancode;
        EXPECT_EQ(host::FixedKeyChar(r.scancode, false), r.fixed) << r.scancode;
        EXPECT_EQ(host::FixedKeyChar(r.scancode, true), r.controlFixed) << r.scancode;
    }
    // Every mapped scancode gives a key the tables know (or the section key, which sends nothing).
    for (int sc = 0; sc < 256; ++sc)
    {
        // A scancode that is added to the key map but has no entry in the DIK table fails here,
        // and the message names it.
        const int vk = host::ScancodeToVK(sc);
        if (vk >= 0 && vk != 0x0A)
        {
            EXPECT_NE(TranslateKeyCodeToDIKFor(0, vk), 0) << sc;
        }
    }
}

TEST(KeysAndText, Encodings)
{
    EXPECT_EQ(host::FirstLatin1("a"), 'a');
    // The two bytes C3 A9 combine to E9, and the x after them is ignored. A lone C3 further down
    // is an unfinished sequence and gives 0, the same as empty text.
    EXPECT_EQ(host::FirstLatin1("\xC3\xA9x"), 0xE9);
    EXPECT_EQ(host::FirstLatin1("\xE2\x82\xAC"), 0); // the euro sign has no Latin-1 byte
    EXPECT_EQ(host::FirstLatin1(""), 0);
    EXPECT_EQ(host::FirstLatin1("\xC3"), 0);
    EXPECT_EQ(host::Latin1ToUtf8("caf\xE9"), "caf\xC3\xA9");
    // Text that is already valid UTF-8 comes back unchanged, so converting twice does no harm.
    EXPECT_EQ(host::Latin1ToUtf8("caf\xC3\xA9"), "caf\xC3\xA9");
    EXPECT_EQ(host::Latin1ToUtf8("plain"), "plain");
}

// ---- files and strings ----

TEST(Files, CleanDuplicatesAndRemoveDirectory)
{
    char out[64];
    MacFiles::CleanDuplicates("a//b\\\\c/\\d", out);
    EXPECT_STREQ(out, "a/b\\c/\\d");
    TempDir d;
    // victim lies beside the tree and is reached from it through a link only. A delete that
    // followed links would empty it.
    d.Write("victim/keep.txt", "outside");
    d.Write("tree/a/b/c.txt", "x");
    d.Write("tree/file.txt", "y");
    ASSERT_EQ(::symlink((d.path + "/victim").c_str(), (d.path + "/tree/link").c_str()), 0);
    // A path that names a file is refused with -50, the Mac parameter error, as is a missing path
    // at the end of the test. The next call uses a backslash, which must work as a separator.
    EXPECT_EQ(MacFiles::RemoveDirectoryA((d.path + "/tree/file.txt").c_str()), -50);
    EXPECT_EQ(MacFiles::RemoveDirectoryA((d.path + "\\tree").c_str()), 0);
    struct stat st;
    EXPECT_NE(::lstat((d.path + "/tree").c_str(), &st), 0);
    EXPECT_EQ(::lstat((d.path + "/victim/keep.txt").c_str(), &st), 0); // the link was not followed
    EXPECT_EQ(MacFiles::RemoveDirectoryA((d.path + "/missing").c_str()), -50);
}

TEST(Files, RemoveDirectoryGoesOnAfterAFailureAndReturnsIt)
{
    TempDir d;
    d.Write("tree/a/stuck.txt", "x");
    d.Write("tree/b/c.txt", "y");
    d.Write("tree/z.txt", "z");
    const std::string stuck = d.path + "/tree/a/stuck.txt";
    // An item that cannot be deleted, even by root: an immutable file (where the file system has them).
    if (std::system(("chattr +i '" + stuck + "' 2>/dev/null").c_str()) != 0)
        GTEST_SKIP() << "no immutable files here";
    // Folder a cannot go while it holds the stuck file, and neither can tree. Those follow-on
    // failures must not replace the first error, which comes back as a negated errno.
    const OSStatus s = MacFiles::RemoveDirectoryA((d.path + "/tree").c_str());
    // The flag is cleared before the checks, so the file can be deleted again even when one of
    // them fails.
    std::system(("chattr -i '" + stuck + "'").c_str());
    EXPECT_EQ(s, -EPERM); // the first failure, never success
    struct stat st;
    EXPECT_EQ(::lstat(stuck.c_str(), &st), 0);
    EXPECT_NE(::lstat((d.path + "/tree/b").c_str(), &st), 0); // the rest was still deleted
    EXPECT_NE(::lstat((d.path + "/tree/z.txt").c_str(), &st), 0);
}

TEST(Files, MappedFileThroughASymlink)
{
    TempDir d;
    d.Write("data.bin", "0123456789");
    ASSERT_EQ(::symlink((d.path + "/data.bin").c_str(), (d.path + "/l").c_str()), 0);
    CMMapFile m;
    ASSERT_TRUE(m.Open((d.path + "/l").c_str()));
    EXPECT_EQ(m.GetSize(), 10u);
    EXPECT_EQ(*static_cast<const char*>(m.GetPtr(9)), '9');
    // The ten bytes have offsets 0 to 9. Offset 10 is one past the end and must give null, as does
    // every offset asked for after Close.
    EXPECT_EQ(m.GetPtr(10), nullptr);
    m.Close();
    EXPECT_EQ(m.GetPtr(0), nullptr);
    EXPECT_FALSE(m.Open((d.path + "/none").c_str()));
    // A folder can be opened for reading on POSIX but not mapped, so Open has to refuse it.
    EXPECT_FALSE(m.Open(d.path.c_str()));
}

TEST(Strings, PascalStrings)
{
    Str255 a, b;
    a[0] = 200;
    std::memset(a + 1, 'a', 200);
    b[0] = 100;
    std::memset(b + 1, 'b', 100);
    // The first string is appended to the second. 100 + 200 characters exceed what a length byte
    // can hold, so the result is cut at 255: 100 b followed by 155 a.
    PStringCat(a, b);
    EXPECT_EQ(b[0], 255);
    EXPECT_EQ(b[255], 'a');
    // Four bytes leave room for the length byte and three characters.
    unsigned char small[4];
    PStringCopy(b, small, sizeof small);
    EXPECT_EQ(small[0], 3); // the length says what was copied
    Str255 t = {6, 'x', '^', '0', 'y', '\n', 'z'};
    const Str255 r = {2, 'A', 'B'};
    // The marker ^0 is replaced by the two characters AB, so the length stays 6. The line feed is
    // then at index 5, where PStringClean turns it into a carriage return.
    PStringSub(t, r);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(t + 1), t[0]), "xABy\nz");
    PStringClean(t);
    EXPECT_EQ(t[5], '\r');
    EXPECT_EQ(CFStringGetNumber("42abc"), 42);
    EXPECT_EQ(CFStringGetNumber("abc"), 0);
    EXPECT_TRUE(CFStringGetBoolean("TRUE"));
    EXPECT_FALSE(CFStringGetBoolean("yes"));
    std::string s = "a-b-c";
    // The replacement comes before the text to look for: each - becomes +.
    MacStrings::SubstituteString(s, "+", "-");
    EXPECT_EQ(s, "a+b+c");
    // The conversion works in place and the text grows from four bytes to five, so the buffer
    // needs spare room beyond the original string.
    char mac[8] = "caf\x8E"; // Mac Roman e acute
    ASSERT_TRUE(MacStrings::TranslateCString(mac, sizeof mac, kTextEncodingMacRoman, kTextEncodingUTF8));
    EXPECT_STREQ(mac, "caf\xC3\xA9");
    char dst[5];
    ASSERT_TRUE(
        MacStrings::TranslateString("abcdef", kTextEncodingUTF8, dst, sizeof dst, kTextEncodingMacRoman));
    EXPECT_STREQ(dst, "abc");
}

TEST(Strings, FileSystemNamesInUtf16)
{
    HFSUniStr255 u{};
    MacStrings::GetHFSUniStr255("Caf\xc3\xa9", u);
    // The length counts UTF-16 units, not bytes: the five UTF-8 bytes make four units.
    ASSERT_EQ(u.length, 4);
    EXPECT_EQ(u.unicode[3], 0xE9);
    char out[8];
    MacStrings::GetCString(u, out, sizeof out);
    EXPECT_STREQ(out, "Caf\x8e"); // Mac Roman e acute
    // Four characters need five bytes with the terminator. The result is emptied instead of cut,
    // since a shortened file name could name another file. One character without a Mac Roman form
    // empties it as well.
    MacStrings::GetCString(u, out, 4);
    EXPECT_STREQ(out, ""); // does not fit
    u.unicode[1] = 0x4E2D; // no Mac Roman character
    MacStrings::GetCString(u, out, sizeof out);
    EXPECT_STREQ(out, "");
    MacStrings::GetHFSUniStr255(std::string(300, 'x'), u);
    EXPECT_EQ(u.length, 255);
}

TEST(Files, SetDirectoryGuard)
{
    TempDir d;
    char before[1024];
    ASSERT_TRUE(::getcwd(before, sizeof before));
    {
        StSetDirectory guard(d.path.c_str());
        EXPECT_TRUE(guard.Changed());
        char now[1024];
        ASSERT_TRUE(::getcwd(now, sizeof now));
        // getcwd returns the path with links resolved, so this comparison needs a temporary folder
        // whose path contains none.
        EXPECT_EQ(std::string(now), d.path);
    }
    char after[1024];
    ASSERT_TRUE(::getcwd(after, sizeof after));
    EXPECT_STREQ(after, before);
    StSetDirectory missing((d.path + "/none").c_str());
    EXPECT_FALSE(missing.Changed());
}

// ---- diagnostics ----

TEST(Diagnostics, DebugPrintIsSilentAndTextIsData)
{
    std::vector<std::string> got;
    MacDebug::SetDebugSink([&](const std::string& s) { got.push_back(s); });
    MacDebug::DebugMessage("100% %s %n");
    MacDebug::DebugMessage(-43, "f.cpp", 7);
    // The join makes sure that the thread has finished before the sink, which refers to the local
    // vector, is removed.
    std::thread([] { MacDebug::DebugMessage("bg"); }).join();
    MacDebug::SetDebugSink(nullptr);
    // Only the two messages of this thread are required and compared. The check leaves open
    // whether the one from the other thread reaches the sink.
    ASSERT_GE(got.size(), 2u);
    EXPECT_EQ(got[0], "100% %s %n");
    EXPECT_EQ(got[1], "OS Error: -43, File: f.cpp, Line: 7");
}

TEST(Diagnostics, LogWritesTextUnchanged)
{
    TempDir d;
    CMacLogFile log;
    ASSERT_TRUE(log.InitLogFileAt(d.path + "/log.txt"));
    log.WriteMessage("50% done");
    log.WriteMessage("line\n");
    // An empty message leaves no line. A missing newline is added, one already there is not
    // doubled, and the 4000 characters below are cut to 2999 plus a newline.
    log.WriteMessage("");
    log.WriteMessage(std::string(4000, 'x').c_str());
    // The log is closed before it is read back, so that buffered text is in the file.
    log.Close();
    std::ifstream in(d.path + "/log.txt");
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(all, "50% done\nline\n" + std::string(2999, 'x') + "\n");
}

} // namespace
