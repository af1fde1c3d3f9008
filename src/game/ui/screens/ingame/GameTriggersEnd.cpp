// The end-of-round, wrap-up and end-of-game triggers, and the tie-break triggers.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/Txt.h"
#include "engine/Utils.h"
#include "game/core/GameStates.h"
#include "game/profile/Game.h"
#include "game/play/GamePlay.h"
#include "game/ui/SlotHelpers.h"
#include "game/ui/screens/ingame/GameTriggers.h"
#include "game/ui/GuiElements.h"
#include "game/profile/Players.h"
#include "game/profile/Trophies.h"
#include "game/ui/controls/ctrl_animation.h"
#include "game/ui/controls/ctrl_picture.h"
#include "game/ui/controls/ctrl_trophy.h"
#include "sound/Audio.h"

using namespace gametrig;

int WrapUpFirstTrophy = 0;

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

// The response shown at a slot of an answer window: the right one at the right slot, the
// misleading ones in order elsewhere; null for a slot outside 0-3.
const char* ResponseAt(const Question& q, int slot, int right)
{
    if (slot < 0 || slot > 3) return nullptr;
    if (slot == right) return q.answer;
    int k = slot - (right >= 0 && slot > right ? 1 : 0);
    return k >= 0 && k < QUESTION_MISLEADS ? q.misleads[k] : nullptr;
}

// The round line of the end-of-round popup.
void RoundLine(char* out, size_t size)
{
    snprintf(out, size, "The %s round is over.", GAMEPLAY.round == 2 ? "Double Quandrix" : "Quandrix");
}

// The panel position SelectTrophyWrapUp remembers the first time it runs.
bool g_panel_known = false;
vertex g_panel_pos;
} // namespace

// ---- End of round ----

bool InitEndRound(void*, const char*)
{
    GAMEPLAY.board_held = 1;
    PauseBoard();
    text* t = new text();
    char line[256];
    if (GAMEPLAY.mode == GAME_MODE_SINGLE)
    {
        const std::string money = CashConvertSDA(TruncatedMoney(GAMEPLAY.seats[0]));
        RoundLine(line, sizeof line);
        t->AddLine(line);
        if (GAMEPLAY.round == 1) t->AddLine("");
        snprintf(line, sizeof line, "You currently have %s", money.c_str());
        t->AddLine(line);
        GAMEPLAY.PlayerAfterWinRoundAnimation();
        GiveText(END_ROUND_POPUP, 1, t);
        Refresh(END_ROUND_POPUP, 1);
    }
    else if (GAMEPLAY.mode == GAME_MODE_MIXED || GAMEPLAY.mode == GAME_MODE_GROUP ||
             GAMEPLAY.mode == GAME_MODE_COMPUTER)
    {
        RoundLine(line, sizeof line);
        t->AddLine(line);
        t->AddLine("");
        for (int s = 0; s < 3; ++s)
            if (tQuandrixPlayer* p = GAMEPLAY.seats[s])
            {
                snprintf(line, sizeof line, "%s %s %s.", PlayerName(p), "ends with",
                         CashConvertSDA(TruncatedMoney(p)).c_str());
                t->AddLine(line);
            }
        GiveText(END_ROUND_POPUP, 1, t);
        Refresh(END_ROUND_POPUP, 1);
        Show(END_ROUND_POPUP, 1, true);
    }
    else
        delete t;
    GAMEPLAY.SetPodiumLights(0, -1);
    GAMEPLAY.UpdateMessageBar(7);
    return true;
}

bool EndRoundOpenEnd(void*, const char*)
{
    Show(END_ROUND_POPUP, 2, true);
    return false;
}

bool PressContinue(void*, const char*)
{
    GAMEPLAY.board_held = 0;
    ResumeBoard();
    GAMEPLAY.SetState(GS_NEXT_ROUND);
    return true;
}

bool EndRoundJoyKey(void*, const char*)
{
    return true;
}

bool InitNoFinalQuandrix(void*, const char*)
{
    GAMEPLAY.board_held = 1;
    Show(GAME_SCREEN, 28, false);
    SetRaw(NO_FINAL_QUANDRIX, 1,
           Line(GAMEPLAY.mode == GAME_MODE_SINGLE ? "MSG_NOT_ENOUGH_MONEY_SINGLE_PLAYER"
                                                  : "MSG_NOT_ENOUGH_MONEY_MULTIPLAYER"));
    Refresh(NO_FINAL_QUANDRIX, 1);
    return true;
}

