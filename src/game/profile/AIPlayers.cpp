// The computer-player file reader.
#include "game/profile/AIPlayers.h"

#include <string>

#include "game/core/GameLog.h"
#include "game/profile/Players.h"
#include "game/save/SaveFile.h"

namespace
{
// The smallest record: a computer record with an empty name.
constexpr uint64_t kMinRecord = 212;
} // namespace

// Reads records one after another from memory and sorts them: a record that cannot be read fails
// the whole file, while one that reads well but is unsuitable is dropped and the loop goes on.
bool ParseAIPlayers(const uint8_t* data, size_t size, std::vector<tQuandrixPlayer*>& out, tLoadNotes* notes)
{
    out.clear();
    tMemorySource in(data, size);
    int32_t count;
    // Checked before anything is allocated: a count of 10 needs at least 2120 bytes left. The
    // negative test comes before the cast, which would turn -1 into a huge number.
    if (!GetI32(in, count) || count < 0 || count > AI_PLAYERS_MAX_RECORDS ||
        (uint64_t)count * kMinRecord > in.Left())
    {
        if (notes) notes->Add("The computer-player file has a bad record count and was ignored.");
        return false;
    }
    for (int32_t k = 0; k < count; ++k)
    {
        tQuandrixPlayer* p = new tQuandrixPlayer;
        if (!p->LoadQuandrixPlayer(in, notes))
        {
            // This record is not in out yet, so it is freed on its own before the accepted ones.
            delete p;
            for (tQuandrixPlayer* q : out)
                delete q;
            out.clear();
            if (notes)
                notes->Add("The computer-player file is cut short or damaged in record %d and was ignored.",
                           (int)k);
            return false;
        }
        // Points into the profile, so the notes below must be written before the delete.
        const char* name = p->GetName() ? p->GetName() : "";
        if (p->type != 1 || !p->ai)
        {
            if (notes)
                notes->Add("Computer player %d (\"%s\") is of type %d and was skipped.", (int)k, name,
                           (int)p->type);
            delete p;
            continue;
        }
        if (!p->ai->IsPlayable())
        {
            if (notes)
                notes->Add("Computer player %d (\"%s\") has parameters out of range and was skipped.", (int)k,
                           name);
            delete p;
            continue;
        }
        out.push_back(p);
    }
    // Extra bytes are noted but do not fail the file.
    if (in.Left() > 0 && notes)
        notes->Add("The computer-player file has %llu bytes after its last record; they were ignored.",
                   (unsigned long long)in.Left());
    return true;
}

int LoadAIPlayers(const char* path, tPlayersInfo& players, tLoadNotes* notes)
{
    std::vector<uint8_t> bytes;
    eReadResult r = ReadWholeFile(path ? path : "", bytes, AI_PLAYERS_MAX_BYTES);
    // Returns without a note, since having no such file is a normal case.
    if (r == READ_MISSING) return 0;
    if (r != READ_OK)
    {
        if (notes) notes->Add("The computer-player file %s could not be read.", path);
        return 0;
    }
    std::vector<tQuandrixPlayer*> found;
    if (!ParseAIPlayers(bytes.data(), bytes.size(), found, notes)) return 0;
    // The profiles pass to players here; nothing in this method frees them afterwards.
    for (tQuandrixPlayer* p : found)
        players.AddPlayer(p, PLAYER_LIST_COMPUTER);
    return (int)found.size();
}
