// The further Windows-style calls: atomics, priorities, key tables and key state, dates, file and
// folder calls, text conversion, memory, names, window geometry and the message post.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "platform/Win32More.h"
#include "platform/host/InputState.h"
#include "HostFakes.h"

namespace
{

// A scripted key and button state and the last title set.
class FakeInput final : public host::InputStateBackend
{
  public:
    // The snapshot is returned by value, so a test scripts the keys by changing state before its
    // next call.
    host::KeyboardSnapshot Current() override { return state; }
    bool SetWindowTitle(const std::string& t) override
    {
        title = t;
        return true;
    }
    void FlushMouseMoves() override { ++flushes; }
    host::KeyboardSnapshot state;
    std::string title;
    int flushes = 0;
};

// Every test gets a scripted input backend and a folder of its own. The backend is registered as a
// raw pointer to a member, so TearDown has to unregister it before the fixture is destroyed.
class Win32MoreTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        host::InstallInputState(&input);
        // The process id keeps test processes that run at the same time apart. The trailing slash
        // is part of dir, so file names are appended directly.
        dir = ::testing::TempDir() + "w32more_" + std::to_string(getpid()) + "/";
        ::mkdir(dir.c_str(), 0777);
    }
    void TearDown() override
    {
        host::InstallInputState(nullptr);
        std::system(("rm -rf '" + dir + "'").c_str());
    }
    static void WriteFile(const std::string& path, const std::string& text) { std::ofstream(path) << text; }
    // A file that cannot be opened reads as an empty string, so callers compare with text that is
    // not empty.
    static std::string ReadFile(const std::string& path)
    {
        std::ifstream in(path);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    host::fake::Kit kit;
    FakeInput input;
    std::string dir;
};

// Increment and decrement return the new value; the exchange calls and exchange-add return the
// value from before.
TEST_F(Win32MoreTest, AtomicsReturnTheDocumentedValue)
{
    volatile LONG v = 10;
    EXPECT_EQ(InterlockedExchangeAdd(&v, 5), 10);
    EXPECT_EQ(v, 15);
    EXPECT_EQ(InterlockedIncrement(&v), 16);
    EXPECT_EQ(InterlockedDecrement(&v), 15);
    // The arguments are target, new value, expected value. 99 does not match 15, so 7 is not
    // stored; the returned 15 tells the caller so.
    EXPECT_EQ(InterlockedCompareExchange(&v, 7, 99), 15); // no match: unchanged
    EXPECT_EQ(v, 15);
    EXPECT_EQ(InterlockedCompareExchange(&v, 7, 15), 15);
    EXPECT_EQ(v, 7);
    EXPECT_EQ(InterlockedExchange(&v, 3), 7);
    EXPECT_EQ(v, 3);
    // Both threads change the counter 10000 times in opposite directions. One lost update would
    // leave it different from zero.
    volatile LONG counter = 0;
    std::thread a(
        [&]
        {
            for (int i = 0; i < 10000; ++i)
                InterlockedIncrement(&counter);
        });
    std::thread b(
        [&]
        {
            for (int i = 0; i < 10000; ++i)
                InterlockedDecrement(&counter);
        });
    a.join();
    b.join();
    EXPECT_EQ(counter, 0);
}

TEST_F(Win32MoreTest, PrioritiesMapOntoThePolicyRange)
{
    // The calls pass the range 1 to 99 and the fallback 42. Normal priority takes the middle, 1 +
    // 98 / 2 = 50, while -1 and 1 land near the quarter points, 25 and 74. Level 15 shares 74 with
    // level 1, 2 reaches the top, and 7, which is no Windows level, gives the fallback.
    struct Case
    {
        int windows, expected;
    } cases[] = {{-15, 1}, {-2, 1}, {-1, 25}, {0, 50}, {1, 74}, {15, 74}, {2, 99}, {7, 42}};
    for (const Case& c : cases)
        EXPECT_EQ(Win32More::MapThreadPriority(c.windows, 1, 99, 42), c.expected) << c.windows;
    // A policy whose range is 0 to 0 has no room for priorities, so each level must give 0.
    for (int p : {-15, -2, -1, 0, 1, 2, 15})
        EXPECT_EQ(Win32More::MapThreadPriority(p, 0, 0, 0), 0);
    EXPECT_EQ(SetThreadPriority(WinGetCurrentThread(), THREAD_PRIORITY_NORMAL), TRUE);
}