bool InitAdvanceToFinalQuandrixPopup(void*, const char*)
{
    Show(GAME_SCREEN, 28, false);
    Show(ADVANCE_TO_FINAL_QUANDRIX_POPUP, 2, true);
    // The seat is counted from 1; 0 (never set otherwise) names seat 0.
    const int seat = GAMEPLAY.advance_popup_seat > 0 ? GAMEPLAY.advance_popup_seat - 1 : 0;
    SetText(ADVANCE_TO_FINAL_QUANDRIX_POPUP, 1, "%s did not advance to FINAL QUANDRIX.", SeatName(seat));
    return true;
}

bool EndAdvanceToFinalQuandrixPopup(void*, const char*)
{
    Show(GAME_SCREEN, 28, true);
    Show(ADVANCE_TO_FINAL_QUANDRIX_POPUP, 2, false);
    --GAMEPLAY.round;
    GAMEPLAY.SetState(GS_NEXT_ROUND);
    return true;
}

// ---- Wrap-up ----

bool InitWrapUpScreen(void* sender, const char*)
{
    GAMEPLAY.board_held = 1;
    PauseBoard();
    const uint32_t page = (uint32_t)GAMEPLAY.wrap_up_page;
    if (page >= GAMEPLAY.wrap_up_list.Count()) return true;
    tQuandrixPlayer* p = GAMEPLAY.wrap_up_list[page];
    ++GAMEPLAY.wrap_up_page;
    GAMEPLAY.wrap_up_player = p;
    if (ctrl_animation* a = dynamic_cast<ctrl_animation*>(Slot(WRAP_UP_SCREEN, 2))) a->SetPlayer(p);
    SetRaw(WRAP_UP_SCREEN, 5, PlayerName(p));
    cGamePlay::ScaleCtrlTextToLineLen(TextAt(WRAP_UP_SCREEN, 5), 1.0f, 1.0f);
    SetRaw(WRAP_UP_SCREEN, 6, "");
    const int w = TruncatedMoney(p);
    SetText(WRAP_UP_SCREEN, 7, "%s: $%s", Line("WARPUP_TOTAL_WININGS"), CashConvert(w).c_str());
    SetText(WRAP_UP_SCREEN, 4, "$%s", CashConvert(w).c_str());
    Show(WRAP_UP_SCREEN, 1, w < 0);
    const int responses = p ? (int)p->GetTempParameter(TEMP_RESPONSES) : 0;
    const int right = p ? (int)p->GetTempParameter(TEMP_RIGHT) : 0;
    // No response at all shows 0 % rather than dividing by zero.
    const int accuracy = responses > 0 ? (int)((float)right * 100.0f / (float)responses) : 0;
    SetText(WRAP_UP_SCREEN, 8, "%s: %d%s", Line("WARPUP_ACCURACY"), accuracy, "%");
    int t = (int)(GAMEPLAY.game_time / 60.0f);
    int h = abs(t / 60), m = abs(t % 60);
    SetText(WRAP_UP_SCREEN, 9, "%s: %02d%s%02d%s", Line("WARPUP_TIME_PLAYED"), h, "h:", m, "m");
    SetText(WRAP_UP_SCREEN, 10, "%s: $%s", Line("WARPUP_CAREER_TOTAL"),
            CashConvert(p ? (int)p->GetParameter(0) : 0).c_str());
    const bool human = !IsComputerPlayer(p);
    Show(WRAP_UP_SCREEN, 10, human);
    Show(WRAP_UP_SCREEN, 11, human);
    WrapUpFirstTrophy = 0;
    WrapUpRefreshTrophies(sender, "0");
    Show(WRAP_UP_SCREEN, 26, false);
    const bool more = GAMEPLAY.wrap_up_page < (int)GAMEPLAY.wrap_up_list.Count();
    const bool to_menu = more && std::strcmp(GAMEPLAY.window_after_wrap_up, "MAIN_MENU") == 0;
    Show(WRAP_UP_SCREEN, 23, !to_menu);
    Show(WRAP_UP_SCREEN, 22, to_menu);
    return true;
}

