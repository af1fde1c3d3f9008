// The running game's record, its starts and resets, the state switch and the control groups it
// enables and disables.
#include "game/core/Random.h"
#include "game/core/GameLog.h"
#include "game/core/GameStates.h"
#include "game/play/GamePlay.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/GUI.h"
#include "engine/Video.h"
#include "game/profile/Game.h"
#include "game/ui/SlotHelpers.h"
#include "game/ui/controls/ctrl_board.h"
#include "game/ui/GuiElements.h"
#include "game/profile/Players.h"
#include "platform/Win32.h"
#include "sound/Audio.h"

// Runs a game through numbered states: SetState performs the action of the state it is given,
// often by calling a start, a judging step or a window change, and then stores the number. Every
// start goes through InitGameModes, fills the seats, loads its clues and enters its first state.
// The seats, the round and the current seat are shared by nearly all of it, so the order of resets
// and assignments matters. Window changes go through small wrappers that also record them in the
// trace and the log.
cGamePlay GAMEPLAY;

bool IsComputerPlayer(const tQuandrixPlayer* p)
{
    return p && p->ai;
}

int TruncatedMoney(const tQuandrixPlayer* p)
{
    // The cast drops any fraction toward zero, so -0.5 counts as 0 and not as a debt.
    return p ? (int)p->GetTempParameter(TEMP_MONEY) : 0;
}

// Starts with empty seats and state 0. Seats, rows, columns and cells use -1 for "none", because 0
// is a valid index for each of them.
cGamePlay::cGamePlay()
    : buzz_latch(false), passed(false), zu_in_play(false), clues_used(0), answers_open(false),
      single_responder(false), state(0), mode(0), round(0), current_seat(-1), advance_popup_seat(0),
      chooser(-1), winner(nullptr), right_slot(-1), row(-1), column(-1), zu_cell1(-1), zu_cell2(-1),
      picked_cell(-1), responses_left(4), zu_max(0), cotd_day(0), cotd_year(0), play_time(0.0f),
      wrong_answers(0), cotd_unlock_all(0), cotd_show_year(0), cotd_show_month(0), all_zu(false),
      answer_shift_on(0), answer_column_shift(0), answer_row_shift(0), cheat_category(0), tiebreak_misses(0),
      players_left(0), wrap_up_page(0), wrap_up_player(nullptr), seats_counted(0), first_seat(0),
      tiebreak_count(0), wrap_up_kind(0), human_among_leaders(0), cotd_tile(0), highlighted_response(0),
      board_held(0), game_time(0.0f), answer_window(-1), reactions_played(0), response_given(0),
      buzz_seat(-1), hand_back(false), tiebreak_everyone(false), closed_window(0), trace_limit(256)
{
    for (int i = 0; i < GAMEPLAY_SEATS; ++i)
    {
        seats[i] = nullptr;
        out_of_play[i] = 0;
    }
    // The element has to exist before parameters[0] is written; the later resets check the count
    // first.
    parameters.New(1);
    parameters[0] = -1;
    window_after_wrap_up[0] = '\0';
    formatted_name[0] = '\0';
}

// The seats only point at profiles, so they are cleared here and nothing is deleted.
cGamePlay::~cGamePlay()
{
    for (int i = 0; i < GAMEPLAY_SEATS; ++i)
        seats[i] = nullptr;
}

// ---- Trace and window changes ----

void cGamePlay::Trace(const std::string& entry)
{
    // The log follows the game too: which windows it opened and closed, and what it showed (not the
    // display bar, which is redrawn every frame the pointer moves over the board).
    if (entry.compare(0, 4, "bar:") != 0) GameLogf("game: %s", entry.c_str());
    // A limit of 0 turns off the kept trace only; the log line above has already been written.
    if (trace_limit == 0) return;
    // Drops the oldest entry to make room: with the limit at 256, the 257th entry pushes out the
    // first.
    if (trace.size() >= trace_limit) trace.erase(trace.begin());
    trace.push_back(entry);
}

void cGamePlay::ReplaceWindow(const char* name)
{
    // Recorded before the GUI call, so anything traced during that call comes after this entry.
    Trace(std::string("replace:") + name);
    GUI.ChangeActiveWindow(name);
}

void cGamePlay::OpenWindow(const char* name)
{
    Trace(std::string("open:") + name);
    GUI.OpenWindow(name);
}

void cGamePlay::CloseWindow()
{
    Trace("close");
    GUI.CloseActiveWindow();
}

void cGamePlay::ChangeScreen(const char* name)
{
    Trace(std::string("screen:") + name);
    GUI.ChangeScreen(name);
}

// ---- Starts and resets ----

