// Fuzz target: the trophy definitions loader over arbitrary bytes as the file of label "TROPHY".
#include <cstdint>
#include <cstdlib>

#include "FuzzScratch.h"
#include "engine/FileSys.h"
#include "game/core/GameLog.h"
#include "game/profile/Trophies.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = fuzzkit::WriteInput("trophies.xml", data, size);
    if (path.empty()) return 0;
    if (FILESYS.InitFromText(fuzzkit::OneFileStartup("TROPHY", path).c_str(), "fuzz.xml"))
    {
        tGroupTrophie group;
        group.Load("TROPHY");
        for (int i = 0; i < group.GetCount(); ++i)
        {
            tTrophies* t = group.GetTrophy(i);
            if (!t || t->index != i) std::abort();
        }
        if (group.GetTrophy(group.GetCount()) != nullptr || group.GetTrophy(-1) != nullptr) std::abort();
        // Loading again into a filled table replaces it.
        group.Load("TROPHY");
        group.Release();
    }
    FILESYS.Release();
    return 0;
}