bool WrapUpRefreshTrophies(void*, const char* param)
{
    WrapUpFirstTrophy += ParamInt(param);
    if (WrapUpFirstTrophy < 0) WrapUpFirstTrophy = 0;
    const int f = WrapUpFirstTrophy;
    tQuandrixPlayer* p = GAMEPLAY.wrap_up_player;
    const int c = p ? (int)p->trophies_this_game.Count() : 0;
    for (unsigned i = 0; i < 4; ++i)
    {
        const bool there = f + (int)i < c;
        Show(WRAP_UP_SCREEN, 16 + i, there);
        Show(WRAP_UP_SCREEN, 12 + i, there);
        if (!there) continue;
        if (ctrl_trophy* tr = dynamic_cast<ctrl_trophy*>(Slot(WRAP_UP_SCREEN, 16 + i))) tr->not_won = 0;
        if (ctrl_picture* pic = dynamic_cast<ctrl_picture*>(Slot(WRAP_UP_SCREEN, 12 + i)))
            pic->SetPictureState(1);
    }
    Show(WRAP_UP_SCREEN, 20, f > 0);
    Show(WRAP_UP_SCREEN, 21, c > f + 4);
    for (unsigned i = 0; i < 4 && f + (int)i < c; ++i)
    {
        tPlayerTrophy* won = p->trophies_this_game[(uint32_t)(f + (int)i)];
        tTrophies* def = won ? GAME.trophies.GetTrophy(won->id) : nullptr;
        ctrl_trophy* tr = dynamic_cast<ctrl_trophy*>(Slot(WRAP_UP_SCREEN, 16 + i));
        if (!tr || !def) continue;
        const bool loaded = (tr->flags & CTRL_LOADED) != 0;
        if (loaded) tr->Release();
        strcopy(tr->texture, def->tex_id);
        if (loaded) tr->Load();
        tr->not_won = 0;
    }
    return true;
}

bool SelectTrophyWrapUp(void*, const char* param)
{
    control* panel = Slot(WRAP_UP_SCREEN, 26);
    if (panel && !g_panel_known)
    {
        g_panel_known = true;
        g_panel_pos = panel->pos;
    }
    Show(TROPHY_DETAILS, 0, false);
    Show(TROPHY_DETAILS, 1, true);
    const int n = ParamInt(param);
    if (n < 0 || n > 3) return true;
    control* tr = Slot(WRAP_UP_SCREEN, 16 + (unsigned)n);
    if (!tr || !tr->texture) return true;
    tQuandrixPlayer* p = GAMEPLAY.wrap_up_player;
    const int index = WrapUpFirstTrophy + n;
    if (!p || index >= (int)p->trophies_this_game.Count()) return true;
    tPlayerTrophy* won = p->trophies_this_game[(uint32_t)index];
    tTrophies* def = won ? GAME.trophies.GetTrophy(won->id) : nullptr;
    if (!def) return true;
    Refresh(TROPHY_DETAILS, 3, def->name);
    Refresh(TROPHY_DETAILS, 4, def->text);
    control* title = Slot(TROPHY_DETAILS, 3);
    control* description = Slot(TROPHY_DETAILS, 4);
    group* details = static_cast<group*>(TROPHY_DETAILS[7]);
    control* white = details ? details->FindControl("WHITE_LINE") : nullptr;
    if (white && title && description)
    {
        const float h = TXT.TextHeight(def->name, TXT.FindFont("IMPACT_13_37_WHITE"));
        white->MoveTo(vertex(0.0f, (title->pos.y - h + description->pos.y) * 0.5f, 0.0f));
    }
    const char* date = won->won.ReturnConvertedDate();
    if (date && date[0])
    {
        Show(TROPHY_DETAILS, 5, true);
        SetText(TROPHY_DETAILS, 6, "%s", date);
        PlayEffect("UI_MENU_TRPHY_WON_ON");
    }
    control* picture = Slot(WRAP_UP_SCREEN, 12 + (unsigned)n);
    if (panel)
    {
        if (control* model = Slot(TROPHY_DETAILS, 0)) model->rot = panel->rot;
        if (picture) panel->MoveTo(picture->pos + picture->offset + g_panel_pos);
        Show(WRAP_UP_SCREEN, 26, true);
    }
    return true;
}

bool SetTrohyIdleWrapUp(void*, const char*)
{
    Show(WRAP_UP_SCREEN, 26, false);
    return true;
}

bool ContinueWrapUp(void*, const char*)
{
    return true;
}

