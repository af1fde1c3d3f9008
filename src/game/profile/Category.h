// Clue records (question, tile, category), the loader of one clue file and the draw of a game's
// categories from the profile's used-category bits.
#pragma once

#include "game/core/Bits.h"

class tQuandrixPlayer;

// Number of value levels (rows) in a category.
#define CATEGORY_TILES 5
// Question slots per tile; only slot 0 is played.
#define TILE_QUESTIONS 5
// Wrong responses per question.
#define QUESTION_MISLEADS 3
// Categories per phase; the final round uses slot 0 only.
#define PHASE_CATEGORIES 6
// Phases of a game: round 1, round 2, final round.
#define PUZZLE_PHASES 3
// Category ids: 0-359 round 1, 360-719 round 2, 720-779 final round.
#define CATEGORY_IDS 780

// One clue: the texts a question window and its answer buttons show. All owned, null when unset.
struct Question
{
    Question();
    ~Question();
    // Frees every text.
    void Clear();

    char* question;                    // the clue, shown with a full stop added
    char* answer;                      // the right response
    char* misleads[QUESTION_MISLEADS]; // the wrong responses, in file order
    char* hint;                        // lead-in of the response, e.g. "What is"

  private:
    Question(const Question&) = delete;
    Question& operator=(const Question&) = delete;
};

// One value level of a category.
struct Tile
{
    Tile();
    ~Tile();
    // Frees the value and every question's texts.
    void Clear();

    char* value;                        // the money shown on the board (atoi for scoring), owned
    Question questions[TILE_QUESTIONS]; // question slots; only slot 0 is played

  private:
    Tile(const Tile&) = delete;
    Tile& operator=(const Tile&) = delete;
};

// One category: its upper-case name and five tiles, in file order.
struct Category
{
    Category();
    ~Category();
    // Frees every text of the category.
    void Clear();
    // Loads the clue file with this label; true on success. On failure the reason goes to the log and
    // the record is left as it was.
    bool Load(const char* label);
    // True when every text a board needs is there: the name, and for each of the five tiles a value
    // above 0, the clue, its lead-in, the right response and the three wrong ones.
    bool IsWhole() const;
    // Does nothing; kept for the category-name markup callers that never use it.
    void ReplaceChar(char* text);

    char* name;                 // category name, upper case, with '#' and '^' markup
    Tile tiles[CATEGORY_TILES]; // the value levels

  private:
    Category(const Category&) = delete;
    Category& operator=(const Category&) = delete;
};

// The categories of one phase.
struct Phase
{
    Category categories[PHASE_CATEGORIES]; // rounds 1 and 2 use all six, the final round slot 0
};

// The categories of one game.
struct Puzzle
{
    // Writes the label of category id into buffer (at least 16 characters) and returns its phase
    // (0, 1 or 2); an id outside 0-779 leaves the buffer as it was and returns 0.
    static int GetCategNameByID(char* buffer, int id);
    // Draws and loads the categories of one phase, avoiding the ids whose bits are set and marking
    // the drawn ones; false when the pool was used up and its bits were cleared. A category whose
    // file does not load whole is logged, left unmarked and replaced by another draw.
    bool GetNewPuzzle(tBit* bits, int phase);
    // Draws all three phases from the profile's used-category bits; false (logged) for a null profile.
    bool Load(tQuandrixPlayer* player);

    Phase phases[PUZZLE_PHASES]; // 0 round 1, 1 round 2, 2 the final round
};
