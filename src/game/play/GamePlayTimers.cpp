// The running game's timer groups: the timers stopped together, the pause of the whole game for the
// in-game pause menu and its resume. A paused timer keeps its remaining time negated, so a resume gives
// it back exactly and a stopped timer (0 left) stays stopped through both.
#include <initializer_list>
#include <utility>
#include <vector>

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
    // A timer with 4.5 left is held as -4.5 and comes back as 4.5, so the order of the slots does
    // not matter.
    for (unsigned n : slots)
    {
        if (pause)
            TimerPause(record, n);
        else
            TimerResume(record, n);
    }
}

} // namespace

// Stops only the computer's pick; the idle timer of the same screen is left alone.
void cGamePlay::StopGameScreenTimers()
{
    TimerStop(GAME_SCREEN, slot::GAME_SCREEN::AI_PICK_TIMER);
}

// Stops only the computer's response; the window's own ANSWER_TIMER runs on.
void cGamePlay::StopAnswerWindowTimers()
{
    TimerStop(ANSWER_POPUP, slot::ANSWER_POPUP::AI_ANSWER_TIMER);
}

// Holds all the timers of the two question windows. Unlike in PauseResumeForNextAnswer, the
// question timer is paused and not stopped, so it goes on with the time it had left.
void cGamePlay::PauseResumeQuestionPopup(bool pause)
{
    PauseResume(QUESTION_POPUP,
                {slot::QUESTION_POPUP::QUESTION_TIMER, slot::QUESTION_POPUP::SECOND_TIMER,
                 slot::QUESTION_POPUP::LOCKOUT_TIMER, slot::QUESTION_POPUP::LOCKOUT_TIMER + 1,
                 slot::QUESTION_POPUP::LOCKOUT_TIMER + 2, slot::QUESTION_POPUP::AI_BUZZ_TIMER,
                 slot::QUESTION_POPUP::AI_BUZZ_TIMER + 1},
                pause);
    // Both windows carry the same set of timers and are started together, so they have to be held
    // together to stay in step.
    PauseResume(QUESTION_POPUP_STATIC,
                {slot::QUESTION_POPUP_STATIC::QUESTION_TIMER, slot::QUESTION_POPUP_STATIC::SECOND_TIMER,
                 slot::QUESTION_POPUP_STATIC::LOCKOUT_TIMER, slot::QUESTION_POPUP_STATIC::LOCKOUT_TIMER + 1,
                 slot::QUESTION_POPUP_STATIC::LOCKOUT_TIMER + 2, slot::QUESTION_POPUP_STATIC::AI_BUZZ_TIMER,
                 slot::QUESTION_POPUP_STATIC::AI_BUZZ_TIMER + 1},
                pause);
}

// The tie-break window has a single record, so one call covers its question, second, lock-out and
// computer buzz timers.
void cGamePlay::PauseResumeTiebreakQuestionPopup(bool pause)
{
    PauseResume(
        TIEBREAK_QUESTION_POPUP,
        {slot::TIEBREAK_QUESTION_POPUP::QUESTION_TIMER, slot::TIEBREAK_QUESTION_POPUP::SECOND_TIMER,
         slot::TIEBREAK_QUESTION_POPUP::LOCKOUT_TIMER, slot::TIEBREAK_QUESTION_POPUP::LOCKOUT_TIMER + 1,
         slot::TIEBREAK_QUESTION_POPUP::LOCKOUT_TIMER + 2, slot::TIEBREAK_QUESTION_POPUP::AI_BUZZ_TIMER,
         slot::TIEBREAK_QUESTION_POPUP::AI_BUZZ_TIMER + 1},
        pause);
}

// Holds the responder's time and the computer's response together; pausing just one would let the
// other run out behind it.
void cGamePlay::PauseResumeAnswerPopup(bool pause)
{
    PauseResume(ANSWER_POPUP, {slot::ANSWER_POPUP::ANSWER_TIMER, slot::ANSWER_POPUP::AI_ANSWER_TIMER}, pause);
}

void cGamePlay::PauseResumeTiebreakAnswerPopup(bool pause)
{
    PauseResume(TIEBREAK_ANSWER_POPUP,
                {slot::TIEBREAK_ANSWER_POPUP::ANSWER_TIMER, slot::TIEBREAK_ANSWER_POPUP::SECOND_TIMER},
                pause);
}

void cGamePlay::PauseResumeGoodAnswerPopup(bool pause)
{
    PauseResume(GOOD_ANSWER_POPUP, {slot::GOOD_ANSWER_POPUP::TIMER}, pause);
}

void cGamePlay::PauseResumeBadAnswerPopup(bool pause)
{
    PauseResume(BAD_ANSWER_POPUP, {slot::BAD_ANSWER_POPUP::TIMER}, pause);
}

