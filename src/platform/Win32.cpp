// Clocks, sleeping, message boxes, critical sections, debug output and string extensions of the
// Windows-style interface.
#include "platform/Win32.h"

#include "platform/AlertService.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdarg>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// The moment the process started, as the monotonic clock's microseconds.
uint64_t SteadyMicroseconds()
{
    using namespace std::chrono;
    return (uint64_t)duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

// Start of the process, taken during static initialisation.
uint64_t ProcessStart()
{
    static const uint64_t start = SteadyMicroseconds();
    return start;
}
const uint64_t g_startTaken = ProcessStart();

std::atomic<Win32MicrosecondsFn> g_clockSource{nullptr}; // installed source, null for the real clock
} // namespace

extern "C"
{

    void Win32SetMicrosecondsSource(Win32MicrosecondsFn source)
    {
        g_clockSource.store(source);
    }

    uint64_t Win32Microseconds(void)
    {
        if (Win32MicrosecondsFn fn = g_clockSource.load()) return fn();
        return SteadyMicroseconds() - ProcessStart();
    }

    BOOL QueryPerformanceFrequency(LARGE_INTEGER* frequency)
    {
        if (frequency) frequency->QuadPart = 1000000;
        return 1;
    }

    BOOL QueryPerformanceCounter(LARGE_INTEGER* count)
    {
        if (count) count->QuadPart = (int64_t)Win32Microseconds();
        return 1;
    }

    DWORD timeGetTime(void)
    {
        return (DWORD)((Win32Microseconds() + 500) / 1000);
    }

    DWORD GetTickCount(void)
    {
        return (DWORD)((Win32Microseconds() + 500) / 1000);
    }

    int WinSleep(int milliseconds)
    {
        timespec deadline;
        clock_gettime(CLOCK_MONOTONIC, &deadline);
        if (milliseconds > 0)
        {
            long long ns = deadline.tv_nsec + (long long)milliseconds * 1000000LL;
            deadline.tv_sec += (time_t)(ns / 1000000000LL);
            deadline.tv_nsec = (long)(ns % 1000000000LL);
        }
        int rc;
        do
        {
            rc = clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &deadline, nullptr);
        } while (rc == EINTR);
        return rc;
    }

    int MessageBoxA(HWND, const char* text, const char* caption, UINT type)
    {
        char cleanText[512];
        char cleanCaption[512];
        MacStrings::CopyAndClean(text ? text : "", cleanText, sizeof cleanText);
        const char* message = cleanText;
        const char* detail = nullptr;
        if (caption && *caption)
        {
            MacStrings::CopyAndClean(caption, cleanCaption, sizeof cleanCaption);
            message = cleanCaption;
            detail = cleanText[0] ? cleanText : nullptr;
        }
        // stderr and the log get the whole text, cleaned the same way but not cut.
        auto cleanWhole = [](const char* t)
        {
            const size_t n = std::min<size_t>(std::strlen(t ? t : "") + 1, 32767);
            std::vector<char> buf(n);
            MacStrings::CopyAndClean(t ? t : "", buf.data(), short(n));
            return std::string(buf.data());
        };
        const std::string wholeText = cleanWhole(text);
        if (caption && *caption)
            WriteAlertToStderr(message, wholeText.empty() ? nullptr : wholeText.c_str());
        else
            WriteAlertToStderr(wholeText.c_str(), nullptr);
        // A text cut by the box's buffer ends in "..." (the log has the rest) rather than mid-word.
        std::string shown = cleanText;
        if (wholeText.size() > shown.size())
        {
            shown += " ...";
            if (detail)
                detail = shown.c_str();
            else
                message = shown.c_str();
        }

        // Only the main thread may show anything; elsewhere a question counts as declined.
        const bool canShow = IsMainThread();
        AlertService* service = GetAlertService();
        switch (type & 0xFu)
        {
        case MB_OK:
            if (canShow) service->MessageAlert(message, detail, (type & 0xF0u) == MB_ICONSTOP);
            return IDOK;
        case MB_OKCANCEL:
            return canShow && service->QuestionAlert(message, detail) ? IDOK : IDCANCEL;
        case MB_YESNO:
            return canShow && service->QuestionAlert(message, detail) ? IDYES : IDNO;
        default:
            return IDOK;
        }
    }

    int InitializeCriticalSection(CRITICAL_SECTION* section)
    {
        pthread_mutexattr_t attr;
        int rc = pthread_mutexattr_init(&attr);
        if (rc) return rc;
        pthread_mutexattr_settype(&attr, PTHREAD_MUTEX_RECURSIVE);
        rc = pthread_mutex_init(section, &attr);
        pthread_mutexattr_destroy(&attr);
        return rc;
    }

    int EnterCriticalSection(CRITICAL_SECTION* section)
    {
        return pthread_mutex_lock(section);
    }

    int LeaveCriticalSection(CRITICAL_SECTION* section)
    {
        return pthread_mutex_unlock(section);
    }

    int DeleteCriticalSection(CRITICAL_SECTION* section)
    {
        return pthread_mutex_destroy(section);
    }

    void DebugPrintf(const char* format, ...)
    {
#ifdef QX_DEBUG_OUTPUT
        va_list args;
        va_start(args, format);
        vfprintf(stderr, format, args);
        va_end(args);
        fputc('\n', stderr);
#else
        (void)format;
#endif
    }

    void OutputDebugStringA(const char* text)
    {
        DebugPrintf("%s", text ? text : "");
    }

    int strnicmp(const char* a, const char* b, unsigned long n)
    {
        return strncasecmp(a, b, n);
    }

    int stricmp(const char* a, const char* b)
    {
        return strcasecmp(a, b);
    }

    int strcmpi(const char* a, const char* b)
    {
        return strcasecmp(a, b);
    }

    char* strupr(char* s)
    {
        for (unsigned char* p = (unsigned char*)s; p && *p; ++p)
            *p = (unsigned char)toupper(*p);
        return s;
    }

    char* strlwr(char* s)
    {
        for (unsigned char* p = (unsigned char*)s; p && *p; ++p)
            *p = (unsigned char)tolower(*p);
        return s;
    }

    char* strrev(char* s)
    {
        if (!s) return s;
        size_t n = strlen(s);
        for (size_t i = 0, j = n; i + 1 < j; ++i, --j)
        {
            char t = s[i];
            s[i] = s[j - 1];
            s[j - 1] = t;
        }
        return s;
    }

    char* itoa(int value, char* buffer, int radix)
    {
        if (!buffer) return buffer;
        if (radix < 2 || radix > 36)
        {
            buffer[0] = '\0';
            return buffer;
        }
        // The magnitude as unsigned, so that the most negative integer has one too.
        unsigned int mag = value < 0 ? 0u - (unsigned int)value : (unsigned int)value;
        char* p = buffer;
        do
        {
            unsigned int d = mag % (unsigned int)radix;
            *p++ = (char)(d < 10 ? '0' + d : 'A' + (d - 10));
            mag /= (unsigned int)radix;
        } while (mag);
        if (value < 0) *p++ = '-';
        *p = '\0';
        return strrev(buffer);
    }

    char* _getcwd(char* buffer, int size)
    {
        return size > 0 ? getcwd(buffer, (size_t)size) : nullptr;
    }

    int _mkdir(const char* path)
    {
        return MacFiles::mkdir(path, 0777);
    }

    int lstrcmpiA(const char* a, const char* b)
    {
        return strcasecmp(a, b);
    }

    char* lstrcpyA(char* dst, const char* src)
    {
        return strcpy(dst, src);
    }

    char* lstrcatA(char* dst, const char* src)
    {
        return strcat(dst, src);
    }

    int lstrlenA(const char* s)
    {
        return s ? (int)strlen(s) : 0;
    }

    char* lstrcpynA(char* dst, const char* src, int n)
    {
        if (!dst || n <= 0) return dst;
        size_t i = 0;
        if (src)
            for (; i + 1 < (size_t)n && src[i]; ++i)
                dst[i] = src[i];
        dst[i] = '\0';
        return dst;
    }

} // extern "C"

