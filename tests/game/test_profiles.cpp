// Player profiles and the profile file: record layout, a byte-for-byte round trip, refused files
// renamed aside, bad references cleaned, saves interrupted at any byte, the list operations.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <limits>
#include <memory>

#include "engine/FileSys.h"
#include "engine/Utils.h"

#include "game/profile/Game.h"
#include "game/save/SaveFile.h"
#include "save_test_util.h"

using namespace savetest;

namespace
{
// Bytes of a human record with a name of n characters and t trophies.
size_t HumanRecordSize(size_t n, size_t t)
{
    return 41414 + n + 20 * t;
}

// Bytes of the category table as the game writes it (780 entries).
size_t CategoryTableSize(const cGame& g)
{
    size_t n = 0;
    for (const tCategoryName& c : g.categories)
        n += 2 + (c.key ? std::strlen(c.key) : 0) + 2 + (c.name ? std::strlen(c.name) : 0);
    return n;
}

// A human profile with some of everything.
tQuandrixPlayer* MakeHuman(const char* name, int trophies)
{
    auto* p = new tQuandrixPlayer(PLAYER_LIST_HUMANS);
    p->SetName(name);
    p->SetSex(1);
    p->SetSkeleton(0);
    for (int k = 0; k < BODY_PARTS; ++k)
    {
        p->SetSkin(k % 3, k);
        p->SetTexture(k, k);
    }
    p->SetParameter(0, 12345.0f);
    p->SetParameter(9, 12.9f);
    p->SetParameter(17, -3.0f);
    SetBitArray(p->GetPuzzle(0), 13);
    SetBitArray(p->GetPuzzle(2), 59);
    for (int t = 0; t < trophies; ++t)
        p->AddTrophy(t * 3);
    p->start_date = {7, 3, 2026};
    p->calendar[0][0].category = 17;
    p->calendar[1][200] = {400, 1500, {1, 2, 2026}, 1, 3};
    p->calendar[3][365].category = 779;
    std::strcpy(p->best_category_name, "WORLD CAPITALS");
    p->best_category_score = 2400.0f;
    return p;
}

// A game with two humans (opponents set), a few computer players, a category table and scores.
std::unique_ptr<cGame> MakeGame(const std::string& save_path)
{
    auto g = std::make_unique<cGame>();
    g->SetSavePath(save_path.c_str());
    for (int k = 0; k < 3; ++k)
    {
        auto* c = new tQuandrixPlayer(PLAYER_LIST_COMPUTER);
        c->SetName(("Computer " + std::to_string(k)).c_str());
        c->ai->SetParameter(AI_LEVEL, 40.5f);
        g->players.AddPlayer(c, PLAYER_LIST_COMPUTER);
    }
    tQuandrixPlayer* a = MakeHuman("Alice", 3);
    tQuandrixPlayer* b = MakeHuman("Bob", 0);
    g->players.AddPlayer(a, PLAYER_LIST_HUMANS);
    g->players.AddPlayer(b, PLAYER_LIST_HUMANS);
    a->SetOpponent(1, b, 1);
    a->SetOpponent(2, g->players.GetPlayer(2, PLAYER_LIST_COMPUTER), 2);
    g->players.SetSelectedPlayer(b, 0);
    strcopy(g->categories[0].key, "CATEGORY0");
    strcopy(g->categories[0].name, "WORLD CAPITALS");
    strcopy(g->categories[779].key, "FCATEGORY59");
    strcopy(g->categories[779].name, "SCIENCE & NATURE");
    g->high_scores.table[0][0] = {5000, {1, 2, 2026}, 0, 0};
    g->high_scores.table[0][1] = {3000, {2, 2, 2026}, 1, 1};
    g->high_scores.table[2][0] = {800, {3, 2, 2026}, 1, 0};
    return g;
}

// A minimal sound profile file: no humans, C categories given, empty high scores.
Bytes EmptyProfileFile(int32_t humans, int32_t selected, int32_t categories)
{
    Bytes b;
    b.I32(humans).I32(selected).I32(categories);
    return b;
}

// A profile file of one unnamed human whose record gives a name of n 'x' characters.
std::vector<uint8_t> HumanFileWithName(int n)
{
    tQuandrixPlayer p(PLAYER_LIST_HUMANS);
    tMemorySink rec;
    p.SaveQuandrixPlayer(rec); // sex, name length 0, then the rest of the record
    Bytes b = EmptyProfileFile(1, 0, 0);
    std::string name((size_t)n, 'x');
    b.I32(0).I32(n).Raw(name.data(), name.size()).Raw(rec.bytes.data() + 8, rec.bytes.size() - 8);
    return b.Zeros(960).b;
}

// Writes a computer-player file of n players like MakeGame's into dir.
void WriteComputers(const ScratchDir& dir, int n)
{
    tMemorySink out;
    PutI32(out, n);
    for (int k = 0; k < n; ++k)
    {
        tQuandrixPlayer c(PLAYER_LIST_COMPUTER);
        c.SetName(("Computer " + std::to_string(k)).c_str());
        c.ai->SetParameter(AI_LEVEL, 40.5f);
        c.SaveQuandrixPlayer(out);
    }
    WriteFile(dir / "Quandrix.ai", out.bytes);
}

// Makes a folder the working folder while alive (the computer-player file is read from there).
class InDir
{
  public:
    explicit InDir(const std::string& path)
    {
        char* cwd = getcwd(nullptr, 0);
        saved = cwd ? cwd : ".";
        std::free(cwd);
        if (chdir(path.c_str()) != 0) ADD_FAILURE() << "cannot enter " << path;
    }
    ~InDir()
    {
        if (chdir(saved.c_str()) != 0) ADD_FAILURE() << "cannot return to " << saved;
    }