void cGamePlay::ResetParameters()
{
    // Puts the game back to "nothing running". The seat pointers themselves stay and only their
    // profiles are marked out, so each start has to assign all the seats it uses and clear the
    // others.
    if (parameters.Count() > 0) parameters[0] = -1;
    for (int i = 0; i < GAMEPLAY_SEATS; ++i)
        if (seats[i]) seats[i]->player_state = PLAYER_STATE_OUT;
    round = 0;
    current_seat = chooser = right_slot = -1;
    winner = nullptr;
    row = column = zu_cell1 = zu_cell2 = picked_cell = -1;
    mode = 0;
    state = 0;
    play_time = 0.0f;
}

// ResetParameters comes last, because it wipes the round, the mode and the hidden wager cells that
// belong to the board being reset.
void cGamePlay::Release()
{
    ResetZaruzUdidiza();
    ResetBoardQuestions();
    ResetParameters();
}

void cGamePlay::InitGameModes()
{
    ShowSlot(GAME_SCREEN, slot::GAME_SCREEN::HIDDEN_AT_START, false);
    Release();
    // Must follow Release, which leaves both at -1. Seat 0 begins as the current seat and as the
    // chooser.
    current_seat = 0;
    chooser = 0;
    // Nothing of the last game's clue carries over.
    zu_in_play = false;
    single_responder = false;
    answers_open = false;
    buzz_latch = false;
    wrong_answers = 0;
    answer_window = -1;
    response_given = 0;
    reactions_played = 0;
    buzz_seat = -1;
    hand_back = false;
    tiebreak_everyone = false;
    closed_window = 0;
    ShowSlot(GAME_SCREEN, slot::GAME_SCREEN::NEGATIVE_MARK, false);
    ShowSlot(GAME_SCREEN, slot::GAME_SCREEN::NEGATIVE_MARK + 1, false);
    ShowSlot(GAME_SCREEN, slot::GAME_SCREEN::NEGATIVE_MARK + 2, false);
}

void cGamePlay::NoCategoryMessage()
{
    Trace("message:YOU HAVE FINISED THE GAME! NO CATEGORY TO PLAY!");
    MessageBoxA(VIDEO.window, "YOU HAVE FINISED THE GAME! NO CATEGORY TO PLAY!", "ERROR!", MB_OK);
}

void cGamePlay::StartSinglePlayer()
{
    passed = false;
    InitGameModes();
    // Set after InitGameModes, whose reset puts the mode back to 0 and marks the previously seated
    // profiles as out.
    mode = GAME_MODE_SINGLE;
    seats[0] = GAME.players.GetSelectedPlayer(0);
    if (seats[0])
    {
        seats[0]->ResetTempParameters();
        seats[0]->player_state = PLAYER_STATE_MAY_BUZZ;
        seats[0]->trophies_this_game.DeleteAll();
    }
    // The reset keeps seat pointers, so without this line the opponents of an earlier three-seat
    // game would still be seated.
    seats[1] = seats[2] = nullptr;
    wrap_up_player = nullptr;
    advance_popup_seat = 0;
    // A missing profile draws nothing: the same refusal as a used-up category pool.
    if (seats[0] && puzzle.Load(seats[0]))
        SetState(GS_NEXT_ROUND);
    else
        NoCategoryMessage();
}

// The common start of the three-seat modes, which differ here only in the mode number m. Seats 1
// and 2 come from the opponents stored in the selected profile. If any of the three is missing, or
// the clues do not load, the refusal message appears and no round begins.
void cGamePlay::StartThreeSeats(int m)
{
    InitGameModes();
    mode = m;
    advance_popup_seat = 0;
    seats[0] = GAME.players.GetSelectedPlayer(0);
    seats[1] = seats[0] ? seats[0]->opponent1 : nullptr;
    seats[2] = seats[0] ? seats[0]->opponent2 : nullptr;
    for (int i = 0; i < GAMEPLAY_SEATS; ++i)
    {
        // An empty seat is passed over here and refused by the check after the loop.
        if (!seats[i]) continue;
        seats[i]->player_state = PLAYER_STATE_MAY_BUZZ;
        seats[i]->ResetTempParameters();
        seats[i]->trophies_this_game.DeleteAll();
    }
    wrap_up_player = nullptr;
    // Both opponents must be set (the menu checks it); a game is never started without them.
    if (seats[0] && seats[1] && seats[2] && puzzle.Load(seats[0]))
        SetState(GS_NEXT_ROUND);
    else
        NoCategoryMessage();
}

void cGamePlay::StartGroupPlay()
{
    StartThreeSeats(GAME_MODE_GROUP);
}