// The first argument of MapVirtualKeyIn picks the language: 0 default, 1 French, 2 German. The
// table columns stand in another order, German before French. The last row, the letter key 0x41,
// has no entry in any of the three and gives 0.
TEST_F(Win32MoreTest, KeyTablesByLanguage)
{
    struct Case
    {
        UINT vk;
        UINT def, german, french;
    } cases[] = {{0x92, '=', '=', '='},    {0xBA, ';', 0x9A, ';'}, {0xBB, '=', 0x95, '-'},
                 {0xBD, '-', 0xA7, ')'},   {0xC0, '`', '<', '<'},  {0xDC, '\\', '#', '*'},
                 {0xDE, '\'', 0x8A, 0x9D}, {0x41, 0, 0, 0}};
    for (const Case& c : cases)
    {
        EXPECT_EQ(Win32More::MapVirtualKeyIn(0, c.vk), c.def) << c.vk;
        EXPECT_EQ(Win32More::MapVirtualKeyIn(2, c.vk), c.german) << c.vk;
        EXPECT_EQ(Win32More::MapVirtualKeyIn(1, c.vk), c.french) << c.vk;
    }
}

// -32768 is the top bit of a 16-bit result and means that the key is down; 1 is the low bit and
// means that a lock is on. Codes 16, 17 and 18 are Shift, Control and Alt, with Option serving as
// Alt, and 1 and 2 are the left and right mouse buttons.
TEST_F(Win32MoreTest, KeyStateFromTheSnapshot)
{
    EXPECT_EQ(GetKeyState(16), 0);
    input.state.shift = input.state.option = input.state.right = input.state.capsLock = true;
    EXPECT_EQ(GetKeyState(16), -32768);
    EXPECT_EQ(GetKeyState(17), 0);
    EXPECT_EQ(GetAsyncKeyState(18), -32768);
    EXPECT_EQ(GetKeyState(2), -32768);
    EXPECT_EQ(GetKeyState(1), 0);
    EXPECT_EQ(GetKeyState(20), 1);
    // Num Lock and letter keys report 0 here.
    EXPECT_EQ(GetKeyState(144), 0);
    EXPECT_EQ(GetKeyState(65), 0);
}

TEST_F(Win32MoreTest, DateFormatReplacesEveryFieldWithinTheSize)
{
    // The third field is the weekday, not the day: 6 is Saturday and the day of the month is 7.
    SYSTEMTIME st{2026, 3, 6, 7, 0, 0, 0, 0};
    char out[32];
    struct Case
    {
        const char* format;
        const char* expected;
    } cases[] = {
        {"yyyy-MM-dd", "2026-03-07"}, {"dd.MM.yyyy", "07.03.2026"}, {"MM", "03"}, {"x", "x"}, {"", ""}};
    for (const Case& c : cases)
    {
        // The returned length leaves out the terminator. For the empty format it is 0, the same
        // value that a failure returns, so the result alone does not tell the two apart.
        EXPECT_EQ(GetDateFormatA(0, 0, &st, c.format, out, sizeof out), int(std::strlen(c.expected)));
        EXPECT_STREQ(out, c.expected);
    }
    EXPECT_EQ(GetDateFormatA(0, 0, &st, "yyyy-MM-dd", out, 10), 0); // needs 11 with the terminator
    EXPECT_STREQ(out, "");
    wchar_t wide[64];
    // A null format selects a default one. Its date text is not pinned here, only that something
    // was written; the time must be hours and minutes, five characters.
    EXPECT_GT(GetDateFormatW(0, 0, &st, nullptr, wide, 64), 0);
    EXPECT_EQ(GetTimeFormatW(0, 0, &st, nullptr, wide, 64), 5);
    EXPECT_EQ(std::wstring(wide), L"00:00");
    EXPECT_EQ(GetTimeFormatW(0, 0, &st, nullptr, wide, 3), 0);
}

