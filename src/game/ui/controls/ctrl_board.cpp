// The clue board: fills in at the start of a round, shows the category names and values, reports
// the cell under the mouse and presses on it, moves a joystick cursor and counts the play time.
#include "game/core/GameStates.h"
#include "game/ui/controls/ctrl_board.h"

#include "engine/GuiCtrl.h"
#include "engine/Video.h"
#include "engine/ctrl_text.h"
#include "game/ui/GuiElements.h"
#include "game/ui/SlotHelpers.h"

#include <GL/gl.h>
#include <tinyxml.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace
{
// The board lays one cell over each BOARD_SCREENS control, and one text over each BOARD_TEXTS one.
static_assert(slot::BOARD_SCREENS::CELL_COUNT == BOARD_SIZE * BOARD_SIZE,
              "one BOARD_SCREENS control per cell");
static_assert(slot::BOARD_TEXTS::CATEGORY_COUNT == BOARD_SIZE &&
                  slot::BOARD_TEXTS::VALUE_COUNT == BOARD_CLUES &&
                  slot::BOARD_TEXTS::VALUE == slot::BOARD_TEXTS::CATEGORY + BOARD_SIZE,
              "BOARD_TEXTS holds the header row's texts, then the clue rows'");
// Lower band of the header row (fractions of the board's height from the top, both exclusive).
constexpr double HEADER_BAND_TOP = 0.1054313;
// The header row ends at 1/6 (about 0.1667) of the height, so the band covers roughly its lower
// third. The band is tested apart from the row number: 0.12 is in row 0 and in the band, while
// 0.05 is in row 0 but outside it.
constexpr double HEADER_BAND_BOTTOM = 0.167;
// Longest category name the header lines are made from.
constexpr size_t CATEGORY_NAME_MAX = 283;

// The frame's step: the smaller of the reference frame time and the frame time.
float FrameStep()
{
    // A slow frame counts for no more than the reference frame time, so after a stall the timers
    // run late instead of jumping ahead.
    return std::min(VIDEO.ref_frame_time, VIDEO.frame_time);
}

// The BOARD_SCREENS group itself (the slot after its 36 controls).
group* BoardScreensGroup()
{
    return RecordEnvironment(BOARD_SCREENS);
}

// The running game's state (0 without a game).
int GameState()
{
    return BoardGameLink.GetState ? BoardGameLink.GetState() : 0;
}

// Moves the running game to a state, when there is one.
void GameSetState(int s)
{
    if (BoardGameLink.SetState) BoardGameLink.SetState(s);
}

// Shows the message bar's selection prompt.
void GameSelectionPrompt()
{
    if (BoardGameLink.UpdateMessageBar) BoardGameLink.UpdateMessageBar(1);
}

// True when the clue of board row r (1 to 5) and column c has been played.
bool GameClueUsed(int r, int c)
{
    // Board rows count the header as row 0, the game's rows start at the first clue: board row 3
    // is game row 2. Without a link entry each clue counts as unplayed.
    return BoardGameLink.VerifyBoardQuestion && BoardGameLink.VerifyBoardQuestion(r - 1, c);
}

// The game's play-time counter, or null.
float* GamePlayTime()
{
    // Callers write through this pointer. The counter's sign carries meaning: positive runs, zero
    // has not started, negative is paused.
    return BoardGameLink.PlayTime ? BoardGameLink.PlayTime() : nullptr;
}

// The order in which the clue cells light up, as (row, column).
const int kFillOrder[BOARD_CLUES][2] = {{4, 3}, {4, 0}, {1, 4}, {1, 0}, {3, 4}, {2, 0}, {4, 2}, {5, 4},
                                        {5, 0}, {4, 5}, {3, 1}, {2, 5}, {5, 1}, {1, 3}, {5, 2}, {1, 2},
                                        {2, 2}, {2, 4}, {1, 1}, {3, 0}, {4, 1}, {3, 2}, {2, 3}, {1, 5},
                                        {3, 5}, {2, 1}, {4, 4}, {3, 3}, {5, 3}, {5, 5}};
} // namespace

