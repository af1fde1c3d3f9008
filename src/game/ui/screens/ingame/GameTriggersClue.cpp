// The question window and buzz-in triggers, and the answer window and result popup triggers.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "game/core/Random.h"
#include "engine/Txt.h"
#include "game/core/GameStates.h"
#include "game/profile/Game.h"
#include "game/play/GamePlay.h"
#include "game/ui/SlotHelpers.h"
#include "game/ui/screens/ingame/GameTriggers.h"
#include "game/ui/GuiElements.h"
#include "game/profile/Players.h"
#include "platform/Win32.h"
#include "platform/MacTools.h"
#include "engine/Video.h"

using namespace gametrig;

namespace
{
// The two question windows have one layout: QUESTION_POPUP's slot names serve both.
namespace question_slot = slot::QUESTION_POPUP;
// FillQuestionWindow gets either window's record but indexes it with QUESTION_POPUP's slot
// numbers, so a slot moved in one layout alone would make it write to the wrong control. This
// check turns that into a compile error; a slot newly used there for both windows belongs in this
// list too.
static_assert(slot::QUESTION_POPUP_STATIC::TITLE == question_slot::TITLE &&
                  slot::QUESTION_POPUP_STATIC::QUESTION == question_slot::QUESTION &&
                  slot::QUESTION_POPUP_STATIC::RESPOND_BUTTON == question_slot::RESPOND_BUTTON &&
                  slot::QUESTION_POPUP_STATIC::PASS_BUTTON == question_slot::PASS_BUTTON &&
                  slot::QUESTION_POPUP_STATIC::QUESTION_TIMER == question_slot::QUESTION_TIMER &&
                  slot::QUESTION_POPUP_STATIC::SECOND_TIMER == question_slot::SECOND_TIMER &&
                  slot::QUESTION_POPUP_STATIC::PANEL == question_slot::PANEL &&
                  slot::QUESTION_POPUP_STATIC::LOCKOUT_TIMER == question_slot::LOCKOUT_TIMER &&
                  slot::QUESTION_POPUP_STATIC::AI_BUZZ_TIMER == question_slot::AI_BUZZ_TIMER &&
                  slot::QUESTION_POPUP_STATIC::AI_BUZZ_TIMER_COUNT == question_slot::AI_BUZZ_TIMER_COUNT,
              "the question windows differ in layout");

// A text or "" for null.
const char* Or(const char* s)
{
    // The results are passed to %s conversions, where a null pointer is undefined behaviour; an
    // absent text prints as nothing instead.
    return s ? s : "";
}

// The tie-break clue (clue 0 of the tie-break category).
Question& TieBreakClue()
{
    return GAMEPLAY.tiebreak_category.tiles[0].questions[0];
}

// The clue value of a tile of the current phase (its value text read as a number, 0 when absent).
int TileValue(int column, int row)
{
    // atoi stops at the first character that is not a digit, so the value text must be plain
    // digits: "800" gives 800, while "1,000" would give 1 and "$800" would give 0.
    const char* v = GAMEPLAY.GetTileName(column, row);
    return v ? atoi(v) : 0;
}

// The current seat's clue value (or wager).
int CurrentValue()
{
    // The value is the wager field of the seat's player, so it follows current_seat: callers that
    // want the responder's amount must read it before the seat is handed back to the chooser. An
    // empty seat counts as 0.
    tQuandrixPlayer* p = SeatPlayer(GAMEPLAY.current_seat);
    return p ? p->wager : 0;
}

// Fills one of the two question windows; first_showing is QUESTION_POPUP's form.
void FillQuestionWindow(void** w, bool first_showing)
{
    // A question window's opening clears the latch; answers open when its EnablePlayersAnswers runs.
    GAMEPLAY.buzz_latch = false;
    // Opening the window and accepting answers are two steps. This stays false until
    // EnablePlayersAnswers runs, and a clue shown a second time goes through the same two steps
    // again.
    GAMEPLAY.answers_open = false;
    LockSlot(w, question_slot::RESPOND_BUTTON, false);
    LockSlot(w, question_slot::PASS_BUTTON, false);
    const int c = GAMEPLAY.column, r = GAMEPLAY.row;
    // A negative column is read as category 0 for the title only; the value and question lookups
    // below receive the column unchanged.
    const char* category = Or(GAMEPLAY.GetCategoryNameFormated(c < 0 ? 0 : c));
    // In round 3 the title is the category alone, because there is no tile value to quote; the
    // other rounds add the price, as in "RIVERS for $1,000" for a tile value of 1000.
    if (GAMEPLAY.round == 3)
        SetSlotTextF(w, question_slot::TITLE, "%s", category);
    else
    {
        // The category name lives in a buffer the next call replaces: format before asking again.
        SetSlotTextF(w, question_slot::TITLE, "%s %s $%s", category, "for",
                     CashConvert(TileValue(c, r)).c_str());
    }
    // The overlay is hidden for as long as a question window is up; CloseQuestion is the
    // counterpart that shows it again.
    ShowSlot(GAME_SCREEN, slot::GAME_SCREEN::BOARD_OVERLAY, false);
    ShowSlot(w, question_slot::PANEL, true);
    RefreshSlotText(w, question_slot::TITLE);
    SetSlotTextF(w, question_slot::QUESTION, first_showing ? "%s." : "%s",
                 Or(GAMEPLAY.GetQuestionName(c, r, 0)));
    RefreshSlotText(w, question_slot::QUESTION);
    tQuandrixPlayer* seat0 = GAMEPLAY.seats[0];
    // Used in computer mode below: when the clue comes back after a miss, a seat 0 that has
    // already answered gets no respond button for a second try.
    const bool seat0_answered = seat0 && seat0->player_state == PLAYER_STATE_ANSWERED;
    // The mode decides which buttons exist. Pass is offered only where seat 0 plays alone; in
    // mixed and group mode neither button is shown, so buzzes there come through the key and
    // joystick triggers. Mixed and computer mode also enter GS_SET_AI_ANSWER_TIME, after the latch
    // and answers_open have been reset above.
    switch (GAMEPLAY.mode)
    {
    case GAME_MODE_SINGLE:
    case GAME_MODE_CLUE_OF_THE_DAY:
        ShowSlot(w, question_slot::PASS_BUTTON, true);
        ShowSlot(w, question_slot::RESPOND_BUTTON, true);
        // Only the first showing puts the buttons into state 1; the second showing changes their
        // visibility and leaves their state alone.
        if (first_showing)
        {
            if (control* b = SlotControl(w, question_slot::PASS_BUTTON)) b->SetState(1);
            if (control* b = SlotControl(w, question_slot::RESPOND_BUTTON)) b->SetState(1);
        }
        break;
    case GAME_MODE_MIXED:
        ShowSlot(w, question_slot::PASS_BUTTON, false);
        ShowSlot(w, question_slot::RESPOND_BUTTON, false);
        GAMEPLAY.SetState(GS_SET_AI_ANSWER_TIME);
        break;
    case GAME_MODE_GROUP:
        ShowSlot(w, question_slot::PASS_BUTTON, false);
        ShowSlot(w, question_slot::RESPOND_BUTTON, false);
        break;
    case GAME_MODE_COMPUTER:
        ShowSlot(w, question_slot::PASS_BUTTON, false);
        ShowSlot(w, question_slot::RESPOND_BUTTON, !seat0_answered);
        if (first_showing)
            if (control* b = SlotControl(w, question_slot::RESPOND_BUTTON)) b->SetState(1);
        GAMEPLAY.SetState(GS_SET_AI_ANSWER_TIME);
        break;
    default:
        break;
    }
    GAMEPLAY.UpdateMessageBar(4);
}

// Stops the timers of the answer window in play (the player's time and the computer's delay).
void StopAnswerTimers()
{
    // Only the value 3 selects the tie-break window. InitAnswer sets 1 and CloseAnswer sets -1,
    // and both lead to the regular window's timers.
    if (GAMEPLAY.answer_window == 3)
    {
        TimerStop(TIEBREAK_ANSWER_POPUP, slot::TIEBREAK_ANSWER_POPUP::ANSWER_TIMER);
        TimerStop(TIEBREAK_ANSWER_POPUP, slot::TIEBREAK_ANSWER_POPUP::SECOND_TIMER);
    }
    else
    {
        TimerStop(ANSWER_POPUP, slot::ANSWER_POPUP::ANSWER_TIMER);
        TimerStop(ANSWER_POPUP, slot::ANSWER_POPUP::AI_ANSWER_TIMER);
    }
}

// The audience reaction to a miss; special_by_flag lets the Zaruz Udidiza flag ask for the big one.
void MissReaction(bool special_by_flag)
{
    // The amount is read from the current seat, so this must run while that seat is still the one
    // that missed. A wager of 1000 or 2000 gets the special reaction by itself; 800 gets it only
    // when special_by_flag is true and zu_in_play is set.
    const int v = CurrentValue();
    // Running sounds are ended before the audience sound starts; in the opposite order the new
    // reaction would be cut off with them.
    EndSounds();
    if ((special_by_flag && GAMEPLAY.zu_in_play) || v == 1000 || v == 2000)
    {
        GAMEPLAY.PlaySoundAudience(3);
        GAMEPLAY.PlayerIncorrectlySpecialAnimation();
    }
    else
    {
        GAMEPLAY.PlaySoundAudience(2);
        GAMEPLAY.PlayerIncorrectlyCommonAnimation();
    }
}

// The first occupied seat other than the current one, or -1.
int OtherOccupiedSeat()
{
    // The lowest seat number wins: with current seat 1 and seats 0 and 2 occupied, the result is
    // 0.
    for (int s = 0; s < 3; ++s)
        if (s != GAMEPLAY.current_seat && GAMEPLAY.seats[s]) return s;
    return -1;
}

// A miss in a tie-break: the last seat left wins, with two left the missing seat leaves.
void TieBreakMiss()
{
    // The count is lowered first and the branches test the new value. From 3 it drops to 2: no
    // winner yet, kind 3. From 2 it drops to 1: the other occupied seat becomes current and is the
    // winner, kind 2. In both cases winner and kind are filled in before WrapUpStats is called.
    --GAMEPLAY.players_left;
    if (GAMEPLAY.players_left == 1)
    {
        const int other = OtherOccupiedSeat();
        if (other >= 0) GAMEPLAY.current_seat = other;
        GAMEPLAY.winner = SeatPlayer(GAMEPLAY.current_seat);
        GAMEPLAY.wrap_up_kind = 2;
        GAMEPLAY.WrapUpStats();
    }
    else if (GAMEPLAY.players_left == 2)
    {
        GAMEPLAY.wrap_up_kind = 3;
        GAMEPLAY.winner = nullptr;
        GAMEPLAY.WrapUpStats();
    }
}

// The clue of the day's tile: a clue number not yet recorded for today's category.
void ChooseClueOfTheDayTile()
{
    // Starts with all five tiles open and strikes out those found in seat 0's calendar. With tiles
    // 0 and 2 recorded, list becomes 1, 3, 4 and count 3, so a random number of 7 gives index 1
    // and tile 3.
    bool candidate[5] = {true, true, true, true, true};
    const char* today = GAMEPLAY.clue_of_the_day_category.name;
    if (tQuandrixPlayer* p = GAMEPLAY.seats[0])
        for (int y = 0; y < CALENDAR_YEARS; ++y)
            for (int d = 0; d < CALENDAR_DAYS; ++d)
            {
                const tPuzzleOfTheDay& e = p->calendar[y][d];
                // Both numbers are used as array indexes below, so an entry outside the ranges,
                // such as a day with a negative tile, is skipped before it can be used.
                if (e.tile < 0 || e.tile > 4 || e.category < 0 || e.category >= GAME_CATEGORIES) continue;
                // Categories are matched by name, not by index, so two entries with the same name
                // count as the same category.
                const char* n = GAME.categories[e.category].name;
                if (n && today && std::strcmp(n, today) == 0) candidate[e.tile] = false;
            }
    int list[5], count = 0;
    for (int i = 0; i < 5; ++i)
        if (candidate[i]) list[count++] = i;
    // A category without a question in its second tile is treated as having a single clue, and
    // tile 0 is used whatever the calendar holds. The count test below also keeps the modulo from
    // dividing by zero.
    const bool second = GAMEPLAY.clue_of_the_day_category.tiles[1].questions[0].question != nullptr;
    // Every clue recorded already: the day's first clue is played again.
    GAMEPLAY.cotd_tile = second && count > 0 ? list[GameRand() % count] : 0;
}
} // namespace

