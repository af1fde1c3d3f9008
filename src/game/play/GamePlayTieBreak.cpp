// The tie-break's everyone-answers mechanism: the seats answer one clue one after another, then the
// results are shown seat by seat and the outcome decides the winner or another tie-break clue.
// (The buzz mechanism runs through the normal buzz and judging states with round 4.)
#include <string>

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
    if (n == 1)
    {
        winner = right[0];
        SetState(GS_TO_MAIN_MENU);
    }
    else
    {
        if (n >= 2)
            for (int s = 0; s < GAMEPLAY_SEATS; ++s)
                if (seats[s] && seats[s]->chosen_slot != right_slot)
                {
                    seats[s] = nullptr;
                    Trace("removed:" + std::to_string(s));
                }
        SetState(GS_TIE_BREAK);
    }
    return true;
}
