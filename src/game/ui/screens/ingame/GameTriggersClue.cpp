// The question window and buzz-in triggers, and the answer window and result popup triggers.
#include <cstdio>
#include <cstdlib>
#include <cstring>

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
// A text or "" for null.
const char* Or(const char* s)
{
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
    const char* v = GAMEPLAY.GetTileName(column, row);
    return v ? atoi(v) : 0;
}

// The current seat's clue value (or wager).
int CurrentValue()
{
    tQuandrixPlayer* p = SeatPlayer(GAMEPLAY.current_seat);
    return p ? p->wager : 0;
}

// The clue in play is a Zaruz Udidiza.
bool ClueIsZaruzUdidiza()
{
    return GAMEPLAY.VerifyZaruzUdidiza(GAMEPLAY.column, GAMEPLAY.row);
}

// Fills one of the two question windows; first_showing is QUESTION_POPUP's form.
void FillQuestionWindow(void** w, bool first_showing)
{
    GAMEPLAY.buzz_latch = false;
    Lock(w, 4, false);
    Lock(w, 5, false);
    const int c = GAMEPLAY.column, r = GAMEPLAY.row;
    const char* category = Or(GAMEPLAY.GetCategoryNameFormated(c < 0 ? 0 : c));
    if (GAMEPLAY.round == 3)
        SetText(w, 1, "%s", category);
    else
    {
        // The category name lives in a buffer the next call replaces: format before asking again.
        SetText(w, 1, "%s %s $%s", category, "for", CashConvert(TileValue(c, r)).c_str());
    }
    Show(GAME_SCREEN, 28, false);
    Show(w, 12, true);
    Refresh(w, 1);
    SetText(w, 3, first_showing ? "%s." : "%s", Or(GAMEPLAY.GetQuestionName(c, r, 0)));
    Refresh(w, 3);
    tQuandrixPlayer* seat0 = GAMEPLAY.seats[0];
    const bool seat0_answered = seat0 && seat0->player_state == PLAYER_STATE_ANSWERED;
    switch (GAMEPLAY.mode)
    {
    case GAME_MODE_SINGLE:
    case GAME_MODE_CLUE_OF_THE_DAY:
        Show(w, 5, true);
        Show(w, 4, true);
        if (first_showing)
        {
            if (control* b = Slot(w, 5)) b->SetState(1);
            if (control* b = Slot(w, 4)) b->SetState(1);
        }
        break;
    case GAME_MODE_MIXED:
        Show(w, 5, false);
        Show(w, 4, false);
        GAMEPLAY.SetState(GS_SET_AI_ANSWER_TIME);
        break;
    case GAME_MODE_GROUP:
        Show(w, 5, false);
        Show(w, 4, false);
        break;
    case GAME_MODE_COMPUTER:
        Show(w, 5, false);
        Show(w, 4, !seat0_answered);
        if (first_showing)
            if (control* b = Slot(w, 4)) b->SetState(1);
        GAMEPLAY.SetState(GS_SET_AI_ANSWER_TIME);
        break;
    default:
        break;
    }
    GAMEPLAY.UpdateMessageBar(4);
}

// The audience reaction to a miss; special_by_flag lets the Zaruz Udidiza flag ask for the big one.
void MissReaction(bool special_by_flag)
{
    const int v = CurrentValue();
    StopSounds();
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
    for (int s = 0; s < 3; ++s)
        if (s != GAMEPLAY.current_seat && GAMEPLAY.seats[s]) return s;
    return -1;
}

// A miss in a tie-break: the last seat left wins, with two left the missing seat leaves.
void TieBreakMiss()
{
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
    bool candidate[5] = {true, true, true, true, true};
    const char* today = GAMEPLAY.clue_of_the_day_category.name;
    if (tQuandrixPlayer* p = GAMEPLAY.seats[0])
        for (int y = 0; y < CALENDAR_YEARS; ++y)
            for (int d = 0; d < CALENDAR_DAYS; ++d)
            {
                const tPuzzleOfTheDay& e = p->calendar[y][d];
                if (e.tile < 0 || e.tile > 4 || e.category < 0 || e.category >= GAME_CATEGORIES) continue;
                const char* n = GAME.categories[e.category].name;
                if (n && today && std::strcmp(n, today) == 0) candidate[e.tile] = false;
            }
    int list[5], count = 0;
    for (int i = 0; i < 5; ++i)
        if (candidate[i]) list[count++] = i;
    const bool second = GAMEPLAY.clue_of_the_day_category.tiles[1].questions[0].question != nullptr;
    // Every clue recorded already: the day's first clue is played again.
    GAMEPLAY.cotd_tile = second && count > 0 ? list[rand() % count] : 0;
}
} // namespace

