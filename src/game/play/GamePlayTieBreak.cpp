// The tie-break's everyone-answers mechanism: the seats answer one clue one after another, then the
// results are shown seat by seat and the outcome decides the winner or another tie-break clue.
// (The buzz mechanism runs through the normal buzz and judging states with round 4.)

#include "game/core/GameStates.h"
#include "game/play/GamePlay.h"
#include "game/profile/Players.h"

bool cGamePlay::OpenTieBreakAnswers()
{
    for (int s = current_seat < 0 ? 0 : current_seat + 1; s < GAMEPLAY_SEATS; ++s)
    {
        tQuandrixPlayer* p = seats[s];
        if (!p) continue;
        current_seat = s;
        if (!IsComputerPlayer(p))
        {
            ReplaceWindow("TIEBREAK_QUESTION_POPUP");
            return false;
        }
        p->chosen_slot = GetAnswerValueIndep(p->ai, 4, right_slot, -1);
    }
    current_seat = -1;
    SetState(GS_TIE_BREAK_RESULTS);
    return true;
}

int cGamePlay::GetTieBreakWiner(tQuandrixPlayer** list)
{
    int n = 0;
    for (int s = 0; s < GAMEPLAY_SEATS; ++s)
        if (seats[s] && seats[s]->chosen_slot == right_slot)
        {
            if (list) list[n] = seats[s];
            ++n;
        }
    return n;
}

bool cGamePlay::OpenTieBreakResults()
{
    for (int s = current_seat < 0 ? 0 : current_seat + 1; s < GAMEPLAY_SEATS; ++s)
    {
        if (!seats[s]) continue;
        current_seat = s;
        ReplaceWindow("TIEBREAK_RESULTS");
        return false;
    }
    tQuandrixPlayer* right[GAMEPLAY_SEATS] = {nullptr, nullptr, nullptr};
    int n = GetTieBreakWiner(right);
    int wrong_seat = -1, wrong = 0;
    for (int s = 0; s < GAMEPLAY_SEATS; ++s)
        if (seats[s] && seats[s]->chosen_slot != right_slot)
        {
            ++wrong;
            if (wrong_seat < 0) wrong_seat = s;
        }
    if (n == 1)
    {
        // Exactly one right answer decides the tie-break: that seat wins and the game is wrapped up.
        winner = right[0];
        for (int s = 0; s < GAMEPLAY_SEATS; ++s)
            if (seats[s] == winner) current_seat = s;
        wrap_up_kind = 2;
        WrapUpStats();
    }
    else if (n >= 2 && wrong == 1)
    {
        // Two right of three: the wrong seat leaves through its wrap-up; the others play on.
        current_seat = wrong_seat;
        winner = nullptr;
        wrap_up_kind = 3;
        WrapUpStats();
    }
    else
    {
        // Nobody or everybody right: another clue for the same seats, once the results have left.
        CloseWindow();
        SetState(GS_TIE_BREAK);
    }
    return true;
}
