// Player profiles, their records' file form and the profile lists.
#include "game/profile/Players.h"

#include <cmath>
#include <cstring>

#include "engine/Utils.h"
#include "game/save/File.h"
#include "game/core/GameLog.h"
#include "game/save/SaveFile.h"

namespace
{
// Reads a date (day, month, year).
bool GetDate(tSaveSource& in, tDate& d)
{
    // Reading stops at the first failure, which can leave the date partly filled; callers give up
    // on the whole load then.
    return GetI32(in, d.day) && GetI32(in, d.month) && GetI32(in, d.year);
}

// Writes a date (day, month, year).
bool PutDate(tSaveSink& out, const tDate& d)
{
    return PutI32(out, d.day) && PutI32(out, d.month) && PutI32(out, d.year);
}

// Resets a date that is no calendar day to all zero; true when it had to.
bool CleanDate(tDate& d)
{
    // The return value lets callers count repairs for the load notes.
    if (IsValidDate(d)) return false;
    d = tDate();
    return true;
}
} // namespace

bool IsValidDate(const tDate& d)
{
    // All zeros stands for no date and must pass, or every unset date would be reported as
    // repaired.
    if (d.day == 0 && d.month == 0 && d.year == 0) return true;
    // Each field is tested against its own range only; the length of the particular month is not
    // considered.
    return d.day >= 1 && d.day <= 31 && d.month >= 1 && d.month <= 12 && d.year >= 0 && d.year <= 9999;
}

// ---------------------------------------------------------------------------------------------------
// tPlayer
// ---------------------------------------------------------------------------------------------------

tPlayer::tPlayer()
{
    // -1 marks a part with no skin or texture chosen.
    for (int p = 0; p < BODY_PARTS; ++p)
        skin[p] = texture[p] = -1;
}

tPlayer::~tPlayer()
{
    delete[] name;
}

void tPlayer::SetName(const char* text)
{
    // Longer names are cut here, so every name set through this method fits the limit that
    // SavePlayer writes.
    if (text && std::strlen(text) > PLAYER_NAME_MAX)
    {
        char cut[PLAYER_NAME_MAX + 1];
        std::memcpy(cut, text, PLAYER_NAME_MAX);
        cut[PLAYER_NAME_MAX] = '\0';
        strcopy(name, cut);
        return;
    }
    strcopy(name, text);
}

void tPlayer::SetSkin(int s, unsigned part)
{
    // The part is unsigned, so a negative number passed in becomes a huge one and is ignored by
    // the same test.
    if (part < BODY_PARTS) skin[part] = s;
}

void tPlayer::SetTexture(int t, unsigned part)
{
    if (part < BODY_PARTS) texture[part] = t;
}

bool tPlayer::SavePlayer(cFile* file) const
{
    if (!file || file->Mode() != 2) return false;
    tFileSink out(file);
    return SavePlayer(out);
}

bool tPlayer::LoadPlayer(cFile* file)
{
    if (!file || file->Mode() != 1) return false;
    tFileSource in(file);
    return LoadPlayer(in);
}

// Writes sex, name length, the name's bytes without a terminator, skeleton, then a skin and
// texture pair for each body part. LoadPlayer reads the same order.
bool tPlayer::SavePlayer(tSaveSink& out) const
{
    // A player without a name is stored with length 0 and no name bytes.
    size_t n = name ? std::strlen(name) : 0;
    if (n > PLAYER_NAME_MAX) n = PLAYER_NAME_MAX; // names are cut when stored; never write a longer one
    if (!PutI32(out, sex) || !PutI32(out, (int32_t)n) || !out.Put(name, n) || !PutI32(out, skeleton))
        return false;
    for (int p = 0; p < BODY_PARTS; ++p)
        if (!PutI32(out, skin[p]) || !PutI32(out, texture[p])) return false;
    return true;
}

