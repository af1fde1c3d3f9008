// Rules of the game's later steps: wagers and their limits, the final round's eligibility and order,
// the tie-break, the wrap-up with its statistics and trophies, and the computer opponents' draws.
#include "test_gameplay_util.h"

#include <set>

#include "game/core/GameStates.h"
#include "game/profile/Game.h"

// ---- Wagers ----

TEST_F(GamePlayTest, ZaruzUdidizaWagerLimits)
{
    struct Case
    {
        int round;
        float money;
        int wager;
        int result;
        int limit;
    };
    const Case cases[] = {
        {1, 300, 4, WAGER_LESS_THAN, 5},   {1, 300, 5, WAGER_OK, 0},
        {1, 300, 1000, WAGER_OK, 0},       {1, 300, 1001, WAGER_MORE_THAN, 1000},
        {2, 300, 2000, WAGER_OK, 0},       {2, 300, 2001, WAGER_MORE_THAN, 2000},
        {2, 2500, 2500, WAGER_OK, 0},      {2, 2500, 2501, WAGER_MORE_THAN, 2500},
        {1, -400, 1000, WAGER_OK, 0},      {1, 1500.9f, 1501, WAGER_MORE_THAN, 1500},
        {1, 300, -20, WAGER_LESS_THAN, 5},
    };
    for (const Case& c : cases)
    {
        Seat("H--", GAME_MODE_SINGLE, c.round);
        Money(0, c.money);
        int limit = 0;
        EXPECT_EQ(gp->CheckZaruzUdidizaWager(c.wager, &limit), c.result)
            << c.round << " " << c.money << " " << c.wager;
        EXPECT_EQ(limit, c.limit) << c.wager;
    }
    EXPECT_EQ(gp->GetRoundMaxBetMoney(), 1000);
    gp->round = 3;
    EXPECT_EQ(gp->GetRoundMaxBetMoney(), 0);
}

TEST_F(GamePlayTest, FinalWagerLimits)
{
    // No lower bound but 0: a negative wager would make a wrong response pay.
    struct Case
    {
        float money;
        int wager;
        int result;
        int limit;
    };
    for (Case c : {Case{1000, 1000, WAGER_OK, -1}, Case{1000, 1001, WAGER_MORE_THAN, 1000},
                   Case{1000, 0, WAGER_OK, -1}, Case{1000, -50, WAGER_LESS_THAN, 0},
                   Case{10.7f, 11, WAGER_MORE_THAN, 10}})
    {
        Seat("H--", GAME_MODE_SINGLE, 3);
        Money(0, c.money);
        int limit = -1;
        EXPECT_EQ(gp->CheckFinalQuandrixWager(c.wager, &limit), c.result) << c.money << " " << c.wager;
        EXPECT_EQ(limit, c.limit);
    }
}

TEST_F(GamePlayTest, ZaruzUdidizaWindowAndComputerWager)
{
    Seat("HCC", GAME_MODE_MIXED, 1);
    gp->row = 2;
    gp->column = 1;
    gp->current_seat = 1;
    Money(1, 1500);
    gp->OpenZaruzUdidizaWindow();
    EXPECT_TRUE(gp->answers_open);
    EXPECT_TRUE(gp->single_responder);
    EXPECT_EQ(gp->chooser, 1);
    EXPECT_TRUE(gp->VerifyBoardQuestion(1, 2));
    EXPECT_EQ(LastWindow(), "open:ZARUZ_UDIDIZA_POPUP");
    gp->SetState(GS_AI_ZARUZ_UDIDIZA_WAGER);
    EXPECT_GE(gp->seats[1]->wager, 5);
    EXPECT_LE(gp->seats[1]->wager, 1500);
    // Only the chooser answers; a wrong response ends the clue.
    gp->seats[1]->ai->SetParameter(AI_GUESS, 0);
    gp->right_slot = 0;
    gp->responses_left = 4;
    int wager = gp->seats[1]->wager;
    gp->SetState(GS_JUDGE);
    EXPECT_EQ(LastWindow(), "replace:BAD_ANSWER_POPUP");
    EXPECT_EQ(MoneyOf(1), 1500 - wager);
}

// ---- The final round ----