// ---- Question window ----

bool InitQuestion(void*, const char*)
{
    FillQuestionWindow(QUESTION_POPUP, true);
    return true;
}

// NextAfterMiss opens this window when a clue goes back to the other seats. Filling it clears the
// latch left by the previous buzz, without which every further press would be ignored.
bool InitQuestionStatic(void*, const char*)
{
    FillQuestionWindow(QUESTION_POPUP_STATIC, false);
    return true;
}

// Hides the panels of both question windows, so it works for whichever was open, and brings back
// the board overlay that FillQuestionWindow hid.
bool CloseQuestion(void*, const char*)
{
    ShowSlot(GAME_SCREEN, slot::GAME_SCREEN::BOARD_OVERLAY, true);
    ShowSlot(QUESTION_POPUP, slot::QUESTION_POPUP::PANEL, false);
    ShowSlot(QUESTION_POPUP_STATIC, slot::QUESTION_POPUP_STATIC::PANEL, false);
    return true;
}

// BuzzIn does not test this flag: a press made before it is set still sets the latch and reaches
// VerifyPlayerKey.
bool EnablePlayersAnswers(void*, const char*)
{
    GAMEPLAY.answers_open = true;
    return true;
}

bool BuzzIn(int seat)
{
    // The one way in for every buzz: keys, the joystick and the respond buttons. Presses while the
    // latch is set (a buzz is being handled) are ignored before the early-press test.
    if (GAMEPLAY.mode < 1 || GAMEPLAY.mode > 5 || GAMEPLAY.buzz_latch) return false;
    // Out-of-range and empty seats are turned away before the latch is touched; otherwise a key of
    // an unoccupied seat could block the players who are really there.
    if (seat < 0 || seat > 2 || !GAMEPLAY.seats[seat]) return false;
    // The latch goes up before the call and is read back after it, so VerifyPlayerKey refuses a
    // press by clearing the latch. While the call runs, any further press is ignored.
    GAMEPLAY.buzz_latch = true;
    GAMEPLAY.VerifyPlayerKey(seat);
    // Still set: the press won the buzz.
    return GAMEPLAY.buzz_latch;
}

