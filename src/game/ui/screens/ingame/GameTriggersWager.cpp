// The Zaruz Udidiza and final-wager entry triggers, and the final round's answer and result triggers.
#include <cerrno>
#include <climits>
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
#include "game/ui/controls/ctrl_board.h"

using namespace gametrig;

namespace
{
// A text or "" for null.
const char* Or(const char* s)
{
    return s ? s : "";
}

// The smallest Zaruz Udidiza wager, which the minimum buttons of both wager windows set.
constexpr int kLeastWager = 5;
// What the final wager edit shows when its window opens.
constexpr int kFinalWagerFirst = 0;

// Both wager windows hold their wager edit in the same slot.
static_assert(slot::ZARUZ_UDIDIZA_POPUP::WAGER_EDIT == slot::FINAL_QUANDRIX_POPUP::WAGER_EDIT,
              "the wager windows differ in layout");

// The wager edit of a wager window, or null.
ctrl_edit* WagerEdit(void** record)
{
    return SlotAs<ctrl_edit>(record, slot::ZARUZ_UDIDIZA_POPUP::WAGER_EDIT);
}

// What reading a typed wager gave.
enum eTyped
{
    // The limits are not applied here: TYPED_OK only says the number fits, and the two Verify
    // functions below compare it with the money.
    TYPED_OK,        // a whole number within int
    TYPED_TOO_BIG,   // digits beyond what an int holds
    TYPED_NOT_DIGITS // anything but digits after the dollar sign (a sign, a letter, a space)
};

// The typed wager: the digits after the dollar sign, read with bounds into out.
eTyped TypedWager(void** record, int* out)
{
    *out = 0;
    // Since out is cleared first, every failing path leaves 0 there, so callers must look at the
    // returned kind before they trust the number. A window without its edit counts as
    // TYPED_NOT_DIGITS and is refused like bad input.
    ctrl_edit* e = WagerEdit(record);
    if (!e) return TYPED_NOT_DIGITS;
    // The dollar sign is optional: "$250" and "250" both give 250. Only one is skipped, so "$$5"
    // fails the digit check below.
    const char* digits = e->buffer[0] == '$' ? e->buffer + 1 : e->buffer;
    // The dollar sign alone reads as 0, as the edit shows it while its digits are being typed over.
    if (!*digits) return TYPED_OK;
    // This check runs before strtol because strtol would accept leading spaces and a sign, and
    // would stop quietly at a letter: "12a" would read as 12.
    for (const char* c = digits; *c; ++c)
        if (*c < '0' || *c > '9') return TYPED_NOT_DIGITS;
    // strtol sets errno only on failure and never clears it, so an old ERANGE would otherwise make
    // a good number look too big.
    errno = 0;
    char* end = nullptr;
    const long v = strtol(digits, &end, 10);
    // Both tests are needed because the width of long differs between platforms. Where it is 32
    // bits, 3000000000 overflows and gives ERANGE; where it is 64 bits it converts, and the
    // INT_MAX comparison catches it before the cast to int.
    if (errno == ERANGE || v > INT_MAX) return TYPED_TOO_BIG;
    *out = (int)v;
    return TYPED_OK;
}

// Sets a wager edit to "$<amount>" and makes it the active control.
void SetWagerEdit(void** record, int amount)
{
    if (ctrl_edit* e = WagerEdit(record))
    {
        e->SetValue("$%d", amount);
        GUI.SetActiveControl(e);
    }
}

// The current seat's player, or null.
tQuandrixPlayer* Current()
{
    return SeatPlayer(GAMEPLAY.current_seat);
}

// The largest Zaruz Udidiza wager of the current seat.
int ZaruzUdidizaMax()
{
    const int money = TruncatedMoney(Current());
    const int round_max = GAMEPLAY.GetRoundMaxBetMoney();
    // The round's maximum is a floor under the limit, so a player with little or negative money
    // can still wager. With a round maximum of 1000, money of 300 gives 1000 and money of 1800
    // gives 1800.
    return round_max > money ? round_max : money;
}

// Fills the error window with the limit; false.
bool ReportLimit(const char* key, int limit)
{
    // Both wagers share this error window. The texts are filled in here and the window is opened
    // by the caller afterwards; the constant false lets a Verify function report and refuse in one
    // return.
    if (ctrl_text* t = SlotText(ZARUZUDIDIZA_ERROR, slot::ZARUZUDIDIZA_ERROR::REASON))
        t->SetText(TXT.FindTextKey(key), false);
    SetSlotTextF(ZARUZUDIDIZA_ERROR, slot::ZARUZUDIDIZA_ERROR::LIMIT, "$%d", limit);
    return false;
}

// The seats with the highest whole money above 0: their count, flags in leading.
int LeadingSeats(bool leading[3])
{
    // Starting from 0 keeps seats with no money or a debt from ever leading. Money of 500, 500 and
    // 200 gives a count of 2 with the first two flags set; 0, 0 and -100 gives a count of 0 with
    // no flags.
    int best = 0, count = 0;
    for (int s = 0; s < 3; ++s)
        if (GAMEPLAY.seats[s] && TruncatedMoney(GAMEPLAY.seats[s]) > best)
            best = TruncatedMoney(GAMEPLAY.seats[s]);
    for (int s = 0; s < 3; ++s)
    {
        // The second pass is needed because the best amount is known only after all seats were
        // seen. It writes every flag, so the caller's array needs no initial values.
        leading[s] = best > 0 && GAMEPLAY.seats[s] && TruncatedMoney(GAMEPLAY.seats[s]) == best;
        count += leading[s] ? 1 : 0;
    }
    return count;
}

// Appends the lines of s as the results text control would wrap them.
void AppendWrapped(text* out, const char* s)
{
    text source;
    source.AddLine(s);
    ctrl_text* c = SlotText(FINAL_QUANDRIX_RESULTS, slot::FINAL_QUANDRIX_RESULTS::SEAT_RESULT);
    // Without the control there is nothing to measure with, so the text goes in as one unwrapped
    // line.
    if (!c)
    {
        out->AddLine(s);
        return;
    }
    // Let the control lay the line out with its own font and width, then take its lines over.
    c->RefreshLines(&source);
    // The laid-out lines are gathered in out because the same control is used again for the next
    // piece of text; its own contents are only an intermediate step.
    if (text* laid = c->text_value)
        for (uint32_t i = 0; i < laid->lines.Count(); ++i)
            out->AddLine(laid->lines[i]);
}

// Shows one seat's final result in the modes with several seats.
void ShowSeatResult(int seat)
{
    // The totals and the leader are read from the seats' current money, so every seat must have
    // been paid or charged before this is called. InitFinalQuandrixResults does that for all seats
    // first, and ContinueQuanResult then only steps through the display.
    tQuandrixPlayer* p = SeatPlayer(seat);
    if (!p) return;
    const int r = GAMEPLAY.right_slot;
    // The test for -1 comes first so that a seat that gave no response is reported as such and not
    // as incorrect.
    const char* verdict_key = p->chosen_slot == -1  ? "FR_GP_NO_ANSWER"
                              : p->chosen_slot == r ? "FR_GP_CORRECT"
                                                    : "FR_GP_INCORRECT";
    char sentence[256];
    snprintf(sentence, sizeof sentence, "%s, %s. %s %s %s %s.", PlayerName(p), Line(verdict_key),
             Line("FR_WAGER_OF"), CashConvertSDA(p->wager).c_str(), Line("FR_GRAND_TOTAL"),
             CashConvertSDA(TruncatedMoney(p)).c_str());
    bool leading[3];
    // With 500, 500 and 200, the first two seats get the tie line. The third gets the losing line
    // only if its type is 0; otherwise verdict stays null and the result ends after the blank
    // line.
    const int leaders = LeadingSeats(leading);
    const char* verdict = nullptr;
    if (leaders == 1 && leading[seat])
        verdict = Line("FR_CONGRAT_WON");
    else if (leaders >= 2 && leading[seat])
        verdict = Line("FR_TIE");
    else if (p->type == 0)
        verdict = Line("FR_LOOSER_HUMAN");
    text* result = new text();
    AppendWrapped(result, sentence);
    result->AddLine("");
    if (verdict) AppendWrapped(result, verdict);
    // The new text is handed to the slot last, after both AppendWrapped calls, because those use
    // this same control for their layout.
    GiveSlotText(FINAL_QUANDRIX_RESULTS, slot::FINAL_QUANDRIX_RESULTS::SEAT_RESULT, result);
}

// Takes a final response of the current seat.
void TakeFinalResponse(const char* param)
{
    EndSounds();
    tQuandrixPlayer* p = Current();
    if (p)
    {
        // The response is stored before the answers are opened, since the result code later
        // compares chosen_slot with right_slot. A parameter of "-1" is stored as -1, which the
        // results show as no answer.
        p->chosen_slot = ParamInt(param);
        p->UpdateParameter(14, 1.0f);
    }
    GAMEPLAY.OpenFinalQuandrixAnswers();
}
} // namespace

