// The running game's calls into the game screen's display, the avatars' reactions, the audience and
// the board control. The display and choreography forms here only record the request in the trace;
// the game screen's display module gives them their effect.
#include <string>

#include "game/GamePlay.h"
#include "game/GamePlayCtrls.h"
#include "game/GuiElements.h"
#include "game/ctrl_board.h"

void cGamePlay::UpdateMessageBar(int kind) { Trace("bar:" + std::to_string(kind)); }

void cGamePlay::RefreshScreenScore() { Trace("score"); }

void cGamePlay::RefreshScreenPlayers() { Trace("players"); }

void cGamePlay::SetPodiumLights(int kind, int seat)
{
    Trace("lights:" + std::to_string(kind) + ":" + std::to_string(seat));
}

void cGamePlay::PlayStartRoundAnimations() { Trace("anim:start_round"); }

void cGamePlay::PlayerPickingUpQuestionAnimation() { Trace("anim:picking"); }

void cGamePlay::PlayerCorrectlySpecialAnimation() { Trace("anim:right_special"); }

void cGamePlay::PlayerIncorrectlySpecialAnimation() { Trace("anim:wrong_special"); }

void cGamePlay::PlaySoundAudience(int kind) { Trace("audience:" + std::to_string(kind)); }

void cGamePlay::SetBoardState(int board_state)
{
    Trace("board:" + std::to_string(board_state));
    if (ctrl_board* b = dynamic_cast<ctrl_board*>(GpSlot(GAME_SCREEN, 2))) b->SetBoardState(board_state);
}

void cGamePlay::PauseBoard()
{
    Trace("board:pause");
    if (ctrl_board* b = dynamic_cast<ctrl_board*>(GpSlot(GAME_SCREEN, 2))) b->Pause();
}
