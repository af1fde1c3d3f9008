// The Windows-style services: clocks on an injected source, message boxes through a recording alert
// service, alert text cleaning, critical sections across threads, directory search on a temporary
// tree, the string extensions and the path-cleaning file calls.
#include "platform/AlertService.h"
#include "platform/Win32.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace
{

// ---------------------------------------------------------------------------------------------------
// Clocks
// ---------------------------------------------------------------------------------------------------

uint64_t g_fakeMicros = 0; // value of the injected clock
// The clock source takes no arguments, so the time lives in a global. A test moves the clock by
// assigning g_fakeMicros and no real time passes.
uint64_t FakeClock()
{
    return g_fakeMicros;
}

// Installs the fake clock for one test.
struct FakeClockScope
{
    FakeClockScope() { Win32SetMicrosecondsSource(FakeClock); }
    // Null brings the real clock back. Done in the destructor, it also happens when a failed
    // ASSERT leaves the test early, and the real-clock test depends on it.
    ~FakeClockScope() { Win32SetMicrosecondsSource(nullptr); }
};

TEST(Clock, PerformanceCounterOnInjectedClock)
{
    FakeClockScope scope;
    LARGE_INTEGER f, c;
    EXPECT_EQ(QueryPerformanceFrequency(&f), 1);
    // With a frequency of one million, one count is one microsecond, so the counter must return
    // the injected value unscaled.
    EXPECT_EQ(f.QuadPart, 1000000);
    // The value needs more than 32 bits on purpose: it splits into the low part 0x23456789 and the
    // high part 1, which checks that the halves are in the right order.
    g_fakeMicros = 0x123456789ULL;
    EXPECT_EQ(QueryPerformanceCounter(&c), 1);
    EXPECT_EQ(c.QuadPart, 0x123456789LL);
    EXPECT_EQ(c.LowPart, 0x23456789u);
    EXPECT_EQ(c.HighPart, 1);
}

TEST(Clock, MillisecondsRoundToNearestAndWrap)
{
    FakeClockScope scope;
    // The expected value is (micros + 500) / 1000, cut to 32 bits. 1499 gives 1999 / 1000 = 1,
    // while 1500 gives 2. In the last row the 2600 microseconds past the wrap round up to 3.
    const struct
    {
        uint64_t micros;
        DWORD millis;
    } cases[] = {
        {0, 0},
        {499, 0},
        {500, 1},
        {1499, 1},
        {1500, 2},
        {4294967295ULL * 1000, 4294967295u}, // last value before the wrap
        {4294967296ULL * 1000, 0},           // wraps after about 49.7 days
        {4294967296ULL * 1000 + 2600, 3},
    };
    for (const auto& c : cases)
    {
        g_fakeMicros = c.micros;
        EXPECT_EQ(timeGetTime(), c.millis) << c.micros;
        EXPECT_EQ(GetTickCount(), c.millis) << c.micros;
    }
}

TEST(Clock, RealClockCountsFromProcessStartAndSleepWaits)
{
    uint64_t a = Win32Microseconds();
    // The limit is ten minutes, generous for a test run but far below the uptime of a typical
    // machine.
    EXPECT_LT(a, 600ULL * 1000000); // since process start, not since boot
    EXPECT_EQ(WinSleep(20), 0);
    uint64_t b = Win32Microseconds();
    // WinSleep takes milliseconds and the clock counts microseconds, so 20 must show as at least
    // 20000. There is no upper limit, because a busy machine may wake the thread late.
    EXPECT_GE(b - a, 20000u);
    EXPECT_EQ(WinSleep(0), 0);
    // A negative time counts as no wait. Turned into an unsigned number it would become a sleep of
    // many days.
    EXPECT_EQ(WinSleep(-5), 0);
}

// ---------------------------------------------------------------------------------------------------
// Message box
// ---------------------------------------------------------------------------------------------------

// Records what MessageBoxA asked for and answers questions as told.
class RecordingAlerts : public AlertService
{
  public:
    bool answerOk = true;    // answer to questions
    int messages = 0;        // message alerts shown
    int questions = 0;       // questions asked
    bool lastStop = false;   // icon of the last message alert
    std::string lastMessage; // last message text
    std::string lastDetail;  // last detail text ("<none>" for null)

    bool MessageAlert(const char* message, const char* detail, bool stop) override
    {
        ++messages;
        Record(message, detail);
        lastStop = stop;
        // Reports the alert as shown. For questions it is `answerOk` that decides which button
        // code MessageBoxA returns.
        return true;
    }
    bool QuestionAlert(const char* message, const char* detail) override
    {
        ++questions;
        Record(message, detail);
        return answerOk;
    }

  private:
    // Copies the texts, because the tests look at them after MessageBoxA has returned and its
    // buffers may be gone. The markers keep a null pointer apart from an empty string.
    void Record(const char* message, const char* detail)
    {
        lastMessage = message ? message : "<null>";
        lastDetail = detail ? detail : "<none>";
    }
};

// Installs a recording service for one test.
class MessageBox : public ::testing::Test
{
  protected:
    void SetUp() override { SetAlertService(&alerts); }
    // The service is installed by address, so it is taken out here, before the fixture and its
    // `alerts` member are destroyed.
    void TearDown() override { SetAlertService(nullptr); }
    RecordingAlerts alerts;
};

TEST_F(MessageBox, CaptionBecomesMessageAndTextTheDetail)
{
    testing::internal::CaptureStderr();
    // The line break in the text becomes one space, both in the detail and in the line on stderr,
    // where caption and text are joined by a colon.
    EXPECT_EQ(MessageBoxA(nullptr, "Disk\r\nfull", "ERROR!", MB_OK), IDOK);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(alerts.messages, 1);
    EXPECT_EQ(alerts.lastMessage, "ERROR!");
    EXPECT_EQ(alerts.lastDetail, "Disk full");
    EXPECT_FALSE(alerts.lastStop);
    EXPECT_NE(err.find("ERROR!: Disk full"), std::string::npos) << err;

    // With an empty caption the text moves up to be the message, and the detail is then null
    // rather than empty. The stop icon depends on MB_ICONSTOP, which the first box did not have.
    EXPECT_EQ(MessageBoxA(nullptr, "plain", "", MB_OK | MB_ICONSTOP), IDOK);
    EXPECT_EQ(alerts.lastMessage, "plain");
    EXPECT_EQ(alerts.lastDetail, "<none>");
    EXPECT_TRUE(alerts.lastStop);
    EXPECT_EQ(MessageBoxA(nullptr, nullptr, nullptr, MB_OK), IDOK); // null texts are harmless

    // An ISO-8859-1 text reaches the dialog service whole, accents included.
    testing::internal::CaptureStderr();
    // The bytes arrive unchanged here because conversion to UTF-8 is not this layer's work; the
    // alert tests of MacTools cover it.
    EXPECT_EQ(MessageBoxA(nullptr, "Caf\xe9 ferm\xe9", "", MB_OK), IDOK);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(alerts.lastMessage, "Caf\xe9 ferm\xe9");
}

TEST_F(MessageBox, QuestionsAnswerByType)
{
    // The same answer gives a different code for each type: a yes is IDOK for OK/Cancel but IDYES
    // for Yes/No, and a no is IDCANCEL or IDNO.
    const struct
    {
        UINT type;
        bool ok;
        int expect;
    } cases[] = {
        {MB_OKCANCEL, true, IDOK},
        {MB_OKCANCEL, false, IDCANCEL},
        {MB_YESNO, true, IDYES},
        {MB_YESNO, false, IDNO},
    };
    for (const auto& c : cases)
    {
        alerts.answerOk = c.ok;
        EXPECT_EQ(MessageBoxA(nullptr, "Quit?", "Question", c.type), c.expect) << c.type;
    }
    EXPECT_EQ(alerts.questions, 4);
    EXPECT_EQ(MessageBoxA(nullptr, "x", nullptr, 3), IDOK); // unknown type: nothing shown
    // The sum is still the four questions of the loop, which proves that the unknown type reached
    // neither kind of alert.
    EXPECT_EQ(alerts.questions + alerts.messages, 4);
}

TEST_F(MessageBox, SecondaryThreadShowsNothingAndDeclines)
{
    // None of the expected codes is 0, so a call that did not run cannot pass for a right answer.
    int r0 = 0, r1 = 0, r4 = 0;
    std::thread t(
        [&]
        {
            r0 = MessageBoxA(nullptr, "a", "b", MB_OK);
            r1 = MessageBoxA(nullptr, "a", "b", MB_OKCANCEL);
            r4 = MessageBoxA(nullptr, "a", "b", MB_YESNO);
        });
    // The results are plain ints written by the other thread, so they may be read once join has
    // returned and not before.
    t.join();
    EXPECT_EQ(r0, IDOK);
    EXPECT_EQ(r1, IDCANCEL);
    EXPECT_EQ(r4, IDNO);
    EXPECT_EQ(alerts.messages + alerts.questions, 0);
}

TEST(MessageBoxDefault, DefaultServiceDeclinesAndWritesStderr)
{
    testing::internal::CaptureStderr();
    EXPECT_EQ(MessageBoxA(nullptr, "text", "Error", MB_OK), IDOK);
    // With no service installed nobody can answer, so a question gets the declining code. A plain
    // message has nothing to decline and still returns IDOK.
    EXPECT_EQ(MessageBoxA(nullptr, "text", "Error", MB_YESNO), IDNO);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("Error: text"), std::string::npos) << err;
}