  private:
    std::string saved; // the working folder before
};

// Loads the profile file in dir into a new game.
std::unique_ptr<cGame> LoadGame(const ScratchDir& dir)
{
    auto g = std::make_unique<cGame>();
    g->SetSavePath(dir.Prefix().c_str());
    g->Load();
    return g;
}
} // namespace

TEST(Profiles, RecordSizesFollowTheFileLayout)
{
    std::unique_ptr<tQuandrixPlayer> p(MakeHuman("Alice", 3));
    tMemorySink out;
    ASSERT_TRUE(p->SaveQuandrixPlayer(out));
    EXPECT_EQ(out.bytes.size(), HumanRecordSize(5, 3));

    tQuandrixPlayer c(PLAYER_LIST_COMPUTER);
    c.SetName("Zed");
    tMemorySink cout;
    ASSERT_TRUE(c.SaveQuandrixPlayer(cout));
    EXPECT_EQ(cout.bytes.size(), 212u + 3);
}

TEST(Profiles, CareerParametersAreStoredAsTruncatedClampedIntegers)
{
    tQuandrixPlayer p(PLAYER_LIST_COMPUTER);
    p.SetParameter(0, 12.9f);
    p.SetParameter(1, -7.8f);
    p.SetParameter(2, 1e20f);
    p.SetParameter(3, -1e20f);
    p.SetParameter(4, std::numeric_limits<float>::quiet_NaN());
    p.ai->SetParameter(AI_GUESS, 62.75f);
    tMemorySink out;
    ASSERT_TRUE(p.SaveQuandrixPlayer(out));
    tMemorySource in(out.bytes.data(), out.bytes.size());
    tQuandrixPlayer q;
    ASSERT_TRUE(q.LoadQuandrixPlayer(in));
    EXPECT_EQ(q.GetParameter(0), 12.0f);
    EXPECT_EQ(q.GetParameter(1), -7.0f);
    EXPECT_EQ(q.GetParameter(2), 2147483647.0f);
    EXPECT_EQ(q.GetParameter(3), -2147483648.0f);
    EXPECT_EQ(q.GetParameter(4), 0.0f);
    ASSERT_NE(q.ai, nullptr);
    EXPECT_EQ(q.ai->GetParameter(AI_GUESS), 62.75f);
}

TEST(Profiles, LongNamesAreCutToSixtyThreeCharacters)
{
    tPlayer p;
    std::string longname(100, 'x');
    p.SetName(longname.c_str());
    EXPECT_EQ(std::strlen(p.GetName()), 63u);
    p.SetName("");
    EXPECT_EQ(p.GetName(), nullptr);
    tMemorySink out;
    ASSERT_TRUE(p.SavePlayer(out));
    EXPECT_EQ(out.bytes.size(), 60u); // a null name is written with length 0
}