TEST_F(GamePlayTest, FinalRoundOrderWithComputerOpponents)
{
    Seat("HCC", GAME_MODE_MIXED, 3);
    Money(0, 1000);
    Money(1, 3);
    Money(2, 6);
    gp->InitRound3();
    EXPECT_EQ(gp->current_seat, -1);
    gp->trace.clear();
    gp->SetState(GS_ADVANCE_TO_FINAL);
    // The human wagers first, in the names popup; no computer wager is drawn yet.
    EXPECT_EQ(LastWindow(), "replace:NAMES_POPUP");
    EXPECT_EQ(gp->current_seat, 0);
    EXPECT_EQ(gp->seats[1]->wager, 0);
    // The human's wager is submitted: the opponents' wagers are drawn at once, then the responses run
    // in seat order with the human's window first.
    gp->seats[0]->wager = 1000;
    gp->trace.clear();
    gp->SetState(GS_ADVANCE_TO_FINAL);
    EXPECT_EQ(gp->seats[1]->wager, 5);
    EXPECT_TRUE(gp->seats[2]->wager == 5 || gp->seats[2]->wager == 6);
    EXPECT_EQ(LastWindow(), "replace:FINAL_QUANDRIX_ANSWER_POPUP");
    EXPECT_EQ(gp->current_seat, 0);
    EXPECT_GE(gp->right_slot, 0);
    // The human's answer trigger stores the slot and asks for the next response.
    gp->seats[0]->chosen_slot = 1;
    gp->trace.clear();
    EXPECT_TRUE(gp->OpenFinalQuandrixAnswers());
    EXPECT_EQ(LastWindow(), "replace:FINAL_QUANDRIX_CORRECT");
    EXPECT_EQ(gp->current_seat, 0);
    for (int s = 0; s < 3; ++s)
    {
        EXPECT_EQ(gp->seats[s]->GetTempParameter(TEMP_RESPONSES), 1) << s;
        EXPECT_TRUE(gp->seats[s]->final_answered);
        EXPECT_GE(gp->seats[s]->chosen_slot, 0);
        EXPECT_LT(gp->seats[s]->chosen_slot, 4);
    }
}

TEST_F(GamePlayTest, FinalRoundEligibility)
{
    struct Case
    {
        const char* kinds;
        float m0, m1, m2;
        int first_wager_seat;
        std::vector<int> removed;
    };
    const Case cases[] = {
        {"HHH", 0, 500, 200, 1, {0}},
        {"HHH", 0.9f, -10, 200, 2, {0, 1}},
        {"H--", 100, 0, 0, 0, {}},
    };
    for (const Case& c : cases)
    {
        Seat(c.kinds, c.kinds[1] == 'H' ? GAME_MODE_GROUP : GAME_MODE_SINGLE, 3);
        Money(0, c.m0);
        if (gp->seats[1]) Money(1, c.m1);
        if (gp->seats[2]) Money(2, c.m2);
        tQuandrixPlayer* before[3] = {gp->seats[0], gp->seats[1], gp->seats[2]};
        gp->InitRound3();
        gp->trace.clear();
        gp->SetState(GS_ADVANCE_TO_FINAL);
        EXPECT_EQ(gp->current_seat, c.first_wager_seat);
        EXPECT_EQ(LastWindow(), c.kinds[1] == 'H' ? "replace:NAMES_POPUP" : "replace:FINAL_QUANDRIX_POPUP");
        for (int s : c.removed)
        {
            EXPECT_EQ(gp->seats[s], nullptr) << s;
            EXPECT_EQ(before[s]->player_state, PLAYER_STATE_LOCKED);
        }
    }
    // No seat with money left: straight to the results.
    Seat("H--", GAME_MODE_SINGLE, 3);
    gp->InitRound3();
    gp->trace.clear();
    gp->SetState(GS_ADVANCE_TO_FINAL);
    EXPECT_EQ(gp->seats[0], nullptr);
    EXPECT_EQ(LastWindow(), "replace:FINAL_QUANDRIX_CORRECT");
    EXPECT_FALSE(gp->GetFinalRoundPlayers());
}

TEST_F(GamePlayTest, SeatsCountedByIsHumanPlayer)
{
    // The empty seat 0 is skipped: two seats are counted and the first occupied one is 1. The call
    // fills seats_counted and first_seat as a side effect, besides telling whether a human is
    // seated.
    Seat("-CH", GAME_MODE_MIXED, 3);
    EXPECT_TRUE(gp->IsHumanPlayer());
    EXPECT_EQ(gp->seats_counted, 2);
    EXPECT_EQ(gp->first_seat, 1);
    Seat("CC-", GAME_MODE_COMPUTER, 3);
    gp->seats_counted = 0;
    EXPECT_FALSE(gp->IsHumanPlayer());
}

// ---- Tie-break ----