// ---- Question window ----

bool InitQuestion(void*, const char*)
{
    FillQuestionWindow(QUESTION_POPUP, true);
    return true;
}

bool InitQuestionStatic(void*, const char*)
{
    FillQuestionWindow(QUESTION_POPUP_STATIC, false);
    return true;
}

bool CloseQuestion(void*, const char*)
{
    Show(GAME_SCREEN, 28, true);
    Show(QUESTION_POPUP, 12, false);
    Show(QUESTION_POPUP_STATIC, 12, false);
    return true;
}

bool EnablePlayersAnswers(void*, const char*)
{
    GAMEPLAY.answers_open = true;
    return true;
}

bool OnGetPlayerAnswer(void*, const char* param)
{
    if (GAMEPLAY.mode < 1 || GAMEPLAY.mode > 5 || GAMEPLAY.buzz_latch || !GAMEPLAY.answers_open) return true;
    const int seat = ParamInt(param);
    if (seat < 0 || seat > 2 || !GAMEPLAY.seats[seat]) return true;
    GAMEPLAY.buzz_latch = true;
    GAMEPLAY.VerifyPlayerKey(seat);
    return true;
}

bool PickQuestionJoystick(void* sender, const char* param)
{
    const int seat = ParamInt(param);
    if (seat < 0 || seat > 2) return true;
    return OnGetPlayerAnswer(sender, param);
}

bool OnPressRespond(void*, const char*)
{
    for (void** w : {QUESTION_POPUP, QUESTION_POPUP_STATIC})
    {
        GpTimerStop(w, 6);
        GpTimerPause(w, 7);
        for (unsigned n = 13; n <= 17; ++n)
            GpTimerPause(w, n);
    }
    GAMEPLAY.VerifyPlayerKey(0);
    return true;
}

bool OnEnablePlayers(void*, const char* param)
{
    const int seat = ParamInt(param);
    if (seat < 0 || seat > 2) return true;
    GpTimerStop(QUESTION_POPUP, 13 + (unsigned)seat);
    GpTimerStop(QUESTION_POPUP_STATIC, 13 + (unsigned)seat);
    GpTimerStop(TIEBREAK_QUESTION_POPUP, 12 + (unsigned)seat);
    GAMEPLAY.current_seat = seat;
    GAMEPLAY.SetState(GS_LOCK_OUT_ENDED);
    return true;
}

bool OnAIAnswer(void*, const char* param)
{
    const int seat = ParamInt(param);
    if (seat < 0 || seat > 2) return true;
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
    GpTimerStop(QUESTION_POPUP, 6);
    GpTimerStop(QUESTION_POPUP_STATIC, 6);
    GAMEPLAY.passed = true;
    Show(GAME_SCREEN, 28, true);
    GAMEPLAY.SetState(GS_CLUE_DONE);
    return false;
}

bool OnQuestionTimeEnd(void*, const char*)
{
    GAMEPLAY.buzz_latch = true;
    for (void** w : {QUESTION_POPUP, QUESTION_POPUP_STATIC})
    {
        Lock(w, 4, true);
        Lock(w, 5, true);
    }
    GpTimerStop(TIEBREAK_QUESTION_POPUP, 15);
    GpTimerStop(TIEBREAK_QUESTION_POPUP, 16);
    return ReplaceWin("QUESTION_TIME_OUT_POPUP");
}

bool InitPassQuestion(void*, const char*)
{
    Show(GAME_SCREEN, 28, false);
    SetText(PASS_QUESTION_POPUP, 2, "%s", Or(GAMEPLAY.GetHintName(GAMEPLAY.column, GAMEPLAY.row, 0)));
    SetText(PASS_QUESTION_POPUP, 3, "%s", Or(GAMEPLAY.GetAnswerName(GAMEPLAY.column, GAMEPLAY.row, 0)));
    Refresh(PASS_QUESTION_POPUP, 3);
    return true;
}