TEST(Profiles, ProfileFileRoundTripIsByteForByte)
{
    ScratchDir one, two;
    auto g = MakeGame(one.Prefix());
    ASSERT_TRUE(g->Save());
    std::vector<uint8_t> first = ReadFile(one / "Quandrix.gam");
    EXPECT_EQ(first.size(), 12 + CategoryTableSize(*g) + HumanRecordSize(5, 3) + HumanRecordSize(3, 0) + 960);

    // The loaded game needs the same computer list for its references.
    ScratchDir work;
    WriteComputers(work, 3);
    InDir in(work.path);
    auto h = std::make_unique<cGame>();
    h->SetSavePath(one.Prefix().c_str());
    h->Load();
    EXPECT_EQ(h->GetLoadProblemCount(), 0) << h->GetLoadProblems();
    EXPECT_EQ(h->no_profile_file, 0);
    ASSERT_EQ(h->players.GetNoPlayers(0), 2);
    EXPECT_STREQ(h->players.GetSelectedPlayer(0)->GetName(), "Bob");
    tQuandrixPlayer* a = h->players.GetPlayer(0, 0);
    EXPECT_STREQ(a->GetName(), "Alice");
    EXPECT_EQ(a->trophies.Count(), 3u);
    EXPECT_EQ(a->opponent1, h->players.GetPlayer(1, 0));
    EXPECT_EQ(a->GetParameter(9), 12.0f);
    EXPECT_EQ(a->calendar[1][200].category, 400);
    EXPECT_STREQ(h->categories[779].name, "SCIENCE & NATURE");
    EXPECT_EQ(h->high_scores.table[0][0].score, 5000);

    h->SetSavePath(two.Prefix().c_str());
    ASSERT_TRUE(h->Save());
    EXPECT_EQ(ReadFile(two / "Quandrix.gam"), first);
}

TEST(Profiles, NoSelectedProfileSelectsTheFirstHuman)
{
    ScratchDir dir;
    auto g = MakeGame(dir.Prefix());
    g->players.SetSelectedPlayer(nullptr, 0);
    ASSERT_TRUE(g->Save());
    auto h = LoadGame(dir);
    EXPECT_STREQ(h->players.GetSelectedPlayer(0)->GetName(), "Alice");
}

TEST(Profiles, EmptyFileKeepsNoHumansAndReadsTheHighScores)
{
    ScratchDir dir;
    Bytes b = EmptyProfileFile(0, -1, 0);
    b.I32(700).I32(1).I32(1).I32(2026).I32(0).I32(1); // table 0 entry 0: computer 0
    b.Zeros(960 - 24);
    WriteFile(dir / "Quandrix.gam", b.b);
    auto g = std::make_unique<cGame>();
    g->SetSavePath(dir.Prefix().c_str());
    auto* c = new tQuandrixPlayer(PLAYER_LIST_COMPUTER);
    g->players.AddPlayer(c, PLAYER_LIST_COMPUTER); // Load replaces the computer list
    // C = 0: the category table is rebuilt from the clue files.
    std::string xml = std::string("<s><group><file label=\"CATEGORY0\" path=\"") + QX_SOURCE_DIR +
                      "/data/clues/CATEGORY0.xml\"/></group></s>";
    ASSERT_TRUE(FILESYS.InitFromText(xml.c_str(), "test"));
    g->Load();
    FILESYS.Release();
    EXPECT_STREQ(g->categories[0].key, "CATEGORY0");
    EXPECT_EQ(g->categories[1].key, nullptr);
    EXPECT_EQ(g->players.GetNoPlayers(0), 0);
    EXPECT_EQ(g->players.GetSelectedPlayer(0), nullptr);
    EXPECT_EQ(g->no_profile_file, 0);
    // No computer players in this folder: the entry names none and is emptied.
    EXPECT_TRUE(g->high_scores.table[0][0].IsEmpty());
    EXPECT_TRUE(Exists(dir / "Quandrix.gam"));
}

