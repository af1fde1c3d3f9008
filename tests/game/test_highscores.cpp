// High scores: insertion rules, deletion, default scores from the data file and seeding.
#include <gtest/gtest.h>

#include <tinyxml.h>

#include <fstream>
#include <memory>

#include "engine/FileSys.h"
#include "game/profile/Game.h"
#include "game/save/SaveFile.h"
#include "save_test_util.h"

using namespace savetest;

namespace
{
// A game with one human and n computer players.
std::unique_ptr<cGame> MakeGame(int computers)
{
    auto g = std::make_unique<cGame>();
    // The human comes first and is there whatever n is, so the tests can count on human 0. The
    // computers take indexes 0 to n - 1 of their own list.
    g->players.AddPlayer(new tQuandrixPlayer(PLAYER_LIST_HUMANS), PLAYER_LIST_HUMANS);
    for (int k = 0; k < computers; ++k)
        g->players.AddPlayer(new tQuandrixPlayer(PLAYER_LIST_COMPUTER), PLAYER_LIST_COMPUTER);
    return g;
}

// Fills a table with the scores (listed from the top), owned by human 0.
void Fill(tPlayerHighScore* table, std::vector<int> scores)
{
    // Only the leading entries are written and the others keep their contents. There is no bound
    // check, so scores must not be longer than HIGHSCORE_ENTRIES. The last two values are the
    // player's index and list, where list 0 is the humans and 1 the computers.
    for (size_t e = 0; e < scores.size(); ++e)
        table[e] = {scores[e], {1, 1, 2026}, 0, 0};
}

// The scores of a table, from the top.
std::vector<int> Scores(const tPlayerHighScore* table)
{
    std::vector<int> s;
    for (int e = 0; e < HIGHSCORE_ENTRIES; ++e)
        s.push_back(table[e].score);
    return s;
}

// Number of computer players in the shipped source.
int ShippedComputers()
{
    std::ifstream in(std::string(QX_SOURCE_DIR) + "/data/game/ai_players.txt");
    std::string line;
    int n = 0;
    // Only a line that is exactly "[player]" counts. A file that can't be opened gives 0, which
    // the caller's minimum of 6 then turns into a failure.
    while (std::getline(in, line))
        n += line == "[player]";
    return n;
}
} // namespace