bool VerifyPlayerWager()
{
    // With a maximum of 1000, "$1200" reports MORE_THAN 1000, while "$3", "$" and "$12a" report
    // LESS_THAN 5. A refused entry leaves the player's earlier wager as it was.
    int w = 0;
    const eTyped typed = TypedWager(ZARUZ_UDIDIZA_POPUP, &w);
    const int m = ZaruzUdidizaMax();
    // The too-big case needs its own test because TypedWager leaves w at 0 then, which would
    // otherwise be reported as too small.
    if (typed == TYPED_TOO_BIG || (typed == TYPED_OK && w > m)) return ReportLimit("MORE_THAN", m);
    if (typed != TYPED_OK || w < kLeastWager) return ReportLimit("LESS_THAN", kLeastWager);
    if (tQuandrixPlayer* p = Current()) p->wager = w;
    return true;
}

bool VerifyFinalQuandrixWager()
{
    // Unlike VerifyPlayerWager, this takes no round maximum into account, and 0 is not refused
    // here before the range check. The player's wager is written only after every check has
    // passed.
    int w = 0;
    const eTyped typed = TypedWager(FINAL_QUANDRIX_POPUP, &w);
    const int m = TruncatedMoney(Current());
    // A final wager is 0 up to the money: a negative one would make a wrong response gain money.
    int limit = 0;
    // These two cases are settled before CheckFinalQuandrixWager because w holds 0 in both and
    // would be judged as a real wager of 0. A typed minus sign is not a digit, so "$-50" ends in
    // the second one.
    if (typed == TYPED_TOO_BIG) return ReportLimit("MORE_THAN", m);
    if (typed != TYPED_OK) return ReportLimit("LESS_THAN", 0);
    // The range itself is decided by this call, which also supplies the limit that the error
    // window shows.
    const int check = GAMEPLAY.CheckFinalQuandrixWager(w, &limit);
    if (check == WAGER_MORE_THAN) return ReportLimit("MORE_THAN", limit);
    if (check == WAGER_LESS_THAN) return ReportLimit("LESS_THAN", limit);
    if (tQuandrixPlayer* p = Current()) p->wager = w;
    return true;
}

