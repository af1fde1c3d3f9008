// The profile windows' triggers and the operations behind them.
#include "game/ui/screens/menu/ProfileTriggers.h"

#include <cctype>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/Txt.h"
#include "engine/Utils.h"
#include "engine/ctrl_list.h"
#include "engine/ctrl_text.h"
#include "game/ui/screens/menu/AvatarEditor.h"
#include "game/ui/screens/menu/CalendarTriggers.h"
#include "game/profile/Game.h"
#include "game/ui/GuiElements.h"
#include "game/ui/GuiSlots.h"
#include "game/ui/screens/menu/MenuCommon.h"
#include "game/ui/screens/menu/MenuTriggers.h"
#include "game/ui/controls/ctrl_animation.h"
#include "game/ui/controls/ctrl_trophy.h"

namespace
{
// Avatars, names and radios of the lists: one of each per list place.
constexpr unsigned kListSlots = slot::GROUP_ANIMATION::AVATAR_COUNT;
static_assert(slot::PLAYERS_NAME::NAME_COUNT == kListSlots &&
                  slot::PLAYER_PROFILES_POPUP::PROFILE_COUNT == kListSlots &&
                  slot::PLAYER_SELECTION_POPUP::PLAYER_COUNT == kListSlots,
              "every list place has an avatar, a name and a radio");
// Most human profiles.
constexpr int kMaxHumans = 10;

// The avatar of list slot k.
ctrl_animation* ListAvatar(unsigned k)
{
    return k < kListSlots ? SlotAs<ctrl_animation>(GROUP_ANIMATION, slot::GROUP_ANIMATION::AVATAR + k)
                          : nullptr;
}

// The radio of list slot k in a mode ("0" the profile list, "1" the player selection).
ctrl_radiobut* ListRadio(unsigned k, bool selection)
{
    if (k >= kListSlots) return nullptr;
    return selection ? SlotAs<ctrl_radiobut>(PLAYER_SELECTION_POPUP, slot::PLAYER_SELECTION_POPUP::PLAYER + k)
                     : SlotAs<ctrl_radiobut>(PLAYER_PROFILES_POPUP, slot::PLAYER_PROFILES_POPUP::PROFILE + k);
}

// Clears the ten avatars and disables (and deselects) the ten radios of the profile list.
void ClearProfileList()
{
    for (unsigned k = 0; k < kListSlots; ++k)
    {
        if (ctrl_animation* a = ListAvatar(k)) a->SetPlayer(nullptr);
        if (ctrl_radiobut* r = ListRadio(k, false))
        {
            r->Select(false);
            r->Activate(false);
        }
    }
}

// The list slot of the selected radio of the profile list, -1 when none is selected or the avatar
// beside it shows no profile (an empty list leaves a stale or forced selection behind).
int SelectedListSlot()
{
    ctrl_radiobut* first = ListRadio(0, false);
    int k = first ? first->GetSelected() : -1;
    if (k < 0 || k >= (int)kListSlots) return -1;
    ctrl_animation* a = ListAvatar((unsigned)k);
    return a && a->player ? k : -1;
}

// A profile is a computer player.
bool IsComputer(const tQuandrixPlayer* p)
{
    return p && (p->type == PLAYER_LIST_COMPUTER || p->ai);
}

// "HH:MM"-style part: a leading 0 below 10.
void TwoDigits(char* out, size_t size, int v)
{
    std::snprintf(out, size, v < 10 ? "0%d" : "%d", v);
}

// A float truncated into the int range.
int Truncated(float v)
{
    if (!(v == v)) return 0;
    if (v >= (float)INT_MAX) return INT_MAX;
    if (v <= (float)INT_MIN) return INT_MIN;
    return (int)v;
}

// The name edit of an environment.
ctrl_edit* NameEdit(group* env)
{
    // Both name windows give their edit the same name.
    return env ? dynamic_cast<ctrl_edit*>(env->FindControl(slot::ENTER_YOUR_NAME::EDIT_PLAYER_NAME))
               : nullptr;
}

// Upper-cases the text of a name edit in place.
void Capitalize(ctrl_edit* e)
{
    if (!e) return;
    for (char* c = e->buffer; *c; ++c)
        *c = (char)std::toupper((unsigned char)*c);
}

// Whether a profile of a list has exactly this name.
bool NameInList(const char* name, int list)
{
    return GAME.players.GetPlayerByName(name, list) != nullptr;
}

// The list's buttons follow the list it shows: the computer players are neither created nor deleted
// here, and each list has its own edit button. On the human list, create is offered below ten
// profiles and delete above one (the last human profile cannot be deleted).
void RefreshListButtons()
{
    namespace profiles = slot::PLAYER_PROFILES_POPUP;
    bool humans_shown = GAME.players.default_list == PLAYER_LIST_HUMANS;
    int humans = GAME.players.GetNoPlayers(PLAYER_LIST_HUMANS);
    ShowSlot(PLAYER_PROFILES_POPUP, profiles::CREATE, humans_shown && humans < kMaxHumans);
    ShowSlot(PLAYER_PROFILES_POPUP, profiles::DELETE, humans_shown && humans > 1);
    ShowSlot(PLAYER_PROFILES_POPUP, profiles::EDIT, humans_shown);
    ShowSlot(PLAYER_PROFILES_POPUP, profiles::EDIT_COMPUTER, !humans_shown);
}

// The profile triggers, under their registered names.
const tMenuTrigger kProfileTriggers[] = {
    {"SetWindowAfterEdit", SetWindowAfterEdit},
    {"InitPlayerProfile", InitPlayerProfile},
    {"ShowPlayerDetails1", ShowPlayerDetails1},
    {"PlayerSelectionEnd1", PlayerSelectionEnd1},
    {"ChangePlayers", ChangePlayers},
    {"CreatePlayer", CreatePlayer},
    {"PressEditProfile", PressEditProfile},
    {"PressDeletePlayer", PressDeletePlayer},
    {"CancelCreate", CancelCreate},
    {"VerifyIfAi", VerifyIfAi},
    {"ExitPlayerProfile", ExitPlayerProfile},
    {"CapitalizeNameNew", CapitalizeNameNew},
    {"CapitalizeNameInit", CapitalizeNameInit},
    {"DeletePlayer", DeletePlayer},
    {"InitTwoPlayersError", InitTwoPlayersError},
    {"InitEnterName", InitEnterName},
    {"ForceActiveEdit", ForceActiveEdit},
    {"FinishEnterName", FinishEnterName},
};
} // namespace

