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
#include "game/profile/Game.h"
#include "game/play/GamePlay.h"
#include "game/ui/GuiElements.h"
#include "game/ui/screens/menu/MenuTriggers.h"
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

// The control in a record slot (null while the records are not bound).
control* Slot(void** record, unsigned slot)
{
    return static_cast<control*>(record[slot]);
}

// Hides or shows a control (nothing for null).
void SetHidden(control* c, bool hidden)
{
    if (!c) return;
    if (hidden)
        c->AddFlags(CTRL_HIDDEN, FLAGS_OWN_AND_PASS);
    else
        c->RemoveFlags(CTRL_HIDDEN, FLAGS_OWN_AND_PASS);
}

// The avatar in a record slot, or null.
ctrl_animation* AvatarAt(void** record, unsigned slot)
{
    return dynamic_cast<ctrl_animation*>(Slot(record, slot));
}

// Shows a profile (or nobody) on an avatar, with an animation looped without blending.
void ShowAvatar(void** record, unsigned slot, tQuandrixPlayer* p, int animation)
{
    ctrl_animation* a = AvatarAt(record, slot);
    if (!a) return;
    a->SetPlayer(p);
    if (p) a->SetAnimation(animation, 1, true);
}

// Sets a text slot to a text taken verbatim.
void SetName(void** record, unsigned slot, const char* s)
{
    if (ctrl_text* t = dynamic_cast<ctrl_text*>(Slot(record, slot))) t->SetValue("%s", s ? s : "");
}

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

const tSeat kYellow = {1, GROUP_PLAY_YELLOW_DROPDOWN, 4, 7, 10, 3};
const tSeat kBlue = {2, GROUP_PLAY_BLUE_DROPDOWN, 5, 8, 11, 4};

// A profile's opponent k (1 or 2).
tQuandrixPlayer* Opponent(const tQuandrixPlayer* p, int k)
{
    return k == 1 ? p->opponent1 : p->opponent2;
}

// The Play button follows whether both opponents are set.
void RefreshPlay(const tQuandrixPlayer* p)
{
    SetHidden(Slot(GROUP_PLAY_POPUP, 13), !(p->opponent1 && p->opponent2));
}

// The lines of the drop-down's list control (null when it holds none).
text* ListLines(void** dropdown)
{
    control* c = Slot(dropdown, 17);
    if (ctrl_list* l = dynamic_cast<ctrl_list*>(c)) return l->text_value;
    if (ctrl_text* t = dynamic_cast<ctrl_text*>(c)) return t->text_value;
    return nullptr;
}

// Gives the drop-down's list control a new list text of its own.
void GiveList(void** dropdown, text* lines)
{
    control* c = Slot(dropdown, 17);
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
    tPlayersInfo& info = GAME.players;
    tQuandrixPlayer* p = info.GetSelectedPlayer(0);
    int n = info.GetNoPlayers(PLAYER_LIST_HUMANS);
    void** d = seat.dropdown;
    int background = n < seat.small_limit ? 0 : (n <= 5 ? 1 : 2);
    for (unsigned b = 0; b < 3; ++b)
        SetHidden(Slot(d, b), (int)b != background);
    for (unsigned s : {3u, 4u, 5u, 7u})
        SetHidden(Slot(d, s), false);
    for (unsigned s = 8; s <= 16; ++s)
        SetHidden(Slot(d, s), false);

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
    for (unsigned s = 8 + count; s <= 16; ++s)
        SetHidden(Slot(d, s), true);
    SetHidden(Slot(GROUP_PLAY_POPUP, 14), true);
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
        chosen = candidates[(size_t)rand() % candidates.size()];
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
    SetName(GROUP_PLAY_POPUP, seat.name, chosen->GetName());
    SetHidden(Slot(GROUP_PLAY_POPUP, seat.empty_mark), true);
    p->SetOpponent(seat.opponent, chosen, info.GetPlayerPos(chosen));
    RefreshPlay(p);
    return true;
}

