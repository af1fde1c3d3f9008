// The high-score, statistics and trophy windows: the leader and the places below it, tables with
// empty and dangling entries, the statistics lines, the trophy grid lit by the won trophies, and the
// details panel with its press-to-keep rule.
#include "test_menu_util.h"

#include <tinyxml.h>

#include "engine/Res.h"
#include "game/ui/screens/menu/RecordsTriggers.h"
#include "game/ui/controls/ctrl_picture.h"
#include "game/ui/controls/ctrl_trophy.h"

using namespace menutest;
namespace HS = slot::HIGH_SCORE_POPUP;

namespace
{

// Checks the records triggers on a small GUI that SetUp describes in code, with positions and
// texts chosen so that each expected result can be worked out by hand. A test fills the profiles,
// score tables or trophies first, then opens the window, calls its Init trigger and reads the
// controls back, because the Init triggers copy the game data into the controls only when called.
// The trophy tests go on with SelectTrophy, PressTrophy and SetTrohyIdle, which share
// global_index: it holds the pressed trophy's id, or -1 for none.
class RecordsTest : public MenuTest
{
  protected:
    void RegisterTriggers() override { RegisterRecordsTriggers(); }
    void SetUp() override
    {
        MenuTest::SetUp();
        // The global outlives a test, and the press-to-keep test ends with 0 in it, which is a
        // valid trophy id. Without this reset a later SetTrohyIdle could take that for a pending
        // press.
        global_index = -1;
        h->AddTexture("T");
        std::string texts;
        for (int i = 0; i < TROPHY_COUNT; ++i)
            texts += "<text name=\"TR_NAME_" + std::to_string(i) + "\" value=\"TROPHY " + std::to_string(i) +
                     "\"/><text name=\"TR_TEXT_" + std::to_string(i) + "\" value=\"Won by playing " +
                     std::to_string(i) + "\"/>";
        h->SetTexts(texts);
        Desc d;
        d.Put("HIGH_SCORE_POPUP", HS::STATS_TAB, "radiobut", "class=\"RB_\"");
        d.Put("HIGH_SCORE_POPUP", HS::AVATAR, "animation");
        for (unsigned n : {HS::LEADER_NAME, HS::LEADER_MONEY, HS::LEADER_DATE, HS::PLACE_NAMES,
                           HS::PLACE_MONEY, HS::STATS_NAME, HS::STATS_MONEY, HS::STATS_LINES})
            d.Put("HIGH_SCORE_POPUP", n, "text", "font=\"f\"");
        d.Put("HIGH_SCORE_POPUP", HS::PLACE_DATES, "list", "font=\"f\" lines=\"9\"");
        // A second button of the same class, so the statistics tab is not alone in its radio
        // group.
        d.extra["HIGH_SCORE_POPUP"] = "<radiobut name=\"RB_1\" model=\"M\" class=\"RB_\"/>";
        for (unsigned id = 0; id < TROPHY_COUNT; ++id)
        {
            // Six trophies to a row, 0.1 apart: id 7 lands in column 1 of row 1, at x 0.1 and y
            // -0.1. The dist values are the offset from a trophy to its details marker.
            d.Put("TROPHIES_POPUP", slot::TROPHIES_POPUP::AWARD + id, "trophy",
                  "texture=\"T\" pos=\"" + std::to_string(0.1f * (float)(id % 6)) + "," +
                      std::to_string(-0.1f * (float)(id / 6)) + ",1\" dist=\"0.05,0.02,3\"");
            d.Put("TROPHIES_POPUP", slot::TROPHIES_POPUP::PICTURE + id, "picture");
        }
        // The marker carries the details group, so hiding or moving it acts on the whole panel.
        // Its own depth of 2 is added to the offset's depth when a trophy is selected.
        d.Put("TROPHIES_POPUP", slot::TROPHIES_POPUP::DETAILS_MARK, "static",
              "pos=\"0,0,2\" group=\"TROPHY_DETAILS\"");
        d.Put("TROPHY_DETAILS", slot::TROPHY_DETAILS::NAME, "text",
              "font=\"f\" line_len=\"0.5\" pos=\"0,0.2,0\"");
        d.Put("TROPHY_DETAILS", slot::TROPHY_DETAILS::DESCRIPTION, "text",
              "font=\"f\" line_len=\"0.5\" pos=\"0,0.1,0\"");
        d.Put("TROPHY_DETAILS", slot::TROPHY_DETAILS::WON_DATE, "text", "font=\"f\"");
        // This control is found by name, not by slot number, so it goes in as extra XML. It starts
        // at a position that is wrong on both axes, so the test can tell that SelectTrophy moved
        // it.
        d.extra["TROPHY_DETAILS"] = std::string("<static name=\"") + slot::TROPHY_DETAILS::WHITE_LINE +
                                    "\" model=\"M\" pos=\"0.3,0.7,0\"/>";
        Load(d);
    }