bool tPlayer::LoadPlayer(tSaveSource& in, tLoadNotes* notes)
{
    int32_t s, n;
    if (!GetI32(in, s) || !GetI32(in, n)) return false;
    // The length comes from the file, so it is bounded before it is used as a size. The test for
    // negative values must come before the cast to unsigned, which would turn -1 into a huge
    // number.
    if (n < 0 || n > PLAYER_NAME_READ_MAX || (uint64_t)n > in.Left()) return false;
    char text[PLAYER_NAME_MAX + 1];
    size_t keep = (size_t)n < PLAYER_NAME_MAX ? (size_t)n : PLAYER_NAME_MAX;
    // The part of the name that does not fit is skipped, not left behind. With a length 5 over the
    // limit, the limit's worth of bytes is kept and 5 are skipped, so the next read starts at the
    // skeleton.
    if (!in.Get(text, keep) || !Skip(in, (uint64_t)n - keep)) return false;
    text[keep] = '\0';
    if ((size_t)n > keep && notes)
        notes->Add("A player name of %d characters was cut to %d.", (int)n, PLAYER_NAME_MAX);
    SetName(text);
    if (s != 0 && s != 1 && notes) notes->Add("Player \"%s\": sex %d reset to 0.", text, (int)s);
    SetSex(s);
    if (!GetI32(in, skeleton)) return false;
    for (int p = 0; p < BODY_PARTS; ++p)
        if (!GetI32(in, skin[p]) || !GetI32(in, texture[p])) return false;
    return true;
}

// ---------------------------------------------------------------------------------------------------
// tQuandrixPlayerAI
// ---------------------------------------------------------------------------------------------------

tQuandrixPlayerAI::tQuandrixPlayerAI() : base_response_time(0.0f)
{
    parameters.New(AI_PARAMETERS);
}

const char* tQuandrixPlayerAI::GetAIType() const
{
    float d = GetParameter(AI_DIFFICULTY);
    // Converting a NaN or a float outside the int range is undefined, so such values count as
    // level 0. Others lose their fraction: 1.9 gives level 1, "MEDIUM", while 0, 3 or a negative
    // value ends as "EASY".
    int level = (std::isfinite(d) && std::fabs(d) < 1e9f) ? (int)d : 0;
    if (level == 1) return "MEDIUM";
    if (level == 2) return "HARD";
    return "EASY";
}

bool tQuandrixPlayerAI::SaveQuandrixPlayerAI(cFile* file) const
{
    if (!file || file->Mode() != 2) return false;
    tFileSink out(file);
    return SaveQuandrixPlayerAI(out);
}

bool tQuandrixPlayerAI::LoadQuandrixPlayerAI(cFile* file)
{
    if (!file || file->Mode() != 1) return false;
    tFileSource in(file);
    return LoadQuandrixPlayerAI(in);
}

bool tQuandrixPlayerAI::SaveQuandrixPlayerAI(tSaveSink& out) const
{
    // The floats are stored in index order without a count, so changing AI_PARAMETERS or the order
    // of the indexes changes the record's form.
    for (int i = 0; i < AI_PARAMETERS; ++i)
        if (!PutF32(out, GetParameter(i))) return false;
    return true;
}

bool tQuandrixPlayerAI::LoadQuandrixPlayerAI(tSaveSource& in)
{
    for (int i = 0; i < AI_PARAMETERS; ++i)
    {
        float v;
        if (!GetF32(in, v)) return false;
        // Values are taken as they are, NaN included; IsPlayable is the separate test of whether
        // they can be used.
        SetParameter(i, v);
    }
    return true;
}

bool tQuandrixPlayerAI::IsPlayable() const
{
    for (int i = 0; i < AI_PARAMETERS; ++i)
    {
        float v = GetParameter(i);
        // The finite test is needed because a NaN compares false with both limits and would
        // otherwise pass.
        if (!std::isfinite(v) || v < 0.0f || v > 1000.0f) return false;
    }
    // Two parameters have tighter limits: a level of exactly 100 passes, but a greed of exactly
    // 100 does not.
    return GetParameter(AI_LEVEL) <= 100.0f && GetParameter(AI_GREED) < 100.0f;
}

// ---------------------------------------------------------------------------------------------------
// tQuandrixPlayer
// ---------------------------------------------------------------------------------------------------

tQuandrixPlayer::tQuandrixPlayer()
{
    Init();
}

tQuandrixPlayer::tQuandrixPlayer(int t)
{
    Init();
    type = t;
    // Only computer players own an AI object, so ai must be tested before use on any other player.
    if (t == PLAYER_LIST_COMPUTER) ai = new tQuandrixPlayerAI;
}

