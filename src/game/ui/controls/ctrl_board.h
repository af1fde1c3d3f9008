// The clue board: a 6 x 6 matrix of cells laid over the objects of the BOARD_SCREENS controls, with
// the category headers in row 0 and the five clues of each category in rows 1 to 5.
#pragma once

#include "engine/GUI.h"
#include "engine/Txt.h"
#include "engine/ctrl_text.h"
#include "engine/Types.h"

// Number of rows and columns of the board (row 0 holds the category headers).
constexpr int BOARD_SIZE = 6;
// Number of clue cells (rows 1 to 5).
constexpr int BOARD_CLUES = 30;

// Cell states (panel::SetState).
enum
{
    PANEL_OPEN = 0,     // "open", once
    PANEL_IDLE = 1,     // "idle", loop
    PANEL_HOVER = 2,    // "hover", loop: under the mouse
    PANEL_CURSOR = 3,   // "hover", loop: under the joystick cursor
    PANEL_FLASH = 4,    // "hover", once at 1 frame per second: highlighted
    PANEL_INACTIVE = 5, // "inactive", loop; not yet filled
    PANEL_FILLED = 6,   // "idle", once; filled
    PANEL_CLOSE = 7     // "close", once
};

// Board states (ctrl_board::SetBoardState).
enum
{
    BOARD_FREE = 0,      // play: the board takes the mouse
    BOARD_SETUP = 1,     // a round is being set up
    BOARD_FILLING = 2,   // cells light up one by one
    BOARD_ALL_SHOWN = 3, // every cell filled at once
    BOARD_HIGHLIGHT = 4, // random cells flash
    BOARD_HEADERS = 5    // the category names are shown in the header row
};

// Control state of the board beyond the common ones: the cursor cell plays "hover" once.
enum
{
    BOARD_STATE_CURSOR_FLASH = 4 // the cursor cell flashes
};

// One cell of the board: the borrowed object of its BOARD_SCREENS control and its cell state.
class panel
{
  public:
    object3D* object; // the body of the matching BOARD_SCREENS control (not owned)
    unsigned state;   // cell state, PANEL_*
    bool activated;   // the cell has been filled

    // No object, cell state 0, not filled.
    panel() : object(nullptr), state(0), activated(false) {}
    // Switches the cell state and its object's animation.
    void SetState(unsigned s);
    // Settles the cell: hovers, highlights and filled cells go back to idle, an ended opening too.
    void Run();
    // Position of the cell's object (the origin when it has none).
    vertex GetPosition() const;
};

// What the board needs from the running game: by default the calls into GAMEPLAY; tests put their
// own in. A null entry is treated as "nothing to do" (or "clue not used", "no text").
struct tBoardGameLink
{
    float* (*PlayTime)();                                 // the game's play-time counter, or null
    bool (*VerifyBoardQuestion)(int row, int column);     // clue of game row 0..4 and column 0..5 used
    void (*UpdateMessageBar)(int kind);                   // shows the message bar's prompt of a kind
    int (*GetState)();                                    // the running game's state
    void (*SetState)(int state);                          // moves the running game to a state
    const char* (*GetTileName)(int column, int row);      // value text of the clue of game row
    const char* (*GetCategoryName)(int column);           // name of the category of a column
    bool (*FormatTextHphenUp)(text* t, const char* name); // breaks a category name into t's lines
};

// The running game's side of the board.
extern tBoardGameLink BoardGameLink;

// Breaks a category name into lines: each '#' or '^' becomes '-' and ends a line (kept with it);
// the rest is the last line. At most 283 characters of the name are read. True.
bool BoardFormatCategoryLines(text* t, const char* name);

// Most lines a category name takes on its screen.
constexpr uint32_t BOARD_HEADER_LINES = 2;
// Seconds a screen takes to turn over when it is filled.
constexpr float BOARD_FLIP_TIME = 0.25f;