void cGamePlay::StartMixedPlay()
{
    StartThreeSeats(GAME_MODE_MIXED);
}

void cGamePlay::StartPlayComputer()
{
    StartThreeSeats(GAME_MODE_COMPUTER);
}

void cGamePlay::StartClueOfTheDay()
{
    InitGameModes();
    mode = GAME_MODE_CLUE_OF_THE_DAY;
    seats[0] = GAME.players.GetSelectedPlayer(0);
    if (seats[0]) seats[0]->ResetTempParameters();
    seats[1] = seats[2] = nullptr;
    // This mode has no board rounds. It starts directly in round 3 and does not pass through
    // GS_NEXT_ROUND, so the final-round branches of the state switch serve it.
    round = 3;
    column = 0;
    row = 0;
    SetPodiumLights(0, -1);
    wrap_up_player = nullptr;
    if (seats[0]) seats[0]->trophies_this_game.DeleteAll();
    bool loaded = false;
    // The year and day are zero-based calendar indexes, so both upper bounds are exclusive. When a
    // check fails, loaded stays false and the start ends in the refusal message.
    if (seats[0] && cotd_year >= 0 && cotd_year < CALENDAR_YEARS && cotd_day >= 0 && cotd_day < CALENDAR_DAYS)
    {
        // A calendar entry naming no available category does not load.
        int id = seats[0]->GetPuzzleElement(cotd_year, cotd_day).category;
        if (id >= 0 && id < GAME_CATEGORIES && GAME.categories[id].key)
            loaded = clue_of_the_day_category.Load(GAME.categories[id].key);
    }
    if (loaded)
        SetState(GS_CLUE_OF_THE_DAY_SCREEN);
    else
        NoCategoryMessage();
}

void cGamePlay::LoadPlayer(int seat, tQuandrixPlayer* profile)
{
    // A seat number outside the table is ignored. A null profile is accepted and empties the seat.
    if (seat >= 0 && seat < GAMEPLAY_SEATS) seats[seat] = profile;
}

bool cGamePlay::LoadData()
{
    return puzzle.Load(seats[0]);
}

int cGamePlay::GetParameter(int i) const
{
    // An index outside the array reads as 0, which differs from the -1 that parameter 0 holds
    // after a reset.
    return i >= 0 && (uint32_t)i < parameters.Count() ? parameters[(uint32_t)i] : 0;
}

void cGamePlay::SetParameter(int i, int value)
{
    if (i >= 0 && (uint32_t)i < parameters.Count()) parameters[(uint32_t)i] = value;
}

void cGamePlay::ChangeAllPlayersState(int s)
{
    for (int i = 0; i < GAMEPLAY_SEATS; ++i)
        if (seats[i]) seats[i]->player_state = s;
}

// ---- Control groups ----

void cGamePlay::DisableGameScreenControls(bool disable)
{
    // The flag is passed on as the lock state, so false unlocks the board again.
    LockSlot(GAME_SCREEN, slot::GAME_SCREEN::BOARD, disable);
}

void cGamePlay::DisableZaruzUdidizaControls(bool disable)
{
    LockSlot(ZARUZ_UDIDIZA_POPUP, slot::ZARUZ_UDIDIZA_POPUP::WAGER_BUTTON + 1, disable);
    LockSlot(ZARUZ_UDIDIZA_POPUP, slot::ZARUZ_UDIDIZA_POPUP::WAGER_BUTTON, disable);
    LockSlot(ZARUZ_UDIDIZA_POPUP, slot::ZARUZ_UDIDIZA_POPUP::WAGER_BUTTON + 2, disable);
    LockSlot(ZARUZ_UDIDIZA_POPUP, slot::ZARUZ_UDIDIZA_POPUP::WAGER_EDIT, disable);
}

void cGamePlay::DisableFinalRoundControls(bool disable)
{
    LockSlot(FINAL_QUANDRIX_POPUP, slot::FINAL_QUANDRIX_POPUP::WAGER_BUTTON, disable);
    LockSlot(FINAL_QUANDRIX_POPUP, slot::FINAL_QUANDRIX_POPUP::WAGER_EDIT, disable);
}

void cGamePlay::DisableAnswerControls(bool disable)
{
    for (unsigned i = 0; i < slot::ANSWER_POPUP::RESPONSE_BUTTON_COUNT; ++i)
        LockSlot(ANSWER_POPUP, slot::ANSWER_POPUP::RESPONSE_BUTTON + i, disable);
    for (unsigned i = 0; i < slot::ANSWER_POPUP::RESPONSE_PART_COUNT; ++i)
        LockSlot(ANSWER_POPUP, slot::ANSWER_POPUP::RESPONSE_PART + i, disable);
    // Only locking touches the timer. Unlocking the controls leaves it paused, so the caller has
    // to see to it that the time runs again.
    if (disable) TimerPause(ANSWER_POPUP, slot::ANSWER_POPUP::ANSWER_TIMER);
}