namespace
{
// Length of the valid UTF-8 sequence at p (1 for ASCII), 0 when p does not start one (overlong
// forms and surrogates count as invalid).
int Utf8Sequence(const unsigned char* p)
{
    const unsigned char c = p[0];
    if (c < 0x80) return 1;
    int len = (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 0;
    if (!len) return 0;
    uint32_t cp = len == 2 ? c & 0x1Fu : len == 3 ? c & 0x0Fu : c & 0x07u;
    for (int k = 1; k < len; ++k)
    {
        if ((p[k] & 0xC0) != 0x80) return 0; // also stops at the terminator
        cp = (cp << 6) | (p[k] & 0x3Fu);
    }
    static const uint32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return len;
}

// True when the whole text is valid UTF-8.
bool IsUtf8(const unsigned char* p)
{
    while (*p)
    {
        int n = Utf8Sequence(p);
        if (!n) return false;
        p += n;
    }
    return true;
}
} // namespace

void MacStrings::CopyAndClean(const char* src, char* dst, short size)
{
    if (!dst || size <= 0) return;
    const size_t limit = (size_t)size - 1; // characters that may be written
    size_t n = 0;
    bool afterCR = false;   // the last carriage return was turned into a blank
    bool lastBlank = false; // the last thing written was a blank
    const unsigned char* text = (const unsigned char*)(src ? src : "");
    // The game's texts are ISO-8859-1, one byte per character, and the dialog shows them as such. A
    // text that is valid UTF-8 as a whole (a path, say) is read as UTF-8 instead, the way the dialog
    // reads it, and is never cut inside a character.
    const bool utf8 = IsUtf8(text);
    for (const unsigned char* p = text; *p && n < limit;)
    {
        unsigned char c = *p;
        if (c == 10)
        {
            ++p;
        }
        else if (c == 13 && afterCR)
        {
            if (n + 2 > limit) break;
            dst[n++] = 13;
            dst[n++] = 13;
            afterCR = false;
            lastBlank = false;
            ++p;
        }
        else if (c == 13 || c == ' ')
        {
            if (!lastBlank)
            {
                dst[n++] = ' ';
                lastBlank = true;
            }
            afterCR = c == 13;
            ++p;
        }
        else
        {
            // A whole character or nothing.
            int len = utf8 ? Utf8Sequence(p) : 1;
            if (n + (size_t)len > limit) break;
            for (int k = 0; k < len; ++k)
                dst[n++] = (char)p[k];
            p += len;
            afterCR = false;
            lastBlank = false;
        }
    }
    dst[n] = '\0';
}

void ThrowError_(long status)
{
    throw(int32_t) status;
}