// ---- Zaruz Udidiza ----

bool OpenZUAnimation(void*, const char*)
{
    // The board overlay is hidden for as long as the animation panel shows; CloseZUAnimation swaps
    // the two back.
    ShowSlot(ZARUZ_UDIDIZA_ANIMATION, slot::ZARUZ_UDIDIZA_ANIMATION::PANEL, true);
    ShowSlot(GAME_SCREEN, slot::GAME_SCREEN::BOARD_OVERLAY, false);
    return true;
}

bool CloseZUAnimation(void*, const char*)
{
    ShowSlot(ZARUZ_UDIDIZA_ANIMATION, slot::ZARUZ_UDIDIZA_ANIMATION::PANEL, false);
    ShowSlot(GAME_SCREEN, slot::GAME_SCREEN::BOARD_OVERLAY, true);
    return true;
}

bool ExitZaruzUdidizaAnimation(void*, const char*)
{
    // The current window is closed before the wager window is opened, so that the close cannot
    // fall on the new one.
    CloseWin();
    GAMEPLAY.OpenZaruzUdidizaWindow();
    return true;
}

bool InitZaruzUdidiza(void*, const char*)
{
    // The board is held and paused while the wager is entered. OnSubmitZaruzUdidiza undoes both,
    // and also restores the overlay and hides the panel, once a valid wager is given.
    GAMEPLAY.board_held = 1;
    PauseBoard();
    ShowSlot(GAME_SCREEN, slot::GAME_SCREEN::BOARD_OVERLAY, false);
    ShowSlot(ZARUZ_UDIDIZA_POPUP, slot::ZARUZ_UDIDIZA_POPUP::PANEL, true);
    // A negative column means no column is selected; category 0 is used then, so the lookup never
    // gets a negative index.
    SetSlotTextF(ZARUZ_UDIDIZA_POPUP, slot::ZARUZ_UDIDIZA_POPUP::CATEGORY, "%s",
                 Or(GAMEPLAY.GetCategoryNameFormated(GAMEPLAY.column < 0 ? 0 : GAMEPLAY.column)));
    RefreshSlotText(ZARUZ_UDIDIZA_POPUP, slot::ZARUZ_UDIDIZA_POPUP::CATEGORY);
    if (ctrl_edit* e = WagerEdit(ZARUZ_UDIDIZA_POPUP)) GUI.SetActiveControl(e);
    SetWagerEdit(ZARUZ_UDIDIZA_POPUP, kLeastWager);
    // The limit is stored for use outside this function; VerifyPlayerWager and OnPressMaxAmount
    // work it out anew from the current money.
    GAMEPLAY.zu_max = ZaruzUdidizaMax();
    if (GAMEPLAY.mode == GAME_MODE_MIXED || GAMEPLAY.mode == GAME_MODE_COMPUTER)
        GAMEPLAY.SetState(GS_ZARUZ_UDIDIZA_WAGER);
    return true;
}