// The second timer and the lock-outs are left out, so a seat locked out by an early press goes on
// serving its time while the question clock and the computer's buzzes are held.
void cGamePlay::PauseResumeQuestionTimers(bool pause)
{
    PauseResume(QUESTION_POPUP,
                {slot::QUESTION_POPUP::QUESTION_TIMER, slot::QUESTION_POPUP::AI_BUZZ_TIMER,
                 slot::QUESTION_POPUP::AI_BUZZ_TIMER + 1},
                pause);
    PauseResume(QUESTION_POPUP_STATIC,
                {slot::QUESTION_POPUP_STATIC::QUESTION_TIMER, slot::QUESTION_POPUP_STATIC::AI_BUZZ_TIMER,
                 slot::QUESTION_POPUP_STATIC::AI_BUZZ_TIMER + 1},
                pause);
}

namespace
{
// Every timer of the running game: the game screen's, the question, answer and result windows', the
// wager windows' and the tie-break windows'.
std::vector<std::pair<void**, unsigned>> GameTimers()
{
    // PauseAllTimers and StopAllTimers know only the timers listed here. A new timer must be
    // added, or it would run on behind the pause menu and survive a full stop.
    std::vector<std::pair<void**, unsigned>> all = {
        {GAME_SCREEN, slot::GAME_SCREEN::AI_PICK_TIMER},
        {GAME_SCREEN, slot::GAME_SCREEN::IDLE_TIMER},
        {CATEGORY_TITLE_POPUP, slot::CATEGORY_TITLE_POPUP::TITLE_TIMER},
        {CATEGORY_TITLE_POPUP, slot::CATEGORY_TITLE_POPUP::REVEAL_TIMER},
        {PASS_QUESTION_POPUP, slot::PASS_QUESTION_POPUP::TIMER},
        {QUESTION_TIME_OUT_POPUP, slot::QUESTION_TIME_OUT_POPUP::TIMER},
        {ANSWER_TIME_OUT_POPUP, slot::ANSWER_TIME_OUT_POPUP::TIMER},
        {FINAL_QUANDRIX_ANSWER_POPUP, slot::FINAL_QUANDRIX_ANSWER_POPUP::ANSWER_TIMER},
        {WRONG_ANSWER_POPUP, slot::WRONG_ANSWER_POPUP::TIMER},
        {ZARUZ_UDIDIZA_ANIMATION, slot::ZARUZ_UDIDIZA_ANIMATION::TIMER},
        {ZARUZ_UDIDIZA_POPUP, slot::ZARUZ_UDIDIZA_POPUP::AI_WAGER_TIMER},
        {ZARUZ_UDIDIZA_POPUP, slot::ZARUZ_UDIDIZA_POPUP::AI_RESPOND_TIMER},
        {ADVANCE_TO_FINAL_QUANDRIX_POPUP, slot::ADVANCE_TO_FINAL_QUANDRIX_POPUP::TIMER},
        {FINAL_QUANDRIX_POPUP, slot::FINAL_QUANDRIX_POPUP::AI_WAGER_TIMER},
        {FINAL_QUANDRIX_POPUP, slot::FINAL_QUANDRIX_POPUP::AI_RESPOND_TIMER},
        {NAMES_POPUP, slot::NAMES_POPUP::TIMER},
        {ANSWER_POPUP, slot::ANSWER_POPUP::ANSWER_TIMER},
        {ANSWER_POPUP, slot::ANSWER_POPUP::AI_ANSWER_TIMER},
        {GOOD_ANSWER_POPUP, slot::GOOD_ANSWER_POPUP::TIMER},
        {BAD_ANSWER_POPUP, slot::BAD_ANSWER_POPUP::TIMER},
        {TIEBREAK_ANSWER_POPUP, slot::TIEBREAK_ANSWER_POPUP::ANSWER_TIMER},
        {TIEBREAK_ANSWER_POPUP, slot::TIEBREAK_ANSWER_POPUP::SECOND_TIMER},
    };
    // The slot numbers of QUESTION_POPUP are used for both windows, which requires the two to
    // share one layout.
    for (void** w : {QUESTION_POPUP, QUESTION_POPUP_STATIC})
    {
        all.push_back({w, slot::QUESTION_POPUP::QUESTION_TIMER});
        all.push_back({w, slot::QUESTION_POPUP::SECOND_TIMER});
        // One lock-out timer for each of the three seats.
        for (unsigned i = 0; i < 3; ++i)
            all.push_back({w, slot::QUESTION_POPUP::LOCKOUT_TIMER + i});
        // The loop takes its bound from the layout's own count, so it follows a change in the
        // number of computer buzz timers.
        for (unsigned i = 0; i < slot::QUESTION_POPUP::AI_BUZZ_TIMER_COUNT; ++i)
            all.push_back({w, slot::QUESTION_POPUP::AI_BUZZ_TIMER + i});
    }
    all.push_back({TIEBREAK_QUESTION_POPUP, slot::TIEBREAK_QUESTION_POPUP::QUESTION_TIMER});
    all.push_back({TIEBREAK_QUESTION_POPUP, slot::TIEBREAK_QUESTION_POPUP::SECOND_TIMER});
    for (unsigned i = 0; i < 3; ++i)
        all.push_back({TIEBREAK_QUESTION_POPUP, slot::TIEBREAK_QUESTION_POPUP::LOCKOUT_TIMER + i});
    for (unsigned i = 0; i < slot::TIEBREAK_QUESTION_POPUP::AI_BUZZ_TIMER_COUNT; ++i)
        all.push_back({TIEBREAK_QUESTION_POPUP, slot::TIEBREAK_QUESTION_POPUP::AI_BUZZ_TIMER + i});
    return all;
}
} // namespace

