// The running game's timer groups: the timers stopped together, the pause of the whole game for the
// in-game pause menu and its resume. A paused timer keeps its remaining time negated, so a resume gives
// it back exactly and a stopped timer (0 left) stays stopped through both.
#include <initializer_list>

#include "characters/Timer.h"
#include "engine/Res.h"
#include "game/profile/Game.h"
#include "game/play/GamePlay.h"
#include "game/ui/SlotHelpers.h"
#include "game/ui/GuiElements.h"
#include "game/ui/controls/ctrl_board.h"
#include "sound/Audio.h"

namespace
{

// Pauses (true) or resumes (false) the listed slots of a record.
void PauseResume(void** record, std::initializer_list<unsigned> slots, bool pause)
{
    for (unsigned n : slots)
    {
        if (pause)
            GpTimerPause(record, n);
        else
            GpTimerResume(record, n);
    }
}

// The popups' timers the whole-game pause handles besides the windows' own groups.
void PauseResumeScreenTimers(bool pause)
{
    PauseResume(CATEGORY_TITLE_POPUP, {5, 4}, pause);
    PauseResume(PASS_QUESTION_POPUP, {4}, pause);
    PauseResume(QUESTION_TIME_OUT_POPUP, {4}, pause);
    PauseResume(ANSWER_TIME_OUT_POPUP, {2}, pause);
    PauseResume(FINAL_QUANDRIX_ANSWER_POPUP, {31}, pause);
    PauseResume(WRONG_ANSWER_POPUP, {2}, pause);
    PauseResume(ZARUZ_UDIDIZA_ANIMATION, {1}, pause);
    PauseResume(ZARUZ_UDIDIZA_POPUP, {13, 14}, pause);
    PauseResume(ADVANCE_TO_FINAL_QUANDRIX_POPUP, {3}, pause);
    PauseResume(FINAL_QUANDRIX_POPUP, {12, 13}, pause);
    PauseResume(NAMES_POPUP, {3}, pause);
}

} // namespace

void cGamePlay::StopGameScreenTimers()
{
    GpTimerStop(GAME_SCREEN, 24);
}

void cGamePlay::StopAnswerWindowTimers()
{
    GpTimerStop(ANSWER_POPUP, 32);
}

void cGamePlay::PauseResumeQuestionPopup(bool pause)
{
    PauseResume(QUESTION_POPUP, {6, 7, 13, 14, 15, 16, 17}, pause);
    PauseResume(QUESTION_POPUP_STATIC, {6, 7, 13, 14, 15, 16, 17}, pause);
}

void cGamePlay::PauseResumeTiebreakQuestionPopup(bool pause)
{
    PauseResume(TIEBREAK_QUESTION_POPUP, {5, 6, 12, 13, 14, 15, 16}, pause);
}

void cGamePlay::PauseResumeAnswerPopup(bool pause)
{
    PauseResume(ANSWER_POPUP, {28, 32}, pause);
}

void cGamePlay::PauseResumeTiebreakAnswerPopup(bool pause)
{
    PauseResume(TIEBREAK_ANSWER_POPUP, {21, 32}, pause);
}

void cGamePlay::PauseResumeGoodAnswerPopup(bool pause)
{
    PauseResume(GOOD_ANSWER_POPUP, {7}, pause);
}

void cGamePlay::PauseResumeBadAnswerPopup(bool pause)
{
    PauseResume(BAD_ANSWER_POPUP, {7}, pause);
}

void cGamePlay::PauseResumeQuestionTimers(bool pause)
{
    PauseResume(QUESTION_POPUP, {6, 16, 17}, pause);
    PauseResume(QUESTION_POPUP_STATIC, {6, 16, 17}, pause);
}

void cGamePlay::PauseAllTimers()
{
    Trace("timers:pause");
    GpTimerPause(GAME_SCREEN, 24);
    GpTimerPause(GAME_SCREEN, 31);
    PauseBoard();
    PauseResumeScreenTimers(true);
    PauseResumeBoardFill(true);
    PauseResumeQuestionPopup(true);
    PauseResumeAnswerPopup(true);
    PauseResumeGoodAnswerPopup(true);
    PauseResumeBadAnswerPopup(true);
    PauseResumeTiebreakAnswerPopup(true);
    PauseResumeTiebreakQuestionPopup(true);
    // The avatars stand still while the game is paused.
    PauseResumeAvatarClock(true);
}

void cGamePlay::ResumeAllTimers()
{
    Trace("timers:resume");
    // While a popup or the wrap-up holds the board it stays paused with its play-time clock.
    if (board_held == 0)
    {
        Trace("board:resume");
        if (ctrl_board* b = dynamic_cast<ctrl_board*>(GpSlot(GAME_SCREEN, 2))) b->Resume();
    }
    GpTimerResume(GAME_SCREEN, 24);
    GpTimerResume(GAME_SCREEN, 31);
    PauseResumeScreenTimers(false);
    PauseResumeBoardFill(false);
    PauseResumeQuestionPopup(false);
    PauseResumeAnswerPopup(false);
    PauseResumeGoodAnswerPopup(false);
    PauseResumeBadAnswerPopup(false);
    PauseResumeTiebreakAnswerPopup(false);
    PauseResumeTiebreakQuestionPopup(false);
    PauseResumeAvatarClock(false);
}

void cGamePlay::PauseResumeBoardFill(bool pause)
{
    if (!GAME.board_fill || !AUDIO.ValidateSound(GAME.board_fill)) return;
    if (pause)
        GAME.board_fill->Stop();
    else
        GAME.board_fill->Resume();
}

void cGamePlay::PauseResumeAvatarClock(bool pause)
{
    // One level only: the pause menu's triggers may ask for it too.
    if (!g_timer || g_timer->Paused() == pause) return;
    if (pause)
        g_timer->Pause();
    else
        g_timer->Resume();
}

void cGamePlay::PauseResumePodiumLights(bool pause)
{
    if (current_seat < 0 || current_seat >= GAMEPLAY_SEATS) return;
    control* marker = nullptr;
    if ((round == 1 || round == 2 || (round == 3 && mode == GAME_MODE_CLUE_OF_THE_DAY)) && answer_window == 1)
        marker = GpSlot(ANSWER_POPUP, 29 + (unsigned)current_seat);
    else if (round == 3 && mode != GAME_MODE_CLUE_OF_THE_DAY && answer_window == 2)
        marker = GpSlot(FINAL_QUANDRIX_ANSWER_POPUP, 16 + (unsigned)current_seat);
    else if (round == 4 && answer_window == 3)
        marker = GpSlot(TIEBREAK_ANSWER_POPUP, 16 + (unsigned)current_seat);
    if (marker && marker->body) marker->body->SetAnimMode(pause ? 0u : 1u);
}
