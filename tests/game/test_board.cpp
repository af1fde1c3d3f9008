// The clue board through the headless GUI harness: loading over the cell controls, the fill order and
// its timing, pause and resume, hover and press over the cells, the joystick cursor and the headers.
#include "engine/support/gui_harness.h"

#include "engine/GuiControls.h"
#include "engine/Input.h"
#include "engine/Res.h"
#include "engine/Txt.h"
#include "engine/Video.h"
#include "engine/ctrl_text.h"
#include "game/play/GamePlay.h"
#include "game/ui/GuiElements.h"
#include "game/ui/controls/ctrl_board.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>
#include <string>
#include <vector>

using guitest::Harness;
using guitest::Part;

namespace
{

// Board body: 2.4 x 1.8 centred at the origin; cells 0.4 x 0.3 each with a 0.02 gap around the object.
constexpr float kLeft = -1.2f, kTop = 0.9f, kW = 2.4f, kH = 1.8f;

// Centre of cell [r][c] in virtual units.
vertex CellCentre(int r, int c)
{
    // A cell is 2.4 / 6 = 0.4 wide and 1.8 / 6 = 0.3 high. Rows count downwards while y grows
    // upwards, so [2][3] is at x = -1.2 + 3.5 * 0.4 = 0.2 and y = 0.9 - 2.5 * 0.3 = 0.15.
    return vertex(kLeft + (c + 0.5f) * kW / 6, kTop - (r + 0.5f) * kH / 6, 0);
}

// The running game as the board sees it.
struct FakeGame
{
    // The board gets a pointer to this and changes it in place. A negative value means the clock
    // is paused.
    float play_time = 0;
    // Game rows leave out the header row, so game row r is board row r + 1: the key 1 * 6 + 2
    // stands for board cell [2][2].
    std::set<int> used; // game row * 6 + column
    int state = 0;
    // The states the board has asked for, in order, so a test can tell one request from several.
    std::vector<int> states;
    int prompts = 0;
    // Both '^' and '#' mark a place where a name breaks with a hyphen.
    std::vector<std::string> categories = {"ONE", "TWO^WORDS", "THREE", "FOUR#X", "FIVE", "SIX"};
} g_game;

float* FakePlayTime()
{
    return &g_game.play_time;
}
bool FakeUsed(int row, int column)
{
    return g_game.used.count(row * 6 + column) != 0;
}
void FakePrompt(int kind)
{
    // Only prompts of kind 1 are counted; others are dropped.
    if (kind == 1) g_game.prompts++;
}
int FakeGetState()
{
    return g_game.state;
}
void FakeSetState(int s)
{
    g_game.state = s;
    g_game.states.push_back(s);
}
const char* FakeTile(int column, int row)
{
    // Each tile has its own buffer, so a returned pointer stays good while other tiles are asked
    // for. The value carries its position: game row 3, column 3 gives 403, which is board cell
    // [4][3].
    static char buf[36][16];
    char* b = buf[(row * 6 + column) % 36];
    std::snprintf(b, 16, "%d", (row + 1) * 100 + column);
    return b;
}
const char* FakeCategory(int column)
{
    return g_game.categories[column].c_str();
}

control* Factory(const char* tag)
{
    // Only the board tag is handled here; a null or different tag goes to the standard factory.
    if (tag && !std::strcmp(tag, "board")) return new ctrl_board();
    return StandardControlFactory(tag);
}

// The description: a start screen, the cell controls, the cell texts and the game screen with the board.
std::string Description()
{
    // The cells and texts are in groups outside the screens, so entering the Game screen does not
    // load them by itself; the board has to take its cells.
    std::string d = "<gui start_screen=\"Start\">\n<group name=\"Cells\">\n";
    for (int i = 0; i < 36; i++)
    {
        vertex p = CellCentre(i / 6, i % 6);
        d += "<static name=\"C" + std::to_string(i) + "\" model=\"cell\" texture=\"t\" pos=\"" +
             std::to_string(p.x) + "," + std::to_string(p.y) + ",1\"/>\n";
    }
    d += "</group>\n<group name=\"Texts\">\n";
    for (int i = 0; i < 36; i++)
        d += "<text name=\"T" + std::to_string(i) + "\" model=\"cell\" texture=\"t\" font=\"f\"/>\n";
    // The five events are bound to trigger names that SetUp registers with the harness, which lets
    // the tests count the calls. The short times keep the number of frames small.
    d += "</group>\n<screen name=\"Start\"/>\n<screen name=\"Game\">\n"
         "<board name=\"B\" model=\"board\" texture=\"t\" pos=\"0,0,1\" active_time=\"0.1\" "
         "highlight_time=\"0.05\" "
         "OnPress=\"Press\" OnHover=\"Hover\" OnEndHover=\"EndHover\" OnHoverStart=\"HoverStart\" "
         "OnActivate=\"Activate\"/>\n"
         "<static name=\"Tip\" model=\"cell\" texture=\"t\" pos=\"1.3,-0.95,2\"/>\n"
         "</screen>\n</gui>\n";
    return d;
}

class Board : public ::testing::Test
{
  protected:
    // The order matters: the fake link is in place before the description loads, and the cell
    // records are filled before the Game screen opens, because the board takes its cell objects
    // from them while loading.
    void SetUp() override
    {
        // The game record is global, so it is reset here to keep one test's used clues and states
        // out of the next.
        g_game = FakeGame();
        saved_ = BoardGameLink;
        BoardGameLink = {FakePlayTime, FakeUsed, FakePrompt,   FakeGetState,
                         FakeSetState, FakeTile, FakeCategory, BoardFormatCategoryLines};
        h_.AddModel("board", {Part("body", kLeft, -kTop, -kLeft, kTop)});
        // The object is 0.36 x 0.26 inside a cell of 0.4 x 0.3, which leaves the 0.02 gap on each
        // side.
        h_.AddModel("cell", {Part("body", -0.18f, -0.13f, 0.18f, 0.13f)});
        h_.AddTexture("t");
        h_.Triggers({"Press", "Hover", "EndHover", "HoverStart", "Activate"});
        ASSERT_TRUE(h_.Load(Description(), Factory)) << h_.Error();
        ASSERT_TRUE(h_.Settle());
        for (unsigned i = 0; i < slot::BOARD_SCREENS::CELL_COUNT; i++)
        {
            BOARD_SCREENS[slot::BOARD_SCREENS::CELL + i] =
                GUI.FindControl(("Cells.C" + std::to_string(i)).c_str());
            BOARD_TEXTS[slot::BOARD_TEXTS::CATEGORY + i] =
                GUI.FindControl(("Texts.T" + std::to_string(i)).c_str());
        }
        // The groups themselves, in the slot after their controls.
        BOARD_SCREENS[std::size(BOARD_SCREENS) - 1] = GUI.FindGroup("Cells");
        BOARD_TEXTS[std::size(BOARD_TEXTS) - 1] = GUI.FindGroup("Texts");
        GAME_SCREEN[slot::GAME_SCREEN::CATEGORY_TIP] = GUI.FindControl("Game.Tip");
        // The mouse is moved away before the screen opens, so a test starts with no cell hovered.
        Away();
        ASSERT_TRUE(GUI.ChangeScreen("Game"));
        ASSERT_TRUE(h_.Settle());
        board_ = h_.As<ctrl_board>("Game.B");
        ASSERT_NE(board_, nullptr);
        h_.Frame(2);
        ASSERT_EQ(board_->state, (unsigned)CTRL_STATE_IDLE);
        // Calls made while the screen was opening are dropped; the tests count from zero.
        h_.ClearCalls();
    }
    void TearDown() override
    {
        // The record arrays are global and hold pointers to this test's controls. They are emptied
        // here, before the harness member is destroyed.
        ClearGuiElements();
        BoardGameLink = saved_;
    }
    // The mouse off the board.
    void Away() { h_.MoveMouse(1.3f, 0.98f); }
    // The mouse at a fraction of the board from its left and top edges.
    void At(double fx, double fy) { h_.MoveMouse((float)(kLeft + fx * kW), (float)(kTop - fy * kH)); }
    // The names of every cell's current animation, row by row.
    std::string Anim(int r, int c)
    {
        // A cell without an object, animation or animation name gives an empty string instead of a
        // crash.
        const object3D* o = board_->cells[r][c].object;
        return o && o->anim && o->anim->name ? o->anim->name : "";
    }