void RegisterProfileTriggers()
{
    RegisterMenuTable(kProfileTriggers, sizeof kProfileTriggers / sizeof kProfileTriggers[0]);
}

unsigned ProfileTriggerCount()
{
    return sizeof kProfileTriggers / sizeof kProfileTriggers[0];
}

void EnablePlayers(int list, tQuandrixPlayer* exclude1, tQuandrixPlayer* exclude2, tQuandrixPlayer* exclude3,
                   const char* mode)
{
    bool selection = mode && std::strcmp(mode, "1") == 0;
    for (unsigned k = 0; k < kListSlots; ++k)
        ShowSlot(PLAYERS_NAME, slot::PLAYERS_NAME::NAME + k, false);
    // Start delays drawn without putting back, so that the figures move out of step.
    std::vector<float> pool;
    for (int i = 0; i < 15; ++i)
        pool.push_back(0.3f * (float)i);
    tQuandrixPlayer* selected = GAME.players.GetSelectedPlayer(0);
    unsigned k = 0;
    int n = GAME.players.GetNoPlayers(list);
    for (int i = 0; i < n && k < kListSlots; ++i)
    {
        tQuandrixPlayer* p = GAME.players.GetPlayer(i, list);
        if (!p || p == exclude1 || p == exclude2 || p == exclude3) continue;
        if (ctrl_animation* a = ListAvatar(k))
        {
            a->SetPlayer(p);
            a->SetAnimation(2, 1, true);
            size_t pick = (size_t)std::rand() % pool.size();
            float delay = pool[pick];
            pool.erase(pool.begin() + (long)pick);
            p->avatar = a;
            a->Play(2, delay, true);
        }
        if (ctrl_radiobut* r = ListRadio(k, selection))
        {
            r->Activate(true);
            if (!selection && p == selected) r->Select(true);
        }
        ShowSlot(PLAYERS_NAME, slot::PLAYERS_NAME::NAME + k, true);
        SetSlotText(PLAYERS_NAME, slot::PLAYERS_NAME::NAME + k, p->GetName());
        // A long name is shrunk to the width of its place instead of running into the next one.
        MenuFitTextToLineLen(SlotAs<ctrl_text>(PLAYERS_NAME, slot::PLAYERS_NAME::NAME + k));
        ++k;
    }
}

