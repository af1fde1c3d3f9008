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
// The trophy places of the wrap-up, one page of the trophies won.
constexpr unsigned kTrophyPlaces = slot::WRAP_UP_SCREEN::WON_TROPHY_COUNT;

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
        GiveSlotText(END_ROUND_POPUP, slot::END_ROUND_POPUP::MESSAGE, t);
        RefreshSlotText(END_ROUND_POPUP, slot::END_ROUND_POPUP::MESSAGE);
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
        GiveSlotText(END_ROUND_POPUP, slot::END_ROUND_POPUP::MESSAGE, t);
        RefreshSlotText(END_ROUND_POPUP, slot::END_ROUND_POPUP::MESSAGE);
        ShowSlot(END_ROUND_POPUP, slot::END_ROUND_POPUP::MESSAGE, true);
    }
    else
        delete t;
    GAMEPLAY.SetPodiumLights(0, -1);
    GAMEPLAY.UpdateMessageBar(7);
    return true;
}

bool EndRoundOpenEnd(void*, const char*)
{
    ShowSlot(END_ROUND_POPUP, slot::END_ROUND_POPUP::CONTINUE, true);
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
    ShowSlot(GAME_SCREEN, slot::GAME_SCREEN::BOARD_OVERLAY, false);
    SetSlotText(NO_FINAL_QUANDRIX, slot::NO_FINAL_QUANDRIX::MESSAGE,
                Line(GAMEPLAY.mode == GAME_MODE_SINGLE ? "MSG_NOT_ENOUGH_MONEY_SINGLE_PLAYER"
                                                       : "MSG_NOT_ENOUGH_MONEY_MULTIPLAYER"));
    RefreshSlotText(NO_FINAL_QUANDRIX, slot::NO_FINAL_QUANDRIX::MESSAGE);
    return true;
}

bool InitAdvanceToFinalQuandrixPopup(void*, const char*)
{
    ShowSlot(GAME_SCREEN, slot::GAME_SCREEN::BOARD_OVERLAY, false);
    ShowSlot(ADVANCE_TO_FINAL_QUANDRIX_POPUP, slot::ADVANCE_TO_FINAL_QUANDRIX_POPUP::PANEL, true);
    // The seat is counted from 1; only a seat field of 1 to 3 naming an occupied seat names anyone.
    const int field = GAMEPLAY.advance_popup_seat;
    const int seat = field - 1;
    if (field >= 1 && field <= 3 && SeatPlayer(seat))
        SetSlotTextF(ADVANCE_TO_FINAL_QUANDRIX_POPUP, slot::ADVANCE_TO_FINAL_QUANDRIX_POPUP::MESSAGE,
                     "%s did not advance to FINAL QUANDRIX.", SeatName(seat));
    else
        SetSlotText(ADVANCE_TO_FINAL_QUANDRIX_POPUP, slot::ADVANCE_TO_FINAL_QUANDRIX_POPUP::MESSAGE, "");
    return true;
}

