// The running game: one game of up to three seats from its start to the wrap-up. Every step of a game
// goes through cGamePlay::SetState(n), a switch over 44 numbered states; the in-game triggers, the
// board control and the cheats call it with the step they want taken.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/Types.h"
#include "game/core/Bits.h"
#include "game/profile/Category.h"

class text;
class tQuandrixPlayer;
class tQuandrixPlayerAI;
class cSkCharacter;
class ctrl_text;

// Game modes (the mode field).
enum eGameMode
{
    GAME_MODE_NONE = 0,            // no game
    GAME_MODE_SINGLE = 1,          // single player, seat 0 only
    GAME_MODE_MIXED = 2,           // humans and computer opponents, three seats
    GAME_MODE_GROUP = 3,           // three humans
    GAME_MODE_CLUE_OF_THE_DAY = 4, // one clue of the profile's calendar, seat 0 only
    GAME_MODE_COMPUTER = 5         // against two computer opponents
};

// Player states of a seated profile.
enum ePlayerState
{
    PLAYER_STATE_OUT = 0,      // not playing
    PLAYER_STATE_MAY_BUZZ = 1, // may buzz on the clue in play
    PLAYER_STATE_LOCKED = 2,   // locked out for now after an early press
    PLAYER_STATE_ANSWERED = 3  // has answered this clue
};

// Per-game (temp) parameter indexes of a profile.
enum eTempParameter
{
    TEMP_MONEY = 0,      // money
    TEMP_LAST_MONEY = 1, // money at the last change
    TEMP_ZU_RIGHT = 2,   // Zaruz Udidiza answered right
    TEMP_RESPONSES = 3,  // responses
    TEMP_RIGHT = 4,      // right responses
    TEMP_TRUE_ZU = 5,    // true Zaruz Udidiza (the whole allowed amount wagered and won)
    TEMP_COTD_MONEY = 6  // clue-of-the-day money
};

// Number of states of the state switch.
#define GAMEPLAY_STATES 44
// Seats of a game.
#define GAMEPLAY_SEATS 3
// Clue cells of a board (5 rows of 6 columns).
#define GAMEPLAY_CELLS 30
// Bytes of the used-cell bit array.
#define GAMEPLAY_CELL_BYTES 30

// Results of the wager checks (CheckZaruzUdidizaWager, CheckFinalQuandrixWager).
enum eWagerCheck
{
    WAGER_OK = 0,        // the wager is within its limits
    WAGER_LESS_THAN = 1, // below the smallest wager ("LESS_THAN")
    WAGER_MORE_THAN = 2  // above the largest wager ("MORE_THAN")
};

// The running game.
class cGamePlay
{
  public:
    // Seats empty, no game, nothing in play (every cell field -1).
    cGamePlay();
    cGamePlay(const cGamePlay&) = delete;
    cGamePlay& operator=(const cGamePlay&) = delete;
    // Empties the seats (the profiles belong to the game object).
    ~cGamePlay();

    // ---- State machine, starts and resets ----

    // Runs the action of state n and stores n in the state field (a number outside 0-43 is only stored;
    // nested calls leave the outermost number).
    void SetState(int n);
    // Start of a single-player game (state 1).
    void StartSinglePlayer();
    // Start of a group game, three humans (state 2).
    void StartGroupPlay();
    // Start of a mixed game (state 3).
    void StartMixedPlay();
    // Start of a game against two computer opponents (state 4).
    void StartPlayComputer();
    // Start of a clue-of-the-day game (state 5).
    void StartClueOfTheDay();
    // Hides the game screen's markers, resets the record and makes seat 0 current and chooser.
    void InitGameModes();
    // Clears the Zaruz Udidiza cells and the board, then the parameters.
    void Release();
    // Resets the round, seats' player states, cells, winner, mode, state and play time.
    void ResetParameters();
    // Sets the mode field.
    void SetMode(int m) { mode = m; }
    // Puts a profile in a seat (0 to 2; others ignored).
    void LoadPlayer(int seat, tQuandrixPlayer* profile);
    // Draws the game's categories for seat 0's profile; the draw's result.
    bool LoadData();
    // Element i of the parameter array (0 for an index outside it).
    int GetParameter(int i) const;
    // Stores element i of the parameter array (ignored outside it).
    void SetParameter(int i, int value);
    // Every seated profile's player state := s.
    void ChangeAllPlayersState(int s);