void PlayerProfileRecentTropies(tQuandrixPlayer* profile)
{
    if (!profile) return;
    for (unsigned j = 0; j < slot::PLAYER_PROFILES_POPUP::RECENT_TROPHY_COUNT; ++j)
        ShowSlot(PLAYER_PROFILES_POPUP, slot::PLAYER_PROFILES_POPUP::RECENT_TROPHY + j, false);
    // Newest first: from the end of the trophy list.
    std::vector<int> ids;
    for (auto* n = profile->trophies.First(); n; n = n->next)
        ids.push_back(n->value.id);
    unsigned shown = 0;
    for (size_t i = ids.size(); i-- > 0 && shown < slot::PLAYER_PROFILES_POPUP::RECENT_TROPHY_COUNT;)
    {
        tTrophies* def = GAME.trophies.GetTrophy(ids[i]);
        ctrl_trophy* t =
            SlotAs<ctrl_trophy>(PLAYER_PROFILES_POPUP, slot::PLAYER_PROFILES_POPUP::RECENT_TROPHY + shown);
        if (!def || !t) continue;
        bool loaded = t->IsLoaded();
        if (loaded) t->Release();
        strcopy(t->texture, def->tex_id);
        if (loaded) t->Load();
        t->Activate(0);
        ShowControl(t, true);
        ++shown;
    }
}

void DisableDetailsText(bool hide)
{
    // The wins and sweeps go with the rest, so that no stale figures stay in view.
    for (unsigned n = slot::PLAYER_DETAILS_TEXT::PANEL; n <= slot::PLAYER_DETAILS_TEXT::SWEEPS; ++n)
        ShowSlot(PLAYER_DETAILS_TEXT, n, !hide);
}

const char* ProfilePlayTime(float minutes)
{
    static char out[64];
    int m = Truncated(minutes);
    if (m < 0) m = 0;
    char hh[16], mm[16];
    TwoDigits(hh, sizeof hh, m / 60);
    TwoDigits(mm, sizeof mm, m % 60);
    std::snprintf(out, sizeof out, "%s:%s", hh, mm);
    return out;
}

void FillPlayerDetails(tQuandrixPlayer* p)
{
    if (!p) return;
    char line[160];
    std::snprintf(line, sizeof line, "$%s", MenuCashConvert(Truncated(p->GetParameter(0))));
    SetSlotText(PLAYER_DETAILS_TEXT, slot::PLAYER_DETAILS_TEXT::MONEY, line);
    float responses = p->GetParameter(20);
    int percent = responses != 0.0f ? Truncated(p->GetParameter(19) / responses * 100.0f) : 0;
    std::snprintf(line, sizeof line, "%d", percent);
    SetSlotText(PLAYER_DETAILS_TEXT, slot::PLAYER_DETAILS_TEXT::PERCENT_RIGHT, line);
    std::snprintf(line, sizeof line, "%.0f", p->GetParameter(6));
    SetSlotText(PLAYER_DETAILS_TEXT, slot::PLAYER_DETAILS_TEXT::ZARUZ_UDIDIZA, line);
    SetSlotText(PLAYER_DETAILS_TEXT, slot::PLAYER_DETAILS_TEXT::PLAY_TIME,
                ProfilePlayTime(p->GetParameter(9)));
    std::snprintf(line, sizeof line, "%.0f", p->GetParameter(7));
    SetSlotText(PLAYER_DETAILS_TEXT, slot::PLAYER_DETAILS_TEXT::WINS, line);
    std::snprintf(line, sizeof line, "%.0f", p->GetParameter(8));
    SetSlotText(PLAYER_DETAILS_TEXT, slot::PLAYER_DETAILS_TEXT::SWEEPS, line);
}

