// The in-game triggers' registration and shared helpers, the game screen, board and round-start
// triggers, and the pause, leave-the-game and animation test-window triggers.
#include "game/core/GameStates.h"
#include "game/ui/screens/ingame/GameTriggers.h"
#include "game/ui/TriggerTable.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/Txt.h"
#include "engine/ctrl_key.h"
#include "game/profile/Game.h"
#include "game/play/GamePlay.h"
#include "game/ui/SlotHelpers.h"
#include "game/ui/GuiElements.h"
#include "game/profile/Players.h"
#include "game/ui/controls/ctrl_animation.h"
#include "game/ui/controls/ctrl_board.h"
#include "game/ui/controls/ctrl_categscroll.h"
#include "game/ui/controls/ctrl_sound_trigger.h"
#include "sound/Audio.h"

int TestAnimationIndex = 0;

namespace
{
// The in-game triggers under their own names, in the order of registration.
const tTriggerEntry kGameTriggers[] = {
#define QX_GAME_TRIGGER(name) {#name, name},
    QX_GAME_TRIGGERS
#undef QX_GAME_TRIGGER
};

// The board control, or null when the records are not bound.
ctrl_board* Board()
{
    return SlotAs<ctrl_board>(GAME_SCREEN, slot::GAME_SCREEN::BOARD);
}

// Plays animation 0 once on an avatar slot.
void PlayFirstAnimation(control* c)
{
    if (ctrl_animation* a = dynamic_cast<ctrl_animation*>(c)) a->SetAnimation(0, 1, false);
}

// The test window's avatar plays the animation of the index, and the index is shown.
void ShowTestAnimation()
{
    if (ctrl_animation* a = SlotAs<ctrl_animation>(TEST_ANIMATION_WND, slot::TEST_ANIMATION_WND::AVATAR))
        a->SetAnimation(TestAnimationIndex, 1, false);
    SetSlotTextF(TEST_ANIMATION_WND, slot::TEST_ANIMATION_WND::INDEX, "%d", TestAnimationIndex);
}

// Sets the text of a seat's money under its podium: "$250", "-$250".
void SetSeatMoney(unsigned seat, float money)
{
    const unsigned n = slot::GAME_SCREEN::SEAT_MONEY + seat;
    if (money < 0.0f)
        SetSlotTextF(GAME_SCREEN, n, "-$%.0f", -money);
    else
        SetSlotTextF(GAME_SCREEN, n, "$%.0f", money);
}
} // namespace

// ---- Shared helpers ----

namespace gametrig
{
const char* Line(const char* key)
{
    text* t = TXT.FindTextKey(key);
    if (!t || t->lines.Count() == 0 || !t->lines[0]) return "";
    return t->lines[0];
}

tQuandrixPlayer* SeatPlayer(int seat)
{
    return seat >= 0 && seat < GAMEPLAY_SEATS ? GAMEPLAY.seats[seat] : nullptr;
}

const char* PlayerName(const tQuandrixPlayer* p)
{
    const char* n = p ? p->GetName() : nullptr;
    return n ? n : "";
}

const char* SeatName(int seat)
{
    return PlayerName(SeatPlayer(seat));
}

void PlayEffect(const char* name)
{
    if (name) AUDIO.PlaySoundA(name, GAME.settings.Get(0), 0);
}

void StopSounds()
{
    AUDIO.StopExistingSounds();
}

void EndSounds()
{
    AUDIO.StopExistingSounds();
    AUDIO.TerminateExistingSounds();
}

void PauseBoard()
{
    if (ctrl_board* b = Board()) b->Pause();
}

void ResumeBoard()
{
    if (ctrl_board* b = Board()) b->Resume();
}

bool OpenWin(const char* name)
{
    GAMEPLAY.Trace(std::string("open:") + name);
    return GUI.OpenWindow(name);
}

bool ReplaceWin(const char* name)
{
    GAMEPLAY.Trace(std::string("replace:") + name);
    return GUI.ChangeActiveWindow(name);
}

bool CloseWin()
{
    GAMEPLAY.Trace("close");
    return GUI.CloseActiveWindow();
}

int ParamInt(const char* param)
{
    return param ? atoi(param) : 0;
}

text* BuildResponses(const char* right, const char* m0, const char* m1, const char* m2, int right_slot)
{
    text* t = new text();
    const char* misleads[3] = {m0, m1, m2};
    int k = 0;
    for (int s = 0; s < 4; ++s)
    {
        const char* line = s == right_slot ? right : (k < 3 ? misleads[k++] : nullptr);
        t->AddLine(line ? line : "");
    }
    return t;
}

text* CopyText(const text* source)
{
    if (!source) return nullptr;
    text* copy = new text();
    text* from = const_cast<text*>(source); // the line list has no const access; it is only read
    for (uint32_t i = 0; i < from->lines.Count(); ++i)
        copy->AddLine(from->lines[i]);
    return copy;
}

bool CloseOnce(void** record, unsigned timer_slot)
{
    TimerStop(record, timer_slot);
    if (GAMEPLAY.closed_window) return false;
    GAMEPLAY.closed_window = 1;
    return true;
}

void OpenedOnce()
{
    GAMEPLAY.closed_window = 0;
}

void FreeIfOwned(text* t)
{
    if (t && !t->name) delete t;
}
} // namespace gametrig