TEST(CopyAndClean, Table)
{
    // `size` counts the terminator, so a size of 4 leaves room for 3 bytes. Line feeds are
    // dropped, a single carriage return becomes a space, two in a row become a space and a pair of
    // carriage returns, and a run of spaces shrinks to one.
    const struct
    {
        const char* src;
        short size;
        const char* expect;
    } cases[] = {
        {"one\r\ntwo", 64, "one two"},
        {"one\r\n\r\ntwo", 64, "one \r\rtwo"},
        {"a    b", 64, "a b"},
        {"a\n\nb", 64, "ab"},
        {"abcdef", 4, "abc"},
        {"", 8, ""},
        {"abc", 1, ""},
        {"ab\r\r", 4, "ab "},  // the CR pair does not fit: the copy ends
        {"a\xc3\xa9", 3, "a"}, // never cut inside a UTF-8 character
        {"a\xc3\xa9", 4, "a\xc3\xa9"},
        {"a\xff"
         "b",
         8,
         "a\xff"
         "b"},                       // not UTF-8: ISO-8859-1 bytes, each one character, kept for the dialog
        {"\xe2\x82", 8, "\xe2\x82"}, // a cut-off sequence makes the text ISO-8859-1
        {"Jos\xe9 a\xe9", 6, "Jos\xe9 "},    // one byte per character
        {"\xed\xa0\x80", 8, "\xed\xa0\x80"}, // a surrogate is not UTF-8
    };
    for (const auto& c : cases)
    {
        char out[64];
        // The buffer is filled with Z first, so that a missing terminator shows up as extra
        // letters in the comparison.
        memset(out, 'Z', sizeof out);
        MacStrings::CopyAndClean(c.src, out, c.size);
        EXPECT_STREQ(out, c.expect) << "source: " << c.src;
    }
    std::string longText(2000, 'x');
    char out[512];
    MacStrings::CopyAndClean(longText.c_str(), out, sizeof out);
    // 512 bytes hold 511 characters and the terminator, so the other 1489 characters of the source
    // are dropped.
    EXPECT_EQ(strlen(out), 511u);
}

