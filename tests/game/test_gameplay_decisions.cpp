// The game's decisions through the replaceable draw function and clock, and the rules of a running game
// without a GUI: scripted draws, a new game's clean start, the hand-back decision, the buzz field of
// its own, the wrap-up bookings (a win needs money, the tie-break winner, the clue of the day).
#include "test_gameplay_util.h"

#include <ctime>
#include <vector>

#include "game/core/Date.h"
#include "game/core/GameStates.h"
#include "game/core/Random.h"
#include "game/profile/Game.h"

namespace
{

// Puts the C library's draws back after each test that scripts its own.
class ScriptedDraws
{
  public:
    // The scripted values come first and then a generator started from the seed, so a test that
    // needs more draws than it lists still runs the same way each time. The destructor also runs
    // when an ASSERT leaves the test early.
    ScriptedDraws(const std::vector<int>& draws, uint32_t seed = 1) { qxrandom::Script(draws, seed); }
    ~ScriptedDraws() { qxrandom::Replace(nullptr); }
};

// A constant draw is easy to recognise: while it is installed each draw gives 7, so a later 7
// shows that nothing has replaced it.
int Seven()
{
    return 7;
}

TEST(GameRandom, DefaultIsTheCLibraryAndAFunctionReplacesIt)
{
    // Starts from the default whatever ran before; a null function means the C library's rand.
    qxrandom::Replace(nullptr);
    EXPECT_EQ(qxrandom::Current(), &std::rand);
    srand(5);
    const int a = rand();
    // Seeding again with 5 rewinds rand, so the equality below holds only if GameRand passes on
    // the library's next value unchanged.
    srand(5);
    EXPECT_EQ(GameRand(), a);
    qxrandom::Replace(&Seven);
    EXPECT_EQ(GameRand(), 7);
    // The draw is reduced modulo the bound: 7 % 4 = 3.
    EXPECT_EQ(GameRandBelow(4), 3);
    // A bound of 0 must give 0, since a plain modulo would divide by zero.
    EXPECT_EQ(GameRandBelow(0), 0);
    qxrandom::Replace(nullptr);
    EXPECT_EQ(qxrandom::Current(), &std::rand);
}

TEST(GameRandom, ScriptedDrawsComeInOrderThenTheOwnGenerator)
{
    {
        ScriptedDraws script({3, 17, 0, -4}, 42);
        EXPECT_EQ(GameRand(), 3);
        EXPECT_EQ(GameRand(), 17);
        EXPECT_EQ(GameRand(), 0);
        EXPECT_EQ(GameRand(), 0) << "a negative draw is taken as 0";
        // The negative entry counts as taken too, although it was handed out as 0.
        EXPECT_EQ(qxrandom::ScriptedDrawsTaken(), 4u);
        std::vector<int> after;
        for (int i = 0; i < 5; ++i)
            after.push_back(GameRand());
        // The own generator is unaffected by anything else drawing from the C library.
        qxrandom::Script({3, 17, 0, -4}, 42);
        // Uses up the four scripted values, so the next draw is the first one from the generator
        // seeded with 42.
        for (int i = 0; i < 4; ++i)
            GameRand();
        for (int i = 0; i < 5; ++i)
        {
            // An extra library draw before each comparison would shift the sequence if the two
            // generators shared state.
            rand();
            EXPECT_EQ(GameRand(), after[(size_t)i]) << i;
        }
        // The generator keeps to the range of rand, 0 to RAND_MAX, so callers need not know which
        // source is installed.
        for (int v : after)
        {
            EXPECT_GE(v, 0);
            EXPECT_LE(v, RAND_MAX);
        }
    }
    // The inner block has ended, so the guard's destructor has already put rand back, even though
    // Script was called a second time inside it.
    EXPECT_EQ(qxrandom::Current(), &std::rand);
}

TEST(GameRandom, ScriptTextForms)
{
    struct Case
    {
        const char* text;
        bool ok;
        std::vector<int> first; // the first draws it gives
    };
    // A text is either a comma-separated list of draws or "seed:" with a number. Empty items, a
    // trailing comma, letters, signs and numbers too large to hold refuse the whole text. So "-3"
    // fails here, although a negative value given directly to Script is accepted as 0.
    const Case cases[] = {
        {"5,0,29", true, {5, 0, 29}},
        {"12", true, {12}},
        {"seed:7", true, {}},
        {"", false, {}},
        {"seed:", false, {}},
        {"seed:-1", false, {}},
        {"1,,2", false, {}},
        {"1,x", false, {}},
        {"-3", false, {}},
        {"99999999999999999999", false, {}},
        {"4,", false, {}},
    };
    for (const Case& c : cases)
    {
        // Installed anew for each case, so that a refused text can be told from an accepted one:
        // the next draw must still be 7.
        qxrandom::Replace(&Seven);
        EXPECT_EQ(qxrandom::ScriptFromText(c.text), c.ok) << c.text;
        if (!c.ok)
        {
            EXPECT_EQ(GameRand(), 7) << "a refused text changes nothing: " << c.text;
            continue;
        }
        for (int v : c.first)
        {
            EXPECT_EQ(GameRand(), v) << c.text;
        }
    }
    // The same seed gives the same game.
    qxrandom::ScriptFromText("seed:7");
    // The two initialisers run from left to right, so a is the first draw and b the second.
    const int a = GameRand(), b = GameRand();
    qxrandom::ScriptFromText("seed:7");
    EXPECT_EQ(GameRand(), a);
    EXPECT_EQ(GameRand(), b);
    // No guard object is used in this test, so the default has to be put back by hand before the
    // next one.
    qxrandom::Replace(nullptr);
}

long long FixedClock()
{
    // 2031-07-04 12:00 UTC: noon keeps the local date the same in every time zone but the extremes.
    return 1941019200LL;
}

TEST(GameClock, TodayComesFromTheReplaceableClock)
{
    tDate::SetClock(&FixedClock);
    tDate d;
    d.SetDate();
    EXPECT_EQ(d.year, 2031);
    EXPECT_EQ(d.month, 7);
    EXPECT_GE(d.day, 3);
    EXPECT_LE(d.day, 5);
    // A null clock returns to the system time; without this the fixed time would leak into later
    // tests.
    tDate::SetClock(nullptr);
    d.SetDate();
    // The time is read here a second time, after SetDate. A comparison of days could fail when
    // midnight falls between the two reads, while the year differs only at the turn of the year.
    const time_t now = time(nullptr);
    struct tm local;
    localtime_r(&now, &local);
    EXPECT_EQ(d.year, local.tm_year + 1900);
}

TEST(GameClock, DateTexts)
{
    struct Case
    {
        const char* text;
        bool ok;
        int y, m, d;
    };
    // Days are checked against the real month: 2028 is a leap year and has a 29 February, 2027 is
    // not, and April ends at 30. Leading zeros are optional, but text after the day and years
    // before 1970 are refused.
    const Case cases[] = {
        {"2031-07-04", true, 2031, 7, 4},
        {"2028-02-29", true, 2028, 2, 29},
        {"2027-02-29", false, 0, 0, 0},
        {"2027-13-01", false, 0, 0, 0},
        {"2027-04-31", false, 0, 0, 0},
        {"2027-04-30x", false, 0, 0, 0},
        {"", false, 0, 0, 0},
        {"1969-12-31", false, 0, 0, 0},
        {"2027-1-5", true, 2027, 1, 5},
    };
    for (const Case& c : cases)
    {
        tDate d;
        // A marker that no accepted case uses. If it is still 1 after a refusal, the parser did
        // not write the year before finding the error.
        d.year = 1;
        EXPECT_EQ(tDate::ParseDate(c.text, &d), c.ok) << c.text;
        if (c.ok)
        {
            EXPECT_EQ(d.year, c.y) << c.text;
            EXPECT_EQ(d.month, c.m) << c.text;
            EXPECT_EQ(d.day, c.d) << c.text;
        }
        else
        {
            EXPECT_EQ(d.year, 1) << c.text;
        }
    }
    // A null text must be refused before either pointer is used.
    EXPECT_FALSE(tDate::ParseDate(nullptr, nullptr));
}

// ---- Scripted game decisions ----

TEST_F(GamePlayTest, ScriptedDrawsPlaceTheHiddenWagerCellsExactly)
{
    struct Case
    {
        int round;
        std::vector<int> draws;
        int cell1, cell2;
    };
    // A cell of -1 means that none is hidden. Round 1 hides one cell, round 2 two different ones
    // and round 3 none, whatever is drawn. For example, 59 % 30 = 29.
    const Case cases[] = {
        {1, {4, 9}, 4, -1},        {1, {59, 0}, 29, -1}, // a draw is taken modulo the 30 cells
        {2, {7, 7, 7, 12}, 7, 12},                       // the second cell is drawn again until it differs
        {2, {0, 29}, 0, 29},       {3, {1, 2}, -1, -1},
    };
    for (const Case& c : cases)
    {
        ScriptedDraws script(c.draws);
        // The round must be set before the reset, which decides from it how many cells to place.
        gp->round = c.round;
        gp->ResetZaruzUdidiza();
        EXPECT_EQ(gp->zu_cell1, c.cell1) << c.round;
        EXPECT_EQ(gp->zu_cell2, c.cell2) << c.round;
    }
}

TEST_F(GamePlayTest, ScriptedDrawsChooseTheComputersPickAndResponse)
{
    tTestAI knows;
    knows.level = 100;
    knows.guess = 100;
    Seat("HCC", GAME_MODE_COMPUTER, 1, knows);
    // All bits are zero, so every cell still counts as unplayed and can be picked.
    tBit used[GAMEPLAY_CELL_BYTES] = {};
    for (int first : {0, 5, 17})
    {
        ScriptedDraws script({first}, 1);
        // Starting from -1 shows that the call really wrote a row and a column.
        int r = -1, c = -1;
        gp->GetNewQuestion(gp->seats[1]->ai, used, &r, &c);
        ASSERT_GE(r, 0);
        ASSERT_GE(c, 0);
        // The same draws give the same pick every time.
        qxrandom::Script({first}, 1);
        int r2 = -1, c2 = -1;
        gp->GetNewQuestion(gp->seats[1]->ai, used, &r2, &c2);
        EXPECT_EQ(r, r2);
        EXPECT_EQ(c, c2);
    }
    // A sure computer answers right whatever the draw; a draw above its chance misses.
    {
        ScriptedDraws script({0});
        // The third argument, 2, is the right slot, and it is what a sure computer returns.
        EXPECT_EQ(gp->GetAnswerValue(gp->seats[1]->ai, 4, 2, 100), 2);
    }
    {
        ScriptedDraws script({99, 1});
        // Draw 99 lies above the chance of 10. Only a slot other than 2 is required; which wrong
        // one is chosen stays open.
        EXPECT_NE(gp->GetAnswerValue(gp->seats[1]->ai, 4, 2, 10), 2);
    }
}

// ---- A new game starts clean ----

TEST_F(GamePlayTest, NewGameClearsTheLastClue)
{
    Seat("HHH", GAME_MODE_GROUP, 2);
    // Each flag and counter below gets a value different from its cleared one, so the checks can
    // pass only if InitGameModes resets it.
    gp->zu_in_play = true;
    gp->single_responder = true;
    gp->answers_open = true;
    gp->buzz_latch = true;
    gp->wrong_answers = 3;
    gp->answer_window = 2;
    gp->hand_back = true;
    gp->buzz_seat = 2;
    gp->closed_window = 1;
    gp->InitGameModes();
    EXPECT_FALSE(gp->zu_in_play);
    EXPECT_FALSE(gp->single_responder);
    EXPECT_FALSE(gp->answers_open);
    EXPECT_FALSE(gp->buzz_latch);
    EXPECT_EQ(gp->wrong_answers, 0);
    EXPECT_EQ(gp->answer_window, -1);
    EXPECT_FALSE(gp->hand_back);
    // "No seat" is -1, because 0 is a valid seat number.
    EXPECT_EQ(gp->buzz_seat, -1);
    EXPECT_EQ(gp->closed_window, 0);
    EXPECT_EQ(gp->current_seat, 0);
}

// ---- The hand-back decision ----

TEST_F(GamePlayTest, HandBackDecidedAtJudging)
{
    struct Case
    {
        const char* seats;
        int mode, round;
        int wrong_after; // wrong answers once this miss is counted
        bool single;
        int other_state; // player state of the seats other than the current one
        bool back;
    };
    // The clue goes back only in rounds 1 and 2, when it is not reserved for a single responder
    // and another seat can still answer. A seat that may buzz or is locked counts; one that has
    // answered or is out does not. With three seats the third wrong answer ends it.
    const Case cases[] = {
        {"HHH", GAME_MODE_GROUP, 1, 1, false, PLAYER_STATE_MAY_BUZZ, true},
        {"HHH", GAME_MODE_GROUP, 2, 2, false, PLAYER_STATE_LOCKED, true},
        {"HHH", GAME_MODE_GROUP, 1, 3, false, PLAYER_STATE_MAY_BUZZ, false},
        {"HHH", GAME_MODE_GROUP, 1, 1, true, PLAYER_STATE_MAY_BUZZ, false},
        {"HHH", GAME_MODE_GROUP, 1, 1, false, PLAYER_STATE_ANSWERED, false},
        {"HHH", GAME_MODE_GROUP, 1, 1, false, PLAYER_STATE_OUT, false},
        {"HCC", GAME_MODE_MIXED, 2, 1, false, PLAYER_STATE_MAY_BUZZ, true},
        {"HCC", GAME_MODE_COMPUTER, 1, 2, false, PLAYER_STATE_MAY_BUZZ, true},
        {"H--", GAME_MODE_SINGLE, 1, 1, false, PLAYER_STATE_MAY_BUZZ, false},
        {"HHH", GAME_MODE_GROUP, 4, 1, false, PLAYER_STATE_MAY_BUZZ, false},
        {"HHH", GAME_MODE_GROUP, 3, 1, false, PLAYER_STATE_MAY_BUZZ, false},
    };
    for (const Case& c : cases)
    {
        Seat(c.seats, c.mode, c.round);
        for (int s = 1; s < 3; ++s)
            if (gp->seats[s]) gp->seats[s]->player_state = c.other_state;
        gp->current_seat = 0;
        gp->row = gp->column = 1;
        // Keeps the clue at row 1, column 1 an ordinary one; a hidden wager there would change the
        // decision.
        gp->zu_cell1 = gp->zu_cell2 = -1;
        // Judging counts the miss itself, so the counter starts one lower: for a third wrong
        // answer it is 2 here and 3 when the decision is made.
        gp->wrong_answers = c.wrong_after - 1;
        gp->single_responder = c.single;
        gp->zu_in_play = false;
        // The right slot is 2 and the seat chose 0, so the judged answer is a miss.
        gp->right_slot = 2;
        gp->seats[0]->chosen_slot = 0;
        gp->trace.clear();
        gp->SetState(GS_JUDGE);
        EXPECT_EQ(gp->hand_back, c.back)
            << c.seats << " " << c.mode << " " << c.round << " " << c.wrong_after;
        // The trace was cleared before judging, so an entry can only come from this case. It must
        // appear exactly when the flag is set.
        EXPECT_EQ(Traced("question:handed_back"), c.back) << c.seats << " " << c.round;
    }
    // The hidden wager clue never goes back.
    Seat("HHH", GAME_MODE_GROUP, 1);
    // Row 0, column 0 is cell 0, the cell hidden on the next line. Otherwise this is a first miss
    // in round 1 of a group game, which would go back.
    gp->row = gp->column = 0;
    gp->zu_cell1 = 0;
    gp->wrong_answers = 0;
    gp->right_slot = 2;
    gp->seats[0]->chosen_slot = 0;
    gp->SetState(GS_JUDGE);
    EXPECT_FALSE(gp->hand_back);
}

// ---- Buzzing: the pressing seat has a field of its own ----

TEST_F(GamePlayTest, EarlyPressTouchesOnlyItsSeat)
{
    struct Case
    {
        int round;
        int seat;
    };
    // In the last case the pressing seat is also the current one, and it is locked just the same.
    for (Case c : {Case{1, 1}, Case{2, 2}, Case{4, 0}})
    {
        Seat("HHH", GAME_MODE_GROUP, c.round);
        gp->current_seat = 0;
        gp->answers_open = false;
        gp->buzz_latch = true; // the entry holds it for the press
        EXPECT_TRUE(gp->VerifyPlayerKey(c.seat));
        EXPECT_EQ(gp->current_seat, 0) << "an early press never changes the current seat";
        EXPECT_EQ(gp->buzz_seat, c.seat);
        EXPECT_EQ(gp->seats[c.seat]->player_state, PLAYER_STATE_LOCKED);
        // The latch must be released after an early press; while it is held a computer's buzz is
        // ignored, as the next test shows.
        EXPECT_FALSE(gp->buzz_latch);
        for (int s = 0; s < 3; ++s)
            if (s != c.seat)
            {
                EXPECT_EQ(gp->seats[s]->player_state, PLAYER_STATE_MAY_BUZZ);
            }
        // The clue keeps running, since nobody has won the buzz.
        EXPECT_FALSE(Traced("question:paused"));
    }
}

TEST_F(GamePlayTest, ComputerBuzzTestsAndSetsTheLatch)
{
    Seat("HCC", GAME_MODE_MIXED, 1);
    gp->current_seat = 1;
    gp->buzz_latch = true;
    gp->trace.clear();
    gp->SetState(GS_AI_BUZZ);
    EXPECT_FALSE(Traced("replace:ANSWER_POPUP")) << "the buzz was already won";
    // The trace need not be cleared for the popup check: the line above has just shown that no
    // popup was recorded.
    gp->buzz_latch = false;
    gp->SetState(GS_AI_BUZZ);
    EXPECT_TRUE(gp->buzz_latch);
    EXPECT_TRUE(Traced("replace:ANSWER_POPUP"));
    EXPECT_TRUE(Traced("question:paused"));
}

// ---- Wrap-up bookings ----

TEST_F(GamePlayTest, AWinNeedsMoneyAfterTheFinal)
{
    struct Case
    {
        int mode;
        float m0, m1, m2;
        float wins; // career parameter 7 of seat 0
    };
    // A win needs the highest amount and one above zero: -100 beats -300 and -400 but books
    // nothing, and so does exactly 0. With 100 against 300 and 400 the money is there but not the
    // lead.
    const Case cases[] = {
        {GAME_MODE_MIXED, -100, -300, -400, 0},  {GAME_MODE_MIXED, 0, -300, -400, 0},
        {GAME_MODE_MIXED, 100, -300, -400, 1},   {GAME_MODE_GROUP, -100, -300, -400, 0},
        {GAME_MODE_COMPUTER, -5, -300, -400, 0}, {GAME_MODE_COMPUTER, 900, 300, 400, 1},
        {GAME_MODE_MIXED, 100, 300, 400, 0},
    };
    for (const Case& c : cases)
    {
        Seat(c.mode == GAME_MODE_GROUP ? "HHH" : "HCC", c.mode, 3);
        Money(0, c.m0);
        Money(1, c.m1);
        Money(2, c.m2);
        gp->wrap_up_kind = 1;
        gp->UpdatePlayerStats(gp->seats[0]);
        EXPECT_EQ(gp->seats[0]->GetParameter(7), c.wins) << c.mode << " " << c.m0;
    }
    // The single-player final books its game as before.
    Seat("H--", GAME_MODE_SINGLE, 3);
    Money(0, 300);
    gp->wrap_up_kind = 1;
    gp->UpdatePlayerStats(gp->seats[0]);
    EXPECT_EQ(gp->seats[0]->GetParameter(7), 1);
}

TEST_F(GamePlayTest, TieBreakWinnerBooksItsWin)
{
    Seat("HHC", GAME_MODE_MIXED, 4);
    Money(0, 700);
    Money(1, 700);
    Money(2, 100);
    // The wrap-up has to get past an empty seat.
    gp->seats[2] = nullptr; // out after the final
    // Both remaining seats hold 700, so money cannot decide; with wrap-up kind 2 the current seat
    // is the winner.
    gp->current_seat = 1;
    gp->wrap_up_kind = 2;
    gp->WrapUpStats();
    EXPECT_EQ(gp->winner, gp->seats[1]);
    EXPECT_EQ(gp->seats[1]->GetParameter(7), 1);
    EXPECT_EQ(gp->seats[1]->GetParameter(13), 1);
    EXPECT_EQ(gp->seats[0]->GetParameter(7), 0);
    EXPECT_EQ(gp->seats[0]->GetParameter(17), 1) << "the loser's game is booked once";
    EXPECT_EQ(gp->seats[1]->GetParameter(17), 1);
}

TEST_F(GamePlayTest, ClueOfTheDayBooksItsOwnAmount)
{
    struct Case
    {
        float amount; // temp parameter 6
        float career; // parameter 0 afterwards
        int result;   // the calendar entry's result
    };
    // A loss does not reduce the career total: -300 leaves parameter 0 at 0, while parameter 2 and
    // the calendar entry keep the -300. An amount of exactly 0 gets result 1, like a gain.
    for (Case c : {Case{500, 500, 1}, Case{-300, 0, 2}, Case{0, 0, 1}})
    {
        Seat("H--", GAME_MODE_CLUE_OF_THE_DAY, 3);
        tQuandrixPlayer* p = gp->seats[0];
        p->SetTempParameter(TEMP_COTD_MONEY, c.amount);
        // Year and day are the indices under which the calendar entry is read back below.
        gp->cotd_year = 0;
        gp->cotd_day = 10;
        gp->SaveGeneralParam();
        gp->SaveGameModeParam();
        EXPECT_EQ(p->GetParameter(0), c.career) << c.amount;
        EXPECT_EQ(p->GetParameter(2), c.amount) << c.amount;
        EXPECT_EQ(p->GetPuzzleElement(0, 10).score, (int)c.amount) << c.amount;
        EXPECT_EQ(p->GetPuzzleElement(0, 10).result, c.result) << c.amount;
        // Parameter 11 is a bit mask of the modes played; the clue of the day has the bit worth 4.
        EXPECT_EQ((int)p->GetParameter(11) & 4, 4) << "the mode is recorded as played";
    }
}

TEST_F(GamePlayTest, OneGameOfEachModeAwardsTheAllModesTrophy)
{
    Seat("H--", GAME_MODE_SINGLE, 3);
    tQuandrixPlayer* p = gp->seats[0];
    gp->SavePlayedGameMode(p);
    gp->mode = GAME_MODE_MIXED;
    gp->SavePlayedGameMode(p);
    // Single and mixed play together set the two lowest bits, 1 + 2 = 3. The second call must add
    // its bit and keep the first.
    EXPECT_EQ((int)p->GetParameter(11), 3);
    // The clue of the day's bookings record the third mode.
    gp->mode = GAME_MODE_CLUE_OF_THE_DAY;
    gp->cotd_year = 0;
    gp->cotd_day = 1;
    p->SetTempParameter(TEMP_COTD_MONEY, -100);
    gp->SaveGameModeParam();
    // 3 + 4 = 7: the mode is recorded even though the day's amount is negative.
    EXPECT_EQ((int)p->GetParameter(11), 7);
}

} // namespace