// Lays a category name (its lines as the game broke them) into a header text: word-wrapped at the
// text's line length, wrapped wider while it would take more than BOARD_HEADER_LINES lines, then
// scaled down so that no line is wider than the line length and the lines are no taller than
// max_height (no limit when 0). The text takes the lines; it never spills out of its screen.
void BoardFitHeaderText(ctrl_text* tc, text* lines, float max_height);

// The clue board ("board").
class ctrl_board : public control
{
  public:
    gui_trigger* OnPress;               // a clue cell was pressed
    gui_trigger* OnHover;               // every hovered frame over an available cell
    gui_trigger* OnEndHover;            // the mouse left the board
    gui_trigger* OnHoverStart;          // the board was first hovered, or the cell under the mouse changed
    gui_trigger* OnActivate;            // filling starts, and again after each filled cell
    matrix<panel> cells;                // 6 x 6 cells [row][column], made by Load
    int cursor_row;                     // row of the cell under the mouse or the joystick cursor
    int cursor_column;                  // its column
    int prev_row;                       // row of the cell hovered in the previous frame
    int prev_column;                    // its column
    unsigned header_band;               // 1 while the mouse is in the lower band of the header row
    unsigned hover_started;             // 1 from the first hovered frame until SetIdle
    int board_state;                    // BOARD_*
    float step_timer;                   // seconds to the next fill or highlight step (negative: paused)
    float active_time;                  // "active_time": seconds between two fill steps
    float highlight_time;               // "highlight_time": seconds between two highlight steps
    float flip[BOARD_SIZE][BOARD_SIZE]; // seconds left of each screen's turn as it is filled

    // Cursor at 0, 0, board state 0, no triggers, no cells.
    ctrl_board();
    // Frees the body, the cells and the trigger lists.
    ~ctrl_board() override;
    // Reads the triggers, "active_time" and "highlight_time".
    void Init(TiXmlElement* e) override;
    // Makes the body and the cells over the BOARD_SCREENS controls (loaded without the draw list).
    void Load() override;
    // Releases the BOARD_SCREENS controls, the body and the cells.
    void Release() override;
    // 1 opens, 0 settles every cell, 2 closes at once, 4 flashes the cursor cell.
    void SetState(unsigned s) override;
    // Advances the play-time counter, the opening and closing, and the fill or highlight steps.
    void RunIdle() override;
    // Hover and press over the cells; always true (the board never becomes active).
    bool RunIfSelect() override;
    // The mouse left the board: OnEndHover, every cell settles, the game's state 30 becomes 31.
    void SetIdle() override;
    // Nothing: hovering is handled frame by frame in RunIfSelect.
    void SetSelect() override;
    // Draws every cell that has a model, row by row, then the body.
    void Draw() override;

    // Switches the board state (see BOARD_*).
    void SetBoardState(int b);
    // Stops the step timer and the game's play-time counter.
    void Pause();
    // Restarts them (a play-time counter of 0 becomes positive, so it starts counting).
    void Resume();
    // Moves the cursor one cell: 1 left, 2 right, 3 up, 4 down, wrapping within 0 to 5.
    void BoardMove(unsigned direction);
    // Fills the next cell of the fill order; false when every clue cell is filled.
    bool ActivateBoard();
    // Flashes a random cell.
    void HighlightBoard();
    // Sets every cell to a cell state.
    void SetAllPanelState(unsigned s);
    // The cell [row][column], or null when the cells are not made or the place is off the board.
    panel* Cell(int row, int column);

  private:
    // Starts a screen's turn when it is filled from the dark.
    void StartFlip(int row, int column);
    // Draws one screen: turning while it is being filled, dimmed once its clue has been played.
    void DrawCell(int row, int column);
    // Adds the frame's step to the game's play-time counter while it is positive.
    void AdvancePlayTime();
    // True while the step timer is stopped (negative, or the -0 that pausing a zero timer gives).
    bool Paused() const;
};