bool ShowNextPlayer(void*, const char*)
{
    if (GAMEPLAY.wrap_up_page < (int)GAMEPLAY.wrap_up_list.Count())
    {
        OpenWin("WRAP_UP_SCREEN");
        return true;
    }
    ResumeBoard();
    GAMEPLAY.board_held = 0;
    switch (GAMEPLAY.wrap_up_kind)
    {
    case 0:
        if (!GAMEPLAY.GetFinalRoundPlayers())
        {
            GAMEPLAY.RefreshScreenScore();
            OpenWin("NO_FINAL_QUANDRIX");
        }
        else if (GAMEPLAY.human_among_leaders)
        {
            for (int s = 0; s < 3; ++s)
                if (GAMEPLAY.out_of_play[s]) GAMEPLAY.seats[s] = nullptr;
            GAMEPLAY.RefreshScreenScore();
            GAMEPLAY.InitRound3();
            GAMEPLAY.StopGameScreenTimers();
            GAMEPLAY.DisableGameScreenControls(true);
            GAMEPLAY.ChangeScreen("GAME_SCREEN");
        }
        else
            OpenWin("END_GAME_LOST_POPUP");
        break;
    case 1:
    {
        if (!GAMEPLAY.human_among_leaders)
        {
            OpenWin("END_GAME_LOST_POPUP");
            break;
        }
        int best = 0;
        for (int s = 0; s < 3; ++s)
            if (GAMEPLAY.seats[s] && TruncatedMoney(GAMEPLAY.seats[s]) > best)
                best = TruncatedMoney(GAMEPLAY.seats[s]);
        for (int s = 0; s < 3; ++s)
            GAMEPLAY.UpdatePlayerStatsAfterWrapup(GAMEPLAY.seats[s]);
        for (int s = 0; s < 3; ++s)
            if (GAMEPLAY.out_of_play[s] == 1) GAMEPLAY.seats[s] = nullptr;
        int leaders = 0, leader = -1;
        for (int s = 0; s < 3; ++s)
            if (best > 0 && GAMEPLAY.seats[s] && TruncatedMoney(GAMEPLAY.seats[s]) == best)
            {
                ++leaders;
                if (leader < 0) leader = s;
            }
        if (leaders == 1)
        {
            GAMEPLAY.winner = GAMEPLAY.seats[leader];
            OpenWin("END_GAME_LOST_POPUP");
        }
        else if (leaders >= 2)
        {
            for (int s = 0; s < 3; ++s)
                if (GAMEPLAY.seats[s] && TruncatedMoney(GAMEPLAY.seats[s]) < best)
                    GAMEPLAY.seats[s] = nullptr;
            GAMEPLAY.SetState(GS_TIE_BREAK);
        }
        else
            OpenWin("END_GAME_LOST_POPUP");
        break;
    }
    case 2:
        OpenWin(GAMEPLAY.winner && !IsComputerPlayer(GAMEPLAY.winner) ? "END_GAME_WIN_POPUP"
                                                                      : "END_GAME_LOST_POPUP");
        break;
    case 3:
        if (GAMEPLAY.current_seat >= 0 && GAMEPLAY.current_seat < 3)
            GAMEPLAY.seats[GAMEPLAY.current_seat] = nullptr;
        GAMEPLAY.RefreshScreenScore();
        GAMEPLAY.current_seat = -1;
        ReplaceWin("TIEBREAK_QUESTION_POPUP");
        break;
    default:
        break;
    }
    return true;
}

// ---- End of game ----

bool InitEndGameWin(void*, const char*)
{
    tQuandrixPlayer* w = GAMEPLAY.winner;
    SetRaw(END_GAME_WIN_POPUP, 1, PlayerName(w));
    if (GAMEPLAY.mode != GAME_MODE_CLUE_OF_THE_DAY)
    {
        Show(END_GAME_WIN_POPUP, 2, true);
        Show(END_GAME_WIN_POPUP, 1, false);
        Show(END_GAME_WIN_POPUP, 3, true);
        SetText(END_GAME_WIN_POPUP, 3, "%s, %s %s.", PlayerName(w), "you have won",
                CashConvertSDA(TruncatedMoney(w)).c_str());
    }
    else
        Show(END_GAME_WIN_POPUP, 3, false);
    Show(GAME_SCREEN, 28, false);
    Show(END_GAME_WIN_POPUP, 4, true);
    Show(END_GAME_WIN_POPUP, 5, true);
    GAMEPLAY.SetState(GS_END_GAME_WIN);
    return true;
}

bool EndGameWinPopupOpenEnd(void*, const char*)
{
    Show(END_GAME_WIN_POPUP, 4, true);
    Show(END_GAME_WIN_POPUP, 5, true);
    return false;
}