// Returns true whether or not the buzz was taken, so the event's remaining triggers still run. A
// missing parameter counts as seat 0.
bool OnGetPlayerAnswer(void*, const char* param)
{
    BuzzIn(ParamInt(param));
    return true;
}

bool PickQuestionJoystick(void*, const char* param)
{
    BuzzIn(ParamInt(param));
    return true;
}

// The on-screen respond button belongs to seat 0; FillQuestionWindow shows it only in the single,
// clue of the day and computer modes.
bool OnPressRespond(void*, const char*)
{
    BuzzIn(0);
    return true;
}

bool OnEnablePlayers(void*, const char* param)
{
    const int seat = ParamInt(param);
    // The seat is added to a slot number below, so a value outside 0 to 2 would address some other
    // control.
    if (seat < 0 || seat > 2) return true;
    // The three lock-out timers sit in consecutive slots, one for each seat: seat 2 uses
    // LOCKOUT_TIMER + 2. The seat's timer is stopped in all three question windows, so it does not
    // matter which of them started it.
    TimerStop(QUESTION_POPUP, slot::QUESTION_POPUP::LOCKOUT_TIMER + (unsigned)seat);
    TimerStop(QUESTION_POPUP_STATIC, slot::QUESTION_POPUP_STATIC::LOCKOUT_TIMER + (unsigned)seat);
    TimerStop(TIEBREAK_QUESTION_POPUP, slot::TIEBREAK_QUESTION_POPUP::LOCKOUT_TIMER + (unsigned)seat);
    // The seat whose lock-out ended may buzz again; the current seat stays who it is.
    GAMEPLAY.buzz_seat = seat;
    GAMEPLAY.SetState(GS_LOCK_OUT_ENDED);
    return true;
}

bool OnAIAnswer(void*, const char* param)
{
    const int seat = ParamInt(param);
    if (seat < 0 || seat > 2 || !GAMEPLAY.seats[seat]) return true;
    // A buzz already won (by anyone) stands: a computer's late buzz is lost.
    if (GAMEPLAY.buzz_latch) return true;
    // A computer's buzz does not pass through BuzzIn: the latch is tested above but not set here,
    // and the rest is left to GS_AI_BUZZ. The seat must be current before that state is entered,
    // and the lights are redone only when the seat really changes.
    if (GAMEPLAY.current_seat != seat)
    {
        GAMEPLAY.current_seat = seat;
        GAMEPLAY.SetPodiumLights(1, -1);
    }
    GAMEPLAY.SetState(GS_AI_BUZZ);
    return true;
}

bool PassQuestion(void*, const char*)
{
    // A pass shows the right response first; only that popup's close ends the clue.
    if (GAMEPLAY.buzz_latch) return false;
    TimerStop(QUESTION_POPUP, slot::QUESTION_POPUP::QUESTION_TIMER);
    TimerStop(QUESTION_POPUP_STATIC, slot::QUESTION_POPUP_STATIC::QUESTION_TIMER);
    GAMEPLAY.passed = true;
    // With the latch set, BuzzIn, OnAIAnswer and OnQuestionTimeEnd all ignore anything that
    // arrives while the popup takes over. The next question window clears it.
    GAMEPLAY.buzz_latch = true;
    GAMEPLAY.closed_window = 0;
    ReplaceWin("PASS_QUESTION_POPUP");
    return false;
}

