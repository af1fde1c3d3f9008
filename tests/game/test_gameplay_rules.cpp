// Rules of play driven through the state switch: the state field, rounds and Zaruz Udidiza placement,
// picking clues, buzzing with lockouts, judging and money.
#include "test_gameplay_util.h"

#include <map>
#include <set>

#include "engine/Txt.h"
#include "game/core/GameStates.h"
#include "game/profile/Game.h"

// ---- The state field ----

TEST_F(GamePlayTest, StateFieldKeepsTheOutermostNumber)
{
    Seat("H--", GAME_MODE_SINGLE, 1);
    // One state's handler may do another state's work, yet the field must end up with the number
    // passed to the outer call. GS_CLUE_DONE in a clue-of-the-day game, for example, changes the
    // round and still reads GS_CLUE_DONE afterwards.
    gp->SetState(GS_GOOD_ANSWER_SHOWN);
    EXPECT_EQ(gp->state, GS_GOOD_ANSWER_SHOWN);
    gp->SetState(GS_BAD_ANSWER_SHOWN);
    EXPECT_EQ(gp->state, GS_BAD_ANSWER_SHOWN);
    // Plain numbers such as 44 and -3 are stored as given, neither rejected nor clamped.
    gp->SetState(44);
    EXPECT_EQ(gp->state, 44);
    gp->SetState(-3);
    EXPECT_EQ(gp->state, -3);
    gp->SetState(GS_UNUSED_17);
    EXPECT_EQ(gp->state, GS_UNUSED_17);
}

TEST_F(GamePlayTest, PlayAgainRestartsTheSameMode)
{
    // Without a selected profile the start is refused with the no-category message, which shows
    // which start ran; the mode the start sets tells which.
    struct Case
    {
        int mode;
        int expected_mode;
    };
    for (Case c : {Case{GAME_MODE_SINGLE, GAME_MODE_SINGLE}, Case{GAME_MODE_MIXED, GAME_MODE_MIXED},
                   Case{GAME_MODE_GROUP, GAME_MODE_GROUP}, Case{GAME_MODE_COMPUTER, GAME_MODE_COMPUTER}})
    {
        // The trace accumulates across calls. Without clearing it, the message from one case would
        // satisfy the check of the next.
        gp->trace.clear();
        gp->mode = c.mode;
        gp->SetState(GS_PLAY_AGAIN);
        EXPECT_EQ(gp->mode, c.expected_mode) << c.mode;
        EXPECT_EQ(gp->state, GS_PLAY_AGAIN);
        EXPECT_TRUE(Traced("message:YOU HAVE FINISED THE GAME! NO CATEGORY TO PLAY!")) << c.mode;
    }
    gp->trace.clear();
    gp->mode = GAME_MODE_CLUE_OF_THE_DAY;
    gp->SetState(GS_PLAY_AGAIN);
    // Comparing the whole trace fixes the order as well: the menu screen comes first, then the
    // clue-of-the-day window opens over it, and no start is attempted.
    EXPECT_EQ(gp->trace, (std::vector<std::string>{"screen:MENU", "open:CLUE_OF_THE_DAY"}));
    gp->trace.clear();
    // Mode 0 means there is no game to repeat, so nothing may be shown or opened.
    gp->mode = 0;
    gp->SetState(GS_PLAY_AGAIN);
    EXPECT_TRUE(gp->trace.empty());
}

TEST_F(GamePlayTest, StartsWithoutProfilesAreRefused)
{
    for (int s : {GS_START_SINGLE_PLAYER, GS_START_GROUP_PLAY, GS_START_MIXED_PLAY, GS_START_PLAY_COMPUTER,
                  GS_START_CLUE_OF_THE_DAY})
    {
        gp->trace.clear();
        gp->SetState(s);
        EXPECT_EQ(gp->state, s);
        // The round is set even when the start is refused: 3 for the clue of the day and 0 for the
        // others.
        EXPECT_EQ(gp->round, s == GS_START_CLUE_OF_THE_DAY ? 3 : 0);
        EXPECT_TRUE(Traced("message:YOU HAVE FINISED THE GAME! NO CATEGORY TO PLAY!")) << s;
    }
}

TEST_F(GamePlayTest, StartsSeatTheSelectedProfileAndItsOpponents)
{
    tQuandrixPlayer* p0 = Make(false);
    tQuandrixPlayer* p1 = Make(false);
    tTestAI a;
    tQuandrixPlayer* p2 = Make(true, a);
    // The opponents come from the selected profile's own links, and seats 1 and 2 are filled in
    // that order.
    p0->opponent1 = p1;
    p0->opponent2 = p2;
    GAME.players.SetSelectedPlayer(p0, 0);
    struct Case
    {
        int state;
        int mode;
        bool three;
    };
    for (Case c :
         {Case{GS_START_GROUP_PLAY, GAME_MODE_GROUP, true}, Case{GS_START_MIXED_PLAY, GAME_MODE_MIXED, true},
          Case{GS_START_PLAY_COMPUTER, GAME_MODE_COMPUTER, true},
          Case{GS_START_SINGLE_PLAYER, GAME_MODE_SINGLE, false}})
    {
        for (tQuandrixPlayer* p : {p0, p1, p2})
        {
            // Leftover money and an answered state are planted before each start, so the zero and
            // PLAYER_STATE_MAY_BUZZ checked below can only come from the start's reset.
            p->SetTempParameter(TEMP_MONEY, 700);
            p->player_state = PLAYER_STATE_ANSWERED;
        }
        gp->passed = true;
        gp->trace.clear();
        gp->SetState(c.state);
        EXPECT_EQ(gp->state, c.state);
        EXPECT_EQ(gp->mode, c.mode);
        EXPECT_EQ(gp->round, 1);
        EXPECT_EQ(gp->seats[0], p0);
        EXPECT_EQ(gp->seats[1], c.three ? p1 : nullptr);
        EXPECT_EQ(gp->seats[2], c.three ? p2 : nullptr);
        EXPECT_EQ(p0->GetTempParameter(TEMP_MONEY), 0);
        EXPECT_EQ(p0->player_state, PLAYER_STATE_MAY_BUZZ);
        // The single-player start leaves p2 unseated, so its planted state says nothing about the
        // reset and is not checked.
        if (c.three)
        {
            EXPECT_EQ(p2->player_state, PLAYER_STATE_MAY_BUZZ);
        }
        EXPECT_TRUE(Traced("screen:GAME_SCREEN")) << c.state;
        // Of the four starts only the one numbered 1 clears passed. The others must leave the true
        // set above alone.
        EXPECT_EQ(gp->passed, c.state == 1 ? false : true);
        // Play again restarts the same mode with the same profiles.
        gp->SetState(GS_PLAY_AGAIN);
        EXPECT_EQ(gp->mode, c.mode);
        EXPECT_EQ(gp->seats[1], c.three ? p1 : nullptr);
    }
    // A three-seat start needs both opponents.
    p0->opponent2 = nullptr;
    // The first opponent is still linked, so one missing opponent is enough to refuse the start.
    gp->trace.clear();
    gp->SetState(GS_START_MIXED_PLAY);
    EXPECT_TRUE(Traced("message:YOU HAVE FINISED THE GAME! NO CATEGORY TO PLAY!"));
    EXPECT_FALSE(Traced("screen:GAME_SCREEN"));
    // A calendar entry naming no category refuses the clue of the day.
    gp->SetCurrentPuzzle(1, 10);
    p0->GetPuzzleElement(1, 10).category = -1;
    gp->trace.clear();
    gp->SetState(GS_START_CLUE_OF_THE_DAY);
    EXPECT_TRUE(Traced("message:YOU HAVE FINISED THE GAME! NO CATEGORY TO PLAY!"));
    // Mode and round are already those of the clue of the day when the start is refused, so they
    // must not be taken as proof that a game is running.
    EXPECT_EQ(gp->mode, GAME_MODE_CLUE_OF_THE_DAY);
    EXPECT_EQ(gp->round, 3);
    // GAME is global and outlives the test. A profile left selected would break tests that expect
    // starts without one to be refused.
    GAME.players.SetSelectedPlayer(nullptr, 0);
}

