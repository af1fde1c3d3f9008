// Whole games of the real program under an X server, played only by real clicks and keys, with the
// game's draws scripted so that every run plays the same game: a solo game from the main menu to the
// end popup and back (clues right, wrong and timed out, the hidden wager clue with a refused and a
// typed wager, round 2, the final, the wrap-up), its statistics and high score kept over a restart;
// pause and resume during a question and an answer, and leaving a game from the pause popup; a game
// against two computer players, who buzz, pick, wager and respond by themselves; and a group game of
// two buzzing seats (A and G) that ends level and is decided by a tie-break.
// The tests follow the game through its log (each state it enters and each window it opens) and save
// screenshots as e2e-game-<step>.png in <build>/screenshots.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "GameKit.h"
#include "Screenshots.h"
#include "game/profile/Game.h"
#include "game/profile/HighScores.h"
#include "game/profile/Players.h"

namespace
{

using namespace e2e;

const std::string kProgram = std::string(QX_TREE_DIR) + "/bin/quandrix";
const std::string kToday = "QX_TODAY=2027-01-03";

// The clues of round 1 the solo game plays before it ends the round with the developer key.
const int kSoloRound1Clues = 8;

// The draws of a solo game: the start's fifteen (for the game's categories; all different, so that
// none is drawn again), round 1's hidden wager cells (row 1, column 1; the second is not used in
// round 1), a right response in the first place (every draw below is 0 modulo 4) for each clue played
// of round 1, round 2's two hidden wager cells (row 2, column 1 and row 3, column 2), round 2's
// clues and the final clue, and a few more of the same.
std::string SoloDraws(int round1_clues = 30)
{
    std::string s;
    for (int i = 0; i < 15; ++i)
        s += std::to_string(i) + ",";
    s += "7,9,";
    for (int i = 0; i < round1_clues; ++i)
        s += i % 2 ? "8," : "4,";
    s += "13,20,";
    for (int i = 0; i < 41; ++i)
        s += i % 2 ? "8," : "4,";
    s += "4";
    return "QX_SCRIPTED_DRAWS=" + s;
}

// The response keys: with the draws above the right response is always the first.
const char* const kRightKey = "1";
const char* const kWrongKey = "2";

// What the player does with a clue.
enum class Move
{
    Right,   // buzzes in and gives the right response
    Wrong,   // buzzes in and gives a wrong one
    TimeOut, // lets the question's time run out
};

struct GameE2e : ::testing::Test
{
    XInputLock lock; // one program window at a time on the shared server
    std::string user;
    LogFollower trail{""}; // the program's log in the user folder's state folder
    std::unique_ptr<Program> program;
    unsigned long w = 0;

    void SetUp() override
    {
        if (!HaveDisplay()) GTEST_SKIP() << "no X display";
        if (!Exists(kProgram) || !Exists(std::string(QX_DATA_DIR) + "/Quandrix.xml"))
            GTEST_SKIP() << "the program or its data is not built";
        user = TempFolder();
        ASSERT_FALSE(user.empty());
        trail = LogFollower(user + "/state/Quandrix/log.txt");
    }
    void TearDown() override
    {
        if (program && program->Running())
        {
            SendCloseRequest(w);
            program->Wait(10000);
        }
        program.reset();
        RemoveFolder(user);
    }

    // The path of a screenshot.
    static std::string ShotPath(const std::string& step)
    {
        return ScreenshotFolder() + "/e2e-game-" + step + ".png";
    }
    // Saves what the window shows now.
    std::string Shot(const std::string& step)
    {
        const std::string path = ShotPath(step);
        Screenshot(w, path);
        return path;
    }

    // Starts the program with the extra environment and waits for its main menu.
    void Start(const std::vector<std::string>& env)
    {
        trail.Reset();
        program.reset(new Program(kProgram, user, env));
        ASSERT_GT(program->pid, 0);
        w = program->Window();
        ASSERT_NE(w, 0u);
        const std::string menu = ScreenshotFolder() + "/e2e-game-menu.png";
        ASSERT_TRUE(ClickThroughUntil(*program, w, MainMenuShown, menu)) << menu;
        Pause(1500); // the menu finishes opening
    }
    // Waits for a log line beginning with one of the texts (see LogFollower::WaitFor).
    int Wait(const std::vector<std::string>& texts, int timeout_ms = 15000)
    {
        return trail.WaitFor(texts, timeout_ms, program.get());
    }
    // Presses a key until the log shows the line; false on time-out.
    bool KeyUntil(const std::string& key, const std::string& line, int tries = 40, int gap_ms = 700)
    {
        for (int i = 0; i < tries; ++i)
        {
            Key(w, key);
            if (Wait({line}, gap_ms) == 0) return true;
        }
        return false;
    }
    // Clicks a point until the log shows the line; false on time-out.
    bool ClickUntil(int x, int y, const std::string& line, int tries = 20, int gap_ms = 1000)
    {
        for (int i = 0; i < tries; ++i)
        {
            Click(w, x, y);
            if (Wait({line}, gap_ms) == 0) return true;
        }
        return false;
    }