// Each broken structure: the file is moved aside under a unique .bad name and the game starts as
// without a file.
TEST(Profiles, BrokenFilesAreRenamedAsideAndIgnored)
{
    ScratchDir good;
    std::vector<uint8_t> valid;
    {
        auto g = MakeGame(good.Prefix());
        ASSERT_TRUE(g->Save());
        valid = ReadFile(good / "Quandrix.gam");
    }
    std::vector<std::pair<std::string, std::vector<uint8_t>>> cases;
    cases.push_back({"empty", {}});
    cases.push_back({"eleven bytes", std::vector<uint8_t>(valid.begin(), valid.begin() + 11)});
    for (size_t cut : {valid.size() - 1, valid.size() - 961, (size_t)5000, valid.size() / 2})
        cases.push_back(
            {"cut at " + std::to_string(cut), std::vector<uint8_t>(valid.begin(), valid.begin() + cut)});
    cases.push_back({"negative humans", EmptyProfileFile(-1, -1, 0).Zeros(960).b});
    cases.push_back({"too many humans", EmptyProfileFile(3, -1, 0).Zeros(960).b});
    cases.push_back({"781 categories", EmptyProfileFile(0, -1, 781).Zeros(960 + 781 * 4).b});
    cases.push_back({"negative categories", EmptyProfileFile(0, -1, -5).Zeros(960).b});
    {
        Bytes b = EmptyProfileFile(0, -1, 1);
        b.U8(200).Zeros(201).U8(0).U8(0).Zeros(960);
        cases.push_back({"key of 200 characters", b.b});
    }
    {
        // A human record whose name length runs past the end.
        Bytes b = EmptyProfileFile(1, 0, 0);
        b.I32(0).I32(0x7fffffff).Zeros(41414 + 960);
        cases.push_back({"huge name", b.b});
    }
    {
        Bytes b = EmptyProfileFile(1, 0, 0);
        b.I32(0).I32(-4).Zeros(41414 + 960);
        cases.push_back({"negative name", b.b});
    }
    cases.push_back({"name of 128 characters", HumanFileWithName(128)});
    {
        // A human record whose trophy count does not fit.
        Bytes b = EmptyProfileFile(1, 0, 0);
        b.I32(0).I32(0).I32(0).Zeros(48).I32(0).Zeros(120).Zeros(138).I32(1000000).Zeros(41414 + 960);
        cases.push_back({"huge trophy count", b.b});
    }
    {
        // More computer-type records than any real file holds (each costs a whole profile in memory).
        tQuandrixPlayer c(PLAYER_LIST_COMPUTER);
        tMemorySink rec;
        ASSERT_TRUE(c.SaveQuandrixPlayer(rec));
        Bytes b = EmptyProfileFile(65, 0, 0);
        for (int k = 0; k < 65; ++k)
            b.Raw(rec.bytes.data(), rec.bytes.size());
        cases.push_back({"65 computer records", b.Zeros(960).b});
    }
    for (size_t k = 0; k < cases.size(); ++k)
    {
        ScratchDir dir;
        WriteFile(dir / "Quandrix.bad", {1}); // an earlier refused file is never overwritten
        WriteFile(dir / "Quandrix.gam.bad", {2});
        WriteFile(dir / "Quandrix.gam", cases[k].second);
        auto g = LoadGame(dir);
        SCOPED_TRACE(cases[k].first);
        EXPECT_EQ(g->players.GetNoPlayers(0), 0);
        EXPECT_EQ(g->players.GetSelectedPlayer(0), nullptr);
        EXPECT_EQ(g->no_profile_file, 1);
        EXPECT_FALSE(Exists(dir / "Quandrix.gam"));
        EXPECT_EQ(ReadFile(dir / "Quandrix.gam.bad"), std::vector<uint8_t>{2});
        EXPECT_EQ(ReadFile(dir / "Quandrix.gam.1.bad"), cases[k].second);
        EXPECT_GE(g->GetLoadProblemCount(), 1);
        EXPECT_NE(g->GetLoadProblems().find("moved to"), std::string::npos);
        for (int e = 0; e < 10; ++e)
            EXPECT_TRUE(g->high_scores.table[0][e].IsEmpty());
    }
}

TEST(Profiles, BrokenMainFileFallsBackToAWholeBackup)
{
    ScratchDir dir;
    auto g = MakeGame(dir.Prefix());
    ASSERT_TRUE(g->Save());
    ASSERT_TRUE(g->Save()); // now .bak holds the same profiles
    WriteFile(dir / "Quandrix.gam", {1, 2, 3});
    auto h = LoadGame(dir);
    EXPECT_EQ(h->players.GetNoPlayers(0), 2);
    EXPECT_EQ(h->no_profile_file, 0);
    EXPECT_TRUE(Exists(dir / "Quandrix.gam.bad"));
    EXPECT_NE(h->GetLoadProblems().find("backup"), std::string::npos);
}