void ShowProfileDetails(tQuandrixPlayer* p)
{
    if (!p)
    {
        DisableDetailsText(true);
        return;
    }
    DisableDetailsText(false);
    FillPlayerDetails(p);
    PlayerProfileRecentTropies(p);
}

bool CheckForSameName(const char* name)
{
    if (!name) return false;
    return NameInList(name, PLAYER_LIST_HUMANS) || NameInList(name, PLAYER_LIST_COMPUTER);
}

void InitPlayer(tQuandrixPlayer* player, int sex, const char* name)
{
    if (!player) return;
    if (sex != 2) player->SetSex(sex);
    if (name) player->SetName(name);
    player->SetSkeleton(0);
    for (unsigned part = 0; part < BODY_PARTS; ++part)
    {
        player->SetSkin(0, part);
        player->SetTexture(1, part);
    }
}

void RefreshIndex(tPlayerHighScore* table, int kind, int i)
{
    if (!table) table = GAME.GetHighScoreType(kind);
    if (!table) return;
    for (int e = 0; e < HIGHSCORE_ENTRIES; ++e)
    {
        tPlayerHighScore& entry = table[e];
        if (entry.player_list != PLAYER_LIST_HUMANS) continue;
        if (entry.player_index > i) --entry.player_index;
        if (entry.player_index < -1) entry.Clear();
    }
}

void RefreshHighScore(int i)
{
    const int kinds[2] = {1, 3};
    bool removed[2] = {false, false};
    for (int k = 0; k < 2; ++k)
    {
        tPlayerHighScore* table = GAME.GetHighScoreType(kinds[k]);
        if (!table) continue;
        // An entry that moves up into a place is examined there too.
        for (int e = 0; e < HIGHSCORE_ENTRIES;)
        {
            if (table[e].player_list == PLAYER_LIST_HUMANS && table[e].player_index == i)
            {
                GAME.DeleteHighScorePlayer(e, kinds[k]);
                removed[k] = true;
                continue;
            }
            ++e;
        }
    }
    for (int k = 0; k < 2; ++k)
        RefreshIndex(GAME.GetHighScoreType(kinds[k]), kinds[k], i);
    for (int k = 0; k < 2; ++k)
        if (removed[k]) GAME.UpdateHighScore(kinds[k]);
}

tQuandrixPlayer* SelectedProfileOfList()
{
    int k = SelectedListSlot();
    return k < 0 ? nullptr : ListAvatar((unsigned)k)->player;
}

bool SetWindowAfterEdit(void*, const char* window)
{
    std::snprintf(WindowAfterEditPlayer, sizeof WindowAfterEditPlayer, "%s", window ? window : "");
    return true;
}

bool InitPlayerProfile(void*, const char*)
{
    ClearProfileList();
    GAME.players.default_list = PLAYER_LIST_HUMANS;
    EnablePlayers(PLAYER_LIST_HUMANS, nullptr, nullptr, nullptr, "0");
    PlayerSelectionEnd1(nullptr, nullptr);
    RefreshListButtons();
    return true;
}

bool ChangePlayers(void*, const char*)
{
    ClearProfileList();
    tPlayersInfo& info = GAME.players;
    info.default_list = info.default_list == PLAYER_LIST_HUMANS ? PLAYER_LIST_COMPUTER : PLAYER_LIST_HUMANS;
    EnablePlayers((int)info.default_list, nullptr, nullptr, nullptr, "0");
    if (ctrl_radiobut* r = ListRadio(0, false)) r->Select(true);
    RefreshListButtons();
    PlayerSelectionEnd1(nullptr, nullptr);
    return true;
}

bool PlayerSelectionEnd1(void*, const char*)
{
    static char slot[16];
    std::snprintf(slot, sizeof slot, "%d", SelectedListSlot());
    return ShowPlayerDetails1(nullptr, slot);
}

bool ShowPlayerDetails1(void*, const char* slot)
{
    int k = MenuIntParam(slot, -1);
    if (k < 0 || k >= (int)kListSlots) return true;
    ctrl_animation* a = ListAvatar((unsigned)k);
    if (!a || !a->player) return true;
    ShowProfileDetails(a->player);
    return true;
}

