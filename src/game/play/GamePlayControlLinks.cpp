// The running game's side of the board and category-reveal controls: the links through which those
// controls read the game's state and ask it to act, so the controls themselves never include the game.
#include "game/play/GamePlay.h"
#include "game/ui/controls/ctrl_board.h"
#include "game/ui/controls/ctrl_categscroll.h"

namespace
{
// The running game's play-time counter.
float* GamePlayPlayTime()
{
    return &GAMEPLAY.play_time;
}

// Whether the clue of game row `row` and column `column` was played (the game keys cells by
// row * 6 + column and takes the column first).
bool GamePlayClueUsed(int row, int column)
{
    return GAMEPLAY.VerifyBoardQuestion(column, row);
}

// The message bar's prompt of a kind.
void GamePlayMessageBar(int kind)
{
    GAMEPLAY.UpdateMessageBar(kind);
}

// The running game's state.
int GamePlayGetState()
{
    return GAMEPLAY.state;
}

// Moves the running game to a state.
void GamePlaySetState(int s)
{
    GAMEPLAY.SetState(s);
}

// Value text of a clue.
const char* GamePlayTile(int column, int row)
{
    return GAMEPLAY.GetTileName(column, row);
}

// Name of the category of a column.
const char* GamePlayCategory(int column)
{
    return GAMEPLAY.GetCategoryName(column);
}

// The category name's display lines.
bool GamePlayCategoryLines(text* t, const char* name)
{
    return GAMEPLAY.FormatTextHphenUp(t, name);
}
} // namespace

tBoardGameLink BoardGameLink = {GamePlayPlayTime, GamePlayClueUsed,     GamePlayMessageBar,
                                GamePlayGetState, GamePlaySetState,     GamePlayTile,
                                GamePlayCategory, GamePlayCategoryLines};

namespace
{
// The running game's round.
int GamePlayRound()
{
    return GAMEPLAY.round;
}
} // namespace

int (*CategScrollRound)() = GamePlayRound;
