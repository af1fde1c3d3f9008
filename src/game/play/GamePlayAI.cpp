// Computer opponents: a round's knowledge of the board, buzz decisions and delays, clue picks,
// responses and wagers, all drawn from the opponent's parameters and GameRand().
#include <cstdlib>

#include "game/core/Random.h"
#include "game/play/GamePlay.h"
#include "game/ui/SlotHelpers.h"
#include "game/ui/GuiElements.h"
#include "game/profile/Players.h"
#include "game/ui/controls/ctrl_board.h"
#include "platform/Win32.h"

// A factor from 0.8 to just under 1.2 times the base response time.
static float DrawDelay(const tQuandrixPlayerAI* ai)
{
    return ((float)GameRand() / 2147483648.0f * 0.40000004f + 0.8f) * ai->base_response_time;
}

void cGamePlay::InitAI(tQuandrixPlayer* p)
{
    if (!IsComputerPlayer(p)) return;
    tQuandrixPlayerAI* ai = p->ai;
    int level = (int)ai->GetParameter(AI_LEVEL);
    // Levels outside 0-100 would leave no valid draw (a negative modulus) or ask for more clues than
    // the board holds; they are held to that range.
    if (level < 0) level = 0;
    if (level > 100) level = 100;
    int share = level <= 24 ? GameRand() % (level + 1) : (level - 25) + GameRand() % 25;
    int k = (int)((float)share / 100.0f * 30.0f);
    if (k > GAMEPLAY_CELLS - 1) k = GAMEPLAY_CELLS - 1;
    for (int c = 0; c < 32; ++c)
        ResetBitArray(ai->known, c);
    int known = 0;
    while (known < k)
    {
        int c = GameRand() % GAMEPLAY_CELLS;
        if (!GetBitArray(ai->known, c))
        {
            SetBitArray(ai->known, c);
            ++known;
        }
    }
    ai->base_response_time = (ai->GetParameter(AI_ANSWER) / -100.0f + 1.0f) * 10.0f + 2.0f;
}

bool cGamePlay::SetAIAnswerTime()
{
    int cell = row * 6 + column;
    StopAIQuestionTimers();
    if (round == 4)
    {
        TimerStop(TIEBREAK_QUESTION_POPUP, slot::TIEBREAK_QUESTION_POPUP::AI_BUZZ_TIMER);
        TimerStop(TIEBREAK_QUESTION_POPUP, slot::TIEBREAK_QUESTION_POPUP::AI_BUZZ_TIMER + 1);
    }
    if (mode != GAME_MODE_MIXED && mode != GAME_MODE_COMPUTER) return false;
    bool result = false;
    for (int s = 1; s <= 2; ++s)
    {
        tQuandrixPlayer* p = seats[s];
        if (!IsComputerPlayer(p)) continue;
        float level = p->ai->GetParameter(AI_LEVEL);
        float bluff = p->ai->GetParameter(AI_BLUFF);
        bool buzz;
        if (round == 4)
        {
            buzz = (float)(GameRand() % 100) <= level;
            // Fewer than one open response counts as one (the odds divide by it).
            int left = responses_left < 1 ? 1 : responses_left;
            if (!buzz) buzz = (float)(GameRand() % 100) <= (float)(4 / left) * bluff;
        }
        else
        {
            buzz = cell >= 0 && cell < GAMEPLAY_CELLS && GetBitArray(p->ai->known, cell);
            if (!buzz)
            {
                responses_left = 4;
                buzz = bluff * 4.0f / (float)responses_left > (float)(GameRand() % 100);
            }
        }
        if (buzz && p->player_state == PLAYER_STATE_MAY_BUZZ)
        {
            float delay = DrawDelay(p->ai);
            // The buzz timers are those of seats 1 and 2.
            const unsigned k = (unsigned)s - 1;
            TimerStartWith(QUESTION_POPUP, slot::QUESTION_POPUP::AI_BUZZ_TIMER + k, delay);
            TimerStartWith(QUESTION_POPUP_STATIC, slot::QUESTION_POPUP_STATIC::AI_BUZZ_TIMER + k, delay);
            if (round == 4)
                TimerStartWith(TIEBREAK_QUESTION_POPUP, slot::TIEBREAK_QUESTION_POPUP::AI_BUZZ_TIMER + k,
                               delay);
            DebugPrintf("%s = %.1f sec\n", p->GetName() ? p->GetName() : "", (double)delay);
            Trace("ai_buzz:" + std::to_string(s));
        }
        if (buzz) result = true;
    }
    return result;
}

bool cGamePlay::EnableAISelectTimer()
{
    TimerStop(GAME_SCREEN, slot::GAME_SCREEN::AI_PICK_TIMER);
    tQuandrixPlayer* p = current_seat >= 0 && current_seat < GAMEPLAY_SEATS ? seats[current_seat] : nullptr;
    if (!IsComputerPlayer(p)) return false;
    TimerStart(GAME_SCREEN, slot::GAME_SCREEN::AI_PICK_TIMER);
    Trace("ai_pick_timer");
    return true;
}