using namespace gametrig;

std::string CashConvert(int amount)
{
    // Copied out of the running game's buffer, so that two amounts can stand in one format.
    return cGamePlay::CashConvert(amount);
}

std::string CashConvertSDA(int amount)
{
    char buffer[128];
    cGamePlay::CashConvertSDA(amount, buffer);
    return buffer;
}

void LoadGameTriggers()
{
    AddTriggerTable(kGameTriggers);
}

unsigned GameTriggerCount()
{
    return sizeof kGameTriggers / sizeof kGameTriggers[0];
}

// ---- Game screen ----

bool InitGameScreen(void*, const char*)
{
    GAMEPLAY.buzz_latch = false;
    const bool cotd = GAMEPLAY.mode == GAME_MODE_CLUE_OF_THE_DAY;
    if (cotd)
    {
        if (group* screen = RecordEnvironment(GAME_SCREEN))
            ShowControl(screen->FindControl(slot::GAME_SCREEN::GROUP_DETAILS), false);
    }
    ShowSlot(ANSWER_POPUP, slot::ANSWER_POPUP::NAME, !cotd);
    ShowSlot(ANSWER_POPUP, slot::ANSWER_POPUP::NAME_MARK, !cotd);
    ShowSlot(GAME_SCREEN, slot::GAME_SCREEN::SEAT_MONEY, !cotd);
    for (int i = 0; i < 3; ++i)
        if (ctrl_animation* a = SlotAs<ctrl_animation>(GAME_SCREEN, slot::GAME_SCREEN::SEAT_AVATAR + i))
            a->SetPlayer(GAMEPLAY.seats[i]);
    ShowSlot(GAME_SCREEN, slot::GAME_SCREEN::FINAL_SCENE, false);
    ShowSlot(GAME_SCREEN, slot::GAME_SCREEN::ROUND_SCENE, true);
    for (int i = 0; i < 3; ++i)
    {
        tQuandrixPlayer* p = GAMEPLAY.seats[i];
        if (p)
        {
            p->avatar = SlotAs<ctrl_animation>(GAME_SCREEN, slot::GAME_SCREEN::SEAT_AVATAR + i);
            SetSlotText(GAME_SCREEN, slot::GAME_SCREEN::SEAT_NAME + i, PlayerName(p));
            cGamePlay::ScaleCtrlTextToLineLen(SlotText(GAME_SCREEN, slot::GAME_SCREEN::SEAT_NAME + i), 1.0f,
                                              1.0f);
            SetSeatMoney((unsigned)i, p->GetTempParameter(TEMP_MONEY));
        }
        else
        {
            SetSlotText(GAME_SCREEN, slot::GAME_SCREEN::SEAT_NAME + i, "");
            SetSlotText(GAME_SCREEN, slot::GAME_SCREEN::SEAT_MONEY + i, "");
        }
    }
    GAMEPLAY.AllPlayersIdleNOW();
    return true;
}

bool PickPlayersAnim(void*, const char* param)
{
    if (!param) return true;
    static const char* const kSeats[3] = {"FIRST", "SECOND", "THIRD"};
    for (unsigned i = 0; i < 3; ++i)
        if (std::strcmp(param, kSeats[i]) == 0)
            PlayFirstAnimation(SlotControl(GAME_SCREEN, slot::GAME_SCREEN::SEAT_AVATAR + i));
    return true;
}

