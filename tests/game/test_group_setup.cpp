// Group-play set-up: the drop-downs' lines and backgrounds, choosing human and computer opponents,
// the Play button, "ADD NEW PLAYER", and the player-selection details.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/GUI.h"
#include "engine/ctrl_list.h"
#include "engine/ctrl_text.h"
#include "game/core/Random.h"
#include "game/profile/Game.h"
#include "game/app/GameStartup.h"
#include "game/ui/screens/menu/GroupSetup.h"
#include "game/ui/GuiElements.h"
#include "game/ui/GuiSlots.h"
#include "game/ui/screens/menu/MenuTriggers.h"
#include "game/profile/Players.h"
#include "game/ui/controls/ctrl_animation.h"

namespace
{

namespace G = slot::GROUP_PLAY_POPUP;
namespace Y = slot::GROUP_PLAY_YELLOW_DROPDOWN;
namespace B = slot::GROUP_PLAY_BLUE_DROPDOWN;

// Indexed by a record's kind, so the order of the words has to follow the numeric kind values. The
// same word opens and closes the environment's XML element.
const char* const kKind[] = {"group", "screen", "window"};

// Builds a GUI description from the record table itself, one environment per record and in table
// order, because InitGuiElements binds records to environments by position and not by name.
std::string Description()
{
    std::string xml = "<gui>\n";
    for (const tGuiElementRecord& r : GuiElementRecords)
    {
        xml += std::string("<") + kKind[r.kind] + " name=\"" + r.name + "\">";
        std::string n = r.name;
        // Each environment gets one control more than its record's count, so the count check
        // passes with a spare control at the end.
        for (unsigned i = 0; i < r.count + 1; ++i)
        {
            // A plain static will do for most slots. The slots below need their real class because
            // the triggers and these tests cast the untyped slot pointers without a check.
            std::string tag = "static", extra;
            if (n == "GROUP_PLAY_POPUP" &&
                (i == G::PLAYER_AVATAR || i == G::YELLOW_AVATAR || i == G::BLUE_AVATAR))
                tag = "animation";
            if (n == "GROUP_PLAY_POPUP" && (i == G::PLAYER_NAME || i == G::YELLOW_NAME || i == G::BLUE_NAME))
                tag = "text";
            if ((n == "GROUP_PLAY_YELLOW_DROPDOWN" && i == Y::LIST) ||
                (n == "GROUP_PLAY_BLUE_DROPDOWN" && i == B::LIST))
                tag = "text";
            if (n == "GROUP_ANIMATION") tag = "animation";
            if (n == "PLAYER_DETAILS_TEXT") tag = "text";
            // The range is half open: the first radio is PLAYER and the last is PLAYER +
            // PLAYER_COUNT - 1. The comma keeps both assignments under this one condition.
            if (n == "PLAYER_SELECTION_POPUP" && i >= slot::PLAYER_SELECTION_POPUP::PLAYER &&
                i < slot::PLAYER_SELECTION_POPUP::PLAYER + slot::PLAYER_SELECTION_POPUP::PLAYER_COUNT)
                tag = "radiobut", extra = " class=\"P\"";
            xml += "<" + tag + " name=\"C" + std::to_string(i) + "\"" + extra + "/>";
        }
        xml += std::string("</") + kKind[r.kind] + ">\n";
    }
    return xml + "</gui>\n";
}

// Walks the linked lines of a text from first to last. A null text gives an empty list, and a line
// without a value becomes an empty string, so the positions still match the lines on screen.
std::vector<std::string> Lines(text* t)
{
    std::vector<std::string> out;
    if (!t) return out;
    for (auto* n = t->lines.head.next; n; n = n->next)
        out.push_back(n->value ? n->value : "");
    return out;
}

// Returns only the first line, or "" when there is none. The slot must hold a ctrl_text, since the
// cast is unchecked.
std::string Shown(void* c)
{
    auto v = Lines(static_cast<ctrl_text*>(c)->text_value);
    return v.empty() ? "" : v[0];
}

bool Hidden(void* c)
{
    return static_cast<control*>(c)->HasFlags(CTRL_HIDDEN);
}

// The tests share the global GUI, GAME and trigger state, so SetUp fills it and TearDown has to
// empty it again. In humans, entry i is the profile named "H" plus i, standing at index i of the
// human list; the pointers are dead once TearDown has deleted the players.
struct GroupSetup : ::testing::Test
{
    std::vector<tQuandrixPlayer*> humans;
    void SetUp() override
    {
        // The order matters: triggers are registered before the description is loaded, and slots
        // are bound after it, because they point at the controls that the load creates.
        LoadGroupSetupTriggers();
        ASSERT_TRUE(GUI.LoadFromText(Description().c_str(), NewControl)) << GUI.error;
        ASSERT_TRUE(InitGuiElements()) << GuiElementsError();
        AddHumans(4);
        GAME.players.SetSelectedPlayer(humans[0], 0);
        for (int i = 0; i < 4; ++i)
        {
            auto* c = new tQuandrixPlayer(1);
            c->SetName(("BOT" + std::to_string(i)).c_str());
            // Two HARD players are just enough to fill both opponent seats, which lets the tests
            // check both a forced second choice and a third choice that finds nobody.
            c->ai->SetParameter(AI_DIFFICULTY, i < 2 ? 2.0f : 0.0f); // two HARD, two EASY
            GAME.players.AddPlayer(c, 1);
        }
    }
    // Numbering goes on from the players already there: after the first four, AddHumans(6) makes
    // H4 to H9. Zero adds nobody.
    void AddHumans(int n)
    {
        for (int i = 0; i < n; ++i)
        {
            auto* p = new tQuandrixPlayer(0);
            p->SetName(("H" + std::to_string(humans.size())).c_str());
            GAME.players.AddPlayer(p, 0);
            humans.push_back(p);
        }
    }
    void TearDown() override
    {
        // The avatar controls hold bare player pointers. They are cleared before the players are
        // deleted, so that no control is left pointing at a deleted profile when the GUI is
        // released.
        for (unsigned i : {G::PLAYER_AVATAR, G::YELLOW_AVATAR, G::BLUE_AVATAR})
            static_cast<ctrl_animation*>(GROUP_PLAY_POPUP[i])->player = nullptr;
        for (unsigned i = 0; i < slot::GROUP_ANIMATION::AVATAR_COUNT; ++i)
            static_cast<ctrl_animation*>(GROUP_ANIMATION[slot::GROUP_ANIMATION::AVATAR + i])->player =
                nullptr;
        GAME.players.SetSelectedPlayer(nullptr, 0);
        GAME.players.DeleteAll(0);
        GAME.players.DeleteAll(1);
        // The triggers write these globals, and a value left behind would carry over into the next
        // test.
        WindowAfterEditPlayer[0] = MultiplayerWindow[0] = '\0';
        g_bNewPlayer = false;
        GUI.Release();
        ClearGuiElements();
    }
    tQuandrixPlayer* P() { return humans[0]; }
};

TEST_F(GroupSetup, DropDownsListTheOthers)
{
    // H2 takes seat 2, the blue one. The yellow list therefore leaves out H0, the selected player,
    // and H2, which makes three lines with "ADD NEW PLAYER" on top.
    P()->SetOpponent(2, humans[2], 2);
    ASSERT_TRUE(InitGroupPlayDropDownYellow(nullptr, nullptr));
    EXPECT_EQ(Lines(static_cast<ctrl_text*>(GROUP_PLAY_YELLOW_DROPDOWN[Y::LIST])->text_value),
              (std::vector<std::string>{"ADD NEW PLAYER", "H1", "H3"}));
    // Highlights count from 0, so three lines use highlights 0 to 2 and number 3 is the first
    // hidden one.
    EXPECT_FALSE(Hidden(GROUP_PLAY_YELLOW_DROPDOWN[Y::LINE_HIGHLIGHT + 2]));
    EXPECT_TRUE(Hidden(GROUP_PLAY_YELLOW_DROPDOWN[Y::LINE_HIGHLIGHT + 3]));
    EXPECT_TRUE(Hidden(GROUP_PLAY_YELLOW_DROPDOWN[Y::BACKGROUND])); // 4 humans: the middle background
    EXPECT_FALSE(Hidden(GROUP_PLAY_YELLOW_DROPDOWN[Y::BACKGROUND + 1]));
    EXPECT_TRUE(Hidden(GROUP_PLAY_POPUP[G::UNDER_DROPDOWN]));
    // With H3 in the yellow seat the blue list drops H3. It still offers H2, because a drop-down
    // leaves out the other seat's player and not its own.
    P()->SetOpponent(1, humans[3], 3);
    ASSERT_TRUE(InitGroupPlayDropDownBlue(nullptr, nullptr));
    EXPECT_EQ(Lines(static_cast<ctrl_text*>(GROUP_PLAY_BLUE_DROPDOWN[B::LIST])->text_value),
              (std::vector<std::string>{"ADD NEW PLAYER", "H1", "H2"}));
    EXPECT_FALSE(Hidden(GROUP_PLAY_BLUE_DROPDOWN[B::BACKGROUND + 1])); // blue: 4 humans is the middle one too
    // Ten humans: no "ADD NEW PLAYER", line 1 is the first eligible name, the big background.
    AddHumans(6);
    // A null player with index -1 empties a seat. With both empty only H0 is left out, so ten
    // humans give nine lines.
    P()->SetOpponent(2, nullptr, -1);
    P()->SetOpponent(1, nullptr, -1);
    InitGroupPlayDropDownYellow(nullptr, nullptr);
    auto lines = Lines(static_cast<ctrl_text*>(GROUP_PLAY_YELLOW_DROPDOWN[Y::LIST])->text_value);
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines[0], "H1");
    EXPECT_FALSE(Hidden(GROUP_PLAY_YELLOW_DROPDOWN[Y::BACKGROUND + 2]));
    EXPECT_FALSE(Hidden(GROUP_PLAY_YELLOW_DROPDOWN[Y::LINE_HIGHLIGHT + 8]));
    ASSERT_TRUE(SelectYellowPlayer(nullptr, "1"));
    EXPECT_EQ(P()->opponent1, humans[1]);
    EXPECT_EQ(P()->opponent1_index, 1);
}

