// Wrap-up of the running game: who leaves after round 2, after the final or in a tie-break, the
// career statistics of each listed human profile, and the trophy awards.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "game/core/GameStates.h"
#include "game/profile/Game.h"
#include "game/play/GamePlay.h"
#include "game/ui/SlotHelpers.h"
#include "game/ui/GuiElements.h"
#include "game/profile/Players.h"
#include "game/profile/Trophies.h"

// Closes a stage of the game: wrap_up_kind decides which seated players go into wrap_up_list, and
// UpdatePlayerStats books the listed humans' results into their profiles. That booking adds the
// game's temporary values to numbered career parameters, and SetTrophy then compares those totals
// with the trophy table, so it has to run last. If anyone was listed the wrap-up window opens;
// otherwise kind 0 goes on to round 3 and kind 1 to the tie-break. The Save methods further down
// book similar values for the occupied seats without using the list.
void cGamePlay::WrapUpStats()
{
    // The board keeps its clock negative while paused; the time played is its size either way.
    game_time = std::fabs(play_time);
    board_held = 1;
    PauseBoard();
    wrap_up_list.DeleteAll();
    // Cleared for all seats first; kinds 0 and 3 then mark the seats they list.
    for (int s = 0; s < GAMEPLAY_SEATS; ++s)
        out_of_play[s] = 0;

    switch (wrap_up_kind)
    {
    case 0:
    {
        // For this kind the flag means that some human has money above 0, whether or not that
        // human leads.
        human_among_leaders = 0;
        for (int s = 0; s < GAMEPLAY_SEATS; ++s)
            if (seats[s] && !IsComputerPlayer(seats[s]) && TruncatedMoney(seats[s]) > 0)
                human_among_leaders = 1;
        for (int s = 0; s < GAMEPLAY_SEATS; ++s)
        {
            if (!seats[s]) continue;
            // While such a human is left, players with money stay and the others are listed: with
            // a human on 800 and computers on 1200 and -200, just the last one goes. With the
            // human on 0, all three are listed and the game ends for everyone.
            if (human_among_leaders && TruncatedMoney(seats[s]) > 0) continue;
            wrap_up_list.New(seats[s]);
            out_of_play[s] = 1;
        }
        break;
    }
    case 1:
    {
        int top = -10000000;
        for (int s = 0; s < GAMEPLAY_SEATS; ++s)
            if (seats[s] && TruncatedMoney(seats[s]) > top) top = TruncatedMoney(seats[s]);
        int leaders = 0;
        human_among_leaders = 0;
        // A top of 0 or less makes nobody a leader, so there is no tie-break and every seated
        // player is listed.
        if (top > 0)
            for (int s = 0; s < GAMEPLAY_SEATS; ++s)
                if (seats[s] && TruncatedMoney(seats[s]) == top)
                {
                    ++leaders;
                    if (!IsComputerPlayer(seats[s])) human_among_leaders = 1;
                }
        // A tie is played off if at least one human shares it. With 5000, 5000 and 3000 and a
        // human among the first two, just the 3000 is listed; if both leaders are computers, all
        // three are.
        bool tie_break = human_among_leaders && leaders >= 2;
        for (int s = 0; s < GAMEPLAY_SEATS; ++s)
        {
            if (!seats[s]) continue;
            int m = TruncatedMoney(seats[s]);
            bool leader = top > 0 && m == top;
            if (!leader || !tie_break) wrap_up_list.New(seats[s]);
        }
        // No tie-break winner exists at this point; UpdatePlayerStats judges a win of this kind by
        // the scores, and SaveWinnerParam does nothing while winner is null.
        winner = nullptr;
        break;
    }
    case 2:
        // Must be set before the statistics loop below, where UpdatePlayerStats compares each
        // listed player with it.
        winner = current_seat >= 0 && current_seat < GAMEPLAY_SEATS ? seats[current_seat] : nullptr;
        for (int s = 0; s < GAMEPLAY_SEATS; ++s)
            if (seats[s]) wrap_up_list.New(seats[s]);
        break;
    case 3:
        if (current_seat >= 0 && current_seat < GAMEPLAY_SEATS && seats[current_seat])
        {
            wrap_up_list.New(seats[current_seat]);
            out_of_play[current_seat] = 1;
        }
        break;
    default:
        break;
    }

    wrap_up_page = 0;
    // Booked before the window opens. Players kept for the next stage are not in the list, so
    // nothing is added to their careers in this pass; listed computer players are skipped inside
    // the call.
    for (uint32_t i = 0; i < wrap_up_list.Count(); ++i)
        UpdatePlayerStats(wrap_up_list[(int)i]);

    if (wrap_up_list.Count() > 0)
    {
        // Every kind replaces the top window (a result popup or the tie-break's results): the wrap-up
        // is never opened over what it follows.
        ReplaceWindow("WRAP_UP_SCREEN");
        return;
    }
    // An empty list means nobody leaves: for kind 0 the seated players all go on to round 3, for
    // kind 1 they all share the top score. Kinds 2 and 3 do nothing here.
    if (wrap_up_kind == 0)
    {
        RefreshScreenScore();
        InitRound3();
        TimerStop(GAME_SCREEN, slot::GAME_SCREEN::AI_PICK_TIMER);
        DisableGameScreenControls(true);
        ChangeScreen("GAME_SCREEN");
    }
    else if (wrap_up_kind == 1)
    {
        CloseWindow();
        SetState(GS_TIE_BREAK);
    }
}