bool EndAdvanceToFinalQuandrixPopup(void*, const char*)
{
    ShowSlot(GAME_SCREEN, slot::GAME_SCREEN::BOARD_OVERLAY, true);
    ShowSlot(ADVANCE_TO_FINAL_QUANDRIX_POPUP, slot::ADVANCE_TO_FINAL_QUANDRIX_POPUP::PANEL, false);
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
    if (ctrl_animation* a = SlotAs<ctrl_animation>(WRAP_UP_SCREEN, slot::WRAP_UP_SCREEN::AVATAR))
        a->SetPlayer(p);
    SetSlotText(WRAP_UP_SCREEN, slot::WRAP_UP_SCREEN::NAME, PlayerName(p));
    cGamePlay::ScaleCtrlTextToLineLen(SlotText(WRAP_UP_SCREEN, slot::WRAP_UP_SCREEN::NAME), 1.0f, 1.0f);
    SetSlotText(WRAP_UP_SCREEN, slot::WRAP_UP_SCREEN::CAPTION, "");
    const int w = TruncatedMoney(p);
    SetSlotTextF(WRAP_UP_SCREEN, slot::WRAP_UP_SCREEN::TOTAL_WINNINGS, "%s: $%s",
                 Line("WARPUP_TOTAL_WININGS"), CashConvert(w).c_str());
    SetSlotTextF(WRAP_UP_SCREEN, slot::WRAP_UP_SCREEN::WINNINGS, "$%s", CashConvert(w).c_str());
    ShowSlot(WRAP_UP_SCREEN, slot::WRAP_UP_SCREEN::NEGATIVE_MARK, w < 0);
    const int responses = p ? (int)p->GetTempParameter(TEMP_RESPONSES) : 0;
    const int right = p ? (int)p->GetTempParameter(TEMP_RIGHT) : 0;
    // No response at all shows 0 % rather than dividing by zero.
    const int accuracy = responses > 0 ? (int)((float)right * 100.0f / (float)responses) : 0;
    SetSlotTextF(WRAP_UP_SCREEN, slot::WRAP_UP_SCREEN::ACCURACY, "%s: %d%s", Line("WARPUP_ACCURACY"),
                 accuracy, "%");
    int t = (int)(GAMEPLAY.game_time / 60.0f);
    int h = abs(t / 60), m = abs(t % 60);
    SetSlotTextF(WRAP_UP_SCREEN, slot::WRAP_UP_SCREEN::TIME_PLAYED, "%s: %02d%s%02d%s",
                 Line("WARPUP_TIME_PLAYED"), h, "h:", m, "m");
    SetSlotTextF(WRAP_UP_SCREEN, slot::WRAP_UP_SCREEN::CAREER_TOTAL, "%s: $%s", Line("WARPUP_CAREER_TOTAL"),
                 CashConvert(p ? (int)p->GetParameter(0) : 0).c_str());
    const bool human = !IsComputerPlayer(p);
    ShowSlot(WRAP_UP_SCREEN, slot::WRAP_UP_SCREEN::CAREER_TOTAL, human);
    ShowSlot(WRAP_UP_SCREEN, slot::WRAP_UP_SCREEN::CAREER_TOTAL_LABEL, human);
    WrapUpFirstTrophy = 0;
    WrapUpRefreshTrophies(sender, "0");
    ShowSlot(WRAP_UP_SCREEN, slot::WRAP_UP_SCREEN::TROPHY_PANEL, false);
    const bool more = GAMEPLAY.wrap_up_page < (int)GAMEPLAY.wrap_up_list.Count();
    const bool to_menu = more && std::strcmp(GAMEPLAY.window_after_wrap_up, "MAIN_MENU") == 0;
    ShowSlot(WRAP_UP_SCREEN, slot::WRAP_UP_SCREEN::CONTINUE, !to_menu);
    ShowSlot(WRAP_UP_SCREEN, slot::WRAP_UP_SCREEN::CONTINUE_TO_MENU, to_menu);
    return true;
}

bool WrapUpRefreshTrophies(void*, const char* param)
{
    tQuandrixPlayer* p = GAMEPLAY.wrap_up_player;
    const int c = p ? (int)p->trophies_this_game.Count() : 0;
    // The pages hold four trophies each; stepping stays between the first page and the last one that
    // shows a trophy (no page, not even on Left or Right at either end, is empty while trophies remain).
    const int last = c > 0 ? ((c - 1) / (int)kTrophyPlaces) * (int)kTrophyPlaces : 0;
    long long first = (long long)WrapUpFirstTrophy + ParamInt(param);
    if (first > last) first = last;
    if (first < 0) first = 0;
    WrapUpFirstTrophy = (int)first;
    const int f = WrapUpFirstTrophy;
    for (unsigned i = 0; i < kTrophyPlaces; ++i)
    {
        const bool there = f + (int)i < c;
        ShowSlot(WRAP_UP_SCREEN, slot::WRAP_UP_SCREEN::WON_TROPHY + i, there);
        ShowSlot(WRAP_UP_SCREEN, slot::WRAP_UP_SCREEN::TROPHY_PLACE + i, there);
        if (!there) continue;
        if (ctrl_trophy* tr = SlotAs<ctrl_trophy>(WRAP_UP_SCREEN, slot::WRAP_UP_SCREEN::WON_TROPHY + i))
            tr->Activate(0);
        if (ctrl_picture* pic = SlotAs<ctrl_picture>(WRAP_UP_SCREEN, slot::WRAP_UP_SCREEN::TROPHY_PLACE + i))
            pic->SetPictureState(1);
    }
    ShowSlot(WRAP_UP_SCREEN, slot::WRAP_UP_SCREEN::PREVIOUS_PAGE, f > 0);
    ShowSlot(WRAP_UP_SCREEN, slot::WRAP_UP_SCREEN::NEXT_PAGE, c > f + (int)kTrophyPlaces);
    for (unsigned i = 0; i < kTrophyPlaces && f + (int)i < c; ++i)
    {
        tPlayerTrophy* won = p->trophies_this_game[(uint32_t)(f + (int)i)];
        tTrophies* def = won ? GAME.trophies.GetTrophy(won->id) : nullptr;
        ctrl_trophy* tr = SlotAs<ctrl_trophy>(WRAP_UP_SCREEN, slot::WRAP_UP_SCREEN::WON_TROPHY + i);
        if (!tr || !def) continue;
        const bool loaded = (tr->flags & CTRL_LOADED) != 0;
        if (loaded) tr->Release();
        strcopy(tr->texture, def->tex_id);
        if (loaded) tr->Load();
        // Activation starts the won look's animation: a trophy loaded again without one draws nothing.
        tr->Activate(0);
    }
    return true;
}