// ---- Rounds ----

TEST_F(GamePlayTest, RoundChangesThroughState6)
{
    Seat("HCC", GAME_MODE_MIXED, 0);
    gp->SetState(GS_NEXT_ROUND);
    EXPECT_EQ(gp->round, 1);
    EXPECT_TRUE(Traced("screen:GAME_SCREEN"));
    EXPECT_TRUE(Traced("board:1"));
    // Round 1 hides one wager clue and round 2 hides two, with -1 marking an unused cell.
    EXPECT_NE(gp->zu_cell1, -1);
    EXPECT_EQ(gp->zu_cell2, -1);
    gp->trace.clear();
    gp->SetState(GS_NEXT_ROUND);
    EXPECT_EQ(gp->round, 2);
    EXPECT_NE(gp->zu_cell2, -1);
    // After round 2 the wrap-up of kind 0 runs and the screen stays.
    Money(0, 500);
    Money(1, -200);
    Money(2, 300);
    gp->trace.clear();
    gp->SetState(GS_NEXT_ROUND);
    EXPECT_EQ(gp->round, 3);
    EXPECT_EQ(gp->wrap_up_kind, 0);
    EXPECT_FALSE(Traced("screen:GAME_SCREEN"));
    EXPECT_TRUE(Traced("replace:WRAP_UP_SCREEN"));
    EXPECT_EQ(gp->state, GS_NEXT_ROUND);
}

TEST_F(GamePlayTest, ZaruzUdidizaPlacementPerRound)
{
    std::map<int, int> hits;
    for (int i = 0; i < 6000; ++i)
    {
        // The rounds run in sequence on the same fields, so each placement also has to overwrite
        // what the previous one left. Round 1, for instance, begins after round 3 has set both
        // cells to -1.
        gp->round = 1;
        gp->ResetZaruzUdidiza();
        ASSERT_GE(gp->zu_cell1, 0);
        ASSERT_LT(gp->zu_cell1, 30);
        ASSERT_EQ(gp->zu_cell2, -1);
        ++hits[gp->zu_cell1];
        gp->round = 2;
        gp->ResetZaruzUdidiza();
        ASSERT_GE(gp->zu_cell2, 0);
        ASSERT_LT(gp->zu_cell2, 30);
        // If the two cells could coincide, round 2 would hold a single hidden wager clue instead
        // of two.
        ASSERT_NE(gp->zu_cell1, gp->zu_cell2);
        gp->round = 3;
        gp->ResetZaruzUdidiza();
        ASSERT_EQ(gp->zu_cell1, -1);
        ASSERT_EQ(gp->zu_cell2, -1);
    }
    // Every cell can hold it, each about equally often.
    ASSERT_EQ(hits.size(), 30u);
    for (auto& h : hits)
    {
        // 6000 draws over 30 cells average 200 each, with a standard deviation of about 14. The
        // limits of 100 and 320 are therefore far enough out that a uniform draw practically
        // cannot fail.
        EXPECT_GT(h.second, 100) << h.first;
        EXPECT_LT(h.second, 320) << h.first;
    }
    // Any other round leaves the cells as they are.
    gp->zu_cell1 = 7;
    gp->zu_cell2 = 8;
    gp->round = 4;
    gp->ResetZaruzUdidiza();
    EXPECT_EQ(gp->zu_cell1, 7);
    EXPECT_EQ(gp->zu_cell2, 8);
}

TEST_F(GamePlayTest, Round2OpeningSeat)
{
    struct Case
    {
        float m0, m1, m2;
        std::set<int> seats;
    };
    // The seat with the least money opens, and ties are drawn at random. Amounts are compared
    // without their fraction: 99.9 and 99 both count as 99, so seats 0 and 1 are tied.
    for (const Case& c : {Case{300, 300, 200, {2}}, Case{200, 300, 200, {0, 2}}, Case{99.9f, 99, 500, {0, 1}},
                          Case{-5, 0, 0, {0}}, Case{10, 10, 10, {0, 1, 2}}})
    {
        Seat("HHH", GAME_MODE_GROUP, 2);
        Money(0, c.m0);
        Money(1, c.m1);
        Money(2, c.m2);
        std::set<int> seen;
        // Repeated calls collect every seat the draw can give. Even in a three-way tie, the chance
        // of missing a given seat 200 times is (2/3)^200, which is negligible.
        for (int i = 0; i < 200; ++i)
        {
            gp->SetRound2CurrentPlayer();
            seen.insert(gp->current_seat);
        }
        EXPECT_EQ(seen, c.seats) << c.m0 << " " << c.m1 << " " << c.m2;
    }
    // Empty seats take no part.
    Seat("H--", GAME_MODE_SINGLE, 2);
    // If an empty seat counted as having zero money, it would beat seat 0's 1000 and be chosen.
    Money(0, 1000);
    gp->SetRound2CurrentPlayer();
    EXPECT_EQ(gp->current_seat, 0);
}