TEST_F(GamePlayTest, TieBreakEveryoneAnswers)
{
    struct Case
    {
        std::vector<int> responses;
        int winner; // the seat that wins, -1 none
        int leaver; // the seat that leaves through its wrap-up, -1 none
    };
    const Case cases[] = {
        {{0, 0, 0}, -1, -1}, // nobody right: another clue, same seats
        {{2, 2, 0}, -1, 2},  // two right: the wrong seat leaves through wrap-up kind 3, play goes on
        {{0, 2, 2}, -1, 0},  // the same with the first seat wrong
        {{1, 2, 3}, 1, -1},  // exactly one right: it wins through wrap-up kind 2
        {{2, 2, 2}, -1, -1}, // all right: another clue
    };
    for (const Case& c : cases)
    {
        Seat("HHH", GAME_MODE_GROUP, 4);
        Money(0, 700);
        Money(1, 700);
        Money(2, 700);
        gp->right_slot = 2;
        gp->current_seat = -1;
        // Each seat's window opens in turn; its answer trigger stores the slot and enters state 20.
        gp->trace.clear();
        EXPECT_FALSE(gp->OpenTieBreakAnswers());
        for (int s = 0; s < 3; ++s)
        {
            EXPECT_EQ(gp->current_seat, s);
            gp->seats[s]->chosen_slot = c.responses[s];
            gp->trace.clear();
            gp->SetState(GS_TIE_BREAK_ANSWERS);
        }
        // State 21 followed: the first result is shown; each close shows the next.
        EXPECT_EQ(LastWindow(), "replace:TIEBREAK_RESULTS");
        EXPECT_EQ(gp->current_seat, 0);
        gp->SetState(GS_TIE_BREAK_RESULTS);
        gp->SetState(GS_TIE_BREAK_RESULTS);
        tQuandrixPlayer* seat_profiles[3] = {gp->seats[0], gp->seats[1], gp->seats[2]};
        gp->trace.clear();
        gp->SetState(GS_TIE_BREAK_RESULTS);
        EXPECT_EQ(std::count(gp->trace.begin(), gp->trace.end(), "replace:TIEBREAK_RESULTS"), 0)
            << "the results are not opened again";
        if (c.winner >= 0)
        {
            EXPECT_EQ(gp->winner, seat_profiles[c.winner]);
            EXPECT_EQ(gp->current_seat, c.winner);
            EXPECT_EQ(gp->wrap_up_kind, 2);
            EXPECT_EQ(LastWindow(), "replace:WRAP_UP_SCREEN");
            EXPECT_FALSE(Traced("screen:MENU"));
            // The winner books the win, the others do not; each is booked once.
            for (int s = 0; s < 3; ++s)
            {
                EXPECT_EQ(seat_profiles[s]->GetParameter(7), s == c.winner ? 1.0f : 0.0f) << s;
                EXPECT_EQ(seat_profiles[s]->GetParameter(17), 1.0f) << s;
            }
        }
        else if (c.leaver >= 0)
        {
            EXPECT_EQ(gp->wrap_up_kind, 3);
            EXPECT_EQ(gp->current_seat, c.leaver);
            ASSERT_EQ(gp->wrap_up_list.Count(), 1u);
            EXPECT_EQ(gp->wrap_up_list[0], seat_profiles[c.leaver]);
            EXPECT_EQ(LastWindow(), "replace:WRAP_UP_SCREEN");
            EXPECT_EQ(seat_profiles[c.leaver]->GetParameter(7), 0.0f);
        }
        else
        {
            // The results leave the stack before the next tie-break's announcement opens.
            EXPECT_TRUE(Traced("close"));
            EXPECT_EQ(LastWindow(), "open:TIEBREAK_MSG_POPUP");
        }
        for (int s = 0; s < 3; ++s)
        {
            EXPECT_NE(gp->seats[s], nullptr) << s;
            EXPECT_EQ(seat_profiles[s]->GetTempParameter(TEMP_MONEY), 700);
        }
    }
}

TEST_F(GamePlayTest, TieBreakComputersAnswerAtOnce)
{
    tTestAI sure;
    sure.level = 100;
    Seat("CHC", GAME_MODE_MIXED, 4, sure);
    gp->right_slot = 3;
    gp->current_seat = -1;
    EXPECT_FALSE(gp->OpenTieBreakAnswers());
    EXPECT_EQ(gp->current_seat, 1);
    EXPECT_EQ(gp->seats[0]->chosen_slot, 3);
    gp->seats[1]->chosen_slot = 0;
    gp->SetState(GS_TIE_BREAK_ANSWERS);
    EXPECT_EQ(gp->seats[2]->chosen_slot, 3);
    EXPECT_EQ(LastWindow(), "replace:TIEBREAK_RESULTS");
    tQuandrixPlayer* list[3];
    EXPECT_EQ(gp->GetTieBreakWiner(list), 2);
    EXPECT_EQ(list[0], gp->seats[0]);
    EXPECT_EQ(list[1], gp->seats[2]);
}