// Cuts the name in place in a local buffer: "ROCK#ROLL" gives the lines "ROCK-" and "ROLL". A null
// or empty name still adds one empty line.
bool BoardFormatCategoryLines(text* t, const char* name)
{
    if (!t) return true;
    // The extra zeroed byte ends the string when the name fills all 283 characters, because
    // strncpy then writes no terminator.
    char buf[CATEGORY_NAME_MAX + 1] = {};
    if (name) std::strncpy(buf, name, CATEGORY_NAME_MAX);
    char* start = buf;
    for (char* p = buf; *p; ++p)
    {
        if (*p != '#' && *p != '^') continue;
        *p = '-';
        // The character after the separator is put back once the line is added, since it begins
        // the next line. When the separator comes last this is already the terminator, and the
        // final AddLine adds an empty line.
        char keep = p[1];
        p[1] = '\0';
        t->AddLine(start);
        p[1] = keep;
        start = p + 1;
    }
    t->AddLine(start);
    return true;
}

// Takes ownership of lines on every path. The line length is changed only while wrapping and is
// restored before the scale is worked out.
void BoardFitHeaderText(ctrl_text* tc, text* lines, float max_height)
{
    if (!tc)
    {
        delete lines;
        return;
    }
    const float base = tc->line_len;
    font* f = tc->fnt;
    // Wrapped at the line length first; a name that still takes too many lines is wrapped wider
    // (and scaled down below), so that it keeps to two lines.
    tc->SetText(lines, false);
    tc->RefreshLines(lines);
    // Tries 1.25, 1.5 and so on up to 4 times the line length, stopping at the first width that
    // gives two lines or fewer. The limit of 12 tries ends the loop for a name that never fits;
    // the scaling below then works on whatever lines remain.
    for (int k = 1;
         base > 0.0f && f && tc->text_value && tc->text_value->lines.count > BOARD_HEADER_LINES && k <= 12;
         k++)
    {
        tc->line_len = base * (1.0f + 0.25f * (float)k);
        tc->RefreshLines(lines);
    }
    // The original length must be back before returning, or the next name would start from the
    // widened one.
    tc->line_len = base;
    // When the control ended up holding another text object, lines has no owner left and is
    // deleted here; otherwise it is the control's own text and must stay alive.
    if (tc->text_value != lines)
        delete lines;
    else
        tc->SetText(lines, true);
    if (!tc->body) return;
    float fit = 1.0f;
    if (f && tc->text_value)
    {
        const float widest = TXT.LineLength(tc->text_value, f);
        if (base > 0.0f && widest > base) fit = base / widest;
        // The width limit comes first, then the height limit only if the scaled lines are still
        // too tall. With a width fit of 0.8, a height of 3 and a limit of 2, 3 * 0.8 = 2.4 is too
        // tall, so the fit becomes 2/3. That is always below the earlier value, so the width still
        // fits.
        const float tall = f->size * f->height * tc->format.spacing * (float)tc->text_value->lines.count;
        if (max_height > 0.0f && tall * fit > max_height) fit = max_height / tall;
    }
    // Scales from the control's own scale, not the body's present one, so repeated calls do not
    // shrink the text further.
    tc->body->SetScale(tc->scale * fit);
}

// Only PANEL_INACTIVE and PANEL_FILLED change activated; hovering or flashing a cell leaves it as
// filled or unfilled as it was. An unknown value is stored without starting an animation.
void panel::SetState(unsigned s)
{
    switch (s)
    {
    case PANEL_OPEN:
        CtrlAnim(object, "open", ANIM_ONCE);
        break;
    case PANEL_IDLE:
        CtrlAnim(object, "idle", ANIM_LOOP);
        break;
    case PANEL_HOVER:
    case PANEL_CURSOR:
        CtrlAnim(object, "hover", ANIM_LOOP);
        break;
    case PANEL_FLASH:
        CtrlAnim(object, "hover", ANIM_ONCE, 1.0f);
        break;
    case PANEL_INACTIVE:
        CtrlAnim(object, "inactive", ANIM_LOOP);
        activated = false;
        break;
    case PANEL_FILLED:
        CtrlAnim(object, "idle", ANIM_ONCE);
        activated = true;
        break;
    case PANEL_CLOSE:
        CtrlAnim(object, "close", ANIM_ONCE);
        break;
    default:
        break;
    }
    state = s;
}

void panel::Run()
{
    switch (state)
    {
    case PANEL_IDLE:
    case PANEL_HOVER:
    case PANEL_FLASH:
    case PANEL_FILLED:
        // A filled cell loses PANEL_FILLED here but keeps activated, which is what ActivateBoard
        // goes by. Inactive, closing and joystick cursor cells are not listed, so settling the
        // board neither lights unfilled cells nor removes the cursor.
        SetState(PANEL_IDLE);
        break;
    case PANEL_OPEN:
        if (CtrlEnded(object)) SetState(PANEL_IDLE);
        break;
    default:
        break;
    }
}