bool ExitEndGame(void*, const char*)
{
    OpenWin("END_GAME_LOST_POPUP");
    return true;
}

bool InitEndGameLost(void*, const char*)
{
    GAMEPLAY.board_held = 0;
    Show(GAME_SCREEN, 28, false);
    GAMEPLAY.SetState(GS_END_GAME_LOST);
    return true;
}

bool PlayAgain(void*, const char*)
{
    GAMEPLAY.SetState(GS_PLAY_AGAIN);
    return true;
}

bool ExitToMenu(void*, const char*)
{
    GAMEPLAY.SetState(GS_TO_MAIN_MENU);
    return true;
}

// ---- Tie-break ----

bool InitTieBreakMsg(void*, const char*)
{
    int occupied = 0;
    for (int s = 0; s < 3; ++s)
        occupied += GAMEPLAY.seats[s] ? 1 : 0;
    GAMEPLAY.players_left = occupied;
    GAMEPLAY.tiebreak_misses = 0;
    char message[128];
    snprintf(message, sizeof message, "%s",
             GAMEPLAY.tiebreak_count == 0
                 ? "Let's play a Tie Breaker round!"
                 : "There are still tied players. Let's play another Tie Breaker round.");
    ++GAMEPLAY.tiebreak_count;
    SetText(TIEBREAK_MSG_POPUP, 1, "%s", message);
    Refresh(TIEBREAK_MSG_POPUP, 1);
    GAMEPLAY.SetPodiumLights(0, -1);
    return true;
}

bool TieBreakMsgPopupOpenEnd(void*, const char*)
{
    return false;
}

bool CloseTieBreakMsg(void*, const char*)
{
    GAMEPLAY.current_seat = -1;
    for (int s = 0; s < 3; ++s)
        if (tQuandrixPlayer* p = GAMEPLAY.seats[s])
        {
            p->player_state = PLAYER_STATE_MAY_BUZZ;
            p->wager = 0;
        }
    GAMEPLAY.responses_left = 4;
    GAMEPLAY.SetState(GS_TIE_BREAK_CATEGORY);
    return true;
}

bool InitTieBreakQuestion(void*, const char*)
{
    for (int s = 0; s < 3; ++s)
    {
        if (GAMEPLAY.out_of_play[s] == 1)
        {
            GAMEPLAY.seats[s] = nullptr;
            if (ctrl_animation* a = dynamic_cast<ctrl_animation*>(Slot(GAME_SCREEN, 7 + (unsigned)s)))
                a->SetPlayer(nullptr);
        }
        if (ctrl_picture* pic = dynamic_cast<ctrl_picture*>(Slot(GAME_SCREEN, 10 + (unsigned)s)))
            pic->SetPictureState(0);
    }
    Show(GAME_SCREEN, 28, false);
    Show(TIEBREAK_QUESTION_POPUP, 11, true);
    SetText(TIEBREAK_QUESTION_POPUP, 1, "%s", Or(GAMEPLAY.tiebreak_category.name));
    Refresh(TIEBREAK_QUESTION_POPUP, 1);
    SetText(TIEBREAK_QUESTION_POPUP, 3, "%s.", Or(TieBreakClue().question));
    Refresh(TIEBREAK_QUESTION_POPUP, 3);
    GpTimerStop(TIEBREAK_QUESTION_POPUP, 5);
    GpTimerStart(TIEBREAK_QUESTION_POPUP, 5);
    GAMEPLAY.buzz_latch = false;
    int n = 0, k = 0;
    for (int s = 0; s < 3; ++s)
        if (GAMEPLAY.seats[s])
        {
            ++n;
            k += IsComputerPlayer(GAMEPLAY.seats[s]) ? 1 : 0;
        }
    if ((n == 2 && k == 1) || (n == 3 && k == 2))
    {
        GAMEPLAY.SetState(GS_SET_AI_ANSWER_TIME);
        // Seat 0 empty: there is no human at the button, so it stays hidden.
        tQuandrixPlayer* seat0 = GAMEPLAY.seats[0];
        Show(TIEBREAK_QUESTION_POPUP, 4, seat0 && seat0->player_state != PLAYER_STATE_ANSWERED);
    }
    else if ((n == 2 && k == 2) || (n == 3 && k == 1))
    {
        Show(TIEBREAK_QUESTION_POPUP, 4, false);
        GAMEPLAY.SetState(GS_SET_AI_ANSWER_TIME);
    }
    else if ((n == 2 || n == 3) && k == 0)
        Show(TIEBREAK_QUESTION_POPUP, 4, false);
    GAMEPLAY.UpdateMessageBar(4);
    return true;
}