TEST_F(GamePlayTest, TieBreakSetUpStates)
{
    Seat("HHH", GAME_MODE_GROUP, 3);
    gp->SetState(GS_TIE_BREAK_CATEGORY);
    EXPECT_EQ(gp->round, 4);
    EXPECT_EQ(LastWindow(), "replace:CATEGORY_TITLE_POPUP");
    gp->current_seat = -1;
    gp->right_slot = -1;
    gp->SetState(GS_TIE_BREAK_QUESTION);
    EXPECT_GE(gp->right_slot, 0);
    EXPECT_EQ(LastWindow(), "replace:TIEBREAK_QUESTION_POPUP");
    // A buzz in round 4 gets the tie-break answer window.
    gp->answers_open = true;
    gp->VerifyPlayerKey(2);
    EXPECT_EQ(LastWindow(), "replace:TIEBREAK_ANSWER_POPUP");
}

// ---- Wrap-up ----

struct WrapCase
{
    const char* kinds;
    float m0, m1, m2;
    int kind;
    std::vector<int> listed; // seats listed, in order
    int human_among_leaders;
    const char* next; // last window or screen request
};

TEST_F(GamePlayTest, WrapUpListing)
{
    const WrapCase cases[] = {
        // After round 2: a human without money and two opponents with money: everyone leaves.
        {"HCC", 0, 100, 300, 0, {0, 1, 2}, 0, "replace:WRAP_UP_SCREEN"},
        {"HCC", 500, -200, 300, 0, {1}, 1, "replace:WRAP_UP_SCREEN"},
        {"HCC", 500, 200, 300, 0, {}, 1, "screen:GAME_SCREEN"},
        // After the final: two tied leaders, one human: only the third is listed, a tie-break follows.
        {"HCC", 1000, 1000, 200, 1, {2}, 1, "replace:WRAP_UP_SCREEN"},
        // Two tied computer leaders and a human behind: everyone is listed.
        {"HCC", 200, 1000, 1000, 1, {0, 1, 2}, 0, "replace:WRAP_UP_SCREEN"},
        // Three tied with a human: nobody listed, straight to a tie-break.
        {"HHH", 1000, 1000, 1000, 1, {}, 1, "open:TIEBREAK_MSG_POPUP"},
        {"HHH", 0, 0, 0, 1, {0, 1, 2}, 0, "replace:WRAP_UP_SCREEN"},
        // A tie-break decided, and a seat leaving it: the wrap-up replaces the top window.
        {"HHH", 10, 50, 20, 2, {0, 1, 2}, 0, "replace:WRAP_UP_SCREEN"},
        {"HHH", 10, 50, 20, 3, {1}, 0, "replace:WRAP_UP_SCREEN"},
    };
    for (const WrapCase& c : cases)
    {
        Seat(c.kinds, GAME_MODE_MIXED, 3);
        Money(0, c.m0);
        Money(1, c.m1);
        Money(2, c.m2);
        gp->current_seat = 1;
        gp->wrap_up_kind = c.kind;
        gp->human_among_leaders = -1;
        gp->trace.clear();
        gp->WrapUpStats();
        std::vector<int> listed;
        for (uint32_t i = 0; i < gp->wrap_up_list.Count(); ++i)
            for (int s = 0; s < 3; ++s)
                if (gp->wrap_up_list[(int)i] == gp->seats[s]) listed.push_back(s);
        std::string ctx =
            std::string(c.kinds) + " kind " + std::to_string(c.kind) + " " + std::to_string(c.m0);
        EXPECT_EQ(listed, c.listed) << ctx;
        if (c.kind <= 1)
        {
            EXPECT_EQ(gp->human_among_leaders, c.human_among_leaders) << ctx;
        }
        EXPECT_TRUE(Traced(c.next)) << ctx;
        EXPECT_EQ(gp->board_held, 1);
        if (c.kind == 0)
        {
            for (int s : c.listed)
                EXPECT_EQ(gp->out_of_play[s], 1);
        }
        if (c.kind == 2)
        {
            EXPECT_EQ(gp->winner, gp->seats[1]);
        }
    }
}

