// Rounds of the running game: board set-up, the hidden Zaruz Udidiza cells, who opens round 2, the
// clue a seat picks, the end of a round, the clue of the day, and the clue texts of the round.
#include <cstdlib>
#include <cstring>

#include "game/core/Random.h"
#include "engine/Txt.h"
#include "game/core/GameStates.h"
#include "game/play/GamePlay.h"
#include "game/ui/SlotHelpers.h"
#include "game/ui/GuiElements.h"
#include "game/profile/Players.h"
#include "game/ui/controls/ctrl_board.h"

// Sets up each round and follows its board until the clues run out, and looks up the texts of the
// current puzzle. The Init methods share InitForAllRound, which clears the used cells and draws
// the hidden ones according to round, so round must be set before they are called. A cell is
// numbered row * 6 + column throughout, and used_cells and clues_used must change together, since
// VerifyIfRoundEnded looks only at the count. GetBoardQuestion starts a picked clue, and
// SetBoardQuestion marks it as used. The text getters go through CurrentTile and CurrentQuestion,
// which choose between the puzzle's phase and the separate clue of the day category by mode.
void cGamePlay::ResetBoardQuestions()
{
    // Category and value texts are cleared as one run of slots, which relies on the values
    // following directly after the categories.
    for (unsigned i = 0; i < slot::BOARD_TEXTS::CATEGORY_COUNT + slot::BOARD_TEXTS::VALUE_COUNT; ++i)
        if (ctrl_text* t = SlotText(BOARD_TEXTS, slot::BOARD_TEXTS::CATEGORY + i)) t->SetValue("%s", "");
    for (int c = 0; c < GAMEPLAY_CELLS; ++c)
        ResetBitArray(used_cells, c);
    clues_used = 0;
    picked_cell = -1;
}

// Round 1 hides one cell, round 2 two different ones and round 3 none; for another round number
// the earlier cells stay as they were.
void cGamePlay::ResetZaruzUdidiza()
{
    // Both cells are drawn whatever the round is, and b is drawn again until it differs from a, so
    // round 2 cannot hide the same cell twice.
    int a = GameRand() % GAMEPLAY_CELLS;
    int b;
    do
        b = GameRand() % GAMEPLAY_CELLS;
    while (b == a);
    switch (round)
    {
    case 1:
        zu_cell1 = a;
        // No cell on the board has the number -1, so this means there is no second hidden cell.
        zu_cell2 = -1;
        break;
    case 2:
        zu_cell1 = a;
        zu_cell2 = b;
        break;
    case 3:
        zu_cell1 = zu_cell2 = -1;
        break;
    default:
        break;
    }
}

// Common start of a round. It does not touch TEMP_MONEY, so the seats' totals carry over; only
// TEMP_LAST_MONEY returns to 0.
void cGamePlay::InitForAllRound()
{
    answer_window = -1;
    cheat_category = 0;
    ResetBoardQuestions();
    ResetZaruzUdidiza();
    for (int i = 0; i < GAMEPLAY_SEATS; ++i)
        if (seats[i]) seats[i]->SetTempParameter(TEMP_LAST_MONEY, 0.0f);
    SetPodiumLights(0, -1);
    // In these modes seats 1 and 2 are prepared for the computer, and seat 0 is not.
    if (mode == GAME_MODE_MIXED || mode == GAME_MODE_GROUP || mode == GAME_MODE_COMPUTER)
    {
        InitAI(seats[1]);
        InitAI(seats[2]);
    }
}

void cGamePlay::InitRound1()
{
    InitForAllRound();
    ShowSlot(GAME_SCREEN, slot::GAME_SCREEN::ROUND_MARKER, true);
    ShowSlot(GAME_SCREEN, slot::GAME_SCREEN::ROUND_MARKER + 1, false);
    ShowSlot(GAME_SCREEN, slot::GAME_SCREEN::ROUND_MARKER + 2, false);
    SetBoardState(1);
}