TEST_F(GamePlayTest, PickingClues)
{
    Seat("H--", GAME_MODE_SINGLE, 1);
    gp->InitForAllRound();
    gp->zu_cell1 = 9; // row 1, column 3
    struct Case
    {
        int row, column;
        bool zu;
    };
    for (Case c : {Case{0, 0, false}, Case{1, 3, true}, Case{4, 5, false}})
    {
        gp->trace.clear();
        gp->row = c.row;
        gp->column = c.column;
        gp->SetState(GS_PICK_CLUE);
        EXPECT_EQ(gp->state, GS_PICK_CLUE);
        EXPECT_TRUE(Traced(c.zu ? "open:ZARUZ_UDIDIZA_ANIMATION" : "open:QUESTION_POPUP"))
            << c.row << c.column;
        EXPECT_EQ(gp->zu_in_play, c.zu);
        // A plain pick marks its cell when the question opens, but a hidden wager clue is marked
        // when its wager window opens, so the test has to take that extra step before checking the
        // cell.
        if (c.zu) gp->OpenZaruzUdidizaWindow();
        // VerifyBoardQuestion and SetBoardQuestion take the column first and the row second, the
        // reverse of how the cases here are written.
        EXPECT_TRUE(gp->VerifyBoardQuestion(c.column, c.row));
        gp->zu_in_play = false;
    }
    EXPECT_EQ(gp->clues_used, 3);
    // A played cell changes nothing: no state, no animation, no right-slot draw.
    gp->trace.clear();
    // 77 lies outside the valid slots 0 to 3, so any draw at all would be noticed.
    gp->right_slot = 77;
    gp->row = 0;
    gp->column = 0;
    int before = rand();
    srand(99);
    EXPECT_FALSE(gp->GetBoardQuestion());
    EXPECT_TRUE(gp->trace.empty());
    EXPECT_EQ(gp->right_slot, 77);
    (void)before;
    // Outside the clue cells nothing is played either.
    gp->row = -1;
    EXPECT_FALSE(gp->GetBoardQuestion());
    gp->row = 5;
    // Rows run from 0 to 4, so this is the first one past the board, as -1 was the one before it.
    EXPECT_FALSE(gp->GetBoardQuestion());
    // The cheat makes every pick a Zaruz Udidiza.
    gp->all_zu = true;
    // These are row 3, columns 2 to 4: cells not yet played and different from the hidden one at
    // 9, so only the cheat can turn them into wager clues.
    for (int cell : {20, 21, 22})
    {
        gp->trace.clear();
        gp->row = cell / 6;
        gp->column = cell % 6;
        EXPECT_TRUE(gp->GetBoardQuestion());
        EXPECT_TRUE(Traced("open:ZARUZ_UDIDIZA_ANIMATION"));
    }
}

TEST_F(GamePlayTest, Round2HiddenWagerCluesAreUsedAndTheRoundEndsOnItsThirtiethClue)
{
    // While a hidden wager clue bursts out of its cell the board's cursor goes on moving the row and
    // column fields (onto the category band, another clue or nowhere): the wager window still plays
    // and marks the picked cell, and round 2 ends on its thirtieth clue.
    struct Cursor
    {
        int row, column;
    };
    // The hidden cells 12 and 17 come up at picks 6 and 11. By then cell 0 has been played, but
    // cell 29, which is row 4, column 5, is not due until pick 17. Marking the cell under the
    // cursor would thus either lose a count or use up a clue too early.
    for (Cursor moved : {Cursor{-1, 2}, Cursor{4, 5}, Cursor{0, 0}, Cursor{-1, -1}})
    {
        Seat("H--", GAME_MODE_SINGLE, 2);
        gp->InitForAllRound();
        gp->zu_cell1 = 12; // $1200 of the first column
        gp->zu_cell2 = 17; // $1200 of the last column
        int zu_played = 0;
        for (int pick = 0; pick < GAMEPLAY_CELLS; ++pick)
        {
            // 7 and 30 share no factor, so the multiples of 7 modulo 30 reach every cell exactly
            // once: 0, 7, 14, 21, 28, 5, 12 and so on.
            const int cell = (pick * 7) % GAMEPLAY_CELLS; // every cell once, not in board order
            gp->trace.clear();
            gp->row = cell / 6;
            gp->column = cell % 6;
            gp->SetState(GS_PICK_CLUE);
            const bool zu = cell == 12 || cell == 17;
            ASSERT_EQ(Traced("open:ZARUZ_UDIDIZA_ANIMATION"), zu) << cell;
            if (zu)
            {
                gp->row = moved.row;
                gp->column = moved.column;
                gp->OpenZaruzUdidizaWindow();
                // Opening the window must put back the picked row and column, because later steps
                // such as judging find the clue's category through these fields.
                EXPECT_EQ(gp->row, cell / 6) << cell;
                EXPECT_EQ(gp->column, cell % 6);
                ++zu_played;
            }
            EXPECT_TRUE(gp->VerifyBoardQuestion(cell % 6, cell / 6)) << cell << " moved " << moved.row;
            // The count must grow by one on each pick, hidden clues included. If one went
            // uncounted, the thirtieth clue would leave clues_used at 29 and the round would not
            // end.
            EXPECT_EQ(gp->clues_used, pick + 1) << cell;
            gp->zu_in_play = false;
            gp->trace.clear();
            gp->SetState(GS_CLUE_DONE);
            EXPECT_EQ(Traced("replace:END_ROUND_POPUP"), pick == GAMEPLAY_CELLS - 1) << pick;
        }
        EXPECT_EQ(zu_played, 2);
        // A played hidden wager cell cannot be picked again as a plain clue.
        for (int cell : {12, 17})
        {
            gp->row = cell / 6;
            gp->column = cell % 6;
            EXPECT_FALSE(gp->GetBoardQuestion());
        }
    }
}

TEST_F(GamePlayTest, ACellCountsOnce)
{
    Seat("H--", GAME_MODE_SINGLE, 1);
    gp->InitForAllRound();
    // Marking a cell that is already used must leave the count alone, or a round could end before
    // all its clues were played.
    gp->SetBoardQuestion(2, 3);
    gp->SetBoardQuestion(2, 3);
    EXPECT_EQ(gp->clues_used, 1);
    // A column outside the board is ignored and not counted.
    gp->SetBoardQuestion(-1, 0);
    EXPECT_EQ(gp->clues_used, 1);
}