    // From the main menu, PLAY SOLO: on through the round's messages to the board, ready for a pick.
    void StartSolo()
    {
        trail.Skip();
        ASSERT_TRUE(ClickUntil(214, 174, "game state 1")) << trail.Tail();
        ASSERT_TRUE(WaitBoard()) << trail.Tail();
    }
    // Ends the round at once with the developer key F5, pressed only while the board is the top
    // window (its looks checked first, on a screenshot under the step name); true when the round's end
    // popup opened.
    bool EndRound(const std::string& step)
    {
        for (int i = 0; i < 20; ++i)
        {
            if (!BoardShown(Shot(step)))
            {
                Pause(500);
                continue;
            }
            trail.Skip();
            Key(w, "F5");
            if (Wait({"game: open:END_ROUND_POPUP"}, 2000) == 0) return true;
        }
        return false;
    }
    // Goes on through the start of a round (its messages, the board's filling, the category reveal)
    // until play starts.
    bool WaitBoard() { return KeyUntil("Return", "game state 33", 60, 800); }

    // Picks a clue cell and returns the window it opened ("QUESTION_POPUP" or "ZARUZ_UDIDIZA_POPUP"),
    // "" when none opened.
    std::string Pick(int column, int row)
    {
        for (int i = 0; i < 6; ++i)
        {
            trail.Skip();
            Click(w, CellX(column), CellY(row));
            const int got = Wait({"game: open:QUESTION_POPUP", "game: open:ZARUZ_UDIDIZA_POPUP"}, 4000);
            if (got == 0) return "QUESTION_POPUP";
            if (got == 1) return "ZARUZ_UDIDIZA_POPUP";
        }
        return "";
    }
    // In the question window: buzzes in with a seat's key once buzzing is open; true when the answer
    // window opened.
    bool Buzz(const std::string& seat_key = "a")
    {
        Pause(1400); // the panel opens, then buzzing opens
        for (int i = 0; i < 4; ++i)
        {
            Key(w, seat_key);
            if (Wait({"game: replace:ANSWER_POPUP"}, 1500) == 0) return true;
        }
        return false;
    }
    // In the answer window: gives a response; returns the result window (0 good, 1 bad), -1 when none.
    int Respond(const std::string& key)
    {
        Pause(700);
        Key(w, key);
        return Wait({"game: replace:GOOD_ANSWER_POPUP", "game: replace:BAD_ANSWER_POPUP"}, 5000);
    }
    // Goes on from a result window back to the board.
    bool CloseResult() { return KeyUntil("Return", "game state 15", 10, 700); }