TEST_F(GroupSetup, ChoosingOpponentsAndPlay)
{
    InitGroupPlay(nullptr, nullptr);
    EXPECT_TRUE(Hidden(GROUP_PLAY_POPUP[G::PLAY]));
    EXPECT_FALSE(Hidden(GROUP_PLAY_POPUP[G::YELLOW_EMPTY]));
    InitGroupPlayDropDownYellow(nullptr, nullptr);
    ASSERT_TRUE(SelectYellowPlayer(nullptr, "3")); // "ADD NEW PLAYER", H1, H2
    EXPECT_EQ(P()->opponent1, humans[2]);
    EXPECT_EQ(Shown(GROUP_PLAY_POPUP[G::YELLOW_NAME]), "H2");
    EXPECT_TRUE(Hidden(GROUP_PLAY_POPUP[G::YELLOW_EMPTY]));
    EXPECT_EQ(static_cast<ctrl_animation*>(GROUP_PLAY_POPUP[G::YELLOW_AVATAR])->player, humans[2]);
    // One opponent is not enough: Play stays hidden until both seats are taken.
    EXPECT_TRUE(Hidden(GROUP_PLAY_POPUP[G::PLAY]));
    // HARD twice never gives one computer player to both seats.
    for (unsigned seed = 1; seed < 20; ++seed)
    {
        // Seeds 1 to 19 each start from empty seats, so the second choice is made again and again
        // with one HARD player already seated.
        srand(seed);
        P()->SetOpponent(1, nullptr, -1);
        P()->SetOpponent(2, nullptr, -1);
        SelectYellowPlayer(nullptr, "HARD");
        SelectBluePlayer(nullptr, "HARD");
        ASSERT_NE(P()->opponent1, nullptr);
        ASSERT_NE(P()->opponent2, nullptr);
        EXPECT_NE(P()->opponent1, P()->opponent2);
        EXPECT_STREQ(P()->opponent2->ai->GetAIType(), "HARD");
        // List 1 is the computer players' list, the same number that AddPlayer gets in SetUp.
        EXPECT_EQ(P()->opponent2_list, 1);
    }
    // Which computer player sits down is a draw of the game's: scripted draws choose it.
    tQuandrixPlayer* seated[2][2] = {};
    for (int first = 0; first < 2; ++first)
    {
        // The first draw picks one of two free HARD players. The second has a single candidate
        // left, so it must be 0. Each choice takes exactly one draw, hence the count of 2 below.
        qxrandom::Script({first, 0}, 1);
        P()->SetOpponent(1, nullptr, -1);
        P()->SetOpponent(2, nullptr, -1);
        SelectYellowPlayer(nullptr, "HARD");
        SelectBluePlayer(nullptr, "HARD");
        EXPECT_EQ(qxrandom::ScriptedDrawsTaken(), 2u);
        seated[first][0] = P()->opponent1;
        seated[first][1] = P()->opponent2;
    }
    qxrandom::Replace(nullptr);
    ASSERT_NE(seated[0][0], nullptr);
    ASSERT_NE(seated[0][1], nullptr);
    EXPECT_NE(seated[0][0], seated[0][1]);
    // If draw 0 seats A and then B, draw 1 must seat B and then A, so the two rows mirror each
    // other.
    EXPECT_EQ(seated[1][0], seated[0][1]) << "another first draw seats the other hard player first";
    EXPECT_EQ(seated[1][1], seated[0][0]);
    EXPECT_FALSE(Hidden(GROUP_PLAY_POPUP[G::PLAY]));
    // No free HARD player left for a third choice: the seat stays.
    tQuandrixPlayer* before = P()->opponent2;
    SelectBluePlayer(nullptr, "HARD");
    EXPECT_EQ(P()->opponent2, before);
    // Opening again with both set shows Play at once.
    GUI.Release();
    // The slots still point at released controls, so they are cleared before the reload binds new
    // ones. The opponents survive this because they are kept in the profile and not in the window.
    ClearGuiElements();
    ASSERT_TRUE(GUI.LoadFromText(Description().c_str(), NewControl));
    ASSERT_TRUE(InitGuiElements());
    InitGroupPlay(nullptr, nullptr);
    EXPECT_FALSE(Hidden(GROUP_PLAY_POPUP[G::PLAY]));
    EXPECT_EQ(Shown(GROUP_PLAY_POPUP[G::PLAYER_NAME]), "H0");
    EXPECT_FALSE(Hidden(GROUP_PLAY_POPUP[G::UNDER_DROPDOWN]));
    SelectPlayerType(nullptr, "2");
    EXPECT_EQ(static_cast<ctrl_animation*>(GROUP_PLAY_POPUP[G::YELLOW_AVATAR])->player, nullptr);
}

