// Group-play set-up triggers: the opponents' drop-downs and choice, and the player-selection popup.
#include "game/ui/screens/menu/GroupSetup.h"
#include "game/ui/TriggerTable.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/GUI.h"
#include "engine/Res.h"
#include "engine/Txt.h"
#include "engine/ctrl_list.h"
#include "engine/ctrl_text.h"
#include "game/core/Random.h"
#include "game/profile/Game.h"
#include "game/play/GamePlay.h"
#include "game/ui/GuiElements.h"
#include "game/ui/GuiSlots.h"
#include "game/ui/SlotHelpers.h"
#include "game/ui/screens/menu/MenuTriggers.h"
#include "game/ui/screens/menu/ProfileTriggers.h"
#include "game/profile/Players.h"
#include "game/ui/controls/ctrl_animation.h"

bool g_bNewPlayer = false;
const char* const ComputerTypesStr[3] = {"EASY", "MEDIUM", "HARD"};

namespace
{
// Most human profiles; with fewer the drop-downs offer "ADD NEW PLAYER" first.
constexpr int kMaxHumans = 10;

// The triggers under their registered names.
const tTriggerEntry kGroupTriggers[] = {
    {"SetMultiplayerWindow", SetMultiplayerWindow},
    {"InitGroupPlay", InitGroupPlay},
    {"OpenSelectYellowPlayer", OpenSelectYellowPlayer},
    {"OpenSelectBluePlayer", OpenSelectBluePlayer},
    {"InitGroupPlayDropDownYellow", InitGroupPlayDropDownYellow},
    {"InitGroupPlayDropDownBlue", InitGroupPlayDropDownBlue},
    {"SelectYellowPlayer", SelectYellowPlayer},
    {"SelectBluePlayer", SelectBluePlayer},
    {"CloseGroupWindow", CloseGroupWindow},
    {"SelectPlayerType", SelectPlayerType},
    {"SelectMultiPlayer", SelectMultiPlayer},
    {"InitPlayerSelection", InitPlayerSelection},
    {"PlayerSelectionEnd2", PlayerSelectionEnd2},
    {"ShowPlayerDetails2", ShowPlayerDetails2},
    {"OnExitPlayerSelection", OnExitPlayerSelection},
};

// Shows a profile (or nobody) on an avatar, with an animation looped without blending.
void ShowAvatar(void** record, unsigned slot, tQuandrixPlayer* p, int animation)
{
    ctrl_animation* a = SlotAs<ctrl_animation>(record, slot);
    if (!a) return;
    a->SetPlayer(p);
    if (p) a->SetAnimation(animation, 1, true);
}

// The set-up window's slots.
namespace popup = slot::GROUP_PLAY_POPUP;

// One opponent seat of the set-up: its drop-down and its slots in GROUP_PLAY_POPUP.
struct tSeat
{
    int opponent;        // 1 yellow, 2 blue
    void** dropdown;     // its drop-down window's record
    unsigned empty_mark; // GROUP_PLAY_POPUP slot of its empty-seat mark
    unsigned avatar;     // GROUP_PLAY_POPUP slot of its avatar
    unsigned name;       // GROUP_PLAY_POPUP slot of its name
    int small_limit;     // background 0 below this count of humans
};

const tSeat kYellow = {
    1, GROUP_PLAY_YELLOW_DROPDOWN, popup::YELLOW_EMPTY, popup::YELLOW_AVATAR, popup::YELLOW_NAME, 3};
const tSeat kBlue = {2, GROUP_PLAY_BLUE_DROPDOWN, popup::BLUE_EMPTY, popup::BLUE_AVATAR, popup::BLUE_NAME, 4};

// The two drop-downs share one layout, so the yellow one's slot names serve both.
namespace dropdown_slots = slot::GROUP_PLAY_YELLOW_DROPDOWN;
static_assert(dropdown_slots::BACKGROUND == slot::GROUP_PLAY_BLUE_DROPDOWN::BACKGROUND &&
                  dropdown_slots::BACKGROUND_COUNT == slot::GROUP_PLAY_BLUE_DROPDOWN::BACKGROUND_COUNT &&
                  dropdown_slots::FRAME == slot::GROUP_PLAY_BLUE_DROPDOWN::FRAME &&
                  dropdown_slots::FRAME_COUNT == slot::GROUP_PLAY_BLUE_DROPDOWN::FRAME_COUNT &&
                  dropdown_slots::FRAME_TOP == slot::GROUP_PLAY_BLUE_DROPDOWN::FRAME_TOP &&
                  dropdown_slots::LINE_HIGHLIGHT == slot::GROUP_PLAY_BLUE_DROPDOWN::LINE_HIGHLIGHT &&
                  dropdown_slots::LINE_HIGHLIGHT_COUNT ==
                      slot::GROUP_PLAY_BLUE_DROPDOWN::LINE_HIGHLIGHT_COUNT &&
                  dropdown_slots::LIST == slot::GROUP_PLAY_BLUE_DROPDOWN::LIST,
              "the yellow and blue drop-downs have one layout");

// A profile's opponent k (1 or 2).
tQuandrixPlayer* Opponent(const tQuandrixPlayer* p, int k)
{
    return k == 1 ? p->opponent1 : p->opponent2;
}

// The Play button follows whether both opponents are set.
void RefreshPlay(const tQuandrixPlayer* p)
{
    ShowSlot(GROUP_PLAY_POPUP, popup::PLAY, p->opponent1 && p->opponent2);
}

// The lines of the drop-down's list control (null when it holds none).
text* ListLines(void** dropdown)
{
    control* c = SlotControl(dropdown, dropdown_slots::LIST);
    if (ctrl_list* l = dynamic_cast<ctrl_list*>(c)) return l->text_value;
    if (ctrl_text* t = dynamic_cast<ctrl_text*>(c)) return t->text_value;
    return nullptr;
}

// Gives the drop-down's list control a new list text of its own.
void GiveList(void** dropdown, text* lines)
{
    control* c = SlotControl(dropdown, dropdown_slots::LIST);
    if (ctrl_list* l = dynamic_cast<ctrl_list*>(c))
        l->SetText(lines, true);
    else if (ctrl_text* t = dynamic_cast<ctrl_text*>(c))
        t->SetText(lines, true);
    else
        delete lines;
}

// Opening a drop-down: background by the number of humans, one line and highlight per choice.
bool InitDropDown(const tSeat& seat)
{
    // A creation that was left (its window cancelled) no longer holds the drop-downs open.
    g_bNewPlayer = false;
    tPlayersInfo& info = GAME.players;
    tQuandrixPlayer* p = info.GetSelectedPlayer(0);
    int n = info.GetNoPlayers(PLAYER_LIST_HUMANS);
    void** d = seat.dropdown;
    int background = n < seat.small_limit ? 0 : (n <= 5 ? 1 : 2);
    for (unsigned b = 0; b < dropdown_slots::BACKGROUND_COUNT; ++b)
        ShowSlot(d, dropdown_slots::BACKGROUND + b, (int)b == background);
    for (unsigned s = 0; s < dropdown_slots::FRAME_COUNT; ++s)
        ShowSlot(d, dropdown_slots::FRAME + s, true);
    ShowSlot(d, dropdown_slots::FRAME_TOP, true);
    for (unsigned s = 0; s < dropdown_slots::LINE_HIGHLIGHT_COUNT; ++s)
        ShowSlot(d, dropdown_slots::LINE_HIGHLIGHT + s, true);

    text* lines = new text;
    unsigned count = 0;
    if (n < kMaxHumans)
    {
        lines->AddLine("ADD NEW PLAYER");
        ++count;
    }
    tQuandrixPlayer* other = p ? Opponent(p, seat.opponent == 1 ? 2 : 1) : nullptr;
    for (int i = 0; i < n; ++i)
    {
        tQuandrixPlayer* h = info.GetPlayer(i, PLAYER_LIST_HUMANS);
        if (!h || h == p || h == other) continue;
        lines->AddLine(h->GetName() ? h->GetName() : "");
        ++count;
    }
    GiveList(d, lines);
    for (unsigned s = count; s < dropdown_slots::LINE_HIGHLIGHT_COUNT; ++s)
        ShowSlot(d, dropdown_slots::LINE_HIGHLIGHT + s, false);
    ShowSlot(GROUP_PLAY_POPUP, popup::UNDER_DROPDOWN, false);
    return true;
}

// Choosing an opponent for a seat.
bool SelectOpponent(const tSeat& seat, const char* choice)
{
    g_bNewPlayer = false;
    tPlayersInfo& info = GAME.players;
    tQuandrixPlayer* p = info.GetSelectedPlayer(0);
    if (!p || !choice) return true;

    tQuandrixPlayer* chosen = nullptr;
    int difficulty = -1;
    for (int k = 0; k < 3; ++k)
        if (!strcmp(choice, ComputerTypesStr[k])) difficulty = k;
    if (difficulty >= 0)
    {
        std::vector<tQuandrixPlayer*> candidates;
        for (int i = 0; i < info.GetNoPlayers(PLAYER_LIST_COMPUTER); ++i)
        {
            tQuandrixPlayer* c = info.GetPlayer(i, PLAYER_LIST_COMPUTER);
            if (c && c->ai && !strcmp(c->ai->GetAIType(), choice) && c != p->opponent1 && c != p->opponent2)
                candidates.push_back(c);
        }
        // Every computer player of that type is taken (or none exists): the seat stays as it is.
        if (candidates.empty()) return true;
        // Which computer player sits down is a draw of the game's (scripted draws choose it too).
        chosen = candidates[(size_t)GameRand() % candidates.size()];
    }
    else
    {
        int line = atoi(choice);
        if (info.GetNoPlayers(PLAYER_LIST_HUMANS) <= 9 && line == 1)
        {
            g_bNewPlayer = true;
            snprintf(WindowAfterEditPlayer, sizeof WindowAfterEditPlayer, "%s", "GROUP_PLAY_POPUP");
            GUI.CloseActiveWindow();
            GUI.ChangeActiveWindow("NEW_PLAYER");
            return true;
        }
        text* lines = ListLines(seat.dropdown);
        if (!lines || line < 1 || (unsigned)line > lines->lines.count) return true;
        const char* name = lines->lines[line - 1];
        chosen = info.GetPlayerByName(name, PLAYER_LIST_HUMANS);
        if (!chosen) return true;
    }
    ShowAvatar(GROUP_PLAY_POPUP, seat.avatar, chosen, 13);
    SetSlotText(GROUP_PLAY_POPUP, seat.name, chosen->GetName());
    ShowSlot(GROUP_PLAY_POPUP, seat.empty_mark, false);
    p->SetOpponent(seat.opponent, chosen, info.GetPlayerPos(chosen));
    RefreshPlay(p);
    return true;
}

} // namespace

