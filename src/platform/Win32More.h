// Further Windows-style calls under their Windows names with C linkage: process and thread calls,
// atomics, memory, files and folders, dates and times, key state, window geometry, names and text
// conversion. Nothing in the game needs them; they round off the Windows-style interface.
#pragma once

#include <stddef.h>
#include <stdint.h>
#include <wchar.h>

#include "platform/Win32.h"

// A date and time in the Windows field order (milliseconds always 0; day of week 0 = Sunday).
typedef struct _SYSTEMTIME
{
    WORD wYear;         // full year
    WORD wMonth;        // 1..12
    WORD wDayOfWeek;    // 0 Sunday .. 6 Saturday
    WORD wDay;          // 1..31
    WORD wHour;         // 0..23
    WORD wMinute;       // 0..59
    WORD wSecond;       // 0..59 (60 for a leap second)
    WORD wMilliseconds; // always 0
} SYSTEMTIME;

// The system version as the Windows record.
typedef struct _OSVERSIONINFOA
{
    DWORD dwOSVersionInfoSize; // size of the record (set by the caller)
    DWORD dwMajorVersion;      // major system version
    DWORD dwMinorVersion;      // minor system version
    DWORD dwBuildNumber;       // revision
    DWORD dwPlatformId;        // 12: this layer
    char szCSDVersion[128];    // service text, empty
} OSVERSIONINFOA;

// The memory record (32 bytes).
typedef struct _MEMORYSTATUS
{
    DWORD dwLength;        // 32
    DWORD dwMemoryLoad;    // 0
    DWORD dwTotalPhys;     // physical memory in bytes (clamped to 32 bits)
    DWORD dwAvailPhys;     // 0
    DWORD dwTotalPageFile; // 0
    DWORD dwAvailPageFile; // 0
    DWORD dwTotalVirtual;  // logical memory in bytes (clamped to 32 bits)
    DWORD dwAvailVirtual;  // 0
} MEMORYSTATUS;

// A rectangle: left, top, right, bottom.
typedef struct tagRECT
{
    LONG left;   // left edge
    LONG top;    // upper edge
    LONG right;  // right edge (exclusive)
    LONG bottom; // lower edge (exclusive)
} RECT;

// A point: horizontal then vertical.
typedef struct tagPOINT
{
    LONG x; // horizontal
    LONG y; // vertical
} POINT;

// An unsigned 64-bit count.
typedef union _ULARGE_INTEGER
{
    uint64_t QuadPart; // the value
} ULARGE_INTEGER;

// Message parameters.
typedef uintptr_t WPARAM;
typedef intptr_t LPARAM;
// A thread body.
typedef DWORD (*LPTHREAD_START_ROUTINE)(void* parameter);

// Thread priorities.
#define THREAD_PRIORITY_IDLE (-15)
#define THREAD_PRIORITY_LOWEST (-2)
#define THREAD_PRIORITY_BELOW_NORMAL (-1)
#define THREAD_PRIORITY_NORMAL 0
#define THREAD_PRIORITY_ABOVE_NORMAL 1
#define THREAD_PRIORITY_HIGHEST 2
#define THREAD_PRIORITY_TIME_CRITICAL 15
// The release type of VirtualFree.
#define MEM_RELEASE 0x8000
// File attributes beyond FILE_ATTRIBUTE_DIRECTORY.
#define FILE_ATTRIBUTE_READONLY 0x1
#define FILE_ATTRIBUTE_NORMAL 0x80
#define INVALID_FILE_ATTRIBUTES ((DWORD)-1)