// Fixture for booking results into player profiles. It fills the global trophy table with
// thresholds far out of reach, so a test sees a threshold trophy only after lowering that entry
// itself.
class GamePlayStatsTest : public GamePlayTest
{
  protected:
    void SetUp() override
    {
        GamePlayTest::SetUp();
        GAME.trophies.Release();
        GAME.trophies.trophies.New(TROPHY_IDS);
        for (int i = 0; i < TROPHY_IDS; ++i)
            GAME.trophies.trophies[(uint32_t)i].value = 1000000;
    }
    // The table hangs on the global GAME object, which outlives the test, so it is released here
    // to keep these thresholds from reaching later tests.
    void TearDown() override { GAME.trophies.Release(); }
    bool Has(tQuandrixPlayer* p, int id)
    {
        for (uint32_t i = 0; i < p->trophies.Count(); ++i)
            if (p->trophies[(int)i].id == id) return true;
        return false;
    }
};

TEST_F(GamePlayStatsTest, SinglePlayerBooking)
{
    // After the final a single-player game counts as a win whatever its money; after round 2 with no
    // money it does not.
    struct Case
    {
        int kind;
        float money;
        float wins;
    };
    for (Case c : {Case{1, -300, 1}, Case{1, 2000, 1}, Case{0, 0, 0}, Case{0, -10, 0}})
    {
        Seat("H--", GAME_MODE_SINGLE, 3);
        Money(0, c.money);
        gp->seats[0]->SetTempParameter(TEMP_RIGHT, 4);
        gp->seats[0]->SetTempParameter(TEMP_RESPONSES, 6);
        gp->play_time = 600;
        gp->wrap_up_kind = c.kind;
        gp->WrapUpStats();
        tQuandrixPlayer* p = gp->seats[0];
        EXPECT_EQ(p->GetParameter(12), c.wins) << c.kind << " " << c.money;
        EXPECT_EQ(p->GetParameter(7), c.wins);
        EXPECT_EQ(p->GetParameter(17), 1);
        EXPECT_EQ(p->GetParameter(18), 1);
        EXPECT_EQ(p->GetParameter(1), c.money);
        EXPECT_EQ(p->GetParameter(0), c.money > 0 ? c.money : 0);
        EXPECT_EQ(p->GetParameter(9), 10);
        EXPECT_EQ(p->GetParameter(19), 4);
        EXPECT_EQ(p->GetParameter(20), 6);
        EXPECT_EQ((int)p->GetParameter(11), 1);
        EXPECT_TRUE(Has(p, 4)); // every finished game outside the clue of the day
    }
}

TEST_F(GamePlayStatsTest, PausedPlayTimeStillCountsAsPlayed)
{
    // A popup holding the board keeps its clock negative; the minutes played still grow.
    Seat("H--", GAME_MODE_SINGLE, 3);
    Money(0, 100);
    gp->play_time = -120;
    gp->wrap_up_kind = 1;
    gp->WrapUpStats();
    EXPECT_EQ(gp->seats[0]->GetParameter(9), 2);
    // Wrapping up leaves the clock at -120, so saving again adds the same two minutes: 2 becomes
    // 4. A caller that saves twice without resetting the clock books the time twice.
    gp->SavePlayTime();
    EXPECT_EQ(gp->seats[0]->GetParameter(9), 4);
}

TEST_F(GamePlayStatsTest, ComputerProfilesAreNotBooked)
{
    Seat("HCC", GAME_MODE_MIXED, 3);
    Money(0, -5);
    Money(1, 50);
    Money(2, 10);
    gp->wrap_up_kind = 1;
    gp->WrapUpStats();
    EXPECT_EQ(gp->seats[1]->GetParameter(17), 0);
    EXPECT_EQ(gp->seats[0]->GetParameter(17), 1);
    // A loss is booked with its sign. Mixed games use parameter 3 for it, where single-player
    // games use 1 and the clue of the day 2.
    EXPECT_EQ(gp->seats[0]->GetParameter(3), -5);
    EXPECT_EQ(gp->seats[0]->GetParameter(13), 0);
}

TEST_F(GamePlayStatsTest, AllModesPlayedAwardsTrophy5)
{
    Seat("H--", GAME_MODE_SINGLE, 3);
    tQuandrixPlayer* p = gp->seats[0];
    for (int mode : {GAME_MODE_SINGLE, GAME_MODE_GROUP, GAME_MODE_CLUE_OF_THE_DAY})
    {
        // Checked before each booking, so the trophy must come with the third mode and not sooner.
        // The three bits then add up to 1 + 2 + 4 = 7.
        EXPECT_FALSE(Has(p, 5));
        gp->mode = mode;
        gp->UpdatePlayerStats(p);
    }
    EXPECT_EQ((int)p->GetParameter(11), 7);
    EXPECT_TRUE(Has(p, 5));
}

