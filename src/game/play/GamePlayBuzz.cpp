// Buzzing, answering and judging: the question window, the seats' buzzes with the lockout of an early
// press, the answer window of the responder, handing a question back, and the money of a response.
#include <cstdlib>

#include "game/core/GameStates.h"
#include "game/play/GamePlay.h"
#include "game/ui/SlotHelpers.h"
#include "game/ui/GuiElements.h"
#include "game/profile/Players.h"
#include "platform/Win32.h"

// Carries one clue from its question window to the money it wins or costs. Opening the window
// copies the clue's value into the wager of each occupied seat and marks the cell as used, and
// from then on a press is weighed by VerifyPlayerKey. A press before answers_open is set locks
// that seat out, while a winning one makes the seat current_seat and holds the question's timers
// through PauseResumeForNextAnswer. OpenAnswersWindow shows who responds, and AnalyzePlayerAnswer
// judges current_seat against right_slot, so both must be set before it runs. UpdateMoney then
// books the wager, added or taken away.
void cGamePlay::OpenQuestionWindow()
{
    // While this is false, VerifyPlayerKey treats a press as an early one.
    answers_open = false;
    single_responder = false;
    chooser = current_seat;
    const char* value = GetTileName(column, row);
    // A missing value text gives 0, and atoi reads leading digits, so "400" becomes 400.
    int v = value ? atoi(value) : 0;
    for (int i = 0; i < GAMEPLAY_SEATS; ++i)
        if (seats[i]) seats[i]->wager = v;
    // Reopening the window for the same cell does not raise clues_used again, because
    // SetBoardQuestion ignores a used cell.
    SetBoardQuestion(column, row);
    TimerStart(QUESTION_POPUP, slot::QUESTION_POPUP::QUESTION_TIMER);
    TimerStart(QUESTION_POPUP_STATIC, slot::QUESTION_POPUP_STATIC::QUESTION_TIMER);
    OpenWindow("QUESTION_POPUP");
    OutputDebugStringA("QUESTION_WINDOW\n");
}

bool cGamePlay::VerifyPlayerKey(int seat)
{
    // False means only that no player sits there; a press that is early or wins nothing still
    // returns true.
    if (seat < 0 || seat >= GAMEPLAY_SEATS || !seats[seat]) return false;
    tQuandrixPlayer* p = seats[seat];
    if (!answers_open)
    {
        // An early press locks only the pressing seat out: its own two lock-out timers (in a tie-break
        // the tie-break window's) start again from their full time; no other timer and not the
        // current seat change.
        buzz_seat = seat;
        SetState(GS_EARLY_PRESS);
        // Each seat has its own lock-out slot, counted from LOCKOUT_TIMER: seat 2 uses
        // LOCKOUT_TIMER + 2.
        const unsigned n = (unsigned)seat;
        if (round == 4)
        {
            TimerStart(TIEBREAK_QUESTION_POPUP, slot::TIEBREAK_QUESTION_POPUP::LOCKOUT_TIMER + n);
        }
        else
        {
            TimerStart(QUESTION_POPUP, slot::QUESTION_POPUP::LOCKOUT_TIMER + n);
            TimerStart(QUESTION_POPUP_STATIC, slot::QUESTION_POPUP_STATIC::LOCKOUT_TIMER + n);
        }
        buzz_latch = false;
        return true;
    }
    // A computer seat cannot win the buzz on this path, nor can a person whose state is no longer
    // PLAYER_STATE_MAY_BUZZ.
    if (!IsComputerPlayer(p) && p->player_state == PLAYER_STATE_MAY_BUZZ)
    {
        // The buzz is won: nobody else can win it until a question window opens again.
        buzz_latch = true;
        TimerStop(QUESTION_POPUP, slot::QUESTION_POPUP::QUESTION_TIMER);
        TimerStop(QUESTION_POPUP_STATIC, slot::QUESTION_POPUP_STATIC::QUESTION_TIMER);
        // Judging reads current_seat, so the wager of the seat that buzzed is the one at stake
        // from here on.
        current_seat = seat;
        SetPodiumLights(0, -1);
        PauseResumeForNextAnswer(true);
        SetState(GS_OPEN_ANSWER);
        return true;
    }
    // A press that wins nothing gives the latch back.
    buzz_latch = false;
    return true;
}

