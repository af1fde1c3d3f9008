// Fuzz target: the data archive reader over arbitrary bytes (a temporary file), every member of a
// small path table opened, sought and read.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "engine/Archive.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static std::string path = "/tmp/qx_fuzz_archive_" + std::to_string(getpid()) + ".dma";
    zip::write_back = false;
    FILE* f = fopen(path.c_str(), "wb");
    if (!f) return 0;
    if (size) fwrite(data, 1, size, f);
    fclose(f);
    static char p1[] = "data/a.txt", p2[] = "DATA/B.TXT", p3[] = "data/tex/a", p4[] = "x";
    char* paths[] = {nullptr, p1, p2, p3, p4};
    {
        zip z(path.c_str(), paths, 5);
        char buf[64];
        for (int id = -1; id <= 6; ++id)
        {
            if (!z.fopen(id)) continue;
            unsigned long pos = 0;
            z.fseek(id, 3, 0, pos);
            z.fread(id, buf, sizeof buf, pos);
            z.fseek(id, -2, 2, pos);
            z.fread(id, buf, sizeof buf, pos);
            z.fseek(id, 0, 0);
            while (z.fread(id, buf, 7) == 7)
            {
            }
        }
    }
    remove(path.c_str());
    return 0;
}