    Harness h_;
    // Belongs to the GUI, not to the fixture; it stays usable after a change to the Start screen,
    // where only its cells are gone.
    ctrl_board* board_ = nullptr;
    tBoardGameLink saved_{};
};

TEST_F(Board, LoadTakesTheCellObjectsInOrderAndKeepsThemOutOfTheDrawList)
{
    for (int r = 0; r < 6; r++)
        for (int c = 0; c < 6; c++)
        {
            control* cell = static_cast<control*>(BOARD_SCREENS[slot::BOARD_SCREENS::CELL + r * 6 + c]);
            EXPECT_EQ(board_->cells[r][c].object, cell->body);
            EXPECT_TRUE(cell->IsLoaded());
            // The flag keeps the cells out of the GUI's own draw list, which is checked below: "B"
            // is listed and no name beginning with "C" is.
            EXPECT_TRUE(cell->HasFlags(CTRL_NO_DRAW_LIST));
            EXPECT_EQ(board_->cells[r][c].state, (unsigned)PANEL_INACTIVE);
            EXPECT_FALSE(board_->cells[r][c].activated);
            EXPECT_EQ(Anim(r, c), "inactive");
        }
    EXPECT_EQ(board_->board_state, BOARD_FREE);
    const std::vector<std::string> drawn = h_.DrawOrder();
    EXPECT_NE(std::find(drawn.begin(), drawn.end(), "B"), drawn.end());
    for (const std::string& n : drawn)
        EXPECT_EQ(n.rfind("C", 0), std::string::npos) << n;
    EXPECT_NEAR(board_->cells[2][3].GetPosition().x, CellCentre(2, 3).x, 1e-5);

    ASSERT_TRUE(GUI.ChangeScreen("Start"));
    ASSERT_TRUE(h_.Settle());
    // Leaving the screen undoes the loading: the cell controls are released and the matrix goes
    // back to zero rows.
    EXPECT_FALSE(static_cast<control*>(BOARD_SCREENS[slot::BOARD_SCREENS::CELL])->IsLoaded());
    EXPECT_EQ(board_->cells.rows, 0u);
}

TEST_F(Board, FillsInTableOrderOneCellPerActiveTimeThenAsksForTheReveal)
{
    // The 30 clue cells of rows 1 to 5, each once. Row 0 holds the headers and is not part of the
    // fill.
    const int order[30][2] = {{4, 3}, {4, 0}, {1, 4}, {1, 0}, {3, 4}, {2, 0}, {4, 2}, {5, 4}, {5, 0}, {4, 5},
                              {3, 1}, {2, 5}, {5, 1}, {1, 3}, {5, 2}, {1, 2}, {2, 2}, {2, 4}, {1, 1}, {3, 0},
                              {4, 1}, {3, 2}, {2, 3}, {1, 5}, {3, 5}, {2, 1}, {4, 4}, {3, 3}, {5, 3}, {5, 5}};
    board_->SetBoardState(BOARD_FILLING);
    // Starting the fill fires the event once before a cell is lit, so after cell k the count is 1
    // + (k + 1) = k + 2.
    EXPECT_EQ(h_.Count("Activate"), 1);
    EXPECT_TRUE(board_->HasFlags(CTRL_NOT_SELECTABLE));
    // 0.1 s in steps of 1/35 s: each cell after the 4th frame of its wait.
    for (int k = 0; k < 30; k++)
    {
        const int r = order[k][0], c = order[k][1];
        // Three frames are 3/35 = 0.086 s and four are 0.114 s. The 0.014 s too much is not
        // carried over: with it, the third cell would come at 0.3 s, in frame 11 and not 12.
        h_.Frame(3);
        EXPECT_FALSE(board_->cells[r][c].activated) << k;
        h_.Frame(1);
        ASSERT_TRUE(board_->cells[r][c].activated) << k;
        EXPECT_EQ(board_->cells[r][c].state, (unsigned)PANEL_FILLED);
        EXPECT_EQ(Anim(r, c), "idle");
        EXPECT_EQ(h_.Text("Texts.T" + std::to_string(r * 6 + c)),
                  std::vector<std::string>{"$ " + std::to_string(r * 100 + c)});
        EXPECT_EQ(h_.Count("Activate"), k + 2);
    }
    for (int c = 0; c < 6; c++)
        EXPECT_FALSE(board_->cells[0][c].activated);
    EXPECT_TRUE(board_->HasFlags(CTRL_NOT_SELECTABLE));
    EXPECT_TRUE(g_game.states.empty());
    // After the last cell one more full wait passes before the board becomes free, accepts
    // selection again and requests state 32.
    h_.Frame(3);
    EXPECT_EQ(board_->board_state, BOARD_FILLING);
    h_.Frame(1);
    EXPECT_EQ(board_->board_state, BOARD_FREE);
    EXPECT_FALSE(board_->HasFlags(CTRL_NOT_SELECTABLE));
    EXPECT_EQ(g_game.states, std::vector<int>{32});
    EXPECT_EQ(h_.Count("Activate"), 31);
    // With the clue cells already lit there is nothing left to activate, so the call returns
    // false.
    EXPECT_FALSE(board_->ActivateBoard());
}

TEST_F(Board, WithNoActiveTimeOneCellLightsEveryFrame)
{
    // The wait is over at once, but a frame still lights just one cell: 30 frames fill the board
    // and the 31st requests state 32.
    board_->active_time = 0;
    board_->SetBoardState(BOARD_FILLING);
    h_.Frame(1);
    EXPECT_TRUE(board_->cells[4][3].activated);
    EXPECT_FALSE(board_->cells[4][0].activated);
    h_.Frame(1);
    EXPECT_TRUE(board_->cells[4][0].activated);
    h_.Frame(28);
    EXPECT_TRUE(board_->cells[5][5].activated);
    EXPECT_TRUE(g_game.states.empty());
    h_.Frame(1);
    EXPECT_EQ(g_game.states, std::vector<int>{32});
}

TEST_F(Board, PausedBoardNeitherFillsNorCountsAndResumesWithTheTimeLeft)
{
    // The clock runs only while positive, so it gets a start value.
    g_game.play_time = 1.0f;
    board_->SetBoardState(BOARD_FILLING);
    h_.Frame(2);
    // What is left is 0.1 - 2/35 = 0.043 s. Pausing flips the sign of this timer and of the play
    // time, so the sign is the pause mark and the amount is kept for Resume.
    const float left = board_->step_timer;
    EXPECT_NEAR(g_game.play_time, 1.0f + 2.0f / 35, 1e-5);
    board_->Pause();
    EXPECT_LT(g_game.play_time, 0.0f);
    h_.Frame(20);
    EXPECT_FALSE(board_->cells[4][3].activated);
    EXPECT_NEAR(board_->step_timer, -left, 1e-6);
    EXPECT_NEAR(g_game.play_time, -(1.0f + 2.0f / 35), 1e-5);
    board_->Resume();
    EXPECT_NEAR(board_->step_timer, left, 1e-6);
    // The remaining 0.043 s lasts one frame of 0.029 s and ends in the second. A timer restarted
    // by Resume would need four.
    h_.Frame(1);
    EXPECT_FALSE(board_->cells[4][3].activated);
    h_.Frame(1);
    EXPECT_TRUE(board_->cells[4][3].activated);
}

TEST_F(Board, PauseAndResumeOfAZeroCounterStartsItAndAZeroTimerStaysPaused)
{
    board_->Pause();
    board_->Resume();
    // Zero looks the same before and after a change of sign, so Resume puts in a tiny positive
    // value; without it the clock would stay stopped.
    EXPECT_FLOAT_EQ(g_game.play_time, 1e-7f);
    h_.Frame(1);
    EXPECT_NEAR(g_game.play_time, 1.0f / 35, 1e-6);

    // A zero step timer paused is -0: it must hold the fill like any other paused timer.
    board_->active_time = 0;
    board_->SetBoardState(BOARD_FILLING);
    board_->Pause();
    // -0 compares equal to 0, so a plain "less than zero" test would miss this pause and light a
    // cell; the sign itself has to be looked at.
    h_.Frame(3);
    EXPECT_FALSE(board_->cells[4][3].activated);
    board_->Resume();
    h_.Frame(1);
    EXPECT_TRUE(board_->cells[4][3].activated);
}

TEST_F(Board, PlayTimeAdvancesBySmallerOfFrameAndReferenceTimeOnlyWhilePositive)
{
    h_.Frame(3);
    EXPECT_EQ(g_game.play_time, 0.0f);
    g_game.play_time = 2.0f;
    // A frame of 0.5 s counts only as the reference step of 1/35 s, so a long stall does not eat
    // up play time. The 0.01 s used next is below the step and counts in full.
    h_.SetFrameTime(0.5f);
    h_.Frame(2);
    EXPECT_NEAR(g_game.play_time, 2.0f + 2.0f / 35, 1e-5);
    h_.SetFrameTime(0.01f);
    At(0.5, 0.5); // hovered frames count too
    h_.Frame(2);
    EXPECT_NEAR(g_game.play_time, 2.0f + 2.0f / 35 + 0.02f, 1e-5);
}

TEST_F(Board, MousePositionGivesRowColumnAndHeaderBand)
{
    // Row and column are the fraction times six, cut to a whole number: 0.5 gives column 3 and
    // 0.11 gives row 0. The band is 1 only in the lower part of the header row: 0.1 is still above
    // it, 0.11 and 0.16 are inside, and 0.17 is already row 1.
    struct Case
    {
        double fx, fy;
        int row, column;
        unsigned band;
    } cases[] = {
        {0.5, 0.11, 0, 3, 1},  {0.5, 0.05, 0, 3, 0}, {0.5, 0.17, 1, 3, 0}, {0.999, 0.5, 3, 5, 0},
        {0.02, 0.98, 5, 0, 0}, {0.3, 0.1, 0, 1, 0},  {0.3, 0.16, 0, 1, 1},
    };
    for (const Case& k : cases)
    {
        At(k.fx, k.fy);
        h_.Frame(1);
        EXPECT_EQ(board_->cursor_row, k.row) << k.fx << "," << k.fy;
        EXPECT_EQ(board_->cursor_column, k.column) << k.fx << "," << k.fy;
        EXPECT_EQ(board_->header_band, k.band) << k.fx << "," << k.fy;
    }
    EXPECT_GT(g_game.prompts, 0);
}

TEST_F(Board, HoverStartFiresOnEntryAndOnEveryChangeOfCell)
{
    // Because the remembered cell is also [0][0], no change of cell is seen and only the entry
    // itself fires.
    At(0.05, 0.05); // cell 0,0 = the previous cell at construction
    h_.Frame(1);
    EXPECT_EQ(h_.Count("HoverStart"), 1);
    h_.Frame(2);
    EXPECT_EQ(h_.Count("HoverStart"), 1);
    At(0.5, 0.5);
    h_.Frame(1);
    EXPECT_EQ(h_.Count("HoverStart"), 2);
    Away();
    h_.Frame(1);
    EXPECT_EQ(h_.Count("EndHover"), 1);
    EXPECT_EQ(board_->hover_started, 0u);
    // Entering fires once, and the change from the remembered cell to [5][5] fires again.
    At(0.95, 0.95); // a new cell on entry: fires twice in that frame
    h_.ClearCalls();
    h_.Frame(1);
    EXPECT_EQ(h_.Count("HoverStart"), 2);
}

TEST_F(Board, PressFiresOnAvailableClueCellsOnly)
{
    g_game.used.insert(1 * 6 + 2); // board cell [2][2]
    struct Case
    {
        int row, column;
        bool gap;
        std::vector<std::string> calls;
    } cases[] = {
        {3, 1, false, {"Hover", "Press"}},
        {2, 2, false, {}},
        {0, 4, false, {"Hover"}},
        {4, 4, true, {"Hover"}}, // inside the cell of the matrix but outside its object
    };
    // A used cell gives neither call, a header can be hovered but not pressed, and a press needs
    // the mouse on the cell's object.
    for (const Case& k : cases)
    {
        vertex p = CellCentre(k.row, k.column);
        // 0.19 is beyond the object's half width of 0.18 but within the cell's half width of 0.2.
        if (k.gap) p.x += 0.19f;
        h_.MoveMouse(p.x, p.y);
        h_.Frame(1);
        // The frame before this has already fired the hover calls of arriving at the cell;
        // clearing them leaves only those of the press frame.
        h_.ClearCalls();
        h_.Press(INPUT_MOUSE_BUTTON1);
        h_.Frame(1);
        std::vector<std::string> got;
        for (const std::string& n : h_.CallNames())
            if (n == "Hover" || n == "Press") got.push_back(n);
        EXPECT_EQ(got, k.calls) << k.row << "," << k.column;
        EXPECT_EQ(board_->cursor_row, k.row);
        EXPECT_EQ(board_->cursor_column, k.column);
        // The button is let go for a whole frame, so the next case begins with a fresh press.
        h_.Release(INPUT_MOUSE_BUTTON1);
        h_.Frame(1);
    }
}

TEST_F(Board, HoverLooksAndTheTooltipOverAUsedCell)
{
    // 0.55 * 6 = 3.3 and 0.45 * 6 = 2.7 give cell [2][3]. The next position changes only the
    // column, to 0.
    At(0.55, 0.45);
    h_.Frame(1);
    EXPECT_EQ(board_->cells[2][3].state, (unsigned)PANEL_HOVER);
    EXPECT_EQ(Anim(2, 3), "hover");
    At(0.1, 0.45);
    h_.Frame(1);
    // The cell left behind goes to idle, not back to inactive, even though it was not filled.
    EXPECT_EQ(board_->cells[2][3].state, (unsigned)PANEL_IDLE);
    EXPECT_EQ(board_->cells[2][0].state, (unsigned)PANEL_HOVER);

    g_game.used.insert(4 * 6 + 1); // board cell [5][1]
    control* tip = static_cast<control*>(GAME_SCREEN[slot::GAME_SCREEN::CATEGORY_TIP]);
    EXPECT_FALSE(tip->HasFlags(CTRL_HIDDEN));
    At(0.25, 0.95);
    h_.Frame(1);
    // The category tip is hidden while the mouse is over a used clue.
    EXPECT_TRUE(tip->HasFlags(CTRL_HIDDEN));
    // The cell left goes back to idle; the used one under the mouse gets no hover look.
    EXPECT_EQ(board_->cells[2][0].state, (unsigned)PANEL_IDLE);
    EXPECT_EQ(board_->cells[5][1].state, (unsigned)PANEL_INACTIVE);
}

TEST_F(Board, LeavingSettlesTheCellsAndTurnsHoveredGameStateIntoIdle)
{
    At(0.5, 0.5);
    h_.Frame(1);
    // State 30 is turned into 31 when the mouse leaves. Another state, such as 12 below, must not
    // be overwritten, so no request is expected there.
    g_game.state = 30;
    Away();
    h_.Frame(1);
    EXPECT_EQ(g_game.states, std::vector<int>{31});
    EXPECT_EQ(board_->cells[3][3].state, (unsigned)PANEL_IDLE);
    EXPECT_EQ(board_->cells[5][5].state, (unsigned)PANEL_INACTIVE); // not filled: stays inactive

    g_game.states.clear();
    g_game.state = 12;
    At(0.5, 0.5);
    h_.Frame(1);
    Away();
    h_.Frame(1);
    EXPECT_TRUE(g_game.states.empty());
}

TEST_F(Board, JoystickCursorWrapsAroundTheWholeBoard)
{
    struct Case
    {
        // Directions 1 to 4 are left, right, up and down, and each wraps within its own row or
        // column: up from [0][0] gives [5][0], left gives [0][5]. An unknown direction, 9, leaves
        // the cursor in place.
        unsigned dir;
        int row, column;
    } steps[] = {{3, 5, 0}, {4, 0, 0}, {1, 0, 5}, {2, 0, 0}, {4, 1, 0}, {2, 1, 1}, {9, 1, 1}, {3, 0, 1}};
    for (const Case& k : steps)
    {
        const int r0 = board_->cursor_row, c0 = board_->cursor_column;
        board_->BoardMove(k.dir);
        EXPECT_EQ(board_->cursor_row, k.row) << k.dir;
        EXPECT_EQ(board_->cursor_column, k.column) << k.dir;
        EXPECT_EQ(board_->cells[k.row][k.column].state, (unsigned)PANEL_CURSOR);
        // Only a move that changes the cell sends the old one back to idle; after direction 9 the
        // old cell is still the cursor.
        if (r0 != k.row || c0 != k.column)
        {
            EXPECT_EQ(board_->cells[r0][c0].state, (unsigned)PANEL_IDLE);
        }
    }
}

TEST_F(Board, HeadersShowTheCategoryNamesBrokenIntoLines)
{
    // Headers light row 0 at once, without the timed steps of the fill, and leave the clue rows
    // unlit and the board selectable.
    board_->SetBoardState(BOARD_HEADERS);
    for (int c = 0; c < 6; c++)
    {
        EXPECT_TRUE(board_->cells[0][c].activated);
        EXPECT_FALSE(board_->cells[1][c].activated);
    }
    EXPECT_EQ(h_.Text("Texts.T0"), std::vector<std::string>{"ONE"});
    EXPECT_EQ(h_.Text("Texts.T1"), (std::vector<std::string>{"TWO-", "WORDS"}));
    EXPECT_EQ(h_.Text("Texts.T3"), (std::vector<std::string>{"FOUR-", "X"}));
    EXPECT_TRUE(board_->HasFlags(CTRL_NOT_SELECTABLE) == false);
    // A second call replaces the texts (the previous ones were the board's own).
    g_game.categories[0] = "NEW";
    board_->SetBoardState(BOARD_HEADERS);
    EXPECT_EQ(h_.Text("Texts.T0"), std::vector<std::string>{"NEW"});
}

// A category name fitted into a header screen 0.36 x 0.26 with a line length of six characters.
struct HeaderCase
{
    const char* name;
    // The breaks expected in the text: a line ends at a space or, with a hyphen added, at a mark
    // inside the name.
    std::vector<std::string> lines; // as laid into the screen
};

TEST_F(Board, HeaderNamesKeepInsideTheirScreenWholeInAtMostTwoLines)
{
    const float line_len = 6 * guitest::kCharWidth;
    const HeaderCase cases[] = {
        {"ONE", {"ONE"}},
        // One long word: scaled down, never cut at either end.
        {"SOUND-ALIKES", {"SOUND-ALIKES"}},
        // Three lines at the line length: wrapped wider into two, then scaled down.
        {"MEASURES AND PERCENTAGES", {"MEASURES AND", "PERCENTAGES"}},
        {"A B C D E F G H I J K L", {"A B C D E F", "G H I J K L"}},
        {"TWO^WORDS", {"TWO-", "WORDS"}},
        // Three lines of the name's own hyphen marks stay three, scaled to the screen's height.
        {"ONE^TWO^THREE", {"ONE-", "TWO-", "THREE"}},
        {"", {""}},
    };
    font* f = TXT.FindFont(guitest::kFont);
    ASSERT_NE(f, nullptr);
    // The texts loaded, as on the game screen (they hang on a holder there).
    GUI.FindGroup("Texts")->LoadControls(0);
    for (const HeaderCase& k : cases)
    {
        g_game.categories[0] = k.name;
        auto* tc = h_.As<ctrl_text>("Texts.T0");
        ASSERT_NE(tc, nullptr);
        // The limit is set again for each name and compared afterwards, because a wider wrap used
        // to reach two lines must not stay in the control.
        tc->line_len = line_len;
        board_->SetBoardState(BOARD_HEADERS);
        EXPECT_EQ(h_.Text("Texts.T0"), k.lines) << k.name;
        EXPECT_FLOAT_EQ(tc->line_len, line_len) << k.name;
        ASSERT_NE(tc->body, nullptr);
        const float scale = tc->body->scale.x;
        // What counts is the size on screen, so the measured length is multiplied by the scale of
        // the body. The height limit of 0.26 is that of the cell object.
        const float wide = TXT.LineLength(tc->text_value, f) * scale;
        const float tall = f->size * f->height * (float)tc->text_value->lines.count * scale;
        EXPECT_LE(wide, line_len + 1e-5f) << k.name;
        EXPECT_LE(tall, 0.26f) << k.name;
        EXPECT_LE(scale, 1.0f) << k.name;
        // A name that already fits on one line must keep its full size; the empty name is covered
        // too.
        if (k.lines.size() == 1 && k.lines[0].size() <= 6)
        {
            EXPECT_FLOAT_EQ(scale, 1.0f) << k.name;
        }
    }
    // Pairs with the LoadControls call above, which this test made by hand.
    GUI.FindGroup("Texts")->ReleaseControls();
}

TEST_F(Board, AFilledScreenTurnsOverAndAPlayedOneIsDrawnDark)
{
    board_->SetBoardState(BOARD_FILLING);
    // Four frames are one wait of the fill, just enough for [4][3] to light and begin turning,
    // while [5][5], the last in order, has not started.
    h_.Frame(4);
    ASSERT_TRUE(board_->cells[4][3].activated);
    // The first screen of the fill order is turning; it has turned once its time has passed.
    EXPECT_GT(board_->flip[4][3], 0.0f);
    EXPECT_EQ(board_->flip[5][5], 0.0f);
    // The fill goes on during these frames and lights three more cells; only the turn of the first
    // one has to be over.
    h_.Frame(12);
    EXPECT_EQ(board_->flip[4][3], 0.0f);
    // Filling an already filled screen (all shown) does not turn it again.
    board_->SetBoardState(BOARD_ALL_SHOWN);
    EXPECT_EQ(board_->flip[4][3], 0.0f);
    // A played clue is still drawn (dark), and its neighbours as before.
    g_game.used.insert(3 * 6 + 3);
    h_.Frame(2);
    EXPECT_EQ(board_->cells[4][3].state, (unsigned)PANEL_FILLED);
}

TEST_F(Board, ByDefaultTheBoardAsksTheRunningGame)
{
    // The default link reads the global GAMEPLAY, so the fakes have no part in this test.
    BoardGameLink = saved_;
    // GAMEPLAY outlives the test, so its play time is kept here and put back once the pause has
    // been checked.
    const float play_time = GAMEPLAY.play_time;
    GAMEPLAY.play_time = 5.0f;
    h_.Frame(1);
    EXPECT_NEAR(GAMEPLAY.play_time, 5.0f + 1.0f / 35, 1e-5);
    board_->Pause();
    EXPECT_LT(GAMEPLAY.play_time, 0.0f);
    GAMEPLAY.play_time = play_time;
    // A played clue (game row 2, column 4 = board cell [3][4]) takes no hover.
    GAMEPLAY.SetBoardQuestion(4, 2);
    // The column comes first and the row second: with (4, 2) played, the swapped pair (2, 4) must
    // still be free.
    EXPECT_TRUE(GAMEPLAY.VerifyBoardQuestion(4, 2));
    EXPECT_FALSE(GAMEPLAY.VerifyBoardQuestion(2, 4));
    // The half steps aim at cell centres: 4.5 / 6 is the middle of column 4 and 3.5 / 6 the middle
    // of row 3.
    At(4.5 / 6, 3.5 / 6);
    h_.Frame(1);
    EXPECT_EQ(board_->cursor_row, 3);
    EXPECT_EQ(board_->cursor_column, 4);
    EXPECT_EQ(h_.Count("Hover"), 0);
    At(2.5 / 6, 4.5 / 6); // board cell [4][2]: game row 3, column 2, not played
    h_.Frame(1);
    EXPECT_EQ(h_.Count("Hover"), 1);
}

TEST_F(Board, UnboundRecordsLeaveEmptyCellsInsteadOfFailing)
{
    // A description without the cell groups: the board loads with empty cells and still plays.
    ASSERT_TRUE(GUI.ChangeScreen("Start"));
    ASSERT_TRUE(h_.Settle());
    // The records are emptied while the Game screen is closed, so the board finds nothing to take
    // when it loads again.
    ClearGuiElements();
    ASSERT_TRUE(GUI.ChangeScreen("Game"));
    ASSERT_TRUE(h_.Settle());
    h_.Frame(2);
    // The matrix still has its six rows, only with null objects, so code that walks the cells must
    // check the object before using it.
    ASSERT_EQ(board_->cells.rows, 6u);
    EXPECT_EQ(board_->cells[0][0].object, nullptr);
    board_->active_time = 0;
    board_->SetBoardState(BOARD_FILLING);
    // With no wait, 30 frames light the cells and one more requests the state, exactly as with
    // real objects.
    h_.Frame(31);
    EXPECT_EQ(g_game.states, std::vector<int>{32});
    board_->SetBoardState(BOARD_HEADERS);
    At(0.5, 0.5);
    h_.Press(INPUT_MOUSE_BUTTON1);
    h_.Frame(1);
    // Hover needs only the position on the board, so it still fires; a press needs an object under
    // the mouse.
    EXPECT_EQ(h_.Count("Hover"), 1);
    EXPECT_EQ(h_.Count("Press"), 0); // no cell object to press on
    // These two calls have no result to compare; they only have to get through cells without
    // objects.
    board_->BoardMove(2);
    board_->HighlightBoard();
}

TEST(BoardCategoryLines, HyphenMarksEndLines)
{
    struct Case
    {
        const char* name;
        std::vector<std::string> lines;
    } cases[] = {
        {"PLAIN", {"PLAIN"}},   {"A^B", {"A-", "B"}}, {"A#B^C", {"A-", "B-", "C"}},
        {"END^", {"END-", ""}}, {"", {""}},
    };
    for (const Case& k : cases)
    {
        text t;
        EXPECT_TRUE(BoardFormatCategoryLines(&t, k.name));
        std::vector<std::string> got;
        // A line may be a null pointer; it is taken as empty, since a std::string cannot be built
        // from null.
        for (uint32_t i = 0; i < t.lines.count; i++)
            got.push_back(t.lines[(int)i] ? t.lines[(int)i] : "");
        EXPECT_EQ(got, k.lines) << k.name;
    }
    text t;
    // A null name counts as an empty one and still gives one line.
    EXPECT_TRUE(BoardFormatCategoryLines(&t, nullptr));
    EXPECT_EQ(t.lines.count, 1u);
    std::string longest(400, 'x');
    text u;
    BoardFormatCategoryLines(&u, longest.c_str());
    // A name that is too long is cut: 283 of the 400 characters remain.
    EXPECT_EQ(std::strlen(u.lines[0]), 283u);
}

TEST_F(Board, AllShownHighlightAndClosing)
{
    board_->SetBoardState(BOARD_ALL_SHOWN);
    // All 36 cells are lit by the one call, the header row included, and the board can be selected
    // again at once.
    for (int r = 0; r < 6; r++)
        for (int c = 0; c < 6; c++)
            EXPECT_TRUE(board_->cells[r][c].activated);
    EXPECT_FALSE(board_->HasFlags(CTRL_NOT_SELECTABLE));

    // A fixed seed makes choices drawn from std::rand the same in each run.
    std::srand(7);
    board_->SetBoardState(BOARD_HIGHLIGHT);
    EXPECT_TRUE(board_->HasFlags(CTRL_NOT_SELECTABLE));
    // Two frames are 0.057 s, past the 0.05 s wait; after the third at least one cell must still
    // show its flash.
    h_.Frame(3); // 0.05 s in steps of 1/35 s: a flash at the 2nd frame
    int flashing = 0;
    for (int r = 0; r < 6; r++)
        for (int c = 0; c < 6; c++)
            flashing += board_->cells[r][c].state == PANEL_FLASH;
    EXPECT_GE(flashing, 1);

    board_->SetState(CTRL_STATE_CLOSING);
    // The board has no closing phase of its own: the same call goes on to closed, and the step
    // timer is cleared so no wait is left over.
    EXPECT_EQ(board_->state, (unsigned)CTRL_STATE_CLOSED);
    EXPECT_EQ(board_->step_timer, 0.0f);
}

} // namespace
