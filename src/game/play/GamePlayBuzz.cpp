// Buzzing, answering and judging: the question window, the seats' buzzes with the lockout of an early
// press, the answer window of the responder, handing a question back, and the money of a response.
#include <cstdlib>

#include "game/core/GameStates.h"
#include "game/play/GamePlay.h"
#include "game/ui/SlotHelpers.h"
#include "game/ui/GuiElements.h"
#include "game/profile/Players.h"
#include "platform/Win32.h"

void cGamePlay::OpenQuestionWindow()
{
    answers_open = false;
    single_responder = false;
    chooser = current_seat;
    const char* value = GetTileName(column, row);
    int v = value ? atoi(value) : 0;
    for (int i = 0; i < GAMEPLAY_SEATS; ++i)
        if (seats[i]) seats[i]->wager = v;
    SetBoardQuestion(column, row);
    GpTimerStart(QUESTION_POPUP, 6);
    GpTimerStart(QUESTION_POPUP_STATIC, 6);
    OpenWindow("QUESTION_POPUP");
    OutputDebugStringA("QUESTION_WINDOW\n");
}

bool cGamePlay::VerifyPlayerKey(int seat)
{
    if (seat < 0 || seat >= GAMEPLAY_SEATS || !seats[seat]) return false;
    tQuandrixPlayer* p = seats[seat];
    if (!answers_open)
    {
        current_seat = seat;
        SetState(GS_EARLY_PRESS);
        GpTimerStop(QUESTION_POPUP, 13 + (unsigned)seat);
        GpTimerStop(QUESTION_POPUP_STATIC, 13 + (unsigned)seat);
        GpTimerStart(QUESTION_POPUP, 13 + (unsigned)seat);
        GpTimerStart(QUESTION_POPUP_STATIC, 13 + (unsigned)seat);
        buzz_latch = false;
        return true;
    }
    if (!IsComputerPlayer(p) && p->player_state == PLAYER_STATE_MAY_BUZZ)
    {
        GpTimerStop(QUESTION_POPUP, 6);
        GpTimerStop(QUESTION_POPUP_STATIC, 6);
        current_seat = seat;
        SetPodiumLights(0, -1);
        PauseResumeForNextAnswer(true);
        SetState(GS_OPEN_ANSWER);
        return true;
    }
    buzz_latch = false;
    return true;
}

void cGamePlay::PauseResumeForNextAnswer(bool pause)
{
    static const unsigned question_slots[] = {7, 13, 14, 15, 16, 17};
    static const unsigned tiebreak_slots[] = {5, 6, 12, 13, 14, 15, 16};
    if (pause)
    {
        GpTimerStop(QUESTION_POPUP, 6);
        GpTimerStop(QUESTION_POPUP_STATIC, 6);
    }
    else
    {
        GpTimerStart(QUESTION_POPUP, 6);
        GpTimerStart(QUESTION_POPUP_STATIC, 6);
    }
    for (unsigned s : question_slots)
    {
        if (pause)
        {
            GpTimerPause(QUESTION_POPUP, s);
            GpTimerPause(QUESTION_POPUP_STATIC, s);
        }
        else
        {
            GpTimerResume(QUESTION_POPUP, s);
            GpTimerResume(QUESTION_POPUP_STATIC, s);
        }
    }
    for (unsigned s : tiebreak_slots)
    {
        if (pause)
            GpTimerPause(TIEBREAK_QUESTION_POPUP, s);
        else
            GpTimerResume(TIEBREAK_QUESTION_POPUP, s);
    }
    Trace(pause ? "question:paused" : "question:handed_back");
}

void cGamePlay::OpenAnswersWindow(int seat)
{
    SetPodiumLights(1, -1);
    // A seat number outside 0-2 shows no marker.
    bool marked = seat >= 0 && seat < GAMEPLAY_SEATS;
    if (round != 4)
    {
        GpShow(ANSWER_POPUP, 29, false);
        GpShow(ANSWER_POPUP, 30, false);
        GpShow(ANSWER_POPUP, 31, false);
        if (marked) GpShow(ANSWER_POPUP, 29 + (unsigned)seat, true);
        ReplaceWindow("ANSWER_POPUP");
    }
    else
    {
        ReplaceWindow("TIEBREAK_ANSWER_POPUP");
        GpShow(TIEBREAK_ANSWER_POPUP, 16, false);
        GpShow(TIEBREAK_ANSWER_POPUP, 17, false);
        GpShow(TIEBREAK_ANSWER_POPUP, 18, false);
        if (marked) GpShow(TIEBREAK_ANSWER_POPUP, 16 + (unsigned)seat, true);
    }
}

void cGamePlay::UpdateMoney(tQuandrixPlayer* profile, float amount)
{
    if (!profile) return;
    if (state == GS_CLUE_OF_THE_DAY_QUESTION)
    {
        profile->SetTempParameter(TEMP_COTD_MONEY, amount);
        return;
    }
    profile->UpdateTempParameter(TEMP_MONEY, amount);
    profile->SetTempParameter(TEMP_LAST_MONEY, profile->GetTempParameter(TEMP_MONEY));
}

int cGamePlay::AnalyzePlayerAnswer()
{
    if (current_seat < 0 || current_seat >= GAMEPLAY_SEATS || !seats[current_seat]) return -1;
    tQuandrixPlayer* p = seats[current_seat];
    int v = p->wager;
    int response = p->chosen_slot;
    if (IsComputerPlayer(p)) response = GetAnswerValue(p->ai, 4, right_slot, -1);
    p->UpdateTempParameter(TEMP_RESPONSES, 1.0f);
    if (response == -1 || response != right_slot)
    {
        UpdateMoney(p, (float)-v);
        p->player_state = PLAYER_STATE_ANSWERED;
        ++wrong_answers;
        return response == -1 ? -1 : 0;
    }
    UpdateMoney(p, (float)v);
    p->UpdateTempParameter(TEMP_RIGHT, 1.0f);
    // The per-category tables cover rounds 1 to 3; a tie-break response is not booked there.
    if (round >= 1 && round <= 3 && column >= 0 && column < PHASE_CATEGORIES)
    {
        p->category_money[round - 1][column] += (float)v;
        p->category_sweeps[round - 1][column] += 1;
    }
    return 1;
}