    // True disables (not selectable), false enables the board.
    void DisableGameScreenControls(bool disable);
    // The Zaruz Udidiza window's wager controls.
    void DisableZaruzUdidizaControls(bool disable);
    // The final round's wager controls.
    void DisableFinalRoundControls(bool disable);
    // The answer window's response controls; true also pauses its timer.
    void DisableAnswerControls(bool disable);
    // The tie-break answer window's response controls; true also pauses its timer.
    void DisableTieBreakAnswerControls(bool disable);

    // ---- Rounds, board set-up and Zaruz Udidiza ----

    // The set-up common to every round.
    void InitForAllRound();
    // Sets up the first round.
    void InitRound1();
    // Sets up the second round and chooses its opening seat.
    void InitRound2();
    // Sets up the final round.
    void InitRound3();
    // Draws the Zaruz Udidiza cells of the round in the round field.
    void ResetZaruzUdidiza();
    // Empties the board texts and the used cells.
    void ResetBoardQuestions();
    // The seat with the least money (a random one of several) opens round 2.
    void SetRound2CurrentPlayer();
    // The end-of-clue check of rounds 1 and 2.
    void VerifyIfRoundEnded();
    // Prepares the one clue of the clue of the day.
    void InitClueOFTheDayRound();
    // Stores the calendar entry the next clue-of-the-day game plays.
    void SetCurrentPuzzle(int year_slot, int day);
    // Plays the clue at the row and column fields; false when the cell was already played.
    bool GetBoardQuestion();
    // Whether cell row * 6 + column was played.
    bool VerifyBoardQuestion(int column, int row) const;
    // Marks cell row * 6 + column played and counts it.
    void SetBoardQuestion(int column, int row);
    // Whether the cell is one of the Zaruz Udidiza cells.
    bool VerifyZaruzUdidiza(int column, int row) const;
    // Value text of a tile of the current phase (mode 4: of the clue-of-the-day category), or null.
    const char* GetTileName(int column, int row);
    // Name of a category of the current phase (mode 4: the clue-of-the-day category's), or null.
    const char* GetCategoryName(int column);
    // Name of any category of any phase, or null.
    const char* GetCategoryName(int phase, int category);
    // The category's name with its markup applied, in a buffer the next call replaces.
    const char* GetCategoryNameFormated(int column);
    // Copies source into destination (at least 256 characters) with the name markup applied; true.
    bool FormatCategNameHyphen(char* destination, const char* source);
    // Clue text of a question slot (mode 4: of the clue-of-the-day tile), or null.
    const char* GetQuestionName(int column, int row, int slot);
    // Right answer of a question slot, or null.
    const char* GetAnswerName(int column, int row, int slot);
    // Hint of a question slot, or null.
    const char* GetHintName(int column, int row, int slot);
    // Misleading answer k (0-2) of question slot 0, or null.
    const char* GetMisleadName(int column, int row, int k);
    // In mode 4 the clue text of a question slot of that row's tile of the clue of the day; else null.
    const char* GetQuestionNameCOTD(int column, int row, int slot);
    // Breaks a category name into lines of t at each '#' or '^' (each becomes '-'); true.
    bool FormatTextHphenUp(text* t, const char* source);

    // ---- Buzzing, answering and judging ----

    // Opens the question window for the clue at row and column (state 10).
    void OpenQuestionWindow();
    // A buzz by a seat; false for an empty seat, true otherwise. With answers still closed it is an
    // early press: only that seat's own lock-out timers restart; with answers open a human seat that
    // may buzz wins the buzz (the latch stays set, the question timers stop and pause). The caller
    // holds the buzz latch for the press; every press that wins nothing gives it back.
    bool VerifyPlayerKey(int seat);
    // Whether the clue in play goes back to the other seats after the current seat's miss, pass or
    // time-out: rounds 1 and 2 of the three-seat modes, at most two wrong answers, more than one
    // responder and another seat that may still buzz.
    bool DecideHandBack() const;
    // Opens the answer window of a seat (state 12).
    void OpenAnswersWindow(int seat);
    // Judges the current seat: 1 right, 0 wrong, -1 no response.
    int AnalyzePlayerAnswer();
    // Adds a signed amount to a profile's money (state 22: the clue-of-the-day money instead).
    void UpdateMoney(tQuandrixPlayer* profile, float amount);
    // True when a seat won the buzz (other timers paused); false hands the question back.
    void PauseResumeForNextAnswer(bool pause);