bool OnQuestionTimeEnd(void*, const char*)
{
    if (GAMEPLAY.buzz_latch) return true;
    GAMEPLAY.buzz_latch = true;
    // Either window may be the open one, so the buttons are locked in both; FillQuestionWindow
    // unlocks them at the next opening.
    for (void** w : {QUESTION_POPUP, QUESTION_POPUP_STATIC})
    {
        LockSlot(w, question_slot::RESPOND_BUTTON, true);
        LockSlot(w, question_slot::PASS_BUTTON, true);
    }
    GAMEPLAY.StopAIQuestionTimers();
    GAMEPLAY.closed_window = 0;
    return ReplaceWin("QUESTION_TIME_OUT_POPUP");
}

bool InitPassQuestion(void*, const char*)
{
    // Pairs with CloseOnce in ClosePassQuestion. Each result popup must do this at opening, or its
    // first close would be taken for a repeat and the game would not move on.
    OpenedOnce();
    ShowSlot(GAME_SCREEN, slot::GAME_SCREEN::BOARD_OVERLAY, false);
    SetSlotTextF(PASS_QUESTION_POPUP, slot::PASS_QUESTION_POPUP::HINT, "%s",
                 Or(GAMEPLAY.GetHintName(GAMEPLAY.column, GAMEPLAY.row, 0)));
    SetSlotTextF(PASS_QUESTION_POPUP, slot::PASS_QUESTION_POPUP::RIGHT_RESPONSE, "%s",
                 Or(GAMEPLAY.GetAnswerName(GAMEPLAY.column, GAMEPLAY.row, 0)));
    RefreshSlotText(PASS_QUESTION_POPUP, slot::PASS_QUESTION_POPUP::RIGHT_RESPONSE);
    return true;
}

bool ClosePassQuestion(void*, const char*)
{
    // The duration timer and the continue control can both arrive here. The second one leaves at
    // this point, so GS_CLUE_DONE is entered once per popup.
    if (!CloseOnce(PASS_QUESTION_POPUP, slot::PASS_QUESTION_POPUP::TIMER)) return true;
    ShowSlot(GAME_SCREEN, slot::GAME_SCREEN::BOARD_OVERLAY, true);
    // Nobody responded, so the seat that chose the clue keeps the board.
    GAMEPLAY.current_seat = GAMEPLAY.chooser;
    GAMEPLAY.SetState(GS_CLUE_DONE);
    return true;
}

bool InitQuestionTimeOut(void*, const char*)
{
    OpenedOnce();
    PlayEffect("SND_TIMES_UP");
    GAMEPLAY.PlayerTimeoutAnimation();
    const char *hint, *answer;
    // The tie-break clue is not on the board, so column and row cannot find it; its texts come
    // straight from the tie-break category.
    if (GAMEPLAY.round == 4)
    {
        hint = TieBreakClue().hint;
        answer = TieBreakClue().answer;
    }
    else
    {
        hint = GAMEPLAY.GetHintName(GAMEPLAY.column, GAMEPLAY.row, 0);
        answer = GAMEPLAY.GetAnswerName(GAMEPLAY.column, GAMEPLAY.row, 0);
    }
    SetSlotTextF(QUESTION_TIME_OUT_POPUP, slot::QUESTION_TIME_OUT_POPUP::HINT, "%s", Or(hint));
    SetSlotTextF(QUESTION_TIME_OUT_POPUP, slot::QUESTION_TIME_OUT_POPUP::RIGHT_RESPONSE, "%s?", Or(answer));
    RefreshSlotText(QUESTION_TIME_OUT_POPUP, slot::QUESTION_TIME_OUT_POPUP::HINT);
    RefreshSlotText(QUESTION_TIME_OUT_POPUP, slot::QUESTION_TIME_OUT_POPUP::RIGHT_RESPONSE);
    return true;
}

bool CloseQuestionTimeOut(void*, const char*)
{
    if (!CloseOnce(QUESTION_TIME_OUT_POPUP, slot::QUESTION_TIME_OUT_POPUP::TIMER)) return true;
    // A tie-break clue is not chosen from the board by anyone, so in round 4 the current seat is
    // left as it is.
    if (GAMEPLAY.round != 4) GAMEPLAY.current_seat = GAMEPLAY.chooser;
    GAMEPLAY.SetState(GS_CLUE_DONE);
    return true;
}

// ---- Answer window ----