void LoadGroupSetupTriggers()
{
    AddTriggerTable(kGroupTriggers);
}

unsigned GroupSetupTriggerCount()
{
    return sizeof kGroupTriggers / sizeof kGroupTriggers[0];
}

bool SetMultiplayerWindow(void*, const char* name)
{
    snprintf(MultiplayerWindow, sizeof MultiplayerWindow, "%s", name ? name : "");
    return true;
}

bool InitGroupPlay(void*, const char*)
{
    tQuandrixPlayer* p = GAME.players.GetSelectedPlayer(0);
    if (!p) return true;
    RefreshPlay(p);
    ShowAvatar(GROUP_PLAY_POPUP, popup::PLAYER_AVATAR, p, 1);
    for (const tSeat* seat : {&kYellow, &kBlue})
    {
        tQuandrixPlayer* o = Opponent(p, seat->opponent);
        ShowSlot(GROUP_PLAY_POPUP, seat->empty_mark, o == nullptr);
        ShowAvatar(GROUP_PLAY_POPUP, seat->avatar, o, 1);
        SetSlotText(GROUP_PLAY_POPUP, seat->name, o ? o->GetName() : "");
    }
    SetSlotText(GROUP_PLAY_POPUP, popup::PLAYER_NAME, p->GetName());
    for (unsigned s : {popup::PLAYER_NAME, popup::YELLOW_NAME, popup::BLUE_NAME})
        cGamePlay::ScaleCtrlTextToLineLen(SlotAs<ctrl_text>(GROUP_PLAY_POPUP, s), 1.0f, 1.0f);
    ShowSlot(GROUP_PLAY_POPUP, popup::UNDER_DROPDOWN, true);
    return true;
}