// A sound structure with bad references: the file is kept and each reference cleaned.
TEST(Profiles, BadReferencesAreCleanedAndTheFileKept)
{
    ScratchDir dir;
    {
        auto g = MakeGame(dir.Prefix());
        tQuandrixPlayer* a = g->players.GetPlayer(0, 0);
        tQuandrixPlayer* b = g->players.GetPlayer(1, 0);
        a->AddTrophy(35);
        a->opponent1_index = 9; // no such human
        a->opponent2_list = 7;  // no such list
        b->opponent1_index = 0; // index without a list
        b->opponent1_list = -1;
        b->opponent2_index = 1; // Bob himself: allowed
        b->opponent2_list = 0;
        a->calendar[0][1].category = 780;
        a->calendar[0][2].result = 3;
        a->calendar[0][3].tile = 5;
        a->calendar[0][4].played = {32, 1, 2026};
        a->start_date = {1, 13, 2026};
        a->best_category_score = std::numeric_limits<float>::infinity();
        g->high_scores.table[0][2] = {900, {1, 1, 2026}, 2, 0};  // human 2 does not exist
        g->high_scores.table[0][3] = {800, {1, 1, 2026}, 0, 4};  // list 4
        g->high_scores.table[2][1] = {700, {40, 1, 2026}, 0, 0}; // bad date
        g->high_scores.table[2][2] = {600, {1, 1, 2026}, 3, 1};  // computer 3 does not exist
        ASSERT_TRUE(g->Save());
    }
    std::vector<uint8_t> bytes = ReadFile(dir / "Quandrix.gam");
    // Patch in what the writer never produces: a trophy id out of range (Alice's first trophy) and a
    // selected index beyond the humans.
    const size_t sel_at = 4;
    bytes[sel_at] = 5;
    size_t alice = 12 + 780 * 4 + 9 + 14 + 11 + 16; // the keys and names MakeGame sets
    size_t first_trophy = alice + 326 + 5;
    bytes[first_trophy] = 40;
    WriteFile(dir / "Quandrix.gam", bytes);

    ScratchDir work;
    WriteComputers(work, 3);
    InDir in(work.path);
    auto h = std::make_unique<cGame>();
    h->SetSavePath(dir.Prefix().c_str());
    h->Load();
    EXPECT_TRUE(Exists(dir / "Quandrix.gam"));
    EXPECT_FALSE(Exists(dir / "Quandrix.gam.bad"));
    EXPECT_GT(h->GetLoadProblemCount(), 0);
    ASSERT_EQ(h->players.GetNoPlayers(0), 2);
    tQuandrixPlayer* a = h->players.GetPlayer(0, 0);
    tQuandrixPlayer* b = h->players.GetPlayer(1, 0);
    EXPECT_EQ(h->players.GetSelectedPlayer(0), a); // index 5 became -1: the first human
    EXPECT_EQ(a->trophies.Count(), 3u);            // trophy 40 dropped, 3, 6 and 35 kept
    EXPECT_EQ(a->trophies.First()->value.id, 3);
    EXPECT_EQ(a->opponent1, nullptr);
    EXPECT_EQ(a->opponent1_index, -1);
    EXPECT_EQ(a->opponent2, nullptr);
    EXPECT_EQ(a->opponent2_list, -1);
    EXPECT_EQ(b->opponent1, nullptr);
    EXPECT_EQ(b->opponent1_index, -1);
    EXPECT_EQ(b->opponent2, b);
    EXPECT_EQ(a->calendar[0][1].category, -1);
    EXPECT_EQ(a->calendar[0][2].result, 0);
    EXPECT_EQ(a->calendar[0][3].tile, -1);
    EXPECT_EQ(a->calendar[0][4].played.day, 0);
    EXPECT_EQ(a->calendar[1][200].category, 400); // sound entries stay
    EXPECT_EQ(a->start_date.month, 0);
    EXPECT_EQ(a->best_category_score, 0.0f);
    EXPECT_EQ(h->high_scores.table[0][0].score, 5000);
    EXPECT_EQ(h->high_scores.table[0][1].score, 3000); // computer 1 exists
    EXPECT_TRUE(h->high_scores.table[2][2].IsEmpty());
    EXPECT_TRUE(h->high_scores.table[0][2].IsEmpty());
    EXPECT_TRUE(h->high_scores.table[0][3].IsEmpty());
    EXPECT_EQ(h->high_scores.table[2][1].date.day, 0);
    EXPECT_EQ(h->high_scores.table[2][0].score, 800);
}