// Freezes the game for the pause menu. A second call before the resume adds no timer twice, since
// those already paused hold negative times and are passed over; one resume then ends both.
void cGamePlay::PauseAllTimers()
{
    Trace("timers:pause");
    // Only running timers are paused, and each is recorded, so the resume gives back exactly these:
    // a timer something else had paused (a buzz, the disabled answer controls) stays paused.
    for (const auto& t : GameTimers())
    {
        ctrl_timer* c = SlotTimer(t.first, t.second);
        // A stopped timer has 0 left and a paused one less than 0. A lock-out with 1.5 left is
        // therefore recorded, while a buzz timer already held at -3 is not.
        if (!c || c->remaining <= 0.0f) continue;
        TimerPause(t.first, t.second);
        // The record and slot number are kept instead of the control, so the resume looks the
        // control up again.
        paused_timers.push_back(t);
    }
    PauseBoard();
    PauseResumeBoardFill(true);
    // The avatars stand still while the game is paused.
    PauseResumeAvatarClock(true);
}

// Undoes PauseAllTimers for exactly the timers it recorded; with nothing recorded, no timer is
// touched.
void cGamePlay::ResumeAllTimers()
{
    Trace("timers:resume");
    // While a popup or the wrap-up holds the board it stays paused with its play-time clock.
    if (board_held == 0)
    {
        Trace("board:resume");
        if (ctrl_board* b = SlotAs<ctrl_board>(GAME_SCREEN, slot::GAME_SCREEN::BOARD)) b->Resume();
    }
    for (const auto& t : paused_timers)
        TimerResume(t.first, t.second);
    // Without this, a later resume would go through these timers again and could release one that
    // a buzz had paused in the meantime.
    paused_timers.clear();
    // The sound and the avatars continue even when board_held keeps the board itself paused.
    PauseResumeBoardFill(false);
    PauseResumeAvatarClock(false);
}

// Stops running and paused timers alike, so no remaining time is left to resume. The board, the
// fill sound and the avatar clock are not touched.
void cGamePlay::StopAllTimers()
{
    Trace("timers:stop");
    for (const auto& t : GameTimers())
        TimerStop(t.first, t.second);
    // Forgets an earlier pause, so that a later ResumeAllTimers does not act on timers that were
    // started and paused again after this stop.
    paused_timers.clear();
}

void cGamePlay::PauseResumeBoardFill(bool pause)
{
    // The sound is optional: with none set, or one AUDIO does not accept as valid, there is
    // nothing to hold.
    if (!GAME.board_fill || !AUDIO.ValidateSound(GAME.board_fill)) return;
    if (pause)
        GAME.board_fill->Stop();
    else
        GAME.board_fill->Resume();
}

// Does nothing when the clock is already in the wanted state. Pauses are not counted, so two in a
// row are ended by a single resume.
void cGamePlay::PauseResumeAvatarClock(bool pause)
{
    // One level only: the pause menu's triggers may ask for it too.
    if (!g_timer || g_timer->Paused() == pause) return;
    if (pause)
        g_timer->Pause();
    else
        g_timer->Resume();
}

// Holds or restarts the animation of the current seat's marker in the open answer window; the
// lights on the game screen are not touched. The round, the mode and answer_window must agree on
// which window that is, otherwise marker stays null and nothing happens.
void cGamePlay::PauseResumePodiumLights(bool pause)
{
    // The seat is added to a slot number below, so -1, as InitRound3 sets it, must not get that
    // far.
    if (current_seat < 0 || current_seat >= GAMEPLAY_SEATS) return;
    control* marker = nullptr;
    // Here 1 stands for the normal answer window, 2 for the final one and 3 for the tie-break's.
    // Round 3 uses the normal window in clue of the day mode and the final one otherwise.
    if ((round == 1 || round == 2 || (round == 3 && mode == GAME_MODE_CLUE_OF_THE_DAY)) && answer_window == 1)
        marker = SlotControl(ANSWER_POPUP, slot::ANSWER_POPUP::SEAT_MARKER + (unsigned)current_seat);
    else if (round == 3 && mode != GAME_MODE_CLUE_OF_THE_DAY && answer_window == 2)
        marker = SlotControl(FINAL_QUANDRIX_ANSWER_POPUP,
                             slot::FINAL_QUANDRIX_ANSWER_POPUP::SEAT_MARKER + (unsigned)current_seat);
    else if (round == 4 && answer_window == 3)
        marker = SlotControl(TIEBREAK_ANSWER_POPUP,
                             slot::TIEBREAK_ANSWER_POPUP::SEAT_MARKER + (unsigned)current_seat);
    // Mode 0 is set for the pause and 1 for the resume; a marker without a body is skipped.
    if (marker && marker->body) marker->body->SetAnimMode(pause ? 0u : 1u);
}