// Shared by both constructors. The parameter lists get their full size here, before anything sets
// or reads them by index, and the plain arrays are zeroed because they would otherwise hold
// garbage that the save writes out.
void tQuandrixPlayer::Init()
{
    parameters.New(CAREER_PARAMETERS);
    temp_parameters.New(TEMP_PARAMETERS);
    std::memset(used_categories, 0, sizeof used_categories);
    std::memset(category_money, 0, sizeof category_money);
    std::memset(category_sweeps, 0, sizeof category_sweeps);
    std::memset(best_category_name, 0, sizeof best_category_name);
}

tQuandrixPlayer::~tQuandrixPlayer()
{
    delete ai;
}

// Clears what belongs to a single game. Career parameters, trophies and the list of this game's
// trophies are left alone.
void tQuandrixPlayer::ResetTempParameters()
{
    for (int i = 0; i < TEMP_PARAMETERS; ++i)
        SetTempParameter(i, 0.0f);
    ResetCategoryScoreAndSweeps();
    // -1 means no slot chosen, since 0 is an ordinary index.
    chosen_slot = -1;
    wager = 0;
    final_answered = 0;
}

void tQuandrixPlayer::ResetCategoryScoreAndSweeps()
{
    std::memset(category_money, 0, sizeof category_money);
    std::memset(category_sweeps, 0, sizeof category_sweeps);
}

// Returns true only for the first win of an id. Later wins raise repeats on the existing trophy,
// so a trophy won three times has repeats 2, and a repeat win is not added to this game's list.
bool tQuandrixPlayer::AddTrophy(int id)
{
    for (auto* n = trophies.First(); n; n = n->next)
    {
        if (n->value.id == id)
        {
            ++n->value.repeats;
            return false;
        }
    }
    tPlayerTrophy& t = trophies.New();
    t.id = id;
    t.repeats = 0;
    t.won.SetDate();
    // This list holds the address of the entry inside trophies, not a copy, so an entry must leave
    // this list before it is removed from trophies.
    trophies_this_game.New(&t);
    return true;
}

void tQuandrixPlayer::DeleteTrophy(int i)
{
    if (i < 0 || (uint32_t)i >= trophies.Count()) return;
    // The address is taken while the trophy still exists, to find it in this game's list. That
    // search runs from the end down, so a deletion does not shift positions still to be visited.
    tPlayerTrophy* victim = &trophies[i];
    // A trophy of this game that goes must not stay listed as one.
    for (int k = (int)trophies_this_game.Count() - 1; k >= 0; --k)
        if (trophies_this_game[k] == victim) trophies_this_game.Delete(k);
    trophies.Delete(i);
}

// Keeps pointer, index and list of one opponent slot in step, so the three should be changed
// together through here. The list number is taken from the player's type, which must therefore
// match the list the player is in; a null player sets index and list to -1.
void tQuandrixPlayer::SetOpponent(int k, tQuandrixPlayer* player, int index)
{
    if (k != 1 && k != 2) return;
    tQuandrixPlayer*& who = k == 1 ? opponent1 : opponent2;
    int32_t& idx = k == 1 ? opponent1_index : opponent2_index;
    int32_t& lst = k == 1 ? opponent1_list : opponent2_list;
    who = player;
    if (player)
    {
        idx = index;
        lst = player->type;
    }
    else
        idx = lst = -1;
}

void tQuandrixPlayer::SetPuzzleElement(int year, int day, const tPuzzleOfTheDay& record)
{
    // Both indexes are checked because they address a fixed array; a day outside the calendar is
    // ignored.
    if (year < 0 || year >= CALENDAR_YEARS || day < 0 || day >= CALENDAR_DAYS) return;
    tPuzzleOfTheDay& e = calendar[year][day];
    // The category is deliberately absent from the copied fields: the calendar day keeps the one
    // it already has.
    e.score = record.score;
    e.played = record.played;
    e.result = record.result;
    e.tile = record.tile;
}

bool tQuandrixPlayer::SaveQuandrixPlayer(cFile* file) const
{
    if (!file || file->Mode() != 2) return false;
    tFileSink out(file);
    return SaveQuandrixPlayer(out);
}