// A stored name of up to 127 characters is kept, cut to 63; a longer length refuses the file (above).
TEST(Profiles, StoredNamesUpTo127CharactersAreCut)
{
    for (int n : {64, 127})
    {
        ScratchDir dir;
        WriteFile(dir / "Quandrix.gam", HumanFileWithName(n));
        auto g = LoadGame(dir);
        SCOPED_TRACE(n);
        ASSERT_EQ(g->players.GetNoPlayers(0), 1);
        EXPECT_EQ(std::string(g->players.GetPlayer(0, 0)->GetName()), std::string(63, 'x'));
        EXPECT_NE(g->GetLoadProblems().find("was cut"), std::string::npos);
        EXPECT_TRUE(Exists(dir / "Quandrix.gam"));
    }
}

TEST(Profiles, ComputerRecordsInTheProfileFileBecomeHumans)
{
    ScratchDir dir;
    Bytes b = EmptyProfileFile(1, 0, 0);
    tQuandrixPlayer c(PLAYER_LIST_COMPUTER);
    c.SetName("Odd");
    tMemorySink rec;
    ASSERT_TRUE(c.SaveQuandrixPlayer(rec));
    b.Raw(rec.bytes.data(), rec.bytes.size()).Zeros(960);
    WriteFile(dir / "Quandrix.gam", b.b);
    auto g = LoadGame(dir);
    ASSERT_EQ(g->players.GetNoPlayers(0), 1);
    tQuandrixPlayer* p = g->players.GetPlayer(0, 0);
    EXPECT_EQ(p->type, 0);
    EXPECT_EQ(p->ai, nullptr);
    EXPECT_EQ(g->players.GetPlayerPos(p), 0);
}

// A save that fails at any byte, or at any later step, leaves the previous file whole.
TEST(Profiles, InterruptedSaveNeverLosesThePreviousFile)
{
    ScratchDir dir;
    auto g = MakeGame(dir.Prefix());
    ASSERT_TRUE(g->Save());
    ASSERT_TRUE(g->Save()); // with backups, so that the folder's names stay the same below
    std::vector<uint8_t> old_gam = ReadFile(dir / "Quandrix.gam");
    std::vector<uint8_t> old_set = ReadFile(dir / "Quandrix.set");
    g->players.GetPlayer(0, 0)->SetName("Alicia");
    g->settings.Set(SETTING_WIDTH, 1920.0f);
    const std::vector<std::string> clean = dir.List();

    // Failing after n bytes: every byte of the settings file, and a spread of the profile file.
    std::vector<long> cuts;
    for (long n = 0; n <= 40; ++n)
        cuts.push_back(n);
    for (long n = 41; n < (long)(40 + old_gam.size() + 8); n += 997)
        cuts.push_back(n);
    for (long n = 40 + (long)old_gam.size() - 8; n <= 40 + (long)old_gam.size(); ++n)
        cuts.push_back(n);
    for (long n : cuts)
    {
        SetSaveFailureAfterBytes(n);
        bool ok = g->Save();
        SetSaveFailureAfterBytes(-1);
        SCOPED_TRACE(n);
        // The settings file is written first (40 bytes), then the profile file.
        std::vector<uint8_t> set = ReadFile(dir / "Quandrix.set");
        std::vector<uint8_t> gam = ReadFile(dir / "Quandrix.gam");
        EXPECT_EQ(set.size(), 40u);
        if (n < 40)
        {
            EXPECT_EQ(set, old_set);
        }
        if (n < 40 + (long)old_gam.size() + 0)
        {
            EXPECT_FALSE(ok);
            EXPECT_EQ(gam, old_gam);
        }
        EXPECT_EQ(dir.List(), clean); // no temporary left behind
        // Put the old files back for the next round.
        WriteFile(dir / "Quandrix.set", old_set);
        WriteFile(dir / "Quandrix.gam", old_gam);
    }
    for (eSaveStep step :
         {SAVE_STEP_CREATE, SAVE_STEP_SYNC, SAVE_STEP_CLOSE, SAVE_STEP_BACKUP, SAVE_STEP_RENAME})
    {
        SetSaveFailureAtStep(step);
        EXPECT_FALSE(g->Save()) << step;
        SetSaveFailureAtStep(SAVE_STEP_NONE);
        EXPECT_EQ(ReadFile(dir / "Quandrix.gam"), old_gam) << step;
        EXPECT_EQ(ReadFile(dir / "Quandrix.set"), old_set) << step;
        EXPECT_EQ(dir.List(), clean) << step;
    }
    // A folder that cannot be synced: the new file is in place and the previous one is the backup.
    SetSaveFailureAtStep(SAVE_STEP_DIR_SYNC);
    EXPECT_FALSE(g->Save());
    SetSaveFailureAtStep(SAVE_STEP_NONE);
    EXPECT_EQ(ReadFile(dir / "Quandrix.gam.bak"), old_gam);
    auto h = LoadGame(dir);
    EXPECT_STREQ(h->players.GetPlayer(0, 0)->GetName(), "Alicia");
}

