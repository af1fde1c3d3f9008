// Fuzz target: the clue-file loader. Each input is written as the file behind one label and loaded
// into a category record twice (a fresh record and one already filled), as the draw does.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/FileSys.h"
#include "game/profile/Category.h"

// A private folder for the clue file, made once per process and removed at exit.
static char g_dir[] = "/tmp/qx-fuzz-category-XXXXXX";
static char g_file[sizeof(g_dir) + 16];

// Removes the scratch file and folder.
static void RemoveScratch()
{
    std::remove(g_file);
    rmdir(g_dir);
}

// The folder's path, creating it on first use.
static const char* ScratchDir()
{
    static const char* dir = []
    {
        const char* d = mkdtemp(g_dir);
        if (!d) return "/tmp";
        std::snprintf(g_file, sizeof g_file, "%s/clue.xml", d);
        std::atexit(RemoveScratch);
        return d;
    }();
    return dir;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string dir = ScratchDir();
    const std::string path = dir + "/clue.xml";
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return 0;
    if (size) std::fwrite(data, 1, size, f);
    std::fclose(f);

    const std::string startup = "<Quandrix res_path=\"" + dir +
                                "/\"><group><file label=\"CATEGORY0\" path=\"clue.xml\"/></group></Quandrix>";
    if (FILESYS.InitFromText(startup.c_str(), "fuzz.xml"))
    {
        Category fresh;
        fresh.Load("CATEGORY0");
        Category reused;
        reused.Load("CATEGORY0");
        reused.Load("CATEGORY0");
    }
    FILESYS.Release();
    return 0;
}
