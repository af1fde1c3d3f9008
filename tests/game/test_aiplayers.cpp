// The computer-player file: records kept and skipped, files refused as a whole, read from the working
// folder and never written.
#include <gtest/gtest.h>

#include <unistd.h>

#include <memory>

#include "game/profile/AIPlayers.h"
#include "game/profile/Game.h"
#include "game/save/SaveFile.h"
#include "save_test_util.h"

using namespace savetest;

namespace
{
// One record of a profile of that type; computer records get playable parameters.
std::vector<uint8_t> Record(int type, const char* name, float level = 50.0f)
{
    tQuandrixPlayer p(type);
    p.SetName(name);
    if (p.ai)
    {
        p.ai->SetParameter(AI_LEVEL, level);
        p.ai->SetParameter(AI_GREED, 30.0f);
        p.ai->SetParameter(AI_GUESS, 55.5f);
    }
    tMemorySink out;
    p.SaveQuandrixPlayer(out);
    return out.bytes;
}

// A file of the given count followed by the records.
std::vector<uint8_t> File(int32_t count, const std::vector<std::vector<uint8_t>>& records)
{
    Bytes b;
    b.I32(count);
    for (auto& r : records)
        b.Raw(r.data(), r.size());
    return b.b;
}

// Parses bytes; the names kept (or "REFUSED").
std::vector<std::string> Parse(const std::vector<uint8_t>& bytes, int* notes_out = nullptr)
{
    std::vector<tQuandrixPlayer*> players;
    tLoadNotes notes;
    bool ok = ParseAIPlayers(bytes.data(), bytes.size(), players, &notes);
    if (notes_out) *notes_out = notes.Count();
    std::vector<std::string> names;
    if (!ok) names.push_back("REFUSED");
    for (tQuandrixPlayer* p : players)
    {
        names.push_back(p->GetName());
        delete p;
    }
    return names;
}
} // namespace

TEST(AIPlayers, RecordsOfTheWrongTypeOrOutOfRangeAreSkipped)
{
    int notes = 0;
    std::vector<uint8_t> f =
        File(5, {Record(1, "Ann"), Record(0, "Human"), Record(1, "Know-all", 150.0f), Record(1, "Bea"),
                 Record(1, "Nan", std::numeric_limits<float>::quiet_NaN())});
    EXPECT_EQ(Parse(f, &notes), (std::vector<std::string>{"Ann", "Bea"}));
    EXPECT_EQ(notes, 3);
}

TEST(AIPlayers, BrokenFilesAreRefusedAsAWhole)
{
    std::vector<uint8_t> two = File(2, {Record(1, "Ann"), Record(1, "Bea")});
    EXPECT_EQ(Parse(two), (std::vector<std::string>{"Ann", "Bea"}));
    std::vector<std::vector<uint8_t>> bad = {
        {},
        {1, 0},
        File(-1, {}),
        File(3, {Record(1, "Ann"), Record(1, "Bea")}),
        File(1000000, {Record(1, "Ann")}),
        std::vector<uint8_t>(two.begin(), two.end() - 1),
        std::vector<uint8_t>(two.begin(), two.begin() + 100),
    };
    {
        // More records than any real file holds (each costs a whole profile in memory).
        std::vector<uint8_t> rec = Record(1, "Ann");
        std::vector<std::vector<uint8_t>> many(AI_PLAYERS_MAX_RECORDS + 1, rec);
        bad.push_back(File(AI_PLAYERS_MAX_RECORDS + 1, many));
    }
    for (size_t k = 0; k < bad.size(); ++k)
        EXPECT_EQ(Parse(bad[k]), std::vector<std::string>{"REFUSED"}) << k;
    // An empty list is a sound file.
    EXPECT_EQ(Parse(File(0, {})), std::vector<std::string>{});
}

TEST(AIPlayers, ReadFromTheWorkingFolderAndNeverWritten)
{
    ScratchDir work, user;
    std::vector<uint8_t> f = File(2, {Record(1, "Ann"), Record(1, "Bea")});
    WriteFile(work / "Quandrix.ai", f);
    WriteFile(user / "Quandrix.ai", File(1, {Record(1, "Wrong folder")}));
    char* cwd = getcwd(nullptr, 0);
    ASSERT_EQ(chdir(work.path.c_str()), 0);
    {
        auto g = std::make_unique<cGame>();
        g->SetSavePath(user.Prefix().c_str());
        g->Load();
        ASSERT_EQ(g->players.GetNoPlayers(PLAYER_LIST_COMPUTER), 2);
        EXPECT_STREQ(g->players.GetPlayer(1, PLAYER_LIST_COMPUTER)->GetName(), "Bea");
        EXPECT_EQ(g->players.GetPlayer(0, PLAYER_LIST_COMPUTER)->ai->GetParameter(AI_GUESS), 55.5f);
        EXPECT_EQ(g->GetLoadProblemCount(), 0);
        g->Quit();
        // A broken file is ignored: no computer players, the file left as it is.
        WriteFile(work / "Quandrix.ai", {9, 9, 9});
        g->Load();
        EXPECT_EQ(g->players.GetNoPlayers(PLAYER_LIST_COMPUTER), 0);
    }
    EXPECT_EQ(ReadFile(work / "Quandrix.ai"), (std::vector<uint8_t>{9, 9, 9}));
    EXPECT_EQ(work.List(), std::vector<std::string>{"Quandrix.ai"});
    ASSERT_EQ(chdir(cwd), 0);
    std::free(cwd);
}