void cGamePlay::DisableTieBreakAnswerControls(bool disable)
{
    for (unsigned i = 0; i < slot::TIEBREAK_ANSWER_POPUP::RESPONSE_BUTTON_COUNT; ++i)
        LockSlot(TIEBREAK_ANSWER_POPUP, slot::TIEBREAK_ANSWER_POPUP::RESPONSE_BUTTON + i, disable);
    for (unsigned i = 0; i < slot::TIEBREAK_ANSWER_POPUP::RESPONSE_PART_COUNT; ++i)
        LockSlot(TIEBREAK_ANSWER_POPUP, slot::TIEBREAK_ANSWER_POPUP::RESPONSE_PART + i, disable);
    // As with the ordinary answer window, locking pauses the time but unlocking does not resume
    // it.
    if (disable) TimerPause(TIEBREAK_ANSWER_POPUP, slot::TIEBREAK_ANSWER_POPUP::ANSWER_TIMER);
}

// ---- Timer groups ----

void cGamePlay::StopAIQuestionTimers()
{
    // Covers both timers in both kinds of question window, so a caller need not know which window
    // is open.
    TimerStop(QUESTION_POPUP, slot::QUESTION_POPUP::AI_BUZZ_TIMER);
    TimerStop(QUESTION_POPUP, slot::QUESTION_POPUP::AI_BUZZ_TIMER + 1);
    TimerStop(QUESTION_POPUP_STATIC, slot::QUESTION_POPUP_STATIC::AI_BUZZ_TIMER);
    TimerStop(QUESTION_POPUP_STATIC, slot::QUESTION_POPUP_STATIC::AI_BUZZ_TIMER + 1);
}

void cGamePlay::StopZaruzUdidizaTimers()
{
    TimerStop(ZARUZ_UDIDIZA_POPUP, slot::ZARUZ_UDIDIZA_POPUP::AI_WAGER_TIMER);
    TimerStop(ZARUZ_UDIDIZA_POPUP, slot::ZARUZ_UDIDIZA_POPUP::AI_RESPOND_TIMER);
}

void cGamePlay::StopFinalRoundTimers()
{
    TimerStop(FINAL_QUANDRIX_POPUP, slot::FINAL_QUANDRIX_POPUP::AI_WAGER_TIMER);
    TimerStop(FINAL_QUANDRIX_POPUP, slot::FINAL_QUANDRIX_POPUP::AI_RESPOND_TIMER);
}

// ---- The state switch ----

void cGamePlay::JudgeAnswer()
{
    // The result selects the branch below: 1 is a right response, 0 a wrong one, and any other
    // value means the time ran out.
    int result = AnalyzePlayerAnswer();
    RefreshScreenScore();
    answer_window = -1;
    tQuandrixPlayer* p = current_seat >= 0 && current_seat < GAMEPLAY_SEATS ? seats[current_seat] : nullptr;
    bool three_seats = mode == GAME_MODE_MIXED || mode == GAME_MODE_GROUP || mode == GAME_MODE_COMPUTER;
    bool one_seat = mode == GAME_MODE_SINGLE || mode == GAME_MODE_CLUE_OF_THE_DAY;
    // Whether the clue goes back to the others is decided here, once, and both close triggers of the
    // result popups follow it.
    hand_back = result != 1 && DecideHandBack();
    closed_window = 0;
    if (result == 1)
    {
        if (zu_in_play && p)
        {
            p->UpdateTempParameter(TEMP_ZU_RIGHT, 1.0f);
            // A right response at the largest allowed wager raises both counters, this one in
            // addition to the one above.
            if (p->wager == zu_max) p->UpdateTempParameter(TEMP_TRUE_ZU, 1.0f);
        }
        ReplaceWindow("GOOD_ANSWER_POPUP");
    }
    else if (result == 0)
    {
        if (one_seat)
            ReplaceWindow("BAD_ANSWER_POPUP");
        else if (three_seats)
        {
            // In a board round, if seat 0 is wrong while seat 1 may still buzz, hand_back is true
            // and WRONG_ANSWER_POPUP opens. If seats 1 and 2 have both answered, it is false and
            // BAD_ANSWER_POPUP opens. The tie-break counts the miss and does not consult
            // hand_back.
            if (round == 4)
            {
                ++tiebreak_misses;
                ReplaceWindow("WRONG_ANSWER_POPUP");
            }
            else if (!hand_back)
                ReplaceWindow("BAD_ANSWER_POPUP");
            else
            {
                PauseResumeForNextAnswer(false);
                ReplaceWindow("WRONG_ANSWER_POPUP");
            }
        }
    }
    else
    {
        if (one_seat)
            ReplaceWindow("ANSWER_TIME_OUT_POPUP");
        else if (three_seats)
        {
            // A time-out counts as a miss just like a wrong response, but the same popup opens in
            // every case; only hand_back tells whether the clue goes on.
            if (round == 4)
                ++tiebreak_misses;
            else if (hand_back)
                PauseResumeForNextAnswer(false);
            ReplaceWindow("ANSWER_TIME_OUT_POPUP");
        }
    }
}

