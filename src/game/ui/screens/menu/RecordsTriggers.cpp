// The high-score, statistics and trophy windows' triggers.
#include "game/ui/screens/menu/RecordsTriggers.h"

#include <climits>
#include <cstdio>

#include "engine/Res.h"
#include "engine/Txt.h"
#include "engine/ctrl_list.h"
#include "engine/ctrl_text.h"
#include "game/profile/Game.h"
#include "game/ui/GuiElements.h"
#include "game/ui/GuiSlots.h"
#include "game/ui/screens/menu/MenuCommon.h"
#include "game/ui/controls/ctrl_animation.h"
#include "game/ui/controls/ctrl_picture.h"
#include "game/ui/controls/ctrl_trophy.h"

int global_index = -1;

namespace
{
// One trophy control and one picture per trophy id.
static_assert(slot::TROPHIES_POPUP::AWARD_COUNT == TROPHY_COUNT &&
                  slot::TROPHIES_POPUP::PICTURE_COUNT == TROPHY_COUNT,
              "the trophies window shows every trophy");

// The texts the high-score and statistics pages show (the pages' list controls only borrow them).
text* s_names = nullptr;
text* s_dates = nullptr;
text* s_money = nullptr;
text* s_stats = nullptr;

// Gives a list text control (a text or a list control) a text it does not own.
void ShowListText(void** record, unsigned n, text* t)
{
    control* c = SlotControl(record, n);
    if (ctrl_text* tc = dynamic_cast<ctrl_text*>(c))
        tc->SetText(t, false);
    else if (ctrl_list* lc = dynamic_cast<ctrl_list*>(c))
        lc->SetText(t, false);
}

// Replaces a kept text by a new one: the controls take the new one before the old one is freed.
void ReplaceKept(text*& kept, text* fresh, void** record, unsigned n)
{
    ShowListText(record, n, fresh);
    delete kept;
    kept = fresh;
}

// Shows or hides slots first to last of a record.
void ShowRange(void** record, unsigned first, unsigned last, bool show)
{
    for (unsigned n = first; n <= last; ++n)
        ShowSlot(record, n, show);
}

// A float truncated into the int range.
int Truncated(float v)
{
    if (!(v == v)) return 0;
    if (v >= (float)INT_MAX) return INT_MAX;
    if (v <= (float)INT_MIN) return INT_MIN;
    return (int)v;
}

// "$" and the money text of an amount.
const char* DollarText(long long amount)
{
    static char out[160];
    std::snprintf(out, sizeof out, "$%s", MenuCashConvert(amount));
    return out;
}

// The profile a high-score entry names, or null when that profile does not exist.
tQuandrixPlayer* EntryPlayer(const tPlayerHighScore& e)
{
    if (e.player_list < 0) return nullptr;
    return GAME.players.GetPlayer(e.player_index < 0 ? -2 : e.player_index, e.player_list);
}

// A name for display ("" for none).
const char* NameOf(const tQuandrixPlayer* p)
{
    return p && p->GetName() ? p->GetName() : "";
}

// The avatar at a slot shows a profile looping "avatar_idle_03" without blending (null: none).
void ShowAvatar(void** record, unsigned n, tQuandrixPlayer* p)
{
    if (ctrl_animation* a = SlotAs<ctrl_animation>(record, n))
    {
        a->SetPlayer(p);
        if (p) a->SetAnimation(2, 1, true);
    }
}

// The trophy control of an id, or null for an id outside the window.
ctrl_trophy* TrophyCtrl(int id)
{
    if (id < 0 || id >= TROPHY_COUNT) return nullptr;
    return SlotAs<ctrl_trophy>(TROPHIES_POPUP, slot::TROPHIES_POPUP::AWARD + (unsigned)id);
}

// The selected profile's record of a trophy id, or null when it has not won it.
const tPlayerTrophy* WonTrophy(int id)
{
    tQuandrixPlayer* p = GAME.players.GetSelectedPlayer(0);
    if (!p) return nullptr;
    for (auto* n = p->trophies.First(); n; n = n->next)
        if (n->value.id == id) return &n->value;
    return nullptr;
}

// The records triggers, under their registered names.
const tMenuTrigger kRecordsTriggers[] = {
    {"InitHighScore", InitHighScore},         {"InitMyStats", InitMyStats},
    {"InitTrophiesPopup", InitTrophiesPopup}, {"SelectTrophy", SelectTrophy},
    {"SetTrohyIdle", SetTrohyIdle},           {"PressTrophy", PressTrophy},
};
} // namespace

