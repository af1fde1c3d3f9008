// Scratch files of the fuzz targets: one private folder per process, removed at exit, with the
// input written as a file the game's loaders read through the file system.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace fuzzkit
{

// The process's scratch folder (made on first use, removed with its files at exit).
inline const std::string& ScratchDir()
{
    static const std::string dir = []
    {
        static char tmpl[] = "/tmp/qx-fuzz-XXXXXX";
        const char* d = mkdtemp(tmpl);
        std::atexit(
            []
            {
                std::string cmd = std::string("rm -rf '") + tmpl + "'";
                if (std::system(cmd.c_str()) != 0) return;
            });
        return std::string(d ? d : "/tmp");
    }();
    return dir;
}

// Writes the input to name inside the scratch folder; its full path, empty when it cannot be written.
inline std::string WriteInput(const char* name, const uint8_t* data, size_t size)
{
    const std::string path = ScratchDir() + "/" + name;
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return "";
    if (size) std::fwrite(data, 1, size, f);
    std::fclose(f);
    return path;
}

// A start-up text giving one file under one label.
inline std::string OneFileStartup(const char* label, const std::string& path)
{
    return "<Quandrix><group><file label=\"" + std::string(label) + "\" path=\"" + path +
           "\"/></group></Quandrix>";
}

} // namespace fuzzkit