bool SelectTrophyWrapUp(void*, const char* param)
{
    control* panel = SlotControl(WRAP_UP_SCREEN, slot::WRAP_UP_SCREEN::TROPHY_PANEL);
    if (panel && !g_panel_known)
    {
        g_panel_known = true;
        g_panel_pos = panel->pos;
    }
    ShowSlot(TROPHY_DETAILS, slot::TROPHY_DETAILS::PANEL, false);
    ShowSlot(TROPHY_DETAILS, slot::TROPHY_DETAILS::NO_TROPHY, true);
    const int n = ParamInt(param);
    if (n < 0 || n >= (int)kTrophyPlaces) return true;
    control* tr = SlotControl(WRAP_UP_SCREEN, slot::WRAP_UP_SCREEN::WON_TROPHY + (unsigned)n);
    if (!tr || !tr->texture) return true;
    tQuandrixPlayer* p = GAMEPLAY.wrap_up_player;
    const int index = WrapUpFirstTrophy + n;
    if (!p || index >= (int)p->trophies_this_game.Count()) return true;
    tPlayerTrophy* won = p->trophies_this_game[(uint32_t)index];
    tTrophies* def = won ? GAME.trophies.GetTrophy(won->id) : nullptr;
    if (!def) return true;
    // A trophy is selected: the details panel shows, the alternative for no trophy hides.
    ShowSlot(TROPHY_DETAILS, slot::TROPHY_DETAILS::PANEL, true);
    ShowSlot(TROPHY_DETAILS, slot::TROPHY_DETAILS::NO_TROPHY, false);
    RefreshSlotText(TROPHY_DETAILS, slot::TROPHY_DETAILS::NAME, def->name);
    RefreshSlotText(TROPHY_DETAILS, slot::TROPHY_DETAILS::DESCRIPTION, def->text);
    control* title = SlotControl(TROPHY_DETAILS, slot::TROPHY_DETAILS::NAME);
    control* description = SlotControl(TROPHY_DETAILS, slot::TROPHY_DETAILS::DESCRIPTION);
    group* details = RecordEnvironment(TROPHY_DETAILS);
    control* white = details ? details->FindControl(slot::TROPHY_DETAILS::WHITE_LINE) : nullptr;
    if (white && title && description)
    {
        const float h = TXT.TextHeight(def->name, TXT.FindFont("IMPACT_13_37_WHITE"));
        white->MoveTo(vertex(0.0f, (title->pos.y - h + description->pos.y) * 0.5f, 0.0f));
    }
    const char* date = won->won.ReturnConvertedDate();
    if (date && date[0])
    {
        ShowSlot(TROPHY_DETAILS, slot::TROPHY_DETAILS::WON_LABEL, true);
        SetSlotTextF(TROPHY_DETAILS, slot::TROPHY_DETAILS::WON_DATE, "%s", date);
        PlayEffect("UI_MENU_TRPHY_WON_ON");
    }
    control* picture = SlotControl(WRAP_UP_SCREEN, slot::WRAP_UP_SCREEN::TROPHY_PLACE + (unsigned)n);
    if (panel)
    {
        if (control* model = SlotControl(TROPHY_DETAILS, slot::TROPHY_DETAILS::PANEL))
            model->rot = panel->rot;
        if (picture) panel->MoveTo(picture->pos + picture->offset + g_panel_pos);
        ShowSlot(WRAP_UP_SCREEN, slot::WRAP_UP_SCREEN::TROPHY_PANEL, true);
    }
    return true;
}