void RegisterRecordsTriggers()
{
    RegisterMenuTable(kRecordsTriggers, sizeof kRecordsTriggers / sizeof kRecordsTriggers[0]);
}

unsigned RecordsTriggerCount()
{
    return sizeof kRecordsTriggers / sizeof kRecordsTriggers[0];
}

void DisableHighScoreControls(bool hide)
{
    ShowRange(HIGH_SCORE_POPUP, slot::HIGH_SCORE_POPUP::SCORES_HEADING, slot::HIGH_SCORE_POPUP::PLACE_MONEY,
              !hide);
}

void DisableFirstPlayerText(bool hide)
{
    ShowRange(HIGH_SCORE_POPUP, slot::HIGH_SCORE_POPUP::LEADER_NAME, slot::HIGH_SCORE_POPUP::LEADER_DATE,
              !hide);
}

void DisableMyStatsControls(bool hide)
{
    ShowRange(HIGH_SCORE_POPUP, slot::HIGH_SCORE_POPUP::STATS_NAME, slot::HIGH_SCORE_POPUP::STATS_LINES,
              !hide);
}

const char* StatsPlayTime(float minutes)
{
    static char out[64];
    int m = Truncated(minutes);
    if (m < 0) m = 0;
    int hours = m / 60, rest = m % 60;
    std::snprintf(out, sizeof out, "%s%dh : %s%dm", hours < 10 ? "0" : "", hours, rest < 10 ? "0" : "", rest);
    return out;
}

text* BuildMyStatsText(const tQuandrixPlayer* p)
{
    text* t = new text;
    char line[128];
    std::snprintf(line, sizeof line, "%.0f", p->GetParameter(6));
    t->AddLine(line);
    float responses = p->GetParameter(20);
    int percent = responses != 0.0f ? Truncated(p->GetParameter(19) / responses * 100.0f) : 0;
    std::snprintf(line, sizeof line, "%d%s", percent, "%");
    t->AddLine(line);
    t->AddLine(StatsPlayTime(p->GetParameter(9)));
    std::snprintf(line, sizeof line, "%.0f", p->GetParameter(7));
    t->AddLine(line);
    t->AddLine(p->best_category_name);
    std::snprintf(line, sizeof line, "%.0f", p->GetParameter(8));
    t->AddLine(line);
    return t;
}