TEST_F(GamePlayTest, RightSlotIsUniform)
{
    Seat("H--", GAME_MODE_SINGLE, 1);
    int count[4] = {0, 0, 0, 0};
    for (int i = 0; i < 4000; ++i)
    {
        // The same cell is picked on every pass, so its used bit has to be cleared first.
        // Otherwise GetBoardQuestion would refuse from the second pass on and draw nothing.
        ResetBitArray(gp->used_cells, 0);
        gp->row = 0;
        gp->column = 0;
        ASSERT_TRUE(gp->GetBoardQuestion());
        ASSERT_GE(gp->right_slot, 0);
        ASSERT_LT(gp->right_slot, 4);
        ++count[gp->right_slot];
        gp->trace.clear();
    }
    for (int c : count)
    {
        // 4000 draws over four slots average 1000 each, with a standard deviation of about 27, so
        // a margin of 150 leaves a uniform draw very unlikely to fail.
        EXPECT_GT(c, 850);
        EXPECT_LT(c, 1150);
    }
}

TEST_F(GamePlayTest, ThirtiethClueEndsTheRound)
{
    for (int mode : {GAME_MODE_SINGLE, GAME_MODE_MIXED, GAME_MODE_CLUE_OF_THE_DAY})
    {
        Seat(mode == GAME_MODE_MIXED ? "HCC" : "H--", mode, 1);
        gp->InitForAllRound();
        // This uses cells 0 to 28 and leaves just row 4, column 5, so the same state can be
        // checked one clue before the end and again at the end.
        for (int cell = 0; cell < 29; ++cell)
            gp->SetBoardQuestion(cell % 6, cell / 6);
        gp->trace.clear();
        gp->SetState(GS_CLUE_DONE);
        EXPECT_TRUE(Traced("close")) << mode;
        EXPECT_FALSE(Traced("replace:END_ROUND_POPUP"));
        gp->SetBoardQuestion(5, 4);
        gp->trace.clear();
        gp->SetState(GS_CLUE_DONE);
        // In this mode the finished board skips the end-of-round popup and moves straight on, from
        // round 1 to round 2.
        if (mode == GAME_MODE_CLUE_OF_THE_DAY)
        {
            EXPECT_EQ(gp->round, 2); // state 6 entered directly
            EXPECT_FALSE(Traced("replace:END_ROUND_POPUP"));
        }
        else
            EXPECT_TRUE(Traced("replace:END_ROUND_POPUP")) << mode;
        EXPECT_EQ(gp->state, GS_CLUE_DONE);
    }
}

TEST_F(GamePlayTest, State15EndOfGameChecks)
{
    struct Case
    {
        int mode;
        float money;
        bool lost;
    };
    // The thresholds differ by mode. The clue of the day is lost below 1, so 0.5 loses and 1 does
    // not, while a single-player game is lost only below zero and goes on with exactly 0.
    for (Case c : {Case{GAME_MODE_CLUE_OF_THE_DAY, 0, true}, Case{GAME_MODE_CLUE_OF_THE_DAY, 0.5f, true},
                   Case{GAME_MODE_CLUE_OF_THE_DAY, 1, false}, Case{GAME_MODE_SINGLE, 0, false},
                   Case{GAME_MODE_SINGLE, -1, true}, Case{GAME_MODE_SINGLE, 10, false}})
    {
        Seat("H--", c.mode, 3);
        Money(0, c.money);
        gp->trace.clear();
        gp->SetState(GS_CLUE_DONE);
        EXPECT_EQ(Traced("replace:END_GAME_LOST_POPUP"), c.lost) << c.mode << " " << c.money;
    }
    // Round 4 is the tie-break. Finishing a clue there brings up the tie-break message rather than
    // an end-of-game popup.
    Seat("HHH", GAME_MODE_GROUP, 4);
    gp->trace.clear();
    gp->SetState(GS_CLUE_DONE);
    EXPECT_TRUE(Traced("replace:TIEBREAK_MSG_POPUP"));
}

// ---- Buzzing ----

TEST_F(GamePlayTest, BuzzLockoutAndAnsweredSeats)
{
    Seat("HHH", GAME_MODE_GROUP, 1);
    gp->row = 0;
    gp->column = 0;
    gp->SetState(GS_OPEN_QUESTION);
    // Opening a question leaves the responses closed. Until answers_open is set, a press counts as
    // early.
    EXPECT_FALSE(gp->answers_open);
    // An early press locks the seat.
    gp->buzz_latch = true;
    // A true result means that the seat exists, not that it won the clue. The latch tells the
    // difference: a refused press drops it, and the winning press further down keeps it.
    EXPECT_TRUE(gp->VerifyPlayerKey(1));
    EXPECT_EQ(gp->seats[1]->player_state, PLAYER_STATE_LOCKED);
    EXPECT_FALSE(gp->buzz_latch);
    gp->answers_open = true;
    // While locked its presses are ignored.
    gp->trace.clear();
    gp->buzz_latch = true;
    EXPECT_TRUE(gp->VerifyPlayerKey(1));
    EXPECT_FALSE(gp->buzz_latch);
    EXPECT_FALSE(Traced("replace:ANSWER_POPUP"));
    // The lockout's end makes it able to buzz again (the seat comes in a field of its own).
    gp->buzz_seat = 1;
    // The seat whose lockout ended is passed in buzz_seat, so current_seat need not be disturbed
    // by a timer that runs out.
    gp->SetState(GS_LOCK_OUT_ENDED);
    EXPECT_EQ(gp->seats[1]->player_state, PLAYER_STATE_MAY_BUZZ);
    // A seat that answered stays out even after its lockout ends.
    gp->seats[2]->player_state = PLAYER_STATE_ANSWERED;
    gp->buzz_seat = 2;
    gp->SetState(GS_LOCK_OUT_ENDED);
    EXPECT_EQ(gp->seats[2]->player_state, PLAYER_STATE_ANSWERED);
    gp->trace.clear();
    EXPECT_TRUE(gp->VerifyPlayerKey(2));
    EXPECT_FALSE(Traced("replace:ANSWER_POPUP"));
    // A seat that may buzz wins the clue.
    gp->trace.clear();
    gp->buzz_latch = true;
    EXPECT_TRUE(gp->VerifyPlayerKey(1));
    EXPECT_EQ(gp->current_seat, 1);
    EXPECT_TRUE(gp->buzz_latch);
    EXPECT_TRUE(Traced("question:paused"));
    EXPECT_TRUE(Traced("replace:ANSWER_POPUP"));
    // An empty seat is refused.
    gp->seats[0] = nullptr;
    // False is kept for an index with no player behind it: an emptied seat, or a number outside 0
    // to 2.
    EXPECT_FALSE(gp->VerifyPlayerKey(0));
    EXPECT_FALSE(gp->VerifyPlayerKey(3));
    EXPECT_FALSE(gp->VerifyPlayerKey(-1));
}

