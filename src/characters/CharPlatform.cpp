// The character system's platform services over the Win32-style layer.
#include "characters/CharPlatform.h"

#include <cpuid.h>

#include "platform/Win32.h"

namespace charplat
{

bool SSEAvailable()
{
    // CPUID leaf 1, EDX bit 25: the processor's SSE flag.
    unsigned a = 0, b = 0, c = 0, d = 0;
    if (!__get_cpuid(1, &a, &b, &c, &d)) return false;
    return (d & (1u << 25)) != 0;
}

bool FileExists(const char* path)
{
    struct stat st;
    // The type in st is not looked at, so the result alone does not tell a file from a folder.
    return MacFiles::lstat(path, &st) == 0;
}

std::vector<sDirEntry> FindFiles(const char* pattern)
{
    std::vector<sDirEntry> out;
    WIN32_FIND_DATAA data;
    HANDLE h = FindFirstFileA(pattern, &data);
    if (h != INVALID_HANDLE_VALUE && h != nullptr)
    {
        // The first search call has already filled data, so the entry is stored before the next
        // one is asked for. A failed search returns an empty list.
        do
        {
            out.push_back({data.cFileName, (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0});
        } while (FindNextFileA(h, &data));
    }
    FindClose(h);
    return out;
}

// The 32-bit count wraps to 0 after about 49.7 days; unsigned differences between two readings
// stay right across one wrap.
uint32_t MsClock()
{
    return timeGetTime();
}

bool Counter(int64_t* value)
{
    LARGE_INTEGER li;
    // On failure the caller's value is left untouched.
    if (!QueryPerformanceCounter(&li)) return false;
    *value = li.QuadPart;
    return true;
}

bool Frequency(int64_t* value)
{
    LARGE_INTEGER li;
    if (!QueryPerformanceFrequency(&li)) return false;
    *value = li.QuadPart;
    return true;
}

} // namespace charplat