TEST_F(GamePlayStatsTest, ThresholdTrophies)
{
    Seat("H--", GAME_MODE_SINGLE, 3);
    tQuandrixPlayer* p = gp->seats[0];
    GAME.trophies.trophies[7].value = 3;    // games played
    GAME.trophies.trophies[19].value = 500; // this game's money
    GAME.trophies.trophies[29].value = 2;   // hours played
    p->SetParameter(17, 1.0f);
    p->SetParameter(9, 119.0f * 60.0f / 60.0f); // 119 minutes
    Money(0, 499.9f);
    gp->game_time = 60.0f; // one more minute: 120
    gp->UpdatePlayerStats(p);
    EXPECT_FALSE(Has(p, 7));
    EXPECT_FALSE(Has(p, 19)); // 499 below 500
    EXPECT_TRUE(Has(p, 29));
    Money(0, 500);
    gp->UpdatePlayerStats(p);
    EXPECT_TRUE(Has(p, 7));
    EXPECT_TRUE(Has(p, 19));
    // A repeat raises the count instead of adding another.
    size_t count = p->trophies.Count();
    gp->UpdatePlayerStats(p);
    EXPECT_EQ(p->trophies.Count(), count);
}

TEST_F(GamePlayStatsTest, CleanGameTrophiesOnlyForAGameWithoutAPass)
{
    // The clean-game trophies (0 to 3) count single-player games without a passed clue: a game with
    // a pass never earns one, even when earlier clean games already reach the threshold.
    struct Case
    {
        int mode;
        bool passed;
        float clean_before; // clean single-player games already counted
        bool awarded;
    };
    for (Case c : {Case{GAME_MODE_SINGLE, false, 0, true}, Case{GAME_MODE_SINGLE, true, 0, false},
                   Case{GAME_MODE_SINGLE, true, 1, false}, Case{GAME_MODE_SINGLE, true, 4, false},
                   Case{GAME_MODE_GROUP, false, 1, false}, Case{GAME_MODE_SINGLE, false, 4, true}})
    {
        GAME.trophies.trophies[0].value = 1;
        GAME.trophies.trophies[1].value = 5;
        Seat("H--", c.mode, 3);
        tQuandrixPlayer* p = gp->seats[0];
        p->SetParameter(18, c.clean_before);
        gp->passed = c.passed;
        gp->UpdatePlayerStats(p);
        const bool clean = c.mode == GAME_MODE_SINGLE && !c.passed;
        EXPECT_EQ(p->GetParameter(18), c.clean_before + (clean ? 1 : 0)) << c.mode << c.passed;
        EXPECT_EQ(Has(p, 0), c.awarded) << c.mode << " passed " << c.passed << " before " << c.clean_before;
        EXPECT_EQ(Has(p, 1), c.awarded && c.clean_before + 1 >= 5);
        bool listed = false;
        for (uint32_t i = 0; i < p->trophies_this_game.Count(); ++i)
            listed = listed || p->trophies_this_game[(int)i]->id == 0;
        EXPECT_EQ(listed, c.awarded);
    }
}

TEST_F(GamePlayStatsTest, BestCategoryAndSweeps)
{
    Seat("H--", GAME_MODE_SINGLE, 3);
    tQuandrixPlayer* p = gp->seats[0];
    // The stored best must be beaten: 400 in row 0 falls short of 500, and 1200 in row 1, column 4
    // replaces it and supplies the name CAT1_4.
    p->best_category_score = 500;
    p->category_money[1][4] = 1200;
    p->category_money[0][0] = 400;
    // A sweep needs all five clues of a category. The 5 counts and the 4 does not, so parameter 8
    // ends at 1.
    p->category_sweeps[0][3] = 5;
    p->category_sweeps[1][1] = 4;
    p->category_money[2][0] = 9999;
    gp->UpdateBestCategoryAndSweeps(p);
    EXPECT_EQ(p->best_category_score, 1200);
    EXPECT_STREQ(p->best_category_name, "CAT1_4");
    EXPECT_EQ(p->GetParameter(8), 1);
    // The used amount is cleared, so a later call cannot weigh the same game's category money
    // again.
    EXPECT_EQ(p->category_money[1][4], 0);
    EXPECT_EQ(p->category_money[2][0], 9999); // the final's row is neither used nor cleared
}