    // Plays one ordinary clue with the move; screenshots of its windows under the step names when given.
    void PlayClue(int column, int row, Move move, const std::string& question_shot = "",
                  const std::string& answer_shot = "")
    {
        SCOPED_TRACE("clue at column " + std::to_string(column) + ", row " + std::to_string(row));
        ASSERT_EQ(Pick(column, row), "QUESTION_POPUP") << trail.Tail();
        if (!question_shot.empty())
        {
            Pause(1400);
            EXPECT_TRUE(PopupShown(Shot(question_shot))) << ShotPath(question_shot);
        }
        if (move == Move::TimeOut)
        {
            ASSERT_EQ(Wait({"game: replace:QUESTION_TIME_OUT_POPUP"}, 14000), 0) << trail.Tail();
        }
        else
        {
            ASSERT_TRUE(Buzz()) << trail.Tail();
            if (!answer_shot.empty())
            {
                Pause(900);
                EXPECT_TRUE(PopupShown(Shot(answer_shot))) << ShotPath(answer_shot);
            }
            ASSERT_EQ(Respond(move == Move::Right ? kRightKey : kWrongKey), move == Move::Right ? 0 : 1)
                << trail.Tail();
        }
        ASSERT_TRUE(CloseResult()) << trail.Tail();
    }
    // Types a wager into the wager window's edit (clicked first so that it has the keys) and submits
    // it with SUBMIT.
    void EnterWager(int edit_y, int submit_y, const std::string& amount)
    {
        Click(w, 400, edit_y);
        for (int i = 0; i < 10; ++i)
            Key(w, "BackSpace");
        Type(w, amount);
        Pause(300);
        Click(w, 549, submit_y);
    }
    // Plays a hidden wager clue from its wager window: optionally a refused wager first (its error
    // window shown and closed, back to the wager), then the wager, and the right response.
    void PlayWagerClue(const std::string& wager, const std::string& refused = "",
                       const std::string& shot = "", const std::string& error_shot = "")
    {
        Pause(1500); // the window opens
        if (!shot.empty())
        {
            EXPECT_TRUE(PopupShown(Shot(shot))) << ShotPath(shot);
        }
        if (!refused.empty())
        {
            EnterWager(318, 378, refused);
            ASSERT_EQ(Wait({"game: open:ZARUZUDIDIZA_ERROR"}, 5000), 0) << log_tail();
            Pause(1000);
            if (!error_shot.empty())
            {
                EXPECT_TRUE(PopupShown(Shot(error_shot))) << ShotPath(error_shot);
            }
            EXPECT_FALSE(trail.Pending("game: replace:ANSWER_POPUP")) << "a refused wager opened the clue";
            Key(w, "Return"); // back to the wager entry
            Pause(1000);
        }
        EnterWager(318, 378, wager);
        ASSERT_EQ(Wait({"game: replace:ANSWER_POPUP"}, 8000), 0) << log_tail();
        ASSERT_EQ(Respond(kRightKey), 0) << log_tail();
        ASSERT_TRUE(CloseResult()) << log_tail();
    }
    std::string log_tail(size_t lines = 30) { return trail.Tail(lines); }
    void log_skip() { trail.Skip(); }
};

// The parts of a profile file the tests compare: the first contestant's career parameters and the
// single-player high scores.
struct Career
{
    std::vector<float> parameters;
    std::vector<int> solo_scores;
};

Career ReadCareer(const std::string& bytes)
{
    Career c;
    tProfileFileData data;
    if (bytes.empty() ||
        !ParseProfileFile(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), data, nullptr) ||
        data.humans.empty())
        return c;
    for (int i = 0; i < 30; ++i)
        c.parameters.push_back(data.humans[0]->GetParameter(i));
    for (int i = 0; i < HIGHSCORE_ENTRIES; ++i)
        if (!data.scores.table[HIGHSCORE_SINGLE][i].IsEmpty())
            c.solo_scores.push_back(data.scores.table[HIGHSCORE_SINGLE][i].score);
    return c;
}