bool tQuandrixPlayer::LoadQuandrixPlayer(cFile* file)
{
    if (!file || file->Mode() != 1) return false;
    tFileSource in(file);
    return LoadQuandrixPlayer(in);
}

// The type is written before the parts that depend on it, because the loader uses it to decide
// what follows. A computer record ends after its AI floats; a human record goes on with
// categories, trophies, calendar, dates, opponents and best category.
bool tQuandrixPlayer::SaveQuandrixPlayer(tSaveSink& out) const
{
    if (!SavePlayer(out) || !PutI32(out, type)) return false;
    // Career parameters are held as floats but stored as 32-bit integers, so a fraction does not
    // survive a save and load.
    for (int i = 0; i < CAREER_PARAMETERS; ++i)
        if (!PutI32(out, ClampToInt32(GetParameter(i)))) return false;
    if (type == PLAYER_LIST_COMPUTER)
    {
        if (ai) return ai->SaveQuandrixPlayerAI(out);
        tQuandrixPlayerAI zero; // a computer record always carries its 7 floats
        return zero.SaveQuandrixPlayerAI(out);
    }
    if (!out.Put(used_categories, sizeof used_categories)) return false;
    // The count comes first, then 20 bytes for each trophy: id, repeats and the three date
    // numbers. The loader's size check relies on that 20.
    if (!PutI32(out, (int32_t)trophies.Count())) return false;
    for (auto* n = trophies.First(); n; n = n->next)
    {
        if (!PutI32(out, n->value.id) || !PutI32(out, n->value.repeats) || !PutDate(out, n->value.won))
            return false;
    }
    // The calendar has no stored size: 28 bytes for each day, years outside and days inside.
    // Changing either dimension changes the file form.
    for (int y = 0; y < CALENDAR_YEARS; ++y)
    {
        for (int d = 0; d < CALENDAR_DAYS; ++d)
        {
            const tPuzzleOfTheDay& e = calendar[y][d];
            if (!PutI32(out, e.category) || !PutI32(out, e.score) || !PutDate(out, e.played) ||
                !PutI32(out, e.result) || !PutI32(out, e.tile))
                return false;
        }
    }
    // Opponents are stored as index and list, since pointers mean nothing in a file;
    // ResolveOpponents turns them back into pointers.
    if (!PutDate(out, start_date) || !PutI32(out, opponent1_index) || !PutI32(out, opponent2_index) ||
        !PutI32(out, opponent1_list) || !PutI32(out, opponent2_list))
        return false;
    // The name always takes 64 bytes, whatever its length, so the score after it stays at a fixed
    // distance.
    char best[64];
    std::memset(best, 0, sizeof best);
    std::memcpy(best, best_category_name, 63); // the last byte stays the terminator
    return out.Put(best, sizeof best) && PutF32(out, best_category_score);
}

