// The game object: loading and saving the settings and profile files, the default high scores, the
// high-score rules, the category-name table and the data loaded after the intro.
#include "game/profile/Game.h"

#include <tinyxml.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "characters/CharSys.h"
#include "engine/FileSys.h"
#include "engine/Utils.h"
#include "engine/Video.h"
#include "game/profile/AIPlayers.h"
#include "game/profile/Category.h"
#include "game/save/File.h"
#include "game/save/SaveFile.h"
#include "platform/Win32.h"

cGame GAME;

namespace
{
// Most computer-type records a profile file may hold (the game itself writes none).
constexpr int kMaxComputerRecords = 64;

// Reads one category-table text: a length byte (at most 127), then length + 1 bytes with the
// terminator. The text stops at its first NUL.
// Tells the player that a save file could not be written: the log always has it (through the alert
// log), the "ERROR!" alert shows while windowed.
void ReportSaveFailure(const char* which, const std::string& path)
{
    char text[1400];
    std::snprintf(text, sizeof text, "The %s file %s could not be written.", which, path.c_str());
    MessageBoxA(nullptr, text, "ERROR!", 0);
}

bool GetCategoryText(tSaveSource& in, std::string& out)
{
    uint8_t k;
    if (!in.Get(&k, 1) || k > CATEGORY_TEXT_MAX) return false;
    char buffer[CATEGORY_TEXT_MAX + 2];
    std::memset(buffer, 0, sizeof buffer);
    if (!in.Get(buffer, (size_t)k + 1)) return false;
    buffer[k] = '\0';
    out = buffer;
    return true;
}

// Writes one category-table text: length (cut to 127), the text and its terminator; null gives 0.
bool PutCategoryText(tSaveSink& out, const char* text)
{
    size_t n = text ? std::strlen(text) : 0;
    if (n > CATEGORY_TEXT_MAX) n = CATEGORY_TEXT_MAX;
    uint8_t k = (uint8_t)n;
    const char zero = '\0';
    return out.Put(&k, 1) && out.Put(text, n) && out.Put(&zero, 1);
}

// A heap copy of text cut to CATEGORY_TEXT_MAX characters (null for null or empty).
char* CopyCategoryText(const char* text)
{
    char* copy = nullptr;
    if (!text) return copy;
    std::string cut(text, std::min(std::strlen(text), (size_t)CATEGORY_TEXT_MAX));
    strcopy(copy, cut.c_str());
    return copy;
}
} // namespace

// ---------------------------------------------------------------------------------------------------
// Profile file parsing
// ---------------------------------------------------------------------------------------------------

tProfileFileData::~tProfileFileData()
{
    for (tQuandrixPlayer* p : humans)
        delete p;
}

bool ParseProfileFile(const uint8_t* bytes, size_t size, tProfileFileData& out, tLoadNotes* notes)
{
    tMemorySource in(bytes, size);
    int32_t h;
    if (!GetI32(in, h) || !GetI32(in, out.selected) || !GetI32(in, out.category_count)) return false;
    // Every record takes at least 212 bytes (a computer record), the high scores 960.
    if (h < 0 || (uint64_t)h * 212 + HIGHSCORE_FILE_SIZE > in.Left()) return false;
    if (out.category_count < 0 || out.category_count > GAME_CATEGORIES) return false;
    for (int32_t c = 0; c < out.category_count; ++c)
        if (!GetCategoryText(in, out.keys[c]) || !GetCategoryText(in, out.names[c])) return false;
    // The game writes only human records here; a short computer record still costs a whole profile
    // in memory, so a file made of many of them is refused rather than exhausting memory.
    int computer_records = 0;
    for (int32_t k = 0; k < h; ++k)
    {
        tQuandrixPlayer* p = new tQuandrixPlayer;
        out.humans.push_back(p);
        if (!p->LoadQuandrixPlayer(in, notes)) return false;
        if (p->type == PLAYER_LIST_COMPUTER && ++computer_records > kMaxComputerRecords) return false;
    }
    if (!out.scores.Load(in)) return false;
    if (in.Left() > 0 && notes)
        notes->Add("The profile file has %llu unknown bytes at its end; they were ignored.",
                   (unsigned long long)in.Left());
    return true;
}