TEST_F(GameE2e, SoloGamePlayedToItsEndIsBookedAndKeptOverARestart)
{
    ASSERT_TRUE(SaveContestants(user, {"ALEX"}));
    const Career before = ReadCareer(ProfileBytes(user));
    ASSERT_EQ(before.parameters.size(), 30u);
    EXPECT_TRUE(before.solo_scores.empty());

    Start({SoloDraws(kSoloRound1Clues), kToday});
    StartSolo();
    Pause(1500);
    EXPECT_TRUE(BoardShown(Shot("board"))) << ShotPath("board");

    // Round 1: right, wrong and timed out first; the hidden wager clue (row 1, column 1) with a wager
    // refused for being too low, then $500; one more right, and the round ends.
    PlayClue(0, 0, Move::Right, "question", "answer");
    PlayClue(1, 0, Move::Wrong);
    PlayClue(2, 0, Move::TimeOut);
    for (int cell = 3; cell < kSoloRound1Clues && !HasFatalFailure(); ++cell)
    {
        if (cell == 7)
        {
            ASSERT_EQ(Pick(1, 1), "ZARUZ_UDIDIZA_POPUP") << log_tail();
            PlayWagerClue("500", "3", "wager", "wager-error");
        }
        else
            PlayClue(cell % 6, cell / 6, Move::Right);
    }
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(EndRound("round-end-board")) << log_tail();

    // Round 2 after the round's end: two hidden wager clues (row 2, column 1 and row 3, column 2),
    // picked among a few ordinary ones; then the round ends.
    ASSERT_TRUE(WaitBoard()) << log_tail();
    Pause(2500);
    EXPECT_TRUE(BoardShown(Shot("round2"))) << ShotPath("round2");
    std::vector<int> hidden;
    for (int cell : {0, 12, 13, 20})
    {
        if (HasFatalFailure()) break;
        SCOPED_TRACE("round 2, cell " + std::to_string(cell));
        const std::string opened = Pick(cell % 6, cell / 6);
        if (opened == "ZARUZ_UDIDIZA_POPUP")
        {
            hidden.push_back(cell);
            PlayWagerClue("1000");
            continue;
        }
        ASSERT_EQ(opened, "QUESTION_POPUP") << log_tail();
        ASSERT_TRUE(Buzz()) << log_tail();
        ASSERT_EQ(Respond(kRightKey), 0) << log_tail();
        ASSERT_TRUE(CloseResult()) << log_tail();
    }
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(hidden, (std::vector<int>{13, 20}));
    ASSERT_TRUE(EndRound("round-end-board")) << log_tail();

    // The final: its wager typed, the right response, the result.
    ASSERT_TRUE(KeyUntil("Return", "game: replace:FINAL_QUANDRIX_POPUP", 30, 900)) << log_tail();
    Pause(1500);
    EXPECT_TRUE(PopupShown(Shot("final-wager"))) << ShotPath("final-wager");
    EnterWager(323, 382, "2000");
    ASSERT_EQ(Wait({"game: replace:FINAL_QUANDRIX_ANSWER_POPUP"}, 8000), 0) << log_tail();
    Pause(1500);
    Shot("final-answer");
    Key(w, kRightKey);
    ASSERT_EQ(Wait({"game: replace:FINAL_QUANDRIX_CORRECT"}, 8000), 0) << log_tail();
    Pause(1500);
    EXPECT_TRUE(PopupShown(Shot("final-correct"))) << ShotPath("final-correct");
    ASSERT_TRUE(KeyUntil("Return", "game: open:FINAL_QUANDRIX_RESULTS", 10, 1200)) << log_tail();
    Pause(1500);
    EXPECT_TRUE(PopupShown(Shot("final-results"))) << ShotPath("final-results");

    // The wrap-up: its pages, then on to the end popup.
    ASSERT_TRUE(KeyUntil("Return", "game: replace:WRAP_UP_SCREEN", 15, 1200)) << log_tail();
    Pause(2000);
    Shot("wrapup");
    Key(w, "Right");
    Pause(800);
    Shot("wrapup-next");
    Key(w, "Left");
    Pause(800);
    ASSERT_TRUE(KeyUntil("Return", "game: open:END_GAME_WIN_POPUP", 10, 1200)) << log_tail();
    Pause(1500);
    EXPECT_TRUE(PopupShown(Shot("end"))) << ShotPath("end");
    // MAIN MENU (Escape) back to the menu.
    ASSERT_TRUE(KeyUntil("Escape", "game state 34", 6, 1200)) << log_tail();
    const std::string menu = ShotPath("back-to-menu");
    bool shown = false;
    for (int i = 0; i < 30 && !shown; ++i, Pause(500))
        shown = Screenshot(w, menu) && MainMenuShown(menu);
    EXPECT_TRUE(shown) << menu;
    ASSERT_TRUE(SendCloseRequest(w));
    EXPECT_EQ(program->Wait(), 0);

    // The game is booked: career statistics changed and a single-player high score with money.
    const Career after = ReadCareer(ProfileBytes(user));
    ASSERT_EQ(after.parameters.size(), 30u);
    EXPECT_NE(after.parameters, before.parameters);
    ASSERT_FALSE(after.solo_scores.empty());
    EXPECT_GT(after.solo_scores[0], 0);

    // A restart reads them back and keeps them.
    Start({kToday});
    ASSERT_TRUE(SendCloseRequest(w));
    EXPECT_EQ(program->Wait(), 0);
    const Career again = ReadCareer(ProfileBytes(user));
    EXPECT_EQ(again.parameters, after.parameters);
    EXPECT_EQ(again.solo_scores, after.solo_scores);
}