TEST(Profiles, UnwritableSettingsDoNotCostTheProfiles)
{
    ScratchDir dir;
    auto g = MakeGame(dir.Prefix());
    ASSERT_EQ(mkdir((dir / "Quandrix.set").c_str(), 0700), 0); // a folder in the settings file's place
    EXPECT_FALSE(g->Save());
    auto h = LoadGame(dir);
    EXPECT_EQ(h->players.GetNoPlayers(0), 2);
}

TEST(Profiles, TrophiesCountRepeatsAndListThisGamesNewOnes)
{
    tQuandrixPlayer p(PLAYER_LIST_HUMANS);
    EXPECT_TRUE(p.AddTrophy(4));
    EXPECT_FALSE(p.AddTrophy(4));
    EXPECT_TRUE(p.AddTrophy(7));
    ASSERT_EQ(p.trophies.Count(), 2u);
    EXPECT_EQ(p.trophies.First()->value.repeats, 1);
    EXPECT_EQ(p.trophies_this_game.Count(), 2u);
    EXPECT_GT(p.trophies.First()->value.won.year, 2000);
    p.DeleteTrophy(0);
    EXPECT_EQ(p.trophies.Count(), 1u);
    EXPECT_EQ(p.trophies_this_game.Count(), 1u);
    EXPECT_EQ(p.trophies_this_game.First()->value->id, 7);
}

TEST(Profiles, RefreshOpponentsMovesLaterIndexesAndClearsTheRemovedOne)
{
    tPlayersInfo info;
    for (int k = 0; k < 4; ++k)
        info.AddPlayer(new tQuandrixPlayer(0), 0);
    for (int k = 0; k < 5; ++k)
        info.AddPlayer(new tQuandrixPlayer(1), 1);
    tQuandrixPlayer* h2 = info.GetPlayer(2, 0);
    tQuandrixPlayer* h3 = info.GetPlayer(3, 0);
    h2->SetOpponent(1, info.GetPlayer(3, 0), 3);
    h2->SetOpponent(2, info.GetPlayer(4, 1), 4);
    h3->SetOpponent(1, info.GetPlayer(0, 0), 0);
    info.RefreshOpponents(0, -1);
    EXPECT_EQ(h2->opponent1_index, 2);
    EXPECT_EQ(h2->opponent2_index, 4);
    EXPECT_EQ(h3->opponent1, nullptr);
    EXPECT_EQ(h3->opponent1_index, -1);
    EXPECT_EQ(h3->opponent1_list, -1);
    info.DeletePlayer(0, -1);
    EXPECT_EQ(info.GetPlayer(h2->opponent1_index, 0), h3);
    // Removing a computer player a human has as opponent leaves no pointer to it.
    info.DeletePlayer(4, 1);
    EXPECT_EQ(h2->opponent2, nullptr);
    EXPECT_EQ(h2->opponent2_index, -1);
    EXPECT_EQ(h2->opponent1, h3);
}