bool OnPressMinAmount(void*, const char*)
{
    // The edit and the player's wager are set together so that they agree. Submitting reads the
    // edit again, so the edit's text is what counts in the end.
    SetWagerEdit(ZARUZ_UDIDIZA_POPUP, kLeastWager);
    if (tQuandrixPlayer* p = Current()) p->wager = kLeastWager;
    return true;
}

bool OnPressMaxAmount(void*, const char*)
{
    // This is the same limit that VerifyPlayerWager applies, so the amount filled in passes the
    // check: with money of 300 and a round maximum of 1000 the edit shows "$1000".
    const int m = ZaruzUdidizaMax();
    if (tQuandrixPlayer* p = Current()) p->wager = m;
    SetWagerEdit(ZARUZ_UDIDIZA_POPUP, m);
    return true;
}

bool EraseFirstZeroDouble(void*, const char*)
{
    ctrl_edit* e = WagerEdit(ZARUZ_UDIDIZA_POPUP);
    // The whole entry is cleared, not just the zero: "$0" and "$05" both become "$". The first
    // character is tested before the second so that an empty buffer is not read past its end. A
    // computer player's entry is left alone.
    if (e && e->buffer[0] && e->buffer[1] == '0' && !IsComputerPlayer(Current())) e->SetValue("$");
    return false;
}

bool KeepDolarZaruzUdidiza(void*, const char*)
{
    ctrl_edit* e = WagerEdit(ZARUZ_UDIDIZA_POPUP);
    // When everything was deleted, the dollar sign is put back. Digits typed without the sign are
    // left as they are, and TypedWager reads them too.
    if (e && !e->buffer[0]) e->SetValue("$");
    return false;
}

bool AcceptPlayerValue(void*, const char*)
{
    // A valid wager goes on; an invalid one opens the error window (which returns to the entry).
    if (VerifyPlayerWager()) return true;
    OpenWin("ZARUZUDIDIZA_ERROR");
    return false;
}

bool OnSubmitZaruzUdidiza(void*, const char*)
{
    // The wager is checked first: the window stays as it is until a valid wager is given.
    if (!VerifyPlayerWager())
    {
        OpenWin("ZARUZUDIDIZA_ERROR");
        return false;
    }
    // From here the wager is stored in the player. The window's changes are undone and the board
    // released before the state moves on to the answer.
    ShowSlot(GAME_SCREEN, slot::GAME_SCREEN::BOARD_OVERLAY, true);
    ShowSlot(ZARUZ_UDIDIZA_POPUP, slot::ZARUZ_UDIDIZA_POPUP::PANEL, false);
    GAMEPLAY.board_held = 0;
    ResumeBoard();
    GAMEPLAY.SetState(GS_OPEN_ANSWER);
    return true;
}

bool AIZaruzUdidizaWager(void*, const char*)
{
    GAMEPLAY.SetState(GS_AI_ZARUZ_UDIDIZA_WAGER);
    return true;
}

bool AIZaruzUdidizaRespond(void*, const char*)
{
    // No edit is read or checked on this path; the game goes straight to the answer with the wager
    // the player already holds.
    GAMEPLAY.SetState(GS_OPEN_ANSWER);
    GAMEPLAY.DisableZaruzUdidizaControls(false);
    return true;
}

bool SetZaruzUdidizaErrorMsg(void*, const char* param)
{
    (void)ParamInt(param);
    return true;
}

bool ZaruzUdidizaJoystickKey(void*, const char*)
{
    return true;
}

// ---- Final wager ----