TEST_F(GamePlayTest, ComputerSeatKeysAreIgnored)
{
    Seat("HCC", GAME_MODE_MIXED, 1);
    gp->answers_open = true;
    gp->buzz_latch = true;
    gp->trace.clear();
    // A key press for a computer's seat is swallowed like one from a locked seat: it returns true,
    // drops the latch and opens no window.
    EXPECT_TRUE(gp->VerifyPlayerKey(2));
    EXPECT_FALSE(gp->buzz_latch);
    EXPECT_FALSE(Traced("replace:ANSWER_POPUP"));
    // Its buzz timer's end goes through state 37 to the answer window.
    gp->current_seat = 2;
    // The timer path takes the buzzing seat from current_seat, so that field has to be set before
    // the state is entered.
    gp->SetState(GS_AI_BUZZ);
    EXPECT_EQ(gp->state, GS_AI_BUZZ);
    EXPECT_TRUE(Traced("replace:ANSWER_POPUP"));
}

TEST_F(GamePlayTest, QuestionValueAndCells)
{
    Seat("HHH", GAME_MODE_GROUP, 2);
    gp->row = 3;
    gp->column = 4;
    gp->current_seat = 1;
    gp->SetState(GS_OPEN_QUESTION);
    // Each seat gets the clue's value as its wager, since any of them may buzz. In round 2, row 3
    // is worth 400 * (3 + 1) = 1600.
    for (int s = 0; s < 3; ++s)
        EXPECT_EQ(gp->seats[s]->wager, 1600);
    // A buzz overwrites current_seat, so the seat that picked the clue is kept separately in
    // chooser.
    EXPECT_EQ(gp->chooser, 1);
    EXPECT_TRUE(gp->VerifyBoardQuestion(4, 3));
    EXPECT_EQ(gp->clues_used, 1);
    // A tile without a value is worth nothing.
    strcopy(gp->puzzle.phases[1].categories[0].tiles[0].value, nullptr);
    // The phases are indexed by round - 1, so the value cleared in phases[1] belongs to round 2,
    // at the row and column set here.
    gp->row = 0;
    gp->column = 0;
    gp->SetState(GS_OPEN_QUESTION);
    EXPECT_EQ(gp->seats[0]->wager, 0);
}

// ---- Judging ----

struct JudgeCase
{
    int mode;
    int round;
    bool zu;            // a Zaruz Udidiza is in play (single responder)
    int wrong_before;   // wrong answers before this response
    int response;       // chosen slot (-1 time out); the right slot is 2
    const char* window; // window that replaces the answer window ("" none)
    bool handed_back;   // the question goes back to the other seats
    float money_change; // of the current seat (clue value 400)
};

TEST_F(GamePlayTest, JudgingTable)
{
    // A miss is handed back in group and mixed play when no hidden wager clue is in play, the
    // round is not 4 and fewer than two misses came before. A wrong slot opens the wrong-answer
    // window if handed back or in the tie-break, otherwise the bad-answer one. A time-out has its
    // own window either way. The rows with three earlier misses show that the limit is not an
    // exact match on two.
    const JudgeCase cases[] = {
        {GAME_MODE_SINGLE, 1, false, 0, 2, "replace:GOOD_ANSWER_POPUP", false, 400},
        {GAME_MODE_SINGLE, 1, false, 0, 1, "replace:BAD_ANSWER_POPUP", false, -400},
        {GAME_MODE_SINGLE, 1, false, 0, -1, "replace:ANSWER_TIME_OUT_POPUP", false, -400},
        {GAME_MODE_CLUE_OF_THE_DAY, 3, false, 0, 0, "replace:BAD_ANSWER_POPUP", false, -400},
        {GAME_MODE_GROUP, 1, false, 0, 0, "replace:WRONG_ANSWER_POPUP", true, -400},
        {GAME_MODE_GROUP, 1, false, 1, 0, "replace:WRONG_ANSWER_POPUP", true, -400},
        {GAME_MODE_GROUP, 1, false, 2, 0, "replace:BAD_ANSWER_POPUP", false, -400},
        {GAME_MODE_GROUP, 1, false, 3, 0, "replace:BAD_ANSWER_POPUP", false, -400},
        {GAME_MODE_MIXED, 2, false, 1, -1, "replace:ANSWER_TIME_OUT_POPUP", true, -400},
        {GAME_MODE_MIXED, 2, false, 2, -1, "replace:ANSWER_TIME_OUT_POPUP", false, -400},
        {GAME_MODE_GROUP, 4, false, 0, 2, "replace:GOOD_ANSWER_POPUP", false, 0},
        {GAME_MODE_MIXED, 2, true, 0, 3, "replace:BAD_ANSWER_POPUP", false, -400},
        {GAME_MODE_MIXED, 2, false, 0, -1, "replace:ANSWER_TIME_OUT_POPUP", true, -400},
        {GAME_MODE_MIXED, 2, false, 3, -1, "replace:ANSWER_TIME_OUT_POPUP", false, -400},
        {GAME_MODE_COMPUTER, 1, true, 0, -1, "replace:ANSWER_TIME_OUT_POPUP", false, -400},
        {GAME_MODE_COMPUTER, 1, true, 0, 2, "replace:GOOD_ANSWER_POPUP", false, 400},
        {GAME_MODE_GROUP, 4, false, 0, 1, "replace:WRONG_ANSWER_POPUP", false, -400},
        {GAME_MODE_GROUP, 4, false, 3, -1, "replace:ANSWER_TIME_OUT_POPUP", false, -400},
        {0, 1, false, 0, 1, "", false, -400},
    };
    for (const JudgeCase& c : cases)
    {
        Seat("HHH", c.mode, c.round);
        gp->current_seat = 0;
        gp->seats[0]->wager = 400;
        gp->seats[0]->chosen_slot = c.response;
        gp->right_slot = 2;
        gp->wrong_answers = c.wrong_before;
        gp->zu_in_play = c.zu;
        gp->single_responder = c.zu;
        // A value other than -1 is planted so that the reset during judging can be seen.
        gp->answer_window = 1;
        gp->tiebreak_misses = 0;
        gp->trace.clear();
        gp->SetState(GS_JUDGE);
        std::string ctx = std::to_string(c.mode) + "/" + std::to_string(c.round) + "/" +
                          std::to_string(c.wrong_before) + "/" + std::to_string(c.response);
        // Mode 0 expects an empty name: no window follows the response, although the money, the
        // counters and the seat's state still change.
        EXPECT_EQ(LastWindow(), c.window) << ctx;
        EXPECT_EQ(Traced("question:handed_back"), c.handed_back) << ctx;
        float change = c.round == 4 ? 0 : c.money_change;
        if (c.round != 4)
        {
            EXPECT_EQ(MoneyOf(0), change) << ctx;
        }
        EXPECT_EQ(gp->answer_window, -1);
        // A time-out counts as a response too, so the total is 1 in every row.
        EXPECT_EQ(gp->seats[0]->GetTempParameter(TEMP_RESPONSES), 1);
        bool right = c.response == 2;
        // A correct responder stays able to buzz, while a miss shuts the seat out for the rest of
        // the clue.
        EXPECT_EQ(gp->seats[0]->player_state, right ? PLAYER_STATE_MAY_BUZZ : PLAYER_STATE_ANSWERED) << ctx;
        EXPECT_EQ(gp->wrong_answers, c.wrong_before + (right ? 0 : 1)) << ctx;
        if (c.round == 4)
        {
            // In the tie-break, misses are also counted in tiebreak_misses, whether by a wrong
            // slot or a time-out, and right answers leave it at zero.
            EXPECT_EQ(gp->tiebreak_misses, c.mode ? (right ? 0 : 1) : 0) << ctx;
        }
    }
}

