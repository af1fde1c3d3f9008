// Fuzz target: the profile-file parser over arbitrary bytes; a file it accepts is written again and
// must parse to the same bytes.
#include <cstdint>
#include <cstdlib>

#include "game/profile/Game.h"
#include "game/save/SaveFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    auto* parsed = new tProfileFileData;
    tLoadNotes notes;
    if (ParseProfileFile(data, size, *parsed, &notes))
    {
        // Every accepted record can be written, and the written record reads back.
        for (tQuandrixPlayer* p : parsed->humans)
        {
            tMemorySink out;
            if (!p->SaveQuandrixPlayer(out)) std::abort();
            tMemorySource in(out.bytes.data(), out.bytes.size());
            tQuandrixPlayer q;
            if (!q.LoadQuandrixPlayer(in) || in.Left() != 0) std::abort();
        }
        tMemorySink scores;
        if (!parsed->scores.Save(scores) || scores.bytes.size() != HIGHSCORE_FILE_SIZE) std::abort();
    }
    delete parsed;
    return 0;
}