bool InitAnswer(void*, const char*)
{
    GAMEPLAY.answer_window = 1;
    GAMEPLAY.highlighted_response = 0;
    GAMEPLAY.reactions_played = 0;
    // Opens the window for one response. OnShowResult, ResponseSelect and AnswerTimeOut all test
    // this flag and set it, so whichever comes first is the one that is judged.
    GAMEPLAY.response_given = 0;
    int c = GAMEPLAY.column, r = GAMEPLAY.row;
    // The shift moves the answer window to a neighbouring tile, held within columns 0 to 5 and
    // rows 0 to 4. When the edge is passed, the stored shift is also corrected by one: from column
    // 5 with shift 1, c becomes 6, is set back to 5, and the shift drops to 0.
    if (GAMEPLAY.answer_shift_on)
    {
        c += GAMEPLAY.answer_column_shift;
        r += GAMEPLAY.answer_row_shift;
        if (c < 0)
        {
            c = 0;
            ++GAMEPLAY.answer_column_shift;
        }
        if (c > 5)
        {
            c = 5;
            --GAMEPLAY.answer_column_shift;
        }
        if (r < 0)
        {
            r = 0;
            ++GAMEPLAY.answer_row_shift;
        }
        if (r > 4)
        {
            r = 4;
            --GAMEPLAY.answer_row_shift;
        }
        // The wager must follow the shifted tile, because the title below and the result popups
        // take their amount from it.
        if (tQuandrixPlayer* p = SeatPlayer(GAMEPLAY.current_seat)) p->wager = TileValue(c, r);
    }
    ShowSlot(GAME_SCREEN, slot::GAME_SCREEN::BOARD_OVERLAY, false);
    const bool cotd = GAMEPLAY.mode == GAME_MODE_CLUE_OF_THE_DAY;
    if (cotd) ChooseClueOfTheDayTile();
    SetSlotTextF(ANSWER_POPUP, slot::ANSWER_POPUP::QUESTION, "%s.", Or(GAMEPLAY.GetQuestionName(c, r, 0)));
    RefreshSlotText(ANSWER_POPUP, slot::ANSWER_POPUP::QUESTION);
    SetSlotTextF(ANSWER_POPUP, slot::ANSWER_POPUP::HINT, "%s...", Or(GAMEPLAY.GetHintName(c, r, 0)));
    RefreshSlotText(ANSWER_POPUP, slot::ANSWER_POPUP::HINT);
    const char* category = Or(GAMEPLAY.GetCategoryNameFormated(c < 0 ? 0 : c));
    if (cotd)
        SetSlotTextF(ANSWER_POPUP, slot::ANSWER_POPUP::TITLE, "%s", category);
    else
        SetSlotTextF(ANSWER_POPUP, slot::ANSWER_POPUP::TITLE, "%s %s $%s", category, "for",
                     CashConvert(CurrentValue()).c_str());
    RefreshSlotText(ANSWER_POPUP, slot::ANSWER_POPUP::TITLE);
    SetSlotText(ANSWER_POPUP, slot::ANSWER_POPUP::NAME, SeatName(GAMEPLAY.current_seat));
    // The number is written counting from 1, so right slot 2 reads "3", and the control is then
    // hidden: the text is in place but not visible.
    SetSlotTextF(ANSWER_POPUP, slot::ANSWER_POPUP::RIGHT_NUMBER, "%d", GAMEPLAY.right_slot + 1);
    ShowSlot(ANSWER_POPUP, slot::ANSWER_POPUP::RIGHT_NUMBER, false);
    // With right_slot 2 the four lines are misleading 0, misleading 1, the right response,
    // misleading 2. The slot is passed in rather than drawn here, so it must be settled before the
    // window opens.
    GiveSlotText(ANSWER_POPUP, slot::ANSWER_POPUP::RESPONSES,
                 BuildResponses(GAMEPLAY.GetAnswerName(c, r, 0), GAMEPLAY.GetMisleadName(c, r, 0),
                                GAMEPLAY.GetMisleadName(c, r, 1), GAMEPLAY.GetMisleadName(c, r, 2),
                                GAMEPLAY.right_slot));
    RefreshSlotText(ANSWER_POPUP, slot::ANSWER_POPUP::RESPONSES);
    // A human answers against the player's time; a computer answers when its own answer time is up.
    tQuandrixPlayer* responder = SeatPlayer(GAMEPLAY.current_seat);
    // Both timers are stopped before one is started; one left over from the previous responder
    // could otherwise end this player's turn.
    TimerStop(ANSWER_POPUP, slot::ANSWER_POPUP::ANSWER_TIMER);
    TimerStop(ANSWER_POPUP, slot::ANSWER_POPUP::AI_ANSWER_TIMER);
    if (IsComputerPlayer(responder))
        TimerStartWith(ANSWER_POPUP, slot::ANSWER_POPUP::AI_ANSWER_TIMER,
                       GAMEPLAY.GetWaitingTime(responder->ai));
    else
    {
        // single_responder is tested first and gives 15 seconds even for the clue of the day;
        // without it the clue of the day gives 25 and the other modes 10.
        const float seconds = GAMEPLAY.single_responder ? 15.0f : cotd ? 25.0f : 10.0f;
        TimerStartWith(ANSWER_POPUP, slot::ANSWER_POPUP::ANSWER_TIMER, seconds);
    }
    return true;
}

bool CloseAnswer(void*, const char*)
{
    GAMEPLAY.answer_window = -1;
    if (GAMEPLAY.mode == GAME_MODE_CLUE_OF_THE_DAY)
    {
        ShowSlot(ANSWER_POPUP, slot::ANSWER_POPUP::NAME, true);
        ShowSlot(ANSWER_POPUP, slot::ANSWER_POPUP::NAME_MARK, true);
    }
    ShowSlot(GAME_SCREEN, slot::GAME_SCREEN::BOARD_OVERLAY, true);
    GAMEPLAY.DisableAnswerControls(false);
    return true;
}

bool OnShowResult(void*, const char* param)
{
    if (GAMEPLAY.response_given) return true;
    tQuandrixPlayer* p = SeatPlayer(GAMEPLAY.current_seat);
    // Only player types 0 and 1 are accepted. The test comes before response_given is set, so a
    // refused press does not use up the window's one response.
    if (!p || (p->type != 0 && p->type != 1)) return true;
    // The response counts once per window: a second click (or the time-out) is ignored.
    GAMEPLAY.response_given = 1;
    StopAnswerTimers();
    p->chosen_slot = ParamInt(param);
    GAMEPLAY.SetState(GS_JUDGE);
    return true;
}

bool ResponseSelect(void*, const char*)
{
    if (GAMEPLAY.response_given) return true;
    tQuandrixPlayer* p = SeatPlayer(GAMEPLAY.current_seat);
    if (!p || (p->type != 0 && p->type != 1)) return true;
    GAMEPLAY.response_given = 1;
    StopAnswerTimers();
    // Takes the highlighted line instead of a parameter; the highlight is kept by
    // MouseSelectResponse and ResponseChange and starts at 0 in each window.
    p->chosen_slot = GAMEPLAY.highlighted_response;
    GAMEPLAY.SetState(GS_JUDGE);
    return true;
}

bool MouseSelectResponse(void*, const char* param)
{
    GAMEPLAY.highlighted_response = ParamInt(param);
    return true;
}

