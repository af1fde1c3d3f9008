// The main menu's triggers.
#include "game/ui/screens/menu/MainMenuTriggers.h"

#include <climits>
#include <cstdio>
#include <cstring>

#include "engine/ctrl_text.h"
#include "game/profile/Game.h"
#include "game/play/GamePlay.h"
#include "game/ui/GuiElements.h"
#include "game/ui/GuiSlots.h"
#include "game/ui/screens/menu/MenuCommon.h"
#include "game/ui/screens/menu/MenuTriggers.h"
#include "game/ui/controls/ctrl_animation.h"

namespace
{
// The box shown when a button needs a profile and none is selected.
const char* const kSelectPlayer = "YOU MUST SELECT A PLAYER!";
// The glyph test line of the test window.
const char* const kGlyphLine = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz1234567890.,'?:$- ";

// The default game start: the running game's state switch.
void StartThroughGamePlay(int state)
{
    GAMEPLAY.SetState(state);
}

// The selected profile; when none is selected, the first human profile becomes selected.
tQuandrixPlayer* SelectFirstWhenNone()
{
    tPlayersInfo& info = GAME.players;
    // With no human profile either, the list's answer is handed on as it comes, and the selection
    // is read back instead of assumed. The result can therefore still be null, and both callers
    // test for it.
    if (!info.GetSelectedPlayer(0)) info.SetSelectedPlayer(info.GetPlayer(0, PLAYER_LIST_HUMANS));
    return info.GetSelectedPlayer(0);
}

// A profile is a computer player.
bool IsComputer(const tQuandrixPlayer* p)
{
    // Either mark is enough: the list type or an attached ai. A null profile counts as not a
    // computer, so callers that care about empty seats must test for them first.
    return p && (p->type == PLAYER_LIST_COMPUTER || p->ai);
}

// Winnings (career parameter 0) truncated into the int range.
int Winnings(const tQuandrixPlayer* p)
{
    float v = p->GetParameter(0);
    // Only NaN differs from itself. It has to be caught first, because it would fail both range
    // tests below and reach the cast, which is undefined for it.
    if (!(v == v)) return 0;
    // (float)INT_MAX rounds up to 2147483648, one more than an int holds, so the test needs >= and
    // not >. The next float below, 2147483520, converts without trouble.
    if (v >= (float)INT_MAX) return INT_MAX;
    if (v <= (float)INT_MIN) return INT_MIN;
    return (int)v;
}

// The main-menu triggers, under their registered names.
const tMenuTrigger kMainMenuTriggers[] = {
    {"StartSinglePlayer", StartSinglePlayer},     {"ButPlayGourpPlay", ButPlayGourpPlay},
    {"StartMultiPlayer", StartMultiPlayer},       {"InitMainMenu", InitMainMenu},
    {"OnPressClueOfTheDay", OnPressClueOfTheDay}, {"OnPressPlayersProfile", OnPressPlayersProfile},
    {"OpenTestScreen", OpenTestScreen},
};
} // namespace

// Single and multiplayer starts both go through this pointer, so replacing it redirects both. It
// is called without a null test and must always hold a function.
void (*MenuStartGame)(int state) = StartThroughGamePlay;

void RegisterMainMenuTriggers()
{
    RegisterMenuTable(kMainMenuTriggers, sizeof kMainMenuTriggers / sizeof kMainMenuTriggers[0]);
}

unsigned MainMenuTriggerCount()
{
    return sizeof kMainMenuTriggers / sizeof kMainMenuTriggers[0];
}

// Picks the start state from who sits in the two seats; 0 means a seat is empty and nothing can
// start. Two computers give 4 and one gives 3. Two humans give 3 if SetMultiplayerWindow last
// stored "PLAY_COMPUTER", otherwise 2.
int MultiPlayerStartState(const tQuandrixPlayer* profile)
{
    if (!profile || !profile->opponent1 || !profile->opponent2) return 0;
    bool computer1 = IsComputer(profile->opponent1);
    bool computer2 = IsComputer(profile->opponent2);
    if (computer1 && computer2) return 4;
    if (computer1 || computer2) return 3;
    return std::strcmp(MultiplayerWindow, "PLAY_COMPUTER") == 0 ? 3 : 2;
}