// Parameter 11 is a bit set kept as a float: 1 for single, 2 for the three modes with several
// players, 4 for the clue of the day. Single and then clue of the day gives 5, and a later group
// game makes it 7, the value SetTrophy looks for.
void cGamePlay::SavePlayedGameMode(tQuandrixPlayer* p)
{
    if (!p) return;
    int bits = (int)p->GetParameter(11);
    if (mode == GAME_MODE_SINGLE)
        bits |= 1;
    else if (mode == GAME_MODE_MIXED || mode == GAME_MODE_GROUP || mode == GAME_MODE_COMPUTER)
        bits |= 2;
    else if (mode == GAME_MODE_CLUE_OF_THE_DAY)
        bits |= 4;
    p->SetParameter(11, (float)bits);
}

// Adds one win to the counter of the current mode and one to parameter 7, which takes wins of any
// mode. The mode bit is set here as well; setting it twice changes nothing.
void cGamePlay::SaveWiningParam(tQuandrixPlayer* p)
{
    if (!p) return;
    int bits = (int)p->GetParameter(11);
    switch (mode)
    {
    case GAME_MODE_SINGLE:
        p->UpdateParameter(12, 1.0f);
        bits |= 1;
        break;
    case GAME_MODE_MIXED:
    case GAME_MODE_COMPUTER:
        p->UpdateParameter(13, 1.0f);
        bits |= 2;
        break;
    case GAME_MODE_GROUP:
        p->UpdateParameter(10, 1.0f);
        bits |= 2;
        break;
    case GAME_MODE_CLUE_OF_THE_DAY:
        bits |= 4;
        p->UpdateParameter(16, 1.0f);
        break;
    default:
        break;
    }
    p->SetParameter(11, (float)bits);
    p->UpdateParameter(7, 1.0f);
}

void cGamePlay::SaveWinnerParam()
{
    SaveWiningParam(winner);
}

// Folds both rounds' category results into the career and zeroes them as it goes, so a second call
// for the same game finds nothing left to add.
void cGamePlay::UpdateBestCategoryAndSweeps(tQuandrixPlayer* p)
{
    if (!p) return;
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < PHASE_CATEGORIES; ++c)
        {
            // Strictly greater, so an equal score keeps the category name already stored.
            if (p->category_money[r][c] > p->best_category_score)
            {
                p->best_category_score = p->category_money[r][c];
                const char* name = puzzle.phases[r].categories[c].name;
                snprintf(p->best_category_name, sizeof p->best_category_name, "%s", name ? name : "");
            }
            // A count of 5 or more in one category is a sweep; each such category adds 1 to
            // parameter 8.
            if (p->category_sweeps[r][c] > 4) p->UpdateParameter(8, 1.0f);
            p->category_money[r][c] = 0.0f;
            p->category_sweeps[r][c] = 0;
        }
}