bool SetTrohyIdleWrapUp(void*, const char*)
{
    ShowSlot(WRAP_UP_SCREEN, slot::WRAP_UP_SCREEN::TROPHY_PANEL, false);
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
        // The next page replaces this one: the wrap-up screen is never opened over itself.
        ReplaceWin("WRAP_UP_SCREEN");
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
            // A human who wins the final outright is told so.
            GAMEPLAY.winner = GAMEPLAY.seats[leader];
            OpenWin(IsComputerPlayer(GAMEPLAY.winner) ? "END_GAME_LOST_POPUP" : "END_GAME_WIN_POPUP");
        }
        else if (leaders >= 2)
        {
            for (int s = 0; s < 3; ++s)
                if (GAMEPLAY.seats[s] && TruncatedMoney(GAMEPLAY.seats[s]) < best)
                    GAMEPLAY.seats[s] = nullptr;
            // The wrap-up leaves the stack before the tie-break's announcement opens.
            CloseWin();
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
        if (GAMEPLAY.tiebreak_everyone)
        {
            // Every seat answered this clue: the others play on with another tie-break clue.
            CloseWin();
            GAMEPLAY.SetState(GS_TIE_BREAK);
        }
        else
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
    SetSlotText(END_GAME_WIN_POPUP, slot::END_GAME_WIN_POPUP::NAME, PlayerName(w));
    if (GAMEPLAY.mode != GAME_MODE_CLUE_OF_THE_DAY)
    {
        ShowSlot(END_GAME_WIN_POPUP, slot::END_GAME_WIN_POPUP::WIN_LABEL, true);
        ShowSlot(END_GAME_WIN_POPUP, slot::END_GAME_WIN_POPUP::NAME, false);
        ShowSlot(END_GAME_WIN_POPUP, slot::END_GAME_WIN_POPUP::WIN_TEXT, true);
        SetSlotTextF(END_GAME_WIN_POPUP, slot::END_GAME_WIN_POPUP::WIN_TEXT, "%s, %s %s.", PlayerName(w),
                     "you have won", CashConvertSDA(TruncatedMoney(w)).c_str());
    }
    else
        ShowSlot(END_GAME_WIN_POPUP, slot::END_GAME_WIN_POPUP::WIN_TEXT, false);
    ShowSlot(GAME_SCREEN, slot::GAME_SCREEN::BOARD_OVERLAY, false);
    ShowSlot(END_GAME_WIN_POPUP, slot::END_GAME_WIN_POPUP::PLAY_AGAIN, true);
    ShowSlot(END_GAME_WIN_POPUP, slot::END_GAME_WIN_POPUP::EXIT_TO_MENU, true);
    GAMEPLAY.SetState(GS_END_GAME_WIN);
    return true;
}