TEST_F(GroupSetup, AddNewPlayerLine)
{
    InitGroupPlayDropDownBlue(nullptr, nullptr);
    ASSERT_TRUE(SelectBluePlayer(nullptr, "1"));
    EXPECT_TRUE(g_bNewPlayer);
    EXPECT_STREQ(WindowAfterEditPlayer, "GROUP_PLAY_POPUP");
    EXPECT_EQ(P()->opponent2, nullptr);
    EXPECT_TRUE(CloseGroupWindow(nullptr, nullptr)); // closes nothing while the new profile is made
    EXPECT_FALSE(Hidden(GROUP_PLAY_POPUP[G::UNDER_DROPDOWN]));
    SetMultiplayerWindow(nullptr, "PLAY_COMPUTER");
    EXPECT_STREQ(MultiplayerWindow, "PLAY_COMPUTER");
    EXPECT_TRUE(SelectBluePlayer(nullptr, "99")); // no such line
    // Any later choice that is not the "ADD NEW PLAYER" line takes the mark back, even one that
    // matches no line and seats nobody.
    EXPECT_FALSE(g_bNewPlayer);
}

// A creation that was left without a new profile (its window cancelled) must not keep the next
// drop-down from closing: opening either drop-down clears the mark.
TEST_F(GroupSetup, OpeningADropDownClearsTheNewPlayerMark)
{
    // Both openers have the same signature, so one loop covers them. The mark is set again on each
    // pass, or the second opener would be tested with it already clear.
    for (bool (*open)(void*, const char*) : {InitGroupPlayDropDownYellow, InitGroupPlayDropDownBlue})
    {
        g_bNewPlayer = true;
        ASSERT_TRUE(open(nullptr, nullptr));
        EXPECT_FALSE(g_bNewPlayer);
    }
}