bool ResponseChange(void*, const char* param)
{
    int h = GAMEPLAY.highlighted_response + ParamInt(param);
    // The highlight stops at the ends rather than wrapping: 3 plus 1 stays 3, and 0 minus 1 stays
    // 0.
    h = h < 0 ? 0 : h > 3 ? 3 : h;
    GAMEPLAY.highlighted_response = h;
    if (control* c = SlotControl(ANSWER_POPUP, slot::ANSWER_POPUP::RESPONSE_BUTTON + (unsigned)h))
    {
        // Converts the button's position into pixels for the mouse cursor. Across, -1.3333 to
        // 1.3333 maps to 0 to width, with 0.3 added to move right of the control's own position: x
        // 0 on a width of 1024 gives 627. Down, the axis is flipped: y 1 is the top, and y 0 on a
        // height of 768 gives 384.
        const float width = (float)VIDEO.width, height = (float)VIDEO.height;
        Point where;
        where.h = (int16_t)(int)((c->pos.x + c->offset.x + 0.3f + 1.3333f) * width / 2.6666f);
        where.v = (int16_t)(int)((1.0f - (c->pos.y + c->offset.y)) * height * 0.5f);
        MacTools::ShowCursor(true, &where);
    }
    return true;
}

bool AnswerTimeOut(void*, const char*)
{
    // A response already taken in this window stands; the time-out is not a second response.
    if (GAMEPLAY.response_given) return true;
    GAMEPLAY.response_given = 1;
    StopAnswerTimers();
    // -1 lies outside the slots 0 to 3, so the time-out cannot be mistaken for a chosen response.
    // Unlike the two select triggers, this one goes on to judging even when the seat is empty.
    if (tQuandrixPlayer* p = SeatPlayer(GAMEPLAY.current_seat)) p->chosen_slot = -1;
    GAMEPLAY.SetState(GS_JUDGE);
    return true;
}

bool OnAIGetAnswer(void* sender, const char*)
{
    // The test makes a late computer timer harmless when a human is answering. The null parameter
    // makes OnShowResult record slot 0 as the computer's choice.
    if (IsComputerPlayer(SeatPlayer(GAMEPLAY.current_seat))) return OnShowResult(sender, nullptr);
    return true;
}

bool AnswerJoystickKey(void*, const char*)
{
    return true;
}

bool PickAnswerJoystick0(void*, const char*)
{
    return true;
}

bool PickAnswerJoystick1(void*, const char*)
{
    return true;
}

bool MoveAnswerJoystick(void*, const char*)
{
    return true;
}

// ---- Result popups ----

bool Reactions(void*, const char*)
{
    MissReaction(true);
    // Tells InitBadAnswer and InitWrongAnswerPopup that the reaction has been played, so they do
    // not start it again; InitAnswer resets it.
    GAMEPLAY.reactions_played = 1;
    return true;
}

bool InitAnswerTimeOut(void*, const char*)
{
    OpenedOnce();
    char buffer[128];
    // The single-player wording names no amount. In the other wording the text follows the name
    // with no space between, so that table entry must begin with its own separator. snprintf cuts
    // a text that is too long for the buffer.
    if (GAMEPLAY.mode == GAME_MODE_SINGLE || GAMEPLAY.mode == GAME_MODE_CLUE_OF_THE_DAY)
        snprintf(buffer, sizeof buffer, "%s %s.", Line("MSG_TIME_RUN_OUT_SINGLEPLAYER"),
                 SeatName(GAMEPLAY.current_seat));
    else
        snprintf(buffer, sizeof buffer, "%s %s%s $%s.", Line("SORRY_LABEL"), SeatName(GAMEPLAY.current_seat),
                 Line("MSG_TIME_RUN_OUT_MULTIPLAYER"), CashConvert(CurrentValue()).c_str());
    SetSlotText(ANSWER_TIME_OUT_POPUP, slot::ANSWER_TIME_OUT_POPUP::MESSAGE, buffer);
    RefreshSlotText(ANSWER_TIME_OUT_POPUP, slot::ANSWER_TIME_OUT_POPUP::MESSAGE);
    GAMEPLAY.UpdateMessageBar(0);
    return true;
}

// After a miss in rounds 1 to 3: the other seats may buzz, or the right response is shown.
static void NextAfterMiss(bool lower_responses)
{
    // Judging decided whether the clue goes back to the others; both close triggers follow it.
    if (GAMEPLAY.hand_back)
    {
        // An answer time-out has not been counted yet and is counted here. A wrong answer was
        // counted when its popup opened, so its close passes false. Without a hand-back
        // InitBadAnswer does its own counting.
        if (lower_responses) --GAMEPLAY.responses_left;
        ReplaceWin("QUESTION_POPUP_STATIC");
    }
    else
        ReplaceWin("BAD_ANSWER_POPUP");
}

bool CloseAnswerTimeOut(void*, const char*)
{
    if (!CloseOnce(ANSWER_TIME_OUT_POPUP, slot::ANSWER_TIME_OUT_POPUP::TIMER)) return true;
    GAMEPLAY.SetPodiumLights(0, -1);
    // The tie-break case leaves before current_seat is reset, because TieBreakMiss looks for the
    // seats other than the one that missed.
    if (GAMEPLAY.round == 4)
    {
        TieBreakMiss();
        return true;
    }
    GAMEPLAY.current_seat = GAMEPLAY.chooser;
    NextAfterMiss(true);
    return true;
}