TEST_F(GamePlayTest, ZaruzUdidizaRightCountsTrueOnlyForTheWholeAmount)
{
    struct Case
    {
        int wager;
        int zu_max;
        float true_zu;
    };
    // The wager must equal zu_max to count as a true one. With 999 out of 1000 the answer still
    // earns its money and the right-answer counts, but TEMP_TRUE_ZU stays 0.
    for (Case c : {Case{1000, 1000, 1}, Case{999, 1000, 0}, Case{2500, 2500, 1}})
    {
        Seat("H--", GAME_MODE_SINGLE, 1);
        gp->zu_in_play = true;
        gp->single_responder = true;
        gp->zu_max = c.zu_max;
        gp->seats[0]->wager = c.wager;
        gp->right_slot = 1;
        gp->seats[0]->chosen_slot = 1;
        // The category figures are stored by round - 1 and column, so column has to be set before
        // judging for the result to land in [0][2].
        gp->column = 2;
        gp->SetState(GS_JUDGE);
        EXPECT_EQ(gp->seats[0]->GetTempParameter(TEMP_ZU_RIGHT), 1);
        EXPECT_EQ(gp->seats[0]->GetTempParameter(TEMP_TRUE_ZU), c.true_zu);
        EXPECT_EQ(MoneyOf(0), c.wager);
        EXPECT_EQ(gp->seats[0]->category_money[0][2], c.wager);
        EXPECT_EQ(gp->seats[0]->category_sweeps[0][2], 1);
        EXPECT_EQ(gp->seats[0]->GetTempParameter(TEMP_RIGHT), 1);
    }
}

TEST_F(GamePlayTest, ThreeWrongThenTheClueEnds)
{
    // Three seats answer wrong one after another; the first two are handed back, the third ends the
    // clue (no seat is left to buzz) and state 15 lets everybody buzz again on the next clue.
    Seat("HHH", GAME_MODE_GROUP, 1);
    gp->row = 0;
    gp->column = 0;
    gp->SetState(GS_OPEN_QUESTION);
    gp->answers_open = true;
    gp->right_slot = 3;
    for (int s = 0; s < 3; ++s)
    {
        // answers_open is set once, before the loop. A hand-back must leave it open, or the next
        // seat's press would count as early and current_seat would not change to that seat.
        ASSERT_TRUE(gp->VerifyPlayerKey(s));
        ASSERT_EQ(gp->current_seat, s);
        gp->seats[s]->chosen_slot = 0;
        gp->trace.clear();
        gp->SetState(GS_JUDGE);
        EXPECT_EQ(LastWindow(), s < 2 ? "replace:WRONG_ANSWER_POPUP" : "replace:BAD_ANSWER_POPUP");
        EXPECT_EQ(gp->hand_back, s < 2);
        EXPECT_EQ(gp->seats[s]->player_state, PLAYER_STATE_ANSWERED);
        // Each seat loses the full value of the clue, which is 200 for the top row of round 1,
        // however many seats missed before it.
        EXPECT_EQ(MoneyOf(s), -200);
    }
    // Nobody may buzz now.
    for (int s = 0; s < 3; ++s)
    {
        gp->trace.clear();
        // The return value is left unchecked because it is true even for an ignored press. The
        // absence of the answer window is what proves that the press had no effect.
        gp->VerifyPlayerKey(s);
        EXPECT_FALSE(Traced("replace:ANSWER_POPUP"));
    }
    gp->SetState(GS_CLUE_DONE);
    for (int s = 0; s < 3; ++s)
        EXPECT_EQ(gp->seats[s]->player_state, PLAYER_STATE_MAY_BUZZ);
}

TEST_F(GamePlayTest, ComputerResponseIsDrawn)
{
    tTestAI sure;
    sure.guess = 100;
    Seat("HCC", GAME_MODE_MIXED, 1, sure);
    gp->current_seat = 1;
    gp->seats[1]->wager = 200;
    // For a human seat, -1 would be judged as a time-out. For a computer seat, judging first draws
    // a response, and with guess at 100 it comes out right here.
    gp->seats[1]->chosen_slot = -1;
    gp->right_slot = 0;
    gp->responses_left = 4;
    gp->SetState(GS_JUDGE);
    EXPECT_EQ(LastWindow(), "replace:GOOD_ANSWER_POPUP");
    EXPECT_EQ(MoneyOf(1), 200);
}