bool OnTimerPlayIdleAnims(void*, const char*)
{
    GAMEPLAY.PlayIdleAnimations();
    TimerStart(GAME_SCREEN, slot::GAME_SCREEN::IDLE_TIMER);
    return true;
}

bool InitActivePlayerWindow(void*, const char*)
{
    SetSlotText(ACTYIVE_PLAYER_WINDOW, slot::ACTYIVE_PLAYER_WINDOW::NAME, SeatName(GAMEPLAY.current_seat));
    GAMEPLAY.UpdateMessageBar(0);
    return true;
}

bool InitNamesPopup(void*, const char*)
{
    SetSlotText(NAMES_POPUP, slot::NAMES_POPUP::NAME, SeatName(GAMEPLAY.current_seat));
    return true;
}

// ---- Board ----

bool OnHoverBoard(void*, const char*)
{
    ctrl_board* b = Board();
    int c = b ? b->cursor_column : 0;
    if (c < 0 || c > 5) c = 0;
    control* header = SlotControl(BOARD_SCREENS, slot::BOARD_SCREENS::CELL + (unsigned)c);
    if (header && header->texture)
        if (control* tip = SlotControl(GAME_SCREEN, slot::GAME_SCREEN::CATEGORY_TIP))
            tip->MoveTo(header->pos + vertex(0.0f, 0.0266f, 6.0f));
    // The detail shows a copy of the category's lines: the board's own text is replaced when the next
    // round fills the board, and a borrowed pointer would then be left dangling.
    if (ctrl_text* name = SlotText(BOARD_TEXTS, slot::BOARD_TEXTS::CATEGORY + (unsigned)c))
        if (ctrl_text* detail = SlotText(BOARD_SCREENS_DETAILS, slot::BOARD_SCREENS_DETAILS::CATEGORY))
            detail->SetText(CopyText(name->text_value), true);
    ShowSlot(BOARD_SCREENS_DETAILS, slot::BOARD_SCREENS_DETAILS::PANEL, true);
    ShowSlot(GAME_SCREEN, slot::GAME_SCREEN::CATEGORY_TIP, b && b->cursor_row == 0 && !b->header_band);
    GAMEPLAY.SetState(GS_HOVER_CLUE);
    return true;
}

bool OnSelectBoard(void*, const char*)
{
    if (ctrl_board* b = Board())
    {
        int r = b->cursor_row, c = b->cursor_column;
        if (r >= 0 && r < 6 && c >= 0 && c < 6 && b->cells.rows > (uint32_t)r)
        {
            vertex mid = b->cells[(uint32_t)r][(uint32_t)c].GetPosition();
            for (unsigned n = slot::QUESTION_POPUP::OPENING_FRAME; n <= slot::QUESTION_POPUP::PASS_BUTTON;
                 ++n)
                if (control* q = SlotControl(QUESTION_POPUP, n)) q->pivot = mid;
            if (control* z =
                    SlotControl(ZARUZ_UDIDIZA_ANIMATION, slot::ZARUZ_UDIDIZA_ANIMATION::OPENING_PART))
                z->pivot = mid;
        }
    }
    GAMEPLAY.answer_shift_on = 0;
    GAMEPLAY.answer_column_shift = 0;
    GAMEPLAY.answer_row_shift = 0;
    GAMEPLAY.responses_left = 4;
    GAMEPLAY.SetState(GS_PICK_CLUE);
    return true;
}

bool HoverStartSound(void*, const char* param)
{
    ctrl_board* b = Board();
    if (!b) return true;
    if (GAMEPLAY.VerifyBoardQuestion(b->cursor_column, b->cursor_row - 1) || b->header_band) return true;
    PlayEffect(param);
    return true;
}

bool AIPickQuestion(void*, const char*)
{
    PlayEffect("GAME_CLUE_SEL");
    GAMEPLAY.SetState(GS_AI_PICK);
    return true;
}

bool PickScreenJoystick(void*, const char* param)
{
    if (ParamInt(param) != GAMEPLAY.current_seat) return false;
    ctrl_board* b = Board();
    if (b && b->cursor_row != 0) GAMEPLAY.SetState(GS_PICK_CLUE);
    return true;
}

bool MoveScreenJoystick(void*, const char* param)
{
    if (ParamInt(param) != GAMEPLAY.current_seat) return false;
    // The joystick controls report no direction on this platform, so the cursor stays.
    GAMEPLAY.SetState(GS_HOVER_CLUE);
    return true;
}