bool ClosePassQuestion(void*, const char*)
{
    Show(GAME_SCREEN, 28, true);
    GAMEPLAY.SetState(GS_CLUE_DONE);
    return true;
}

bool InitQuestionTimeOut(void*, const char*)
{
    PlayEffect("SND_TIMES_UP");
    GAMEPLAY.PlayerTimeoutAnimation();
    const char *hint, *answer;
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
    SetText(QUESTION_TIME_OUT_POPUP, 2, "%s", Or(hint));
    SetText(QUESTION_TIME_OUT_POPUP, 3, "%s?", Or(answer));
    Refresh(QUESTION_TIME_OUT_POPUP, 2);
    Refresh(QUESTION_TIME_OUT_POPUP, 3);
    return true;
}

bool CloseQuestionTimeOut(void*, const char*)
{
    GAMEPLAY.SetState(GS_CLUE_DONE);
    return true;
}

// ---- Answer window ----

bool InitAnswer(void*, const char*)
{
    GAMEPLAY.answer_window = 1;
    GAMEPLAY.highlighted_response = 0;
    GAMEPLAY.reactions_played = 0;
    GAMEPLAY.response_given = 0;
    int c = GAMEPLAY.column, r = GAMEPLAY.row;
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
        if (tQuandrixPlayer* p = SeatPlayer(GAMEPLAY.current_seat)) p->wager = TileValue(c, r);
    }
    Show(GAME_SCREEN, 28, false);
    const bool cotd = GAMEPLAY.mode == GAME_MODE_CLUE_OF_THE_DAY;
    if (cotd) ChooseClueOfTheDayTile();
    SetText(ANSWER_POPUP, 6, "%s.", Or(GAMEPLAY.GetQuestionName(c, r, 0)));
    Refresh(ANSWER_POPUP, 6);
    SetText(ANSWER_POPUP, 7, "%s...", Or(GAMEPLAY.GetHintName(c, r, 0)));
    Refresh(ANSWER_POPUP, 7);
    const char* category = Or(GAMEPLAY.GetCategoryNameFormated(c < 0 ? 0 : c));
    if (cotd)
        SetText(ANSWER_POPUP, 5, "%s", category);
    else
        SetText(ANSWER_POPUP, 5, "%s %s $%s", category, "for", CashConvert(CurrentValue()).c_str());
    Refresh(ANSWER_POPUP, 5);
    SetRaw(ANSWER_POPUP, 4, SeatName(GAMEPLAY.current_seat));
    SetText(ANSWER_POPUP, 8, "%d", GAMEPLAY.right_slot + 1);
    Show(ANSWER_POPUP, 8, false);
    GiveText(ANSWER_POPUP, 27,
             BuildResponses(GAMEPLAY.GetAnswerName(c, r, 0), GAMEPLAY.GetMisleadName(c, r, 0),
                            GAMEPLAY.GetMisleadName(c, r, 1), GAMEPLAY.GetMisleadName(c, r, 2),
                            GAMEPLAY.right_slot));
    Refresh(ANSWER_POPUP, 27);
    const float seconds = GAMEPLAY.single_responder ? 15.0f : cotd ? 25.0f : 10.0f;
    GpTimerStartWith(ANSWER_POPUP, 28, seconds);
    return true;
}

bool CloseAnswer(void*, const char*)
{
    GAMEPLAY.answer_window = -1;
    if (GAMEPLAY.mode == GAME_MODE_CLUE_OF_THE_DAY)
    {
        Show(ANSWER_POPUP, 4, true);
        Show(ANSWER_POPUP, 3, true);
    }
    Show(GAME_SCREEN, 28, true);
    GAMEPLAY.DisableAnswerControls(false);
    return true;
}

