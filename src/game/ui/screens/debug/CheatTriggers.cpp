// The testers' cheat triggers and their registration.
#include "game/core/GameStates.h"
#include "game/ui/screens/debug/CheatTriggers.h"
#include "game/ui/TriggerTable.h"

#include <cstdlib>
#include <cstring>

#include "engine/GUI.h"
#include "engine/ctrl_text.h"
#include "game/ui/screens/menu/CalendarTriggers.h"
#include "game/profile/Category.h"
#include "game/play/GamePlay.h"
#include "game/ui/screens/ingame/GameTriggers.h"
#include "game/ui/GuiElements.h"
#include "game/ui/SlotHelpers.h"
#include "game/profile/Players.h"
#include "game/ui/controls/ctrl_animation.h"

namespace
{
// The cheat triggers in their order of registration.
const tTriggerEntry kCheatTriggers[] = {
    {"CheatGoToNextRound", CheatGoToNextRound},
    {"CheatAddToScore", CheatAddToScore},
    {"CheatDecToScore", CheatDecToScore},
    {"CheatAddToScore2", CheatAddToScore2},
    {"CheatDecToScore2", CheatDecToScore2},
    {"CheatAddAllTrophies", CheatAddAllTrophies},
    {"CheatCategRand", CheatCategRand},
    {"CheatCategDown", CheatCategDown},
    {"CheatCategUp", CheatCategUp},
    {"CheatAddTournament", CheatAddTournament},
    {"CheatAddSoloWin", CheatAddSoloWin},
    {"CheatAddAIWin", CheatAddAIWin},
    {"CheatTrueZUWin", CheatTrueZUWin},
    {"CheatHolidayWin", CheatHolidayWin},
    {"CheatAddFinalRoundWin", CheatAddFinalRoundWin},
    {"CheatHours", CheatHours},
    {"CheatOpenZaruzUdidiza", CheatOpenZaruzUdidiza},
    {"CheatZaruzUdidiza", CheatZaruzUdidiza},
    {"ChangeCurrentPlayer", ChangeCurrentPlayer},
    {"CheatCategoryScroll", CheatCategoryScroll},
    {"CheatAnswerChangeUp", CheatAnswerChangeUp},
    {"CheatAnswerChangeDown", CheatAnswerChangeDown},
    {"CheatAnswerChangeLeft", CheatAnswerChangeLeft},
    {"CheatAnswerChangeRight", CheatAnswerChangeRight},
    {"CheatAllCluesUnlocked", CheatAllCluesUnlocked},
    {"HackPlayAnim", HackPlayAnim},
    {"CheatMarkZaruzUdidizaClues", CheatMarkZaruzUdidizaClues},
};

// Animations HackPlayAnim cycles through.
constexpr int kHackAnimations = 14;
// The next animation HackPlayAnim plays.
int g_hack_anim = 0;

// The windows in which a clue is being asked or answered: no hidden wager clue may open over them.
const char* const kClueWindows[] = {
    "QUESTION_POPUP",          "QUESTION_POPUP_STATIC", "ANSWER_POPUP",
    "ZARUZ_UDIDIZA_ANIMATION", "ZARUZ_UDIDIZA_POPUP",   "TIEBREAK_QUESTION_POPUP",
    "TIEBREAK_ANSWER_POPUP",   "FINAL_QUANDRIX_POPUP",  "FINAL_QUANDRIX_ANSWER_POPUP"};

// The profile in a seat of the game, or null (no such seat, or an empty one).
tQuandrixPlayer* SeatProfile(int seat)
{
    if (seat < 0 || seat >= GAMEPLAY_SEATS) return nullptr;
    return GAMEPLAY.seats[seat];
}

// The profile in the current seat, or null (no seat in control, or an empty seat).
tQuandrixPlayer* CurrentProfile()
{
    return SeatProfile(GAMEPLAY.current_seat);
}

// The current seat's profile in a running game, or null: what the money and career cheats act on.
tQuandrixPlayer* PlayingProfile()
{
    return CheatGameRunning() ? CurrentProfile() : nullptr;
}

// Adds money to the current seat and refreshes the scores; false without a running game or a seat.
bool AddMoney(float amount)
{
    tQuandrixPlayer* p = PlayingProfile();
    if (!p) return false;
    GAMEPLAY.UpdateMoney(p, amount);
    GAMEPLAY.RefreshScreenScore();
    return true;
}

// Adds to a career parameter of the current seat's profile; false without a running game or a seat.
bool AddCareer(int parameter, float amount)
{
    tQuandrixPlayer* p = PlayingProfile();
    if (!p) return false;
    p->UpdateParameter(parameter, amount);
    return true;
}

// The phase of a running game's round when it has a board of categories (rounds 1 and 2: the final
// round has one category and no board), or -1.
int BoardPhase()
{
    if (!CheatGameRunning() || GAMEPLAY.round < 1 || GAMEPLAY.round > 2) return -1;
    return GAMEPLAY.round - 1;
}

// Loads the category of an id into slot k of a phase of the running game.
void LoadCategory(int phase, int k, int id)
{
    char label[32];
    Puzzle::GetCategNameByID(label, id);
    GAMEPLAY.puzzle.phases[phase].categories[k].Load(label);
}

// Loads ids first to first + 5 into a phase and redraws the board's headers.
void LoadBrowsedCategories(int phase, int first)
{
    for (int k = 0; k < PHASE_CATEGORIES; ++k)
        LoadCategory(phase, k, first + k);
    GAMEPLAY.SetBoardState(5);
}

// Moves the answer window to a neighbouring clue and fills it again (only while it is open in a
// running game, with a seat answering).
bool ShiftAnswer(int rows, int columns)
{
    if (!PlayingProfile() || !CheatWindowOpen("ANSWER_POPUP")) return false;
    GAMEPLAY.answer_shift_on = 1;
    GAMEPLAY.answer_row_shift += rows;
    GAMEPLAY.answer_column_shift += columns;
    InitAnswer(nullptr, nullptr);
    return false;
}

// A Zaruz Udidiza cell that is set and not played yet.
bool OpenZUCell(int cell)
{
    return cell >= 0 && cell < 30 && !GAMEPLAY.VerifyBoardQuestion(cell % 6, cell / 6);
}
} // namespace