TEST_F(GameE2e, PauseAndResumeDuringAQuestionAndAnAnswerAndLeaveFromThePause)
{
    ASSERT_TRUE(SaveContestants(user, {"ALEX"}));
    Start({SoloDraws(), kToday});
    StartSolo();

    // P during the question: the pause popup, and the question's time stands still while it is open.
    ASSERT_EQ(Pick(0, 0), "QUESTION_POPUP") << log_tail();
    Pause(1400);
    Key(w, "p");
    ASSERT_EQ(Wait({"game: timers:pause"}, 5000), 0) << log_tail();
    Pause(1000);
    EXPECT_TRUE(PopupShown(Shot("pause"))) << ShotPath("pause");
    Pause(9000); // longer than the question's time
    EXPECT_FALSE(trail.Pending("game: replace:QUESTION_TIME_OUT_POPUP")) << log_tail();
    // P again resumes; the question goes on and takes a buzz.
    Key(w, "p");
    ASSERT_EQ(Wait({"game: timers:resume"}, 5000), 0) << log_tail();
    Pause(500);
    ASSERT_TRUE(Buzz()) << log_tail();

    // Escape during the answer: paused again; RESUME goes back to the responses, which still count.
    Pause(800);
    Key(w, "Escape");
    ASSERT_EQ(Wait({"game: timers:pause"}, 5000), 0) << log_tail();
    Pause(1000);
    EXPECT_TRUE(PopupShown(Shot("pause-answer"))) << ShotPath("pause-answer");
    Pause(11000); // longer than the answer's time
    EXPECT_FALSE(trail.Pending("game: replace:ANSWER_TIME_OUT_POPUP")) << log_tail();
    EXPECT_FALSE(trail.Pending("game state 16")) << log_tail();
    ASSERT_TRUE(ClickUntil(400, 344, "game: timers:resume", 5, 1200)) << log_tail();
    ASSERT_EQ(Respond(kRightKey), 0) << log_tail();
    ASSERT_TRUE(CloseResult()) << log_tail();

    // The next question: pause, LEAVE GAME, YES: the game ends and the main menu is back.
    ASSERT_EQ(Pick(1, 0), "QUESTION_POPUP") << log_tail();
    Pause(1400);
    Key(w, "p");
    ASSERT_EQ(Wait({"game: timers:pause"}, 5000), 0) << log_tail();
    Pause(1000);
    Click(w, 550, 344); // LEAVE GAME
    Pause(1200);
    EXPECT_TRUE(PopupShown(Shot("leave"))) << ShotPath("leave");
    ASSERT_TRUE(ClickUntil(310, 332, "game state 34", 5, 1200)) << log_tail(); // YES
    const std::string menu = ShotPath("left-to-menu");
    bool shown = false;
    for (int i = 0; i < 30 && !shown; ++i, Pause(500))
        shown = Screenshot(w, menu) && MainMenuShown(menu);
    EXPECT_TRUE(shown) << menu;
    // Nothing of the game goes on behind the menu.
    Pause(10000);
    EXPECT_FALSE(trail.Pending("game: replace:")) << log_tail();
    ASSERT_TRUE(SendCloseRequest(w));
    EXPECT_EQ(program->Wait(), 0);
}

// The draws of a group game: the start's fifteen, all different, then only draws that are 4 or 8: the
// right response always comes first, the hidden wager cells are 4 and 8 (row 0, column 4 and row 1,
// column 2) and the tie-break's clue has its right response first too.
std::string GroupDraws()
{
    std::string s;
    for (int i = 0; i < 15; ++i)
        s += std::to_string(i) + ",";
    for (int i = 0; i < 200; ++i)
        s += i % 2 ? "8," : "4,";
    s += "4";
    return "QX_SCRIPTED_DRAWS=" + s;
}

// What the computer seats did by themselves in a game, counted from the log.
struct ComputerPlay
{
    int buzzes = 0;  // buzzes taken
    int answers = 0; // responses given by a computer responder and judged
    int picks = 0;   // clues picked
    int wagers = 0;  // hidden wager and final wagers
};

