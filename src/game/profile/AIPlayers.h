// The computer-player file "Quandrix.ai": shipped data, read from the working folder, never written.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class tPlayersInfo;
class tQuandrixPlayer;
class tLoadNotes;

// Name of the computer-player file (opened by its bare name in the working folder).
#define AI_PLAYERS_FILE "Quandrix.ai"
// Largest computer-player file read.
#define AI_PLAYERS_MAX_BYTES (16u * 1024 * 1024)
// Most records a computer-player file may hold: each costs a whole profile (about 42 KB) in memory,
// so a file claiming more is refused rather than exhausting memory.
#define AI_PLAYERS_MAX_RECORDS 1024

// Parses a computer-player file: a signed 32-bit record count, then that many player records. The
// whole file is refused (false, nothing in out) when its structure does not fit its bytes or it holds
// more than AI_PLAYERS_MAX_RECORDS records; records of
// another type than 1, or whose parameters are out of range, are skipped with a note. The caller owns
// the profiles put into out.
bool ParseAIPlayers(const uint8_t* data, size_t size, std::vector<tQuandrixPlayer*>& out, tLoadNotes* notes);

// Reads the computer-player file at path into list 1 of players. A missing file, or one that fails its
// checks, gives no computer players (the latter logged). Returns the number of profiles added.
int LoadAIPlayers(const char* path, tPlayersInfo& players, tLoadNotes* notes);