// ---------------------------------------------------------------------------------------------------
// cGame
// ---------------------------------------------------------------------------------------------------

cGame::cGame()
    : save_path(nullptr), music(nullptr), quit(0), board_fill(nullptr), popup_may_close(0),
      exit_menu_may_open(0), play_time(0.0f), no_profile_file(0), data_loaded(false), save_read_only(false)
{
}

cGame::~cGame()
{
    ReleaseCategories();
    delete[] save_path;
}

void cGame::SetSavePath(const char* path)
{
    strcopy(save_path, path);
}

std::string cGame::SavePath(const char* name) const
{
    return std::string(GetSavePath()) + name;
}

void cGame::ReleaseCategories()
{
    for (tCategoryName& c : categories)
    {
        delete[] c.key;
        delete[] c.name;
        c.key = c.name = nullptr;
    }
}

bool cGame::Load()
{
    load_notes.Clear();
    LoadSettingsFile();
    // Computer players come from the working folder, never the user-file folder; their problems are
    // only logged (the file is shipped data).
    players.SetSelectedPlayer(nullptr, 0);
    players.DeleteAll(PLAYER_LIST_COMPUTER);
    tLoadNotes ai_notes;
    LoadAIPlayers(AI_PLAYERS_FILE, players, &ai_notes);
    LoadProfileFile();
    return true;
}

void cGame::LoadSettingsFile()
{
    std::string path = SavePath(SETTINGS_FILE);
    cFile file(path.c_str(), 1);
    if (settings.LoadSettings(&file)) return;
    // No whole main file: a whole backup is the last settings written.
    std::string bak = path + ".bak";
    cFile backup(bak.c_str(), 1);
    if (backup.Mode() == 1 && settings.LoadSettings(&backup))
        GameLogf("The settings were read from %s.", bak.c_str());
}

void cGame::LoadProfileFile()
{
    players.DeleteAll(PLAYER_LIST_HUMANS);
    players.SetSelectedPlayer(nullptr, 0);
    high_scores.Reset();
    no_profile_file = 0;
    std::string main_path = SavePath(PROFILE_FILE);
    std::string candidates[2] = {main_path, main_path + ".bak"};
    for (int i = 0; i < 2; ++i)
    {
        const std::string& path = candidates[i];
        std::vector<uint8_t> bytes;
        eReadResult r = ReadWholeFile(path, bytes, PROFILE_MAX_BYTES);
        if (r == READ_MISSING) continue;
        if (r == READ_FAILED)
        {
            load_notes.Add("The profile file %s could not be read.", path.c_str());
            continue;
        }
        tProfileFileData data;
        tLoadNotes record_notes;
        if (ParseProfileFile(bytes.data(), bytes.size(), data, &record_notes))
        {
            if (i == 1) load_notes.Add("The profiles were restored from the backup %s.", path.c_str());
            load_notes.Merge(record_notes);
            UseProfileFile(data);
            return;
        }
        std::string moved;
        if (RenameAside(path, &moved))
            load_notes.Add("The profile file %s is damaged; it was moved to %s and not used.", path.c_str(),
                           moved.c_str());
        else
            load_notes.Add("The profile file %s is damaged and was not used (it could not be moved aside).",
                           path.c_str());
    }
    // No usable profile file: no humans, a rebuilt category table, default high scores at Start.
    ReleaseCategories();
    LoadAllCategories();
    no_profile_file = 1;
}