namespace
{
TEST_F(GamePlayTest, ThreeSeatStartsPlayTheirMode)
{
    struct Case
    {
        int state;
        const char* opponents; // 'H' human, 'C' computer
        int mode;
    };
    const Case cases[] = {
        {GS_START_GROUP_PLAY, "HH", GAME_MODE_GROUP},
        {GS_START_MIXED_PLAY, "HC", GAME_MODE_MIXED},
        {GS_START_PLAY_COMPUTER, "CC", GAME_MODE_COMPUTER},
    };
    for (const Case& c : cases)
    {
        tQuandrixPlayer* me = Make(false);
        // Make takes true for a computer player, so the opponents follow the letters of the case.
        me->opponent1 = Make(c.opponents[0] == 'C');
        me->opponent2 = Make(c.opponents[1] == 'C');
        // The start states take their seats from the selected player: that player first, then the
        // two opponents in order.
        GAME.players.SetSelectedPlayer(me, 0);
        // These stand for flags left by an earlier game; starting a new one must clear them.
        gp->buzz_latch = true;
        gp->zu_in_play = true;
        gp->trace.clear();
        gp->SetState(c.state);
        EXPECT_EQ(gp->mode, c.mode) << c.state;
        EXPECT_EQ(gp->round, 1) << c.state;
        EXPECT_EQ(gp->seats[0], me);
        EXPECT_EQ(gp->seats[1], me->opponent1);
        EXPECT_EQ(gp->seats[2], me->opponent2);
        EXPECT_TRUE(Traced("screen:GAME_SCREEN")) << c.state;
        EXPECT_FALSE(gp->buzz_latch);
        EXPECT_FALSE(gp->zu_in_play);
        // Play again starts the same mode.
        gp->trace.clear();
        // Only the trace is cleared before this, so the mode has to carry over from the game just
        // started.
        gp->SetState(GS_PLAY_AGAIN);
        EXPECT_EQ(gp->mode, c.mode) << c.state;
        EXPECT_TRUE(Traced("screen:GAME_SCREEN")) << c.state;
        // Deselects the player so that the next case or test does not find this one still
        // selected.
        GAME.players.SetSelectedPlayer(nullptr, 0);
    }
}
} // namespace