bool OpenSelectYellowPlayer(void*, const char*)
{
    return GUI.OpenWindow("GROUP_PLAY_YELLOW_DROPDOWN");
}

bool OpenSelectBluePlayer(void*, const char*)
{
    return GUI.OpenWindow("GROUP_PLAY_BLUE_DROPDOWN");
}

bool InitGroupPlayDropDownYellow(void*, const char*)
{
    return InitDropDown(kYellow);
}
bool InitGroupPlayDropDownBlue(void*, const char*)
{
    return InitDropDown(kBlue);
}
bool SelectYellowPlayer(void*, const char* choice)
{
    return SelectOpponent(kYellow, choice);
}
bool SelectBluePlayer(void*, const char* choice)
{
    return SelectOpponent(kBlue, choice);
}

bool CloseGroupWindow(void*, const char*)
{
    ShowSlot(GROUP_PLAY_POPUP, popup::UNDER_DROPDOWN, true);
    if (!g_bNewPlayer) GUI.CloseActiveWindow();
    return true;
}

bool SelectPlayerType(void*, const char* seat)
{
    int s = seat ? atoi(seat) : 0;
    if (s == 2) ShowAvatar(GROUP_PLAY_POPUP, popup::YELLOW_AVATAR, nullptr, 0);
    if (s == 3) ShowAvatar(GROUP_PLAY_POPUP, popup::BLUE_AVATAR, nullptr, 0);
    return true;
}