// ---- Round start ----

bool InitStartRound(void*, const char*)
{
    ShowSlot(GAME_SCREEN, slot::GAME_SCREEN::BOARD_OVERLAY, false);
    ShowSlot(START_ROUND_POPUP, slot::START_ROUND_POPUP::PANEL, true);
    GAMEPLAY.board_held = 1;
    PauseBoard();
    const char* key = nullptr;
    switch (GAMEPLAY.round)
    {
    case 1:
        key = "START_FIRST_ROUND";
        break;
    case 2:
        key = "START_SECOND_ROUND";
        break;
    case 3:
        key =
            GAMEPLAY.mode == GAME_MODE_CLUE_OF_THE_DAY ? "START_CLUE_OF_THE_DAY_ROUND" : "START_FINAL_ROUND";
        break;
    default:
        break;
    }
    if (GAMEPLAY.round == 3 && GAMEPLAY.mode != GAME_MODE_CLUE_OF_THE_DAY)
    {
        ShowSlot(GAME_SCREEN, slot::GAME_SCREEN::FINAL_SCENE, true);
        ShowSlot(GAME_SCREEN, slot::GAME_SCREEN::ROUND_SCENE, false);
        GAMEPLAY.RefreshScreenPlayers();
        GAMEPLAY.RefreshScreenScore();
        int count = 0, lowest = -1;
        for (int s = 0; s < 3; ++s)
            if (GAMEPLAY.seats[s])
            {
                ++count;
                if (lowest < 0) lowest = s;
            }
        GAMEPLAY.seats_counted = count;
        GAMEPLAY.first_seat = lowest < 0 ? 0 : lowest;
    }
    RefreshSlotText(START_ROUND_POPUP, slot::START_ROUND_POPUP::MESSAGE,
                    key ? TXT.FindTextKey(key) : nullptr);
    return true;
}

bool CloseStartRound(void*, const char*)
{
    ShowSlot(GAME_SCREEN, slot::GAME_SCREEN::BOARD_OVERLAY, true);
    ShowSlot(START_ROUND_POPUP, slot::START_ROUND_POPUP::PANEL, false);
    return true;
}

bool PickMessage(void*, const char*)
{
    GAMEPLAY.board_held = 0;
    ResumeBoard();
    GAMEPLAY.SetState(GS_ROUND_MESSAGE);
    return true;
}

bool InitHidden(void*, const char*)
{
    ShowSlot(GAME_SCREEN, slot::GAME_SCREEN::BOARD_OVERLAY, false);
    ShowSlot(HIDDEN_ZARUZ_UDIDIZA_POPUP, slot::HIDDEN_ZARUZ_UDIDIZA_POPUP::PANEL, true);
    GAMEPLAY.board_held = 1;
    PauseBoard();
    const char* key = GAMEPLAY.round == 1   ? "ONE_ZARUZ_UDIDIZA"
                      : GAMEPLAY.round == 2 ? "TWO_ZARUZ_UDIDIZA"
                                            : nullptr;
    RefreshSlotText(HIDDEN_ZARUZ_UDIDIZA_POPUP, slot::HIDDEN_ZARUZ_UDIDIZA_POPUP::MESSAGE,
                    key ? TXT.FindTextKey(key) : nullptr);
    return true;
}

bool CloseHidden(void*, const char*)
{
    CloseWin();
    ShowSlot(GAME_SCREEN, slot::GAME_SCREEN::BOARD_OVERLAY, true);
    ShowSlot(HIDDEN_ZARUZ_UDIDIZA_POPUP, slot::HIDDEN_ZARUZ_UDIDIZA_POPUP::PANEL, false);
    GAMEPLAY.board_held = 0;
    ResumeBoard();
    GAMEPLAY.SetState(GS_FILL_BOARD);
    GAMEPLAY.PlayStartRoundAnimations();
    GAMEPLAY.PlaySoundAudience(0);
    GAME.board_fill = AUDIO.PlaySoundA("SND_BOARDFILL", GAME.settings.Get(0), 0);
    return true;
}

bool InitCategoryScroll(void*, const char*)
{
    if (ctrl_sound_trigger* w =
            SlotAs<ctrl_sound_trigger>(CATEGORY_SCROLL_POPUP, slot::CATEGORY_SCROLL_POPUP::SOUND_WATCH))
        w->SetSound(GAME.board_fill);
    ShowSlot(CATEGORY_SCROLL_POPUP, slot::CATEGORY_SCROLL_POPUP::SCROLLER, false);
    ShowSlot(CATEGORY_SCROLL_POPUP, slot::CATEGORY_SCROLL_POPUP::SKIP, false);
    return true;
}

