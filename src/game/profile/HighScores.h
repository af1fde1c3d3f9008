// High scores: four tables of ten entries kept in the profile file, and the computer players' default
// tables read from the data file of label "GAME".
#pragma once

#include <cstdint>

#include "game/core/Date.h"

class cFile;
class tSaveSink;
class tSaveSource;
class tLoadNotes;
class tPlayersInfo;
class TiXmlDocument;

// Tables and entries per table.
#define HIGHSCORE_TABLES 4
#define HIGHSCORE_ENTRIES 10
// Bytes of the four tables in the profile file.
#define HIGHSCORE_FILE_SIZE 960

// Table indexes.
enum eHighScoreTable
{
    HIGHSCORE_SINGLE = 0,     // single-player games
    HIGHSCORE_COMPUTER = 1,   // against the computer (default scores only)
    HIGHSCORE_GROUP = 2,      // multi-player games
    HIGHSCORE_CLUE_OF_DAY = 3 // clue of the day (default scores only)
};

// One entry (also its 24-byte file form).
struct tPlayerHighScore
{
    int32_t score = 0;         // money
    tDate date;                // the day it was made
    int32_t player_index = -1; // position in its list, -1 = empty entry
    int32_t player_list = -1;  // 0 human, 1 computer, -1 empty

    // Makes the entry empty (score 0, index and list -1); the date stays.
    void Clear()
    {
        score = 0;
        player_index = player_list = -1;
    }
    // True for an empty entry.
    bool IsEmpty() const { return player_index == -1 && player_list == -1; }
};

// Four tables of ten entries, each sorted from the highest score down.
class tHighScore
{
  public:
    // Writes the four tables to a file open for writing.
    bool Save(cFile* file) const;
    // Reads the four tables from a file open for reading.
    bool Load(cFile* file);
    // Writes the four tables (960 bytes).
    bool Save(tSaveSink& out) const;
    // Reads the four tables; false when fewer than 960 bytes are left.
    bool Load(tSaveSource& in);
    // Empties every entry that does not name an existing profile (noted when notes).
    void CleanReferences(tPlayersInfo& players, tLoadNotes* notes);
    // Every entry empty with a zero date.
    void Reset();

    tPlayerHighScore table[HIGHSCORE_TABLES][HIGHSCORE_ENTRIES]; // the tables
};

// The computer players' default scores.
class tAIHighScore
{
  public:
    // Fills the default tables from the document: its first element holds "hisingleplayer",
    // "hiplaycomputer", "higroupplay" and "hiclueoftheday", each with ten "highscore" elements (ai_id,
    // score, month, day, year). Entries whose ai_id names no computer player of players (when given)
    // are left empty and logged. False when the document has no first element.
    bool Load(TiXmlDocument* document, tPlayersInfo* players = nullptr);
    // Every entry empty.
    void Reset();

    tPlayerHighScore table[HIGHSCORE_TABLES][HIGHSCORE_ENTRIES]; // the default tables
};
