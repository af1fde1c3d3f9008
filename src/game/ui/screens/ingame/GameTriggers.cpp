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
    return dynamic_cast<ctrl_board*>(gametrig::Slot(GAME_SCREEN, 2));
}

// Plays animation 0 once on an avatar slot.
void PlayFirstAnimation(control* c)
{
    if (ctrl_animation* a = dynamic_cast<ctrl_animation*>(c)) a->SetAnimation(0, 1, false);
}

// The test window's avatar plays the animation of the index, and the index is shown.
void ShowTestAnimation()
{
    if (ctrl_animation* a = dynamic_cast<ctrl_animation*>(gametrig::Slot(TEST_ANIMATION_WND, 1)))
        a->SetAnimation(TestAnimationIndex, 1, false);
    gametrig::SetText(TEST_ANIMATION_WND, 6, "%d", TestAnimationIndex);
}

// Sets the text of a seat's money under its podium: "$250", "-$250".
void SetSeatMoney(unsigned slot, float money)
{
    if (money < 0.0f)
        gametrig::SetText(GAME_SCREEN, slot, "-$%.0f", -money);
    else
        gametrig::SetText(GAME_SCREEN, slot, "$%.0f", money);
}
} // namespace

// ---- Shared helpers ----

namespace gametrig
{
control* Slot(void** record, unsigned n)
{
    return GpSlot(record, n);
}

ctrl_text* TextAt(void** record, unsigned n)
{
    return GpText(record, n);
}

void Show(void** record, unsigned n, bool show)
{
    GpShow(record, n, show);
}

void Lock(void** record, unsigned n, bool lock)
{
    GpDisable(record, n, lock);
}

void SetText(void** record, unsigned n, const char* fmt, ...)
{
    ctrl_text* t = TextAt(record, n);
    if (!t) return;
    char buffer[256];
    va_list args;
    va_start(args, fmt);
    vsnprintf(buffer, sizeof buffer, fmt, args);
    va_end(args);
    t->SetValue("%s", buffer);
}

void SetRaw(void** record, unsigned n, const char* s)
{
    if (ctrl_text* t = TextAt(record, n)) t->SetValue("%s", s ? s : "");
}

void Refresh(void** record, unsigned n, text* source)
{
    if (ctrl_text* t = TextAt(record, n)) t->RefreshLines(source);
}

void GiveText(void** record, unsigned n, text* t)
{
    if (ctrl_text* c = TextAt(record, n))
        c->SetText(t, true);
    else
        delete t;
}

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
        if (group* screen = static_cast<group*>(GAME_SCREEN[32]))
            if (control* details = screen->FindControl("GROUP_DETAILS"))
                details->AddFlags(CTRL_HIDDEN, FLAGS_OWN_AND_PASS);
    }
    Show(ANSWER_POPUP, 4, !cotd);
    Show(ANSWER_POPUP, 3, !cotd);
    Show(GAME_SCREEN, 19, !cotd);
    for (int i = 0; i < 3; ++i)
        if (ctrl_animation* a = dynamic_cast<ctrl_animation*>(Slot(GAME_SCREEN, 7 + i)))
            a->SetPlayer(GAMEPLAY.seats[i]);
    Show(GAME_SCREEN, 1, false);
    Show(GAME_SCREEN, 0, true);
    for (int i = 0; i < 3; ++i)
    {
        tQuandrixPlayer* p = GAMEPLAY.seats[i];
        if (p)
        {
            p->avatar = dynamic_cast<ctrl_animation*>(Slot(GAME_SCREEN, 7 + i));
            SetRaw(GAME_SCREEN, 16 + i, PlayerName(p));
            cGamePlay::ScaleCtrlTextToLineLen(TextAt(GAME_SCREEN, 16 + i), 1.0f, 1.0f);
            SetSeatMoney(19 + i, p->GetTempParameter(TEMP_MONEY));
        }
        else
        {
            SetRaw(GAME_SCREEN, 16 + i, "");
            SetRaw(GAME_SCREEN, 19 + i, "");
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
        if (std::strcmp(param, kSeats[i]) == 0) PlayFirstAnimation(Slot(GAME_SCREEN, 7 + i));
    return true;
}

bool OnTimerPlayIdleAnims(void*, const char*)
{
    GAMEPLAY.PlayIdleAnimations();
    GpTimerStart(GAME_SCREEN, 31);
    return true;
}

bool InitActivePlayerWindow(void*, const char*)
{
    SetRaw(ACTYIVE_PLAYER_WINDOW, 1, SeatName(GAMEPLAY.current_seat));
    GAMEPLAY.UpdateMessageBar(0);
    return true;
}

bool InitNamesPopup(void*, const char*)
{
    SetRaw(NAMES_POPUP, 1, SeatName(GAMEPLAY.current_seat));
    return true;
}

// ---- Board ----

bool OnHoverBoard(void*, const char*)
{
    ctrl_board* b = Board();
    int c = b ? b->cursor_column : 0;
    if (c < 0 || c > 5) c = 0;
    control* header = Slot(BOARD_SCREENS, (unsigned)c);
    if (header && header->texture)
        if (control* tip = Slot(GAME_SCREEN, 29)) tip->MoveTo(header->pos + vertex(0.0f, 0.0266f, 6.0f));
    if (ctrl_text* name = TextAt(BOARD_TEXTS, (unsigned)c))
        if (ctrl_text* detail = TextAt(BOARD_SCREENS_DETAILS, 1)) detail->SetText(name->text_value, false);
    Show(BOARD_SCREENS_DETAILS, 0, true);
    Show(GAME_SCREEN, 29, b && b->cursor_row == 0 && !b->header_band);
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
            for (unsigned i = 0; i <= 5; ++i)
                if (control* q = Slot(QUESTION_POPUP, i)) q->pivot = mid;
            if (control* z = Slot(ZARUZ_UDIDIZA_ANIMATION, 0)) z->pivot = mid;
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
    Show(GAME_SCREEN, 28, false);
    Show(START_ROUND_POPUP, 3, true);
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
        Show(GAME_SCREEN, 1, true);
        Show(GAME_SCREEN, 0, false);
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
    Refresh(START_ROUND_POPUP, 1, key ? TXT.FindTextKey(key) : nullptr);
    return true;
}

bool CloseStartRound(void*, const char*)
{
    Show(GAME_SCREEN, 28, true);
    Show(START_ROUND_POPUP, 3, false);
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
    Show(GAME_SCREEN, 28, false);
    Show(HIDDEN_ZARUZ_UDIDIZA_POPUP, 3, true);
    GAMEPLAY.board_held = 1;
    PauseBoard();
    const char* key = GAMEPLAY.round == 1   ? "ONE_ZARUZ_UDIDIZA"
                      : GAMEPLAY.round == 2 ? "TWO_ZARUZ_UDIDIZA"
                                            : nullptr;
    Refresh(HIDDEN_ZARUZ_UDIDIZA_POPUP, 1, key ? TXT.FindTextKey(key) : nullptr);
    return true;
}

bool CloseHidden(void*, const char*)
{
    CloseWin();
    Show(GAME_SCREEN, 28, true);
    Show(HIDDEN_ZARUZ_UDIDIZA_POPUP, 3, false);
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
    if (ctrl_sound_trigger* w = dynamic_cast<ctrl_sound_trigger*>(Slot(CATEGORY_SCROLL_POPUP, 0)))
        w->SetSound(GAME.board_fill);
    Show(CATEGORY_SCROLL_POPUP, 1, false);
    Show(CATEGORY_SCROLL_POPUP, 2, false);
    return true;
}

bool StopAllSounds(void*, const char*)
{
    StopSounds();
    GAMEPLAY.SetBoardState(5);
    if (ctrl_categscroll* s = dynamic_cast<ctrl_categscroll*>(Slot(CATEGORY_SCROLL_POPUP, 1)))
        for (unsigned c = 0; c < (unsigned)CATEGSCROLL_CATEGORIES; ++c)
        {
            FreeIfOwned(s->categories[c]);
            s->categories[c] = nullptr;
            text* copy = new text();
            if (ctrl_text* name = TextAt(BOARD_TEXTS, c))
                if (text* src = name->text_value)
                    for (uint32_t i = 0; i < src->lines.Count(); ++i)
                        copy->AddLine(src->lines[i]);
            s->categories[c] = copy;
        }
    Show(CATEGORY_SCROLL_POPUP, 2, true);
    Show(CATEGORY_SCROLL_POPUP, 1, true);
    return true;
}

bool CloseCategoryScroll(void*, const char*)
{
    StopSounds();
    GAMEPLAY.SetState(GS_CATEGORIES_SHOWN);
    GAMEPLAY.SetBoardState(5);
    GAMEPLAY.PlayAfterCategoryRevealAnimation();
    GAMEPLAY.PlaySoundAudience(0);
    return true;
}

bool HideSkipCategoryScroll(void*, const char*)
{
    Show(CATEGORY_SCROLL_POPUP, 2, false);
    GAMEPLAY.PlayAfterCategoryRevealAnimation();
    GAMEPLAY.PlaySoundAudience(0);
    return true;
}

// ---- Category title ----

bool InitCategoryTitle(void*, const char*)
{
    Show(GAME_SCREEN, 28, false);
    Show(CATEGORY_TITLE_POPUP, 6, true);
    if (GAMEPLAY.round != 4)
    {
        const char* name = GAMEPLAY.GetCategoryNameFormated(GAMEPLAY.column < 0 ? 0 : GAMEPLAY.column);
        SetText(CATEGORY_TITLE_POPUP, 3, "%s %s", Line("MSG_CATEGORY_TITLE"), name ? name : "");
        Refresh(CATEGORY_TITLE_POPUP, 3);
        SetText(CATEGORY_TITLE_POPUP, 2, "%s %s", Line("MSG_CATEGORY_TITLE"), name ? name : "");
        Refresh(CATEGORY_TITLE_POPUP, 2);
        if (GAMEPLAY.mode == GAME_MODE_CLUE_OF_THE_DAY)
        {
            GpTimerStop(CATEGORY_TITLE_POPUP, 4);
            GpTimerStart(CATEGORY_TITLE_POPUP, 5);
            Show(CATEGORY_TITLE_POPUP, 1, true);
            Show(CATEGORY_TITLE_POPUP, 3, true);
            Show(CATEGORY_TITLE_POPUP, 0, false);
            Show(CATEGORY_TITLE_POPUP, 2, false);
            PlayEffect("SND_CAT_REVEAL");
        }
        else
        {
            GpTimerStart(CATEGORY_TITLE_POPUP, 4);
            GpTimerStop(CATEGORY_TITLE_POPUP, 5);
            for (unsigned n : {1u, 3u, 0u, 2u})
                Show(CATEGORY_TITLE_POPUP, n, false);
        }
        return true;
    }
    GAMEPLAY.SetPodiumLights(0, -1);
    PlayEffect("SND_CAT_REVEAL");
    GpTimerStop(CATEGORY_TITLE_POPUP, 4);
    GpTimerStart(CATEGORY_TITLE_POPUP, 5);
    Show(CATEGORY_TITLE_POPUP, 1, true);
    Show(CATEGORY_TITLE_POPUP, 3, true);
    Show(CATEGORY_TITLE_POPUP, 0, false);
    Show(CATEGORY_TITLE_POPUP, 2, false);
    char formatted[256] = "";
    GAMEPLAY.FormatCategNameHyphen(formatted,
                                   GAMEPLAY.tiebreak_category.name ? GAMEPLAY.tiebreak_category.name : "");
    SetText(CATEGORY_TITLE_POPUP, 3, "%s %s", Line("MSG_CATEGORY_TITLE"), formatted);
    Refresh(CATEGORY_TITLE_POPUP, 3);
    SetText(CATEGORY_TITLE_POPUP, 2, "%s %s", Line("MSG_CATEGORY_TITLE"), formatted);
    Refresh(CATEGORY_TITLE_POPUP, 2);
    return true;
}

bool ShowCategory(void*, const char*)
{
    PlayEffect("SND_CAT_REVEAL");
    GpTimerStop(CATEGORY_TITLE_POPUP, 4);
    GpTimerStart(CATEGORY_TITLE_POPUP, 5);
    Show(CATEGORY_TITLE_POPUP, 1, false);
    Show(CATEGORY_TITLE_POPUP, 3, false);
    Show(CATEGORY_TITLE_POPUP, 0, true);
    Show(CATEGORY_TITLE_POPUP, 2, true);
    return true;
}

bool ShowCategoryFinal(void*, const char*)
{
    Show(CATEGORY_TITLE_POPUP, 1, true);
    Show(CATEGORY_TITLE_POPUP, 3, true);
    Show(CATEGORY_TITLE_POPUP, 6, true);
    return true;
}

bool CloseCategoryTitle(void*, const char*)
{
    Show(GAME_SCREEN, 28, true);
    Show(CATEGORY_TITLE_POPUP, 6, false);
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

bool BackToPauseGame(void*, const char*)
{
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
    StopSounds();
    GAMEPLAY.PauseResumeAvatarClock(false);
    GAMEPLAY.ResumeAllTimers();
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