// Hides (true) or shows (false) the profile detail texts.
void HideDetailTexts(bool hide)
{
    for (unsigned s : {0u, 1u, 3u, 4u, 2u})
        SetHidden(Slot(PLAYER_DETAILS_TEXT, s), hide);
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
    ShowAvatar(GROUP_PLAY_POPUP, 6, p, 1);
    for (const tSeat* seat : {&kYellow, &kBlue})
    {
        tQuandrixPlayer* o = Opponent(p, seat->opponent);
        SetHidden(Slot(GROUP_PLAY_POPUP, seat->empty_mark), o != nullptr);
        ShowAvatar(GROUP_PLAY_POPUP, seat->avatar, o, 1);
        SetName(GROUP_PLAY_POPUP, seat->name, o ? o->GetName() : "");
    }
    SetName(GROUP_PLAY_POPUP, 9, p->GetName());
    for (unsigned s : {9u, 10u, 11u})
        cGamePlay::ScaleCtrlTextToLineLen(dynamic_cast<ctrl_text*>(Slot(GROUP_PLAY_POPUP, s)), 1.0f, 1.0f);
    SetHidden(Slot(GROUP_PLAY_POPUP, 14), false);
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
    SetHidden(Slot(GROUP_PLAY_POPUP, 14), false);
    if (!g_bNewPlayer) GUI.CloseActiveWindow();
    return true;
}

bool SelectPlayerType(void*, const char* seat)
{
    int s = seat ? atoi(seat) : 0;
    if (s == 2) ShowAvatar(GROUP_PLAY_POPUP, 7, nullptr, 0);
    if (s == 3) ShowAvatar(GROUP_PLAY_POPUP, 8, nullptr, 0);
    return true;
}

bool SelectMultiPlayer(void*, const char*)
{
    return true;
}

bool InitPlayerSelection(void*, const char*)
{
    for (unsigned i = 0; i < 10; ++i)
    {
        ShowAvatar(GROUP_ANIMATION, i, nullptr, 0);
        if (ctrl_radiobut* r = dynamic_cast<ctrl_radiobut*>(Slot(PLAYER_SELECTION_POPUP, i)))
            r->Activate(false);
    }
    return PlayerSelectionEnd2(nullptr, nullptr);
}

bool PlayerSelectionEnd2(void*, const char*)
{
    HideDetailTexts(true);
    int selected = -1;
    if (ctrl_radiobut* r = dynamic_cast<ctrl_radiobut*>(Slot(PLAYER_SELECTION_POPUP, 0)))
        selected = r->GetSelected();
    char number[16];
    snprintf(number, sizeof number, "%d", selected);
    return ShowPlayerDetails2(nullptr, number);
}

bool ShowPlayerDetails2(void*, const char* slot)
{
    if (!slot) return true;
    int s = atoi(slot);
    if (s == -1) return true;
    // Only the ten avatar slots name a profile.
    if (s < 0 || s > 9) return true;
    HideDetailTexts(false);
    ctrl_animation* a = AvatarAt(GROUP_ANIMATION, (unsigned)s);
    tQuandrixPlayer* p = a ? a->player : nullptr;
    if (!p) return true;
    if (ctrl_text* t = dynamic_cast<ctrl_text*>(Slot(PLAYER_DETAILS_TEXT, 1)))
        t->SetValue("%.0f$", (double)p->GetParameter(0));
    if (ctrl_text* t = dynamic_cast<ctrl_text*>(Slot(PLAYER_DETAILS_TEXT, 4))) t->SetValue("%s", "0");
    if (ctrl_text* t = dynamic_cast<ctrl_text*>(Slot(PLAYER_DETAILS_TEXT, 3)))
        t->SetValue("%.0f%s", (double)p->GetParameter(5), "%");
    if (ctrl_text* t = dynamic_cast<ctrl_text*>(Slot(PLAYER_DETAILS_TEXT, 2)))
        t->SetValue("%.0f", (double)p->GetParameter(6));
    return true;
}

bool OnExitPlayerSelection(void*, const char*)
{
    GUI.ChangeActiveWindow("GROUP_PLAY_POPUP");
    return true;
}