    // ---- Wagers and the final round ----

    // 1000 in round 1, 2000 in round 2, else 0.
    int GetRoundMaxBetMoney() const;
    // Checks a human Zaruz Udidiza wager of the current seat; the limit to report goes to limit.
    int CheckZaruzUdidizaWager(int wager, int* limit) const;
    // Checks a human final wager of the current seat; the limit to report goes to limit.
    int CheckFinalQuandrixWager(int wager, int* limit) const;
    // Opens the Zaruz Udidiza window after its animation.
    void OpenZaruzUdidizaWindow();
    // Opens the Zaruz Udidiza animation window.
    void OpenZaruzUdidizaAnimation();
    // State 18: the next final wager, or the responses once every seat has wagered.
    void AdvanceToFinalQuandrix();
    // The next final response; true when every seat has responded and the results are open.
    bool OpenFinalQuandrixAnswers();
    // Opens the final round's results sequence.
    void OpenFinalQuandrixResults();
    // State 22: the clue of the day's question.
    void OpenFinalQuandrixQuestion();
    // Whether any seated profile has money above 0.
    bool GetFinalRoundPlayers() const;
    // Counts the seated profiles and the lowest seated seat; whether any seated profile is human.
    bool IsHumanPlayer();
    // Does nothing.
    void GetFinalQuandrixWinner() {}

    // ---- Tie-break ----

    // State 20: the next seat of the everyone-answers tie-break; true once state 21 was entered.
    bool OpenTieBreakAnswers();
    // State 21: the next seat's result, or the outcome; false while a result window was opened.
    bool OpenTieBreakResults();
    // Fills list (3 entries) with the seated profiles on the right slot, in seat order; their count.
    int GetTieBreakWiner(tQuandrixPlayer** list);
    // Returns true.
    bool OpenTieBreakQuestion() { return true; }

    // ---- Wrap-up, career statistics and trophies ----

    // The wrap-up of the kind in the wrap-up kind field.
    void WrapUpStats();
    // Books one game for one profile (a computer profile is not booked).
    void UpdatePlayerStats(tQuandrixPlayer* p);
    // Best category and sweeps of rounds 1 and 2; clears those table entries.
    void UpdateBestCategoryAndSweeps(tQuandrixPlayer* p);
    // Records the mode played in career parameter 11.
    void SavePlayedGameMode(tQuandrixPlayer* p);
    // Books a win in the mode.
    void SaveWiningParam(tQuandrixPlayer* p);
    // Books a win for the winner field's profile (nothing when none).
    void SaveWinnerParam();
    // Every seated profile: minutes played.
    void SavePlayTime();
    // Every seated profile: winnings, responses, Zaruz Udidiza, best category.
    void SaveGeneralParam();
    // Every seated profile: the mode's money (and the calendar entry in mode 4).
    void SaveGameModeParam();
    // SetTrophy for every seated profile.
    void SetPlayersTrophy();
    // Awards every trophy whose condition holds.
    void SetTrophy(tQuandrixPlayer* p);
    // Awards every trophy id when the profile holds fewer than the table.
    void GiveAllTrophy(tQuandrixPlayer* p);
    // Fills list (3 entries) with the seats of the highest positive money at the last change.
    int GetRoundWinner(tQuandrixPlayer** list);
    // Returns -1.
    int GetGameWinner() const { return -1; }
    // Stores a window name (64 characters) that nothing reads.
    void SetWindowAferWrapUp(const char* name);
    // Does nothing.
    void UpdatePlayerStatsAfterWrapup(tQuandrixPlayer*) {}

    // ---- Computer opponents ----