vertex panel::GetPosition() const
{
    return object ? object->pos : vertex();
}

ctrl_board::ctrl_board()
    : OnPress(nullptr), OnHover(nullptr), OnEndHover(nullptr), OnHoverStart(nullptr), OnActivate(nullptr),
      cursor_row(0), cursor_column(0), prev_row(0), prev_column(0), header_band(0), hover_started(0),
      board_state(BOARD_FREE), step_timer(0.0f), active_time(0.0f), highlight_time(0.0f), flip()
{
}

ctrl_board::~ctrl_board()
{
    CtrlDelete(body);
    cells.Delete();
    delete OnPress;
    delete OnHover;
    delete OnEndHover;
    delete OnHoverStart;
    delete OnActivate;
}

void ctrl_board::Init(TiXmlElement* e)
{
    // Freeing the old triggers first lets Init run again without leaking them. The two times, by
    // contrast, keep their earlier values when their attributes are absent.
    delete OnPress;
    delete OnHover;
    delete OnEndHover;
    delete OnHoverStart;
    delete OnActivate;
    OnPress = ReadTrigger(e, "OnPress");
    OnHover = ReadTrigger(e, "OnHover");
    OnEndHover = ReadTrigger(e, "OnEndHover");
    OnHoverStart = ReadTrigger(e, "OnHoverStart");
    OnActivate = ReadTrigger(e, "OnActivate");
    if (const char* s = e->Attribute("active_time")) active_time = (float)std::atof(s);
    if (const char* s = e->Attribute("highlight_time")) highlight_time = (float)std::atof(s);
}

void ctrl_board::Load()
{
    CtrlDelete(body);
    body = MakePart("body");
    body->SetScale(StdScale());
    CtrlAnim(body, "idle", ANIM_LOOP);
    ApplyPosToObjects();

    cells.Delete();
    cells.New(matrixCoord(BOARD_SIZE, BOARD_SIZE));
    // The cell controls are loaded but kept out of the draw list: the board draws their objects.
    if (group* g = BoardScreensGroup()) g->LoadControls(CTRL_NO_DRAW_LIST);
    for (int r = 0; r < BOARD_SIZE; r++)
        for (int c = 0; c < BOARD_SIZE; c++)
        {
            // A description with fewer cell controls than the board leaves those cells empty.
            control* cc =
                SlotControl(BOARD_SCREENS, slot::BOARD_SCREENS::CELL + (unsigned)(r * BOARD_SIZE + c));
            // The object has to be set before SetState, which animates it. Cells are numbered row
            // by row: row 2, column 3 uses control 2 * 6 + 3 = 15.
            cells[r][c].object = cc ? cc->body : nullptr;
            cells[r][c].SetState(PANEL_INACTIVE);
            flip[r][c] = 0.0f;
        }
    // Set directly rather than through SetBoardState, so loading leaves the selection flags as
    // they are.
    board_state = BOARD_FREE;
}

void ctrl_board::Release()
{
    // The cells borrow the bodies of these controls, so they must be dropped in the same call.
    // Afterwards Cell returns null for any position.
    if (group* g = BoardScreensGroup()) g->ReleaseControls();
    CtrlDelete(body);
    cells.Delete();
}

void ctrl_board::SetState(unsigned s)
{
    switch (s)
    {
    case CTRL_STATE_OPENING:
        CtrlAnim(body, "open", ANIM_ONCE);
        state = s;
        break;
    case CTRL_STATE_IDLE:
        for (uint32_t r = 0; r < cells.rows; r++)
            for (uint32_t c = 0; c < cells.columns; c++)
                cells[r][c].Run();
        state = s;
        break;
    case CTRL_STATE_CLOSING:
        // The board never holds its window open: it counts as closed at once.
        CtrlAnim(body, "close", ANIM_ONCE);
        step_timer = 0.0f;
        state = CTRL_STATE_CLOSED;
        break;
    case BOARD_STATE_CURSOR_FLASH:
        // Plays the animation directly instead of calling panel::SetState, so the cell's own state
        // does not change.
        if (panel* p = Cell(cursor_row, cursor_column)) CtrlAnim(p->object, "hover", ANIM_ONCE);
        state = s;
        break;
    default:
        state = s;
        break;
    }
}