bool OnShowResult(void*, const char* param)
{
    if (GAMEPLAY.response_given) return true;
    GpTimerStop(ANSWER_POPUP, 28);
    tQuandrixPlayer* p = SeatPlayer(GAMEPLAY.current_seat);
    if (!p || (p->type != 0 && p->type != 1)) return true;
    // The response counts once per window: a second click (or the time-out) is ignored.
    GAMEPLAY.response_given = 1;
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
    h = h < 0 ? 0 : h > 3 ? 3 : h;
    GAMEPLAY.highlighted_response = h;
    if (control* c = Slot(ANSWER_POPUP, 9 + (unsigned)h))
    {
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
    if (tQuandrixPlayer* p = SeatPlayer(GAMEPLAY.current_seat)) p->chosen_slot = -1;
    GAMEPLAY.SetState(GS_JUDGE);
    return true;
}

bool OnAIGetAnswer(void* sender, const char*)
{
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
    GAMEPLAY.reactions_played = 1;
    return true;
}

bool InitAnswerTimeOut(void*, const char*)
{
    char buffer[128];
    if (GAMEPLAY.mode == GAME_MODE_SINGLE || GAMEPLAY.mode == GAME_MODE_CLUE_OF_THE_DAY)
        snprintf(buffer, sizeof buffer, "%s %s.", Line("MSG_TIME_RUN_OUT_SINGLEPLAYER"),
                 SeatName(GAMEPLAY.current_seat));
    else
        snprintf(buffer, sizeof buffer, "%s %s%s $%s.", Line("SORRY_LABEL"), SeatName(GAMEPLAY.current_seat),
                 Line("MSG_TIME_RUN_OUT_MULTIPLAYER"), CashConvert(CurrentValue()).c_str());
    SetRaw(ANSWER_TIME_OUT_POPUP, 1, buffer);
    Refresh(ANSWER_TIME_OUT_POPUP, 1);
    GAMEPLAY.UpdateMessageBar(0);
    return true;
}

// After a miss in rounds 1 to 3: the other seats may buzz, or the right response is shown.
static void NextAfterMiss(bool lower_responses)
{
    const bool multi = GAMEPLAY.mode == GAME_MODE_MIXED || GAMEPLAY.mode == GAME_MODE_GROUP ||
                       GAMEPLAY.mode == GAME_MODE_COMPUTER;
    if (multi && GAMEPLAY.wrong_answers <= 2 && !ClueIsZaruzUdidiza())
    {
        if (lower_responses) --GAMEPLAY.responses_left;
        ReplaceWin("QUESTION_POPUP_STATIC");
    }
    else
        ReplaceWin("BAD_ANSWER_POPUP");
}

bool CloseAnswerTimeOut(void*, const char*)
{
    GAMEPLAY.SetPodiumLights(0, -1);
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
    const int v = CurrentValue();
    StopSounds();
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
    if (GAMEPLAY.round >= 1 && GAMEPLAY.round <= 3)
    {
        Show(GAME_SCREEN, 28, false);
        Show(GOOD_ANSWER_POPUP, 8, true);
        SetText(GOOD_ANSWER_POPUP, 6, "%s $%s", Line("WIN_MESSAGE"), CashConvert(v).c_str());
        if (GAMEPLAY.mode == GAME_MODE_CLUE_OF_THE_DAY)
        {
            Show(GOOD_ANSWER_POPUP, 6, false);
            GAMEPLAY.winner = GAMEPLAY.seats[0];
            GAMEPLAY.SavePlayTime();
            GAMEPLAY.SaveGeneralParam();
            GAMEPLAY.SaveGameModeParam();
            GAMEPLAY.SaveWinnerParam();
            GAMEPLAY.SetPlayersTrophy();
        }
        else
            Show(GOOD_ANSWER_POPUP, 6, true);
        SetText(GOOD_ANSWER_POPUP, 4, "%s %s?", Or(GAMEPLAY.GetHintName(GAMEPLAY.column, GAMEPLAY.row, 0)),
                Or(GAMEPLAY.GetAnswerName(GAMEPLAY.column, GAMEPLAY.row, 0)));
        Refresh(GOOD_ANSWER_POPUP, 4);
    }
    else if (GAMEPLAY.round == 4)
    {
        SetText(GOOD_ANSWER_POPUP, 4, "%s %s!", Or(TieBreakClue().hint), Or(TieBreakClue().answer));
        SetRaw(GOOD_ANSWER_POPUP, 6, Line("WIN_MESSAGE"));
    }
    SetText(GOOD_ANSWER_POPUP, 5, "%s %s!", Line("CONGRATULATIONS"), SeatName(GAMEPLAY.current_seat));
    Refresh(GOOD_ANSWER_POPUP, 5);
    GAMEPLAY.SetState(GS_GOOD_ANSWER_SHOWN);
    OutputDebugStringA("GOOD_ANSWER\n");
    return true;
}

bool CloseGoodAnswer(void*, const char*)
{
    Show(GAME_SCREEN, 28, true);
    Show(GOOD_ANSWER_POPUP, 8, false);
    return true;
}

bool GoNext(void*, const char* param)
{
    if (param && std::strcmp(param, "BAD") == 0 && !GAMEPLAY.single_responder)
        GAMEPLAY.current_seat = GAMEPLAY.chooser;
    if (GAMEPLAY.round != 4)
    {
        GAMEPLAY.SetState(GS_CLUE_DONE);
        return true;
    }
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
    --GAMEPLAY.responses_left;
    const int v = CurrentValue();
    Show(GAME_SCREEN, 28, false);
    Show(BAD_ANSWER_POPUP, 8, true);
    if (!GAMEPLAY.reactions_played) MissReaction(true);
    char message[256] = "";
    switch (GAMEPLAY.mode)
    {
    case GAME_MODE_SINGLE:
        snprintf(message, sizeof message, "%s  $%s", Line("BAD_MESSAGE"), CashConvert(v).c_str());
        break;
    case GAME_MODE_MIXED:
    case GAME_MODE_GROUP:
        if (GAMEPLAY.single_responder)
            snprintf(message, sizeof message, "%s  $%s", Line("BAD_MESSAGE"), CashConvert(v).c_str());
        else
            snprintf(message, sizeof message, "%s", Line("BAD_NO_ONE_GUESS"));
        break;
    case GAME_MODE_CLUE_OF_THE_DAY:
        snprintf(message, sizeof message, "%s.", Line("BAD_MESSAGE"));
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
    SetRaw(BAD_ANSWER_POPUP, 6, message);
    Refresh(BAD_ANSWER_POPUP, 6);
    SetText(BAD_ANSWER_POPUP, 4, "%s %s?", Or(GAMEPLAY.GetHintName(GAMEPLAY.column, GAMEPLAY.row, 0)),
            Or(GAMEPLAY.GetAnswerName(GAMEPLAY.column, GAMEPLAY.row, 0)));
    Refresh(BAD_ANSWER_POPUP, 4);
    if (GAMEPLAY.wrong_answers <= 1)
        SetText(BAD_ANSWER_POPUP, 5, "%s, %s", Line("SORRY_LABEL"), SeatName(GAMEPLAY.current_seat));
    else
        SetText(BAD_ANSWER_POPUP, 5, "%s,", Line("SORRY_LABEL"));
    GAMEPLAY.zu_in_play = false;
    GAMEPLAY.SetState(GS_BAD_ANSWER_SHOWN);
    return true;
}

bool CloseBadAnswer(void*, const char*)
{
    Show(GAME_SCREEN, 28, true);
    Show(BAD_ANSWER_POPUP, 8, false);
    Show(GOOD_ANSWER_POPUP, 6, true);
    return true;
}

bool InitWrongAnswerPopup(void*, const char*)
{
    if (!GAMEPLAY.reactions_played) MissReaction(false);
    --GAMEPLAY.responses_left;
    Show(GAME_SCREEN, 28, false);
    Show(WRONG_ANSWER_POPUP, 4, true);
    tQuandrixPlayer* p = SeatPlayer(GAMEPLAY.current_seat);
    if (!p || !p->GetName()) return false;
    char buffer[64];
    snprintf(buffer, sizeof buffer, "%s, %s %s $%s.", Line("SORRY_LABEL"), p->GetName(),
             Line("MSG_WRONG_ANSWER"), CashConvert(p->wager).c_str());
    SetRaw(WRONG_ANSWER_POPUP, 1, buffer);
    Refresh(WRONG_ANSWER_POPUP, 1);
    GAMEPLAY.UpdateMessageBar(0);
    return true;
}

bool CloseWrongAnserPopup(void*, const char*)
{
    Show(GAME_SCREEN, 28, true);
    Show(WRONG_ANSWER_POPUP, 4, false);
    if (GAMEPLAY.round == 4)
    {
        TieBreakMiss();
        return true;
    }
    GAMEPLAY.current_seat = GAMEPLAY.chooser;
    GAMEPLAY.SetPodiumLights(0, -1);
    if (GAMEPLAY.mode == GAME_MODE_SINGLE) GAMEPLAY.SetPodiumLights(1, -1);
    NextAfterMiss(false);
    return true;
}
