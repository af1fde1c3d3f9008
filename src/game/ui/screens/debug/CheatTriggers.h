// The testers' cheat triggers: they steer the running game (rounds, money, career statistics,
// categories, Zaruz Udidiza, answer browsing, the calendar and avatar animations).
#pragma once

// Registers the 27 cheat triggers in GUI's trigger table (after the menu and game triggers, before
// the GUI description is read).
void LoadCheatTriggers();
// Number of triggers LoadCheatTriggers registers.
unsigned CheatTriggerCount();
// The name of the i-th registered cheat trigger (null past the end).
const char* CheatTriggerName(unsigned i);
// Sets the animation counter of HackPlayAnim (0 to 13; it starts at 0).
void SetHackAnimCounter(int counter);
// True while the named window is open (on the stack above the current screen).
bool CheatWindowOpen(const char* name);
// True while a game runs: a game mode is set and the game screen is the current screen.
bool CheatGameRunning();

// The triggers (sender, parameter text). Each does nothing and returns false without what it acts on:
// a running game (all but the calendar's); an occupied current seat (money, career, trophies and the
// answer window's); the answer window open (answer browsing); a round with a board, 1 or 2 (the
// category cheats and the jump to the round's end); no clue window open (opening a hidden wager
// clue); seat 0 occupied (the animation test); the calendar open (the calendar's unlock).
bool CheatGoToNextRound(void* sender, const char* param);
bool CheatAddToScore(void* sender, const char* param);
bool CheatDecToScore(void* sender, const char* param);
bool CheatAddToScore2(void* sender, const char* param);
bool CheatDecToScore2(void* sender, const char* param);
bool CheatAddAllTrophies(void* sender, const char* param);
bool CheatCategRand(void* sender, const char* param);
bool CheatCategDown(void* sender, const char* param);
bool CheatCategUp(void* sender, const char* param);
bool CheatAddTournament(void* sender, const char* param);
bool CheatAddSoloWin(void* sender, const char* param);
bool CheatAddAIWin(void* sender, const char* param);
bool CheatTrueZUWin(void* sender, const char* param);
bool CheatHolidayWin(void* sender, const char* param);
bool CheatAddFinalRoundWin(void* sender, const char* param);
bool CheatHours(void* sender, const char* param);
bool CheatOpenZaruzUdidiza(void* sender, const char* param);
bool CheatZaruzUdidiza(void* sender, const char* param);
bool ChangeCurrentPlayer(void* sender, const char* param);
bool CheatCategoryScroll(void* sender, const char* param);
bool CheatAnswerChangeUp(void* sender, const char* param);
bool CheatAnswerChangeDown(void* sender, const char* param);
bool CheatAnswerChangeLeft(void* sender, const char* param);
bool CheatAnswerChangeRight(void* sender, const char* param);
bool CheatAllCluesUnlocked(void* sender, const char* param);
bool HackPlayAnim(void* sender, const char* param);
bool CheatMarkZaruzUdidizaClues(void* sender, const char* param);