bool StopAllSounds(void*, const char*)
{
    EndSounds();
    GAMEPLAY.SetBoardState(5);
    if (ctrl_categscroll* s =
            SlotAs<ctrl_categscroll>(CATEGORY_SCROLL_POPUP, slot::CATEGORY_SCROLL_POPUP::SCROLLER))
        for (unsigned c = 0; c < (unsigned)CATEGSCROLL_CATEGORIES; ++c)
        {
            FreeIfOwned(s->categories[c]);
            s->categories[c] = nullptr;
            ctrl_text* name = SlotText(BOARD_TEXTS, slot::BOARD_TEXTS::CATEGORY + c);
            text* copy = CopyText(name ? name->text_value : nullptr);
            s->categories[c] = copy ? copy : new text();
        }
    ShowSlot(CATEGORY_SCROLL_POPUP, slot::CATEGORY_SCROLL_POPUP::SKIP, true);
    ShowSlot(CATEGORY_SCROLL_POPUP, slot::CATEGORY_SCROLL_POPUP::SCROLLER, true);
    return true;
}

bool CloseCategoryScroll(void* sender, const char*)
{
    control* skip = SlotControl(CATEGORY_SCROLL_POPUP, slot::CATEGORY_SCROLL_POPUP::SKIP);
    // Return skips only what a click could: once the names are in and the skip is offered.
    if (sender && dynamic_cast<ctrl_key*>(static_cast<control*>(sender)) && skip &&
        skip->HasFlags(CTRL_HIDDEN))
        return true;
    // The reveal ends here, whether it ran out or was skipped: it fires nothing more and stands
    // closed, and the skip is hidden, so the window is released in the next frame and nothing of it
    // runs on over the board. (The reveal stays shown: a control hidden when its window opens again
    // would not start its opening, and the next round's reveal would not run.)
    if (ctrl_categscroll* s =
            SlotAs<ctrl_categscroll>(CATEGORY_SCROLL_POPUP, slot::CATEGORY_SCROLL_POPUP::SCROLLER))
    {
        s->current = CATEGSCROLL_CATEGORIES;
        s->reveal_state = CATEGSCROLL_WAIT;
        if (s->IsLoaded()) s->SetState(CTRL_STATE_CLOSED);
    }
    ShowSlot(CATEGORY_SCROLL_POPUP, slot::CATEGORY_SCROLL_POPUP::SKIP, false);
    EndSounds();
    GAMEPLAY.SetState(GS_CATEGORIES_SHOWN);
    GAMEPLAY.SetBoardState(5);
    GAMEPLAY.PlayAfterCategoryRevealAnimation();
    GAMEPLAY.PlaySoundAudience(0);
    return true;
}

bool HideSkipCategoryScroll(void*, const char*)
{
    ShowSlot(CATEGORY_SCROLL_POPUP, slot::CATEGORY_SCROLL_POPUP::SKIP, false);
    GAMEPLAY.PlayAfterCategoryRevealAnimation();
    GAMEPLAY.PlaySoundAudience(0);
    return true;
}

// ---- Category title ----