bool InitMainMenu(void*, const char*)
{
    tQuandrixPlayer* p = SelectFirstWhenNone();
    if (!p)
    {
        // No profile to show (a first start that did not create one): the player creates one first.
        std::snprintf(WindowAfterEditPlayer, sizeof WindowAfterEditPlayer, "%s", "MAIN_MENU");
        GUI.ChangeActiveWindow("ENTER_YOUR_NAME");
        return false;
    }
    if (ctrl_animation* a = SlotAs<ctrl_animation>(MAIN_MENU, slot::MAIN_MENU::AVATAR)) a->SetPlayer(p);
    char money[160];
    std::snprintf(money, sizeof money, "$%s", MenuCashConvert(Winnings(p)));
    SetSlotText(MAIN_MENU, slot::MAIN_MENU::WINNINGS, money);
    // The profile window gets the same string, so both windows show one figure until the next run
    // of this trigger.
    SetSlotText(CREATE_EDIT_PROFILE, slot::CREATE_EDIT_PROFILE::WINNINGS, money);
    SetSlotText(MAIN_MENU, slot::MAIN_MENU::PLAYER_NAME, p->GetName());
    MenuFitTextToLineLen(SlotAs<ctrl_text>(MAIN_MENU, slot::MAIN_MENU::PLAYER_NAME));
    // Reached only with a profile; the early return above leaves the flag as it was.
    GAME.exit_menu_may_open = 1;
    return true;
}

bool OnPressPlayersProfile(void*, const char*)
{
    GUI.ChangeActiveWindow("PLAYER_PROFILES_POPUP");
    return true;
}

bool OnPressClueOfTheDay(void*, const char*)
{
    if (GAME.players.GetSelectedPlayer(0))
        GUI.ChangeActiveWindow("CLUE_OF_THE_DAY");
    else
        MenuErrorBox(kSelectPlayer);
    return true;
}

bool StartSinglePlayer(void*, const char*)
{
    if (GAME.players.GetSelectedPlayer(0))
        MenuStartGame(1);
    else
        MenuErrorBox(kSelectPlayer);
    return true;
}

// Returns true only when a game was started; each refusal shows its message and returns false.
bool StartMultiPlayer(void*, const char*)
{
    tQuandrixPlayer* p = GAME.players.GetSelectedPlayer(0);
    if (!p)
    {
        MenuErrorBox(kSelectPlayer);
        return false;
    }
    int state = MultiPlayerStartState(p);
    if (!state)
    {
        GUI.OpenWindow("INSUFFICIENT_PLAYERS_ERROR");
        return false;
    }
    MenuStartGame(state);
    return true;
}

bool ButPlayGourpPlay(void* sender, const char* unused)
{
    tQuandrixPlayer* p = GAME.players.GetSelectedPlayer(0);
    if (!p)
    {
        MenuErrorBox(kSelectPlayer);
        return false;
    }
    // Tested before IsComputer, which answers false for null: an empty seat would otherwise pass
    // as a human and open the instructions popup.
    if (!p->opponent1 || !p->opponent2)
    {
        GUI.OpenWindow("INSUFFICIENT_PLAYERS_ERROR");
        return false;
    }
    // Two computer opponents skip the instructions popup and start at once, in state 4. The result
    // is false here even though the game starts.
    if (IsComputer(p->opponent1) && IsComputer(p->opponent2))
    {
        StartMultiPlayer(sender, unused);
        return false;
    }
    return GUI.ChangeActiveWindow("INSTRUCTIONS_MULTIPLAYER_POPUP");
}

bool OpenTestScreen(void*, const char*)
{
    tQuandrixPlayer* p = SelectFirstWhenNone();
    if (ctrl_animation* a = SlotAs<ctrl_animation>(TEST_ANIMATION_WND, slot::TEST_ANIMATION_WND::AVATAR))
    {
        a->SetPlayer(p);
        // The animation is set only with a profile, while SetPlayer above also takes null to show
        // nobody.
        if (p) a->SetAnimation(0, 1, false);
    }
    SetSlotText(TEST_ANIMATION_WND, slot::TEST_ANIMATION_WND::PREV_LABEL, "Prev");
    SetSlotText(TEST_ANIMATION_WND, slot::TEST_ANIMATION_WND::NEXT_LABEL, "Next");
    SetSlotText(TEST_ANIMATION_WND, slot::TEST_ANIMATION_WND::INDEX, kGlyphLine);
    SetSlotText(TIEBREAK_MSG_POPUP, slot::TIEBREAK_MSG_POPUP::MESSAGE, kGlyphLine);
    return true;
}

bool MultiPlayerInstructions(void*, const char*)
{
    (void)GAME.players.GetSelectedPlayer(0);
    return true;
}

bool CloseGroupPlayDropDownBlue(void*, const char*)
{
    return true;
}

bool CloseGroupPlayDropDownYellow(void*, const char*)
{
    return true;
}

bool OpenEnterName(void*, const char*)
{
    GUI.ChangeActiveWindow("ENTER_YOUR_NAME");
    return true;
}

// Resets a profile to the default look for the given sex, with index 0 for the skeleton and for
// each body part's skin and texture. The name is overwritten too, so a real name must be set after
// this call.
void InitSexPlayers(tQuandrixPlayer* player, int sex)
{
    if (!player) return;
    player->SetSex(sex);
    player->SetName("NO_NAME");
    player->SetSkeleton(0);
    for (unsigned part = 0; part < BODY_PARTS; ++part)
    {
        player->SetSkin(0, part);
        player->SetTexture(0, part);
    }
}