// Reads what SaveQuandrixPlayer wrote, in the same order. Read errors and impossible counts return
// false and leave the player partly filled, so the caller must not use it; single values out of
// range are repaired, counted and noted, and loading goes on.
bool tQuandrixPlayer::LoadQuandrixPlayer(tSaveSource& in, tLoadNotes* notes)
{
    if (!LoadPlayer(in, notes) || !GetI32(in, type)) return false;
    for (int i = 0; i < CAREER_PARAMETERS; ++i)
    {
        int32_t v;
        if (!GetI32(in, v)) return false;
        SetParameter(i, (float)v);
    }
    // The name is known by now, so the notes can use it; the pointer holds as long as the name is
    // not set again.
    const char* who = GetName() ? GetName() : "";
    if (type == PLAYER_LIST_COMPUTER)
    {
        // The constructor may already have made an AI object, which would leak if it were just
        // replaced.
        delete ai;
        ai = new tQuandrixPlayerAI;
        return ai->LoadQuandrixPlayerAI(in);
    }
    if (!in.Get(used_categories, sizeof used_categories)) return false;
    int32_t t;
    // Rejects a count that the remaining bytes cannot hold before the loop starts: 1000 trophies
    // need 20000 bytes. The product is computed in 64 bits so that a large count cannot wrap round
    // and pass.
    if (!GetI32(in, t) || t < 0 || (uint64_t)t * 20 > in.Left()) return false;
    trophies.DeleteAll();
    // This list points into trophies, so it has to be emptied along with it.
    trophies_this_game.DeleteAll();
    int dropped = 0, dates = 0;
    for (int32_t k = 0; k < t; ++k)
    {
        tPlayerTrophy tr;
        if (!GetI32(in, tr.id) || !GetI32(in, tr.repeats) || !GetDate(in, tr.won)) return false;
        // The trophy's 20 bytes have already been read, so dropping it does not disturb the
        // position of the next one.
        if (tr.id < 0 || tr.id >= TROPHY_IDS)
        {
            ++dropped;
            continue;
        }
        if (tr.repeats < 0)
        {
            tr.repeats = 0;
            // One counter serves both repairs, so a trophy with a negative repeat count and a bad
            // date adds 2.
            ++dates;
        }
        if (CleanDate(tr.won)) ++dates;
        trophies.New(tr);
    }
    int calendar_fixes = 0;
    for (int y = 0; y < CALENDAR_YEARS; ++y)
    {
        for (int d = 0; d < CALENDAR_DAYS; ++d)
        {
            tPuzzleOfTheDay& e = calendar[y][d];
            if (!GetI32(in, e.category) || !GetI32(in, e.score) || !GetDate(in, e.played) ||
                !GetI32(in, e.result) || !GetI32(in, e.tile))
                return false;
            // However many fields of a day are repaired, the day counts once. The score is
            // accepted as read.
            bool bad = false;
            // -1 stands for no category, so it is allowed and is also the value that a bad one
            // gets; tile works the same way, while result falls back to 0.
            if (e.category < -1 || e.category > 779) e.category = -1, bad = true;
            if (e.result < 0 || e.result > 2) e.result = 0, bad = true;
            if (e.tile < -1 || e.tile > 4) e.tile = -1, bad = true;
            if (CleanDate(e.played)) bad = true;
            if (bad) ++calendar_fixes;
        }
    }
    if (!GetDate(in, start_date) || !GetI32(in, opponent1_index) || !GetI32(in, opponent2_index) ||
        !GetI32(in, opponent1_list) || !GetI32(in, opponent2_list))
        return false;
    bool start_fixed = CleanDate(start_date);
    if (!in.Get(best_category_name, sizeof best_category_name) || !GetF32(in, best_category_score))
        return false;
    // The save always writes 0 in the last byte, so anything else shows a damaged name. Setting
    // the terminator afterwards keeps later string reads inside the array.
    bool name_fixed = best_category_name[63] != '\0';
    best_category_name[63] = '\0';
    // A NaN or infinite score would upset later comparisons, so it becomes 0.
    bool score_fixed = !std::isfinite(best_category_score);
    if (score_fixed) best_category_score = 0.0f;
    if (notes)
    {
        if (dropped) notes->Add("Player \"%s\": %d trophies with an unknown id were dropped.", who, dropped);
        if (dates) notes->Add("Player \"%s\": %d trophy dates or counts were reset.", who, dates);
        if (calendar_fixes) notes->Add("Player \"%s\": %d calendar days were reset.", who, calendar_fixes);
        if (start_fixed) notes->Add("Player \"%s\": the start date was reset.", who);
        if (name_fixed || score_fixed) notes->Add("Player \"%s\": the best category was cleaned.", who);
    }
    return true;
}

// ---------------------------------------------------------------------------------------------------
// tPlayersInfo
// ---------------------------------------------------------------------------------------------------

tPlayersInfo::tPlayersInfo()
{
    selected[0] = selected[1] = selected[2] = nullptr;
    temp[0] = temp[1] = nullptr;
    // List 0 holds the human players and list 1 the computer players; a player's type is the
    // number of its list.
    lists.New(2);
}

tPlayersInfo::~tPlayersInfo()
{
    // The temporary players are in neither list, so deleting the lists would not free them.
    DestroyTempPlayer(2);
    DeleteAll(0);
    DeleteAll(1);
}

list<tQuandrixPlayer*>* tPlayersInfo::List(int l)
{
    // -1 selects the default list. Any other negative number becomes a huge unsigned one and fails
    // the range test, so callers get null.
    uint32_t i = l == -1 ? default_list : (uint32_t)l;
    return i < lists.Count() ? &lists[i] : nullptr;
}