    // Loads a trophy table of count trophies (texts from the text table, textures "T").
    void LoadTrophies(int count)
    {
        std::string xml = "<trophy_group>";
        for (int i = 0; i < count; ++i)
            xml += "<trophy name=\"TR_NAME_" + std::to_string(i) + "\" text=\"TR_TEXT_" + std::to_string(i) +
                   "\" value=\"1\" tex_id=\"T\" model_id=\"M\"/>";
        xml += "</trophy_group>";
        TiXmlDocument doc;
        doc.Parse(xml.c_str());
        GAME.trophies.LoadDocument(&doc);
    }

    // An entry of a high-score table.
    static void Entry(tPlayerHighScore& e, int score, int index, int list, int day = 4, int month = 3)
    {
        e.score = score;
        e.player_index = index;
        e.player_list = list;
        e.date.day = day;
        e.date.month = month;
        e.date.year = 2006;
    }
    static ctrl_animation* Avatar() { return As<ctrl_animation>(HIGH_SCORE_POPUP, HS::AVATAR); }
};

} // namespace

TEST_F(RecordsTest, LeaderAndTheNinePlacesBelow)
{
    AddProfile("ANNA");
    AddProfile("BEN");
    AddProfile("CPU", 1);
    // Table 1 is the one InitHighScore reads for parameter "0", and for a null parameter too.
    tPlayerHighScore* t = GAME.GetHighScoreType(1);
    Entry(t[0], 12345, 0, 0);
    Entry(t[1], 900, 0, 1, 12, 11);
    Entry(t[2], 0, 1, 0); // no score: no line
    Entry(t[3], 500, 1, 0);
    Entry(t[4], 700, 9, 0); // names a profile that is gone: no line
    Open("HIGH_SCORE_POPUP");
    EXPECT_TRUE(InitHighScore(nullptr, "0"));
    EXPECT_EQ(Line(HIGH_SCORE_POPUP, HS::LEADER_MONEY), "$12,345");
    EXPECT_EQ(Line(HIGH_SCORE_POPUP, HS::LEADER_NAME), "ANNA");
    EXPECT_EQ(Line(HIGH_SCORE_POPUP, HS::LEADER_DATE), "03/04/2006");
    EXPECT_EQ(Avatar()->player, GAME.players.GetPlayer(0, 0));
    // Names, dates and money are parallel lists, so a skipped entry must be missing from all three
    // or the rows would no longer match. Entries 1 and 3 remain, as CPU and BEN.
    EXPECT_EQ(Lines(HIGH_SCORE_POPUP, HS::PLACE_NAMES), std::vector<std::string>({"CPU", "BEN"}));
    EXPECT_EQ(Lines(HIGH_SCORE_POPUP, HS::PLACE_DATES),
              std::vector<std::string>({"11/12/2006", "03/04/2006"}));
    EXPECT_EQ(Lines(HIGH_SCORE_POPUP, HS::PLACE_MONEY), std::vector<std::string>({"900", "500"}));
    // The loops rely on the slot numbers of each page being consecutive. Both pages share one
    // window, so showing one has to hide the other.
    for (unsigned n = HS::SCORES_HEADING; n <= HS::PLACE_MONEY; ++n)
        EXPECT_FALSE(Hidden(HIGH_SCORE_POPUP, n)) << n;
    for (unsigned n = HS::STATS_NAME; n <= HS::STATS_LINES; ++n)
        EXPECT_TRUE(Hidden(HIGH_SCORE_POPUP, n)) << n;
    // Running it again replaces the lists (the old texts go).
    t[3].score = 0;
    InitHighScore(nullptr, nullptr);
    EXPECT_EQ(Lines(HIGH_SCORE_POPUP, HS::PLACE_NAMES), std::vector<std::string>({"CPU"}));
}

