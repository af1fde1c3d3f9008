// Further Windows-style calls over POSIX and the host layer.
#include "platform/Win32More.h"

#include <errno.h>
#include <fcntl.h>
#include <pthread.h>
#include <pwd.h>
#include <sched.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/MacFeatures.h"
#include "platform/MacFiles.h"
#include "platform/MacProcess.h"
#include "platform/MacResources.h"
#include "platform/host/Host.h"
#include "platform/host/InputState.h"

namespace
{

// The 66 years 1904 to 1969 hold 17 leap days, so 66 * 365 + 17 = 24107 days, times 86400 gives
// this value. Subtracting it turns a file time of this layer into a time_t.
constexpr int64_t kUnixTo1904 = 2082844800; // seconds from 1904-01-01 to 1970-01-01

// The blocks VirtualAlloc handed out and VirtualFree has not released yet (never destroyed, so that
// a release during the program's end still finds them).
std::unordered_set<void*>& VirtualBlocks()
{
    static auto* blocks = new std::unordered_set<void*>;
    return *blocks;
}
// Guards VirtualBlocks(), which does no locking of its own: VirtualAlloc and VirtualFree take this
// lock before they touch the set. It is left undestroyed for the same reason as the set.
std::mutex& VirtualBlocksLock()
{
    static auto* m = new std::mutex;
    return *m;
}

// A struct tm counts years from 1900 and months from 0, so tm_year 124 and tm_mon 0 become 2024
// and 1. It has no part below a second, hence the zero milliseconds.
void FromTm(const struct tm& t, SYSTEMTIME* st)
{
    st->wYear = WORD(t.tm_year + 1900);
    st->wMonth = WORD(t.tm_mon + 1);
    st->wDayOfWeek = WORD(t.tm_wday);
    st->wDay = WORD(t.tm_mday);
    st->wHour = WORD(t.tm_hour);
    st->wMinute = WORD(t.tm_min);
    st->wSecond = WORD(t.tm_sec);
    st->wMilliseconds = 0;
}

// The reverse of FromTm, with a null st standing for the current local time. The fields are taken
// as given, without normalising, and tm_yday stays 0 for a caller's date, so a strftime format
// that needs the day of the year would print a wrong one.
struct tm ToTm(const SYSTEMTIME* st)
{
    struct tm t
    {
    };
    if (st)
    {
        t.tm_year = st->wYear - 1900;
        t.tm_mon = st->wMonth - 1;
        t.tm_mday = st->wDay;
        t.tm_wday = st->wDayOfWeek;
        t.tm_hour = st->wHour;
        t.tm_min = st->wMinute;
        t.tm_sec = st->wSecond;
        // A SYSTEMTIME does not say whether daylight time applies; -1 marks that as unknown.
        t.tm_isdst = -1;
    }
    else
    {
        const time_t now = time(nullptr);
        localtime_r(&now, &t);
    }
    return t;
}

// Widens a narrow text into out of size wide characters; the length, 0 when it does not fit.
int Widen(const char* text, wchar_t* out, int size)
{
    if (!out || size <= 0) return 0;
    // With a null target mbstowcs only counts: the result leaves out the terminator, and is
    // size_t(-1) when the bytes are not valid in the current locale. "14:05" counts 5 and so needs
    // a size of at least 6.
    const size_t n = mbstowcs(nullptr, text, 0);
    if (n == size_t(-1) || n + 1 > size_t(size))
    {
        out[0] = 0;
        return 0;
    }
    mbstowcs(out, text, size_t(size));
    return int(n);
}

// Copies a UTF-8 text into buffer as Mac Roman; *size = its length; FALSE when it does not fit.
BOOL NameOut(const std::string& name, char* buffer, DWORD* size)
{
    if (!buffer || !size || *size == 0) return FALSE;
    buffer[0] = 0;
    // The conversion runs in place, so the UTF-8 form must fit even when the Mac Roman form is
    // shorter: a two-byte accented letter needs *size of 3 although it ends as one byte. The upper
    // limit keeps *size within the short passed to TranslateCString.
    if (name.size() + 1 > *size || *size > 0x7FFF) return FALSE;
    std::memcpy(buffer, name.c_str(), name.size() + 1);
    if (!MacStrings::TranslateCString(buffer, short(*size), kTextEncodingUTF8, kTextEncodingMacRoman))
    {
        buffer[0] = 0;
        return FALSE;
    }
    *size = DWORD(std::strlen(buffer));
    return TRUE;
}

// The game window's content frame in screen pixels; false when there is none.
bool Frame(MacRect& r)
{
    // On failure r is left unset, so callers must test the result before they read it.
    host::DisplayBackend* d = host::Get().display;
    if (!d || !d->HasWindow()) return false;
    r = d->WindowFrame();
    return true;
}

// Carries the two arguments of CreateThread through the single pointer that pthread_create passes
// on. It lives on the heap, and the new thread owns it once pthread_create has succeeded.
struct ThreadStart
{
    LPTHREAD_START_ROUTINE start; // body
    void* parameter;              // its argument
};

void* RunThread(void* p)
{
    // The block is copied and freed before the body runs, so it cannot leak however the body ends
    // the thread. The body's return value is dropped, as the thread is detached and nobody can
    // collect it.
    ThreadStart s = *static_cast<ThreadStart*>(p);
    delete static_cast<ThreadStart*>(p);
    s.start(s.parameter);
    return nullptr;
}

// Key-character tables: virtual key, default, German, French (Mac Roman above 127).
struct KeyRow
{
    // The characters are unsigned so that codes above 127 reach MapVirtualKeyIn's UINT result as
    // they are; a signed char would be sign-extended into a huge number.
    UINT vk;
    unsigned char def, german, french;
};
const KeyRow kKeyMap[] = {
    {0x92, '=', '=', '='},  {0xBA, ';', 0x9A, ';'}, {0xBB, '=', 0x95, '-'}, {0xBC, ',', ',', ','},
    {0xBD, '-', 0xA7, ')'}, {0xBE, '.', '.', ':'},  {0xBF, '/', '-', '='},  {0xC0, '`', '<', '<'},
    {0xDB, '[', 0x9F, '^'}, {0xDC, '\\', '#', '*'}, {0xDD, ']', '+', '$'},  {0xDE, '\'', 0x8A, 0x9D},
};

} // namespace