bool ExitPlayerProfile(void*, const char*)
{
    tQuandrixPlayer* p = SelectedProfileOfList();
    if (p && !IsComputer(p)) GAME.players.SetSelectedPlayer(p);
    // Back to the humans: the other windows take the default list to mean the human profiles.
    GAME.players.default_list = PLAYER_LIST_HUMANS;
    GUI.ChangeActiveWindow("MAIN_MENU");
    return true;
}

bool PressDeletePlayer(void*, const char*)
{
    tQuandrixPlayer* p = SelectedProfileOfList();
    // Only a human profile can be deleted (the computer players come from their own file).
    if (!p || IsComputer(p)) return true;
    GAME.players.pending_delete = GAME.players.GetPlayerPos(p);
    GUI.ChangeActiveWindow("DELETE_PLAYER_POPUP");
    return true;
}

bool DeletePlayer(void*, const char*)
{
    tPlayersInfo& info = GAME.players;
    int i = info.pending_delete;
    if (i >= 0 && i < info.GetNoPlayers(PLAYER_LIST_HUMANS))
    {
        info.RefreshOpponents(i, PLAYER_LIST_HUMANS);
        RefreshHighScore(i);
        info.DeletePlayer(i, PLAYER_LIST_HUMANS);
        info.SetSelectedPlayer(info.GetPlayer(i > 0 ? i - 1 : 0, PLAYER_LIST_HUMANS));
    }
    // Used once: a second confirmation must not delete the next profile.
    info.pending_delete = -1;
    GAME.Save();
    return GUI.ChangeActiveWindow("PLAYER_PROFILES_POPUP");
}

bool PressEditProfile(void*, const char* which)
{
    tPlayersInfo& info = GAME.players;
    if (which && std::strcmp(which, "CURRENT") == 0)
        info.edited = info.GetSelectedPlayer(0);
    else if (which && std::strcmp(which, "AI") == 0)
    {
        tQuandrixPlayer* p = SelectedProfileOfList();
        if (IsComputer(p)) info.edited = p;
    }
    tQuandrixPlayer* edited = info.edited;
    if (!edited) return false;
    char money[160];
    std::snprintf(money, sizeof money, "$%s", MenuCashConvert(Truncated(edited->GetParameter(0))));
    SetSlotText(CREATE_EDIT_PROFILE, slot::CREATE_EDIT_PROFILE::WINNINGS, money);
    // Temporaries of the edited profile's own kind, so that a computer's parameters have a home.
    info.CreateTempPlayer(IsComputer(edited) ? PLAYER_LIST_COMPUTER : PLAYER_LIST_HUMANS);
    int sex = edited->GetSex() == 1 ? 1 : 0;
    tQuandrixPlayer* same = info.GetTempPlayer(sex);
    tQuandrixPlayer* other = info.GetTempPlayer(1 - sex);
    tPlayersInfo::CopyPlayerProperties(edited, same);
    if (ctrl_animation* a = SlotAs<ctrl_animation>(CREATE_EDIT_PROFILE, slot::CREATE_EDIT_PROFILE::AVATAR))
        a->SetPlayer(same);
    SetEditorShownSex(sex);
    InitPlayer(other, 1 - sex, edited->GetName());
    RandomizePlayer(other);
    // A computer player keeps its parameters whichever gender it ends up with.
    if (edited->ai && other && other->ai)
        for (int i = 0; i < AI_PARAMETERS; ++i)
            other->ai->SetParameter(i, edited->ai->GetParameter(i));
    return GUI.ChangeActiveWindow("CREATE_EDIT_PROFILE");
}

bool VerifyIfAi(void*, const char*)
{
    tQuandrixPlayer* p = SelectedProfileOfList();
    if (!IsComputer(p)) return false;
    SetWindowAfterEdit(nullptr, "PLAYER_PROFILES_POPUP");
    PressEditProfile(nullptr, "AI");
    return true;
}

bool CancelCreate(void*, const char*)
{
    GUI.ChangeActiveWindow(WindowAfterEditPlayer);
    return true;
}