bool CheatWindowOpen(const char* name)
{
    if (!name) return false;
    for (screen* s = GUI.top; s && s != GUI.current; s = static_cast<window*>(s)->below)
        if (s->name && !std::strcmp(s->name, name)) return true;
    return false;
}

bool CheatGameRunning()
{
    return GAMEPLAY.mode != GAME_MODE_NONE && GUI.current && GUI.current->name &&
           !std::strcmp(GUI.current->name, "GAME_SCREEN");
}

void LoadCheatTriggers()
{
    AddTriggerTable(kCheatTriggers);
}

unsigned CheatTriggerCount()
{
    return sizeof kCheatTriggers / sizeof kCheatTriggers[0];
}

const char* CheatTriggerName(unsigned i)
{
    return i < CheatTriggerCount() ? kCheatTriggers[i].name : nullptr;
}

void SetHackAnimCounter(int counter)
{
    g_hack_anim = ((counter % kHackAnimations) + kHackAnimations) % kHackAnimations;
}

bool CheatGoToNextRound(void*, const char*)
{
    if (BoardPhase() < 0) return false;
    GAMEPLAY.StopGameScreenTimers();
    GAMEPLAY.OpenWindow("END_ROUND_POPUP");
    return true;
}

bool CheatAddToScore(void*, const char*)
{
    return AddMoney(500.0f);
}
bool CheatDecToScore(void*, const char*)
{
    return AddMoney(-500.0f);
}
bool CheatAddToScore2(void*, const char*)
{
    return AddMoney(5000.0f);
}
bool CheatDecToScore2(void*, const char*)
{
    return AddMoney(-5000.0f);
}

bool CheatAddAllTrophies(void*, const char*)
{
    tQuandrixPlayer* p = PlayingProfile();
    if (!p) return false;
    GAMEPLAY.GiveAllTrophy(p);
    return true;
}

bool CheatCategRand(void*, const char*)
{
    int phase = BoardPhase();
    if (phase < 0) return false;
    for (int k = 0; k < PHASE_CATEGORIES; ++k)
        LoadCategory(phase, k, rand() % 720);
    GAMEPLAY.SetBoardState(5);
    return true;
}

bool CheatCategDown(void*, const char*)
{
    int phase = BoardPhase();
    if (phase < 0) return false;
    GAMEPLAY.cheat_category = GAMEPLAY.cheat_category - 1 < 0 ? 0 : GAMEPLAY.cheat_category - 1;
    LoadBrowsedCategories(phase, GAMEPLAY.cheat_category);
    return true;
}

bool CheatCategUp(void*, const char*)
{
    int phase = BoardPhase();
    if (phase < 0) return false;
    GAMEPLAY.cheat_category = GAMEPLAY.cheat_category + 1 > 714 ? 714 : GAMEPLAY.cheat_category + 1;
    LoadBrowsedCategories(phase, GAMEPLAY.cheat_category);
    return true;
}

