// High-score tables and the default scores.
#include "game/profile/HighScores.h"

#include <tinyxml.h>

#include <cstring>

#include "game/save/File.h"
#include "game/core/GameLog.h"
#include "game/profile/Players.h"
#include "game/save/SaveFile.h"

namespace
{
// Names of the default tables' elements, by table.
const char* const kTableNames[HIGHSCORE_TABLES] = {"hisingleplayer", "hiplaycomputer", "higroupplay",
                                                   "hiclueoftheday"};
} // namespace

bool tHighScore::Save(cFile* file) const
{
    // Mode 2 is a file open for writing and mode 1 one open for reading; a null file or the wrong
    // mode fails before anything is written.
    if (!file || file->Mode() != 2) return false;
    tFileSink out(file);
    return Save(out);
}

bool tHighScore::Load(cFile* file)
{
    if (!file || file->Mode() != 1) return false;
    tFileSource in(file);
    return Load(in);
}

bool tHighScore::Save(tSaveSink& out) const
{
    for (int t = 0; t < HIGHSCORE_TABLES; ++t)
    {
        for (int e = 0; e < HIGHSCORE_ENTRIES; ++e)
        {
            const tPlayerHighScore& h = table[t][e];
            // Six 32-bit values make the 24-byte entry. Load reads them in this same order, so a
            // change here must be made there too and alters the 960-byte block.
            if (!PutI32(out, h.score) || !PutI32(out, h.date.day) || !PutI32(out, h.date.month) ||
                !PutI32(out, h.date.year) || !PutI32(out, h.player_index) || !PutI32(out, h.player_list))
                return false;
        }
    }
    return true;
}

bool tHighScore::Load(tSaveSource& in)
{
    // 4 tables of 10 entries of 24 bytes are 960 bytes. Checking this first means a source that is
    // too short leaves the tables as they were.
    if (in.Left() < HIGHSCORE_FILE_SIZE) return false;
    for (int t = 0; t < HIGHSCORE_TABLES; ++t)
    {
        for (int e = 0; e < HIGHSCORE_ENTRIES; ++e)
        {
            tPlayerHighScore& h = table[t][e];
            if (!GetI32(in, h.score) || !GetI32(in, h.date.day) || !GetI32(in, h.date.month) ||
                !GetI32(in, h.date.year) || !GetI32(in, h.player_index) || !GetI32(in, h.player_list))
                return false;
        }
    }
    return true;
}

void tHighScore::CleanReferences(tPlayersInfo& players, tLoadNotes* notes)
{
    int cleaned = 0;
    for (int t = 0; t < HIGHSCORE_TABLES; ++t)
    {
        for (int e = 0; e < HIGHSCORE_ENTRIES; ++e)
        {
            tPlayerHighScore& h = table[t][e];
            bool bad = false;
            // An entry is owned when its list is 0 or 1 and its index lies inside that list. With
            // 3 human players, list 0 accepts indexes 0 to 2. The player lists must therefore be
            // filled before this runs.
            bool owned = (h.player_list == 0 || h.player_list == 1) && h.player_index >= 0 &&
                         h.player_index < players.GetNoPlayers(h.player_list);
            // A properly empty entry is not counted as bad, but one with no player and a score
            // left over is cleared.
            if (!owned && !(h.IsEmpty() && h.score == 0))
            {
                h.Clear();
                bad = true;
            }
            // The date is checked on its own because Clear leaves it alone. An entry with both
            // faults still counts once.
            if (!IsValidDate(h.date))
            {
                h.date = tDate();
                bad = true;
            }
            if (bad) ++cleaned;
        }
    }
    if (cleaned && notes) notes->Add("%d high-score entries were bad and have been emptied.", cleaned);
}

void tHighScore::Reset()
{
    // A fresh entry also zeroes the date, which Clear would keep.
    for (auto& t : table)
        for (auto& e : t)
            e = tPlayerHighScore();
}

bool tAIHighScore::Load(TiXmlDocument* document, tPlayersInfo* players)
{
    // Emptying first means that a failed load, or a table element that is absent, leaves empty
    // entries and not old scores.
    Reset();
    TiXmlElement* root = document ? document->FirstChildElement() : nullptr;
    if (!root) return false;
    for (int t = 0; t < HIGHSCORE_TABLES; ++t)
    {
        TiXmlElement* group = root->FirstChildElement(kTableNames[t]);
        // Counts the elements read, not the entries kept, and stops at ten so that extra elements
        // are ignored.
        int e = 0;
        for (TiXmlElement* h = group ? group->FirstChildElement("highscore") : nullptr;
             h && e < HIGHSCORE_ENTRIES; h = h->NextSiblingElement("highscore"), ++e)
        {
            tPlayerHighScore entry;
            int v;
            // An attribute that is absent or not a number leaves the field's default, so an entry
            // without ai_id keeps index -1 and is skipped below when players is given.
            if (h->QueryIntAttribute("ai_id", &v) == TIXML_SUCCESS) entry.player_index = v;
            if (h->QueryIntAttribute("score", &v) == TIXML_SUCCESS) entry.score = v;
            if (h->QueryIntAttribute("month", &v) == TIXML_SUCCESS) entry.date.month = v;
            if (h->QueryIntAttribute("day", &v) == TIXML_SUCCESS) entry.date.day = v;
            if (h->QueryIntAttribute("year", &v) == TIXML_SUCCESS) entry.date.year = v;
            entry.player_list = PLAYER_LIST_COMPUTER;
            if (players &&
                (entry.player_index < 0 || entry.player_index >= players->GetNoPlayers(PLAYER_LIST_COMPUTER)))
            {
                GameLogf(
                    "Default high score %d of %s names computer player %d, which does not exist; skipped.", e,
                    kTableNames[t], (int)entry.player_index);
                // The loop step still advances e, so if the second element is skipped, the third
                // still lands in slot 2.
                continue; // the slot stays empty
            }
            if (!IsValidDate(entry.date)) entry.date = tDate();
            table[t][e] = entry;
        }
    }
    return true;
}

void tAIHighScore::Reset()
{
    for (auto& t : table)
        for (auto& e : t)
            e = tPlayerHighScore();
}