void ctrl_board::AdvancePlayTime()
{
    float* t = GamePlayTime();
    if (t && *t > 0.0f) *t += FrameStep();
}

bool ctrl_board::Paused() const
{
    // Tests the sign bit because -0 < 0 is false: a timer paused at exactly zero would otherwise
    // look as if it were running.
    return std::signbit(step_timer);
}

void ctrl_board::RunIdle()
{
    AdvancePlayTime();
    if (state == CTRL_STATE_OPENING && CtrlEnded(body))
        SetState(CTRL_STATE_IDLE);
    else if (state == CTRL_STATE_CLOSING && CtrlEnded(body))
        SetState(CTRL_STATE_CLOSED);

    if (board_state == BOARD_FILLING)
    {
        if (Paused()) return;
        // The timer is set afresh after each step, so any overshoot is dropped. With an interval
        // of 0.1 and frames of 0.04 it goes 0.06, 0.02, -0.02, and the step falls on the third
        // frame.
        step_timer -= FrameStep();
        if (step_timer > 0.0f) return;
        // The end is noticed one interval after the last cell: a wholly unfilled board fills its
        // 30 cells in 30 steps, and the 31st finds nothing left and moves the game on.
        if (ActivateBoard())
            SetBoardState(BOARD_FILLING);
        else
        {
            SetBoardState(BOARD_FREE);
            RemoveFlags(CTRL_NOT_SELECTABLE, FLAGS_OWN_AND_PASS);
            GameSetState(GS_BOARD_FILLED);
        }
    }
    else if (board_state == BOARD_HIGHLIGHT)
    {
        if (Paused()) return;
        step_timer -= FrameStep();
        if (!(step_timer < 0.0f)) return;
        HighlightBoard();
        // Entering the same state again only rearms the timer, so the flashing goes on until
        // another board state is set.
        SetBoardState(BOARD_HIGHLIGHT);
    }
}

bool ctrl_board::RunIfSelect()
{
    AdvancePlayTime();
    // The cell of the previous frame is settled before the cursor moves, so the hover look does
    // not stay behind. If the mouse has not moved, the cell gets its hover state back below.
    if (panel* p = Cell(cursor_row, cursor_column)) p->SetState(PANEL_IDLE);

    vertex rel = GetSelPosition(body);
    const double y = rel.y;
    header_band = (y > HEADER_BAND_TOP && y < HEADER_BAND_BOTTOM) ? 1 : 0;
    // The fraction is cut down to a cell index: 0.4 * 6 = 2.4 gives row 2. At the far edge 1.0
    // gives 6, which the clamp turns into 5.
    cursor_row = std::clamp((int)(rel.y * BOARD_SIZE), 0, BOARD_SIZE - 1);
    cursor_column = std::clamp((int)(rel.x * BOARD_SIZE), 0, BOARD_SIZE - 1);

    if (!hover_started)
    {
        hover_started = 1;
        CtrlFire(OnHoverStart, this);
    }
    if (cursor_row != prev_row || cursor_column != prev_column) CtrlFire(OnHoverStart, this);
    prev_row = cursor_row;
    prev_column = cursor_column;

    GameSelectionPrompt();

    // Header cells always count as available. Testing row 0 first also keeps GameClueUsed from
    // being asked about game row -1.
    const bool available = cursor_row == 0 || !GameClueUsed(cursor_row, cursor_column);
    if (!available)
    {
        GameSelectionPrompt();
        ShowSlot(GAME_SCREEN, slot::GAME_SCREEN::CATEGORY_TIP, false);
        return true;
    }

    panel* p = Cell(cursor_row, cursor_column);
    if (p) p->SetState(PANEL_HOVER);
    CtrlFire(OnHover, this);
    // Header cells can be hovered but not pressed, hence the row test.
    if (MouseLeft(KEY_PRESSED) && cursor_row >= 1 && p && p->object && CheckSelect(p->object))
    {
        CtrlFire(OnPress, this);
        // The press may have released the board (a change of screen); only a live cell is reset.
        if (panel* q = Cell(cursor_row, cursor_column)) q->SetState(PANEL_IDLE);
    }
    return true;
}