bool EndGameWinPopupOpenEnd(void*, const char*)
{
    ShowSlot(END_GAME_WIN_POPUP, slot::END_GAME_WIN_POPUP::PLAY_AGAIN, true);
    ShowSlot(END_GAME_WIN_POPUP, slot::END_GAME_WIN_POPUP::EXIT_TO_MENU, true);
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
    ShowSlot(GAME_SCREEN, slot::GAME_SCREEN::BOARD_OVERLAY, false);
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
    SetSlotTextF(TIEBREAK_MSG_POPUP, slot::TIEBREAK_MSG_POPUP::MESSAGE, "%s", message);
    RefreshSlotText(TIEBREAK_MSG_POPUP, slot::TIEBREAK_MSG_POPUP::MESSAGE);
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
    // A new tie-break clue: only responses to it count. Tied humans with no computer among them
    // answer it one after another (each at the keyboard in turn, the results shown seat by seat);
    // with a computer seat in the tie-break the seats buzz for it as for any clue.
    bool computer = false;
    for (int s = 0; s < 3; ++s)
        computer = computer || IsComputerPlayer(GAMEPLAY.seats[s]);
    GAMEPLAY.tiebreak_everyone = !computer;
    for (int s = 0; s < 3; ++s)
        if (tQuandrixPlayer* p = GAMEPLAY.seats[s])
        {
            p->player_state = PLAYER_STATE_MAY_BUZZ;
            p->wager = 0;
            p->chosen_slot = -1;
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
            if (ctrl_animation* a =
                    SlotAs<ctrl_animation>(GAME_SCREEN, slot::GAME_SCREEN::SEAT_AVATAR + (unsigned)s))
                a->SetPlayer(nullptr);
        }
        if (ctrl_picture* pic =
                SlotAs<ctrl_picture>(GAME_SCREEN, slot::GAME_SCREEN::PODIUM_LIGHT + (unsigned)s))
            pic->SetPictureState(0);
    }
    ShowSlot(GAME_SCREEN, slot::GAME_SCREEN::BOARD_OVERLAY, false);
    ShowSlot(TIEBREAK_QUESTION_POPUP, slot::TIEBREAK_QUESTION_POPUP::PANEL, true);
    if (GAMEPLAY.tiebreak_everyone && !SeatPlayer(GAMEPLAY.current_seat))
    {
        // Every seat answers in turn from the first occupied one; each later seat's turn comes back
        // here with that seat current.
        GAMEPLAY.current_seat = -1;
        for (int s = 2; s >= 0; --s)
            if (GAMEPLAY.seats[s]) GAMEPLAY.current_seat = s;
    }
    SetSlotTextF(TIEBREAK_QUESTION_POPUP, slot::TIEBREAK_QUESTION_POPUP::CATEGORY, "%s",
                 Or(GAMEPLAY.tiebreak_category.name));
    RefreshSlotText(TIEBREAK_QUESTION_POPUP, slot::TIEBREAK_QUESTION_POPUP::CATEGORY);
    SetSlotTextF(TIEBREAK_QUESTION_POPUP, slot::TIEBREAK_QUESTION_POPUP::QUESTION, "%s.",
                 Or(TieBreakClue().question));
    RefreshSlotText(TIEBREAK_QUESTION_POPUP, slot::TIEBREAK_QUESTION_POPUP::QUESTION);
    TimerStop(TIEBREAK_QUESTION_POPUP, slot::TIEBREAK_QUESTION_POPUP::QUESTION_TIMER);
    TimerStart(TIEBREAK_QUESTION_POPUP, slot::TIEBREAK_QUESTION_POPUP::QUESTION_TIMER);
    // The opening clears the latch and closes the answers; its EnablePlayersAnswers opens them.
    GAMEPLAY.buzz_latch = false;
    GAMEPLAY.answers_open = false;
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
        ShowSlot(TIEBREAK_QUESTION_POPUP, slot::TIEBREAK_QUESTION_POPUP::RESPOND_BUTTON,
                 seat0 && seat0->player_state != PLAYER_STATE_ANSWERED);
    }
    else if ((n == 2 && k == 2) || (n == 3 && k == 1))
    {
        ShowSlot(TIEBREAK_QUESTION_POPUP, slot::TIEBREAK_QUESTION_POPUP::RESPOND_BUTTON, false);
        GAMEPLAY.SetState(GS_SET_AI_ANSWER_TIME);
    }
    else if ((n == 2 || n == 3) && k == 0)
        ShowSlot(TIEBREAK_QUESTION_POPUP, slot::TIEBREAK_QUESTION_POPUP::RESPOND_BUTTON, false);
    if (GAMEPLAY.tiebreak_everyone)
    {
        // The seat whose turn it is goes to its responses with its key or the respond button; the
        // bar names it.
        LockSlot(TIEBREAK_QUESTION_POPUP, slot::TIEBREAK_QUESTION_POPUP::RESPOND_BUTTON, false);
        ShowSlot(TIEBREAK_QUESTION_POPUP, slot::TIEBREAK_QUESTION_POPUP::RESPOND_BUTTON, true);
        GAMEPLAY.UpdateMessageBar(6);
    }
    else
        GAMEPLAY.UpdateMessageBar(4);
    return true;
}