void cGamePlay::InitRound2()
{
    InitForAllRound();
    ShowSlot(GAME_SCREEN, slot::GAME_SCREEN::ROUND_MARKER + 1, true);
    ShowSlot(GAME_SCREEN, slot::GAME_SCREEN::ROUND_MARKER, false);
    ShowSlot(GAME_SCREEN, slot::GAME_SCREEN::ROUND_MARKER + 2, false);
    SetBoardState(1);
    // The totals of round 1 are still in place here, and they decide who opens round 2.
    SetRound2CurrentPlayer();
}

void cGamePlay::InitRound3()
{
    InitForAllRound();
    // With no current seat, UpdateMessageBar returns before it writes and SetPodiumLights(1, -1)
    // lights nobody.
    current_seat = -1;
    ShowSlot(GAME_SCREEN, slot::GAME_SCREEN::ROUND_MARKER + 2, true);
    ShowSlot(GAME_SCREEN, slot::GAME_SCREEN::ROUND_MARKER + 1, false);
    ShowSlot(GAME_SCREEN, slot::GAME_SCREEN::ROUND_MARKER, false);
    SetPodiumLights(0, -1);
    // The round's clue is taken from the first tile of the first category, so CurrentTile must
    // find column and row at 0.
    column = 0;
    row = 0;
    SetBoardState(0);
}

// The seat with the least money opens round 2, and a tie is settled by chance. With 400, 200 and
// 200, least is 200, tied holds seats 1 and 2, and GameRand() % 2 picks between them.
void cGamePlay::SetRound2CurrentPlayer()
{
    int least = 0;
    // Lets the first occupied seat set least. Starting from 0 alone, totals of 200 and 400 would
    // never be smaller and no seat would match.
    bool any = false;
    for (int i = 0; i < GAMEPLAY_SEATS; ++i)
    {
        if (!seats[i]) continue;
        int m = TruncatedMoney(seats[i]);
        if (!any || m < least) least = m;
        any = true;
    }
    // With no players current_seat stays as it is, and the modulo below cannot divide by zero.
    if (!any) return;
    int tied[GAMEPLAY_SEATS];
    int n = 0;
    for (int i = 0; i < GAMEPLAY_SEATS; ++i)
        if (seats[i] && TruncatedMoney(seats[i]) == least) tied[n++] = i;
    current_seat = n == 1 ? tied[0] : tied[GameRand() % n];
}

void cGamePlay::VerifyIfRoundEnded()
{
    if (clues_used == GAMEPLAY_CELLS)
    {
        if (mode == GAME_MODE_CLUE_OF_THE_DAY)
            SetState(GS_NEXT_ROUND);
        else
        {
            SetPodiumLights(0, -1);
            ReplaceWindow("END_ROUND_POPUP");
        }
        return;
    }
    // Clues are left, so the board comes back and the bar prompts the current seat to choose.
    CloseWindow();
    UpdateMessageBar(1);
    if (mode == GAME_MODE_MIXED || mode == GAME_MODE_COMPUTER) SetState(GS_AI_CHOOSE);
}

void cGamePlay::SetCurrentPuzzle(int year_slot, int day)
{
    cotd_year = year_slot;
    cotd_day = day;
}

void cGamePlay::InitClueOFTheDayRound()
{
    InitForAllRound();
    column = 0;
    row = 0;
    const char* value = nullptr;
    if (mode == GAME_MODE_CLUE_OF_THE_DAY)
        value = clue_of_the_day_category.tiles[0].value;
    else if (round >= 1 && round <= PUZZLE_PHASES)
        value = puzzle.phases[round - 1].categories[0].tiles[0].value;
    // The slot of the right answer, 0 to 3, is drawn anew for the clue.
    right_slot = GameRand() % 4;
    // Only seat 0 gets a wager here; a missing value text makes it 0.
    if (seats[0]) seats[0]->wager = value ? atoi(value) : 0;
}