void cGamePlay::SetAISelection()
{
    tQuandrixPlayer* p = current_seat >= 0 && current_seat < GAMEPLAY_SEATS ? seats[current_seat] : nullptr;
    if (!IsComputerPlayer(p)) return;
    GetNewQuestion(p->ai, used_cells, &row, &column);
    if (row < 0) return;
    // The windows open out of the picked cell: the board cell's control in BOARD_SCREENS (its row 0
    // is the category band).
    if (control* cell = SlotControl(BOARD_SCREENS,
                                    slot::BOARD_SCREENS::CELL + (unsigned)((row + 1) * BOARD_SIZE + column)))
    {
        vertex at = cell->WorldPos();
        for (unsigned n = slot::QUESTION_POPUP::OPENING_FRAME; n <= slot::QUESTION_POPUP::PASS_BUTTON; ++n)
            if (control* q = SlotControl(QUESTION_POPUP, n)) q->pivot = at;
        if (control* a = SlotControl(ZARUZ_UDIDIZA_ANIMATION, slot::ZARUZ_UDIDIZA_ANIMATION::OPENING_PART))
            a->pivot = at;
    }
}

void cGamePlay::GetNewQuestion(const tQuandrixPlayerAI* ai, const tBit* used, int* row_out, int* column_out)
{
    int free_cells[GAMEPLAY_CELLS];
    int n = 0;
    for (int c = 0; c < GAMEPLAY_CELLS; ++c)
        if (!used || !GetBitArray(used, c)) free_cells[n++] = c;
    responses_left = 4;
    if (n == 0)
    {
        // A full board holds nothing to pick.
        if (row_out) *row_out = -1;
        if (column_out) *column_out = -1;
        return;
    }
    int greed = ai ? (int)ai->GetParameter(AI_GREED) : 0;
    int start = greed * n / 100;
    // Greed outside 0-99 would leave no cell to draw from.
    if (start < 0) start = 0;
    if (start > n - 1) start = n - 1;
    int cell = free_cells[start + GameRand() % (n - start)];
    if (row_out) *row_out = cell / 6;
    if (column_out) *column_out = cell % 6;
}

// The draw shared by both response operations: the right slot with the chance, else another slot.
static int DrawResponse(int count, int right, int chance)
{
    if (chance >= GameRand() % 100) return right;
    // With fewer than two slots, or a right slot outside them, any draw is a wrong one.
    if (count < 1) return right;
    if (count == 1 && right == 0) return right;
    int slot;
    do
        slot = GameRand() % count;
    while (slot == right);
    return slot;
}

int cGamePlay::GetAnswerValue(const tQuandrixPlayerAI* ai, int count, int right, int chance)
{
    if (chance == -1)
    {
        int guess = ai ? (int)ai->GetParameter(AI_GUESS) : 0;
        // Fewer than one open response counts as one (the odds divide by it).
        chance = guess * 4 / (responses_left < 1 ? 1 : responses_left);
    }
    return DrawResponse(count, right, chance);
}

int cGamePlay::GetAnswerValueIndep(const tQuandrixPlayerAI* ai, int count, int right, int chance)
{
    responses_left = 4;
    if (chance == -1)
    {
        float level = ai ? ai->GetParameter(AI_LEVEL) : 0.0f;
        float guess = ai ? ai->GetParameter(AI_GUESS) : 0.0f;
        chance = (int)(level + (100.0f - level) * (guess / 100.0f));
    }
    return DrawResponse(count, right, chance);
}

int cGamePlay::GetBetMoney(int seat, int round_number)
{
    tQuandrixPlayer* p = seat >= 0 && seat < GAMEPLAY_SEATS ? seats[seat] : nullptr;
    if (!IsComputerPlayer(p)) return 5;
    int m = TruncatedMoney(p);
    if (round_number == 3) return m <= 5 ? 5 : 5 + GameRand() % (m - 4);
    return m <= 1000 ? 5 + GameRand() % 996 : 5 + GameRand() % (m - 4);
}

void cGamePlay::AIZaruzUdidizaBet()
{
    if (current_seat < 0 || current_seat >= GAMEPLAY_SEATS || !seats[current_seat]) return;
    int w = GetBetMoney(current_seat, round);
    seats[current_seat]->wager = w;
    if (ctrl_text* t = SlotText(ZARUZ_UDIDIZA_POPUP, slot::ZARUZ_UDIDIZA_POPUP::WAGER_EDIT))
        t->SetValue("$%d", w);
}

void cGamePlay::AIFinalRoundBet()
{
    if (current_seat < 0 || current_seat >= GAMEPLAY_SEATS || !seats[current_seat]) return;
    int w = GetBetMoney(current_seat, round);
    if (ctrl_text* t = SlotText(FINAL_QUANDRIX_POPUP, slot::FINAL_QUANDRIX_POPUP::WAGER_EDIT))
        t->SetValue("$%d", w);
    seats[current_seat]->wager = w;
}

float cGamePlay::GetWaitingTime(const tQuandrixPlayerAI* ai)
{
    return ai ? DrawDelay(ai) : 0.0f;
}

bool cGamePlay::SetAIParam(tQuandrixPlayer* p)
{
    if (!p) return false;
    if (p->type == 0) return true;
    return p->ai != nullptr;
}
