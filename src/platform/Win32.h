// The Windows-style programming interface the engine and the game call: timing, message boxes,
// critical sections, debug output, directory search and C-runtime string extensions, under the Windows
// names with C linkage. Also the path-cleaning file calls (MacFiles), alert text cleaning
// (MacStrings) and ThrowError_ for C++ callers.
#pragma once

#include <pthread.h>
#include <stddef.h>
#include <stdint.h>
#include <stdio.h>
#include <sys/stat.h>

// ---------------------------------------------------------------------------------------------------
// Types and constants
// ---------------------------------------------------------------------------------------------------

typedef uint32_t DWORD;     // unsigned 32-bit
typedef uint32_t UINT;      // unsigned 32-bit
typedef int32_t LONG;       // signed 32-bit
typedef int32_t BOOL;       // Windows truth value: 0 false, non-zero true
typedef uint16_t WORD;      // unsigned 16-bit
typedef uint8_t BYTE;       // unsigned 8-bit
typedef void* HANDLE;       // opaque handle
typedef void* HWND;         // window handle (ignored by this layer)
typedef void* HINSTANCE;    // program instance handle
typedef char* LPSTR;        // writable text
typedef const char* LPCSTR; // read-only text

#ifndef TRUE
#define TRUE 1 // Windows true
#endif
#ifndef FALSE
#define FALSE 0 // Windows false
#endif
#define MAX_PATH 260 // size of a file name field

// The failure value of handle-returning calls (all bits set).
#define INVALID_HANDLE_VALUE ((HANDLE)(intptr_t)-1)

// A signed 64-bit count written as two 32-bit halves, low half first.
typedef union _LARGE_INTEGER
{
    struct
    {
        DWORD LowPart; // low 32 bits
        LONG HighPart; // high 32 bits
    };
    int64_t QuadPart; // the whole count
} LARGE_INTEGER;

// Message box types, icons and answers.
#define MB_OK 0x00000000u        // OK button only
#define MB_OKCANCEL 0x00000001u  // OK and Cancel
#define MB_YESNO 0x00000004u     // Yes and No (shown as OK and Cancel)
#define MB_ICONSTOP 0x00000010u  // stop icon (else note icon)
#define MB_ICONERROR MB_ICONSTOP // same as the stop icon
#define MB_ICONHAND MB_ICONSTOP  // same as the stop icon
#define IDOK 1                   // OK was hit
#define IDCANCEL 2               // Cancel was hit, or the question could not be asked
#define IDYES 6                  // Yes (OK) was hit
#define IDNO 7                   // No (Cancel) was hit, or the question could not be asked

// A critical section is the platform's mutex itself, made recursive when initialised.
typedef pthread_mutex_t CRITICAL_SECTION;

// A file time in this layer's form: whole seconds since 1 January 1904 UTC, low 32 bits in
// dwLowDateTime and the high 16 bits in dwHighDateTime.
typedef struct _FILETIME
{
    DWORD dwLowDateTime;  // low 32 bits of the seconds
    DWORD dwHighDateTime; // high 16 bits of the seconds
} FILETIME;

// File attribute of a folder in a search record.
#define FILE_ATTRIBUTE_DIRECTORY 16

// The record a directory search fills (Windows layout with the Macintosh trailing fields).
typedef struct _WIN32_FIND_DATAA
{
    DWORD dwFileAttributes;      // 16 for a folder, 0 for a file
    FILETIME ftCreationTime;     // not filled
    FILETIME ftLastAccessTime;   // not filled
    FILETIME ftLastWriteTime;    // content modification time
    DWORD nFileSizeHigh;         // high 32 bits of the size (single-entry answers only)
    DWORD nFileSizeLow;          // low 32 bits of the size (single-entry answers only)
    DWORD dwReserved0;           // not filled
    DWORD dwReserved1;           // not filled
    char cFileName[MAX_PATH];    // entry name
    char cAlternateFileName[14]; // not filled
    DWORD dwFileType;            // not filled
    DWORD dwCreatorType;         // not filled
    WORD wFinderFlags;           // not filled
} WIN32_FIND_DATAA;