// ---------------------------------------------------------------------------------------------------
// Critical sections and debug output
// ---------------------------------------------------------------------------------------------------

TEST(CriticalSection, RecursiveAndExclusiveAcrossThreads)
{
    CRITICAL_SECTION cs;
    ASSERT_EQ(InitializeCriticalSection(&cs), 0);
    EXPECT_EQ(EnterCriticalSection(&cs), 0);
    EXPECT_EQ(EnterCriticalSection(&cs), 0); // the owner may enter again
    EXPECT_EQ(LeaveCriticalSection(&cs), 0);
    // Every Enter needs its own Leave. With one too few the main thread would still own the
    // section, and the threads below would wait forever.
    EXPECT_EQ(LeaveCriticalSection(&cs), 0);

    long counter = 0; // guarded by cs
    // These two are atomic so that they work even if the section does not: they watch the lock
    // without relying on it.
    std::atomic<int> inside{0};
    std::atomic<bool> overlap{false};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back(
            [&]
            {
                for (int i = 0; i < 5000; ++i)
                {
                    EnterCriticalSection(&cs);
                    // fetch_add returns the count before the addition. Anything but 0 means that
                    // another thread was between Enter and Leave at the same moment.
                    if (inside.fetch_add(1) != 0) overlap = true;
                    ++counter;
                    inside.fetch_sub(1);
                    LeaveCriticalSection(&cs);
                }
            });
    for (auto& t : threads)
        t.join();
    // Four threads add 5000 each. `counter` is a plain long, so without the lock some additions
    // could be lost and the total would fall short.
    EXPECT_EQ(counter, 20000);
    EXPECT_FALSE(overlap.load());
    // The section is deleted after every thread has been joined, when none can hold it or wait for
    // it.
    EXPECT_EQ(DeleteCriticalSection(&cs), 0);
}