bool OnPressTieBreakRespond(void*, const char*)
{
    // The tie-break's respond button is seat 0's buzz, through the one buzz entry; when every seat
    // answers in turn, it is the buzz of the seat whose turn it is.
    BuzzIn(GAMEPLAY.tiebreak_everyone ? GAMEPLAY.current_seat : 0);
    return true;
}

bool TieBreakSeatTurn(void*, const char* param)
{
    // Goes on with a seat's buzz: always when the seats buzz for the clue, only for the seat whose
    // turn it is when every seat answers in turn.
    return !GAMEPLAY.tiebreak_everyone || ParamInt(param) == GAMEPLAY.current_seat;
}

bool OnTieBreakQuestionTimeEnd(void*, const char*)
{
    if (GAMEPLAY.buzz_latch) return true;
    LockSlot(TIEBREAK_QUESTION_POPUP, slot::TIEBREAK_QUESTION_POPUP::RESPOND_BUTTON, true);
    GAMEPLAY.buzz_latch = true;
    TimerStop(TIEBREAK_QUESTION_POPUP, slot::TIEBREAK_QUESTION_POPUP::AI_BUZZ_TIMER);
    TimerStop(TIEBREAK_QUESTION_POPUP, slot::TIEBREAK_QUESTION_POPUP::AI_BUZZ_TIMER + 1);
    if (GAMEPLAY.tiebreak_everyone)
    {
        // The seat whose turn it is let the time run out: it gave no response (its chosen slot stays
        // -1) and the next seat takes its turn, or the results follow.
        GAMEPLAY.SetState(GS_TIE_BREAK_ANSWERS);
        return true;
    }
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
    ShowSlot(GAME_SCREEN, slot::GAME_SCREEN::BOARD_OVERLAY, false);
    ShowSlot(TIEBREAK_ANSWER_POPUP, slot::TIEBREAK_ANSWER_POPUP::PANEL, true);
    // A human answers against the player's time ([21]); a computer when its answer time ([32]) ends.
    TimerStop(TIEBREAK_ANSWER_POPUP, slot::TIEBREAK_ANSWER_POPUP::ANSWER_TIMER);
    TimerStop(TIEBREAK_ANSWER_POPUP, slot::TIEBREAK_ANSWER_POPUP::SECOND_TIMER);
    tQuandrixPlayer* responder = SeatPlayer(GAMEPLAY.current_seat);
    if (IsComputerPlayer(responder))
        TimerStartWith(TIEBREAK_ANSWER_POPUP, slot::TIEBREAK_ANSWER_POPUP::SECOND_TIMER,
                       GAMEPLAY.GetWaitingTime(responder->ai));
    else
        TimerStart(TIEBREAK_ANSWER_POPUP, slot::TIEBREAK_ANSWER_POPUP::ANSWER_TIMER);
    const Question& q = TieBreakClue();
    SetSlotTextF(TIEBREAK_ANSWER_POPUP, slot::TIEBREAK_ANSWER_POPUP::QUESTION, "%s", Or(q.question));
    RefreshSlotText(TIEBREAK_ANSWER_POPUP, slot::TIEBREAK_ANSWER_POPUP::QUESTION);
    SetSlotTextF(TIEBREAK_ANSWER_POPUP, slot::TIEBREAK_ANSWER_POPUP::HINT, "%s...", Or(q.hint));
    RefreshSlotText(TIEBREAK_ANSWER_POPUP, slot::TIEBREAK_ANSWER_POPUP::HINT);
    SetSlotTextF(TIEBREAK_ANSWER_POPUP, slot::TIEBREAK_ANSWER_POPUP::CATEGORY, "%s",
                 Or(GAMEPLAY.tiebreak_category.name));
    RefreshSlotText(TIEBREAK_ANSWER_POPUP, slot::TIEBREAK_ANSWER_POPUP::CATEGORY);
    SetSlotText(TIEBREAK_ANSWER_POPUP, slot::TIEBREAK_ANSWER_POPUP::NAME, SeatName(GAMEPLAY.current_seat));
    SetSlotTextF(TIEBREAK_ANSWER_POPUP, slot::TIEBREAK_ANSWER_POPUP::RIGHT_NUMBER, "%d",
                 GAMEPLAY.right_slot + 1);
    ShowSlot(TIEBREAK_ANSWER_POPUP, slot::TIEBREAK_ANSWER_POPUP::RIGHT_NUMBER, false);
    GiveSlotText(TIEBREAK_ANSWER_POPUP, slot::TIEBREAK_ANSWER_POPUP::RESPONSES,
                 BuildResponses(q.answer, q.misleads[0], q.misleads[1], q.misleads[2], GAMEPLAY.right_slot));
    GAMEPLAY.DisableTieBreakAnswerControls(IsComputerPlayer(SeatPlayer(GAMEPLAY.current_seat)));
    return true;
}