TEST_F(GamePlayTest, ClueOfTheDayJudgedThroughState22)
{
    // The day's clue is opened by state 22, so its judging books the clue-of-the-day money only.
    for (auto c : {std::make_pair(true, 500.0f), std::make_pair(false, -500.0f)})
    {
        Seat("H--", GAME_MODE_CLUE_OF_THE_DAY, 3);
        strcopy(gp->clue_of_the_day_category.tiles[0].value, "500");
        gp->trace.clear();
        gp->SetState(GS_CLUE_OF_THE_DAY_QUESTION);
        EXPECT_EQ(LastWindow(), "replace:ANSWER_POPUP");
        // The tile's text "500" becomes the wager. The state goes directly to the answer window
        // because with a single player there is nothing to buzz for.
        EXPECT_EQ(gp->seats[0]->wager, 500);
        // The slot is chosen after the state has run and is taken relative to right_slot, so the
        // test holds whatever slot is right. Adding 1 modulo 4 gives a wrong slot in every case,
        // such as 3 becoming 0.
        gp->seats[0]->chosen_slot = c.first ? gp->right_slot : (gp->right_slot + 1) % 4;
        gp->SetState(GS_JUDGE);
        EXPECT_EQ(gp->seats[0]->GetTempParameter(TEMP_COTD_MONEY), c.second);
        EXPECT_EQ(MoneyOf(0), 0);
        EXPECT_EQ(LastWindow(), c.first ? "replace:GOOD_ANSWER_POPUP" : "replace:BAD_ANSWER_POPUP");
    }
}

TEST_F(GamePlayTest, ClueOfTheDayMoney)
{
    Seat("H--", GAME_MODE_CLUE_OF_THE_DAY, 3);
    for (auto c : {std::make_pair(1, 500.0f), std::make_pair(0, -500.0f)})
    {
        gp->seats[0]->SetTempParameter(TEMP_MONEY, 0);
        // Setting the field by hand lets AnalyzePlayerAnswer be tested by itself: with this state
        // the amount goes to the clue-of-the-day figure and the ordinary money stays at zero.
        gp->state = GS_CLUE_OF_THE_DAY_QUESTION;
        gp->seats[0]->wager = 500;
        gp->right_slot = 1;
        gp->seats[0]->chosen_slot = c.first;
        gp->current_seat = 0;
        gp->AnalyzePlayerAnswer();
        // The seat is not reset between the two passes, so the second also shows that the amount
        // is overwritten: adding would give 500 - 500 = 0, not -500.
        EXPECT_EQ(gp->seats[0]->GetTempParameter(TEMP_COTD_MONEY), c.second);
        EXPECT_EQ(MoneyOf(0), 0);
    }
    // Elsewhere money moves and the last change is recorded.
    gp->state = GS_JUDGE;
    gp->UpdateMoney(gp->seats[0], 300);
    gp->UpdateMoney(gp->seats[0], -100);
    EXPECT_EQ(MoneyOf(0), 200);
    // After +300 and -100 this reads 200, the same as the balance, and not the last step of -100.
    EXPECT_EQ(gp->seats[0]->GetTempParameter(TEMP_LAST_MONEY), 200);
}

// ---- Category names ----

TEST_F(GamePlayTest, CategoryNameMarkup)
{
    struct Case
    {
        const char* in;
        const char* formatted;
        std::vector<std::string> lines;
    };
    // The two forms treat the marks differently. The single string drops one leading # and turns ^
    // into a hyphen. The line form turns each leading # into a line holding just a hyphen, and
    // breaks after the hyphen that replaces ^. So ##A gives "#A" in one and "-", "-", "A" in the
    // other.
    const Case cases[] = {
        {"#WORLD^CAPITALS", "WORLD-CAPITALS", {"-", "WORLD-", "CAPITALS"}},
        {"##A", "#A", {"-", "-", "A"}},
        {"PLAIN", "PLAIN", {"PLAIN"}},
        {"", "", {}},
    };
    for (const Case& c : cases)
    {
        char out[256];
        // The call also succeeds for an empty name, which simply gives an empty string.
        EXPECT_TRUE(gp->FormatCategNameHyphen(out, c.in));
        EXPECT_STREQ(out, c.formatted) << c.in;
        strcopy(gp->puzzle.phases[0].categories[1].name, c.in);
        gp->round = 1;
        gp->mode = GAME_MODE_SINGLE;
        EXPECT_STREQ(gp->GetCategoryNameFormated(1), c.formatted) << c.in;
        text t;
        EXPECT_TRUE(gp->FormatTextHphenUp(&t, c.in));
        std::vector<std::string> got;
        // Null entries in the line list are skipped, so only lines with text are compared.
        for (uint32_t i = 0; i < t.lines.Count(); ++i)
            if (t.lines[(int)i]) got.push_back(t.lines[(int)i]);
        EXPECT_EQ(got, c.lines) << c.in;
    }
    // A very long name is cut, never overrun.
    std::string long_name(600, 'X');
    char out[256];
    gp->FormatCategNameHyphen(out, long_name.c_str());
    // The buffer holds 256 characters, so 255 are left for the name once the terminator is
    // counted.
    EXPECT_EQ(strlen(out), 255u);
    text t;
    gp->FormatTextHphenUp(&t, long_name.c_str());
    // The line form has a larger limit of its own: the first line of the 600-character name is cut
    // to 283.
    EXPECT_EQ(strlen(t.lines[0]), 283u);
}

TEST_F(GamePlayTest, ClueTextsOfTheCurrentRound)
{
    Seat("H--", GAME_MODE_SINGLE, 2);
    // The arguments are column, then row. In round 2, row 4 is worth 400 * 5 = 2000.
    EXPECT_STREQ(gp->GetTileName(3, 4), "2000");
    EXPECT_STREQ(gp->GetCategoryName(5), "CAT1_5");
    // With two arguments the first is the phase index and the second the column, so this reads the
    // third phase regardless of the current round. Index 3 is past the end and gives null.
    EXPECT_STREQ(gp->GetCategoryName(2, 0), "CAT2_0");
    EXPECT_EQ(gp->GetCategoryName(3, 0), nullptr);
    EXPECT_EQ(gp->GetTileName(6, 0), nullptr);
    EXPECT_EQ(gp->GetTileName(0, 5), nullptr);
    EXPECT_EQ(gp->GetMisleadName(0, 0, 3), nullptr);
    // Outside clue-of-the-day mode this getter has no clue to offer and returns null. The same
    // call style works once the mode is switched below.
    EXPECT_EQ(gp->GetQuestionNameCOTD(0, 0, 0), nullptr);
    // The clue of the day reads its own category and tile whatever the column and row.
    gp->mode = GAME_MODE_CLUE_OF_THE_DAY;
    strcopy(gp->clue_of_the_day_category.name, "DAY");
    strcopy(gp->clue_of_the_day_category.tiles[3].questions[0].question, "Q3");
    strcopy(gp->clue_of_the_day_category.tiles[3].value, "800");
    gp->cotd_tile = 3;
    EXPECT_STREQ(gp->GetCategoryName(4), "DAY");
    // Column 5 and row 0 are ignored here, and the tile comes from cotd_tile, which is 3.
    EXPECT_STREQ(gp->GetQuestionName(5, 0, 0), "Q3");
    EXPECT_STREQ(gp->GetQuestionNameCOTD(5, 3, 0), "Q3");
    EXPECT_STREQ(gp->GetTileName(5, 3), "800");
}