// Tells whether another seat may still try the current clue. It changes nothing, but it reads the
// seat states and wrong_answers as they stand, so it has to run after the response has been
// judged.
bool cGamePlay::DecideHandBack() const
{
    bool three_seats = mode == GAME_MODE_MIXED || mode == GAME_MODE_GROUP || mode == GAME_MODE_COMPUTER;
    // Only the two board rounds pass a clue on; the final round and the tie-break have their own
    // flow.
    if (!three_seats || (round != 1 && round != 2)) return false;
    // Each of these ends the clue at once: a third miss, a clue meant for one seat, or a hidden
    // wager clue, whether flagged as in play or found on the board. Note that the column comes
    // before the row in this call.
    if (wrong_answers > 2 || single_responder || zu_in_play || VerifyZaruzUdidiza(column, row)) return false;
    // A locked seat counts as a possible responder because GS_LOCK_OUT_ENDED lets it buzz again. A
    // seat that has answered does not count.
    for (int s = 0; s < GAMEPLAY_SEATS; ++s)
        if (s != current_seat && seats[s] &&
            (seats[s]->player_state == PLAYER_STATE_MAY_BUZZ ||
             seats[s]->player_state == PLAYER_STATE_LOCKED))
            return true;
    return false;
}

void cGamePlay::LoadTieBreakCategory()
{
    char label[64];
    // Labels run from CATEGORY0 to CATEGORY359: a draw of 725 gives CATEGORY5. Using GameRand lets
    // a scripted game repeat the same choice.
    snprintf(label, sizeof label, "CATEGORY%d", GameRand() % 360);
    tiebreak_category.Load(label);
}