bool InitGoodAnswer(void*, const char*)
{
    OpenedOnce();
    const int v = CurrentValue();
    EndSounds();
    // The flag is used up here so that it does not affect the next clue. It outranks the amount:
    // with the flag any wager gets sound 4, without it 2000 gets sound 1 and 400 gets sound 0 with
    // the common animation.
    if (GAMEPLAY.zu_in_play)
    {
        GAMEPLAY.zu_in_play = false;
        GAMEPLAY.PlaySoundAudience(4);
        GAMEPLAY.PlayerCorrectlySpecialAnimation();
    }
    else if (v != 1000 && v != 2000)
    {
        GAMEPLAY.PlaySoundAudience(0);
        GAMEPLAY.PlayerCorrectlyCommonAnimation();
    }
    else
    {
        GAMEPLAY.PlaySoundAudience(1);
        GAMEPLAY.PlayerCorrectlySpecialAnimation();
    }
    // The panel comes back at every opening (its close hides it), the tie-break's too.
    ShowSlot(GAME_SCREEN, slot::GAME_SCREEN::BOARD_OVERLAY, false);
    ShowSlot(GOOD_ANSWER_POPUP, slot::GOOD_ANSWER_POPUP::PANEL, true);
    if (GAMEPLAY.round >= 1 && GAMEPLAY.round <= 3)
    {
        SetSlotTextF(GOOD_ANSWER_POPUP, slot::GOOD_ANSWER_POPUP::MONEY_LINE, "%s $%s", Line("WIN_MESSAGE"),
                     CashConvert(v).c_str());
        // The clue of the day is over after this one response, so the results are saved at once.
        // The winner is set before the save calls, and the money line is hidden because no money
        // is played for.
        if (GAMEPLAY.mode == GAME_MODE_CLUE_OF_THE_DAY)
        {
            ShowSlot(GOOD_ANSWER_POPUP, slot::GOOD_ANSWER_POPUP::MONEY_LINE, false);
            GAMEPLAY.winner = GAMEPLAY.seats[0];
            GAMEPLAY.SavePlayTime();
            GAMEPLAY.SaveGeneralParam();
            GAMEPLAY.SaveGameModeParam();
            GAMEPLAY.SaveWinnerParam();
            GAMEPLAY.SetPlayersTrophy();
        }
        else
            ShowSlot(GOOD_ANSWER_POPUP, slot::GOOD_ANSWER_POPUP::MONEY_LINE, true);
        // Hint and answer are joined into one response: "What is" and "gold" show as "What is
        // gold?". The tie-break version below ends with an exclamation mark instead.
        SetSlotTextF(GOOD_ANSWER_POPUP, slot::GOOD_ANSWER_POPUP::RESPONSE_LINE, "%s %s?",
                     Or(GAMEPLAY.GetHintName(GAMEPLAY.column, GAMEPLAY.row, 0)),
                     Or(GAMEPLAY.GetAnswerName(GAMEPLAY.column, GAMEPLAY.row, 0)));
        RefreshSlotText(GOOD_ANSWER_POPUP, slot::GOOD_ANSWER_POPUP::RESPONSE_LINE);
    }
    else if (GAMEPLAY.round == 4)
    {
        SetSlotTextF(GOOD_ANSWER_POPUP, slot::GOOD_ANSWER_POPUP::RESPONSE_LINE, "%s %s!",
                     Or(TieBreakClue().hint), Or(TieBreakClue().answer));
        SetSlotText(GOOD_ANSWER_POPUP, slot::GOOD_ANSWER_POPUP::MONEY_LINE, Line("WIN_MESSAGE"));
    }
    SetSlotTextF(GOOD_ANSWER_POPUP, slot::GOOD_ANSWER_POPUP::CONGRATULATION, "%s %s!",
                 Line("CONGRATULATIONS"), SeatName(GAMEPLAY.current_seat));
    RefreshSlotText(GOOD_ANSWER_POPUP, slot::GOOD_ANSWER_POPUP::CONGRATULATION);
    GAMEPLAY.SetState(GS_GOOD_ANSWER_SHOWN);
    OutputDebugStringA("GOOD_ANSWER\n");
    return true;
}

bool CloseGoodAnswer(void*, const char*)
{
    ShowSlot(GAME_SCREEN, slot::GAME_SCREEN::BOARD_OVERLAY, true);
    ShowSlot(GOOD_ANSWER_POPUP, slot::GOOD_ANSWER_POPUP::PANEL, false);
    return true;
}

bool GoNext(void*, const char* param)
{
    const bool good = param && std::strcmp(param, "GOOD") == 0;
    // The parameter picks the popup whose timer is stopped; anything other than "GOOD", a missing
    // parameter included, is handled as the bad answer popup.
    if (!CloseOnce(good ? GOOD_ANSWER_POPUP : BAD_ANSWER_POPUP,
                   good ? (unsigned)slot::GOOD_ANSWER_POPUP::TIMER : (unsigned)slot::BAD_ANSWER_POPUP::TIMER))
        return true;
    // After a miss the board goes back to the seat that chose the clue; after a right answer it
    // stays with the responder.
    if (param && std::strcmp(param, "BAD") == 0) GAMEPLAY.current_seat = GAMEPLAY.chooser;
    if (GAMEPLAY.round != 4)
    {
        GAMEPLAY.SetState(GS_CLUE_DONE);
        return true;
    }
    // In round 4 a right answer ends the tie-break at once: the responder wins with kind 2, the
    // same kind TieBreakMiss uses when one seat is left.
    if (param && std::strcmp(param, "GOOD") == 0)
    {
        GAMEPLAY.winner = SeatPlayer(GAMEPLAY.current_seat);
        GAMEPLAY.wrap_up_kind = 2;
        GAMEPLAY.WrapUpStats();
    }
    return true;
}