TEST_F(Win32MoreTest, FileTimesConvertWithWindowsWeekdays)
{
    // 2000-01-01 00:00:00 UTC, a Saturday, in seconds since 1904.
    const FILETIME t = Win32More::FileTimeFromSeconds(946684800ll + 2082844800ll);
    // The FILETIME has to give back the exact seconds it was made from. 2082844800 is the distance
    // from 1904 to 1970, and 946684800 is the Unix time of the date.
    EXPECT_EQ(Win32More::FileTimeSeconds(t), 946684800ll + 2082844800ll);
    SYSTEMTIME st;
    ASSERT_EQ(FileTimeToSystemTime(&t, &st), TRUE);
    EXPECT_EQ(st.wYear, 2000);
    EXPECT_EQ(st.wMonth, 1);
    EXPECT_EQ(st.wDay, 1);
    // Windows counts weekdays from Sunday as 0, so Saturday is 6.
    EXPECT_EQ(st.wDayOfWeek, 6);
    EXPECT_EQ(st.wHour, 0);
    EXPECT_EQ(st.wMilliseconds, 0);
    const char* old = std::getenv("TZ");
    // The text is copied at once because setenv may invalidate the pointer that getenv returned.
    const std::string saved = old ? old : "";
    setenv("TZ", "UTC-2", 1); // two hours east
    tzset();
    FILETIME local;
    ASSERT_EQ(FileTimeToLocalFileTime(&t, &local), TRUE);
    EXPECT_EQ(Win32More::FileTimeSeconds(local) - Win32More::FileTimeSeconds(t), 7200);
    // The time zone belongs to the whole process. A variable that was not set before must be
    // removed again, since an empty TZ does not mean the same as none.
    if (old)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
    SYSTEMTIME now;
    GetLocalTime(&now);
    EXPECT_LT(now.wDayOfWeek, 7);
    EXPECT_EQ(now.wMilliseconds, 0);
    EXPECT_GE(now.wYear, 2024);
}

TEST_F(Win32MoreTest, CopyFileKeepsTheTargetUnlessTheCopyCompletes)
{
    const std::string src = dir + "a.txt", dst = dir + "b.txt";
    WriteFile(src, "new");
    ::chmod(src.c_str(), 0640);
    // The source is missing, so the call must fail; the target is written only afterwards.
    EXPECT_EQ(CopyFileA((dir + "missing").c_str(), dst.c_str(), FALSE), FALSE);
    WriteFile(dst, "old");
    // TRUE as the last argument means that an existing target must not be replaced. With the same
    // flag, the later copy to c.txt succeeds because nothing is there yet.
    EXPECT_EQ(CopyFileA(src.c_str(), dst.c_str(), TRUE), FALSE);
    EXPECT_EQ(ReadFile(dst), "old");
    // Every slash is turned round to show that a full Windows-style path reaches the same file.
    std::string backslashed = dst;
    for (char& c : backslashed)
        if (c == '/') c = '\\';
    EXPECT_EQ(CopyFileA(src.c_str(), backslashed.c_str(), FALSE), TRUE);
    EXPECT_EQ(ReadFile(dst), "new");
    struct stat st;
    ASSERT_EQ(::stat(dst.c_str(), &st), 0);
    // The permission bits travel with the content: the source was set to 0640 above.
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(CopyFileA(src.c_str(), (dir + "c.txt").c_str(), TRUE), TRUE);
    EXPECT_EQ(ReadFile(dir + "c.txt"), "new");
    // A missing target folder is not created on the way.
    EXPECT_EQ(CopyFileA(src.c_str(), (dir + "nofolder/x.txt").c_str(), FALSE), FALSE);
    EXPECT_EQ(CopyFileA(dir.c_str(), (dir + "d").c_str(), FALSE), FALSE); // a folder is not copied
}