TEST_F(RecordsTest, EmptyTablesShowNoLeader)
{
    AddProfile("ANNA");
    GAME.players.SetSelectedPlayer(GAME.players.GetPlayer(0, 0));
    // Table 3 belongs to parameter "1".
    tPlayerHighScore* group = GAME.GetHighScoreType(3);
    Entry(group[1], 300, 0, 0); // a second place below an empty first place
    Open("HIGH_SCORE_POPUP");
    InitMyStats(nullptr, nullptr); // the avatar shows the profile first
    EXPECT_TRUE(InitHighScore(nullptr, "1"));
    for (unsigned n = HS::LEADER_NAME; n <= HS::LEADER_DATE; ++n)
        EXPECT_TRUE(Hidden(HIGH_SCORE_POPUP, n)) << n;
    EXPECT_EQ(Avatar()->player, nullptr);
    // The second place stays in the list and is not moved up to leader.
    EXPECT_EQ(Lines(HIGH_SCORE_POPUP, HS::PLACE_NAMES), std::vector<std::string>({"ANNA"}));
    // A leader whose profile is gone counts as no leader.
    Entry(group[0], 5000, 4, 0);
    InitHighScore(nullptr, "1");
    EXPECT_TRUE(Hidden(HIGH_SCORE_POPUP, HS::LEADER_NAME));
    EXPECT_EQ(Avatar()->player, nullptr);
    // The single-player table is empty altogether.
    InitHighScore(nullptr, "0");
    // The previous call left ANNA in the list, so this also shows that an empty table clears old
    // lines.
    EXPECT_TRUE(Lines(HIGH_SCORE_POPUP, HS::PLACE_NAMES).empty());
    EXPECT_TRUE(Lines(HIGH_SCORE_POPUP, HS::PLACE_MONEY).empty());
}

TEST_F(RecordsTest, StatisticsPageOfTheSelectedProfile)
{
    tQuandrixPlayer* p = AddProfile("ANNA");
    GAME.players.SetSelectedPlayer(p);
    // The values differ from one another so that swapped parameters would show up in the wrong
    // line. The fraction of the money is cut off, not rounded.
    p->SetParameter(0, 1234567.9f);
    p->SetParameter(6, 3);
    p->SetParameter(19, 7);
    p->SetParameter(20, 9);
    p->SetParameter(9, 605);
    p->SetParameter(7, 2);
    p->SetParameter(8, 1);
    std::strcpy(p->best_category_name, "WORLD CAPITALS");
    Open("HIGH_SCORE_POPUP");
    EXPECT_TRUE(InitMyStats(nullptr, nullptr));
    EXPECT_TRUE(As<ctrl_radiobut>(HIGH_SCORE_POPUP, HS::STATS_TAB)->selected);
    EXPECT_EQ(Avatar()->player, p);
    EXPECT_EQ(Line(HIGH_SCORE_POPUP, HS::STATS_MONEY), "$1,234,567");
    EXPECT_EQ(Line(HIGH_SCORE_POPUP, HS::STATS_NAME), "ANNA");
    // Parameter 19 over 20 is 7 / 9, or 77.8 percent, cut to 77. Parameter 9 holds minutes: 605 is
    // 10 hours and 5 minutes.
    EXPECT_EQ(Lines(HIGH_SCORE_POPUP, HS::STATS_LINES),
              std::vector<std::string>({"3", "77%", "10h : 05m", "2", "WORLD CAPITALS", "1"}));
    for (unsigned n = HS::SCORES_HEADING; n <= HS::PLACE_MONEY; ++n)
        EXPECT_TRUE(Hidden(HIGH_SCORE_POPUP, n)) << n;
    for (unsigned n = HS::STATS_NAME; n <= HS::STATS_LINES; ++n)
        EXPECT_FALSE(Hidden(HIGH_SCORE_POPUP, n)) << n;
    // No responses yet: 0 percent.
    p->SetParameter(19, 0);
    p->SetParameter(20, 0);
    InitMyStats(nullptr, nullptr);
    EXPECT_EQ(Lines(HIGH_SCORE_POPUP, HS::STATS_LINES)[1], "0%");
}