TEST(DebugOutput, TextIsDataNotFormat)
{
    // There is no output to compare: the test passes when both calls return. Used as a format,
    // this text would read arguments that do not exist, and %n would write through one of them.
    OutputDebugStringA("%s%s%n%d");
    OutputDebugStringA(nullptr);
    SUCCEED();
}

// ---------------------------------------------------------------------------------------------------
// Directory search
// ---------------------------------------------------------------------------------------------------

// A temporary tree: root/{z.ske, m.ske, a.SKE, b.ska, .hidden.ske, sub/, file.txt}, root/empty/,
// root/only/b.ska. The working folder is restored afterwards.
class FindFiles : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // Saved first, because some tests change the working folder, and it must be restored for
        // the tests that follow.
        oldCwd = fs::current_path();
        // The process id keeps test programs running at the same time out of each other's trees.
        // Ids get reused, so a tree left by an earlier run is removed before the new one is built.
        root = fs::temp_directory_path() / ("qx_find_" + std::to_string(getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "sub");
        fs::create_directories(root / "empty");
        fs::create_directories(root / "only");
        // The names are created out of order, so the sorted lists expected below cannot come from
        // creation order alone.
        for (const char* n : {"z.ske", "m.ske", "a.SKE", "b.ska", ".hidden.ske"})
            Touch(root / n, "x");
        Touch(root / "file.txt", "0123456789");
        Touch(root / "only" / "b.ska", "x");
    }
    void TearDown() override
    {
        Win32SetDataFolder(nullptr);
        // The working folder may lie inside the tree, so it is left before the tree is deleted.
        fs::current_path(oldCwd);
        fs::remove_all(root);
    }
    // The stream is a temporary that closes at the end of the statement, so the content is in the
    // file before a search or size check looks at it.
    static void Touch(const fs::path& p, const std::string& content) { std::ofstream(p) << content; }

    // Every name a search delivers, with "/" appended for folders; "<invalid>" when it fails.
    static std::vector<std::string> Search(const std::string& pattern)
    {
        WIN32_FIND_DATAA d;
        HANDLE h = FindFirstFileA(pattern.c_str(), &d);
        if (h == INVALID_HANDLE_VALUE) return {"<invalid>"};
        std::vector<std::string> names;
        // FindFirstFileA has already filled in the first entry, so the name is taken before
        // FindNextFileA is asked for another. A plain while loop would lose it.
        do
        {
            // 16 is the attribute value for a folder; the files in these tests have 0.
            names.push_back(std::string(d.cFileName) + (d.dwFileAttributes == 16 ? "/" : ""));
        } while (FindNextFileA(h, &d));
        EXPECT_EQ(FindClose(h), 1);
        return names;
    }

    fs::path oldCwd; // working folder before the test
    fs::path root;   // the temporary tree
};

TEST_F(FindFiles, ExtensionSearchSortedCaseInsensitiveNoHidden)
{
    // Folders come back whatever extension is asked for, so a caller looking for files must check
    // the attributes. a.SKE matches in spite of its capitals, and .hidden.ske is left out although
    // its extension fits.
    EXPECT_EQ(Search(root.string() + "/*.ske"),
              (std::vector<std::string>{"a.SKE", "empty/", "m.ske", "only/", "sub/", "z.ske"}));
    EXPECT_EQ(Search(root.string() + "/*.ska"),
              (std::vector<std::string>{"b.ska", "empty/", "only/", "sub/"}));
}

TEST_F(FindFiles, EveryEntryModes)
{
    const std::vector<std::string> all{"a.SKE", "b.ska", "empty/", "file.txt",
                                       "m.ske", "only/", "sub/",   "z.ske"};
    EXPECT_EQ(Search(root.string() + "/*.*"), all);
    // The patterns below have no folder part, so they are looked up in the working folder and must
    // give the same lists as the full paths.
    fs::current_path(root);
    EXPECT_EQ(Search("*"), all);
    EXPECT_EQ(Search("*.ske"),
              (std::vector<std::string>{"a.SKE", "empty/", "m.ske", "only/", "sub/", "z.ske"}));
}