bool cGamePlay::VerifyBoardQuestion(int column_, int row_) const
{
    // Column 3 of row 2 is cell 15. Only the cell number is checked, so the caller must keep the
    // column within 0 to 5: column 6 of row 0 would mean cell 6, the first of row 1.
    int cell = row_ * 6 + column_;
    if (cell < 0 || cell >= GAMEPLAY_CELLS) return false;
    return GetBitArray(used_cells, cell) != 0;
}

void cGamePlay::SetBoardQuestion(int column_, int row_)
{
    int cell = row_ * 6 + column_;
    // A cell counts once: counting it again would end the round before every clue was played.
    if (cell < 0 || cell >= GAMEPLAY_CELLS || GetBitArray(used_cells, cell)) return;
    SetBitArray(used_cells, cell);
    ++clues_used;
}

bool cGamePlay::VerifyZaruzUdidiza(int column_, int row_) const
{
    int cell = row_ * 6 + column_;
    return cell == zu_cell1 || cell == zu_cell2;
}

// Starts the clue at row and column. False means the place holds no clue or was already played,
// and then nothing has changed.
bool cGamePlay::GetBoardQuestion()
{
    // Only a clue cell can be played; anything else holds no clue.
    if (row < 0 || row > 4 || column < 0 || column > 5) return false;
    int cell = row * 6 + column;
    // The cell is only tested here; OpenQuestionWindow marks it as used.
    if (GetBitArray(used_cells, cell)) return false;
    PlayerPickingUpQuestionAnimation();
    SetPodiumLights(0, -1);
    right_slot = GameRand() % 4;
    // With all_zu set, any playable cell opens as a hidden one.
    if (cell == zu_cell1 || cell == zu_cell2 || all_zu)
        SetState(GS_OPEN_ZARUZ_UDIDIZA);
    else
        SetState(GS_OPEN_QUESTION);
    // Only the text on the board is blanked; GetTileName still returns the value, which
    // OpenQuestionWindow needs for the wagers.
    if (ctrl_text* t = SlotText(BOARD_TEXTS, slot::BOARD_TEXTS::VALUE + (unsigned)cell))
        t->SetValue("%s", "");
    return true;
}

// ---- Clue texts ----

Tile* cGamePlay::CurrentTile(int column_, int row_)
{
    if (row_ < 0 || row_ >= CATEGORY_TILES) return nullptr;
    // In this mode neither the round nor the column matters, only the row.
    if (mode == GAME_MODE_CLUE_OF_THE_DAY) return &clue_of_the_day_category.tiles[row_];
    if (round < 1 || round > PUZZLE_PHASES || column_ < 0 || column_ >= PHASE_CATEGORIES) return nullptr;
    return &puzzle.phases[round - 1].categories[column_].tiles[row_];
}

Question* cGamePlay::CurrentQuestion(int column_, int row_, int slot)
{
    if (slot < 0 || slot >= TILE_QUESTIONS) return nullptr;
    // The clue of the day is chosen by cotd_tile, so the column and row arguments are ignored
    // here.
    if (mode == GAME_MODE_CLUE_OF_THE_DAY)
    {
        if (cotd_tile < 0 || cotd_tile >= CATEGORY_TILES) return nullptr;
        return &clue_of_the_day_category.tiles[cotd_tile].questions[slot];
    }
    Tile* t = CurrentTile(column_, row_);
    return t ? &t->questions[slot] : nullptr;
}

// Returns null where there is no tile, so callers test the result before they use it.
const char* cGamePlay::GetTileName(int column_, int row_)
{
    Tile* t = CurrentTile(column_, row_);
    return t ? t->value : nullptr;
}

const char* cGamePlay::GetCategoryName(int column_)
{
    if (mode == GAME_MODE_CLUE_OF_THE_DAY) return clue_of_the_day_category.name;
    return GetCategoryName(round - 1, column_);
}

const char* cGamePlay::GetCategoryName(int phase, int category)
{
    if (phase < 0 || phase >= PUZZLE_PHASES || category < 0 || category >= PHASE_CATEGORIES) return nullptr;
    return puzzle.phases[phase].categories[category].name;
}