bool InitBadAnswer(void*, const char*)
{
    OpenedOnce();
    --GAMEPLAY.responses_left;
    const int v = CurrentValue();
    ShowSlot(GAME_SCREEN, slot::GAME_SCREEN::BOARD_OVERLAY, false);
    ShowSlot(BAD_ANSWER_POPUP, slot::BAD_ANSWER_POPUP::PANEL, true);
    // Runs before zu_in_play is cleared at the end of this function, since the flag can ask for
    // the special reaction.
    if (!GAMEPLAY.reactions_played) MissReaction(true);
    char message[256] = "";
    switch (GAMEPLAY.mode)
    {
    case GAME_MODE_SINGLE:
        snprintf(message, sizeof message, "%s  $%s", Line("BAD_MESSAGE"), CashConvert(v).c_str());
        break;
    case GAME_MODE_MIXED:
    case GAME_MODE_GROUP:
        // An amount is shown only when a single seat was allowed to respond. Otherwise mixed and
        // group mode say that nobody guessed it, and computer mode leaves the message empty.
        if (GAMEPLAY.single_responder)
            snprintf(message, sizeof message, "%s  $%s", Line("BAD_MESSAGE"), CashConvert(v).c_str());
        else
            snprintf(message, sizeof message, "%s", Line("BAD_NO_ONE_GUESS"));
        break;
    case GAME_MODE_CLUE_OF_THE_DAY:
        snprintf(message, sizeof message, "%s.", Line("BAD_MESSAGE"));
        // As after a right answer, the day's result is saved at once, but with no winner to set or
        // save.
        GAMEPLAY.SavePlayTime();
        GAMEPLAY.SaveGeneralParam();
        GAMEPLAY.SaveGameModeParam();
        GAMEPLAY.SetPlayersTrophy();
        break;
    case GAME_MODE_COMPUTER:
        if (GAMEPLAY.single_responder)
            snprintf(message, sizeof message, "%s  $%s", Line("BAD_MESSAGE"), CashConvert(v).c_str());
        break;
    default:
        break;
    }
    SetSlotText(BAD_ANSWER_POPUP, slot::BAD_ANSWER_POPUP::MESSAGE, message);
    RefreshSlotText(BAD_ANSWER_POPUP, slot::BAD_ANSWER_POPUP::MESSAGE);
    SetSlotTextF(BAD_ANSWER_POPUP, slot::BAD_ANSWER_POPUP::RESPONSE_LINE, "%s %s?",
                 Or(GAMEPLAY.GetHintName(GAMEPLAY.column, GAMEPLAY.row, 0)),
                 Or(GAMEPLAY.GetAnswerName(GAMEPLAY.column, GAMEPLAY.row, 0)));
    RefreshSlotText(BAD_ANSWER_POPUP, slot::BAD_ANSWER_POPUP::RESPONSE_LINE);
    // With at most one wrong answer the apology names the current seat; after several misses no
    // single name would fit, so it is left out.
    if (GAMEPLAY.wrong_answers <= 1)
        SetSlotTextF(BAD_ANSWER_POPUP, slot::BAD_ANSWER_POPUP::SORRY_LINE, "%s, %s", Line("SORRY_LABEL"),
                     SeatName(GAMEPLAY.current_seat));
    else
        SetSlotTextF(BAD_ANSWER_POPUP, slot::BAD_ANSWER_POPUP::SORRY_LINE, "%s,", Line("SORRY_LABEL"));
    // Cleared only after the reaction above has read it, so that the next clue starts without the
    // flag.
    GAMEPLAY.zu_in_play = false;
    GAMEPLAY.SetState(GS_BAD_ANSWER_SHOWN);
    return true;
}

bool CloseBadAnswer(void*, const char*)
{
    ShowSlot(GAME_SCREEN, slot::GAME_SCREEN::BOARD_OVERLAY, true);
    ShowSlot(BAD_ANSWER_POPUP, slot::BAD_ANSWER_POPUP::PANEL, false);
    // InitGoodAnswer hides this line for the clue of the day, and its round 4 branch sets the text
    // without showing it, so the line is made visible again here.
    ShowSlot(GOOD_ANSWER_POPUP, slot::GOOD_ANSWER_POPUP::MONEY_LINE, true);
    return true;
}

bool InitWrongAnswerPopup(void*, const char*)
{
    OpenedOnce();
    // With false the Zaruz Udidiza flag is ignored, and only a wager of 1000 or 2000 brings the
    // special reaction.
    if (!GAMEPLAY.reactions_played) MissReaction(false);
    --GAMEPLAY.responses_left;
    ShowSlot(GAME_SCREEN, slot::GAME_SCREEN::BOARD_OVERLAY, false);
    ShowSlot(WRONG_ANSWER_POPUP, slot::WRONG_ANSWER_POPUP::PANEL, true);
    tQuandrixPlayer* p = SeatPlayer(GAMEPLAY.current_seat);
    if (!p || !p->GetName()) return false;
    char buffer[256];
    snprintf(buffer, sizeof buffer, "%s, %s %s $%s.", Line("SORRY_LABEL"), p->GetName(),
             Line("MSG_WRONG_ANSWER"), CashConvert(p->wager).c_str());
    SetSlotText(WRONG_ANSWER_POPUP, slot::WRONG_ANSWER_POPUP::MESSAGE, buffer);
    RefreshSlotText(WRONG_ANSWER_POPUP, slot::WRONG_ANSWER_POPUP::MESSAGE);
    GAMEPLAY.UpdateMessageBar(0);
    return true;
}

bool CloseWrongAnserPopup(void*, const char*)
{
    if (!CloseOnce(WRONG_ANSWER_POPUP, slot::WRONG_ANSWER_POPUP::TIMER)) return true;
    ShowSlot(GAME_SCREEN, slot::GAME_SCREEN::BOARD_OVERLAY, true);
    ShowSlot(WRONG_ANSWER_POPUP, slot::WRONG_ANSWER_POPUP::PANEL, false);
    // As in CloseAnswerTimeOut, the tie-break is handled while current_seat is still the seat that
    // missed; the reset to the chooser comes only after this return.
    if (GAMEPLAY.round == 4)
    {
        TieBreakMiss();
        return true;
    }
    GAMEPLAY.current_seat = GAMEPLAY.chooser;
    GAMEPLAY.SetPodiumLights(0, -1);
    if (GAMEPLAY.mode == GAME_MODE_SINGLE) GAMEPLAY.SetPodiumLights(1, -1);
    // The response was already counted in InitWrongAnswerPopup, so a hand-back must not lower
    // responses_left a second time.
    NextAfterMiss(false);
    return true;
}