TEST_F(GameE2e, GameAgainstTwoComputerOpponentsPlaysToItsEnd)
{
    ASSERT_TRUE(SaveContestants(user, {"ALEX"}));
    // The game's own generator with a fixed seed: the same computer players, the same board and the same
    // decisions of theirs on every run (their draws are too many and too varied for a list).
    Start({"QX_SCRIPTED_DRAWS=seed:20270103", kToday});
    // GROUP PLAY; HARD under both opponents draws a computer player for each seat; PLAY.
    log_skip();
    Click(w, 214, 214);
    Pause(2500);
    Click(w, 241, 459);
    Pause(1000);
    Click(w, 691, 459);
    Pause(1500);
    Shot("opponents-setup");
    ASSERT_TRUE(ClickUntil(544, 534, "game state 4", 5, 1500)) << log_tail();
    ASSERT_TRUE(WaitBoard()) << log_tail();
    Pause(1500);
    EXPECT_TRUE(BoardShown(Shot("opponents-board"))) << ShotPath("opponents-board");

    // The human seat picks when the board comes to it and buzzes in on two clues of three (the game
    // goes faster so); it wagers and
    // responds when a hidden wager clue or the final is its own, and goes on from each result.
    // Everything else the computer seats do by themselves.
    using Clock = std::chrono::steady_clock;
    ComputerPlay ai;
    int next_cell = 0;         // the human's next try on the board (row by row)
    int clues = 0;             // questions opened
    bool human_clue = false;   // the open clue was picked by the human
    bool human_buzzed = false; // the human buzzed in on the open question
    bool human_answer = false; // the open answer window is the human's
    bool board_turn = false;   // a seat is to pick
    bool ended = false;        // the end popup opened
    bool go_on = false;        // a window waits for Return
    bool results_shot = false, wrapup_shot = false;
    int round_ends = 0;
    auto since = Clock::now(); // the last line's time
    auto board_since = since, go_on_since = since;
    const auto give_up = since + std::chrono::minutes(22);
    std::string line;
    while (!ended && Clock::now() < give_up && program->Running())
    {
        const auto now = Clock::now();
        if (!trail.Next(line))
        {
            if (board_turn && now - board_since > std::chrono::seconds(3))
            {
                // No computer took the pick: the board is the human's.
                board_turn = false;
                human_clue = true;
                for (int tries = 0; tries < 30 && next_cell < 30; ++tries, ++next_cell)
                {
                    Click(w, CellX(next_cell % 6), CellY(next_cell / 6));
                    if (Wait({"game state 10", "game state 11"}, 2000) >= 0)
                    {
                        ++next_cell;
                        break;
                    }
                }
                since = Clock::now();
            }
            else if (go_on && now - go_on_since > std::chrono::milliseconds(700))
            {
                Key(w, "Return");
                go_on_since = Clock::now();
            }
            else if (now - since > std::chrono::seconds(15))
            {
                // Nothing new for a while: a window waits for the player to go on.
                Shot("opponents-waiting");
                Key(w, "Return");
                since = now;
            }
            Pause(50);
            continue;
        }
        auto is = [&](const char* text) { return line.compare(0, std::strlen(text), text) == 0; };
        if (is("game: sound:") || is("game: audience:") || is("game: lights:") || is("game: anim:")) continue;
        since = now;
        // The window that waited has gone (a new one may wait again below).
        if (is("game state 15") || is("game: close") || is("game: replace:") || is("game: open:") ||
            is("game: screen:"))
            go_on = false;
        if (is("game state 33") || is("game state 38"))
        {
            board_turn = true;
            board_since = now;
        }
        else if (is("game: ai_pick_timer"))
            board_turn = false; // a computer seat picks after its delay
        else if (is("game state 39"))
        {
            human_clue = false;
            ++ai.picks;
        }
        else if (is("game state 37"))
        {
            ++ai.buzzes;
            human_buzzed = false; // a computer seat was first
        }
        else if (is("game state 41") || is("game state 43"))
            ++ai.wagers;
        else if (is("game state 6"))
        {
            next_cell = 0; // a new board
            board_turn = false;
        }
        else if (is("game state 10") || is("game state 11"))
            board_turn = false;
        else if (is("game: open:QUESTION_POPUP"))
        {
            human_buzzed = false;
            if (++clues % 3 != 0)
            {
                Pause(1400);
                Key(w, "a");
                human_buzzed = true;
            }
        }
        else if (is("game: open:ZARUZ_UDIDIZA_POPUP") && human_clue)
        {
            Pause(1500);
            EnterWager(318, 378, "100");
            human_buzzed = true;
        }
        else if (is("game: replace:ANSWER_POPUP"))
        {
            // The human's own, unless a computer seat buzzed first.
            human_answer = human_buzzed;
            human_buzzed = false;
            if (human_answer)
            {
                Pause(700);
                Key(w, "1"); // the first response, right or wrong
            }
        }
        else if (is("game state 16"))
        {
            if (!human_answer) ++ai.answers;
        }
        else if (is("game: replace:GOOD_ANSWER_POPUP") || is("game: replace:BAD_ANSWER_POPUP") ||
                 is("game: replace:QUESTION_TIME_OUT_POPUP") || is("game: replace:ANSWER_TIME_OUT_POPUP") ||
                 is("game: replace:PASS_QUESTION_POPUP") || is("game: open:FINAL_QUANDRIX_RESULTS") ||
                 is("game: replace:FINAL_QUANDRIX_CORRECT") ||
                 is("game: replace:FINAL_QUANDRIX_NO_WINNERS") || is("game: replace:NO_FINAL_QUANDRIX") ||
                 is("game: replace:CATEGORY_TITLE_POPUP") || is("game: open:TIEBREAK_MSG_POPUP") ||
                 is("game: replace:TIEBREAK_MSG_POPUP") || is("game: replace:TIEBREAK_RESULTS") ||
                 is("game: open:ADVANCE_TO_FINAL_QUANDRIX_POPUP") ||
                 is("game: replace:ADVANCE_TO_FINAL_QUANDRIX_POPUP"))
        {
            human_answer = false;
            if (is("game: open:FINAL_QUANDRIX_RESULTS") && !results_shot)
            {
                results_shot = true;
                Pause(1500);
                Shot("opponents-final-results");
            }
            go_on = true; // Return until the game goes on
            go_on_since = now;
        }
        else if (is("game: replace:END_ROUND_POPUP"))
        {
            if (++round_ends == 1)
            {
                Pause(1500);
                Shot("opponents-round-end");
            }
            go_on = true;
            go_on_since = now;
        }
        else if (is("game: replace:FINAL_QUANDRIX_POPUP") || is("game: replace:NAMES_POPUP"))
        {
            // The human's wager window (after its name for a moment).
            Pause(is("game: replace:NAMES_POPUP") ? 3500 : 1500);
            Shot("opponents-final-wager");
            EnterWager(323, 382, "0");
        }
        else if (is("game: replace:FINAL_QUANDRIX_ANSWER_POPUP"))
        {
            Pause(1500);
            Key(w, "1");
        }
        else if (is("game: replace:WRAP_UP_SCREEN"))
        {
            Pause(2000);
            if (!wrapup_shot)
            {
                wrapup_shot = true;
                Shot("opponents-wrapup");
            }
            go_on = true; // each seat's page, then the end popup
            go_on_since = Clock::now();
        }
        else if (is("game: open:END_GAME_WIN_POPUP") || is("game: open:END_GAME_LOST_POPUP"))
        {
            ended = true;
            Pause(1500);
            EXPECT_TRUE(PopupShown(Shot("opponents-end"))) << ShotPath("opponents-end");
        }
    }
    ASSERT_TRUE(ended) << log_tail(80);
    EXPECT_EQ(round_ends, 2);
    EXPECT_GT(ai.buzzes, 10);
    EXPECT_GT(ai.answers, 10);
    EXPECT_GT(ai.picks, 5);
    EXPECT_GE(ai.wagers, 2);
    // MAIN MENU (Escape) leaves for the menu.
    ASSERT_TRUE(KeyUntil("Escape", "game state 34", 6, 1200)) << log_tail();
    const std::string menu = ShotPath("opponents-menu");
    bool shown = false;
    for (int i = 0; i < 30 && !shown; ++i, Pause(500))
        shown = Screenshot(w, menu) && MainMenuShown(menu);
    EXPECT_TRUE(shown) << menu;
    ASSERT_TRUE(SendCloseRequest(w));
    EXPECT_EQ(program->Wait(), 0);
}