// Applies the name markup in place: a '#' is removed (the character moving into its place is not
// examined), a '^' becomes '-'. positions bounds the scan (0: the text's length at each step).
static void ApplyNameMarkup(char* s, size_t positions)
{
    // In "A#B^C" the '#' goes at position 1 and the '^' is then met at position 2, which gives
    // "AB-C".
    for (size_t i = 0; positions ? i < positions : i < strlen(s); ++i)
    {
        // Each removal shortens the text, so a fixed count can reach past its end; this test stops
        // the scan there.
        if (s[i] == '\0') break;
        // The extra 1 moves the terminator along, and memmove is needed because the two ranges
        // overlap.
        if (s[i] == '#')
            memmove(s + i, s + i + 1, strlen(s + i + 1) + 1);
        else if (s[i] == '^')
            s[i] = '-';
    }
}

// The result lives in formatted_name, so the next call overwrites it.
const char* cGamePlay::GetCategoryNameFormated(int column_)
{
    const char* name = GetCategoryName(column_);
    snprintf(formatted_name, sizeof formatted_name, "%s", name ? name : "");
    ApplyNameMarkup(formatted_name, 0);
    return formatted_name;
}

bool cGamePlay::FormatCategNameHyphen(char* destination, const char* source)
{
    if (!destination) return true;
    const char* src = source ? source : "";
    // The caller's buffer holds at least 256 characters; a longer name is cut there.
    snprintf(destination, 256, "%s", src);
    // An empty name passes 0, which selects the other way of bounding the scan, and that ends at
    // once too.
    ApplyNameMarkup(destination, strlen(destination));
    return true;
}

const char* cGamePlay::GetQuestionName(int column_, int row_, int slot)
{
    Question* q = CurrentQuestion(column_, row_, slot);
    return q ? q->question : nullptr;
}

const char* cGamePlay::GetAnswerName(int column_, int row_, int slot)
{
    Question* q = CurrentQuestion(column_, row_, slot);
    return q ? q->answer : nullptr;
}

const char* cGamePlay::GetHintName(int column_, int row_, int slot)
{
    Question* q = CurrentQuestion(column_, row_, slot);
    return q ? q->hint : nullptr;
}

// The wrong answers are taken from the tile's first question, slot 0.
const char* cGamePlay::GetMisleadName(int column_, int row_, int k)
{
    if (k < 0 || k >= QUESTION_MISLEADS) return nullptr;
    Question* q = CurrentQuestion(column_, row_, 0);
    return q ? q->misleads[k] : nullptr;
}

const char* cGamePlay::GetQuestionNameCOTD(int, int row_, int slot)
{
    if (mode != GAME_MODE_CLUE_OF_THE_DAY) return nullptr;
    // Unlike CurrentQuestion, this takes the tile from the row argument and not from cotd_tile.
    if (row_ < 0 || row_ >= CATEGORY_TILES || slot < 0 || slot >= TILE_QUESTIONS) return nullptr;
    return clue_of_the_day_category.tiles[row_].questions[slot].question;
}

// Splits a name into display lines after each '#' or '^', both shown as '-': "AB#CD^EF" adds
// "AB-", "CD-" and "EF".
bool cGamePlay::FormatTextHphenUp(text* t, const char* source)
{
    if (!t) return true;
    char copy[284];
    snprintf(copy, sizeof copy, "%s", source ? source : "");
    size_t start = 0;
    size_t len = strlen(copy);
    for (size_t i = 0; i < len; ++i)
    {
        if (copy[i] != '#' && copy[i] != '^') continue;
        copy[i] = '-';
        char line[284];
        // The mark itself belongs to the line. The piece is at most 283 characters long, so the
        // terminator still fits.
        size_t n = i + 1 - start;
        memcpy(line, copy + start, n);
        line[n] = '\0';
        t->AddLine(line);
        start = i + 1;
    }
    // The rest after the last mark is always added, so an empty name or one ending in a mark adds
    // an empty line.
    t->AddLine(copy + start);
    return true;
}