void ctrl_board::SetIdle()
{
    CtrlFire(OnEndHover, this);
    // Makes the next visit fire OnHoverStart even if the mouse comes back to the same cell.
    hover_started = 0;
    SetState(CTRL_STATE_IDLE);
    // Read after OnEndHover has fired, and changed only from the hover state, so a state set by
    // that trigger or by a press is kept.
    if (GameState() == GS_HOVER_CLUE) GameSetState(GS_BOARD_IDLE);
}

void ctrl_board::SetSelect() {}

// Must be called before the cell is set to PANEL_FILLED, because a cell that is already activated
// does not turn.
void ctrl_board::StartFlip(int row, int column)
{
    panel* p = Cell(row, column);
    if (p && !p->activated) flip[row][column] = BOARD_FLIP_TIME;
}

void ctrl_board::DrawCell(int r, int c)
{
    object3D* o = cells[r][c].object;
    if (!CtrlHasModel(o)) return;
    // A played clue's screen goes dark; the one under the pointer keeps its hover look.
    const bool used = r > 0 && cells[r][c].state != PANEL_HOVER && GameClueUsed(r, c);
    // The value from before this frame's step is used for drawing, so the turn starts at its
    // thinnest. The time runs down in drawing, so Pause does not stop a turn that has begun.
    const float left = flip[r][c];
    if (left > 0.0f) flip[r][c] = std::max(0.0f, left - FrameStep());
    if (!used && !(left > 0.0f))
    {
        o->Draw();
        return;
    }
    GLfloat colour[4] = {1, 1, 1, 1};
    // The tint multiplies the colour in force and that colour is restored at the end; otherwise
    // each played cell would darken everything drawn after it.
    glGetFloatv(GL_CURRENT_COLOR, colour);
    if (used) glColor4f(colour[0] * 0.3f, colour[1] * 0.3f, colour[2] * 0.38f, colour[3]);
    glPushMatrix();
    if (left > 0.0f)
    {
        // The screen turns over about its horizontal middle line as it is filled.
        const float turned = 1.0f - left / BOARD_FLIP_TIME;
        // Moving to the object's position and back makes the screen shrink about its own middle
        // rather than the origin. With 0.1 of the 0.25 seconds left, turned is 0.6 and so is the
        // height; the floor of 0.05 keeps the scale from reaching zero.
        glTranslatef(o->pos.x, o->pos.y, o->pos.z);
        glScalef(1.0f, std::max(0.05f, turned), 1.0f);
        glTranslatef(-o->pos.x, -o->pos.y, -o->pos.z);
    }
    o->Draw();
    glPopMatrix();
    glColor4fv(colour);
}

void ctrl_board::Draw()
{
    for (uint32_t r = 0; r < cells.rows; r++)
        for (uint32_t c = 0; c < cells.columns; c++)
            DrawCell((int)r, (int)c);
    CtrlDraw(body);
}

void ctrl_board::SetBoardState(int b)
{
    switch (b)
    {
    case BOARD_FREE:
        RemoveFlags(CTRL_NOT_SELECTABLE, FLAGS_OWN_AND_PASS);
        break;
    case BOARD_FILLING:
        // Fires before board_state is stored at the end of the method, so the trigger still sees
        // the previous state, and a board state it sets is overwritten.
        CtrlFire(OnActivate, this);
        step_timer = active_time;
        AddFlags(CTRL_NOT_SELECTABLE, FLAGS_OWN_AND_PASS);
        break;
    case BOARD_ALL_SHOWN:
        // Marks the header cells as filled too. No screen turns, and a later ActivateBoard finds
        // nothing left to fill.
        SetAllPanelState(PANEL_FILLED);
        RemoveFlags(CTRL_NOT_SELECTABLE, FLAGS_OWN_AND_PASS);
        break;
    case BOARD_HIGHLIGHT:
        step_timer = highlight_time;
        AddFlags(CTRL_NOT_SELECTABLE, FLAGS_OWN_AND_PASS);
        break;
    case BOARD_HEADERS:
        for (int c = 0; c < BOARD_SIZE; c++)
        {
            if (panel* p = Cell(0, c)) p->SetState(PANEL_FILLED);
            auto* tc = SlotText(BOARD_TEXTS, slot::BOARD_TEXTS::CATEGORY + (unsigned)c);
            if (!tc) continue;
            // Allocated only once the header text is known to exist; BoardFitHeaderText then takes
            // it over.
            text* t = new text;
            const char* name = BoardGameLink.GetCategoryName ? BoardGameLink.GetCategoryName(c) : nullptr;
            if (BoardGameLink.FormatTextHphenUp)
                BoardGameLink.FormatTextHphenUp(t, name ? name : "");
            else
                BoardFormatCategoryLines(t, name);
            // The name keeps inside its screen: at most two lines, scaled down to the screen's size.
            panel* header = Cell(0, c);
            // Uses 85% of the screen's height in world units: a height of 2 allows 1.7. Without a
            // model the result is 0, which means no height limit.
            const float screen_h =
                header && header->object && header->object->model && header->object->model->bbox
                    ? (header->object->world.max.y - header->object->world.min.y) * 0.85f
                    : 0.0f;
            BoardFitHeaderText(tc, t, screen_h);
        }
        break;
    default:
        break;
    }
    board_state = b;
}