namespace Win32More
{

// Spreads the Windows levels over the range min to max. For 1 to 99, mid is 50, below normal gives
// (1 + 50) / 2 = 25 and above normal (99 + 50) / 2 = 74. When min equals max, every known level
// gives that one value.
int MapThreadPriority(int windowsPriority, int min, int max, int current)
{
    const int mid = (min + max) / 2;
    switch (windowsPriority)
    {
    case THREAD_PRIORITY_IDLE:
    case THREAD_PRIORITY_LOWEST:
        return min;
    case THREAD_PRIORITY_BELOW_NORMAL:
        return (min + mid) / 2;
    case THREAD_PRIORITY_NORMAL:
        return mid;
    case THREAD_PRIORITY_ABOVE_NORMAL:
    case THREAD_PRIORITY_TIME_CRITICAL:
        return (max + mid) / 2;
    case THREAD_PRIORITY_HIGHEST:
        return max;
    default:
        // An unknown level keeps the priority the thread already has.
        return current;
    }
}

// Language 1 picks the French column, 2 the German one, and other codes the default: 0xBF gives
// '=' for 1, '-' for 2 and '/' otherwise. A key without a row, such as a letter, gives 0.
UINT MapVirtualKeyIn(int languageCode, UINT code)
{
    for (const KeyRow& r : kKeyMap)
        if (r.vk == code) return languageCode == 1 ? r.french : languageCode == 2 ? r.german : r.def;
    return 0;
}

short KeyStateOf(int vk, bool shift, bool control, bool option, bool capsLock, bool numLock, bool left,
                 bool right, bool middle)
{
    // Only the top bit of the 16 is set, so callers can test either for a negative value or for
    // 0x8000. The two lock keys below answer 1 instead, the low bit, which stands for switched on
    // rather than held down.
    const short down = short(-32768);
    switch (vk)
    {
    case 16:
        return shift ? down : 0;
    case 17:
        return control ? down : 0;
    case 18:
        return option ? down : 0;
    case 1:
        return left ? down : 0;
    case 2:
        return right ? down : 0;
    case 4:
        return middle ? down : 0;
    case 20:
        return capsLock ? 1 : 0;
    case 144:
        return numLock ? 1 : 0;
    default:
        return 0;
    }
}

// A FILETIME in this layer holds whole seconds since 1904 in 48 bits, not 100-nanosecond units;
// FindFirstFileA fills its records the same way. High 1 and low 5 give 4294967296 + 5 =
// 4294967301. The upper half of dwHighDateTime is ignored.
int64_t FileTimeSeconds(const FILETIME& t)
{
    return int64_t(t.dwLowDateTime) | (int64_t(t.dwHighDateTime & 0xFFFF) << 32);
}

// The inverse of FileTimeSeconds for 0 to 0xFFFFFFFFFFFF. Bits above the 48th are dropped, so a
// negative or larger value would come back as a different time; callers check the range first.
FILETIME FileTimeFromSeconds(int64_t seconds)
{
    FILETIME t;
    t.dwLowDateTime = DWORD(uint64_t(seconds) & 0xFFFFFFFFu);
    t.dwHighDateTime = DWORD((uint64_t(seconds) >> 32) & 0xFFFF);
    return t;
}

} // namespace Win32More