bool InitEnterName(void* sender, const char*)
{
    group* env = MenuSenderEnvironment(sender);
    if (!env) return true;
    if (ctrl_radiobut* female =
            dynamic_cast<ctrl_radiobut*>(env->FindControl(slot::ENTER_YOUR_NAME::GENDER_FEMALE)))
        female->Select(true);
    if (ctrl_edit* e = NameEdit(env))
    {
        e->SetValue("%s", "");
        GUI.SetActiveControl(e);
    }
    return true;
}

bool ForceActiveEdit(void*, const char*)
{
    return false;
}

bool CapitalizeNameInit(void*, const char*)
{
    Capitalize(SlotAs<ctrl_edit>(ENTER_YOUR_NAME, slot::ENTER_YOUR_NAME::NAME_EDIT));
    return true;
}

bool CapitalizeNameNew(void*, const char*)
{
    Capitalize(SlotAs<ctrl_edit>(NEW_PLAYER, slot::NEW_PLAYER::NAME_EDIT));
    return true;
}

bool FinishEnterName(void*, const char*)
{
    ctrl_edit* e = SlotAs<ctrl_edit>(ENTER_YOUR_NAME, slot::ENTER_YOUR_NAME::NAME_EDIT);
    if (!e) return false;
    const char* error = nullptr;
    if (!e->buffer[0])
        error = "NO_ENTER_NAME";
    else if (CheckForSameName(e->buffer))
        error = "EXISTING_NAME";
    if (error)
    {
        if (ctrl_text* t = SlotAs<ctrl_text>(NAME_ERROR, slot::NAME_ERROR::MESSAGE))
            t->SetText(TXT.FindTextKey(error), false);
        GUI.OpenWindow("NAME_ERROR");
        GUI.SetActiveControl(e);
        // The name was refused: what follows in the chain must not take it.
        return false;
    }
    // A good name: the rest of the chain creates the profile and opens the editor.
    return true;
}

bool CreatePlayer(void* sender, const char* kind)
{
    group* env = MenuSenderEnvironment(sender);
    ctrl_edit* e = NameEdit(env);
    if (!e) return false;
    const char* name = e->buffer;
    if (!name[0])
    {
        // The window says why, whichever name window asked before.
        if (ctrl_text* t = SlotAs<ctrl_text>(NAME_ERROR, slot::NAME_ERROR::MESSAGE))
            t->SetText(TXT.FindTextKey("NO_ENTER_NAME"), false);
        GUI.OpenWindow("NAME_ERROR");
        return false;
    }
    // New profiles are always human profiles, whichever list the profile window showed last.
    if (NameInList(name, PLAYER_LIST_HUMANS))
    {
        GUI.OpenWindow("NAME_EXISTS_ERROR");
        return false;
    }
    tPlayersInfo& info = GAME.players;
    info.CreateTempPlayer(PLAYER_LIST_HUMANS);
    ctrl_radiobut* female =
        dynamic_cast<ctrl_radiobut*>(env->FindControl(slot::ENTER_YOUR_NAME::GENDER_FEMALE));
    int sex = female && female->selected ? 1 : 0;
    tQuandrixPlayer* p = info.GetTempPlayer(sex);
    InitPlayer(p, sex, name);
    RandomizePlayer(p);
    info.AddTempPlayer(sex, PLAYER_LIST_HUMANS);
    info.DestroyTempPlayer(1 - sex);
    if (kind && std::strcmp(kind, "FIRST") == 0) info.SetSelectedPlayer(p);
    info.edited = p;
    p->start_date.SetDate();
    AssignPuzzles(p);
    GAME.Save();
    return true;
}

bool InitTwoPlayersError(void*, const char*)
{
    int humans = GAME.players.GetNoPlayers(PLAYER_LIST_HUMANS);
    if (humans == 1)
        SetSlotText(CREATE_TWO_PLAYERS_ERROR, slot::CREATE_TWO_PLAYERS_ERROR::MESSAGE,
                    MenuFirstLine("ERR_CREATE_TWO_PLAYERS"));
    else if (humans == 2)
        SetSlotText(CREATE_TWO_PLAYERS_ERROR, slot::CREATE_TWO_PLAYERS_ERROR::MESSAGE,
                    MenuFirstLine("ERR_CREATE_ONE_PLAYER"));
    return true;
}