TEST_F(GameE2e, GroupGameOfTwoBuzzingSeatsIsDecidedByATieBreak)
{
    ASSERT_TRUE(SaveContestants(user, {"ALEX", "BELLA", "CARL"}));
    Start({GroupDraws(), kToday});
    // GROUP PLAY: from the seats' drop-downs (ADD NEW PLAYER first, then the contestants one may
    // choose) CARL in the yellow seat and BELLA in the blue one; then PLAY and on through the
    // multiplayer instructions.
    log_skip();
    Click(w, 214, 214);
    Pause(2500);
    Click(w, 175, 420); // the yellow seat's CONTESTANT
    Pause(1500);
    Shot("group-dropdown");
    Click(w, 175, 444); // CARL, the third line
    Pause(1500);
    Click(w, 625, 420); // the blue seat's CONTESTANT
    Pause(1500);
    Click(w, 625, 426); // BELLA, the second line
    Pause(1500);
    Shot("group-setup");
    Click(w, 544, 534); // PLAY
    ASSERT_TRUE(KeyUntil("Return", "game state 2", 10, 1200)) << log_tail();
    ASSERT_TRUE(WaitBoard()) << log_tail();
    Pause(1500);
    Shot("group-board");

    // Seats 0 and 1 (keys A and G) take the clues in pairs of equal value, seat 2 (L) never buzzes:
    // the two end each round level. A hidden wager clue goes to the seat whose turn it is (the last
    // right responder), with the value of its pair's other clue as the wager, and that other clue to
    // the other seat.
    const std::string keys[2] = {"a", "g"};
    int money[2] = {0, 0};
    for (int round = 1; round <= 2 && !HasFatalFailure(); ++round)
    {
        if (round == 2)
        {
            ASSERT_TRUE(WaitBoard()) << log_tail();
            Pause(1500);
        }
        int current = -1; // who picks: unknown at the start of a round
        // Three pairs (a hidden wager cell among them), then the round ends with both level.
        for (int cell = 0; cell < 6 && !HasFatalFailure(); cell += 2)
        {
            const int value = (round == 1 ? 200 : 400) * (cell / 6 + 1);
            int first = 0;
            SCOPED_TRACE("round " + std::to_string(round) + ", cell " + std::to_string(cell));
            const std::string opened = Pick(cell % 6, cell / 6);
            if (opened == "ZARUZ_UDIDIZA_POPUP")
            {
                ASSERT_NE(current, -1) << "a hidden wager clue first in a round";
                first = current;
                PlayWagerClue(std::to_string(value));
            }
            else
            {
                ASSERT_EQ(opened, "QUESTION_POPUP") << log_tail();
                ASSERT_TRUE(Buzz(keys[first])) << log_tail();
                ASSERT_EQ(Respond(kRightKey), 0) << log_tail();
                ASSERT_TRUE(CloseResult()) << log_tail();
            }
            money[first] += value;
            const int second = 1 - first;
            ASSERT_EQ(Pick((cell + 1) % 6, (cell + 1) / 6), "QUESTION_POPUP") << log_tail();
            ASSERT_TRUE(Buzz(keys[second])) << log_tail();
            ASSERT_EQ(Respond(kRightKey), 0) << log_tail();
            ASSERT_TRUE(CloseResult()) << log_tail();
            money[second] += value;
            current = second;
        }
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(EndRound("group-round-end-board")) << log_tail();
    }
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(money[0], money[1]);

    // The final: each seat's name for a moment, then its wager window; the seat without money does not
    // take part; both others wager the same and respond right, so they stay level.
    ASSERT_TRUE(KeyUntil("Return", "game: replace:NAMES_POPUP", 30, 1200)) << log_tail();
    for (int seat = 0; seat < 2; ++seat)
    {
        if (seat == 1)
        {
            ASSERT_EQ(Wait({"game: replace:NAMES_POPUP"}, 8000), 0) << log_tail();
        }
        Pause(3500); // the name, then the wager window
        if (seat == 0)
        {
            EXPECT_TRUE(PopupShown(Shot("group-final-wager"))) << ShotPath("group-final-wager");
        }
        EnterWager(323, 382, "1000");
    }
    for (int seat = 0; seat < 2; ++seat)
    {
        ASSERT_EQ(Wait({"game: replace:FINAL_QUANDRIX_ANSWER_POPUP"}, 15000), 0) << log_tail();
        Pause(1500);
        Key(w, kRightKey);
    }

    // The results, then the tie-break: tied humans answer its clue one after another, each with its
    // own key when its turn comes (A for seat 0, G for seat 1). The first to answer misses, the
    // second is right and wins.
    const std::string names[2] = {"ALEX", "CARL"};
    int answered[2] = {-1, -1}; // the seats in the order they answered
    for (int turn = 0; turn < 2; ++turn)
    {
        SCOPED_TRACE("tie-break turn " + std::to_string(turn));
        if (turn == 0)
        {
            ASSERT_TRUE(KeyUntil("Return", "game: replace:TIEBREAK_QUESTION_POPUP", 30, 1200)) << log_tail();
        }
        else
        {
            // On from the first seat's result to the next seat's turn.
            ASSERT_TRUE(KeyUntil("Return", "game: replace:TIEBREAK_QUESTION_POPUP", 15, 1200)) << log_tail();
        }
        Pause(1500);
        if (turn == 0)
        {
            EXPECT_TRUE(PopupShown(Shot("tiebreak"))) << ShotPath("tiebreak");
        }
        for (int i = 0; i < 6 && answered[turn] < 0; ++i)
        {
            const int seat = turn == 0 ? i % 2 : 1 - answered[0]; // the first turn's seat is found by trying
            Key(w, keys[seat]);
            if (Wait({"game: replace:TIEBREAK_ANSWER_POPUP"}, 1500) == 0) answered[turn] = seat;
        }
        ASSERT_GE(answered[turn], 0) << log_tail();
        Pause(1200);
        if (turn == 0) Shot("tiebreak-answer");
        Key(w, turn == 0 ? kWrongKey : kRightKey);
        ASSERT_GE(Wait({"game state 20"}, 8000), 0) << log_tail();
    }
    const std::string winner_name = names[answered[1]];
    Pause(1500);
    Shot("tiebreak-results");
    // The wrap-up of each seat, then the winner's popup.
    ASSERT_TRUE(KeyUntil("Return", "game: replace:WRAP_UP_SCREEN", 20, 1500)) << log_tail();
    Pause(1500);
    Shot("group-wrapup");
    ASSERT_TRUE(KeyUntil("Return", "game: open:END_GAME_WIN_POPUP", 15, 1500)) << log_tail();
    Pause(1500);
    EXPECT_TRUE(PopupShown(Shot("group-end"))) << ShotPath("group-end");
    ASSERT_TRUE(KeyUntil("Escape", "game state 34", 6, 1200)) << log_tail();
    ASSERT_TRUE(SendCloseRequest(w));
    EXPECT_EQ(program->Wait(), 0);
    // The tie-break's winner, and only the winner, booked a win (of a group game).
    tProfileFileData data;
    const std::string bytes = ProfileBytes(user);
    ASSERT_TRUE(
        ParseProfileFile(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), data, nullptr));
    ASSERT_EQ(data.humans.size(), 3u);
    for (const tQuandrixPlayer* p : data.humans)
    {
        const bool winner = std::string(p->GetName()) == winner_name;
        EXPECT_EQ(p->GetParameter(7), winner ? 1.0f : 0.0f) << p->GetName();
        EXPECT_EQ(p->GetParameter(10), winner ? 1.0f : 0.0f) << p->GetName();
    }
}

} // namespace