const list<tQuandrixPlayer*>* tPlayersInfo::List(int l) const
{
    uint32_t i = l == -1 ? default_list : (uint32_t)l;
    return i < lists.Count() ? &lists[i] : nullptr;
}

tQuandrixPlayer* tPlayersInfo::GetPlayer(int i, int l)
{
    auto* L = List(l);
    if (!L || L->Count() == 0) return nullptr;
    // -1 asks for the first player. Code that uses -1 for "none" must test for it before calling.
    if (i == -1) i = 0;
    if (i < 0 || (uint32_t)i >= L->Count()) return nullptr;
    return (*L)[i];
}

int tPlayersInfo::GetNoPlayers(int l) const
{
    auto* L = List(l);
    return L ? (int)L->Count() : 0;
}

int tPlayersInfo::GetPlayerPos(const tQuandrixPlayer* player) const
{
    if (!player) return -1;
    auto* L = List(player->type);
    // The negative type is refused because List would take -1 as the default list and search the
    // wrong place.
    if (!L || player->type < 0) return -1;
    for (auto* n = L->First(); n; n = n->next)
        if (n->value == player) return n->index;
    return -1;
}

tQuandrixPlayer* tPlayersInfo::GetPlayerByName(const char* name, int l)
{
    auto* L = List(l);
    if (!L || !name) return nullptr;
    // The comparison is exact, including case, and the first match wins; players without a name
    // are passed over.
    for (auto* n = L->First(); n; n = n->next)
        if (n->value->GetName() && std::strcmp(n->value->GetName(), name) == 0) return n->value;
    return nullptr;
}

void tPlayersInfo::AddPlayer(tQuandrixPlayer* player, int l)
{
    auto* L = List(l);
    if (!L)
    {
        // The list takes ownership of the player, so when there is no such list the player is
        // deleted here. The caller must not use the pointer after passing a bad list number.
        delete player;
        return;
    }
    if (player) L->New(player);
}

// Removes and frees one player after clearing the pointers to it in the selection, the edited
// player and the opponents of both lists. It does not move the opponent indexes of players behind
// it; RefreshOpponents does that and has to run before, while the player is still in its place.
void tPlayersInfo::DeletePlayer(int i, int l)
{
    auto* L = List(l);
    // Unlike GetPlayer, -1 does not mean the first player here, so a missing selection deletes
    // nobody.
    if (!L || i < 0 || (uint32_t)i >= L->Count()) return;
    tQuandrixPlayer* p = (*L)[i];
    for (int k = 0; k < 3; ++k)
        if (selected[k] == p) selected[k] = nullptr;
    if (edited == p) edited = nullptr;
    // RefreshOpponents runs first in the normal removal; a removal without it (or of a computer
    // player, which humans may have as opponent) must still not leave a dangling opponent.
    for (uint32_t l2 = 0; l2 < lists.Count(); ++l2)
    {
        for (auto* n = lists[l2].First(); n; n = n->next)
        {
            if (n->value->opponent1 == p) n->value->SetOpponent(1, nullptr, -1);
            if (n->value->opponent2 == p) n->value->SetOpponent(2, nullptr, -1);
        }
    }
    // The list entry holds only a pointer, so removing it does not free the player; the delete
    // that follows does.
    L->Delete(i);
    delete p;
}

void tPlayersInfo::DeleteAll(int l)
{
    auto* L = List(l);
    if (!L) return;
    for (auto* n = L->First(); n; n = n->next)
    {
        // Pointers to a player are cleared before it is freed, so neither the selection nor the
        // edited player refers to freed memory.
        for (int k = 0; k < 3; ++k)
            if (selected[k] == n->value) selected[k] = nullptr;
        if (edited == n->value) edited = nullptr;
        delete n->value;
    }
    L->DeleteAll();
}

void tPlayersInfo::CreateTempPlayer(int type)
{
    // Any earlier pair is freed first, since the pointers are about to be overwritten.
    DestroyTempPlayer(2);
    // The list number doubles as the player type, so with -1 the new players get the type of the
    // default list and AI objects if that is the computer list.
    int t = type == -1 ? (int)default_list : type;
    temp[0] = new tQuandrixPlayer(t);
    temp[1] = new tQuandrixPlayer(t);
}

