// Fuzz target: the computer-player file reader over arbitrary bytes; every profile it keeps is a
// playable computer player.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "game/profile/AIPlayers.h"
#include "game/core/GameLog.h"
#include "game/profile/Players.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<tQuandrixPlayer*> players;
    tLoadNotes notes;
    bool ok = ParseAIPlayers(data, size, players, &notes);
    if (!ok && !players.empty()) std::abort();
    for (tQuandrixPlayer* p : players)
    {
        if (p->type != 1 || !p->ai || !p->ai->IsPlayable()) std::abort();
        if (p->GetName() && std::char_traits<char>::length(p->GetName()) > PLAYER_NAME_MAX) std::abort();
        delete p;
    }
    return 0;
}