bool InitFinalQuanDrix(void*, const char*)
{
    ShowSlot(GAME_SCREEN, slot::GAME_SCREEN::BOARD_OVERLAY, false);
    if (ctrl_board* b = SlotAs<ctrl_board>(GAME_SCREEN, slot::GAME_SCREEN::BOARD))
    {
        // The board cursor goes back to the first cell, so no position from the previous round is
        // kept.
        b->cursor_row = 0;
        b->cursor_column = 0;
    }
    GAMEPLAY.board_held = 1;
    PauseBoard();
    // The category is read from index 0 whatever GAMEPLAY.column holds, unlike in
    // InitZaruzUdidiza.
    SetSlotTextF(FINAL_QUANDRIX_POPUP, slot::FINAL_QUANDRIX_POPUP::CATEGORY, "%s",
                 Or(GAMEPLAY.GetCategoryNameFormated(0)));
    RefreshSlotText(FINAL_QUANDRIX_POPUP, slot::FINAL_QUANDRIX_POPUP::CATEGORY);
    SetWagerEdit(FINAL_QUANDRIX_POPUP, kFinalWagerFirst);
    // The line gives the seat's name, a label and the whole money, so the player sees the sum that
    // OnPressMax would wager.
    SetSlotTextF(FINAL_QUANDRIX_POPUP, slot::FINAL_QUANDRIX_POPUP::MONEY_LINE, "%s, %s $%s",
                 SeatName(GAMEPLAY.current_seat), Line("YOU_HAVE_LABEL"),
                 CashConvert(TruncatedMoney(Current())).c_str());
    if (control* e = SlotControl(FINAL_QUANDRIX_POPUP, slot::FINAL_QUANDRIX_POPUP::WAGER_EDIT))
        e->SetState(0);
    // The round's scene is swapped for the final one before the wager panel appears.
    ShowSlot(GAME_SCREEN, slot::GAME_SCREEN::ROUND_SCENE, false);
    ShowSlot(GAME_SCREEN, slot::GAME_SCREEN::FINAL_SCENE, true);
    ShowSlot(FINAL_QUANDRIX_POPUP, slot::FINAL_QUANDRIX_POPUP::PANEL, true);
    ShowSlot(GAME_SCREEN, slot::GAME_SCREEN::BOARD_OVERLAY, false);
    return true;
}

bool CloseFinalQuandri(void*, const char*)
{
    // Only the display changes here. The board stays held until OnSubmitFinalQuandrix accepts a
    // wager, and that function in turn does not hide the panel.
    ShowSlot(FINAL_QUANDRIX_POPUP, slot::FINAL_QUANDRIX_POPUP::PANEL, false);
    ShowSlot(GAME_SCREEN, slot::GAME_SCREEN::BOARD_OVERLAY, true);
    return true;
}

bool OnPressMin(void*, const char*)
{
    SetWagerEdit(FINAL_QUANDRIX_POPUP, kLeastWager);
    if (tQuandrixPlayer* p = Current()) p->wager = kLeastWager;
    return true;
}

bool OnPressMax(void*, const char*)
{
    // The limit is the money alone, with no round maximum as a floor: money of 300 gives 300 here,
    // even where a Zaruz Udidiza wager could go up to 1000.
    const int m = TruncatedMoney(Current());
    SetWagerEdit(FINAL_QUANDRIX_POPUP, m);
    if (tQuandrixPlayer* p = Current()) p->wager = m;
    return true;
}

bool EraseFirstZeroFinal(void*, const char*)
{
    ctrl_edit* e = WagerEdit(FINAL_QUANDRIX_POPUP);
    // The tests run from left to right so that reading stops at the terminator: the second
    // character is looked at only if the first exists, and the third only if the second is '0'.
    if (!e || !e->buffer[0] || e->buffer[1] != '0') return false;
    // A second zero collapses to one: "$00" becomes "$0".
    if (e->buffer[2] == '0')
    {
        e->SetValue("$0");
        return false;
    }
    // The leading zero is dropped and the character after it kept: "$05" becomes "$5". A lone "$0"
    // has the terminator in third place, so it becomes "$".
    char t[4] = {e->buffer[0], e->buffer[2], 0, 0};
    // The text goes through "%s" because SetValue takes a format; a typed percent sign would
    // otherwise be read as a conversion.
    e->SetValue("%s", t);
    return false;
}

bool KeepDolarFinal(void*, const char*)
{
    ctrl_edit* e = WagerEdit(FINAL_QUANDRIX_POPUP);
    // A single remaining character, normally the dollar sign, becomes "$0", so the final edit
    // shows a number where KeepDolarZaruzUdidiza would leave the bare sign.
    if (e && std::strlen(e->buffer) == 1) e->SetValue("$0");
    return false;
}