#ifdef __cplusplus
extern "C"
{
#endif

    // The process id.
    DWORD GetCurrentProcessId(void);
    // The system version (major, minor, revision; platform 12); TRUE.
    BOOL GetVersionExA(OSVERSIONINFOA* info);
    // Copies a file (through a temporary file renamed into place, keeping mode and times); FALSE
    // when the source is missing, or the target exists and failIfExists is set, or the copy failed.
    BOOL CopyFileA(const char* source, const char* target, BOOL failIfExists);
    // Fills the memory record: total physical and logical memory, 128 MB when unknown.
    void GlobalMemoryStatus(MEMORYSTATUS* status);

    // Calls that do nothing and return 0 (null for GetActiveWindow).
    BOOL GetCursorPos(POINT* point);
    UINT timeBeginPeriod(UINT period);
    UINT timeEndPeriod(UINT period);
    DWORD FormatMessageA(DWORD flags, const void* source, DWORD id, DWORD language, char* buffer, DWORD size,
                         void* arguments);
    DWORD FormatMessageW(DWORD flags, const void* source, DWORD id, DWORD language, wchar_t* buffer,
                         DWORD size, void* arguments);
    HWND GetActiveWindow(void);
    BOOL SetFileAttributesA(const char* path, DWORD attributes);
    // Deletes nothing; FALSE.
    BOOL DeleteFileA(const char* path);
    uintptr_t SetThreadAffinityMask(HANDLE thread, uintptr_t mask);
    size_t GlobalSize(HANDLE memory);
    size_t VirtualQuery(const void* address, void* info, size_t size);
    // Threads cannot be suspended or resumed here: (DWORD)-1, the Windows failure value.
    DWORD SuspendThread(HANDLE thread);
    DWORD ResumeThread(HANDLE thread);
    // Threads cannot be killed from outside here: FALSE.
    BOOL TerminateThread(HANDLE thread, DWORD exitCode);
    // Sets the game window's title (text in UTF-8); TRUE, also when there is no window yet.
    BOOL SetWindowTextA(HWND window, const char* text);
    // The same for wide text.
    BOOL SetWindowTextW(HWND window, const wchar_t* text);
    // Does nothing.
    void DebugBreak(void);
    // Ends the process with that exit code.
    void ExitProcess(UINT code) __attribute__((noreturn));

    // The working folder into buffer; its length, 0 on failure or when it does not fit.
    DWORD GetCurrentDirectoryA(DWORD size, char* buffer);
    // Changes the working folder (backslashes become "/"); TRUE on success.
    BOOL SetCurrentDirectoryA(const char* path);
    // Posts the Windows message 16 with parameters 0, 0 as a private event, whatever the arguments; 0.
    LPARAM SendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    // The double-click time in milliseconds.
    UINT GetDoubleClickTime(void);
    // INVALID_FILE_ATTRIBUTES when the path is missing or unreadable; FILE_ATTRIBUTE_DIRECTORY for a
    // folder, else FILE_ATTRIBUTE_NORMAL; plus FILE_ATTRIBUTE_READONLY when it cannot be written.
    DWORD GetFileAttributesA(const char* path);
    // Makes a folder (mode 0777); TRUE when made or when that folder already exists.
    BOOL CreateDirectoryA(const char* path, void* security);
    // The command line: an empty text.
    const char* GetCommandLineA(void);

    // Starts a detached thread running start(parameter); its id as the handle, null on failure.
    HANDLE CreateThread(void* attributes, size_t stackSize, LPTHREAD_START_ROUTINE start, void* parameter,
                        DWORD flags, DWORD* threadId);
    // Sets a thread's scheduling priority from the Windows value within its policy's range; TRUE on
    // success.
    BOOL SetThreadPriority(HANDLE thread, int priority);
    // The calling thread's id.
    HANDLE WinGetCurrentThread(void);
    // The calling thread's id.
    unsigned long GetCurrentThreadId(void);
    // *target = source; TRUE.
    BOOL DuplicateHandle(HANDLE process, HANDLE source, HANDLE targetProcess, HANDLE* target, DWORD access,
                         BOOL inherit, DWORD options);

    // The local date and time now.
    void GetLocalTime(SYSTEMTIME* time);
    // The free space of the volume holding path (the working folder when null): free to the caller,
    // total and total free bytes; FALSE when the volume cannot be asked.
    BOOL GetDiskFreeSpaceExA(const char* path, ULARGE_INTEGER* freeToCaller, ULARGE_INTEGER* total,
                             ULARGE_INTEGER* totalFree);

    // Atomic +1; the new value.
    LONG InterlockedIncrement(volatile LONG* p);
    // Atomic -1; the new value.
    LONG InterlockedDecrement(volatile LONG* p);
    // Atomic add; the value before.
    LONG InterlockedExchangeAdd(volatile LONG* p, LONG value);
    // Stores exchange when *p equals comparand; the value before.
    LONG InterlockedCompareExchange(volatile LONG* p, LONG exchange, LONG comparand);
    // Stores value; the value before.
    LONG InterlockedExchange(volatile LONG* p, LONG value);

    // The character of a punctuation key's virtual-key code in the keyboard language's table (Mac
    // Roman above 127), 0 when the code is not listed.
    UINT MapVirtualKeyA(UINT code, UINT mapType);
    // Modifier, lock-key and mouse-button state: -32768 when down (16 shift, 17 control, 18 option,
    // 1 left, 2 right, 4 middle), 1 when on (20 caps lock, 144 num lock), else 0.
    short GetKeyState(int virtualKey);
    // The same.
    short GetAsyncKeyState(int virtualKey);

    // TRUE.
    BOOL UpdateWindow(HWND window);
    // The game window's content as 0, 0, width, height; FALSE when there is no window.
    BOOL GetClientRect(HWND window, RECT* rect);
    // The game window's content in screen pixels; FALSE when there is no window.
    BOOL GetWindowRect(HWND window, RECT* rect);
    // Window pixels to screen pixels; FALSE when there is no window.
    BOOL ClientToScreen(HWND window, POINT* point);
    // Screen pixels to window pixels; FALSE when there is no window.
    BOOL ScreenToClient(HWND window, POINT* point);

    // UTC seconds to local seconds; FALSE when that fails.
    BOOL FileTimeToLocalFileTime(const FILETIME* in, FILETIME* out);
    // The date and time of those seconds; TRUE (FALSE for a null argument).
    BOOL FileTimeToSystemTime(const FILETIME* in, SYSTEMTIME* out);

    // Zero-filled memory (flags ignored).
    HANDLE GlobalAlloc(UINT flags, size_t size);
    // Frees it; null.
    HANDLE GlobalFree(HANDLE memory);
    // The address when non-null, else zero-filled memory.
    void* VirtualAlloc(void* address, size_t size, DWORD type, DWORD protect);
    // Frees a block of VirtualAlloc's own for MEM_RELEASE; TRUE (also for null). Any other address
    // (a caller's buffer, a block already released) is left alone: FALSE.
    BOOL VirtualFree(void* address, size_t size, DWORD type);

    // The running program's path; its length, 0 on failure or when it does not fit.
    DWORD GetModuleFileNameA(HINSTANCE module, char* buffer, DWORD size);
    // The user's full name (else the login name) in Mac Roman; *size = its length; TRUE on success.
    BOOL GetUserNameA(char* buffer, DWORD* size);
    // The computer's name in Mac Roman; *size = its length; TRUE on success.
    BOOL GetComputerNameA(char* buffer, DWORD* size);

    // Multibyte text (at most srcLength bytes, -1 = up to the terminator) to wide characters in dst of
    // dstLength; the count written (or needed when dst is null or dstLength 0); 0 on failure.
    int MultiByteToWideChar(UINT codePage, DWORD flags, const char* src, int srcLength, wchar_t* dst,
                            int dstLength);
    // Wide text (srcLength characters, -1 = up to the terminator) to multibyte text in dst of
    // dstLength bytes; the bytes written (or needed when dst is null); 0 on failure.
    int WideCharToMultiByte(UINT codePage, DWORD flags, const wchar_t* src, int srcLength, char* dst,
                            int dstLength, const char* defaultChar, BOOL* usedDefault);
    // The format with every "yyyy", "MM" and "dd" replaced by the year, month and day (now when time is
    // null); the length, 0 when it does not fit in size.
    int GetDateFormatA(DWORD locale, DWORD flags, const SYSTEMTIME* time, const char* format, char* out,
                       int size);
    // The system's short date of time (now when null) as wide text; the length, 0 when it does not fit.
    int GetDateFormatW(DWORD locale, DWORD flags, const SYSTEMTIME* time, const wchar_t* format, wchar_t* out,
                       int size);
    // The hour and minute of time (now when null) as wide text; the length, 0 when it does not fit.
    int GetTimeFormatW(DWORD locale, DWORD flags, const SYSTEMTIME* time, const wchar_t* format, wchar_t* out,
                       int size);

#ifdef __cplusplus
} // extern "C"

// Pieces of the calls above that tests check directly.
namespace Win32More
{
// The scheduling priority of a Windows priority within [min, max] (normal = the middle); current for
// an unknown value.
int MapThreadPriority(int windowsPriority, int min, int max, int current);
// The key-character table by language code: 1 French, 2 German, else the default.
UINT MapVirtualKeyIn(int languageCode, UINT code);
// The state of a virtual key in a snapshot (GetKeyState's rule).
short KeyStateOf(int virtualKey, bool shift, bool control, bool option, bool capsLock, bool numLock,
                 bool left, bool right, bool middle);
// Seconds since 1904 in a FILETIME and back.
int64_t FileTimeSeconds(const FILETIME& t);
FILETIME FileTimeFromSeconds(int64_t seconds);
} // namespace Win32More
#endif
