// Wagers and the final round: the wager limits, the Zaruz Udidiza window, the final round's wagers
// and responses seat by seat, and the clue of the day's question.
#include <cstdlib>
#include <string>

#include "game/core/Random.h"
#include "game/play/GamePlay.h"
#include "game/ui/SlotHelpers.h"
#include "game/ui/GuiElements.h"
#include "game/profile/Players.h"
#include "engine/ctrl_text.h"
#include "game/ui/controls/ctrl_animation.h"

// Checks Zaruz Udidiza and final wagers against the money of the player in current_seat, and walks
// the final round from seat to seat. The cursor of that walk is current_seat:
// AdvanceToFinalQuandrix stops at a human who has money to wager and, when called again, goes on
// from the next seat. Once the seats run out it draws right_slot and calls
// OpenFinalQuandrixAnswers, which gathers the responses in the same stop-and-resume way and ends
// in OpenFinalQuandrixResults.
int cGamePlay::GetRoundMaxBetMoney() const
{
    if (round == 1) return 1000;
    if (round == 2) return 2000;
    // Other rounds add no maximum of their own, so the Zaruz Udidiza limit then rests on the
    // player's money.
    return 0;
}

int cGamePlay::CheckZaruzUdidizaWager(int wager, int* limit) const
{
    tQuandrixPlayer* p = current_seat >= 0 && current_seat < GAMEPLAY_SEATS ? seats[current_seat] : nullptr;
    int money = TruncatedMoney(p);
    // The higher of the two counts: in round 1 a player with 400 may wager up to 1000, one with
    // 3000 up to 3000. The limit is written on a refusal alone, and the pointer may be null.
    int largest = GetRoundMaxBetMoney() > money ? GetRoundMaxBetMoney() : money;
    if (wager > largest)
    {
        if (limit) *limit = largest;
        return WAGER_MORE_THAN;
    }
    if (wager < 5)
    {
        if (limit) *limit = 5;
        return WAGER_LESS_THAN;
    }
    return WAGER_OK;
}

int cGamePlay::CheckFinalQuandrixWager(int wager, int* limit) const
{
    tQuandrixPlayer* p = current_seat >= 0 && current_seat < GAMEPLAY_SEATS ? seats[current_seat] : nullptr;
    int money = TruncatedMoney(p);
    // No round maximum helps here: with 1200 in hand a wager of 1200 passes, while 1201 is refused
    // with 1200 as the limit.
    if (wager > money)
    {
        if (limit) *limit = money;
        return WAGER_MORE_THAN;
    }
    // A negative wager would turn a wrong response into a gain: nothing below 0 is taken.
    if (wager < 0)
    {
        if (limit) *limit = 0;
        return WAGER_LESS_THAN;
    }
    return WAGER_OK;
}

void cGamePlay::OpenZaruzUdidizaWindow()
{
    answers_open = true;
    single_responder = true;
    if (picked_cell >= 0 && picked_cell < GAMEPLAY_CELLS)
    {
        // Cells run row by row, six to a row: cell 15 is row 2, column 3. Both are needed by
        // SetBoardQuestion below; a picked_cell out of range keeps the former row and column.
        row = picked_cell / 6;
        column = picked_cell % 6;
    }
    SetBoardQuestion(column, row);
    // Each opening starts from the least wager, whatever an earlier hidden wager clue left in the edit.
    if (ctrl_edit* e = SlotAs<ctrl_edit>(ZARUZ_UDIDIZA_POPUP, slot::ZARUZ_UDIDIZA_POPUP::WAGER_EDIT))
        e->SetValue("$%d", 5);
    chooser = current_seat;
    OpenWindow("ZARUZ_UDIDIZA_POPUP");
}

void cGamePlay::OpenZaruzUdidizaAnimation()
{
    OpenWindow("ZARUZ_UDIDIZA_ANIMATION");
}

