// Helpers of the save-file tests: a scratch folder, whole-file reads and writes, little-endian byte
// building, and a captured log.
#pragma once

#include <dirent.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "game/core/GameLog.h"

namespace savetest
{

// A fresh folder under the system's temporary folder, removed with everything in it at the end.
class ScratchDir
{
  public:
    ScratchDir()
    {
        char tmpl[] = "/tmp/qx-game-test-XXXXXX";
        char* d = mkdtemp(tmpl);
        path = d ? d : "/tmp";
    }
    ~ScratchDir()
    {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    // path + "/" + name
    std::string operator/(const std::string& name) const { return path + "/" + name; }
    // The folder with a trailing "/" (a save path).
    std::string Prefix() const { return path + "/"; }
    // Names of the folder's entries, sorted.
    std::vector<std::string> List() const
    {
        std::vector<std::string> names;
        for (auto& e : std::filesystem::directory_iterator(path))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    std::string path; // the folder
};

// The whole file, or an empty vector when it cannot be read.
inline std::vector<uint8_t> ReadFile(const std::string& path)
{
    std::vector<uint8_t> bytes;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return bytes;
    uint8_t buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
        bytes.insert(bytes.end(), buf, buf + n);
    std::fclose(f);
    return bytes;
}

// Writes the bytes as the whole file.
inline void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes)
{
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return;
    if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

// True when a file or folder exists at path.
inline bool Exists(const std::string& path)
{
    return access(path.c_str(), F_OK) == 0;
}

// Little-endian byte building.
struct Bytes
{
    std::vector<uint8_t> b; // the bytes so far
    Bytes& I32(int32_t v)
    {
        for (int i = 0; i < 4; ++i)
            b.push_back((uint8_t)((uint32_t)v >> (8 * i)));
        return *this;
    }
    Bytes& F32(float v)
    {
        int32_t i;
        std::memcpy(&i, &v, 4);
        return I32(i);
    }
    Bytes& U8(uint8_t v)
    {
        b.push_back(v);
        return *this;
    }
    Bytes& Raw(const void* p, size_t n)
    {
        const uint8_t* q = (const uint8_t*)p;
        b.insert(b.end(), q, q + n);
        return *this;
    }
    Bytes& Zeros(size_t n)
    {
        b.insert(b.end(), n, 0);
        return *this;
    }
};

// Sends the game's log to a temporary file while alive; Text() gives what was written.
class CapturedLog
{
  public:
    CapturedLog() : saved(flog) { flog = std::tmpfile(); }
    ~CapturedLog()
    {
        if (flog) std::fclose(flog);
        flog = saved;
    }
    // Everything logged so far.
    std::string Text() const
    {
        std::string out;
        if (!flog) return out;
        std::fflush(flog);
        long at = std::ftell(flog);
        std::rewind(flog);
        char buf[4096];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, flog)) > 0)
            out.append(buf, n);
        std::fseek(flog, at, SEEK_SET);
        return out;
    }

  private:
    FILE* saved; // the log before
};

} // namespace savetest