// Performs the action of state n and stores n last. Actions may call SetState again; the inner
// number is then overwritten when the outer call returns. Starting with state 1, for example, runs
// GS_NEXT_ROUND inside it but leaves state at 1.
void cGamePlay::SetState(int n)
{
    // The log records each state the game enters, but not the board's pointer moves.
    if (n != GS_NONE && n != GS_HOVER_CLUE && n != GS_BOARD_IDLE) GameLogf("game state %d", n);
    // Taken before the action runs, so it names the seat that was current on entry. A nested call
    // looks it up afresh.
    tQuandrixPlayer* cur = current_seat >= 0 && current_seat < GAMEPLAY_SEATS ? seats[current_seat] : nullptr;
    switch (n)
    {
    case GS_NONE:
        break;
    case GS_START_SINGLE_PLAYER:
        StartSinglePlayer();
        break;
    case GS_START_GROUP_PLAY:
        StartGroupPlay();
        break;
    case GS_START_MIXED_PLAY:
        StartMixedPlay();
        break;
    case GS_START_PLAY_COMPUTER:
        StartPlayComputer();
        break;
    case GS_START_CLUE_OF_THE_DAY:
        StartClueOfTheDay();
        break;
    case GS_NEXT_ROUND:
        // A new game arrives with round 0, so the first pass gives round 1. The third pass gives
        // 3, which opens the wrap-up instead of a board.
        ++round;
        ShowSlot(GAME_SCREEN, slot::GAME_SCREEN::CATEGORY_TIP, false);
        UpdateMessageBar(0);
        if (round == 1 || round == 2)
        {
            if (round == 1)
                InitRound1();
            else
                InitRound2();
            TimerStop(GAME_SCREEN, slot::GAME_SCREEN::AI_PICK_TIMER);
            // The board stays locked while it fills and the categories are revealed;
            // GS_CATEGORIES_SHOWN unlocks it.
            DisableGameScreenControls(true);
            ChangeScreen("GAME_SCREEN");
        }
        else if (round == 3)
        {
            wrap_up_kind = 0;
            WrapUpStats();
        }
        break;
    case GS_CLUE_OF_THE_DAY_SCREEN:
        TimerStop(GAME_SCREEN, slot::GAME_SCREEN::AI_PICK_TIMER);
        ShowSlot(GAME_SCREEN, slot::GAME_SCREEN::ROUND_MARKER, true);
        ShowSlot(GAME_SCREEN, slot::GAME_SCREEN::ROUND_MARKER + 1, false);
        ShowSlot(GAME_SCREEN, slot::GAME_SCREEN::ROUND_MARKER + 2, false);
        if (ctrl_text* t = SlotText(CLUE_OF_THE_DAY_DETAILS, slot::CLUE_OF_THE_DAY_DETAILS::CATEGORY))
            t->SetText(nullptr, false);
        ChangeScreen("GAME_SCREEN");
        break;
    case GS_ROUND_MESSAGE:
        if (round == 1 || round == 2)
            ReplaceWindow("HIDDEN_ZARUZ_UDIDIZA_POPUP");
        else if (round == 3)
        {
            // The title parts are shown only for the clue of the day. In other modes they are
            // hidden explicitly, since an earlier game may have left them visible.
            bool show = mode == GAME_MODE_CLUE_OF_THE_DAY;
            ShowSlot(CATEGORY_TITLE_POPUP, slot::CATEGORY_TITLE_POPUP::TITLE_BACK, show);
            ShowSlot(CATEGORY_TITLE_POPUP, slot::CATEGORY_TITLE_POPUP::TITLE, show);
            ShowSlot(CATEGORY_TITLE_POPUP, slot::CATEGORY_TITLE_POPUP::PANEL, show);
            PlayStartRoundAnimations();
            PlaySoundAudience(0);
            ReplaceWindow("CATEGORY_TITLE_POPUP");
        }
        break;
    case GS_FILL_BOARD:
        SetBoardState(2);
        break;
    case GS_OPEN_QUESTION:
        StopAIQuestionTimers();
        OpenQuestionWindow();
        // Misses are counted per clue, and a leftover count above 2 would stop DecideHandBack from
        // passing this one on.
        wrong_answers = 0;
        break;
    case GS_OPEN_ZARUZ_UDIDIZA:
        // The board's cursor goes on moving the row and column fields while the burst plays: the
        // clue picked now is the one its wager window plays and marks used.
        picked_cell = row >= 0 && row < 5 && column >= 0 && column < 6 ? row * 6 + column : -1;
        StopZaruzUdidizaTimers();
        DisableZaruzUdidizaControls(false);
        OpenWindow("ZARUZ_UDIDIZA_ANIMATION");
        UpdateMessageBar(5);
        // While this is set, JudgeAnswer counts a right response as a hidden wager success and
        // DecideHandBack keeps the clue from the other seats.
        zu_in_play = true;
        wrong_answers = 0;
        break;
    case GS_OPEN_ANSWER:
        TimerStop(ANSWER_POPUP, slot::ANSWER_POPUP::AI_ANSWER_TIMER);
        // For a computer seat this locks the responses against the human players and also pauses
        // the answer timer.
        DisableAnswerControls(IsComputerPlayer(cur));
        OpenAnswersWindow(current_seat);
        UpdateMessageBar(6);
        break;
    case GS_GOOD_ANSWER_SHOWN:
    case GS_BAD_ANSWER_SHOWN:
        UpdateMessageBar(0);
        SetState(GS_NONE);
        break;
    case GS_CLUE_DONE:
        SetPodiumLights(1, -1);
        // Clears the answered and locked marks of the finished clue, so that all seated players
        // can buzz on the next one.
        ChangeAllPlayersState(PLAYER_STATE_MAY_BUZZ);
        if (round == 1 || round == 2)
        {
            DisableGameScreenControls(false);
            VerifyIfRoundEnded();
        }
        else if (round == 3)
        {
            DisableGameScreenControls(true);
            // A balance of exactly 0 loses the clue of the day, while in the other modes only a
            // balance below 0 loses here. The amount is already truncated, so -0.5 is not a loss
            // in those modes.
            int m = TruncatedMoney(cur);
            if (cur && ((mode == GAME_MODE_CLUE_OF_THE_DAY && m <= 0) ||
                        (mode != GAME_MODE_CLUE_OF_THE_DAY && m < 0)))
                ReplaceWindow("END_GAME_LOST_POPUP");
        }
        else if (round == 4)
        {
            DisableGameScreenControls(true);
            ReplaceWindow("TIEBREAK_MSG_POPUP");
        }
        break;
    case GS_JUDGE:
        JudgeAnswer();
        break;
    case GS_UNUSED_17:
        break;
    case GS_ADVANCE_TO_FINAL:
        StopFinalRoundTimers();
        AdvanceToFinalQuandrix();
        break;
    case GS_TIE_BREAK:
        LoadTieBreakCategory();
        RefreshScreenPlayers();
        RefreshScreenScore();
        OpenWindow("TIEBREAK_MSG_POPUP");
        break;
    case GS_TIE_BREAK_ANSWERS:
        OpenTieBreakAnswers();
        break;
    case GS_TIE_BREAK_RESULTS:
        OpenTieBreakResults();
        break;
    case GS_CLUE_OF_THE_DAY_QUESTION:
        StopFinalRoundTimers();
        InitClueOFTheDayRound();
        OpenFinalQuandrixQuestion();
        break;
    case GS_END_GAME_WIN:
    case GS_END_GAME_LOST:
        break;
    case GS_TIE_BREAK_CATEGORY:
        // Makes a draw of its own, in addition to the one in GS_TIE_BREAK, so a scripted game has
        // to allow for both.
        LoadTieBreakCategory();
        // Round 4 is what marks a tie-break: JudgeAnswer and GS_CLUE_DONE both branch on it.
        round = 4;
        ReplaceWindow("CATEGORY_TITLE_POPUP");
        break;
    case GS_TIE_BREAK_QUESTION:
        // Picks slot 0 to 3 for the right response only while no seat is current. Coming back with
        // a seat set keeps the earlier slot.
        if (current_seat == -1) right_slot = GameRand() % 4;
        // Gives the window's other controls the anchor's position as their pivot. The loop's n
        // hides the state number only inside the loop, so the value stored at the end is still 26.
        if (control* c0 = SlotControl(TIEBREAK_QUESTION_POPUP, slot::TIEBREAK_QUESTION_POPUP::ANCHOR))
            for (unsigned n = slot::TIEBREAK_QUESTION_POPUP::CATEGORY;
                 n <= slot::TIEBREAK_QUESTION_POPUP::RESPOND_BUTTON; ++n)
                if (control* c = SlotControl(TIEBREAK_QUESTION_POPUP, n)) c->pivot = c0->pos;
        ReplaceWindow("TIEBREAK_QUESTION_POPUP");
        break;
    case GS_EARLY_PRESS:
    case GS_LOCK_OUT_ENDED:
    {
        // The pressing seat comes in a field of its own: an early press never changes the current seat.
        tQuandrixPlayer* b = buzz_seat >= 0 && buzz_seat < GAMEPLAY_SEATS ? seats[buzz_seat] : nullptr;
        // An early press locks the seat. The end of the lock-out frees it again unless it has
        // already answered, since freeing it then would give it a second try at the same clue.
        if (n == GS_EARLY_PRESS)
        {
            if (b) b->player_state = PLAYER_STATE_LOCKED;
        }
        else if (b && b->player_state != PLAYER_STATE_ANSWERED)
            b->player_state = PLAYER_STATE_MAY_BUZZ;
        break;
    }
    case GS_PICK_CLUE:
    case GS_HOVER_CLUE:
    {
        // Row and column come from the board's cursor (its row 0 is the category band); without a
        // board control the fields set by the caller stand.
        bool on_band = false;
        if (ctrl_board* b = SlotAs<ctrl_board>(GAME_SCREEN, slot::GAME_SCREEN::BOARD))
        {
            on_band = b->cursor_row == 0;
            // Cursor row 3 becomes clue row 2. The category band becomes -1, which the range check
            // below keeps from opening a clue.
            row = b->cursor_row - 1;
            column = b->cursor_column;
        }
        // 30 is GS_HOVER_CLUE: hovering only updates the message bar, while a pick goes on to open
        // the clue.
        if (n == 30)
        {
            if (!on_band) UpdateMessageBar(2);
            SetState(GS_NONE);
        }
        else if (!on_band && row >= 0 && row < 5 && column >= 0 && column < 6)
            GetBoardQuestion();
        break;
    }
    case GS_BOARD_IDLE:
        ShowSlot(GAME_SCREEN, slot::GAME_SCREEN::CATEGORY_TIP, false);
        UpdateMessageBar(1);
        break;
    case GS_BOARD_FILLED:
        OpenWindow("CATEGORY_SCROLL_POPUP");
        break;
    case GS_CATEGORIES_SHOWN:
        SetPodiumLights(1, -1);
        UpdateMessageBar(0);
        DisableGameScreenControls(false);
        // Closes the category reveal that GS_BOARD_FILLED opened, so that window has to be the
        // active one at this point.
        CloseWindow();
        UpdateMessageBar(1);
        // Comes after the board is unlocked, because GS_AI_CHOOSE locks it again when a computer
        // seat is to pick.
        if (mode == GAME_MODE_MIXED || mode == GAME_MODE_COMPUTER) SetState(GS_AI_CHOOSE);
        break;
    case GS_TO_MAIN_MENU:
        // Leaving the game: nothing resumes the game's sounds, so they are ended too and give their
        // voices back (a stopped sound keeps its voice). No game timer runs on behind the menu.
        StopAllTimers();
        AUDIO.StopExistingSounds();
        AUDIO.TerminateExistingSounds();
        ChangeScreen("MENU");
        break;
    case GS_PLAY_AGAIN:
        switch (mode)
        {
        case GAME_MODE_SINGLE:
            SetState(GS_START_SINGLE_PLAYER);
            break;
        case GAME_MODE_MIXED:
            SetState(GS_START_MIXED_PLAY);
            break;
        case GAME_MODE_GROUP:
            SetState(GS_START_GROUP_PLAY);
            break;
        case GAME_MODE_COMPUTER:
            SetState(GS_START_PLAY_COMPUTER);
            break;
        case GAME_MODE_CLUE_OF_THE_DAY:
            // The clue of the day is not restarted directly: the player goes back to the menu with
            // its selection window open.
            ChangeScreen("MENU");
            OpenWindow("CLUE_OF_THE_DAY");
            break;
        default:
            break;
        }
        break;
    case GS_SET_AI_ANSWER_TIME:
        SetAIAnswerTime();
        break;
    case GS_AI_BUZZ:
        // A computer buzz takes the latch like any other: with the latch set the buzz was lost.
        if (buzz_latch) break;
        // Taken before anything opens, so a second computer buzz arriving later stops at the check
        // above.
        buzz_latch = true;
        DisableAnswerControls(true);
        StopAIQuestionTimers();
        TimerStop(TIEBREAK_QUESTION_POPUP, slot::TIEBREAK_QUESTION_POPUP::AI_BUZZ_TIMER);
        TimerStop(TIEBREAK_QUESTION_POPUP, slot::TIEBREAK_QUESTION_POPUP::AI_BUZZ_TIMER + 1);
        PauseResumeForNextAnswer(true);
        // The nested call reads the current seat again and sets the response locks for it,
        // replacing the lock made above.
        SetState(GS_OPEN_ANSWER);
        break;
    case GS_AI_CHOOSE:
        // True means a computer seat chooses next, so the board is locked against the human
        // players until the pick is made.
        if (EnableAISelectTimer())
        {
            DisableGameScreenControls(true);
            OutputDebugStringA("GS_AI_ENABL_SELECTION_TIME1\n");
        }
        else
        {
            DisableGameScreenControls(false);
            OutputDebugStringA("GS_AI_ENABLE_SELECTION_TIME2\n");
        }
        break;
    case GS_AI_PICK:
        // Has to come first: it selects the cell that GetBoardQuestion then opens. The board's
        // cursor is not read here, unlike in GS_PICK_CLUE.
        SetAISelection();
        GetBoardQuestion();
        break;
    case GS_ZARUZ_UDIDIZA_WAGER:
        // A computer seat wagers when its timer runs out, with the entry locked meanwhile. A human
        // seat gets the controls unlocked and no timer is started.
        if (IsComputerPlayer(cur))
        {
            TimerStart(ZARUZ_UDIDIZA_POPUP, slot::ZARUZ_UDIDIZA_POPUP::AI_WAGER_TIMER);
            DisableZaruzUdidizaControls(true);
        }
        else
            DisableZaruzUdidizaControls(false);
        break;
    case GS_AI_ZARUZ_UDIDIZA_WAGER:
        // The wager is placed before the respond timer starts, so the amount is settled by the
        // time the computer seat moves on.
        AIZaruzUdidizaBet();
        TimerStart(ZARUZ_UDIDIZA_POPUP, slot::ZARUZ_UDIDIZA_POPUP::AI_RESPOND_TIMER);
        break;
    case GS_FINAL_WAGER:
        // Nothing is started for a human seat, which enters its wager itself; an empty seat is
        // treated the same way.
        if (IsComputerPlayer(cur))
            TimerStart(FINAL_QUANDRIX_POPUP, slot::FINAL_QUANDRIX_POPUP::AI_WAGER_TIMER);
        break;
    case GS_AI_FINAL_WAGER:
        AIFinalRoundBet();
        TimerStart(FINAL_QUANDRIX_POPUP, slot::FINAL_QUANDRIX_POPUP::AI_RESPOND_TIMER);
        break;
    default:
        break;
    }
    // Reached after every case, including numbers without one, which are therefore stored with no
    // action.
    state = n;
}