bool AcceptFinalMoney(void*, const char*)
{
    // This checks and stores the wager without moving the game on; OnSubmitFinalQuandrix checks
    // again before it releases the board and changes the state.
    if (VerifyFinalQuandrixWager()) return true;
    OpenWin("ZARUZUDIDIZA_ERROR");
    return false;
}

bool OnSubmitFinalQuandrix(void*, const char*)
{
    if (!VerifyFinalQuandrixWager())
    {
        OpenWin("ZARUZUDIDIZA_ERROR");
        return false;
    }
    GAMEPLAY.board_held = 0;
    ResumeBoard();
    GAMEPLAY.SetState(GS_ADVANCE_TO_FINAL);
    return true;
}

bool AIFinalWager(void*, const char*)
{
    GAMEPLAY.SetState(GS_AI_FINAL_WAGER);
    return true;
}

// ---- Final answers and results ----

bool InitFinalQuandrixAnswer(void*, const char*)
{
    EndSounds();
    GAMEPLAY.answer_window = 2;
    GAMEPLAY.highlighted_response = 0;
    // Clearing this flag lets the next response count. GetFinalQuandrixAnswer and
    // ResponseSelectFinal both set it, and ignore further calls until it is cleared here.
    GAMEPLAY.response_given = 0;
    ShowSlot(GAME_SCREEN, slot::GAME_SCREEN::BOARD_OVERLAY, false);
    const int c = GAMEPLAY.column, r = GAMEPLAY.row;
    SetSlotTextF(FINAL_QUANDRIX_ANSWER_POPUP, slot::FINAL_QUANDRIX_ANSWER_POPUP::QUESTION, "%s",
                 Or(GAMEPLAY.GetQuestionName(c, r, 0)));
    RefreshSlotText(FINAL_QUANDRIX_ANSWER_POPUP, slot::FINAL_QUANDRIX_ANSWER_POPUP::QUESTION);
    SetSlotTextF(FINAL_QUANDRIX_ANSWER_POPUP, slot::FINAL_QUANDRIX_ANSWER_POPUP::HINT, "%s...",
                 Or(GAMEPLAY.GetHintName(c, r, 0)));
    RefreshSlotText(FINAL_QUANDRIX_ANSWER_POPUP, slot::FINAL_QUANDRIX_ANSWER_POPUP::HINT);
    SetSlotText(FINAL_QUANDRIX_ANSWER_POPUP, slot::FINAL_QUANDRIX_ANSWER_POPUP::NAME,
                SeatName(GAMEPLAY.current_seat));
    GAMEPLAY.SetPodiumLights(1, -1);
    // right_slot counts from 0 and the displayed number from 1, so slot 2 is written as "3". The
    // text is prepared now but hidden at once, so it does not give the answer away.
    SetSlotTextF(FINAL_QUANDRIX_ANSWER_POPUP, slot::FINAL_QUANDRIX_ANSWER_POPUP::RIGHT_NUMBER, "%d",
                 GAMEPLAY.right_slot + 1);
    ShowSlot(FINAL_QUANDRIX_ANSWER_POPUP, slot::FINAL_QUANDRIX_ANSWER_POPUP::RIGHT_NUMBER, false);
    // The right answer and the three misleading ones are combined with right_slot, the same value
    // that the results later compare with chosen_slot. It must not change between this point and
    // the results.
    GiveSlotText(FINAL_QUANDRIX_ANSWER_POPUP, slot::FINAL_QUANDRIX_ANSWER_POPUP::RESPONSES,
                 BuildResponses(GAMEPLAY.GetAnswerName(c, r, 0), GAMEPLAY.GetMisleadName(c, r, 0),
                                GAMEPLAY.GetMisleadName(c, r, 1), GAMEPLAY.GetMisleadName(c, r, 2),
                                GAMEPLAY.right_slot));
    return true;
}

bool GetFinalQuandrixAnswer(void*, const char* param)
{
    // "-1" (the answer time's end) is no response; the game moves on either way.
    if (GAMEPLAY.response_given) return true;
    // The flag is set before anything else happens, so a choice and the end of the answer time
    // cannot both be taken: whichever comes first wins, and the timer is stopped.
    GAMEPLAY.response_given = 1;
    TimerStop(FINAL_QUANDRIX_ANSWER_POPUP, slot::FINAL_QUANDRIX_ANSWER_POPUP::ANSWER_TIMER);
    TakeFinalResponse(param);
    return true;
}