TEST_F(GamePlayStatsTest, ClueOfTheDayBooking)
{
    Seat("H--", GAME_MODE_CLUE_OF_THE_DAY, 3);
    gp->cotd_year = 1;
    gp->cotd_day = 40;
    gp->cotd_tile = 2;
    tQuandrixPlayer* p = gp->seats[0];
    // The category is stored before the booking to show that saving fills in score, result and
    // tile of the same entry without wiping what it already holds.
    p->GetPuzzleElement(1, 40).category = 123;
    Money(0, -400);
    p->SetTempParameter(TEMP_COTD_MONEY, -400);
    gp->SaveGameModeParam();
    EXPECT_EQ(p->GetParameter(2), -400);
    const tPuzzleOfTheDay& e = p->GetPuzzleElement(1, 40);
    EXPECT_EQ(e.category, 123);
    EXPECT_EQ(e.score, -400);
    EXPECT_EQ(e.result, 2);
    EXPECT_EQ(e.tile, 2);
    // A right response: winner booked.
    gp->winner = p;
    gp->SaveWinnerParam();
    EXPECT_EQ(p->GetParameter(16), 1);
    EXPECT_EQ(p->GetParameter(7), 1);
    // With no winner the call must book nothing, so the count stays at the 1 from the call before.
    gp->winner = nullptr;
    gp->SaveWinnerParam();
    EXPECT_EQ(p->GetParameter(7), 1);
}

TEST_F(GamePlayStatsTest, GiveAllTrophy)
{
    Seat("H--", GAME_MODE_SINGLE, 1);
    tQuandrixPlayer* p = gp->seats[0];
    gp->GiveAllTrophy(p);
    EXPECT_EQ(p->trophies.Count(), (uint32_t)TROPHY_IDS);
    gp->GiveAllTrophy(p);
    EXPECT_EQ(p->trophies.Count(), (uint32_t)TROPHY_IDS);
}

// ---- Computer opponents ----

TEST_F(GamePlayTest, KnowledgeOfARound)
{
    struct Case
    {
        float level;
        int least, most;
    };
    for (Case c : {Case{0, 0, 0}, Case{24, 0, 7}, Case{100, 22, 29}, Case{50, 7, 14}})
    {
        tTestAI a;
        a.level = c.level;
        a.answer = 50;
        tQuandrixPlayer* p = Make(true, a);
        int least = 99, most = -1;
        for (int i = 0; i < 400; ++i)
        {
            gp->InitAI(p);
            int k = 0;
            for (int cell = 0; cell < 30; ++cell)
                k += GetBitArray(p->ai->known, cell);
            least = std::min(least, k);
            most = std::max(most, k);
        }
        EXPECT_GE(least, c.least) << c.level;
        EXPECT_LE(most, c.most) << c.level;
        EXPECT_FLOAT_EQ(p->ai->base_response_time, 7.0f);
    }
    // Humans and empty seats are left alone.
    gp->InitAI(nullptr);
    gp->InitAI(Make(false));
}

TEST_F(GamePlayTest, BuzzDecisions)
{
    tTestAI knows;
    knows.level = 100;
    knows.answer = 50;
    Seat("HCC", GAME_MODE_MIXED, 1, knows);
    gp->row = 0;
    gp->column = 0;
    // Both know the cell: both buzz; an opponent that is locked or has answered starts no timer.
    for (int s = 1; s <= 2; ++s)
    {
        for (int cell = 0; cell < 30; ++cell)
            SetBitArray(gp->seats[s]->ai->known, cell);
        gp->seats[s]->ai->base_response_time = 7.0f;
    }
    // Seat 2 knows the cell just as seat 1 does, so its state alone must keep its timer from
    // starting.
    gp->seats[2]->player_state = PLAYER_STATE_ANSWERED;
    gp->trace.clear();
    EXPECT_TRUE(gp->SetAIAnswerTime());
    EXPECT_TRUE(Traced("ai_buzz:1"));
    EXPECT_FALSE(Traced("ai_buzz:2"));
    // Nobody buzzes outside modes 2 and 5.
    gp->mode = GAME_MODE_GROUP;
    EXPECT_FALSE(gp->SetAIAnswerTime());
    // An opponent that knows nothing and never bluffs does not buzz.
    tTestAI blank;
    Seat("HCC", GAME_MODE_COMPUTER, 1, blank);
    gp->row = 1;
    gp->column = 1;
    gp->trace.clear();
    EXPECT_FALSE(gp->SetAIAnswerTime());
    // Delays lie from 0.8 to 1.2 times the base time.
    tQuandrixPlayerAI ai;
    ai.base_response_time = 7.0f;
    for (int i = 0; i < 500; ++i)
    {
        float d = gp->GetWaitingTime(&ai);
        // With a base of 7.0 the delay lies between 7.0 * 0.8 = 5.6 and 7.0 * 1.2 = 8.4. The small
        // allowance at the lower end absorbs float rounding; the upper end is never reached.
        EXPECT_GE(d, 5.6f - 1e-4f);
        EXPECT_LT(d, 8.4f);
    }
}