bool InitHighScore(void*, const char* table)
{
    bool group_play = table && table[0] == '1' && table[1] == 0;
    // The tab of the table shown is the selected one, also when the window opens on the solo table.
    if (ctrl_radiobut* tab =
            SlotAs<ctrl_radiobut>(HIGH_SCORE_POPUP, group_play ? slot::HIGH_SCORE_POPUP::GROUP_TAB
                                                               : slot::HIGH_SCORE_POPUP::SOLO_TAB))
        tab->Select(true);
    DisableMyStatsControls(true);
    DisableHighScoreControls(false);
    DisableFirstPlayerText(true);
    ShowAvatar(HIGH_SCORE_POPUP, slot::HIGH_SCORE_POPUP::AVATAR, nullptr);

    const tPlayerHighScore* entries = GAME.GetHighScoreType(group_play ? 3 : 1);
    text* names = new text;
    text* dates = new text;
    text* money = new text;
    if (entries)
    {
        // A table whose leader's profile no longer exists shows no leader.
        tQuandrixPlayer* leader = entries[0].score > 0 ? EntryPlayer(entries[0]) : nullptr;
        if (leader)
        {
            DisableFirstPlayerText(false);
            SetSlotText(HIGH_SCORE_POPUP, slot::HIGH_SCORE_POPUP::LEADER_MONEY, DollarText(entries[0].score));
            SetSlotText(HIGH_SCORE_POPUP, slot::HIGH_SCORE_POPUP::LEADER_NAME, NameOf(leader));
            SetSlotText(HIGH_SCORE_POPUP, slot::HIGH_SCORE_POPUP::LEADER_DATE,
                        entries[0].date.ReturnConvertedDate());
            ShowAvatar(HIGH_SCORE_POPUP, slot::HIGH_SCORE_POPUP::AVATAR, leader);
        }
        for (int i = 1; i < HIGHSCORE_ENTRIES; ++i)
        {
            const tPlayerHighScore& e = entries[i];
            tQuandrixPlayer* p = e.score > 0 ? EntryPlayer(e) : nullptr;
            if (!p) continue;
            names->AddLine(NameOf(p));
            dates->AddLine(e.date.ReturnConvertedDate());
            money->AddLine(MenuCashConvert(e.score));
        }
    }
    ReplaceKept(s_names, names, HIGH_SCORE_POPUP, slot::HIGH_SCORE_POPUP::PLACE_NAMES);
    ReplaceKept(s_dates, dates, HIGH_SCORE_POPUP, slot::HIGH_SCORE_POPUP::PLACE_DATES);
    ReplaceKept(s_money, money, HIGH_SCORE_POPUP, slot::HIGH_SCORE_POPUP::PLACE_MONEY);
    return true;
}

bool InitMyStats(void*, const char*)
{
    DisableMyStatsControls(false);
    DisableHighScoreControls(true);
    if (ctrl_radiobut* tab = SlotAs<ctrl_radiobut>(HIGH_SCORE_POPUP, slot::HIGH_SCORE_POPUP::STATS_TAB))
        tab->Select(true);
    tQuandrixPlayer* p = GAME.players.GetSelectedPlayer(0);
    ShowAvatar(HIGH_SCORE_POPUP, slot::HIGH_SCORE_POPUP::AVATAR, p);
    if (!p) return true;
    SetSlotText(HIGH_SCORE_POPUP, slot::HIGH_SCORE_POPUP::STATS_MONEY,
                DollarText(Truncated(p->GetParameter(0))));
    SetSlotText(HIGH_SCORE_POPUP, slot::HIGH_SCORE_POPUP::STATS_NAME, NameOf(p));
    ReplaceKept(s_stats, BuildMyStatsText(p), HIGH_SCORE_POPUP, slot::HIGH_SCORE_POPUP::STATS_LINES);
    return true;
}

bool InitTrophiesPopup(void*, const char*)
{
    int count = GAME.trophies.GetCount();
    for (int id = 0; id < count && id < TROPHY_COUNT; ++id)
    {
        if (ctrl_trophy* t = TrophyCtrl(id)) t->Activate(1);
        if (ctrl_picture* pic =
                SlotAs<ctrl_picture>(TROPHIES_POPUP, slot::TROPHIES_POPUP::PICTURE + (unsigned)id))
            pic->SetPictureState(PICTURE_INACTIVE);
    }
    if (tQuandrixPlayer* p = GAME.players.GetSelectedPlayer(0))
        for (auto* n = p->trophies.First(); n; n = n->next)
        {
            int id = n->value.id;
            if (ctrl_trophy* t = TrophyCtrl(id)) t->Activate(0);
            if (id >= 0 && id < TROPHY_COUNT)
                if (ctrl_picture* pic =
                        SlotAs<ctrl_picture>(TROPHIES_POPUP, slot::TROPHIES_POPUP::PICTURE + (unsigned)id))
                    pic->SetPictureState(PICTURE_ACTIVE);
        }
    ShowSlot(TROPHIES_POPUP, slot::TROPHIES_POPUP::DETAILS_MARK, false);
    return true;
}