    // Draws a computer profile's knowledge of the round and its base response time.
    void InitAI(tQuandrixPlayer* p);
    // State 36: which opponents buzz on the clue shown; true when one decided to.
    bool SetAIAnswerTime();
    // State 38: true (pick timer started) when the current seat is a computer player.
    bool EnableAISelectTimer();
    // State 39: the current seat's computer player picks a clue.
    void SetAISelection();
    // A computer pick among the free cells: row and column.
    void GetNewQuestion(const tQuandrixPlayerAI* ai, const tBit* used, int* row_out, int* column_out);
    // A computer response during a normal clue.
    int GetAnswerValue(const tQuandrixPlayerAI* ai, int count, int right, int chance);
    // A computer response in the final round and the tie-break.
    int GetAnswerValueIndep(const tQuandrixPlayerAI* ai, int count, int right, int chance);
    // A wager of a seat in a round.
    int GetBetMoney(int seat, int round_number);
    // State 41: the current computer seat's Zaruz Udidiza wager.
    void AIZaruzUdidizaBet();
    // State 43: the current computer seat's final wager.
    void AIFinalRoundBet();
    // A delay drawn like a buzz delay.
    float GetWaitingTime(const tQuandrixPlayerAI* ai);
    // True for a human, false for a computer profile without parameters, true otherwise.
    bool SetAIParam(tQuandrixPlayer* p);

    // ---- Timer groups the states use ----

    // Stops the computer buzz timers of the question windows.
    void StopAIQuestionTimers();
    // Stops the Zaruz Udidiza window's computer timers.
    void StopZaruzUdidizaTimers();
    // Stops the final round's computer timers.
    void StopFinalRoundTimers();

    // ---- Display, choreography and board ----

    // Sets the message bar's text of a kind.
    void UpdateMessageBar(int kind);
    // Score texts of the three seats.
    void RefreshScreenScore();
    // The avatar controls show the seated profiles.
    void RefreshScreenPlayers();
    // Kind 0: all podium lights dark; kind 1: only the seat's (-1: the current seat's) lit.
    void SetPodiumLights(int kind, int seat);
    // The seats' reaction to the start of a round.
    void PlayStartRoundAnimations();
    // The seats' reaction to a clue being picked.
    void PlayerPickingUpQuestionAnimation();
    // The seats' reaction to a right response to a special clue.
    void PlayerCorrectlySpecialAnimation();
    // The seats' reaction to a wrong response to a special clue.
    void PlayerIncorrectlySpecialAnimation();
    // One audience sound of a kind.
    void PlaySoundAudience(int kind);
    // Gives the board control (GAME_SCREEN slot 2) a board state.
    void SetBoardState(int board_state);
    // Pauses the board control and its play-time clock.
    void PauseBoard();

    // ---- Avatar choreography and the audience ----

    // Plays animation id (0-14) on a character at its next update, without a cross-fade; mode 1
    // loops, 0 plays once.
    static void SetAnimation(cSkCharacter* character, int id, int mode);
    // Plays animation id on the profile's avatar with a 0.5 s cross-fade (a queued gesture starting).
    static void ChangeAnim(int id, tQuandrixPlayer* profile, int mode);
    // Id (0-13) of the animation the character plays, -1 when none matches.
    static int GetAnimation(cSkCharacter* character);
    // "win_" (kind 0) or "loose_" (kind 1) followed by n when n >= 0, in a buffer the next call reuses.
    static const char* CreateAnimLabel(int kind, int n);
    // Three different delays (of 0.2, 0.5, 0.8, 1.2, 1.5 s) for seats 0, 1, 2.
    static void DesyncAnimations(float delays[GAMEPLAY_SEATS]);
    // The seats' reaction to the category names being revealed.
    void PlayAfterCategoryRevealAnimation();
    // The seats' reaction to a right response to an ordinary clue.
    void PlayerCorrectlyCommonAnimation();
    // The current seat's reaction to a wrong response to an ordinary clue.
    void PlayerIncorrectlyCommonAnimation();
    // The seats' reaction to the question time running out.
    void PlayerTimeoutAnimation();
    // The seats' reaction to the end of a round.
    void PlayerAfterWinRoundAnimation();
    // The seats' reaction to a revealed Zaruz Udidiza.
    void PlayerRevealedZaruzUdidizaAnimation();
    // The current seat's reaction to taking control.
    void PlayerResondControlAnimation();
    // Every seat idles at once and turns to the board after its staggered delay.
    void AllPlayersIdleNOW();
    // The idle timer's tick: now and then an idling avatar shifts or looks at the board.
    void PlayIdleAnimations();