TEST(HighScores, EqualScoreGoesAboveAndTheLastDropsOff)
{
    auto g = MakeGame(0);
    tPlayerHighScore* t = g->high_scores.table[HIGHSCORE_SINGLE];
    Fill(t, {500, 400});
    tQuandrixPlayer* human = g->players.GetPlayer(0, 0);
    // The last argument is a mode number that picks the table; 1 leads to the single-player one.
    // The new 400 takes place 1, the old one moves to 2 and the empty entries each shift down.
    ASSERT_TRUE(g->AddHighScore(human, 400, 1));
    EXPECT_EQ(Scores(t), (std::vector<int>{500, 400, 400, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(t[1].player_index, 0);
    EXPECT_EQ(t[1].player_list, 0);
    EXPECT_GT(t[1].date.year, 2000);
    EXPECT_EQ(t[9].player_index, -1); // an empty entry dropped off the end
}

TEST(HighScores, ScoreBelowAFullTableIsRefused)
{
    auto g = MakeGame(0);
    tPlayerHighScore* t = g->high_scores.table[HIGHSCORE_GROUP];
    Fill(t, {1000, 900, 800, 700, 600, 500, 400, 300, 200, 100});
    // 50 is below the last entry, 100, so the call must return false and also leave the table as
    // it was.
    EXPECT_FALSE(g->AddHighScore(g->players.GetPlayer(0, 0), 50, 3));
    EXPECT_EQ(Scores(t), (std::vector<int>{1000, 900, 800, 700, 600, 500, 400, 300, 200, 100}));
}

TEST(HighScores, AComputerScoreIsNeverEnteredTwice)
{
    auto g = MakeGame(2);
    tPlayerHighScore* t = g->high_scores.table[HIGHSCORE_GROUP];
    t[0] = {300, {1, 1, 2026}, 0, 1}; // computer 0 holds 300
    // The score alone decides: computer 1 is refused because a computer already holds 300, even
    // though it is a different one. With 301 it goes in at the top.
    EXPECT_FALSE(g->AddHighScore(g->players.GetPlayer(1, 1), 300, 5));
    EXPECT_TRUE(g->AddHighScore(g->players.GetPlayer(1, 1), 301, 2));
    EXPECT_EQ(t[0].player_index, 1);
    EXPECT_EQ(t[0].player_list, 1);
    // The rule binds computers only, so a human may enter the 300 that is already in the table.
    EXPECT_TRUE(g->AddHighScore(g->players.GetPlayer(0, 0), 300, 3));
}

TEST(HighScores, ModesPickTheirTables)
{
    auto g = MakeGame(0);
    tQuandrixPlayer* human = g->players.GetPlayer(0, 0);
    // Modes 4 and 0 have no table and a null player is refused. These calls come first so that the
    // checks on the tables below also show that they wrote nothing.
    EXPECT_FALSE(g->AddHighScore(human, 100, 4));
    EXPECT_FALSE(g->AddHighScore(human, 100, 0));
    EXPECT_FALSE(g->AddHighScore(nullptr, 100, 1));
    EXPECT_TRUE(g->AddHighScore(human, 100, 1));
    EXPECT_TRUE(g->AddHighScore(human, 200, 5));
    EXPECT_EQ(g->high_scores.table[0][0].score, 100);
    EXPECT_EQ(g->high_scores.table[2][0].score, 200);
    for (int t : {1, 3})
        EXPECT_TRUE(g->high_scores.table[t][0].IsEmpty());
    // A negative score enters only below a score not greater than it.
    EXPECT_FALSE(g->AddHighScore(human, -5, 4));
    EXPECT_FALSE(g->AddHighScore(human, -5, 1)); // every entry (empty ones hold 0) is greater
    // With -10 in the last place, -5 is no longer below every entry. It takes place 9 and pushes
    // the -10 off the end.
    g->high_scores.table[0][9] = {-10, {1, 1, 2026}, 0, 0};
    EXPECT_TRUE(g->AddHighScore(human, -5, 1));
    EXPECT_EQ(g->high_scores.table[0][9].score, -5);
    // The pointers are compared, so the live table itself must come back and not a copy. Number 2
    // gives null here although AddHighScore accepts mode 2, so the two do not map their numbers
    // alike.
    EXPECT_EQ(g->GetHighScoreType(1), g->high_scores.table[0]);
    EXPECT_EQ(g->GetHighScoreType(3), g->high_scores.table[2]);
    EXPECT_EQ(g->GetHighScoreType(2), nullptr);
}

TEST(HighScores, DeleteMovesTheRestUp)
{
    auto g = MakeGame(0);
    tPlayerHighScore* t = g->high_scores.table[HIGHSCORE_SINGLE];
    Fill(t, {1000, 900, 800, 700, 600, 500, 400, 300, 200, 100});
    g->DeleteHighScorePlayer(0, 1);
    EXPECT_EQ(Scores(t), (std::vector<int>{900, 800, 700, 600, 500, 400, 300, 200, 100, 0}));
    // The vacated last place must become an empty entry, not stay behind as a second copy of the
    // 100.
    EXPECT_TRUE(t[9].IsEmpty());
    g->DeleteHighScorePlayer(10, 1); // out of range: nothing
    g->DeleteHighScorePlayer(-1, 1);
    g->DeleteHighScorePlayer(0, 4); // no table
    EXPECT_EQ(t[0].score, 900);
}

TEST(HighScores, ShippedDefaultsHaveTenComputerEntriesPerTable)
{
    int computers = ShippedComputers();
    ASSERT_GE(computers, 6);
    TiXmlDocument doc((std::string(QX_SOURCE_DIR) + "/data/game/highscores.xml").c_str());
    ASSERT_TRUE(doc.LoadFile());
    // The computers must be in the game before Load, since a default whose ai_id matches none of
    // them is skipped with a log message. The empty log below therefore shows that none was
    // skipped.
    auto g = MakeGame(computers);
    CapturedLog log;
    ASSERT_TRUE(g->ai_high_scores.Load(&doc, &g->players));
    EXPECT_EQ(log.Text(), "");
    for (int t = 0; t < HIGHSCORE_TABLES; ++t)
    {
        for (int e = 0; e < HIGHSCORE_ENTRIES; ++e)
        {
            const tPlayerHighScore& h = g->ai_high_scores.table[t][e];
            EXPECT_EQ(h.player_list, 1);
            EXPECT_GE(h.player_index, 0);
            EXPECT_LT(h.player_index, computers);
            EXPECT_GT(h.score, 0);
            EXPECT_TRUE(IsValidDate(h.date));
            if (e > 0)
            {
                // The fall must be strict: a computer's score equal to one already held by a
                // computer is refused, so two equal defaults would leave a seeded table short.
                EXPECT_LT(h.score, g->ai_high_scores.table[t][e - 1].score) << t << " " << e;
            }
        }
    }
    // Seeding fills tables 0 and 2 with the defaults, in order.
    g->InitHighScore();
    for (int t : {0, 2})
        for (int e = 0; e < HIGHSCORE_ENTRIES; ++e)
            EXPECT_EQ(g->high_scores.table[t][e].score, g->ai_high_scores.table[t][e].score);
}

TEST(HighScores, DefaultsNamingNoComputerAreSkipped)
{
    const char* xml = "<game><hisingleplayer>"
                      "<highscore ai_id=\"0\" score=\"900\" month=\"1\" day=\"2\" year=\"2026\"/>"
                      "<highscore ai_id=\"5\" score=\"800\"/>"
                      "<highscore ai_id=\"-1\" score=\"700\"/>"
                      "<highscore ai_id=\"1\" score=\"600\"/>"
                      "</hisingleplayer></game>";
    TiXmlDocument doc;
    doc.Parse(xml);
    // Two computers make 0 and 1 the valid ids, so of the four defaults those with ids 5 and -1
    // must be dropped.
    auto g = MakeGame(2);
    CapturedLog log;
    ASSERT_TRUE(g->ai_high_scores.Load(&doc, &g->players));
    EXPECT_NE(log.Text().find("does not exist"), std::string::npos);
    const tPlayerHighScore* d = g->ai_high_scores.table[0];
    EXPECT_EQ(d[0].score, 900);
    EXPECT_EQ(d[0].date.day, 2);
    // A dropped default still uses up its place: 800 and 700 leave places 1 and 2 empty, and 600
    // lands in place 3.
    EXPECT_TRUE(d[1].IsEmpty());
    EXPECT_TRUE(d[2].IsEmpty());
    EXPECT_EQ(d[3].score, 600);
    EXPECT_EQ(d[3].player_index, 1);
    EXPECT_EQ(d[3].date.day + d[3].date.month + d[3].date.year, 0); // no date given: as constructed
    // Seeding skips the empty places: no entry for a computer the defaults do not name.
    g->InitHighScore();
    // Seeding closes the gaps, so 600 moves from place 3 of the defaults to place 1 here.
    EXPECT_EQ(Scores(g->high_scores.table[0]), (std::vector<int>{900, 600, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(g->high_scores.table[0][1].player_index, 1);
    // Offering them again enters nothing twice.
    g->UpdateHighScore(1);
    EXPECT_EQ(Scores(g->high_scores.table[0]), (std::vector<int>{900, 600, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST(HighScores, StartSeedsOnlyWithoutAProfileFile)
{
    ScratchDir dir;
    std::string xml = std::string("<s><group><file label=\"GAME\" path=\"") + QX_SOURCE_DIR +
                      "/data/game/highscores.xml\"/></group></s>";
    ASSERT_TRUE(FILESYS.InitFromText(xml.c_str(), "test"));
    // The first pass has no profile file and must seed; the second has one and must leave the
    // table empty, since the scores would come from that profile.
    for (int with_file = 0; with_file < 2; ++with_file)
    {
        auto g = MakeGame(8);
        g->no_profile_file = with_file ? 0 : 1;
        ASSERT_TRUE(g->Start());
        EXPECT_EQ(g->high_scores.table[0][0].IsEmpty(), with_file == 1);
        EXPECT_EQ(g->play_time, 0.0f);
    }
    // The file system is shared, so it is released before the last part; otherwise the GAME label
    // would still lead to the default scores.
    FILESYS.Release();
    // Without the default file nothing is seeded.
    auto g = MakeGame(8);
    g->no_profile_file = 1;
    g->Start();
    EXPECT_TRUE(g->high_scores.table[0][0].IsEmpty());
}

TEST(HighScores, TablesRoundTripThroughTheirFileForm)
{
    tHighScore a;
    // The last entry of the last table and the first of the first mark both ends of the saved
    // data, and the negative score tests the sign.
    a.table[3][9] = {-40, {31, 12, 1999}, 7, 1};
    a.table[0][0] = {123456, {1, 1, 2026}, 0, 0};
    tMemorySink out;
    ASSERT_TRUE(a.Save(out));
    // 4 tables of 10 entries at 24 bytes each make 960.
    ASSERT_EQ(out.bytes.size(), 960u);
    // The last entry starts at byte 936 with its score, low byte first: -40 & 0xff is 216.
    EXPECT_EQ(out.bytes[960 - 24], (uint8_t)(-40 & 0xff));
    tMemorySource in(out.bytes.data(), out.bytes.size());
    tHighScore b;
    ASSERT_TRUE(b.Load(in));
    EXPECT_EQ(b.table[3][9].player_index, 7);
    EXPECT_EQ(b.table[0][0].score, 123456);
    // One byte less than a full set must make Load fail, not return a partly read table as good.
    tMemorySource short_in(out.bytes.data(), 959);
    EXPECT_FALSE(b.Load(short_in));
}