void cGame::UseProfileFile(tProfileFileData& data)
{
    ReleaseCategories();
    if (data.category_count == 0)
        LoadAllCategories();
    else
        for (int32_t c = 0; c < data.category_count; ++c)
        {
            categories[c].key = CopyCategoryText(data.keys[c].c_str());
            categories[c].name = CopyCategoryText(data.names[c].c_str());
        }
    for (tQuandrixPlayer*& p : data.humans)
    {
        if (p->type != PLAYER_LIST_HUMANS)
        {
            load_notes.Add("Player \"%s\" in the profile file had type %d; it is a human profile again.",
                           p->GetName() ? p->GetName() : "", (int)p->type);
            p->type = PLAYER_LIST_HUMANS;
            delete p->ai;
            p->ai = nullptr;
        }
        players.AddPlayer(p, PLAYER_LIST_HUMANS);
        p = nullptr;
    }
    data.humans.clear();
    int h = players.GetNoPlayers(PLAYER_LIST_HUMANS);
    if (h > 0)
    {
        int sel = data.selected;
        if (sel < -1 || sel >= h)
        {
            load_notes.Add("The selected profile %d does not exist; the first one is selected.", (int)sel);
            sel = -1;
        }
        players.SetSelectedPlayer(players.GetPlayer(sel, PLAYER_LIST_HUMANS), 0);
    }
    high_scores = data.scores;
    high_scores.CleanReferences(players, &load_notes);
    players.ResolveOpponents(&load_notes);
}

bool cGame::LoadAllCategories()
{
    for (int id = 0; id < GAME_CATEGORIES; ++id)
    {
        char label[32];
        Puzzle::GetCategNameByID(label, id);
        Category record; // a fresh record: a file that fails leaves nothing of another category
        delete[] categories[id].key;
        delete[] categories[id].name;
        categories[id].key = categories[id].name = nullptr;
        if (!record.Load(label)) continue; // unavailable: no key, so no calendar day offers it
        categories[id].key = CopyCategoryText(label);
        categories[id].name = CopyCategoryText(record.name);
    }
    return true;
}

bool cGame::Start()
{
    LoadGameVars();
    play_time = 0.0f;
    return true;
}

bool cGame::LoadGameVars()
{
    unsigned long id = FILESYS.GetFileId("GAME");
    TiXmlDocument doc;
    if (!id || !FILESYS.LoadXML((int)id, &doc)) return false;
    ai_high_scores.Load(&doc, &players);
    if (no_profile_file) InitHighScore();
    return true;
}

void cGame::Loop()
{
    play_time += std::min(VIDEO.ref_frame_time, VIDEO.frame_time);
}

bool cGame::SaveSettingsFile()
{
    tMemorySink out;
    if (!settings.SaveSettings(out)) return false;
    std::string path = SavePath(SETTINGS_FILE);
    if (AtomicWriteFile(path, out.bytes)) return true;
    ReportSaveFailure("settings", path);
    return false;
}

bool cGame::SaveProfileFile()
{
    tMemorySink out;
    int h = players.GetNoPlayers(PLAYER_LIST_HUMANS);
    tQuandrixPlayer* sel = players.GetSelectedPlayer(0);
    int32_t sel_pos = sel && sel->type == PLAYER_LIST_HUMANS ? players.GetPlayerPos(sel) : -1;
    bool ok = PutI32(out, h) && PutI32(out, sel_pos) && PutI32(out, GAME_CATEGORIES);
    for (int c = 0; ok && c < GAME_CATEGORIES; ++c)
        ok = PutCategoryText(out, categories[c].key) && PutCategoryText(out, categories[c].name);
    for (int k = 0; ok && k < h; ++k)
        ok = players.GetPlayer(k, PLAYER_LIST_HUMANS)->SaveQuandrixPlayer(out);
    ok = ok && high_scores.Save(out);
    std::string path = SavePath(PROFILE_FILE);
    if (ok && AtomicWriteFile(path, out.bytes)) return true;
    ReportSaveFailure("profile", path);
    return false;
}

bool cGame::Save()
{
    // A folder that can only be read keeps the player's files as they are; start-up said so.
    if (save_read_only) return false;
    // The two files are independent: an unwritable settings file must not cost the profiles.
    bool settings_ok = SaveSettingsFile();
    bool profiles_ok = SaveProfileFile();
    return settings_ok && profiles_ok;
}