    // ---- Timer groups, pause and resume ----

    // Stops the computer chooser's pick delay (GAME_SCREEN slot 24).
    void StopGameScreenTimers();
    // Stops the answer window's second timer.
    void StopAnswerWindowTimers();
    // Pauses (true) or resumes (false) the question window's timers.
    void PauseResumeQuestionPopup(bool pause);
    // Pauses or resumes the tie-break question window's timers.
    void PauseResumeTiebreakQuestionPopup(bool pause);
    // Pauses or resumes the answer window's timers.
    void PauseResumeAnswerPopup(bool pause);
    // Pauses or resumes the tie-break answer window's timers.
    void PauseResumeTiebreakAnswerPopup(bool pause);
    // Pauses or resumes the right-answer popup's duration.
    void PauseResumeGoodAnswerPopup(bool pause);
    // Pauses or resumes the wrong-answer popup's duration.
    void PauseResumeBadAnswerPopup(bool pause);
    // Pauses or resumes the question time, its second timer and the computer buzz delays.
    void PauseResumeQuestionTimers(bool pause);
    // Pauses every running game timer (and records which), the board and its play-time clock, and the
    // board-fill sound.
    void PauseAllTimers();
    // Resumes the timers PauseAllTimers paused and nothing else (the board only when no popup holds it).
    void ResumeAllTimers();
    // Stops every game timer and forgets what a pause recorded (leaving the game).
    void StopAllTimers();
    // Stops (true) or resumes (false) the board-fill sound while it still plays.
    void PauseResumeBoardFill(bool pause);
    // Stops (true) or restarts (false) the open answer window's seat marker animation.
    void PauseResumePodiumLights(bool pause);
    // Freezes (true) or restarts (false) the avatars' clock; a second call of the same kind does nothing.
    static void PauseResumeAvatarClock(bool pause);

    // ---- Money texts and text fitting ----

    // The amount with comma thousands separators and a leading '-' when negative (no dollar sign),
    // in a buffer the next call overwrites.
    static const char* CashConvert(int amount);
    // The same with a dollar sign after any minus sign, copied into destination (at least 128
    // characters); false only for a null destination.
    static bool CashConvertSDA(int amount, char* destination);
    // Scales a text control's body so its widest line fits its line length (else by scale).
    static void ScaleCtrlTextToLineLen(ctrl_text* control, float scale, float second_scale);

    // ---- Window changes (also recorded in the trace) ----

    // Closes the top window and opens the named one.
    void ReplaceWindow(const char* name);
    // Opens the named window over the top one.
    void OpenWindow(const char* name);
    // Closes the top window.
    void CloseWindow();
    // Changes to the named screen.
    void ChangeScreen(const char* name);
    // Appends an entry to the trace.
    void Trace(const std::string& entry);

    // ---- The record ----