// Called with true when a seat wins the buzz and with false to give the question back to the
// others. The question timer of the two normal windows is stopped and later started afresh, while
// the other timers go on with the time they had left.
void cGamePlay::PauseResumeForNextAnswer(bool pause)
{
    // QUESTION_TIMER is left out because it is restarted rather than resumed. The slot numbers of
    // one window serve both, which holds only while the assertion below does.
    static const unsigned question_slots[] = {
        slot::QUESTION_POPUP::SECOND_TIMER,      slot::QUESTION_POPUP::LOCKOUT_TIMER,
        slot::QUESTION_POPUP::LOCKOUT_TIMER + 1, slot::QUESTION_POPUP::LOCKOUT_TIMER + 2,
        slot::QUESTION_POPUP::AI_BUZZ_TIMER,     slot::QUESTION_POPUP::AI_BUZZ_TIMER + 1};
    static_assert(slot::QUESTION_POPUP_STATIC::SECOND_TIMER == slot::QUESTION_POPUP::SECOND_TIMER &&
                      slot::QUESTION_POPUP_STATIC::LOCKOUT_TIMER == slot::QUESTION_POPUP::LOCKOUT_TIMER &&
                      slot::QUESTION_POPUP_STATIC::AI_BUZZ_TIMER == slot::QUESTION_POPUP::AI_BUZZ_TIMER,
                  "the question windows differ in layout");
    // Here the question timer is in the list, so a tie-break question continues with its remaining
    // time instead of a full one.
    static const unsigned tiebreak_slots[] = {
        slot::TIEBREAK_QUESTION_POPUP::QUESTION_TIMER,    slot::TIEBREAK_QUESTION_POPUP::SECOND_TIMER,
        slot::TIEBREAK_QUESTION_POPUP::LOCKOUT_TIMER,     slot::TIEBREAK_QUESTION_POPUP::LOCKOUT_TIMER + 1,
        slot::TIEBREAK_QUESTION_POPUP::LOCKOUT_TIMER + 2, slot::TIEBREAK_QUESTION_POPUP::AI_BUZZ_TIMER,
        slot::TIEBREAK_QUESTION_POPUP::AI_BUZZ_TIMER + 1};
    if (pause)
    {
        TimerStop(QUESTION_POPUP, slot::QUESTION_POPUP::QUESTION_TIMER);
        TimerStop(QUESTION_POPUP_STATIC, slot::QUESTION_POPUP_STATIC::QUESTION_TIMER);
    }
    else
    {
        TimerStart(QUESTION_POPUP, slot::QUESTION_POPUP::QUESTION_TIMER);
        TimerStart(QUESTION_POPUP_STATIC, slot::QUESTION_POPUP_STATIC::QUESTION_TIMER);
    }
    for (unsigned s : question_slots)
    {
        if (pause)
        {
            TimerPause(QUESTION_POPUP, s);
            TimerPause(QUESTION_POPUP_STATIC, s);
        }
        else
        {
            TimerResume(QUESTION_POPUP, s);
            TimerResume(QUESTION_POPUP_STATIC, s);
        }
    }
    for (unsigned s : tiebreak_slots)
    {
        if (pause)
            TimerPause(TIEBREAK_QUESTION_POPUP, s);
        else
            TimerResume(TIEBREAK_QUESTION_POPUP, s);
    }
    Trace(pause ? "question:paused" : "question:handed_back");
}