TEST_F(Win32MoreTest, AttributesAndFolders)
{
    WriteFile(dir + "f", "x");
    EXPECT_EQ(GetFileAttributesA(dir.c_str()), DWORD(FILE_ATTRIBUTE_DIRECTORY));
    // The read-only bit is masked out, so the check holds whether or not it is reported for this
    // file.
    EXPECT_EQ(GetFileAttributesA((dir + "f").c_str()) & ~DWORD(FILE_ATTRIBUTE_READONLY),
              DWORD(FILE_ATTRIBUTE_NORMAL));
    EXPECT_EQ(GetFileAttributesA((dir + "none").c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(CreateDirectoryA((dir + "sub").c_str(), nullptr), TRUE);
    // Windows itself would return FALSE here; callers of this version can ask for a folder without
    // looking first.
    EXPECT_EQ(CreateDirectoryA((dir + "sub").c_str(), nullptr), TRUE); // already a folder
    EXPECT_EQ(CreateDirectoryA((dir + "f").c_str(), nullptr), FALSE);  // a file is in the way
    // Only the last part of the path is created, and the parent x does not exist.
    EXPECT_EQ(CreateDirectoryA((dir + "x/y").c_str(), nullptr), FALSE);
    // The call reports failure and the file must still be there afterwards.
    EXPECT_EQ(DeleteFileA((dir + "f").c_str()), FALSE);
    EXPECT_EQ(::access((dir + "f").c_str(), F_OK), 0);

    // The current folder is shared by the whole process, so it is noted here and put back at the
    // end of this block, before TearDown deletes the folder.
    char before[1024], now[1024];
    ASSERT_GT(GetCurrentDirectoryA(sizeof before, before), 0u);
    std::string sub = dir + "sub";
    for (char& c : sub)
        if (c == '/') c = '\\';
    EXPECT_EQ(SetCurrentDirectoryA(sub.c_str()), TRUE);
    const DWORD length = GetCurrentDirectoryA(sizeof now, now);
    EXPECT_EQ(length, DWORD(std::strlen(now)));
    EXPECT_NE(std::string(now).find("sub"), std::string::npos);
    // Two bytes cannot hold the path, and the result is 0 instead of the size that would be
    // needed.
    EXPECT_EQ(GetCurrentDirectoryA(2, now), 0u);
    EXPECT_EQ(SetCurrentDirectoryA((dir + "none").c_str()), FALSE);
    ASSERT_EQ(SetCurrentDirectoryA(before), TRUE);

    ULARGE_INTEGER freeBytes{}, total{}, totalFree{};
    EXPECT_EQ(GetDiskFreeSpaceExA(dir.c_str(), &freeBytes, &total, &totalFree), TRUE);
    EXPECT_GT(total.QuadPart, 0u);
    // Space open to the caller can be less than all the free space, because a file system may hold
    // blocks in reserve.
    EXPECT_LE(freeBytes.QuadPart, totalFree.QuadPart);
    EXPECT_EQ(GetDiskFreeSpaceExA((dir + "none").c_str(), &freeBytes, nullptr, nullptr), FALSE);
}

TEST_F(Win32MoreTest, TextConversionHonoursBothLengths)
{
    // The conversions follow the character type of the process locale. It is set to UTF-8 for this
    // test and back to C at the end.
    std::setlocale(LC_CTYPE, "C.UTF-8");
    wchar_t wide[8];
    // The array has no terminator, so a conversion that ignored the length 2 would run past its
    // end. The wide result must be terminated all the same.
    const char unterminated[3] = {'a', 'b', 'c'};
    EXPECT_EQ(MultiByteToWideChar(0, 0, unterminated, 2, wide, 8), 2);
    EXPECT_EQ(std::wstring(wide), L"ab");
    // A null target only counts. The 5 leaves out the terminator, which Windows would include for
    // a length of -1.
    EXPECT_EQ(MultiByteToWideChar(0, 0, "hello", -1, nullptr, 0), 5);
    // FF cannot occur in UTF-8, so the whole conversion fails with 0; a source length of 0 gives
    // the same result.
    EXPECT_EQ(MultiByteToWideChar(0, 0, "\xff\xfe", -1, wide, 8), 0);
    EXPECT_EQ(MultiByteToWideChar(0, 0, "abc", 0, wide, 8), 0);
    // Four bytes hold abc and its terminator exactly. The six characters below do not fit and give
    // 0, not a cut text, while limiting the source to 2 makes them fit.
    char narrow[4];
    EXPECT_EQ(WideCharToMultiByte(0, 0, L"abc", -1, narrow, 4, nullptr, nullptr), 3);
    EXPECT_STREQ(narrow, "abc");
    EXPECT_EQ(WideCharToMultiByte(0, 0, L"abcdef", -1, narrow, 4, nullptr, nullptr), 0);
    EXPECT_EQ(WideCharToMultiByte(0, 0, L"abcdef", 2, narrow, 4, nullptr, nullptr), 2);
    EXPECT_STREQ(narrow, "ab");
    EXPECT_EQ(WideCharToMultiByte(0, 0, L"abcdef", -1, nullptr, 0, nullptr, nullptr), 6);
    EXPECT_EQ(WideCharToMultiByte(0, 0, L"abc", 0, narrow, 4, nullptr, nullptr), 0);
    std::setlocale(LC_CTYPE, "C");
}

TEST_F(Win32MoreTest, MemoryCalls)
{
    auto* g = static_cast<unsigned char*>(GlobalAlloc(0, 64));
    ASSERT_NE(g, nullptr);
    // Callers may count on cleared memory, so each byte is checked.
    for (int i = 0; i < 64; ++i)
        EXPECT_EQ(g[i], 0);
    EXPECT_EQ(GlobalFree(g), nullptr);
    char stackBuffer[4];
    // An address given by the caller comes straight back; no new block is made for it.
    EXPECT_EQ(VirtualAlloc(stackBuffer, 4, 0, 0), stackBuffer);
    void* v = VirtualAlloc(nullptr, 32, 0, 0);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(VirtualFree(v, 0, 0x4000), TRUE); // decommit: nothing freed
    EXPECT_EQ(VirtualFree(v, 0, MEM_RELEASE), TRUE);
    EXPECT_EQ(VirtualFree(nullptr, 0, MEM_RELEASE), TRUE);
    MEMORYSTATUS m;
    GlobalMemoryStatus(&m);
    EXPECT_EQ(m.dwLength, 32u);
    // Without a host answer the physical size falls back to 0x8000000, which is 128 MB. The ram
    // and lram selectors set below replace the fallback.
    EXPECT_EQ(m.dwTotalPhys, 0x8000000u);
    kit.info.gestalt[FourCC("ram ")] = 123456u;
    kit.info.gestalt[FourCC("lram")] = 654321u;
    GlobalMemoryStatus(&m);
    EXPECT_EQ(m.dwTotalPhys, 123456u);
    EXPECT_EQ(m.dwTotalVirtual, 654321u);
    EXPECT_EQ(sizeof(MEMORYSTATUS), 32u);
}

// Only blocks of VirtualAlloc's own are released; any other address is refused and left alone (the
// sanitizers report a free of a stack, static, heap or already released block).
TEST_F(Win32MoreTest, VirtualFreeReleasesOnlyItsOwnBlocks)
{
    static char static_buffer[16];
    char stack_buffer[16];
    auto* heap_buffer = static_cast<char*>(std::malloc(16));
    void* released = VirtualAlloc(nullptr, 8, 0, 0);
    ASSERT_EQ(VirtualFree(released, 0, MEM_RELEASE), TRUE);
    void* own = VirtualAlloc(nullptr, 8, 0, 0);
    // The rows run in order and build on each other: the own block is decommitted, which must
    // leave it alive, then released, and the second release must be refused. Null counts as
    // success although there is nothing to free.
    struct Case
    {
        const char* what;
        void* address;
        DWORD type;
        BOOL result;
    } cases[] = {
        {"a stack buffer", stack_buffer, MEM_RELEASE, FALSE},
        {"a static buffer", static_buffer, MEM_RELEASE, FALSE},
        {"a malloc block", heap_buffer, MEM_RELEASE, FALSE},
        {"inside an own block", static_cast<char*>(own) + 1, MEM_RELEASE, FALSE},
        {"the caller's address given back by VirtualAlloc", VirtualAlloc(stack_buffer, 16, 0, 0), MEM_RELEASE,
         FALSE},
        {"a foreign address, decommitted", heap_buffer, 0x4000, FALSE},
        {"an own block, decommitted", own, 0x4000, TRUE},
        {"an own block", own, MEM_RELEASE, TRUE},
        {"the same block again", own, MEM_RELEASE, FALSE},
        {"null", nullptr, MEM_RELEASE, TRUE},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VirtualFree(c.address, 0, c.type), c.result) << c.what;
    // Had one of the refused calls freed the block, this write and the free after it would touch
    // released memory.
    heap_buffer[0] = 1; // still the caller's
    std::free(heap_buffer);
}

TEST_F(Win32MoreTest, ProcessThreadAndNames)
{
    EXPECT_EQ(GetCurrentProcessId(), DWORD(getpid()));
    OSVERSIONINFOA v{};
    EXPECT_EQ(GetVersionExA(&v), TRUE);
    EXPECT_EQ(v.dwPlatformId, 12u);
    EXPECT_STREQ(v.szCSDVersion, "");
    // The thread function is a lambda without captures, as a plain function pointer requires. It
    // can still use these two because they are static, and they also stay valid if the test ends
    // before the thread does.
    static std::atomic<int> ran{0};
    static int five = 5;
    HANDLE t = CreateThread(
        nullptr, 0,
        [](void* p) -> DWORD
        {
            ran = *static_cast<int*>(p);
            return 0;
        },
        &five, 0, nullptr);
    ASSERT_NE(t, nullptr);
    // The thread is not joined; the loop waits in steps of one millisecond, 200 at most, until the
    // value arrives.
    for (int i = 0; i < 200 && ran == 0; ++i)
        usleep(1000);
    EXPECT_EQ(ran, 5);
    EXPECT_EQ(CreateThread(nullptr, 0, nullptr, nullptr, 0, nullptr), nullptr);
    // Stopping or suspending a thread from outside is refused, each call with its own failure
    // value: FALSE and DWORD(-1).
    EXPECT_EQ(TerminateThread(t, 0), FALSE);
    EXPECT_EQ(SuspendThread(t), DWORD(-1));
    HANDLE copy = nullptr;
    EXPECT_EQ(DuplicateHandle(nullptr, t, nullptr, &copy, 0, 0, 0), TRUE);
    // Duplicating hands back the same handle value and makes no second object.
    EXPECT_EQ(copy, t);
    EXPECT_EQ(GetCurrentThreadId(), static_cast<unsigned long>(pthread_self()));

    char name[256];
    // size carries the capacity in and the length without terminator out, so it is set again
    // before each call.
    DWORD size = sizeof name;
    EXPECT_EQ(GetComputerNameA(name, &size), TRUE);
    EXPECT_EQ(size, DWORD(std::strlen(name)));
    size = sizeof name;
    EXPECT_EQ(GetUserNameA(name, &size), TRUE);
    EXPECT_EQ(size, DWORD(std::strlen(name)));
    EXPECT_GT(size, 0u);
    // One byte has room for the terminator only, so a user name cannot fit and the call must fail.
    size = 1;
    EXPECT_EQ(GetUserNameA(name, &size), FALSE);
    kit.info.exe = "/opt/q/bin/quandrix";
    // The path has 19 characters, counted without the terminator. A buffer of 10 gives 0, not a
    // cut path.
    EXPECT_EQ(GetModuleFileNameA(nullptr, name, sizeof name), 19u);
    EXPECT_STREQ(name, "/opt/q/bin/quandrix");
    EXPECT_EQ(GetModuleFileNameA(nullptr, name, 10), 0u);
    EXPECT_STREQ(GetCommandLineA(), "");
    EXPECT_EQ(GetDoubleClickTime(), 500u);
}

TEST_F(Win32MoreTest, WindowGeometryTitleAndMessages)
{
    RECT r;
    POINT p{5, 6};
    EXPECT_EQ(GetClientRect(nullptr, &r), FALSE); // no window yet
    kit.display.window = true;
    // The client area starts at 0, 0 whatever the window's position. The window rectangle adds it,
    // so its right edge is 100 + 640 = 740 and no frame is counted. The point 5, 6 becomes 105, 56
    // on the screen and must come back unchanged.
    kit.display.x = 100, kit.display.y = 50, kit.display.width = 640, kit.display.height = 480;
    ASSERT_EQ(GetClientRect(nullptr, &r), TRUE);
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.right, 640);
    EXPECT_EQ(r.bottom, 480);
    ASSERT_EQ(GetWindowRect(nullptr, &r), TRUE);
    EXPECT_EQ(r.left, 100);
    EXPECT_EQ(r.top, 50);
    EXPECT_EQ(r.right, 740);
    EXPECT_EQ(ClientToScreen(nullptr, &p), TRUE);
    EXPECT_EQ(p.x, 105);
    EXPECT_EQ(p.y, 56);
    EXPECT_EQ(ScreenToClient(nullptr, &p), TRUE);
    EXPECT_EQ(p.x, 5);
    EXPECT_EQ(UpdateWindow(nullptr), TRUE);
    EXPECT_EQ(SetWindowTextA(nullptr, "Quandrix"), TRUE);
    EXPECT_EQ(input.title, "Quandrix");
    // The wide title reaches the backend as ordinary narrow text.
    EXPECT_EQ(SetWindowTextW(nullptr, L"Q2"), TRUE);
    EXPECT_EQ(input.title, "Q2");
    // The call does not wait for a handler's result: it returns 0 and leaves one event of class
    // Priv and kind 16 in the queue.
    EXPECT_EQ(SendMessageA(nullptr, 999, 1, 2), 0);
    ASSERT_EQ(kit.events.queue.size(), 1u);
    EXPECT_EQ(kit.events.queue[0].cls, FourCC("Priv"));
    EXPECT_EQ(kit.events.queue[0].kind, 16u);
    EXPECT_EQ(kit.events.queue[0].p1, 0u);
}

} // namespace