TEST_F(FindFiles, BackslashesAndDataFolderFallback)
{
    fs::current_path(root / "sub");
    // The working folder is sub/, which has no folder named only, so the search fails. The same
    // pattern succeeds once the data folder is set, which shows that the result came from the
    // fallback.
    EXPECT_EQ(Search("only\\*.ska"), (std::vector<std::string>{"<invalid>"}));
    Win32SetDataFolder(root.c_str());
    EXPECT_EQ(Search("only\\*.ska"), (std::vector<std::string>{"b.ska"}));
    EXPECT_EQ(Search("file.txt"), (std::vector<std::string>{"file.txt"}));
}

TEST_F(FindFiles, NoAcceptableEntryIsInvalid)
{
    EXPECT_EQ(Search((root / "empty").string() + "/*.ske"), (std::vector<std::string>{"<invalid>"}));
    // This folder has a file, but with another extension, and no subfolder that would be listed
    // regardless. A search without a single match fails at the start and gives no handle to close.
    EXPECT_EQ(Search((root / "only").string() + "/*.ske"), (std::vector<std::string>{"<invalid>"}));
    EXPECT_EQ(Search((root / "missing").string() + "/*.ske"), (std::vector<std::string>{"<invalid>"}));
    // The root has subfolders, which match any ordinary extension. The failure therefore comes
    // from the extension itself: its 31 letters and digits are too long to be accepted.
    EXPECT_EQ(Search(root.string() + "/*.abcdefghijklmnopqrstuvwxyz01234"),
              (std::vector<std::string>{"<invalid>"}));
    WIN32_FIND_DATAA d;
    EXPECT_EQ(FindFirstFileA(nullptr, &d), INVALID_HANDLE_VALUE);
    EXPECT_EQ(FindFirstFileA("*", nullptr), INVALID_HANDLE_VALUE);
}

TEST_F(FindFiles, SingleEntryDescribesItAndEnds)
{
    // A known modification time: 2006-03-07 00:00:00 UTC.
    const time_t t = 1141689600;
    // The first time is the last access and the second the last change; both are set so that the
    // record can be compared with an exact value.
    struct timespec times[2] = {{t, 0}, {t, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, (root / "file.txt").c_str(), times, 0), 0);
    WIN32_FIND_DATAA d;
    // Fills the record with a pattern, so that a field the call leaves alone shows up. The check
    // on dwReserved0 depends on it.
    memset(&d, 0x5A, sizeof d);
    HANDLE h = FindFirstFileA((root / "file.txt").c_str(), &d);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    // Zero is tested apart from the invalid value because it has its own meaning, shown in the
    // next test: a record without a search behind it.
    ASSERT_NE(h, nullptr);
    EXPECT_STREQ(d.cFileName, "file.txt");
    EXPECT_EQ(d.dwFileAttributes, 0u);
    EXPECT_EQ(d.nFileSizeLow, 10u);
    EXPECT_EQ(d.nFileSizeHigh, 0u);
    // File times here count seconds from 1904, and 2082844800 is the distance from there to 1970.
    // The sum is 3224534400, which still fits 32 bits, so the high half must be 0.
    const uint64_t since1904 = (uint64_t)t + 2082844800ULL;
    EXPECT_EQ(d.ftLastWriteTime.dwLowDateTime, (DWORD)since1904);
    EXPECT_EQ(d.ftLastWriteTime.dwHighDateTime, (DWORD)(since1904 >> 32));
    EXPECT_EQ(d.dwReserved0, 0u); // the record was zeroed first
    // A name without a wildcard describes one entry, so the next call ends the search, but the
    // handle is real and must still be closed.
    EXPECT_EQ(FindNextFileA(h, &d), 0);
    EXPECT_EQ(FindClose(h), 1);
    EXPECT_EQ(Search((root / "nothing.txt").string()), (std::vector<std::string>{"<invalid>"}));
}

TEST_F(FindFiles, FolderPartNamingAFileGivesHandleZero)
{
    WIN32_FIND_DATAA d;
    // The folder part of this pattern is a plain file. The call fills the record for that file but
    // returns a zero handle, not the invalid one, so a caller that compares with
    // INVALID_HANDLE_VALUE alone goes on. The follow-up calls must therefore accept zero and
    // return 0.
    HANDLE h = FindFirstFileA((root / "file.txt").string().append("/*.ske").c_str(), &d);
    EXPECT_EQ(h, nullptr);
    EXPECT_STREQ(d.cFileName, "file.txt");
    EXPECT_EQ(FindNextFileA(h, &d), 0);
    EXPECT_EQ(FindClose(h), 0);
}