bool InitCategoryTitle(void*, const char*)
{
    ShowSlot(GAME_SCREEN, slot::GAME_SCREEN::BOARD_OVERLAY, false);
    ShowSlot(CATEGORY_TITLE_POPUP, slot::CATEGORY_TITLE_POPUP::PANEL, true);
    if (GAMEPLAY.round != 4)
    {
        const char* name = GAMEPLAY.GetCategoryNameFormated(GAMEPLAY.column < 0 ? 0 : GAMEPLAY.column);
        SetSlotTextF(CATEGORY_TITLE_POPUP, slot::CATEGORY_TITLE_POPUP::TITLE, "%s %s",
                     Line("MSG_CATEGORY_TITLE"), name ? name : "");
        RefreshSlotText(CATEGORY_TITLE_POPUP, slot::CATEGORY_TITLE_POPUP::TITLE);
        SetSlotTextF(CATEGORY_TITLE_POPUP, slot::CATEGORY_TITLE_POPUP::REVEAL_TEXT, "%s %s",
                     Line("MSG_CATEGORY_TITLE"), name ? name : "");
        RefreshSlotText(CATEGORY_TITLE_POPUP, slot::CATEGORY_TITLE_POPUP::REVEAL_TEXT);
        if (GAMEPLAY.mode == GAME_MODE_CLUE_OF_THE_DAY)
        {
            TimerStop(CATEGORY_TITLE_POPUP, slot::CATEGORY_TITLE_POPUP::REVEAL_TIMER);
            TimerStart(CATEGORY_TITLE_POPUP, slot::CATEGORY_TITLE_POPUP::TITLE_TIMER);
            ShowSlot(CATEGORY_TITLE_POPUP, slot::CATEGORY_TITLE_POPUP::TITLE_BACK, true);
            ShowSlot(CATEGORY_TITLE_POPUP, slot::CATEGORY_TITLE_POPUP::TITLE, true);
            ShowSlot(CATEGORY_TITLE_POPUP, slot::CATEGORY_TITLE_POPUP::REVEAL_BACK, false);
            ShowSlot(CATEGORY_TITLE_POPUP, slot::CATEGORY_TITLE_POPUP::REVEAL_TEXT, false);
            PlayEffect("SND_CAT_REVEAL");
        }
        else
        {
            TimerStart(CATEGORY_TITLE_POPUP, slot::CATEGORY_TITLE_POPUP::REVEAL_TIMER);
            TimerStop(CATEGORY_TITLE_POPUP, slot::CATEGORY_TITLE_POPUP::TITLE_TIMER);
            for (unsigned n :
                 {slot::CATEGORY_TITLE_POPUP::TITLE_BACK, slot::CATEGORY_TITLE_POPUP::TITLE,
                  slot::CATEGORY_TITLE_POPUP::REVEAL_BACK, slot::CATEGORY_TITLE_POPUP::REVEAL_TEXT})
                ShowSlot(CATEGORY_TITLE_POPUP, n, false);
        }
        return true;
    }
    GAMEPLAY.SetPodiumLights(0, -1);
    PlayEffect("SND_CAT_REVEAL");
    TimerStop(CATEGORY_TITLE_POPUP, slot::CATEGORY_TITLE_POPUP::REVEAL_TIMER);
    TimerStart(CATEGORY_TITLE_POPUP, slot::CATEGORY_TITLE_POPUP::TITLE_TIMER);
    ShowSlot(CATEGORY_TITLE_POPUP, slot::CATEGORY_TITLE_POPUP::TITLE_BACK, true);
    ShowSlot(CATEGORY_TITLE_POPUP, slot::CATEGORY_TITLE_POPUP::TITLE, true);
    ShowSlot(CATEGORY_TITLE_POPUP, slot::CATEGORY_TITLE_POPUP::REVEAL_BACK, false);
    ShowSlot(CATEGORY_TITLE_POPUP, slot::CATEGORY_TITLE_POPUP::REVEAL_TEXT, false);
    char formatted[256] = "";
    GAMEPLAY.FormatCategNameHyphen(formatted,
                                   GAMEPLAY.tiebreak_category.name ? GAMEPLAY.tiebreak_category.name : "");
    SetSlotTextF(CATEGORY_TITLE_POPUP, slot::CATEGORY_TITLE_POPUP::TITLE, "%s %s", Line("MSG_CATEGORY_TITLE"),
                 formatted);
    RefreshSlotText(CATEGORY_TITLE_POPUP, slot::CATEGORY_TITLE_POPUP::TITLE);
    SetSlotTextF(CATEGORY_TITLE_POPUP, slot::CATEGORY_TITLE_POPUP::REVEAL_TEXT, "%s %s",
                 Line("MSG_CATEGORY_TITLE"), formatted);
    RefreshSlotText(CATEGORY_TITLE_POPUP, slot::CATEGORY_TITLE_POPUP::REVEAL_TEXT);
    return true;
}

bool ShowCategory(void*, const char*)
{
    PlayEffect("SND_CAT_REVEAL");
    TimerStop(CATEGORY_TITLE_POPUP, slot::CATEGORY_TITLE_POPUP::REVEAL_TIMER);
    TimerStart(CATEGORY_TITLE_POPUP, slot::CATEGORY_TITLE_POPUP::TITLE_TIMER);
    ShowSlot(CATEGORY_TITLE_POPUP, slot::CATEGORY_TITLE_POPUP::TITLE_BACK, false);
    ShowSlot(CATEGORY_TITLE_POPUP, slot::CATEGORY_TITLE_POPUP::TITLE, false);
    ShowSlot(CATEGORY_TITLE_POPUP, slot::CATEGORY_TITLE_POPUP::REVEAL_BACK, true);
    ShowSlot(CATEGORY_TITLE_POPUP, slot::CATEGORY_TITLE_POPUP::REVEAL_TEXT, true);
    return true;
}