TEST(RecordsPlayTime, HoursAndMinutesWithLeadingZeros)
{
    // Hours are padded to two digits but not limited to them, so 6000 minutes give 100 hours.
    // Negative time counts as zero.
    struct
    {
        float minutes;
        const char* shown;
    } cases[] = {{0, "00h : 00m"},   {59, "00h : 59m"},    {90, "01h : 30m"},
                 {605, "10h : 05m"}, {6000, "100h : 00m"}, {-5, "00h : 00m"}};
    for (const auto& c : cases)
        EXPECT_STREQ(StatsPlayTime(c.minutes), c.shown) << c.minutes;
}

TEST_F(RecordsTest, TrophyGridLightsTheWonTrophies)
{
    LoadTrophies(TROPHY_COUNT);
    tQuandrixPlayer* p = AddProfile("ANNA");
    GAME.players.SetSelectedPlayer(p);
    p->AddTrophy(2);
    p->AddTrophy(35);
    Open("TROPHIES_POPUP");
    EXPECT_TRUE(InitTrophiesPopup(nullptr, nullptr));
    for (int id = 0; id < TROPHY_COUNT; ++id)
    {
        bool won = id == 2 || id == 35;
        // The flag is inverted: 0 means won.
        EXPECT_EQ(As<ctrl_trophy>(TROPHIES_POPUP, slot::TROPHIES_POPUP::AWARD + id)->not_won, won ? 0u : 1u)
            << id;
        EXPECT_EQ(As<ctrl_picture>(TROPHIES_POPUP, slot::TROPHIES_POPUP::PICTURE + id)->picture_state,
                  won ? (unsigned)PICTURE_ACTIVE : (unsigned)PICTURE_INACTIVE)
            << id;
    }
    EXPECT_TRUE(Hidden(TROPHIES_POPUP, slot::TROPHIES_POPUP::DETAILS_MARK));
}

TEST_F(RecordsTest, DetailsOfAWonAndAnUnwonTrophy)
{
    LoadTrophies(TROPHY_COUNT);
    tQuandrixPlayer* p = AddProfile("ANNA");
    GAME.players.SetSelectedPlayer(p);
    p->AddTrophy(7);
    // The profile has just this one trophy, so the first list node is trophy 7. Setting its date
    // makes the shown text predictable.
    p->trophies.First()->value.won = tDate{9, 5, 2006};
    Open("TROPHIES_POPUP");
    InitTrophiesPopup(nullptr, nullptr);
    EXPECT_TRUE(SelectTrophy(nullptr, "7"));
    EXPECT_FALSE(Hidden(TROPHIES_POPUP, slot::TROPHIES_POPUP::DETAILS_MARK));
    EXPECT_TRUE(Hidden(TROPHY_DETAILS, slot::TROPHY_DETAILS::NO_TROPHY));
    EXPECT_FALSE(Hidden(TROPHY_DETAILS, slot::TROPHY_DETAILS::PANEL));
    EXPECT_FALSE(Hidden(TROPHY_DETAILS, slot::TROPHY_DETAILS::WON_LABEL));
    EXPECT_EQ(Line(TROPHY_DETAILS, slot::TROPHY_DETAILS::WON_DATE), "05/09/2006");
    EXPECT_EQ(Line(TROPHY_DETAILS, slot::TROPHY_DETAILS::NAME), "TROPHY 7");
    EXPECT_EQ(Lines(TROPHY_DETAILS, slot::TROPHY_DETAILS::DESCRIPTION),
              std::vector<std::string>({"Won by", "playing 7"})); // wrapped at 0.5
    // The whole list is compared, so opening the grid must not have made a sound of its own.
    EXPECT_EQ(Sounds(), std::vector<std::string>({"UI_MENU_TRPHY_WON_ON"}));
    // The marker sits at the trophy plus its offset, keeping its own depth plus the offset's.
    control* t = At(TROPHIES_POPUP, slot::TROPHIES_POPUP::AWARD + 7);
    control* marker = At(TROPHIES_POPUP, slot::TROPHIES_POPUP::DETAILS_MARK);
    // Trophy 7 is at (0.1, -0.1, 1), so the marker goes to (0.15, -0.08). Its depth is 2 + 3 = 5;
    // the trophy's own depth of 1 is left out.
    EXPECT_FLOAT_EQ(marker->pos.x, t->pos.x + 0.05f);
    EXPECT_FLOAT_EQ(marker->pos.y, t->pos.y + 0.02f);
    EXPECT_FLOAT_EQ(marker->pos.z, 5.0f);
    // The separator lies halfway between the name and the description.
    control* line = RecordEnvironment(TROPHY_DETAILS)->FindControl(slot::TROPHY_DETAILS::WHITE_LINE);
    // Name at 0.2 and description at 0.1 give 0.15.
    EXPECT_FLOAT_EQ(line->pos.y, 0.15f);
    EXPECT_FLOAT_EQ(line->pos.x, 0.0f);
    EXPECT_FLOAT_EQ(At(TROPHY_DETAILS, slot::TROPHY_DETAILS::PANEL)->body->rot.angle, 360.0f);

    // Trophy 31 was not won, so the date of trophy 7 must be cleared, and the panel turns to 180
    // degrees instead of 360.
    EXPECT_TRUE(SelectTrophy(nullptr, "31"));
    EXPECT_TRUE(Hidden(TROPHY_DETAILS, slot::TROPHY_DETAILS::WON_LABEL));
    EXPECT_EQ(Line(TROPHY_DETAILS, slot::TROPHY_DETAILS::WON_DATE), "");
    EXPECT_EQ(Sounds().back(), "UI_MENU_TRPHY_UNWON_ON");
    EXPECT_FLOAT_EQ(At(TROPHY_DETAILS, slot::TROPHY_DETAILS::PANEL)->body->rot.angle, 180.0f);
}

