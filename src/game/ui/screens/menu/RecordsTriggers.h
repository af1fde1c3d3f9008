// The records windows: HIGH_SCORE_POPUP (the high-score tables with their leader, and the selected
// profile's own statistics) and TROPHIES_POPUP (every trophy, the won ones lit, with a details panel).
#pragma once

class text;
class tQuandrixPlayer;

// Registers the high-score, statistics and trophy triggers (before the GUI description is read).
void RegisterRecordsTriggers();
// Number of triggers RegisterRecordsTriggers registers.
unsigned RecordsTriggerCount();

// The trophy last pressed, -1 when none (a pressed trophy keeps its details when the mouse leaves).
extern int global_index;

// The statistics text of a profile, six lines: Zaruz Udidiza right, percent right, play time,
// wins, best category, sweeps (the caller owns the result).
text* BuildMyStatsText(const tQuandrixPlayer* p);
// Play time of a number of minutes as "05h : 03m" (in a buffer the next call overwrites).
const char* StatsPlayTime(float minutes);

// Hide (true) or show (false) the high-score page, the leader's texts, the statistics page.
void DisableHighScoreControls(bool hide);
void DisableFirstPlayerText(bool hide);
void DisableMyStatsControls(bool hide);

// The high-score page of a table: "0" (or none) single player, "1" group play.
bool InitHighScore(void* sender, const char* table);
// The statistics page of the selected profile.
bool InitMyStats(void* sender, const char* unused);
// TROPHIES_POPUP opens: every trophy unlit, then the selected profile's won ones lit.
bool InitTrophiesPopup(void* sender, const char* unused);
// The details panel of a trophy id.
bool SelectTrophy(void* sender, const char* id);
// The mouse left a trophy id: hides the details unless that trophy was pressed (then false).
bool SetTrohyIdle(void* sender, const char* id);
// A trophy id was pressed: its details stay when the mouse leaves it.
bool PressTrophy(void* sender, const char* id);