// ---- A whole single-player game through the states ----

TEST_F(GamePlayTest, WholeSinglePlayerGame)
{
    tQuandrixPlayer* me = Make(false);
    GAME.players.SetSelectedPlayer(me, 0);
    gp->SetState(GS_START_SINGLE_PLAYER);
    ASSERT_EQ(gp->round, 1);
    // The counts are indexed by round number, so element 0 is not used.
    int zu_seen[3] = {0, 0, 0};
    float expected = 0;
    for (int round = 1; round <= 2; ++round)
    {
        ASSERT_EQ(gp->round, round);
        gp->SetState(GS_ROUND_MESSAGE);
        EXPECT_EQ(LastWindow(), "replace:HIDDEN_ZARUZ_UDIDIZA_POPUP");
        gp->SetState(GS_FILL_BOARD);
        gp->SetState(GS_BOARD_FILLED);
        gp->SetState(GS_CATEGORIES_SHOWN);
        for (int cell = 0; cell < 30; ++cell)
        {
            gp->trace.clear();
            gp->row = cell / 6;
            gp->column = cell % 6;
            gp->SetState(GS_PICK_CLUE);
            // Every third cell is answered wrong, starting with cell 0. The game therefore opens
            // with a loss and goes through negative money before the right answers, two out of
            // three, pull it up.
            bool right = cell % 3 != 0;
            if (gp->zu_in_play)
            {
                ++zu_seen[round];
                gp->OpenZaruzUdidizaWindow();
                int limit = 0;
                // The wager is everything the player has, but at least 5, so a player at -200
                // still bets 5.
                int wager = TruncatedMoney(me) > 5 ? TruncatedMoney(me) : 5;
                ASSERT_EQ(gp->CheckZaruzUdidizaWager(wager, &limit), WAGER_OK);
                me->wager = wager;
                // A hidden wager clue belongs to the player who picked it, so the answer window
                // opens without a buzz.
                gp->SetState(GS_OPEN_ANSWER);
            }
            else
            {
                EXPECT_EQ(LastWindow(), "open:QUESTION_POPUP");
                gp->answers_open = true;
                ASSERT_TRUE(gp->VerifyPlayerKey(0));
            }
            EXPECT_EQ(LastWindow(), "replace:ANSWER_POPUP");
            // On either path the amount at stake is already in wager: the clue's value from
            // opening the question, or the player's own bet. It is read before judging so the
            // expected balance does not depend on what judging leaves there.
            int value = me->wager;
            me->chosen_slot = right ? gp->right_slot : (gp->right_slot + 1) % 4;
            gp->SetState(GS_JUDGE);
            expected += right ? value : -value;
            EXPECT_EQ(MoneyOf(0), expected) << round << " " << cell;
            EXPECT_EQ(LastWindow(), right ? "replace:GOOD_ANSWER_POPUP" : "replace:BAD_ANSWER_POPUP");
            // Each pass clears this by hand. Left set, it would make the next plain clue look like
            // a hidden wager clue.
            gp->zu_in_play = false;
            // State 13 follows a right answer and state 14 a wrong one, before the clue is closed.
            gp->SetState(right ? 13 : 14);
            gp->SetState(GS_CLUE_DONE);
        }
        EXPECT_EQ(LastWindow(), "replace:END_ROUND_POPUP");
        gp->SetState(GS_NEXT_ROUND);
    }
    // Every cell of each round was played, so these are the exact numbers of hidden wager clues
    // placed: one in round 1 and two in round 2.
    EXPECT_EQ(zu_seen[1], 1);
    EXPECT_EQ(zu_seen[2], 2);
    // The final round needs money to bet, so the checks below make no sense unless the player
    // finished ahead.
    ASSERT_GT(TruncatedMoney(me), 0);
    // With money the single player goes on to the final round.
    EXPECT_EQ(gp->round, 3);
    // The trace was last cleared at round 2's last cell, so this screen change comes from entering
    // round 3. In the mixed game of RoundChangesThroughState6 the same step shows the wrap-up
    // instead.
    EXPECT_TRUE(Traced("screen:GAME_SCREEN"));
    EXPECT_EQ(gp->current_seat, -1);
    gp->SetState(GS_ROUND_MESSAGE);
    EXPECT_EQ(LastWindow(), "replace:CATEGORY_TITLE_POPUP");
    gp->SetState(GS_ADVANCE_TO_FINAL);
    EXPECT_EQ(LastWindow(), "replace:FINAL_QUANDRIX_POPUP");
    int limit = 0;
    int all_in = TruncatedMoney(me);
    ASSERT_EQ(gp->CheckFinalQuandrixWager(all_in, &limit), WAGER_OK);
    me->wager = all_in;
    // The same state is entered twice and moves on one window each time: first from the category
    // title to the wager, then, once a wager is set, to the answer.
    gp->SetState(GS_ADVANCE_TO_FINAL);
    EXPECT_EQ(LastWindow(), "replace:FINAL_QUANDRIX_ANSWER_POPUP");
    me->chosen_slot = gp->right_slot;
    // The final question is settled here rather than through GS_JUDGE, and the wager is not paid
    // by this call. The test adds it itself before the wrap-up.
    EXPECT_TRUE(gp->OpenFinalQuandrixAnswers());
    EXPECT_EQ(LastWindow(), "replace:FINAL_QUANDRIX_CORRECT");
    EXPECT_TRUE(Traced("anim:right_special"));
    // The results windows move the money, then the wrap-up of kind 1 books the win.
    gp->UpdateMoney(me, (float)me->wager);
    gp->wrap_up_kind = 1;
    gp->WrapUpStats();
    EXPECT_EQ(me->GetParameter(12), 1);
    EXPECT_EQ(me->GetParameter(17), 1);
    // The 61 equals the 30 clues of each of the two boards plus the final question.
    EXPECT_EQ(me->GetParameter(20), 61);
    // The whole balance was bet and won, so the booked amount is all_in + all_in.
    EXPECT_EQ(me->GetParameter(1), 2 * all_in);
    // The global selection is cleared again, so that later tests start without a selected profile.
    GAME.players.SetSelectedPlayer(nullptr, 0);
}