bool GetTieBreakAnswer(void*, const char* param)
{
    // One response per opening of the answer window; the every-seat tie-break takes it.
    if (GAMEPLAY.response_given) return true;
    GAMEPLAY.response_given = 1;
    TimerStop(TIEBREAK_ANSWER_POPUP, slot::TIEBREAK_ANSWER_POPUP::ANSWER_TIMER);
    TimerStop(TIEBREAK_ANSWER_POPUP, slot::TIEBREAK_ANSWER_POPUP::SECOND_TIMER);
    GAMEPLAY.tiebreak_everyone = true;
    if (param)
        if (tQuandrixPlayer* p = SeatPlayer(GAMEPLAY.current_seat)) p->chosen_slot = atoi(param);
    GAMEPLAY.SetState(GS_TIE_BREAK_ANSWERS);
    return true;
}

bool TieBreakByBuzz(void* sender, const char* param)
{
    // The tie-break answer window's responses: a seat that buzzed is judged at once (a response slot,
    // SELECT for the highlighted response, TIME when its time ran out) and the list stops here; when
    // every seat answers in turn the list goes on to GetTieBreakAnswer, which takes the response.
    const bool select = param && std::strcmp(param, "SELECT") == 0;
    const bool time = param && std::strcmp(param, "TIME") == 0;
    if (!GAMEPLAY.tiebreak_everyone)
    {
        if (select)
            ResponseSelect(sender, nullptr);
        else if (time)
            AnswerTimeOut(sender, nullptr);
        else
            OnShowResult(sender, param);
        return false;
    }
    if (GAMEPLAY.response_given) return false;
    // GetTieBreakAnswer without a parameter keeps the chosen slot: the highlighted one for SELECT,
    // none (-1) for TIME.
    if (tQuandrixPlayer* p = SeatPlayer(GAMEPLAY.current_seat))
    {
        if (select) p->chosen_slot = GAMEPLAY.highlighted_response;
        if (time) p->chosen_slot = -1;
    }
    return true;
}

bool InitTieBreakResults(void*, const char*)
{
    tQuandrixPlayer* p = SeatPlayer(GAMEPLAY.current_seat);
    if (!p) return true;
    const int c = p->chosen_slot, r = GAMEPLAY.right_slot;
    SetSlotTextF(TIEBREAK_RESULTS, slot::TIEBREAK_RESULTS::ANSWERED_BY, "%s %s", PlayerName(p),
                 Line("ANSWERD_LABEL"));
    const char* label;
    if (c == r)
    {
        SetSlotTextF(TIEBREAK_RESULTS, slot::TIEBREAK_RESULTS::RESPONSE, "%s", Or(TieBreakClue().answer));
        label = Line("CORRECT_LABEL");
    }
    else if (c == -1)
    {
        SetSlotText(TIEBREAK_RESULTS, slot::TIEBREAK_RESULTS::RESPONSE, "");
        label = Line("WRONG_LABEL");
    }
    else
    {
        SetSlotTextF(TIEBREAK_RESULTS, slot::TIEBREAK_RESULTS::RESPONSE, "%s",
                     Or(ResponseAt(TieBreakClue(), c, r)));
        label = Line("WRONG_LABEL");
    }
    SetSlotTextF(TIEBREAK_RESULTS, slot::TIEBREAK_RESULTS::VERDICT, "%s", label);
    return true;
}

bool ExitTieBreakResults(void*, const char*)
{
    EndSounds();
    GAMEPLAY.SetState(GS_TIE_BREAK_RESULTS);
    return true;
}