#ifdef __cplusplus
extern "C"
{
#endif

    // ---------------------------------------------------------------------------------------------------
    // Clocks and sleeping. The counter is microseconds since process start (monotonic); tests may install
    // their own source.
    // ---------------------------------------------------------------------------------------------------

    // A microsecond source for the clocks.
    typedef uint64_t (*Win32MicrosecondsFn)(void);
    // Installs a microsecond source for every clock call; null restores the real clock.
    void Win32SetMicrosecondsSource(Win32MicrosecondsFn source);
    // Microseconds since process start (or the installed source's value).
    uint64_t Win32Microseconds(void);

    // Stores 1000000 (the counter runs in microseconds); returns 1.
    BOOL QueryPerformanceFrequency(LARGE_INTEGER* frequency);
    // Stores the microsecond count; returns 1.
    BOOL QueryPerformanceCounter(LARGE_INTEGER* count);
    // Milliseconds, rounded to nearest, as an unsigned 32-bit value (wraps after about 49.7 days).
    DWORD timeGetTime(void);
    // Same as timeGetTime.
    DWORD GetTickCount(void);
    // Blocks the calling thread until the given number of milliseconds from now; returns 0 on success.
    int WinSleep(int milliseconds);

    // ---------------------------------------------------------------------------------------------------
    // Message box: shown through the installed alert service (platform/AlertService.h) on the main thread
    // only; every alert is also written to stderr.
    // ---------------------------------------------------------------------------------------------------

    // Shows an alert and returns the Windows button code (IDOK, IDCANCEL, IDYES, IDNO). The window is
    // ignored. A question that cannot be asked returns the declining answer.
    int MessageBoxA(HWND window, const char* text, const char* caption, UINT type);

    // ---------------------------------------------------------------------------------------------------
    // Critical sections (recursive). Each returns the mutex call's status, 0 for success.
    // ---------------------------------------------------------------------------------------------------

    // Initialises the section as a recursive mutex.
    int InitializeCriticalSection(CRITICAL_SECTION* section);
    // Locks (the owning thread may enter again).
    int EnterCriticalSection(CRITICAL_SECTION* section);
    // Unlocks once.
    int LeaveCriticalSection(CRITICAL_SECTION* section);
    // Destroys the mutex.
    int DeleteCriticalSection(CRITICAL_SECTION* section);

    // ---------------------------------------------------------------------------------------------------
    // Debug output: writes nothing unless the build enables QX_DEBUG_OUTPUT (then stderr).
    // ---------------------------------------------------------------------------------------------------

    // Hands the text, as data, to the debug print.
    void OutputDebugStringA(const char* text);
    // The layer's debug print (printf-style).
    void DebugPrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));

    // ---------------------------------------------------------------------------------------------------
    // Directory search. Entries of a listed folder are delivered sorted by name; names beginning with "."
    // are never listed.
    // ---------------------------------------------------------------------------------------------------

    // Starts a search: "dir/*.ext" lists folders and files ending in .ext (case-insensitive), "dir/*.*"
    // and "*" list every entry, a pattern without a wildcard describes that one entry. Returns a handle
    // with the record filled with the first entry, or INVALID_HANDLE_VALUE.
    HANDLE FindFirstFileA(const char* pattern, WIN32_FIND_DATAA* data);
    // Fills the record with the next accepted entry and returns 1, or returns 0.
    BOOL FindNextFileA(HANDLE search, WIN32_FIND_DATAA* data);
    // Ends a search; 0 for the handles 0 and INVALID_HANDLE_VALUE, else 1.
    BOOL FindClose(HANDLE search);
    // Sets the data folder a relative path is looked up in when it is not found from the working folder
    // (null or empty: none). The text is copied.
    void Win32SetDataFolder(const char* path);

    // ---------------------------------------------------------------------------------------------------
    // C-runtime string extensions
    // ---------------------------------------------------------------------------------------------------

    // Case-insensitive comparison of at most n characters (strncasecmp).
    int strnicmp(const char* a, const char* b, unsigned long n);
    // Case-insensitive comparison (strcasecmp).
    int stricmp(const char* a, const char* b);
    // Case-insensitive comparison (strcasecmp).
    int strcmpi(const char* a, const char* b);
    // Upper-cases s in place; returns s.
    char* strupr(char* s);
    // Lower-cases s in place; returns s.
    char* strlwr(char* s);
    // Reverses s in place; returns s.
    char* strrev(char* s);
    // Writes value in the radix (2 to 36; capital letters above 9, "-" for negatives) and returns the
    // buffer. Another radix writes the empty text.
    char* itoa(int value, char* buffer, int radix);
    // The working folder into buffer (getcwd).
    char* _getcwd(char* buffer, int size);
    // Makes a folder with mode 0777.
    int _mkdir(const char* path);

    // Case-insensitive comparison (stricmp).
    int lstrcmpiA(const char* a, const char* b);
    // strcpy, returning dst.
    char* lstrcpyA(char* dst, const char* src);
    // strcat, returning dst.
    char* lstrcatA(char* dst, const char* src);
    // strlen.
    int lstrlenA(const char* s);
    // Copies at most n - 1 characters and always terminates (n > 0); returns dst.
    char* lstrcpynA(char* dst, const char* src, int n);

#ifdef __cplusplus
} // extern "C"

// Alert text preparation.
namespace MacStrings
{
// Turns Windows-style message text into alert text: line feeds dropped, a single line break becomes
// one blank, a paragraph break a blank then CR CR, runs of blanks collapse. Writes at most size - 1
// characters, never cuts a UTF-8 character, always terminates (size > 0).
void CopyAndClean(const char* src, char* dst, short size);
} // namespace MacStrings

// File calls over Windows-style paths: each backslash becomes "/" and the POSIX call of the same name
// runs. A path of PATH_SIZE characters or more fails with ENAMETOOLONG.
namespace MacFiles
{
// Size of the path buffer, terminator included.
constexpr size_t PATH_SIZE = 1024;

// Copies src to dst turning each backslash into ":" (colons) or "/"; dst must hold strlen(src) + 1.
void CleanPath(const char* src, char* dst, bool colons);
// The same in place.
void CleanPath(char* path, bool colons);
// Copies src into a dst of dstSize bytes with backslashes turned into "/"; false (dst emptied) when
// it does not fit.
bool CleanPathTo(const char* src, char* dst, size_t dstSize);

// lstat on the cleaned path; 0 when the entry exists.
int lstat(const char* path, struct stat* st);
// fopen on the cleaned path.
FILE* fopen(const char* path, const char* mode);
// mkdir on the cleaned path.
int mkdir(const char* path, mode_t mode);
// unlink on the cleaned path.
int unlink(const char* path);
// access on the cleaned path.
int access(const char* path, int mode);
} // namespace MacFiles

// Throws the operating-system status as an int32_t exception (catch (int32_t)).
[[noreturn]] void ThrowError_(long status);

#endif // __cplusplus