// The player selection opens with the humans in it, each with its radio, and nobody else.
TEST_F(GroupSetup, PlayerSelectionIsFilledWhenItOpens)
{
    namespace S = slot::PLAYER_SELECTION_POPUP;
    // The totals must rise, since AddHumans can only add: the passes add 0, 6 and 2 players.
    for (int humans_total : {4, 10, 12})
    {
        SCOPED_TRACE(humans_total);
        AddHumans(humans_total - (int)humans.size());
        ASSERT_TRUE(InitPlayerSelection(nullptr, nullptr));
        // The window shows ten players at most, so with 12 humans the last two are left out.
        unsigned shown = (unsigned)std::min(humans_total, 10);
        for (unsigned k = 0; k < slot::GROUP_ANIMATION::AVATAR_COUNT; ++k)
        {
            auto* a = static_cast<ctrl_animation*>(GROUP_ANIMATION[slot::GROUP_ANIMATION::AVATAR + k]);
            auto* r = static_cast<ctrl_radiobut*>(PLAYER_SELECTION_POPUP[S::PLAYER + k]);
            // The selected player H0 is listed here too, unlike in the drop-downs. Slots past the
            // shown players must hold no player and have a radio that can't be selected.
            EXPECT_EQ(a->player, k < shown ? humans[k] : nullptr) << k;
            EXPECT_EQ(!r->HasFlags(CTRL_NOT_SELECTABLE), k < shown) << k;
        }
    }
}

