// The few platform services the character system uses: SSE test, file test, directory search, clocks.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace charplat
{

// One entry of a directory search.
struct sDirEntry
{
    std::string name; // file name without folder
    bool folder;      // the entry is a folder
};

// Whether the processor has SSE.
bool SSEAvailable();
// Whether a file exists at path.
bool FileExists(const char* path);
// The entries matching a search pattern such as "dir/*.ske", in the order the search returns them.
std::vector<sDirEntry> FindFiles(const char* pattern);
// Millisecond clock.
uint32_t MsClock();
// Performance counter reading; false when it fails.
bool Counter(int64_t* value);
// Performance counter frequency; false when it fails.
bool Frequency(int64_t* value);

} // namespace charplat