TEST(Profiles, ListOperations)
{
    tPlayersInfo info;
    EXPECT_EQ(info.GetPlayer(-1), nullptr);
    auto* a = new tQuandrixPlayer(0);
    a->SetName("Dana");
    info.AddPlayer(a);
    auto* b = new tQuandrixPlayer(0);
    b->SetName("Eli");
    info.AddPlayer(b);
    EXPECT_EQ(info.GetPlayer(-1), a);
    EXPECT_EQ(info.GetPlayer(2), nullptr);
    EXPECT_EQ(info.GetPlayerByName("Eli"), b);
    EXPECT_EQ(info.GetPlayerByName("eli"), nullptr);
    EXPECT_EQ(info.GetPlayerByName(nullptr), nullptr);
    EXPECT_EQ(info.GetPlayerPos(b), 1);
    EXPECT_EQ(info.GetPlayerPos(nullptr), -1);
    info.SetSelectedPlayer(b);
    info.DeletePlayer(1);
    EXPECT_EQ(info.GetSelectedPlayer(), nullptr);
    EXPECT_EQ(info.GetNoPlayers(), 1);

    info.CreateTempPlayer(-1);
    ASSERT_NE(info.GetTempPlayer(0), nullptr);
    info.GetTempPlayer(1)->SetName("Fay");
    info.AddTempPlayer(1, -1);
    info.DestroyTempPlayer(2);
    EXPECT_EQ(info.GetTempPlayer(0), nullptr);
    EXPECT_EQ(info.GetTempPlayer(1), nullptr);
    EXPECT_STREQ(info.GetPlayer(1)->GetName(), "Fay");

    tQuandrixPlayer from(1), to(1);
    from.SetName("Gus");
    from.SetSex(7); // any other value stores 0
    EXPECT_EQ(from.GetSex(), 0);
    from.SetSex(1);
    from.SetSkin(3, BODY_HAIR);
    from.ai->SetParameter(AI_BLUFF, 12.5f);
    tPlayersInfo::CopyPlayerProperties(&from, &to);
    EXPECT_EQ(to.GetSkeleton(), 0);
    EXPECT_EQ(to.GetSex(), 1);
    EXPECT_STREQ(to.GetName(), "Gus");
    EXPECT_EQ(to.GetSkin(BODY_HAIR), 3);
    EXPECT_EQ(to.ai->GetParameter(AI_BLUFF), 12.5f);
}

TEST(Profiles, AITypeFollowsTheTruncatedDifficulty)
{
    tQuandrixPlayerAI ai;
    struct
    {
        float v;
        const char* type;
    } cases[] = {{1.9f, "MEDIUM"}, {2.0f, "HARD"},  {7.0f, "EASY"},
                 {0.0f, "EASY"},   {-1.0f, "EASY"}, {std::numeric_limits<float>::quiet_NaN(), "EASY"},
                 {1e30f, "EASY"}};
    for (auto& c : cases)
    {
        ai.SetParameter(AI_DIFFICULTY, c.v);
        EXPECT_STREQ(ai.GetAIType(), c.type) << c.v;
    }
}

// Without a profile file the category table is rebuilt from the clue files: a category whose file
// does not load gets no key, and names are stored cut to 127 characters so the file reads back.
TEST(Profiles, CategoryTableIsRebuiltFromTheClueFiles)
{
    ScratchDir dir;
    std::string long_name(200, 'q');
    WriteFile(dir / "long.xml", std::vector<uint8_t>());
    {
        FILE* f = std::fopen((dir / "long.xml").c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fprintf(
            f,
            "<BOARD><CATEGORY><CATEGORYNAME>%s</CATEGORYNAME><TILE aValue=\"100\"><QUESTION>q</QUESTION>"
            "<ANSWER>a</ANSWER></TILE></CATEGORY></BOARD>",
            long_name.c_str());
        std::fclose(f);
    }
    std::string xml = std::string("<s><group><file label=\"CATEGORY0\" path=\"") + QX_SOURCE_DIR +
                      "/data/clues/CATEGORY0.xml\"/><file label=\"FCATEGORY59\" path=\"" +
                      (dir / "long.xml") + "\"/></group></s>";
    ASSERT_TRUE(FILESYS.InitFromText(xml.c_str(), "test"));
    auto g = LoadGame(dir);
    EXPECT_EQ(g->no_profile_file, 1);
    EXPECT_STREQ(g->categories[0].key, "CATEGORY0");
    EXPECT_STREQ(g->categories[0].name, "PLANET PARADE");
    EXPECT_EQ(g->categories[1].key, nullptr);
    EXPECT_EQ(g->categories[1].name, nullptr);
    EXPECT_STREQ(g->categories[779].key, "FCATEGORY59");
    ASSERT_NE(g->categories[779].name, nullptr);
    EXPECT_EQ(std::strlen(g->categories[779].name), 127u);
    ASSERT_TRUE(g->Save());
    FILESYS.Release();
    auto h = LoadGame(dir);
    EXPECT_EQ(h->no_profile_file, 0);
    EXPECT_EQ(h->GetLoadProblemCount(), 0);
    EXPECT_STREQ(h->categories[0].name, "PLANET PARADE");
    EXPECT_EQ(std::strlen(h->categories[779].name), 127u);
}