TEST_F(GamePlayTest, ComputerWagers)
{
    struct Case
    {
        int round;
        float money;
        int least, most;
    };
    for (Case c : {Case{3, 3, 5, 5}, Case{3, 6, 5, 6}, Case{1, 1500, 5, 1500}, Case{2, 200, 5, 1000},
                   Case{1, -50, 5, 1000}, Case{3, -50, 5, 5}})
    {
        Seat("HCC", GAME_MODE_MIXED, c.round);
        Money(1, c.money);
        int least = 1 << 30, most = -1;
        for (int i = 0; i < 3000; ++i)
        {
            int w = gp->GetBetMoney(1, c.round);
            least = std::min(least, w);
            most = std::max(most, w);
        }
        EXPECT_GE(least, c.least) << c.round << " " << c.money;
        EXPECT_LE(least, c.least + (c.most - c.least) / 50);
        EXPECT_LE(most, c.most);
        EXPECT_GE(most, c.most - (c.most - c.least) / 50);
    }
    Seat("HCC", GAME_MODE_MIXED, 3);
    Money(0, 1000);
    EXPECT_EQ(gp->GetBetMoney(0, 3), 5); // a human's
}

TEST_F(GamePlayTest, ComputerPicks)
{
    tQuandrixPlayerAI ai;
    ai.SetParameter(AI_GREED, 50);
    tBit used[GAMEPLAY_CELL_BYTES] = {};
    std::set<int> cells;
    for (int i = 0; i < 2000; ++i)
    {
        int r, c;
        gp->GetNewQuestion(&ai, used, &r, &c);
        cells.insert(r * 6 + c);
    }
    EXPECT_EQ(*cells.begin(), 15);
    EXPECT_EQ(*cells.rbegin(), 29);
    EXPECT_EQ(cells.size(), 15u);
    // Played cells are never picked; a full board picks nothing.
    for (int cell = 0; cell < 29; ++cell)
        SetBitArray(used, cell);
    int r, c;
    gp->GetNewQuestion(&ai, used, &r, &c);
    EXPECT_EQ(r * 6 + c, 29);
    SetBitArray(used, 29);
    gp->GetNewQuestion(&ai, used, &r, &c);
    EXPECT_EQ(r, -1);
    // State 39 plays the pick of a computer chooser.
    Seat("CHH", GAME_MODE_COMPUTER, 1);
    gp->current_seat = 0;
    gp->trace.clear();
    gp->SetState(GS_AI_PICK);
    EXPECT_TRUE(Traced("open:QUESTION_POPUP") || Traced("open:ZARUZ_UDIDIZA_ANIMATION"));
    EXPECT_EQ(gp->clues_used, Traced("open:QUESTION_POPUP") ? 1 : 0);
    // State 38 starts the pick timer only for a computer chooser.
    gp->trace.clear();
    gp->SetState(GS_AI_CHOOSE);
    EXPECT_TRUE(Traced("ai_pick_timer"));
    gp->current_seat = 1;
    gp->trace.clear();
    gp->SetState(GS_AI_CHOOSE);
    EXPECT_FALSE(Traced("ai_pick_timer"));
}

TEST_F(GamePlayTest, ComputerResponseOdds)
{
    tQuandrixPlayerAI ai;
    ai.SetParameter(AI_GUESS, 60);
    struct Case
    {
        int left;
        double share;
    };
    for (Case c : {Case{4, 0.6}, Case{3, 0.8}, Case{2, 1.0}, Case{0, 1.0}})
    {
        int right = 0;
        for (int i = 0; i < 4000; ++i)
        {
            gp->responses_left = c.left;
            int slot = gp->GetAnswerValue(&ai, 4, 1, -1);
            ASSERT_GE(slot, 0);
            ASSERT_LT(slot, 4);
            right += slot == 1;
        }
        EXPECT_NEAR(right / 4000.0, c.share, 0.04) << c.left;
    }
    ai.SetParameter(AI_LEVEL, 40);
    ai.SetParameter(AI_GUESS, 50);
    int right = 0;
    for (int i = 0; i < 4000; ++i)
        right += gp->GetAnswerValueIndep(&ai, 4, 2, -1) == 2;
    EXPECT_NEAR(right / 4000.0, 0.7, 0.04);
    EXPECT_EQ(gp->responses_left, 4);
}