TEST_F(GroupSetup, PlayerSelectionDetails)
{
    // The player selection shows the figures the profile list shows, from the same career parameters.
    struct Case
    {
        float money, zaruz, wins, sweeps, minutes, right, responses;
        const char *money_text, *zaruz_text, *percent_text, *time_text, *wins_text, *sweeps_text;
    };
    // Percent is right answers over responses: 21 of 28 gives 75, 1 of 3 gives 33, and no
    // responses give 0. Play time is in minutes and shown as hours and minutes: 605 is 10 * 60 +
    // 5, so "10:05".
    const Case cases[] = {
        {1500, 3, 2, 1, 605, 21, 28, "$1,500", "3", "75", "10:05", "2", "1"},
        {0, 0, 0, 0, 59, 0, 0, "$0", "0", "0", "00:59", "0", "0"},
        {1234567, 12, 40, 7, 70, 1, 3, "$1,234,567", "12", "33", "01:10", "40", "7"},
    };
    namespace D = slot::PLAYER_DETAILS_TEXT;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.money_text);
        tQuandrixPlayer* p = humans[1];
        p->SetParameter(0, c.money);
        p->SetParameter(6, c.zaruz);
        p->SetParameter(7, c.wins);
        p->SetParameter(8, c.sweeps);
        p->SetParameter(9, c.minutes);
        p->SetParameter(19, c.right);
        p->SetParameter(20, c.responses);
        // The value 42 occurs in none of the expected texts, so a figure read from this parameter
        // would fail the case.
        p->SetParameter(5, 42.0f); // not a figure of the details
        // H1 is put in the slot where H2 would normally stand. The details must therefore come
        // from the player held by avatar 2, and not from entry 2 of the human list.
        static_cast<ctrl_animation*>(GROUP_ANIMATION[slot::GROUP_ANIMATION::AVATAR + 2])->player = p;
        EXPECT_TRUE(ShowPlayerDetails2(nullptr, "2"));
        EXPECT_EQ(Shown(PLAYER_DETAILS_TEXT[D::MONEY]), c.money_text);
        EXPECT_EQ(Shown(PLAYER_DETAILS_TEXT[D::ZARUZ_UDIDIZA]), c.zaruz_text);
        EXPECT_EQ(Shown(PLAYER_DETAILS_TEXT[D::PERCENT_RIGHT]), c.percent_text);
        EXPECT_EQ(Shown(PLAYER_DETAILS_TEXT[D::PLAY_TIME]), c.time_text);
        EXPECT_EQ(Shown(PLAYER_DETAILS_TEXT[D::WINS]), c.wins_text);
        EXPECT_EQ(Shown(PLAYER_DETAILS_TEXT[D::SWEEPS]), c.sweeps_text);
        for (unsigned n = D::PANEL; n <= D::SWEEPS; ++n)
            EXPECT_FALSE(Hidden(PLAYER_DETAILS_TEXT[n])) << n;
    }
    // The last case left the details visible, so this opening has to hide them itself.
    ASSERT_TRUE(InitPlayerSelection(nullptr, nullptr));
    // No radio selected: every figure is hidden, the wins and sweeps too.
    for (unsigned n = D::PANEL; n <= D::SWEEPS; ++n)
        EXPECT_TRUE(Hidden(PLAYER_DETAILS_TEXT[n])) << n;
    EXPECT_TRUE(ShowPlayerDetails2(nullptr, nullptr));
    EXPECT_TRUE(ShowPlayerDetails2(nullptr, "-1"));
    EXPECT_TRUE(ShowPlayerDetails2(nullptr, "12"));
    // Counts every trigger of the group set-up, so registering or removing one means changing this
    // number.
    EXPECT_EQ(GroupSetupTriggerCount(), 15u);
}

} // namespace
