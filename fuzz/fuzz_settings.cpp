// Fuzz target: the settings reader over arbitrary bytes; every value it keeps must be usable.
#include <cstdint>
#include <cstdlib>

#include "game/save/SaveFile.h"
#include "game/save/Settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    tMemorySource in(data, size);
    tSettings s;
    bool ok = s.LoadSettings(in);
    if (ok != (size >= 40)) std::abort();
    for (int i = 0; i < SETTINGS_COUNT; ++i)
        if (!tSettings::IsUsable(i, s.Get(i))) std::abort();
    return 0;
}