TEST(FindRoot, SlashListsTheRootFolder)
{
    WIN32_FIND_DATAA d;
    // The part before the last slash is empty here and must be taken as the root folder, not as
    // the working folder.
    HANDLE h = FindFirstFileA("/*.*", &d);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    // Set by any matching entry and kept by the or-assignment in the loop. The test needs a /tmp
    // that is reported as a folder.
    bool sawTmp = false;
    do
        sawTmp |= strcmp(d.cFileName, "tmp") == 0 && d.dwFileAttributes == 16;
    while (FindNextFileA(h, &d));
    EXPECT_TRUE(sawTmp);
    EXPECT_EQ(FindClose(h), 1);
}

TEST(FindHandles, ZeroAndInvalidHandles)
{
    WIN32_FIND_DATAA d;
    // Both values can come back from FindFirstFileA, so passing them on must give 0 without
    // touching a search that does not exist.
    EXPECT_EQ(FindClose(INVALID_HANDLE_VALUE), 0);
    EXPECT_EQ(FindClose(nullptr), 0);
    EXPECT_EQ(FindNextFileA(INVALID_HANDLE_VALUE, &d), 0);
    EXPECT_EQ(FindNextFileA(nullptr, &d), 0);
}

// ---------------------------------------------------------------------------------------------------
// String extensions
// ---------------------------------------------------------------------------------------------------

TEST(Strings, ItoaTable)
{
    // The radix runs from 2 to 36, with capital letters as digits, so 35 in radix 36 is Z; outside
    // that range the result is an empty string. INT_MIN is the hard case, as its positive value
    // does not fit an int. In radix 2 it also gives the longest text: a sign, 32 digits and the
    // terminator, 34 of the 40 bytes.
    const struct
    {
        int value;
        int radix;
        const char* expect;
    } cases[] = {
        {-255, 16, "-FF"},
        {0, 10, "0"},
        {1234, 10, "1234"},
        {-7, 10, "-7"},
        {INT_MIN, 10, "-2147483648"},
        {INT_MAX, 16, "7FFFFFFF"},
        {INT_MIN, 2, "-10000000000000000000000000000000"},
        {35, 36, "Z"},
        {5, 2, "101"},
        {5, 0, ""},
        {5, 1, ""},
        {5, 37, ""},
        {5, -10, ""},
    };
    for (const auto& c : cases)
    {
        char buf[40];
        memset(buf, 'Z', sizeof buf);
        // The return value must be the caller's own buffer, so that the call can be used inside an
        // expression.
        EXPECT_EQ(itoa(c.value, buf, c.radix), buf);
        EXPECT_STREQ(buf, c.expect) << c.value << " radix " << c.radix;
    }
}

TEST(Strings, CaseAndReverse)
{
    // The first two letters differ in case alone, so a limit of 2 gives equality. With a limit of
    // 3, c comes before d and the result is negative.
    EXPECT_EQ(strnicmp("ABC", "abd", 2), 0);
    EXPECT_LT(strnicmp("ABC", "abd", 3), 0);
    EXPECT_EQ(stricmp("Hello", "hELLO"), 0);
    EXPECT_EQ(strcmpi("a", "B") < 0, true);
    // An array rather than a pointer to a literal, because these calls change the text in place.
    // The E9 bytes are negative where char is signed, which makes them a risk for calls that index
    // by character.
    char s[] = "Mixed \xe9t\xe9 9!";
    EXPECT_EQ(strupr(s), s);
    EXPECT_STREQ(s, "MIXED \xe9T\xe9 9!"); // bytes above 127 pass through unharmed
    EXPECT_STREQ(strlwr(s), "mixed \xe9t\xe9 9!");
    char r[] = "abcd";
    EXPECT_STREQ(strrev(r), "dcba");
    char e[] = "";
    EXPECT_STREQ(strrev(e), "");
    char one[] = "q";
    EXPECT_STREQ(strrev(one), "q");
}