bool ResponseSelectFinal(void*, const char* param)
{
    if (GAMEPLAY.response_given) return true;
    // This shares the flag with GetFinalQuandrixAnswer, so a response taken through either one
    // blocks the other.
    GAMEPLAY.response_given = 1;
    TimerStop(FINAL_QUANDRIX_ANSWER_POPUP, slot::FINAL_QUANDRIX_ANSWER_POPUP::ANSWER_TIMER);
    TakeFinalResponse(param);
    return true;
}

bool AIFinalRespond(void*, const char*)
{
    GAMEPLAY.SetState(GS_ADVANCE_TO_FINAL);
    GAMEPLAY.DisableFinalRoundControls(false);
    return true;
}

bool InitFinalQuandrixCorrect(void*, const char*)
{
    GAMEPLAY.board_held = 1;
    PauseBoard();
    // The correct response is written as a question, the hint followed by the answer and a
    // question mark.
    SetSlotTextF(FINAL_QUANDRIX_CORRECT, slot::FINAL_QUANDRIX_CORRECT::RESPONSE_LINE, "%s: %s %s?",
                 Line("FR_CORRECT_ANSWER"), Or(GAMEPLAY.GetHintName(GAMEPLAY.column, GAMEPLAY.row, 0)),
                 Or(GAMEPLAY.GetAnswerName(GAMEPLAY.column, GAMEPLAY.row, 0)));
    RefreshSlotText(FINAL_QUANDRIX_CORRECT, slot::FINAL_QUANDRIX_CORRECT::RESPONSE_LINE);
    return true;
}

bool ContinueQuanCorrect(void*, const char*)
{
    // The hold set by InitFinalQuandrixCorrect is released before the windows change;
    // InitFinalQuandrixResults then takes its own.
    GAMEPLAY.board_held = 0;
    ResumeBoard();
    CloseWin();
    OpenWin("FINAL_QUANDRIX_RESULTS");
    return true;
}

bool InitFinalQuandrixResults(void*, const char*)
{
    // The wagers are paid out here as well as shown, so this must run once per game: a second run
    // would add or subtract each wager again.
    GAMEPLAY.board_held = 1;
    PauseBoard();
    const int r = GAMEPLAY.right_slot;
    if (GAMEPLAY.mode == GAME_MODE_SINGLE)
    {
        ShowSlot(FINAL_QUANDRIX_RESULTS, slot::FINAL_QUANDRIX_RESULTS::VERDICT, true);
        ShowSlot(FINAL_QUANDRIX_RESULTS, slot::FINAL_QUANDRIX_RESULTS::WAGER_LINE, true);
        ShowSlot(FINAL_QUANDRIX_RESULTS, slot::FINAL_QUANDRIX_RESULTS::SEAT_RESULT, false);
        if (tQuandrixPlayer* p = Current())
        {
            const int w = p->wager;
            char line1[256], line2[512], sentence[256];
            if (p->chosen_slot == r)
            {
                GAMEPLAY.PlaySoundAudience(1);
                // The money changes before the lines are built, because they quote the new total.
                // With 800 and a wager of 300, a correct response shows 1100 and a wrong or absent
                // one shows 500.
                GAMEPLAY.UpdateMoney(p, (float)w);
                p->SetTempParameter(TEMP_RIGHT, p->GetTempParameter(TEMP_RIGHT) + 1.0f);
                snprintf(line1, sizeof line1, "%s, %s!", PlayerName(p), Line("FR_SP_CORRECT"));
                snprintf(line2, sizeof line2, "%s %s %s %s.", Line("FR_WAGER_OF"), CashConvertSDA(w).c_str(),
                         Line("FR_GRAND_TOTAL"), CashConvertSDA(TruncatedMoney(p)).c_str());
            }
            else
            {
                GAMEPLAY.PlaySoundAudience(3);
                GAMEPLAY.UpdateMoney(p, -(float)w);
                snprintf(line1, sizeof line1, "%s, %s!", PlayerName(p),
                         Line(p->chosen_slot == -1 ? "FR_SP_NO_ANSWER" : "FR_SP_INCORRECT"));
                snprintf(sentence, sizeof sentence, "%s %s %s %s.", Line("FR_WAGER_OF"),
                         CashConvertSDA(w).c_str(), Line("FR_GRAND_TOTAL"),
                         CashConvertSDA(TruncatedMoney(p)).c_str());
                // The closing words depend on the money left after the loss: below 1 the player
                // has lost, while 1 or more still wins despite the wrong response. line2 is larger
                // than sentence because it holds that text plus this verdict.
                snprintf(line2, sizeof line2, "%s %s", sentence,
                         Line(p->GetTempParameter(TEMP_MONEY) < 1.0f ? "FR_LOOSER_HUMAN" : "FR_CONGRAT_WON"));
            }
            SetSlotText(FINAL_QUANDRIX_RESULTS, slot::FINAL_QUANDRIX_RESULTS::VERDICT, line1);
            SetSlotText(FINAL_QUANDRIX_RESULTS, slot::FINAL_QUANDRIX_RESULTS::WAGER_LINE, line2);
        }
        RefreshSlotText(FINAL_QUANDRIX_RESULTS, slot::FINAL_QUANDRIX_RESULTS::VERDICT);
        RefreshSlotText(FINAL_QUANDRIX_RESULTS, slot::FINAL_QUANDRIX_RESULTS::WAGER_LINE);
    }
    else if (GAMEPLAY.mode == GAME_MODE_MIXED || GAMEPLAY.mode == GAME_MODE_GROUP ||
             GAMEPLAY.mode == GAME_MODE_COMPUTER)
    {
        ShowSlot(FINAL_QUANDRIX_RESULTS, slot::FINAL_QUANDRIX_RESULTS::VERDICT, false);
        ShowSlot(FINAL_QUANDRIX_RESULTS, slot::FINAL_QUANDRIX_RESULTS::WAGER_LINE, false);
        ShowSlot(FINAL_QUANDRIX_RESULTS, slot::FINAL_QUANDRIX_RESULTS::SEAT_RESULT, true);
        // All seats are settled before the first result is shown, since ShowSeatResult compares
        // the money of every seat to find the leader. A seat with no answer has chosen_slot -1,
        // which does not match the right slot, so it loses its wager.
        for (int s = 0; s < 3; ++s)
            if (tQuandrixPlayer* p = GAMEPLAY.seats[s])
            {
                if (p->chosen_slot == r)
                {
                    GAMEPLAY.UpdateMoney(p, (float)p->wager);
                    p->SetTempParameter(TEMP_RIGHT, p->GetTempParameter(TEMP_RIGHT) + 1.0f);
                }
                else
                    GAMEPLAY.UpdateMoney(p, -(float)p->wager);
            }
        ShowSeatResult(GAMEPLAY.first_seat);
    }
    GAMEPLAY.RefreshScreenScore();
    GAMEPLAY.tiebreak_count = 0;
    return true;
}