void tPlayersInfo::AddTempPlayer(int k, int l)
{
    if ((k != 0 && k != 1) || !temp[k]) return;
    AddPlayer(temp[k], l);
    // Ownership has passed to AddPlayer, which either stored or deleted the player. Without this,
    // DestroyTempPlayer would free it a second time.
    temp[k] = nullptr;
}

void tPlayersInfo::DestroyTempPlayer(int which)
{
    for (int k = 0; k < 2; ++k)
    {
        // 0 or 1 frees that one player and 2 frees both; an empty slot is harmless because
        // deleting null does nothing.
        if (which == k || which == 2)
        {
            if (edited == temp[k]) edited = nullptr;
            delete temp[k];
            temp[k] = nullptr;
        }
    }
}

// Copies appearance, name and AI settings only. Career parameters, trophies, calendar and
// opponents of the target stay as they are, and its skeleton is set to 0, not copied.
void tPlayersInfo::CopyPlayerProperties(const tQuandrixPlayer* from, tQuandrixPlayer* to)
{
    if (!from || !to || from == to) return;
    to->SetSkeleton(0);
    to->SetSex(from->GetSex());
    to->SetName(from->GetName());
    for (int p = 0; p < BODY_PARTS; ++p)
    {
        to->SetSkin(from->GetSkin(p), p);
        to->SetTexture(from->GetTexture(p), p);
    }
    // AI settings are copied only between two computer players; a human player on either side has
    // no AI object.
    if (from->ai && to->ai)
        for (int i = 0; i < AI_PARAMETERS; ++i)
            to->ai->SetParameter(i, from->ai->GetParameter(i));
}

// Prepares the removal of player i: opponents that point to it are cleared and indexes behind it
// move down by one. Removing index 2 turns an opponent index 3 into 2 and leaves 1 unchanged. Run
// it once for each removal, since a second run would shift the indexes again.
void tPlayersInfo::RefreshOpponents(int i, int l)
{
    auto* L = List(l);
    if (!L || i < 0 || (uint32_t)i >= L->Count()) return;
    // Opponents store a real list number, so -1 has to be turned into one before the comparison
    // below.
    int list_no = l == -1 ? (int)default_list : l;
    tQuandrixPlayer* victim = (*L)[i];
    for (auto* n = L->First(); n; n = n->next)
    {
        tQuandrixPlayer* p = n->value;
        for (int k = 1; k <= 2; ++k)
        {
            tQuandrixPlayer* who = k == 1 ? p->opponent1 : p->opponent2;
            // A reference, so that the decrement below changes the player's own field.
            int32_t& idx = k == 1 ? p->opponent1_index : p->opponent2_index;
            int32_t lst = k == 1 ? p->opponent1_list : p->opponent2_list;
            if (who == victim)
                p->SetOpponent(k, nullptr, -1);
            else if (lst == list_no && idx > i)
                --idx;
        }
    }
}

// Rebuilds the opponent pointers from the stored index and list after loading. Both lists must be
// complete and in their saved order first, or an index finds nobody or the wrong player.
void tPlayersInfo::ResolveOpponents(tLoadNotes* notes)
{
    auto* L = List(PLAYER_LIST_HUMANS);
    if (!L) return;
    for (auto* n = L->First(); n; n = n->next)
    {
        tQuandrixPlayer* p = n->value;
        for (int k = 1; k <= 2; ++k)
        {
            int32_t idx = k == 1 ? p->opponent1_index : p->opponent2_index;
            int32_t lst = k == 1 ? p->opponent1_list : p->opponent2_list;
            // Both at -1 is the normal form of "no opponent", so it is cleared without a note.
            if (idx == -1 && lst == -1)
            {
                p->SetOpponent(k, nullptr, -1);
                continue;
            }
            // The ranges are tested first because GetPlayer gives -1 a meaning of its own: index
            // -1 with list 0 would otherwise yield the first human player.
            tQuandrixPlayer* who = (idx >= 0 && (lst == 0 || lst == 1)) ? GetPlayer(idx, lst) : nullptr;
            if (!who && notes)
                notes->Add("Player \"%s\": opponent %d (index %d, list %d) does not exist and was cleared.",
                           p->GetName() ? p->GetName() : "", k, (int)idx, (int)lst);
            p->SetOpponent(k, who, who ? idx : -1);
        }
    }
}