void cGamePlay::UpdatePlayerStats(tQuandrixPlayer* p)
{
    // Career values are kept for human profiles of type 0; anyone else in the wrap-up list is left
    // untouched.
    if (!p || IsComputerPlayer(p) || p->type != 0) return;
    p->trophies_this_game.DeleteAll();
    SavePlayedGameMode(p);
    // Finds the best score among the seats and how many share it: 900, 900 and 400 give top 900
    // and n 2, which is no win for either unless a tie-break names one.
    int top = -1000000000;
    int n = 0;
    for (int s = 0; s < GAMEPLAY_SEATS; ++s)
    {
        if (!seats[s]) continue;
        int m = TruncatedMoney(seats[s]);
        if (m > top)
        {
            top = m;
            n = 1;
        }
        else if (m == top)
            ++n;
    }
    float money = p->GetTempParameter(TEMP_MONEY);
    bool wins = false;
    if (wrap_up_kind == 2)
        wins = p == winner; // a tie-break decided: its winner books the win here, once
    else if (wrap_up_kind == 1)
        wins = n == 1 && TruncatedMoney(p) == top && (mode == GAME_MODE_SINGLE || top > 0);
    else if (wrap_up_kind == 0)
        wins = n == 1 && TruncatedMoney(p) == top && top > 0;
    // Comes before SetTrophy, which reads the win counters raised here.
    if (wins) SaveWiningParam(p);
    // A game_time of 1800 adds 30; SetTrophy divides the total by 60 once more for its time
    // trophies.
    p->UpdateParameter(9, game_time / 60.0f);
    // Losses are kept out of parameter 0, while the per-mode totals in parameters 1 and 3 below
    // also take negative amounts.
    if (money > 0.0f && mode != GAME_MODE_CLUE_OF_THE_DAY) p->UpdateParameter(0, money);
    p->UpdateParameter(19, p->GetTempParameter(TEMP_RIGHT));
    p->UpdateParameter(20, p->GetTempParameter(TEMP_RESPONSES));
    p->UpdateParameter(6, p->GetTempParameter(TEMP_ZU_RIGHT));
    p->UpdateParameter(15, p->GetTempParameter(TEMP_TRUE_ZU));
    UpdateBestCategoryAndSweeps(p);
    if (mode == GAME_MODE_SINGLE)
        p->UpdateParameter(1, money);
    else if (mode == GAME_MODE_MIXED || mode == GAME_MODE_GROUP || mode == GAME_MODE_COMPUTER)
        p->UpdateParameter(3, money);
    p->UpdateParameter(17, 1.0f);
    if (mode == GAME_MODE_SINGLE && !passed) p->UpdateParameter(18, 1.0f);
    SetTrophy(p);
}

// Adds the whole clock on each call, so calling it twice in one game counts the time twice.
// Computer players are included, unlike in UpdatePlayerStats.
void cGamePlay::SavePlayTime()
{
    for (int s = 0; s < GAMEPLAY_SEATS; ++s)
        if (seats[s]) seats[s]->UpdateParameter(9, std::fabs(play_time) / 60.0f);
}

// Raises the same counters as UpdatePlayerStats for every occupied seat. Apart from the category
// results, which are cleared once booked, nothing guards against a second call, so one game must
// be booked once.
void cGamePlay::SaveGeneralParam()
{
    for (int s = 0; s < GAMEPLAY_SEATS; ++s)
    {
        tQuandrixPlayer* p = seats[s];
        if (!p) continue;
        // The clue of the day books its own amount; the game's money stays 0 there.
        float money = p->GetTempParameter(mode == GAME_MODE_CLUE_OF_THE_DAY ? TEMP_COTD_MONEY : TEMP_MONEY);
        if (money > 0.0f) p->UpdateParameter(0, money);
        p->UpdateParameter(19, p->GetTempParameter(TEMP_RIGHT));
        p->UpdateParameter(20, p->GetTempParameter(TEMP_RESPONSES));
        p->UpdateParameter(6, p->GetTempParameter(TEMP_ZU_RIGHT));
        p->UpdateParameter(15, p->GetTempParameter(TEMP_TRUE_ZU));
        UpdateBestCategoryAndSweeps(p);
    }
}

void cGamePlay::SaveGameModeParam()
{
    for (int s = 0; s < GAMEPLAY_SEATS; ++s)
    {
        tQuandrixPlayer* p = seats[s];
        if (!p) continue;
        float money = p->GetTempParameter(mode == GAME_MODE_CLUE_OF_THE_DAY ? TEMP_COTD_MONEY : TEMP_MONEY);
        if (mode == GAME_MODE_SINGLE)
            p->UpdateParameter(1, money);
        else if (mode == GAME_MODE_MIXED || mode == GAME_MODE_GROUP || mode == GAME_MODE_COMPUTER)
            p->UpdateParameter(3, money);
        else if (mode == GAME_MODE_CLUE_OF_THE_DAY)
        {
            SavePlayedGameMode(p);
            p->UpdateParameter(2, money);
            // The day's record is changed in a local copy and written back, which keeps its other
            // fields; a year or day outside the calendar skips the record but still books the
            // money.
            if (cotd_year >= 0 && cotd_year < CALENDAR_YEARS && cotd_day >= 0 && cotd_day < CALENDAR_DAYS)
            {
                tPuzzleOfTheDay entry = p->GetPuzzleElement(cotd_year, cotd_day);
                entry.score = (int)money;
                entry.played.SetDate();
                // Ending on exactly 0 counts as result 1; just a negative amount gives 2.
                entry.result = p->GetTempParameter(TEMP_COTD_MONEY) >= 0.0f ? 1 : 2;
                entry.tile = cotd_tile;
                p->SetPuzzleElement(cotd_year, cotd_day, entry);
            }
        }
    }
}