TEST_F(RecordsTest, APressedTrophyKeepsItsDetails)
{
    LoadTrophies(TROPHY_COUNT);
    Open("TROPHIES_POPUP");
    InitTrophiesPopup(nullptr, nullptr);
    SelectTrophy(nullptr, "3");
    EXPECT_TRUE(PressTrophy(nullptr, "3"));
    EXPECT_EQ(global_index, 3);
    // The press is used up by this one call: the details stay, and global_index goes back to -1,
    // so the next idle call hides them as usual.
    EXPECT_FALSE(SetTrohyIdle(nullptr, "3")); // the rest of the chain stops
    EXPECT_FALSE(Hidden(TROPHIES_POPUP, slot::TROPHIES_POPUP::DETAILS_MARK));
    EXPECT_EQ(global_index, -1);
    // Hovering another one replaces the details; leaving it hides them.
    SelectTrophy(nullptr, "4");
    EXPECT_EQ(Line(TROPHY_DETAILS, slot::TROPHY_DETAILS::NAME), "TROPHY 4");
    EXPECT_TRUE(SetTrohyIdle(nullptr, "4"));
    EXPECT_TRUE(Hidden(TROPHIES_POPUP, slot::TROPHIES_POPUP::DETAILS_MARK));
    // Without a parameter the id is 0.
    PressTrophy(nullptr, nullptr);
    EXPECT_EQ(global_index, 0);
}

TEST_F(RecordsTest, WithoutATrophyTableNothingIsShown)
{
    Open("TROPHIES_POPUP");
    EXPECT_TRUE(InitTrophiesPopup(nullptr, nullptr));
    // With no table entry the trigger still returns true, but it neither shows the marker nor
    // plays a sound.
    EXPECT_TRUE(SelectTrophy(nullptr, "5"));
    EXPECT_TRUE(Hidden(TROPHIES_POPUP, slot::TROPHIES_POPUP::DETAILS_MARK));
    EXPECT_TRUE(Sounds().empty());
    // Ids that match no trophy, including a negative one, must be ignored before they are used to
    // find a control.
    EXPECT_TRUE(SelectTrophy(nullptr, "99"));
    EXPECT_TRUE(SelectTrophy(nullptr, "-1"));
    EXPECT_TRUE(SetTrohyIdle(nullptr, "77"));
}