bool PressTrophy(void*, const char* id)
{
    global_index = MenuIntParam(id, 0);
    return true;
}

bool SetTrohyIdle(void*, const char* id)
{
    int i = MenuIntParam(id, 0);
    if (i != global_index)
    {
        ctrl_trophy* t = TrophyCtrl(i);
        if (t && t->texture) ShowSlot(TROPHIES_POPUP, slot::TROPHIES_POPUP::DETAILS_MARK, false);
        return true;
    }
    // The pressed trophy keeps its details: the rest of the chain does not run.
    global_index = -1;
    return false;
}

bool SelectTrophy(void*, const char* param)
{
    int id = MenuIntParam(param, 0);
    ShowSlot(TROPHY_DETAILS, slot::TROPHY_DETAILS::NO_TROPHY, false);
    ShowSlot(TROPHY_DETAILS, slot::TROPHY_DETAILS::PANEL, true);
    ctrl_trophy* t = TrophyCtrl(id);
    tTrophies* trophy = GAME.trophies.GetTrophy(id);
    if (!t || !t->texture || !trophy) return true;

    if (control* panel = SlotControl(TROPHY_DETAILS, slot::TROPHY_DETAILS::PANEL))
        if (panel->body) panel->body->rot = rotation(id < 30 ? 360.0f : 180.0f, vertex(0.0f, 0.0f, 1.0f));

    control* marker = SlotControl(TROPHIES_POPUP, slot::TROPHIES_POPUP::DETAILS_MARK);
    if (marker) marker->MoveTo(vertex(t->pos.x + t->dist.x, t->pos.y + t->dist.y, marker->pos.z + t->dist.z));

    ctrl_text* name = SlotAs<ctrl_text>(TROPHY_DETAILS, slot::TROPHY_DETAILS::NAME);
    ctrl_text* description = SlotAs<ctrl_text>(TROPHY_DETAILS, slot::TROPHY_DETAILS::DESCRIPTION);
    if (name)
    {
        name->SetText(trophy->name, false);
        name->RefreshLines();
    }
    if (description)
    {
        description->SetText(trophy->text, false);
        description->RefreshLines();
    }

    // The separator goes halfway between the bottom of the name and the top of the description.
    group* details = RecordEnvironment(TROPHY_DETAILS);
    if (details && name && description)
        if (control* line = details->FindControl(slot::TROPHY_DETAILS::WHITE_LINE))
        {
            float h = TXT.TextHeight(name->text_value, TXT.FindFont("IMPACT_13_37_WHITE"));
            line->MoveTo(vertex(0.0f, (name->pos.y - h + description->pos.y) / 2.0f, 0.0f));
        }

    if (const tPlayerTrophy* won = WonTrophy(id))
    {
        ShowSlot(TROPHY_DETAILS, slot::TROPHY_DETAILS::WON_LABEL, true);
        SetSlotText(TROPHY_DETAILS, slot::TROPHY_DETAILS::WON_DATE, won->won.ReturnConvertedDate());
        MenuPlayEffect("UI_MENU_TRPHY_WON_ON");
    }
    else
    {
        ShowSlot(TROPHY_DETAILS, slot::TROPHY_DETAILS::WON_LABEL, false);
        SetSlotText(TROPHY_DETAILS, slot::TROPHY_DETAILS::WON_DATE, "");
        MenuPlayEffect("UI_MENU_TRPHY_UNWON_ON");
    }
    ShowSlot(TROPHIES_POPUP, slot::TROPHIES_POPUP::DETAILS_MARK, true);
    return true;
}