void cGamePlay::OpenAnswersWindow(int seat)
{
    // The light follows current_seat, because -1 stands for it, whereas the marker below follows
    // the seat argument.
    SetPodiumLights(1, -1);
    // A seat number outside 0-2 shows no marker.
    bool marked = seat >= 0 && seat < GAMEPLAY_SEATS;
    if (round != 4)
    {
        // All three markers are hidden first, so that the previous responder's does not stay
        // beside the new one.
        ShowSlot(ANSWER_POPUP, slot::ANSWER_POPUP::SEAT_MARKER, false);
        ShowSlot(ANSWER_POPUP, slot::ANSWER_POPUP::SEAT_MARKER + 1, false);
        ShowSlot(ANSWER_POPUP, slot::ANSWER_POPUP::SEAT_MARKER + 2, false);
        if (marked) ShowSlot(ANSWER_POPUP, slot::ANSWER_POPUP::SEAT_MARKER + (unsigned)seat, true);
        ReplaceWindow("ANSWER_POPUP");
    }
    else
    {
        ReplaceWindow("TIEBREAK_ANSWER_POPUP");
        ShowSlot(TIEBREAK_ANSWER_POPUP, slot::TIEBREAK_ANSWER_POPUP::SEAT_MARKER, false);
        ShowSlot(TIEBREAK_ANSWER_POPUP, slot::TIEBREAK_ANSWER_POPUP::SEAT_MARKER + 1, false);
        ShowSlot(TIEBREAK_ANSWER_POPUP, slot::TIEBREAK_ANSWER_POPUP::SEAT_MARKER + 2, false);
        if (marked)
            ShowSlot(TIEBREAK_ANSWER_POPUP, slot::TIEBREAK_ANSWER_POPUP::SEAT_MARKER + (unsigned)seat, true);
    }
}

void cGamePlay::UpdateMoney(tQuandrixPlayer* profile, float amount)
{
    if (!profile) return;
    if (state == GS_CLUE_OF_THE_DAY_QUESTION)
    {
        // The clue of the day keeps its result in a parameter of its own, and the running score is
        // left as it was.
        profile->SetTempParameter(TEMP_COTD_MONEY, amount);
        return;
    }
    profile->UpdateTempParameter(TEMP_MONEY, amount);
    // The total is read back after the update, so TEMP_LAST_MONEY holds the new total and not the
    // amount of this response.
    profile->SetTempParameter(TEMP_LAST_MONEY, profile->GetTempParameter(TEMP_MONEY));
}

// Returns 1 for a right response, 0 for a wrong one and -1 for none; -1 also comes back, with
// nothing booked, when current_seat names no player.
int cGamePlay::AnalyzePlayerAnswer()
{
    if (current_seat < 0 || current_seat >= GAMEPLAY_SEATS || !seats[current_seat]) return -1;
    tQuandrixPlayer* p = seats[current_seat];
    int v = p->wager;
    int response = p->chosen_slot;
    // A computer seat's response is worked out at this moment, and its chosen_slot is not used.
    if (IsComputerPlayer(p)) response = GetAnswerValue(p->ai, 4, right_slot, -1);
    // Counted before the judging, so wrong and missing responses are included.
    p->UpdateTempParameter(TEMP_RESPONSES, 1.0f);
    if (response == -1 || response != right_slot)
    {
        // No response costs as much as a wrong one: with a wager of 400, both book -400.
        UpdateMoney(p, (float)-v);
        // In this state the seat fails the PLAYER_STATE_MAY_BUZZ test in VerifyPlayerKey and
        // cannot win the same clue again.
        p->player_state = PLAYER_STATE_ANSWERED;
        ++wrong_answers;
        return response == -1 ? -1 : 0;
    }
    UpdateMoney(p, (float)v);
    p->UpdateTempParameter(TEMP_RIGHT, 1.0f);
    // The per-category tables cover rounds 1 to 3; a tie-break response is not booked there.
    if (round >= 1 && round <= 3 && column >= 0 && column < PHASE_CATEGORIES)
    {
        // Rounds count from 1 and the table from 0, so round 2 is booked in row 1. Only right
        // responses reach this point.
        p->category_money[round - 1][column] += (float)v;
        p->category_sweeps[round - 1][column] += 1;
    }
    return 1;
}
