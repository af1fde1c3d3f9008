// The state of one directory search of FindFirstFileA / FindNextFileA.
#pragma once

#include "platform/Win32.h"

#include <vector>

// One entry of a listed folder.
struct FFItem
{
    char name[MAX_PATH] = {}; // entry name
    uint16_t highSeconds = 0; // modification time: high 16 bits of the seconds since 1904 UTC
    uint32_t lowSeconds = 0;  // modification time: low 32 bits of the seconds since 1904 UTC
    uint16_t fraction = 0;    // modification time: fraction of a second (always 0 here)
    uint16_t nodeFlags = 0;   // bit 4 (16) set for a folder
};

// One open search.
struct FFData
{
    uint32_t mode = 0;     // 0 single entry, 1 every entry, 2 folders plus files with an extension
    char pattern[32] = {}; // the wildcard part of the pattern, e.g. "*.ska"
    std::vector<FFItem>* entries = nullptr; // listed entries sorted by name (null in mode 0)
    size_t cursor = 0;                      // position of the entry last delivered
    uint8_t started = 0;                    // 0 until the first entry has been delivered

    FFData() = default;
    FFData(const FFData&) = delete;
    FFData& operator=(const FFData&) = delete;
    // Frees the entry array when there is one.
    ~FFData() { delete entries; }
};