extern "C"
{

    DWORD GetCurrentProcessId(void)
    {
        return DWORD(getpid());
    }

    BOOL GetVersionExA(OSVERSIONINFOA* info)
    {
        if (!info) return FALSE;
        int major = 0, minor = 0, bugFix = 0;
        MacFeatures::GetSystemVersion(major, minor, bugFix);
        info->dwMajorVersion = DWORD(major);
        info->dwMinorVersion = DWORD(minor);
        info->dwBuildNumber = DWORD(bugFix);
        info->dwPlatformId = 12;
        info->szCSDVersion[0] = 0;
        return TRUE;
    }

    BOOL CopyFileA(const char* source, const char* target, BOOL failIfExists)
    {
        if (!source || !target) return FALSE;
        char src[MacFiles::PATH_SIZE], dst[MacFiles::PATH_SIZE];
        if (!MacFiles::CleanPathTo(source, src, sizeof src) ||
            !MacFiles::CleanPathTo(target, dst, sizeof dst))
            return FALSE;
        struct stat st;
        // stat follows symbolic links, so a link to a regular file is copied as that file's
        // contents, while folders and devices are refused.
        if (::stat(src, &st) != 0 || !S_ISREG(st.st_mode)) return FALSE;
        // This early test merely saves a useless copy. The target can still appear while the data
        // is being copied, and the link() step below settles that case.
        if (failIfExists && ::access(dst, F_OK) == 0) return FALSE;
        const int in = ::open(src, O_RDONLY);
        if (in < 0) return FALSE;
        // The copy goes to a temporary file beside the target, renamed over it only when complete.
        std::string tmp = std::string(dst) + ".XXXXXX";
        // mkstemp overwrites the six X characters with the name it chose, so it needs a writable,
        // terminated buffer; the same buffer later names the file to link, rename or unlink.
        std::vector<char> name(tmp.begin(), tmp.end());
        name.push_back(0);
        const int out = ::mkstemp(name.data());
        if (out < 0)
        {
            ::close(in);
            return FALSE;
        }
        bool ok = true;
        char buf[65536];
        for (;;)
        {
            const ssize_t n = ::read(in, buf, sizeof buf);
            if (n == 0) break;
            if (n < 0)
            {
                // A signal arrived before any data was read; the read is simply tried again.
                if (errno == EINTR) continue;
                ok = false;
                break;
            }
            // write may accept fewer bytes than asked, so the loop goes on from done until the
            // whole block of n bytes is out.
            for (ssize_t done = 0; done < n;)
            {
                const ssize_t w = ::write(out, buf + done, size_t(n - done));
                if (w < 0 && errno == EINTR) continue;
                if (w <= 0)
                {
                    ok = false;
                    break;
                }
                done += w;
            }
            if (!ok) break;
        }
        ::close(in);
        // mkstemp creates the file readable and writable by its owner alone; without this step the
        // copy would keep those permissions instead of the source's.
        if (ok) ok = ::fchmod(out, st.st_mode & 07777) == 0;
        if (ok)
        {
            // The times are set after the last write, because each write would move the
            // modification time to now again.
            const struct timespec times[2] = {st.st_atim, st.st_mtim};
            ok = ::futimens(out, times) == 0;
        }
        // Some file systems report a failed write only at close, so its result counts before the
        // copy gets its final name.
        if (::close(out) != 0) ok = false;
        if (ok && failIfExists)
        {
            // link() fails when the target appeared meanwhile, so an existing file is never replaced.
            ok = ::link(name.data(), dst) == 0;
            ::unlink(name.data());
            // After a successful link() the data has two names, and removing the temporary one
            // leaves the target intact. After a failed one the same unlink clears away the copy.
            return ok ? TRUE : FALSE;
        }
        // rename swaps the target in one step, so a reader sees either the old file or the
        // complete new one. It works only within one file system, which is why the temporary file
        // lies in the target's folder.
        if (ok) ok = ::rename(name.data(), dst) == 0;
        if (!ok) ::unlink(name.data());
        return ok ? TRUE : FALSE;
    }

    void GlobalMemoryStatus(MEMORYSTATUS* status)
    {
        if (!status) return;
        // Only the length and the two totals are filled in; the other fields, such as the
        // available amounts, read as 0.
        std::memset(status, 0, sizeof *status);
        status->dwLength = sizeof *status;
        host::HostInfo* info = host::Get().host;
        // Asks the host for one value and falls back when there is no host object or it has no
        // answer, so the totals are not left at 0 for want of a reply.
        auto ask = [info](uint32_t selector) -> DWORD
        {
            if (info)
                if (auto v = info->Gestalt(selector)) return *v;
            return 0x8000000u; // 128 MB when the machine cannot tell
        };
        status->dwTotalPhys = ask(FourCC("ram "));
        status->dwTotalVirtual = ask(FourCC("lram"));
    }

    // This call and those down to TerminateThread do no work: they ignore their arguments, write
    // to no output parameter and return a constant. Callers must go by the result and not read the
    // buffer or structure they passed.
    BOOL GetCursorPos(POINT*)
    {
        return 0;
    }
    UINT timeBeginPeriod(UINT)
    {
        // Zero means success for this call and for timeEndPeriod, unlike for most of their
        // neighbours here.
        return 0;
    }
    UINT timeEndPeriod(UINT)
    {
        return 0;
    }
    DWORD FormatMessageA(DWORD, const void*, DWORD, DWORD, char*, DWORD, void*)
    {
        return 0;
    }
    DWORD FormatMessageW(DWORD, const void*, DWORD, DWORD, wchar_t*, DWORD, void*)
    {
        return 0;
    }
    HWND GetActiveWindow(void)
    {
        return nullptr;
    }
    BOOL SetFileAttributesA(const char*, DWORD)
    {
        return 0;
    }
    BOOL DeleteFileA(const char*)
    {
        return 0;
    }
    uintptr_t SetThreadAffinityMask(HANDLE, uintptr_t)
    {
        return 0;
    }
    size_t GlobalSize(HANDLE)
    {
        return 0;
    }
    size_t VirtualQuery(const void*, void*, size_t)
    {
        return 0;
    }
    DWORD SuspendThread(HANDLE)
    {
        // DWORD(-1) is the Windows failure value here; 0 would read as a valid previous suspend
        // count.
        return DWORD(-1);
    }
    DWORD ResumeThread(HANDLE)
    {
        return DWORD(-1);
    }
    BOOL TerminateThread(HANDLE, DWORD)
    {
        return FALSE;
    }

    BOOL SetWindowTextA(HWND, const char* text)
    {
        host::InputState().SetWindowTitle(text ? text : "");
        return TRUE;
    }

    BOOL SetWindowTextW(HWND window, const wchar_t* text)
    {
        char narrow[1024];
        // WideCharToMultiByte returns 0 for text that cannot be converted or exceeds 1023 bytes,
        // and in the first case it leaves narrow unwritten. Clearing it here gives an empty title
        // rather than stray bytes.
        if (!text || WideCharToMultiByte(0, 0, text, -1, narrow, sizeof narrow, nullptr, nullptr) <= 0)
            narrow[0] = 0;
        return SetWindowTextA(window, narrow);
    }

    void DebugBreak(void) {}

    void ExitProcess(UINT code)
    {
        // std::exit still runs atexit handlers and the destructors of static objects, and those
        // may call back into this layer, for example to release VirtualAlloc blocks.
        std::exit(int(code));
    }

    DWORD GetCurrentDirectoryA(DWORD size, char* buffer)
    {
        if (!buffer || size == 0) return 0;
        // getcwd fails when the path and its terminator do not fit. The caller then gets 0 and an
        // empty string, not the size it would need.
        if (!getcwd(buffer, size))
        {
            buffer[0] = 0;
            return 0;
        }
        return DWORD(std::strlen(buffer));
    }

    BOOL SetCurrentDirectoryA(const char* path)
    {
        if (!path) return FALSE;
        char cleaned[MacFiles::PATH_SIZE];
        if (!MacFiles::CleanPathTo(path, cleaned, sizeof cleaned)) return FALSE;
        // This moves the folder of the whole process, so it also changes what relative paths mean
        // elsewhere, such as the folder FindFirstFileA lists for a pattern without a slash.
        return chdir(cleaned) == 0 ? TRUE : FALSE;
    }

    LPARAM SendMessageA(HWND, UINT, WPARAM, LPARAM)
    {
        MacTools::PostWindowsEvent(16, 0, 0);
        return 0;
    }

    UINT GetDoubleClickTime(void)
    {
        // Thirty sixtieths of a second in milliseconds: 30000 / 60 = 500. Multiplying first keeps
        // the integer division exact.
        return 30 * 1000 / 60;
    }

    DWORD GetFileAttributesA(const char* path)
    {
        if (!path || MacFiles::access(path, R_OK) != 0) return INVALID_FILE_ATTRIBUTES;
        struct stat st;
        char cleaned[MacFiles::PATH_SIZE];
        if (!MacFiles::CleanPathTo(path, cleaned, sizeof cleaned) || ::stat(cleaned, &st) != 0)
            return INVALID_FILE_ATTRIBUTES;
        DWORD a = S_ISDIR(st.st_mode) ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_NORMAL;
        // The flag means that this process may not write to the item, and it is added to the
        // folder or normal flag, so callers must test single bits rather than compare the whole
        // value.
        if (::access(cleaned, W_OK) != 0) a |= FILE_ATTRIBUTE_READONLY;
        return a;
    }

    BOOL CreateDirectoryA(const char* path, void*)
    {
        if (!path) return FALSE;
        if (MacFiles::mkdir(path, 0777) == 0) return TRUE;
        // errno must be read straight after the failed mkdir, before another call can change it.
        // An existing item goes on to the folder test below; other errors end here.
        if (errno != EEXIST) return FALSE;
        // Only an existing folder counts as made; a file of that name does not.
        struct stat st;
        char cleaned[MacFiles::PATH_SIZE];
        return MacFiles::CleanPathTo(path, cleaned, sizeof cleaned) && ::stat(cleaned, &st) == 0 &&
                       S_ISDIR(st.st_mode)
                   ? TRUE
                   : FALSE;
    }

    const char* GetCommandLineA(void)
    {
        return "";
    }

    // The security, stack size and creation flag arguments are ignored, so the thread starts
    // running at once, even when the caller asks for a suspended one.
    HANDLE CreateThread(void*, size_t, LPTHREAD_START_ROUTINE start, void* parameter, DWORD, DWORD* threadId)
    {
        if (!start) return nullptr;
        // The new thread may read this block after CreateThread has returned, so it cannot be a
        // local variable.
        auto* s = new ThreadStart{start, parameter};
        pthread_t t;
        if (pthread_create(&t, nullptr, &RunThread, s) != 0)
        {
            // No thread was started to take the block over, so it is freed here.
            delete s;
            return nullptr;
        }
        // Nothing ever joins a thread made here, so it frees itself when its body ends.
        pthread_detach(t);
        if (threadId) *threadId = DWORD(t);
        return reinterpret_cast<HANDLE>(t);
    }

    BOOL SetThreadPriority(HANDLE thread, int priority)
    {
        const pthread_t t = reinterpret_cast<pthread_t>(thread);
        int policy = 0;
        sched_param param{};
        // The valid priority range depends on the scheduling policy, so the thread's policy is
        // read first. It is set again unchanged below; only the priority moves.
        if (pthread_getschedparam(t, &policy, &param) != 0) return FALSE;
        const int min = sched_get_priority_min(policy), max = sched_get_priority_max(policy);
        if (min < 0 || max < 0) return FALSE;
        param.sched_priority = Win32More::MapThreadPriority(priority, min, max, param.sched_priority);
        return pthread_setschedparam(t, policy, &param) == 0 ? TRUE : FALSE;
    }

    HANDLE WinGetCurrentThread(void)
    {
        return reinterpret_cast<HANDLE>(pthread_self());
    }

    unsigned long GetCurrentThreadId(void)
    {
        return static_cast<unsigned long>(pthread_self());
    }

    BOOL DuplicateHandle(HANDLE, HANDLE source, HANDLE, HANDLE* target, DWORD, BOOL, DWORD)
    {
        // Handles are plain values here, so the copy is the same handle and no count is kept.
        // WinGetCurrentThread returns the thread's real pthread value, which therefore stays
        // meaningful when passed to another thread.
        if (target) *target = source;
        return TRUE;
    }

    void GetLocalTime(SYSTEMTIME* st)
    {
        if (!st) return;
        const time_t now = time(nullptr);
        struct tm t
        {
        };
        localtime_r(&now, &t);
        FromTm(t, st);
    }

    BOOL GetDiskFreeSpaceExA(const char* path, ULARGE_INTEGER* freeToCaller, ULARGE_INTEGER* total,
                             ULARGE_INTEGER* totalFree)
    {
        // A null or empty path leaves this default in place, so the query is about the current
        // folder's file system.
        char cleaned[MacFiles::PATH_SIZE] = ".";
        if (path && *path && !MacFiles::CleanPathTo(path, cleaned, sizeof cleaned)) return FALSE;
        struct statvfs v;
        if (statvfs(cleaned, &v) != 0) return FALSE;
        // f_bavail leaves out the blocks kept back for the superuser, while f_bfree below counts
        // them. The count is widened before multiplying: 2000000 blocks of 4096 bytes make
        // 8192000000, too much for 32 bits.
        if (freeToCaller) freeToCaller->QuadPart = uint64_t(v.f_bavail) * v.f_frsize;
        if (total) total->QuadPart = uint64_t(v.f_blocks) * v.f_frsize;
        if (totalFree) totalFree->QuadPart = uint64_t(v.f_bfree) * v.f_frsize;
        return TRUE;
    }

    // This call and InterlockedDecrement return the new value, while InterlockedExchangeAdd
    // returns the old one: starting from 5, an increment returns 6, but adding 3 returns 5 and
    // leaves 8.
    LONG InterlockedIncrement(volatile LONG* p)
    {
        return __atomic_add_fetch(p, 1, __ATOMIC_SEQ_CST);
    }
    LONG InterlockedDecrement(volatile LONG* p)
    {
        return __atomic_sub_fetch(p, 1, __ATOMIC_SEQ_CST);
    }
    LONG InterlockedExchangeAdd(volatile LONG* p, LONG value)
    {
        return __atomic_fetch_add(p, value, __ATOMIC_SEQ_CST);
    }
    LONG InterlockedCompareExchange(volatile LONG* p, LONG exchange, LONG comparand)
    {
        LONG expected = comparand;
        // On a mismatch the builtin stores the value it found in expected; on success expected
        // still equals the old value. Either way the old value is returned, and callers detect
        // success by comparing it with comparand. The false asks for the strong form, which cannot
        // fail when the values match.
        __atomic_compare_exchange_n(p, &expected, exchange, false, __ATOMIC_SEQ_CST, __ATOMIC_SEQ_CST);
        return expected;
    }
    LONG InterlockedExchange(volatile LONG* p, LONG value)
    {
        return __atomic_exchange_n(p, value, __ATOMIC_SEQ_CST);
    }

    UINT MapVirtualKeyA(UINT code, UINT)
    {
        // The language is looked up at the first call and kept, so a later change does not show
        // until the program restarts.
        static const int language = MacResources::GetLanguageCode(); // chosen once
        return Win32More::MapVirtualKeyIn(language, code);
    }

    short GetKeyState(int vk)
    {
        // One snapshot supplies all the flags, so no second query is needed for a single answer.
        const host::KeyboardSnapshot s = host::InputState().Current();
        return Win32More::KeyStateOf(vk, s.shift, s.control, s.option, s.capsLock, s.numLock, s.left, s.right,
                                     s.middle);
    }

    short GetAsyncKeyState(int vk)
    {
        return GetKeyState(vk);
    }

    BOOL UpdateWindow(HWND)
    {
        return TRUE;
    }

    // The size comes from the content frame, moved to the origin: a frame with left 100, top 50,
    // right 740 and bottom 530 gives 0, 0, 640, 480. GetWindowRect returns that same frame
    // unshifted, so both rectangles have equal sizes.
    BOOL GetClientRect(HWND, RECT* rect)
    {
        MacRect r;
        if (!rect || !Frame(r)) return FALSE;
        *rect = RECT{0, 0, LONG(r.right - r.left), LONG(r.bottom - r.top)};
        return TRUE;
    }

    BOOL GetWindowRect(HWND, RECT* rect)
    {
        MacRect r;
        if (!rect || !Frame(r)) return FALSE;
        *rect = RECT{r.left, r.top, r.right, r.bottom};
        return TRUE;
    }

    // With the frame's corner at 100, 50, the client point 10, 20 becomes 110, 70; ScreenToClient
    // undoes this. Without a window the point is left unchanged and the result is FALSE.
    BOOL ClientToScreen(HWND, POINT* point)
    {
        MacRect r;
        if (!point || !Frame(r)) return FALSE;
        point->x += r.left;
        point->y += r.top;
        return TRUE;
    }

    BOOL ScreenToClient(HWND, POINT* point)
    {
        MacRect r;
        if (!point || !Frame(r)) return FALSE;
        point->x -= r.left;
        point->y -= r.top;
        return TRUE;
    }

    BOOL FileTimeToLocalFileTime(const FILETIME* in, FILETIME* out)
    {
        if (!in || !out) return FALSE;
        const int64_t secs = Win32More::FileTimeSeconds(*in);
        const time_t unixTime = time_t(secs - kUnixTo1904);
        struct tm t
        {
        };
        if (!localtime_r(&unixTime, &t)) return FALSE;
        // tm_gmtoff is the zone's offset at that very moment, daylight time included. One hour
        // east of UTC, 2082844800 becomes 2082848400.
        const int64_t local = secs + t.tm_gmtoff;
        // FileTimeFromSeconds keeps just 48 bits, so a result outside them is refused here instead
        // of wrapping to another date.
        if (local < 0 || local > 0xFFFFFFFFFFFFll) return FALSE;
        *out = Win32More::FileTimeFromSeconds(local);
        return TRUE;
    }

    BOOL FileTimeToSystemTime(const FILETIME* in, SYSTEMTIME* out)
    {
        if (!in || !out) return FALSE;
        const time_t unixTime = time_t(Win32More::FileTimeSeconds(*in) - kUnixTo1904);
        struct tm t
        {
        };
        // gmtime_r applies no time zone. To show local time, pass the time through
        // FileTimeToLocalFileTime first; using localtime_r here would add the offset twice.
        if (!gmtime_r(&unixTime, &t)) return FALSE;
        FromTm(t, out);
        return TRUE;
    }

    HANDLE GlobalAlloc(UINT, size_t size)
    {
        // The handle is the block's own address and the memory starts zeroed, whatever flags were
        // passed. A size of 0 still asks for one byte, so that null means failure alone.
        return std::calloc(1, size ? size : 1);
    }

    HANDLE GlobalFree(HANDLE memory)
    {
        std::free(memory);
        return nullptr;
    }

    void* VirtualAlloc(void* address, size_t size, DWORD, DWORD)
    {
        // A given address is handed back without being recorded, so VirtualFree on it returns
        // FALSE unless it is the start of a block allocated below. Committing part of such a block
        // needs no work, since calloc's memory is usable at once.
        if (address) return address;
        void* block = std::calloc(1, size ? size : 1);
        if (block)
        {
            std::lock_guard<std::mutex> lock(VirtualBlocksLock());
            VirtualBlocks().insert(block);
        }
        return block;
    }

    BOOL VirtualFree(void* address, size_t, DWORD type)
    {
        if (!address) return TRUE;
        std::lock_guard<std::mutex> lock(VirtualBlocksLock());
        auto it = VirtualBlocks().find(address);
        // Memory this layer did not allocate (a caller's own buffer, a block already released) is
        // never handed to free: that would corrupt the heap.
        if (it == VirtualBlocks().end()) return FALSE;
        // Other types, such as a decommit, report success but keep the block, its contents and its
        // entry, so a later release still works.
        if (type == MEM_RELEASE)
        {
            // Erasing and freeing happen under one lock. Once freed, the address may go to another
            // thread's VirtualAlloc, whose insert must not come before this erase.
            VirtualBlocks().erase(it);
            std::free(address);
        }
        return TRUE;
    }

    DWORD GetModuleFileNameA(HINSTANCE, char* buffer, DWORD size)
    {
        if (!buffer || size == 0) return 0;
        buffer[0] = 0;
        host::HostInfo* info = host::Get().host;
        std::optional<std::string> path = info ? info->ExecutablePath() : std::nullopt;
        // A path that does not fit with its terminator gives 0 and an empty buffer, never a
        // shortened path.
        if (!path || path->size() + 1 > size) return 0;
        std::memcpy(buffer, path->c_str(), path->size() + 1);
        return DWORD(path->size());
    }

    BOOL GetUserNameA(char* buffer, DWORD* size)
    {
        if (buffer && size && *size) buffer[0] = 0;
        struct passwd pw, *found = nullptr;
        char scratch[4096];
        // The strings in pw point into scratch, which is why the name is copied into a std::string
        // before use. A missing entry returns 0 with found null, so both are tested.
        if (getpwuid_r(getuid(), &pw, scratch, sizeof scratch, &found) != 0 || !found) return FALSE;
        std::string name = found->pw_gecos ? found->pw_gecos : "";
        name = name.substr(0, name.find(',')); // the full name is the first field
        // An account without a full name falls back to its login name.
        if (name.empty()) name = found->pw_name ? found->pw_name : "";
        if (name.empty()) return FALSE;
        return NameOut(name, buffer, size);
    }

    BOOL GetComputerNameA(char* buffer, DWORD* size)
    {
        if (buffer && size && *size) buffer[0] = 0;
        char host[256];
        if (gethostname(host, sizeof host) != 0) return FALSE;
        // gethostname need not terminate a name it had to cut short, so the last byte is forced to
        // 0.
        host[sizeof host - 1] = 0;
        return NameOut(host, buffer, size);
    }

    int MultiByteToWideChar(UINT, DWORD, const char* src, int srcLength, wchar_t* dst, int dstLength)
    {
        // A length of -1 means that the source is terminated; lower values are refused, since they
        // would turn into huge sizes in the casts below.
        if (!src || srcLength == 0 || srcLength < -1) return 0;
        // Only srcLength bytes of the source are read; it need not be terminated.
        const std::string text =
            srcLength == -1 ? std::string(src) : std::string(src, strnlen(src, size_t(srcLength)));
        const size_t needed = mbstowcs(nullptr, text.c_str(), 0);
        if (needed == size_t(-1)) return 0;
        // Without a target this returns the length needed, not counting the terminator: a caller
        // must allocate one more than the result.
        if (!dst || dstLength <= 0) return int(needed);
        const size_t n = mbstowcs(dst, text.c_str(), size_t(dstLength));
        if (n == size_t(-1)) return 0;
        return int(n);
    }

    int WideCharToMultiByte(UINT, DWORD, const wchar_t* src, int srcLength, char* dst, int dstLength,
                            const char*, BOOL*)
    {
        if (!src || srcLength == 0 || srcLength < -1) return 0;
        const std::wstring text =
            srcLength == -1 ? std::wstring(src) : std::wstring(src, wcsnlen(src, size_t(srcLength)));
        // The conversion follows the C locale, not the code page argument. A character that the
        // locale cannot express makes the count size_t(-1), and the call returns 0.
        const size_t needed = wcstombs(nullptr, text.c_str(), 0);
        if (needed == size_t(-1)) return 0;
        if (!dst || dstLength <= 0) return int(needed);
        // The whole text must fit with its terminator, or nothing is written.
        if (needed + 1 > size_t(dstLength))
        {
            dst[0] = 0;
            return 0;
        }
        // The result leaves out the terminator: "abc" into 4 bytes returns 3, and into 3 bytes it
        // fails above.
        return int(wcstombs(dst, text.c_str(), size_t(dstLength)));
    }

    int GetDateFormatA(DWORD, DWORD, const SYSTEMTIME* time, const char* format, char* out, int size)
    {
        if (!out || size <= 0) return 0;
        out[0] = 0;
        if (!format) return 0;
        SYSTEMTIME now;
        if (!time)
        {
            GetLocalTime(&now);
            time = &now;
        }
        std::string text;
        char field[16];
        // Copies the format from left to right and replaces yyyy, MM and dd; other characters go
        // through as they are. "dd.MM.yyyy" for 5 March 2024 gives "05.03.2024".
        for (const char* p = format; *p;)
        {
            if (std::strncmp(p, "yyyy", 4) == 0)
            {
                std::snprintf(field, sizeof field, "%d", time->wYear);
                text += field;
                p += 4;
            }
            else if (std::strncmp(p, "MM", 2) == 0)
            {
                std::snprintf(field, sizeof field, "%02d", time->wMonth);
                text += field;
                p += 2;
            }
            else if (std::strncmp(p, "dd", 2) == 0)
            {
                std::snprintf(field, sizeof field, "%02d", time->wDay);
                text += field;
                p += 2;
            }
            else
            {
                text += *p++;
            }
        }
        // The ten characters of that date need a size of 11. When the text does not fit, out keeps
        // the empty string set at the start.
        if (text.size() + 1 > size_t(size)) return 0;
        std::memcpy(out, text.c_str(), text.size() + 1);
        return int(text.size());
    }

    int GetDateFormatW(DWORD, DWORD, const SYSTEMTIME* time, const wchar_t*, wchar_t* out, int size)
    {
        struct tm t = ToTm(time);
        char text[128];
        // The caller's format is ignored: %x writes the date in the style of the current locale.
        // strftime returns 0 when the text does not fit, and the buffer must not be read then.
        if (strftime(text, sizeof text, "%x", &t) == 0) return 0;
        return Widen(text, out, size);
    }

    int GetTimeFormatW(DWORD, DWORD, const SYSTEMTIME* time, const wchar_t*, wchar_t* out, int size)
    {
        struct tm t = ToTm(time);
        char text[64];
        // Hours and minutes on the 24-hour clock, without seconds, whatever format or flags were
        // passed.
        if (strftime(text, sizeof text, "%H:%M", &t) == 0) return 0;
        return Widen(text, out, size);
    }

} // extern "C"