bool ShowCategoryFinal(void*, const char*)
{
    ShowSlot(CATEGORY_TITLE_POPUP, slot::CATEGORY_TITLE_POPUP::TITLE_BACK, true);
    ShowSlot(CATEGORY_TITLE_POPUP, slot::CATEGORY_TITLE_POPUP::TITLE, true);
    ShowSlot(CATEGORY_TITLE_POPUP, slot::CATEGORY_TITLE_POPUP::PANEL, true);
    return true;
}

bool CloseCategoryTitle(void*, const char*)
{
    ShowSlot(GAME_SCREEN, slot::GAME_SCREEN::BOARD_OVERLAY, true);
    ShowSlot(CATEGORY_TITLE_POPUP, slot::CATEGORY_TITLE_POPUP::PANEL, false);
    if (GAMEPLAY.mode == GAME_MODE_CLUE_OF_THE_DAY)
        GAMEPLAY.SetState(GS_CLUE_OF_THE_DAY_QUESTION);
    else if (GAMEPLAY.round == 4)
        GAMEPLAY.SetState(GS_TIE_BREAK_QUESTION);
    else
        GAMEPLAY.SetState(GS_ADVANCE_TO_FINAL);
    return true;
}

// ---- Pause, leaving the game, test window ----

bool PauseGame(void*, const char*)
{
    GAME.popup_may_close = 0;
    StopSounds();
    GAMEPLAY.PauseAllTimers();
    GAMEPLAY.PauseResumePodiumLights(true);
    GAMEPLAY.PauseResumeAvatarClock(true);
    return OpenWin("PAUSE_GAME_POPUP");
}

bool WindowOnStack(const char* name)
{
    window* w = GUI.FindWindowA(name);
    if (!w) return false;
    for (screen* e = GUI.top; e;)
    {
        if (e == w) return true;
        window* below = dynamic_cast<window*>(e);
        e = below ? below->below : nullptr;
    }
    for (const gui_change& c : GUI.changes)
        if (c.kind == CHANGE_OPEN_WINDOW && c.target == w) return true;
    return false;
}

bool BackToPauseGame(void*, const char*)
{
    // Back from a window the pause popup opened: the popup is opened again only when it was closed.
    if (WindowOnStack("PAUSE_GAME_POPUP")) return true;
    return OpenWin("PAUSE_GAME_POPUP");
}

bool EnableClosePause(void*, const char*)
{
    GAME.popup_may_close = 1;
    return true;
}

bool ResumeGame(void*, const char*)
{
    if (!GAME.popup_may_close) return true;
    // The popup is closing: a second press must not close the window under it.
    GAME.popup_may_close = 0;
    CloseWin();
    AUDIO.ResumeExistingSounds();
    PlayEffect("UI_MENU_INR_BUT_SEL");
    // Resumes the board-fill sound too while it still plays (and the board unless a popup holds it).
    GAMEPLAY.ResumeAllTimers();
    GAMEPLAY.PauseResumePodiumLights(false);
    GAMEPLAY.PauseResumeAvatarClock(false);
    return true;
}

bool GoToMainMenu(void*, const char*)
{
    // Leaving the game: its timers are stopped rather than resumed (nothing may fire behind the menu),
    // only the avatars' clock runs again, and the game's sounds end.
    EndSounds();
    GAMEPLAY.StopAllTimers();
    GAMEPLAY.PauseResumeAvatarClock(false);
    GAMEPLAY.SetState(GS_TO_MAIN_MENU);
    return true;
}

bool OnPressPrev(void*, const char*)
{
    if (TestAnimationIndex > 0) --TestAnimationIndex;
    ShowTestAnimation();
    return true;
}

bool OnPressNext(void*, const char*)
{
    if (TestAnimationIndex < 14) ++TestAnimationIndex;
    ShowTestAnimation();
    return true;
}

bool InitDebug(void*, const char*)
{
    return true;
}

bool ToggleDebugFlag(void*, const char*)
{
    return true;
}