void cGame::Quit()
{
    Save();
    if (data_loaded) tex_loader.UnLoad();
    delete[] save_path;
    save_path = nullptr;
}

bool cGame::LoadData()
{
    // The character data and the avatar textures are loaded once; the game only looks them up later.
    if (!data_loaded)
    {
        int r = g_char_sys.LoadDataFromDir("./data/Characters");
        if (r < 0) GameLogf("Loading the character data from ./data/Characters reported %d.", r);
        tex_loader.Load();
        tex_loader.ScanCharSystem();
        data_loaded = true;
    }
    return trophies.Load("TROPHY");
}

// ---------------------------------------------------------------------------------------------------
// High scores
// ---------------------------------------------------------------------------------------------------

bool cGame::AddHighScore(tQuandrixPlayer* player, int score, int mode)
{
    if (!player) return false;
    tPlayerHighScore* table;
    if (mode == 1)
        table = high_scores.table[HIGHSCORE_SINGLE];
    else if (mode == 2 || mode == 3 || mode == 5)
        table = high_scores.table[HIGHSCORE_GROUP];
    else
        return false;
    if (player->type == PLAYER_LIST_COMPUTER)
        for (int e = 0; e < HIGHSCORE_ENTRIES; ++e)
            if (table[e].player_list == PLAYER_LIST_COMPUTER && table[e].score == score) return false;
    int at = 0;
    while (at < HIGHSCORE_ENTRIES && table[at].score > score)
        ++at;
    if (at == HIGHSCORE_ENTRIES) return false;
    for (int e = HIGHSCORE_ENTRIES - 1; e > at; --e)
        table[e] = table[e - 1];
    tPlayerHighScore& entry = table[at];
    entry.score = score;
    entry.player_index = players.GetPlayerPos(player);
    entry.date.SetDate();
    entry.player_list = player->type;
    return true;
}

void cGame::UpdateHighScore(int mode)
{
    int t = mode == 1 ? HIGHSCORE_SINGLE : mode == 3 ? HIGHSCORE_GROUP : -1;
    if (t < 0) return;
    for (int e = 0; e < HIGHSCORE_ENTRIES; ++e)
    {
        const tPlayerHighScore& d = ai_high_scores.table[t][e];
        if (d.IsEmpty()) continue; // no default score in that place
        tQuandrixPlayer* p =
            d.player_index >= 0 ? players.GetPlayer(d.player_index, PLAYER_LIST_COMPUTER) : nullptr;
        if (p) AddHighScore(p, d.score, mode);
    }
}

void cGame::InitHighScore()
{
    for (int e = 0; e < HIGHSCORE_ENTRIES; ++e)
    {
        for (int pass = 0; pass < 2; ++pass)
        {
            int t = pass == 0 ? HIGHSCORE_SINGLE : HIGHSCORE_GROUP;
            const tPlayerHighScore& d = ai_high_scores.table[t][e];
            if (d.IsEmpty()) continue;
            tQuandrixPlayer* p =
                d.player_index >= 0 ? players.GetPlayer(d.player_index, PLAYER_LIST_COMPUTER) : nullptr;
            if (p) AddHighScore(p, d.score, pass == 0 ? 1 : 3);
        }
    }
}

tPlayerHighScore* cGame::GetHighScoreType(int mode)
{
    if (mode == 1) return high_scores.table[HIGHSCORE_SINGLE];
    if (mode == 3) return high_scores.table[HIGHSCORE_GROUP];
    return nullptr;
}

void cGame::DeleteHighScorePlayer(int i, int mode)
{
    tPlayerHighScore* table = GetHighScoreType(mode);
    if (!table || i < 0 || i >= HIGHSCORE_ENTRIES) return;
    for (int e = i; e < HIGHSCORE_ENTRIES - 1; ++e)
        table[e] = table[e + 1];
    table[HIGHSCORE_ENTRIES - 1].Clear();
}