TEST(Strings, LstrCalls)
{
    char buf[4];
    memset(buf, 'Z', sizeof buf);
    // The count includes the terminator: 4 gives three characters of the source. With a count of 0
    // there is no room even for the terminator, so the K must survive.
    EXPECT_EQ(lstrcpynA(buf, "abcdef", 4), buf);
    EXPECT_STREQ(buf, "abc"); // always terminated
    EXPECT_STREQ(lstrcpynA(buf, "ab", 4), "ab");
    buf[0] = 'K';
    lstrcpynA(buf, "xyz", 0); // nothing to write into
    EXPECT_EQ(buf[0], 'K');
    char big[16] = "ab";
    EXPECT_STREQ(lstrcatA(big, "cd"), "abcd");
    EXPECT_STREQ(lstrcpyA(big, "z"), "z");
    EXPECT_EQ(lstrlenA("four"), 4);
    EXPECT_EQ(lstrcmpiA("ABC", "abc"), 0);
}

// ---------------------------------------------------------------------------------------------------
// Paths and status exceptions
// ---------------------------------------------------------------------------------------------------

TEST(MacFilesCalls, BackslashPathsAndTooLongPaths)
{
    fs::path dir = fs::temp_directory_path() / ("qx_mf_" + std::to_string(getpid()));
    fs::create_directories(dir / "in");
    std::ofstream(dir / "in" / "f.bin") << "abc";
    // Forward and backward slashes are mixed, as when a Windows-style name is joined to a real
    // folder. On POSIX a backslash is an ordinary character, so the calls below find the file
    // because they convert the path first.
    std::string windows = dir.string() + "\\in\\f.bin";
    struct stat st;
    EXPECT_EQ(MacFiles::lstat(windows.c_str(), &st), 0);
    EXPECT_EQ(st.st_size, 3);
    EXPECT_EQ(MacFiles::access(windows.c_str(), R_OK), 0);
    FILE* f = MacFiles::fopen(windows.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    fclose(f);
    EXPECT_EQ(MacFiles::mkdir((dir.string() + "\\made").c_str(), 0755), 0);
    EXPECT_TRUE(fs::is_directory(dir / "made"));
    EXPECT_EQ(MacFiles::unlink(windows.c_str()), 0);
    EXPECT_NE(MacFiles::lstat(windows.c_str(), &st), 0);

    // A path that does not fit the 1024-byte buffer is an error, never a shorter path.
    std::string tooLong = dir.string() + "/" + std::string(1100, 'a');
    // errno is cleared so that the value read after the call is the one set by that call and not a
    // leftover.
    errno = 0;
    EXPECT_EQ(MacFiles::lstat(tooLong.c_str(), &st), -1);
    EXPECT_EQ(errno, ENAMETOOLONG);
    // Opening for writing creates files, so a path cut to the buffer would leave one under a wrong
    // name. Null shows that the open was refused.
    EXPECT_EQ(MacFiles::fopen(tooLong.c_str(), "wb"), nullptr);
    char small[8];
    // The path has 9 characters and needs 10 bytes, but the buffer has 8, so the result is false
    // and an empty string. The next path needs 5 bytes and fits.
    EXPECT_FALSE(MacFiles::CleanPathTo("a\\bcdefgh", small, sizeof small));
    EXPECT_STREQ(small, "");
    EXPECT_TRUE(MacFiles::CleanPathTo("a\\bc", small, sizeof small));
    EXPECT_STREQ(small, "a/bc");
    fs::remove_all(dir);
}

TEST(MacFilesCalls, CleanPathForms)
{
    char out[32];
    // The flag picks the separator that replaces the backslash: true gives the colon of classic
    // Mac paths, false the slash. The two-argument form further down rewrites the caller's own
    // text, which is possible because the length does not change.
    MacFiles::CleanPath("a\\b\\c", out, true);
    EXPECT_STREQ(out, "a:b:c");
    MacFiles::CleanPath("a\\b\\c", out, false);
    EXPECT_STREQ(out, "a/b/c");
    char inPlace[] = "x\\y";
    MacFiles::CleanPath(inPlace, false);
    EXPECT_STREQ(inPlace, "x/y");
}

TEST(StatusErrors, ThrowErrorCarriesStatus)
{
    try
    {
        // The status is thrown as a bare int32_t, not as an exception object. A handler for
        // std::exception would not catch it, so callers need a handler of exactly this type.
        ThrowError_(-108);
        FAIL() << "no exception";
    }
    catch (int32_t status)
    {
        EXPECT_EQ(status, -108);
    }
}

} // namespace