bool OnPressTieBreakRespond(void*, const char*)
{
    GpTimerStop(TIEBREAK_QUESTION_POPUP, 5);
    GpTimerStop(TIEBREAK_QUESTION_POPUP, 6);
    for (unsigned n = 12; n <= 16; ++n)
        GpTimerPause(TIEBREAK_QUESTION_POPUP, n);
    return true;
}

bool OnTieBreakQuestionTimeEnd(void*, const char*)
{
    Lock(TIEBREAK_QUESTION_POPUP, 4, true);
    GAMEPLAY.buzz_latch = true;
    GpTimerStop(QUESTION_POPUP, 16);
    GpTimerStop(QUESTION_POPUP, 17);
    GpTimerStop(QUESTION_POPUP_STATIC, 16);
    GpTimerStop(QUESTION_POPUP_STATIC, 17);
    return ReplaceWin("QUESTION_TIME_OUT_POPUP");
}

bool CloseTieBreakQuestion(void*, const char*)
{
    return true;
}

bool InitTieBreakAnswer(void*, const char*)
{
    GAMEPLAY.answer_window = 3;
    GAMEPLAY.response_given = 0;
    Show(GAME_SCREEN, 28, false);
    Show(TIEBREAK_ANSWER_POPUP, 20, true);
    GpTimerStop(TIEBREAK_ANSWER_POPUP, 21);
    GpTimerStart(TIEBREAK_ANSWER_POPUP, 21);
    const Question& q = TieBreakClue();
    SetText(TIEBREAK_ANSWER_POPUP, 6, "%s", Or(q.question));
    Refresh(TIEBREAK_ANSWER_POPUP, 6);
    SetText(TIEBREAK_ANSWER_POPUP, 7, "%s...", Or(q.hint));
    Refresh(TIEBREAK_ANSWER_POPUP, 7);
    SetText(TIEBREAK_ANSWER_POPUP, 5, "%s", Or(GAMEPLAY.tiebreak_category.name));
    Refresh(TIEBREAK_ANSWER_POPUP, 5);
    SetRaw(TIEBREAK_ANSWER_POPUP, 4, SeatName(GAMEPLAY.current_seat));
    SetText(TIEBREAK_ANSWER_POPUP, 8, "%d", GAMEPLAY.right_slot + 1);
    Show(TIEBREAK_ANSWER_POPUP, 8, false);
    GiveText(TIEBREAK_ANSWER_POPUP, 31,
             BuildResponses(q.answer, q.misleads[0], q.misleads[1], q.misleads[2], GAMEPLAY.right_slot));
    GAMEPLAY.DisableTieBreakAnswerControls(IsComputerPlayer(SeatPlayer(GAMEPLAY.current_seat)));
    return true;
}

bool GetTieBreakAnswer(void*, const char* param)
{
    if (param)
        if (tQuandrixPlayer* p = SeatPlayer(GAMEPLAY.current_seat)) p->chosen_slot = atoi(param);
    GAMEPLAY.SetState(GS_TIE_BREAK_ANSWERS);
    return true;
}

bool InitTieBreakResults(void*, const char*)
{
    tQuandrixPlayer* p = SeatPlayer(GAMEPLAY.current_seat);
    if (!p) return true;
    const int c = p->chosen_slot, r = GAMEPLAY.right_slot;
    SetText(TIEBREAK_RESULTS, 1, "%s %s", PlayerName(p), Line("ANSWERD_LABEL"));
    const char* label;
    if (c == r)
    {
        SetText(TIEBREAK_RESULTS, 2, "%s", Or(TieBreakClue().answer));
        label = Line("CORRECT_LABEL");
    }
    else if (c == -1)
    {
        SetRaw(TIEBREAK_RESULTS, 2, "");
        label = Line("WRONG_LABEL");
    }
    else
    {
        SetText(TIEBREAK_RESULTS, 2, "%s", Or(ResponseAt(TieBreakClue(), c, r)));
        label = Line("WRONG_LABEL");
    }
    SetText(TIEBREAK_RESULTS, 3, "%s", label);
    return true;
}

bool ExitTieBreakResults(void*, const char*)
{
    StopSounds();
    GAMEPLAY.SetState(GS_TIE_BREAK_RESULTS);
    return true;
}