void cGamePlay::AdvanceToFinalQuandrix()
{
    // Resumes after the seat that wagered last; a current_seat of -1 starts the walk at seat 0.
    for (int s = current_seat < 0 ? 0 : current_seat + 1; s < GAMEPLAY_SEATS; ++s)
    {
        tQuandrixPlayer* p = seats[s];
        if (!p) continue;
        if (IsComputerPlayer(p))
        {
            p->wager = GetBetMoney(s, round);
            continue;
        }
        if (TruncatedMoney(p) > 0)
        {
            ReplaceWindow(mode == GAME_MODE_SINGLE ? "FINAL_QUANDRIX_POPUP" : "NAMES_POPUP");
            current_seat = s;
            SetPodiumLights(1, s);
            return;
        }
        // A human without money leaves the game here and never sees the wager window.
        p->player_state = PLAYER_STATE_LOCKED;
        seats[s] = nullptr;
        if (ctrl_animation* a =
                SlotAs<ctrl_animation>(GAME_SCREEN, slot::GAME_SCREEN::SEAT_AVATAR + (unsigned)s))
            a->SetPlayer(nullptr);
        Trace("removed:" + std::to_string(s));
    }
    RefreshScreenScore();
    // Drawn before any response is gathered, because the computer players' responses are worked
    // out from it.
    right_slot = GameRand() % 4;
    OpenFinalQuandrixAnswers();
}

bool cGamePlay::OpenFinalQuandrixAnswers()
{
    for (int s = 0; s < GAMEPLAY_SEATS; ++s)
    {
        tQuandrixPlayer* p = seats[s];
        if (!p || p->final_answered) continue;
        // Marked when the turn starts, not when the response arrives: each call scans from seat 0
        // again, and this flag is what moves it on to the next player.
        p->final_answered = 1;
        current_seat = s;
        if (!IsComputerPlayer(p))
        {
            ShowSlot(FINAL_QUANDRIX_ANSWER_POPUP, slot::FINAL_QUANDRIX_ANSWER_POPUP::SEAT_MARKER, false);
            ShowSlot(FINAL_QUANDRIX_ANSWER_POPUP, slot::FINAL_QUANDRIX_ANSWER_POPUP::SEAT_MARKER + 1, false);
            ShowSlot(FINAL_QUANDRIX_ANSWER_POPUP, slot::FINAL_QUANDRIX_ANSWER_POPUP::SEAT_MARKER + 2, false);
            ShowSlot(FINAL_QUANDRIX_ANSWER_POPUP,
                     slot::FINAL_QUANDRIX_ANSWER_POPUP::SEAT_MARKER + (unsigned)s, true);
            p->UpdateTempParameter(TEMP_RESPONSES, 1.0f);
            answer_window = -1;
            ReplaceWindow("FINAL_QUANDRIX_ANSWER_POPUP");
            // False tells the caller that a human's window is open and the walk has to be resumed;
            // true, that the results have been opened.
            return false;
        }
        p->chosen_slot = GetAnswerValueIndep(p->ai, 4, right_slot, -1);
        p->UpdateTempParameter(TEMP_RESPONSES, 1.0f);
    }
    answer_window = -1;
    // From -1, the increment in OpenFinalQuandrixResults lands on seat 0.
    current_seat = -1;
    OpenFinalQuandrixResults();
    return true;
}

void cGamePlay::OpenFinalQuandrixResults()
{
    if (mode == GAME_MODE_SINGLE && seats[0])
    {
        int saved = current_seat;
        // The animation calls take no seat, so current_seat points at seat 0 around them and is
        // restored before the step below.
        current_seat = 0;
        if (seats[0]->chosen_slot == right_slot)
            PlayerCorrectlySpecialAnimation();
        else
            PlayerIncorrectlySpecialAnimation();
        current_seat = saved;
    }
    current_seat = current_seat + 1;
    ReplaceWindow("FINAL_QUANDRIX_CORRECT");
}

void cGamePlay::OpenFinalQuandrixQuestion()
{
    column = 0;
    row = 0;
    if (mode == GAME_MODE_SINGLE || mode == GAME_MODE_CLUE_OF_THE_DAY)
        OpenAnswersWindow(current_seat);
    else
    {
        CloseWindow();
        OpenQuestionWindow();
    }
}

// Gives a yes or no, not a count: the first seat with money above 0 settles it, human or computer.
bool cGamePlay::GetFinalRoundPlayers() const
{
    for (int s = 0; s < GAMEPLAY_SEATS; ++s)
        if (seats[s] && TruncatedMoney(seats[s]) > 0) return true;
    return false;
}

// Besides its answer, the scan adds the occupied seats to seats_counted and stores the first of
// them in first_seat, so it runs to the end even after a human is found. With no seat occupied,
// first_seat keeps its former value.
bool cGamePlay::IsHumanPlayer()
{
    bool human = false;
    bool first = true;
    for (int s = 0; s < GAMEPLAY_SEATS; ++s)
    {
        if (!seats[s]) continue;
        ++seats_counted;
        if (first) first_seat = s;
        first = false;
        if (!IsComputerPlayer(seats[s])) human = true;
    }
    return human;
}