void cGamePlay::SetPlayersTrophy()
{
    for (int s = 0; s < GAMEPLAY_SEATS; ++s)
        if (seats[s]) SetTrophy(seats[s]);
}

// Compares career totals and this game's values with the table's thresholds, so the parameters
// must be up to date before the call.
void cGamePlay::SetTrophy(tQuandrixPlayer* p)
{
    if (!p) return;
    tGroupTrophie& table = GAME.trophies;
    // A table without a definition for an id awards nothing for it.
    auto threshold = [&table](int id, float* out) -> bool
    {
        tTrophies* t = table.GetTrophy(id);
        if (!t) return false;
        *out = (float)t->value;
        return true;
    };
    // Tests a range of ids against one value, so one call can award several steps: with thresholds
    // 1, 10 and 50, a value of 12 earns the first two. With as_int the fraction is dropped first.
    auto award_if = [&](int first, int last, float value, bool as_int)
    {
        for (int id = first; id <= last; ++id)
        {
            float th;
            if (!threshold(id, &th)) continue;
            bool won = as_int ? (float)(int)value >= th : value >= th;
            if (won) p->AddTrophy(id);
        }
    };
    // The clean-game trophies count single-player games without a pass: only such a game, the one
    // booked now, can earn them, never a game with a passed clue on an earlier game's count.
    if (mode == GAME_MODE_SINGLE && !passed) award_if(0, 3, p->GetParameter(18), true);
    if (mode != GAME_MODE_CLUE_OF_THE_DAY && table.GetTrophy(4)) p->AddTrophy(4);
    if ((int)p->GetParameter(11) == 7 && table.GetTrophy(5)) p->AddTrophy(5);
    // AddHighScore stands first in the condition so that the score is submitted even when the
    // table has no trophy 6.
    if (GAME.AddHighScore(p, TruncatedMoney(p), mode) && table.GetTrophy(6)) p->AddTrophy(6);
    award_if(7, 9, p->GetParameter(17), true);
    award_if(10, 12, p->GetParameter(12), true);
    award_if(13, 15, p->GetParameter(13), true);
    award_if(16, 18, p->GetParameter(14), true);
    award_if(19, 21, p->GetTempParameter(TEMP_MONEY), true);
    award_if(22, 23, p->GetParameter(15), true);
    award_if(24, 25, p->GetParameter(8), true);
    award_if(26, 28, p->GetParameter(0), true);
    award_if(29, 31, p->GetParameter(9) / 60.0f, false);
    award_if(32, 34, p->GetParameter(16), true);
    // Kept last so that the count is taken after the awards above. With 36 definitions, 35
    // trophies in the profile are enough.
    if (table.GetTrophy(35) && (int)p->trophies.Count() >= table.GetCount() - 1) p->AddTrophy(35);
}

void cGamePlay::GiveAllTrophy(tQuandrixPlayer* p)
{
    if (!p) return;
    if ((int)p->trophies.Count() < GAME.trophies.GetCount())
        for (int id = 0; id < GAME.trophies.GetCount() && id < TROPHY_IDS; ++id)
            p->AddTrophy(id);
}

// Returns how many seats share the highest TEMP_LAST_MONEY above 0, or 0 with list untouched if
// there is none. A given list needs room for GAMEPLAY_SEATS entries; null asks for the count
// alone. Comparing floats with == works because top is a copy of one of these values.
int cGamePlay::GetRoundWinner(tQuandrixPlayer** list)
{
    float top = 0.0f;
    for (int s = 0; s < GAMEPLAY_SEATS; ++s)
        if (seats[s] && seats[s]->GetTempParameter(TEMP_LAST_MONEY) > top)
            top = seats[s]->GetTempParameter(TEMP_LAST_MONEY);
    int n = 0;
    if (top <= 0.0f) return 0;
    for (int s = 0; s < GAMEPLAY_SEATS; ++s)
        if (seats[s] && seats[s]->GetTempParameter(TEMP_LAST_MONEY) == top)
        {
            if (list) list[n] = seats[s];
            ++n;
        }
    return n;
}

// Copies the name, cut to the buffer's size; null stores an empty name.
void cGamePlay::SetWindowAferWrapUp(const char* name)
{
    snprintf(window_after_wrap_up, sizeof window_after_wrap_up, "%s", name ? name : "");
}