bool SelectMultiPlayer(void*, const char*)
{
    return true;
}

bool InitPlayerSelection(void*, const char*)
{
    for (unsigned i = 0; i < slot::PLAYER_SELECTION_POPUP::PLAYER_COUNT; ++i)
    {
        ShowAvatar(GROUP_ANIMATION, slot::GROUP_ANIMATION::AVATAR + i, nullptr, 0);
        if (ctrl_radiobut* r =
                SlotAs<ctrl_radiobut>(PLAYER_SELECTION_POPUP, slot::PLAYER_SELECTION_POPUP::PLAYER + i))
            r->Activate(false);
    }
    // The humans to choose from, each with its radio.
    EnablePlayers(PLAYER_LIST_HUMANS, nullptr, nullptr, nullptr, "1");
    return PlayerSelectionEnd2(nullptr, nullptr);
}

bool PlayerSelectionEnd2(void*, const char*)
{
    DisableDetailsText(true);
    int selected = -1;
    if (ctrl_radiobut* r =
            SlotAs<ctrl_radiobut>(PLAYER_SELECTION_POPUP, slot::PLAYER_SELECTION_POPUP::PLAYER))
        selected = r->GetSelected();
    char number[16];
    snprintf(number, sizeof number, "%d", selected);
    return ShowPlayerDetails2(nullptr, number);
}

bool ShowPlayerDetails2(void*, const char* place)
{
    if (!place) return true;
    int s = atoi(place);
    if (s == -1) return true;
    // Only the ten avatar slots name a profile.
    if (s < 0 || s >= (int)slot::GROUP_ANIMATION::AVATAR_COUNT) return true;
    DisableDetailsText(false);
    ctrl_animation* a = SlotAs<ctrl_animation>(GROUP_ANIMATION, slot::GROUP_ANIMATION::AVATAR + (unsigned)s);
    // The same figures as in the profile list, written by the same routine.
    FillPlayerDetails(a ? a->player : nullptr);
    return true;
}

bool OnExitPlayerSelection(void*, const char*)
{
    GUI.ChangeActiveWindow("GROUP_PLAY_POPUP");
    return true;
}