void ctrl_board::Pause()
{
    // The remaining time is kept in the magnitude: 0.4 becomes -0.4. Taking the absolute value
    // first makes a second Pause harmless, where plain negation would start the timer again.
    step_timer = -std::fabs(step_timer);
    if (float* t = GamePlayTime()) *t = -std::fabs(*t);
}

void ctrl_board::Resume()
{
    step_timer = std::fabs(step_timer);
    // AdvancePlayTime skips a counter of zero, so the tiny addition is what gets a fresh one
    // going. On a counter of several seconds it is lost in float rounding.
    if (float* t = GamePlayTime()) *t = std::fabs(*t) + 1e-7f;
}

// The cursor can also move onto the header row, since the wrap covers all six rows: up from row 0
// leads to row 5. No hover triggers fire here, and an unknown direction leaves the cursor where it
// is.
void ctrl_board::BoardMove(unsigned direction)
{
    if (panel* p = Cell(cursor_row, cursor_column)) p->SetState(PANEL_IDLE);
    switch (direction)
    {
    case 1:
        cursor_column = cursor_column <= 0 ? BOARD_SIZE - 1 : cursor_column - 1;
        break;
    case 2:
        cursor_column = cursor_column >= BOARD_SIZE - 1 ? 0 : cursor_column + 1;
        break;
    case 3:
        cursor_row = cursor_row <= 0 ? BOARD_SIZE - 1 : cursor_row - 1;
        break;
    case 4:
        cursor_row = cursor_row >= BOARD_SIZE - 1 ? 0 : cursor_row + 1;
        break;
    default:
        break;
    }
    if (panel* p = Cell(cursor_row, cursor_column)) p->SetState(PANEL_CURSOR);
}

bool ctrl_board::ActivateBoard()
{
    // The cells are indexed directly below, without Cell's range check, so an empty matrix has to
    // be turned away here.
    if (!cells.rows) return false;
    for (const auto& pos : kFillOrder)
    {
        const int r = pos[0], c = pos[1];
        // Progress is kept in the cells, not in a counter: each call searches the order from the
        // start for the first unfilled cell, so filling begins again once Load has reset them.
        if (cells[r][c].activated) continue;
        StartFlip(r, c);
        cells[r][c].SetState(PANEL_FILLED);
        if (auto* tc = SlotText(BOARD_TEXTS, slot::BOARD_TEXTS::VALUE + (unsigned)((r - 1) * BOARD_SIZE + c)))
        {
            // GetTileName takes the column first and then the game row. Cell (4, 2) asks for
            // column 2, row 3, and its text is value number 3 * 6 + 2 = 20.
            const char* value = BoardGameLink.GetTileName ? BoardGameLink.GetTileName(c, r - 1) : nullptr;
            tc->SetValue("$ %s", value ? value : "");
        }
        return true;
    }
    return false;
}

void ctrl_board::HighlightBoard()
{
    // Any of the 36 cells may be picked, headers included, and the same one can come up twice in a
    // row.
    const int r = std::rand() % BOARD_SIZE;
    const int c = std::rand() % BOARD_SIZE;
    if (panel* p = Cell(r, c)) p->SetState(PANEL_FLASH);
}

void ctrl_board::SetAllPanelState(unsigned s)
{
    for (uint32_t r = 0; r < cells.rows; r++)
        for (uint32_t c = 0; c < cells.columns; c++)
            cells[r][c].SetState(s);
}

panel* ctrl_board::Cell(int row, int column)
{
    if (row < 0 || column < 0 || (uint32_t)row >= cells.rows || (uint32_t)column >= cells.columns)
        return nullptr;
    return &cells[row][column];
}