    Puzzle puzzle;                          // the categories of this game
    Category clue_of_the_day_category;      // the clue of the day's category
    Category tiebreak_category;             // the tie-break's category
    array<int> parameters;                  // GetParameter/SetParameter values
    bool buzz_latch;                        // a buzz is being handled; further buzz keys are ignored
    tQuandrixPlayer* seats[GAMEPLAY_SEATS]; // the seated profiles, null when empty
    bool passed;                            // a clue was passed in this game
    bool zu_in_play;                        // a Zaruz Udidiza is in play
    tBit used_cells[GAMEPLAY_CELL_BYTES];   // bit = cell row * 6 + column played in this round
    int clues_used;                         // clues played in this round
    bool answers_open;                      // the question window accepts buzzes
    bool single_responder;                  // only the chooser may answer
    int state;                              // the last (outermost) number passed to SetState
    int mode;                               // the game mode
    int round;                              // 0 none, 1, 2, 3 final and clue of the day, 4 tie-break
    int current_seat;                       // the seat in control, -1 none
    int advance_popup_seat;                 // 1-based seat the advance-to-final popup names
    int chooser;                            // the seat that chose the clue in play
    tQuandrixPlayer* winner;                // the winning profile once known
    int right_slot;                         // response position (0-3) of the right answer, -1 none
    int row;                                // clue row in play (0-4), -1 none
    int column;                             // clue column in play (0-5), -1 none
    int zu_cell1;                           // first Zaruz Udidiza cell, -1 none
    int zu_cell2;                           // second Zaruz Udidiza cell, -1 none
    int picked_cell;                        // cell row * 6 + column of the clue picked last, -1 none
    int out_of_play[GAMEPLAY_SEATS];        // seats the wrap-up took out of the game
    int responses_left;                     // open responses of the clue in play
    int zu_max;                             // largest wager allowed in the Zaruz Udidiza in play
    int cotd_day;                           // calendar day played (0-365)
    int cotd_year;                          // calendar year slot played (0-3)
    float play_time;                        // seconds the board has run (negative: paused)
    int wrong_answers;                      // wrong responses to the clue in play
    int cotd_unlock_all;                    // cheat: every calendar day unlocked
    int cotd_show_year;                     // the year the calendar shows
    int cotd_show_month;                    // the month the calendar shows
    bool all_zu;                            // cheat: every clue is a Zaruz Udidiza
    int answer_shift_on;                    // cheat: the answer window shows a neighbouring clue
    int answer_column_shift;                // cheat: its column shift
    int answer_row_shift;                   // cheat: its row shift
    int cheat_category;                     // first category id of the cheat's category browser
    int tiebreak_misses;                    // wrong or timed-out tie-break responses
    int players_left;                       // seats still in a tie-break
    list<tQuandrixPlayer*> wrap_up_list;    // the profiles the wrap-up shows
    int wrap_up_page;                       // how many of the wrap-up list were shown
    tQuandrixPlayer* wrap_up_player;        // the one shown
    int seats_counted;                      // seated profiles counted for the final results
    int first_seat;                         // lowest seated seat counted for the final results
    int tiebreak_count;                     // tie-breaks played
    int wrap_up_kind;                       // 0 after round 2, 1 after the final, 2 decided, 3 a seat leaves
    int human_among_leaders;                // a human is among the leaders
    int cotd_tile;                          // tile of the clue of the day played (0-4)
    int highlighted_response;               // response slot pointed at in an answer window
    int board_held;                         // the board stays paused when the game resumes
    float game_time;                        // play time copied at the wrap-up
    int answer_window;                      // 1 question, 2 final, 3 tie-break answer window, -1 none
    int reactions_played;                   // latch of the answer windows
    int response_given;                     // latch of the answer windows
    int buzz_seat;                          // the seat of an early press or of a lock-out's end, -1 none
    bool hand_back;                         // judging handed the clue in play back to the other seats
    bool tiebreak_everyone;                 // the tie-break clue in play is answered by every seat
    int closed_window;                      // once-per-opening latch of the result popups' close triggers
    std::vector<std::pair<void**, unsigned>> paused_timers; // the timers PauseAllTimers paused

    char window_after_wrap_up[64];  // stored by SetWindowAferWrapUp; read by nothing
    char formatted_name[256];       // GetCategoryNameFormated's buffer
    std::vector<std::string> trace; // window, screen and display requests, in order (newest last)
    size_t trace_limit;             // most entries kept in the trace (oldest dropped)

  private:
    // Common part of the three-seat starts.
    void StartThreeSeats(int m);
    // The tile of the current phase (mode 4: clue-of-the-day category) at column and row, or null.
    Tile* CurrentTile(int column, int row);
    // The question slot of a tile for the text accessors (mode 4: the clue-of-the-day tile), or null.
    Question* CurrentQuestion(int column, int row, int slot);
    // Judging (state 16).
    void JudgeAnswer();
    // Loads a random first-round clue file into the tie-break category.
    void LoadTieBreakCategory();
    // Shows the "no category" message box.
    void NoCategoryMessage();
};

// The one running game.
extern cGamePlay GAMEPLAY;

// The profile is a computer player (has computer parameters).
bool IsComputerPlayer(const tQuandrixPlayer* p);
// Money of a profile (temp parameter 0) truncated to an integer.
int TruncatedMoney(const tQuandrixPlayer* p);