bool CheatAddTournament(void*, const char*)
{
    return AddCareer(10, 5.0f);
}
bool CheatAddSoloWin(void*, const char*)
{
    return AddCareer(12, 5.0f);
}
bool CheatAddAIWin(void*, const char*)
{
    return AddCareer(13, 5.0f);
}
bool CheatTrueZUWin(void*, const char*)
{
    return AddCareer(15, 5.0f);
}
bool CheatHolidayWin(void*, const char*)
{
    return AddCareer(16, 5.0f);
}
bool CheatAddFinalRoundWin(void*, const char*)
{
    return AddCareer(14, 5.0f);
}
bool CheatHours(void*, const char*)
{
    return AddCareer(9, 5.0f);
}

bool CheatOpenZaruzUdidiza(void*, const char*)
{
    if (!CheatGameRunning()) return false;
    for (const char* w : kClueWindows)
        if (CheatWindowOpen(w)) return false;
    if (GAMEPLAY.zu_cell1 == -1) return false;
    int cell;
    if (OpenZUCell(GAMEPLAY.zu_cell1))
        cell = GAMEPLAY.zu_cell1;
    else if (OpenZUCell(GAMEPLAY.zu_cell2))
        cell = GAMEPLAY.zu_cell2;
    else
        return false;
    GAMEPLAY.row = cell / 6;
    GAMEPLAY.column = cell % 6;
    GAMEPLAY.right_slot = rand() % 4;
    GAMEPLAY.SetState(GS_OPEN_ZARUZ_UDIDIZA);
    if (ctrl_text* t = SlotText(BOARD_TEXTS, slot::BOARD_TEXTS::VALUE + (unsigned)cell))
        t->SetValue("%s", "");
    return true;
}

bool CheatZaruzUdidiza(void*, const char*)
{
    if (!CheatGameRunning()) return false;
    GAMEPLAY.all_zu = !GAMEPLAY.all_zu;
    return true;
}

bool ChangeCurrentPlayer(void*, const char* param)
{
    if (!CheatGameRunning()) return false;
    if (param)
    {
        // Only an occupied seat of the game may take control.
        int seat = (int)strtol(param, nullptr, 10);
        if (!SeatProfile(seat)) return false;
        GAMEPLAY.current_seat = seat;
    }
    GAMEPLAY.SetPodiumLights(1, -1);
    return true;
}

bool CheatCategoryScroll(void*, const char*)
{
    if (!CheatGameRunning()) return false;
    GAMEPLAY.OpenWindow("CATEGORY_SCROLL_POPUP");
    return false;
}

bool CheatAnswerChangeUp(void*, const char*)
{
    return ShiftAnswer(-1, 0);
}
bool CheatAnswerChangeDown(void*, const char*)
{
    return ShiftAnswer(1, 0);
}
bool CheatAnswerChangeLeft(void*, const char*)
{
    return ShiftAnswer(0, -1);
}
bool CheatAnswerChangeRight(void*, const char*)
{
    return ShiftAnswer(0, 1);
}

bool CheatAllCluesUnlocked(void*, const char*)
{
    if (!CheatWindowOpen("CLUE_OF_THE_DAY")) return false;
    GAMEPLAY.cotd_unlock_all = GAMEPLAY.cotd_unlock_all ? 0 : 1;
    ShowPuzzles(GAMEPLAY.cotd_show_year, GAMEPLAY.cotd_show_month);
    return false;
}

bool HackPlayAnim(void*, const char*)
{
    if (!CheatGameRunning() || !SeatProfile(0)) return false;
    if (ctrl_animation* a = SlotAs<ctrl_animation>(GAME_SCREEN, slot::GAME_SCREEN::SEAT_AVATAR))
        a->SetAnimation(g_hack_anim, 0, true);
    if (ctrl_text* bar = SlotText(GAME_SCREEN, slot::GAME_SCREEN::MESSAGE_BAR))
        bar->SetValue("Animation: \"%s\"", AnimationStr[g_hack_anim]);
    g_hack_anim = (g_hack_anim + 1) % kHackAnimations;
    return true;
}

bool CheatMarkZaruzUdidizaClues(void*, const char*)
{
    if (!CheatGameRunning()) return false;
    for (int cell : {GAMEPLAY.zu_cell1, GAMEPLAY.zu_cell2})
        if (cell >= 0 && cell < 30 && OpenZUCell(cell))
            if (ctrl_text* t = SlotText(BOARD_TEXTS, slot::BOARD_TEXTS::VALUE + (unsigned)cell))
                t->SetValue("%s", "00");
    return true;
}
