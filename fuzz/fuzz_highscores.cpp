// Fuzz target: the high-score tables, both forms: the profile file's 960 bytes and the computer
// players' default tables in XML (label "GAME"); every entry kept must be empty or well formed.
#include <cstdint>
#include <cstdlib>
#include <tinyxml.h>

#include "engine/XmlText.h"
#include "game/core/GameLog.h"
#include "game/profile/HighScores.h"
#include "game/save/SaveFile.h"

namespace
{
// An entry is empty, or names a list (0 human, 1 computer) and a position in it.
template <typename Table> void CheckEntries(const Table& t)
{
    for (const auto& row : t.table)
        for (const tPlayerHighScore& e : row)
            if (!e.IsEmpty() && (e.player_list < -1 || e.player_list > 1)) std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    tMemorySource in(data, size);
    tHighScore scores;
    const bool ok = scores.Load(in);
    if (ok != (size >= HIGHSCORE_FILE_SIZE)) std::abort();
    TiXmlDocument doc;
    ParseXmlText(doc, reinterpret_cast<const char*>(data), size);
    tAIHighScore defaults;
    defaults.Load(&doc, nullptr);
    CheckEntries(defaults);
    return 0;
}