bool ContinueQuanResult(void*, const char*)
{
    ResumeBoard();
    GAMEPLAY.board_held = 0;
    // Each press either shows the next seat or ends the game. If seats_counted is 3 with all seats
    // filled, the first result is already on screen; two presses show the other two and bring the
    // count to 1, and the third press ends here.
    if (GAMEPLAY.seats_counted < 2)
    {
        bool any = false;
        for (int s = 0; s < 3; ++s)
            any = any || (GAMEPLAY.seats[s] && GAMEPLAY.seats[s]->GetTempParameter(TEMP_MONEY) > 0.0f);
        // One seat with money above 0 is enough to go to the closing statistics. Otherwise the
        // no-winners window comes first, and ContinueQuanNoWinners starts the same statistics from
        // there.
        if (any)
        {
            GAMEPLAY.wrap_up_kind = 1;
            GAMEPLAY.WrapUpStats();
        }
        else
            ReplaceWin("FINAL_QUANDRIX_NO_WINNERS");
        return true;
    }
    --GAMEPLAY.seats_counted;
    // The search begins after the seat last shown and skips empty ones. Storing the found seat in
    // first_seat makes the next press carry on from it.
    for (int s = GAMEPLAY.first_seat + 1; s < 3; ++s)
        if (GAMEPLAY.seats[s])
        {
            GAMEPLAY.first_seat = s;
            ShowSeatResult(s);
            break;
        }
    return true;
}

bool InitFinalQuandrixNoWinners(void*, const char*)
{
    // The board is held again while this window is open, because ContinueQuanResult released it
    // just before; ContinueQuanNoWinners lets it go.
    GAMEPLAY.board_held = 1;
    PauseBoard();
    return true;
}

bool ContinueQuanNoWinners(void*, const char*)
{
    ResumeBoard();
    GAMEPLAY.board_held = 0;
    // The kind is set before WrapUpStats is called, in the same order and with the same value as
    // in ContinueQuanResult, so both endings lead to the same wrap-up.
    GAMEPLAY.wrap_up_kind = 1;
    GAMEPLAY.WrapUpStats();
    return true;
}
