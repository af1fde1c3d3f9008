// The profile windows: the list of humans and computer players with details and latest trophies,
// switching lists, selecting on exit, deleting (selection, opponents and both high-score tables
// renumbered), editing into the avatar editor's temporaries, and creating a profile from a name.
#include "test_menu_util.h"

#include <tinyxml.h>

#include <functional>
#include <set>

#include "engine/ctrl_key.h"
#include "engine/ctrl_static.h"
#include "game/app/RegisterTriggers.h"
#include "game/ui/screens/menu/MainMenuTriggers.h"

#include "game/ui/screens/menu/ProfileTriggers.h"
#include "game/ui/controls/ctrl_trophy.h"

using namespace menutest;

namespace
{

// Places of the profile list: an avatar, a name and a radio each.
constexpr unsigned kPlaces = slot::GROUP_ANIMATION::AVATAR_COUNT;

// Fixture that describes the profile windows by hand, with a minimal control in each slot the
// setup fills. Most tests open a window, call the trigger functions directly as the buttons would,
// and then read the controls and GAME.players. The shipped description is covered by the second
// fixture further down.
class ProfilesTest : public MenuTest
{
  protected:
    // The hand-made descriptions name triggers such as InitPlayerProfile in their OnOpen
    // attributes, and one test builds a whole chain from names, so the profile triggers have to be
    // known by name.
    void RegisterTriggers() override { RegisterProfileTriggers(); }
    void SetUp() override
    {
        MenuTest::SetUp();
        // This buffer is global and outlives a test. It is emptied here and again in TearDown so
        // that a window name stored by one test cannot steer a later one.
        WindowAfterEditPlayer[0] = 0;
        h->AddTexture("T");
        // The two-player message is given a second line on purpose: the test of that message
        // expects only the first line to be shown.
        h->SetTexts("<text name=\"NO_ENTER_NAME\" value=\"Please enter a name.\"/>"
                    "<text name=\"EXISTING_NAME\" value=\"That name is taken.\"/>"
                    "<text name=\"ERR_CREATE_TWO_PLAYERS\"><line value=\"Create two more players.\"/>"
                    "<line value=\"second line\"/></text>"
                    "<text name=\"ERR_CREATE_ONE_PLAYER\" value=\"Create one more player.\"/>");
        Desc d;
        // One index k ties a place together: avatar k, name k and radio k belong to the same list
        // entry, and the tests rely on that pairing.
        for (unsigned k = 0; k < kPlaces; ++k)
        {
            d.Put("GROUP_ANIMATION", slot::GROUP_ANIMATION::AVATAR + k, "animation");
            // The line_len of 0.3 is the width of a name's place. ListNamesFitTheirPlaces checks
            // against the same number, so the two must change together.
            d.Put("PLAYERS_NAME", slot::PLAYERS_NAME::NAME + k, "text", "font=\"f\" line_len=\"0.3\"");
            // The shared class RB_ makes the radios one group, so selecting one clears the others.
            // Each radio still needs its own name within the window.
            d.slots[Key("PLAYER_PROFILES_POPUP", slot::PLAYER_PROFILES_POPUP::PROFILE + k)] =
                "<radiobut name=\"RB_" + std::to_string(k) + "\" model=\"M\" class=\"RB_\"/>";
        }
        // This runs over a range of enum values, so the detail slots have to stay contiguous from
        // PANEL to SWEEPS. The tests that check whether the details are hidden loop over the same
        // range.
        for (unsigned n = slot::PLAYER_DETAILS_TEXT::PANEL; n <= slot::PLAYER_DETAILS_TEXT::SWEEPS; ++n)
            d.Put("PLAYER_DETAILS_TEXT", n, "text", "font=\"f\"");
        d.Put("PLAYER_PROFILES_POPUP", slot::PLAYER_PROFILES_POPUP::CREATE, "button");
        d.Put("PLAYER_PROFILES_POPUP", slot::PLAYER_PROFILES_POPUP::DELETE, "button");
        d.PutRun("PLAYER_PROFILES_POPUP", slot::PLAYER_PROFILES_POPUP::RECENT_TROPHY,
                 slot::PLAYER_PROFILES_POPUP::RECENT_TROPHY_COUNT, "trophy");
        // The window shows the list's groups.
        d.extra["PLAYER_PROFILES_POPUP"] =
            "<static name=\"AVATARS\" model=\"M\" group=\"GROUP_ANIMATION\"/>"
            "<static name=\"NAMES\" model=\"M\" group=\"PLAYERS_NAME\"/>"
            "<static name=\"DETAILS\" model=\"M\" group=\"PLAYER_DETAILS_TEXT\"/>";
        // Opening the window fills the list through this trigger. Players added while the window
        // is already open appear only after InitPlayerProfile runs again.
        d.attrs["PLAYER_PROFILES_POPUP"] = "OnOpen=\"InitPlayerProfile\"";
        d.Put("CREATE_EDIT_PROFILE", slot::CREATE_EDIT_PROFILE::AVATAR, "animation");
        d.Put("CREATE_EDIT_PROFILE", slot::CREATE_EDIT_PROFILE::WINNINGS, "text", "font=\"f\"");
        const std::string name_parts = "<radiobut name=\"GENDER_MALE\" model=\"M\" class=\"GENDER_\"/>"
                                       "<radiobut name=\"GENDER_FEMALE\" model=\"M\" class=\"GENDER_\"/>"
                                       "<button name=\"OK\" model=\"M\"/>";
        // Both name windows get the same edit field, gender radios and OK button, because the
        // tests drive them with the same helpers. Only ENTER_YOUR_NAME is given an OnOpen trigger
        // below.
        for (const char* w : {"ENTER_YOUR_NAME", "NEW_PLAYER"})
        {
            d.slots[Key(w, slot::ENTER_YOUR_NAME::NAME_EDIT)] =
                "<edit name=\"EDIT_PLAYER_NAME\" model=\"M\" font=\"f\" max_len=\"63\"/>";
            d.extra[w] = name_parts;
        }
        d.attrs["ENTER_YOUR_NAME"] = "OnOpen=\"InitEnterName\"";
        d.Put("NAME_ERROR", slot::NAME_ERROR::MESSAGE, "text", "font=\"f\"");
        d.Put("CREATE_TWO_PLAYERS_ERROR", slot::CREATE_TWO_PLAYERS_ERROR::MESSAGE, "text", "font=\"f\"");
        // Loading comes last because it takes the description as it stands; a slot put into d
        // after this call would not be in the windows.
        Load(d);
    }
    void TearDown() override
    {
        WindowAfterEditPlayer[0] = 0;
        MenuTest::TearDown();
    }
    static ctrl_radiobut* Radio(unsigned k)
    {
        return As<ctrl_radiobut>(PLAYER_PROFILES_POPUP, slot::PLAYER_PROFILES_POPUP::PROFILE + k);
    }
    static ctrl_animation* ListAvatar(unsigned k)
    {
        return As<ctrl_animation>(GROUP_ANIMATION, slot::GROUP_ANIMATION::AVATAR + k);
    }
    // Selects radio k as a click would, and runs its trigger.
    static void Pick(unsigned k)
    {
        // The selection has to change before the trigger runs, because the trigger shows the
        // details of the place that is selected. Calling only one of the two would leave the radio
        // and the details out of step.
        Radio(k)->Select(true);
        PlayerSelectionEnd1(Radio(k), nullptr);
    }
    // Humans named by the letters of names.
    static void Humans(const char* names)
    {
        for (const char* c = names; *c; ++c)
        {
            // Each letter becomes a one-character string with its terminator, so Humans("ABC")
            // adds three profiles at indexes 0, 1 and 2. A second call appends after those already
            // there.
            char n[2] = {*c, 0};
            AddProfile(n);
        }
    }
    // List 0 holds the humans and list 1 the computer players. The index is a position, so it
    // shifts when an earlier player is deleted.
    static tQuandrixPlayer* Human(int i) { return GAME.players.GetPlayer(i, 0); }
    static std::string Edit(const char* window)
    {
        // The window itself has to exist, as its pointer is used without a test. A window that has
        // no such edit field gives an empty string.
        return static_cast<group*>(GUI.FindWindowA(window))->FindControl("EDIT_PLAYER_NAME")
                   ? dynamic_cast<ctrl_edit*>(
                         static_cast<group*>(GUI.FindWindowA(window))->FindControl("EDIT_PLAYER_NAME"))
                         ->buffer
                   : "";
    }
    static void Type(const char* window, const char* name)
    {
        // The name goes in as an argument of "%s" and not as the format itself, so a percent sign
        // in a name would be taken literally.
        dynamic_cast<ctrl_edit*>(
            static_cast<group*>(GUI.FindWindowA(window))->FindControl("EDIT_PLAYER_NAME"))
            ->SetValue("%s", name);
    }
    static control* Named(const char* window, const char* name)
    {
        return static_cast<group*>(GUI.FindWindowA(window))->FindControl(name);
    }
};

} // namespace

// Three humans fill places 0 to 2, and places 3 to 9 must be visibly empty: no player on the
// avatar, an inactive radio and a hidden name. The link between player and avatar is checked in
// both directions, since each holds a pointer to the other.
TEST_F(ProfilesTest, ListShowsTheHumansAndTheSelectedOne)
{
    Humans("ABC");
    // The second human is chosen so that the later check of radio 1 cannot pass merely because the
    // first radio is the default.
    GAME.players.SetSelectedPlayer(Human(1));
    Open("PLAYER_PROFILES_POPUP");
    for (unsigned k = 0; k < 3; ++k)
    {
        EXPECT_EQ(ListAvatar(k)->player, Human((int)k)) << k;
        EXPECT_EQ(Human((int)k)->avatar, ListAvatar(k)) << k;
        EXPECT_NE(Radio(k)->state, (unsigned)RADIO_INACTIVE) << k;
        EXPECT_FALSE(Hidden(PLAYERS_NAME, slot::PLAYERS_NAME::NAME + k)) << k;
    }
    EXPECT_EQ(Line(PLAYERS_NAME, slot::PLAYERS_NAME::NAME + 2), "C");
    for (unsigned k = 3; k < kPlaces; ++k)
    {
        EXPECT_EQ(ListAvatar(k)->player, nullptr) << k;
        EXPECT_EQ(Radio(k)->state, (unsigned)RADIO_INACTIVE) << k;
        EXPECT_TRUE(Hidden(PLAYERS_NAME, slot::PLAYERS_NAME::NAME + k)) << k;
    }
    EXPECT_TRUE(Radio(1)->selected);
    EXPECT_FALSE(Hidden(PLAYER_PROFILES_POPUP, slot::PLAYER_PROFILES_POPUP::CREATE));
    EXPECT_FALSE(Hidden(PLAYER_PROFILES_POPUP, slot::PLAYER_PROFILES_POPUP::DELETE));
    // Ten humans: no create button; one: no delete button.
    Humans("DEFGHIJ");
    // Seven more humans bring the list to ten, which fills its places. The window is still open,
    // so the list is refilled by calling its opening trigger directly.
    InitPlayerProfile(nullptr, nullptr);
    EXPECT_TRUE(Hidden(PLAYER_PROFILES_POPUP, slot::PLAYER_PROFILES_POPUP::CREATE));
    EXPECT_EQ(ListAvatar(9)->player, Human(9));
}

// The last human cannot be deleted, so the delete button is hidden at a count of one, while nine
// free places keep the create button shown.
TEST_F(ProfilesTest, OnlyHumanAlone)
{
    Humans("A");
    Open("PLAYER_PROFILES_POPUP");
    EXPECT_TRUE(Hidden(PLAYER_PROFILES_POPUP, slot::PLAYER_PROFILES_POPUP::DELETE));
    EXPECT_FALSE(Hidden(PLAYER_PROFILES_POPUP, slot::PLAYER_PROFILES_POPUP::CREATE));
}

// Sets raw parameters on the second human and reads them back as formatted text. Parameters 19 and
// 20 hold 2 and 3, and 2 of 3 is 66.67 percent, shown as 66: the fraction is cut off, not rounded.
// Parameter 9 counts minutes, so 605 becomes ten hours and five minutes, "10:05".
TEST_F(ProfilesTest, DetailsOfTheSelectedRadio)
{
    Humans("AB");
    tQuandrixPlayer* b = Human(1);
    b->SetParameter(0, 25000);
    b->SetParameter(6, 4);
    b->SetParameter(19, 2);
    b->SetParameter(20, 3);
    b->SetParameter(9, 605);
    b->SetParameter(7, 5);
    b->SetParameter(8, 1);
    Open("PLAYER_PROFILES_POPUP");
    Pick(1);
    EXPECT_EQ(Line(PLAYER_DETAILS_TEXT, slot::PLAYER_DETAILS_TEXT::MONEY), "$25,000");
    EXPECT_EQ(Line(PLAYER_DETAILS_TEXT, slot::PLAYER_DETAILS_TEXT::ZARUZ_UDIDIZA), "4");
    EXPECT_EQ(Line(PLAYER_DETAILS_TEXT, slot::PLAYER_DETAILS_TEXT::PERCENT_RIGHT), "66");
    EXPECT_EQ(Line(PLAYER_DETAILS_TEXT, slot::PLAYER_DETAILS_TEXT::PLAY_TIME), "10:05");
    EXPECT_EQ(Line(PLAYER_DETAILS_TEXT, slot::PLAYER_DETAILS_TEXT::WINS), "5");
    EXPECT_EQ(Line(PLAYER_DETAILS_TEXT, slot::PLAYER_DETAILS_TEXT::SWEEPS), "1");
    for (unsigned n = slot::PLAYER_DETAILS_TEXT::PANEL; n <= slot::PLAYER_DETAILS_TEXT::SWEEPS; ++n)
        EXPECT_FALSE(Hidden(PLAYER_DETAILS_TEXT, n)) << n;
    // No responses: 0 percent. No parameter, -1, or an empty slot: nothing changes.
    Pick(0);
    EXPECT_EQ(Line(PLAYER_DETAILS_TEXT, slot::PLAYER_DETAILS_TEXT::PERCENT_RIGHT), "0");
    EXPECT_TRUE(ShowPlayerDetails1(nullptr, "-1"));
    EXPECT_TRUE(ShowPlayerDetails1(nullptr, nullptr));
    EXPECT_TRUE(ShowPlayerDetails1(nullptr, "7"));
    // The first human's money is still on show, which proves that none of the three calls above
    // touched the texts. Place 7 counts as empty here because only two humans exist.
    EXPECT_EQ(Line(PLAYER_DETAILS_TEXT, slot::PLAYER_DETAILS_TEXT::MONEY), "$0");
    DisableDetailsText(true);
    for (unsigned n = slot::PLAYER_DETAILS_TEXT::PANEL; n <= slot::PLAYER_DETAILS_TEXT::SWEEPS; ++n)
        EXPECT_TRUE(Hidden(PLAYER_DETAILS_TEXT, n)) << n;
}

TEST(ProfilePlayTime, HoursColonMinutes)
{
    // The input is a number of minutes, and both parts are padded to two digits. For example 303
    // is 5 times 60 plus 3, giving "05:03", and 59 has no full hour, giving "00:59".
    struct
    {
        float minutes;
        const char* shown;
    } cases[] = {{59, "00:59"}, {600, "10:00"}, {605, "10:05"},
                 {70, "01:10"}, {303, "05:03"}, {760, "12:40"}};
    // The result is compared at once, before the next call, so the test asks nothing about how
    // long the returned text stays valid.
    for (const auto& c : cases)
        EXPECT_STREQ(ProfilePlayTime(c.minutes), c.shown) << c.minutes;
}

TEST_F(ProfilesTest, LatestThreeTrophiesNewestFirst)
{
    // Each trophy's texture name carries its own id, so the texture found on a control tells which
    // trophy it shows.
    std::string xml = "<trophy_group>";
    for (int i = 0; i < TROPHY_COUNT; ++i)
        xml += "<trophy value=\"1\" tex_id=\"TEX_" + std::to_string(i) + "\"/>";
    TiXmlDocument doc;
    doc.Parse((xml + "</trophy_group>").c_str());
    GAME.trophies.LoadDocument(&doc);
    Humans("AB");
    // The trophies are won in the order 4, 9, 1, 30. The latest three, newest first, are therefore
    // 30, 1 and 9, and trophy 4 drops out. The ids are deliberately not ascending, so sorting by
    // id would fail the test.
    for (int id : {4, 9, 1, 30})
        Human(0)->AddTrophy(id);
    Human(1)->AddTrophy(2);
    Open("PLAYER_PROFILES_POPUP");
    Pick(0);
    const char* expected[] = {"TEX_30", "TEX_1", "TEX_9"};
    for (unsigned j = 0; j < 3; ++j)
    {
        ctrl_trophy* t =
            As<ctrl_trophy>(PLAYER_PROFILES_POPUP, slot::PLAYER_PROFILES_POPUP::RECENT_TROPHY + j);
        EXPECT_STREQ(t->texture, expected[j]) << j;
        EXPECT_EQ(t->not_won, 0u);
        EXPECT_FALSE(Hidden(PLAYER_PROFILES_POPUP, slot::PLAYER_PROFILES_POPUP::RECENT_TROPHY + j));
    }
    // This player has a single trophy. The second and third places were filled a moment ago by the
    // other player, so the change must hide them and not just leave them as they were.
    Pick(1);
    EXPECT_STREQ(As<ctrl_trophy>(PLAYER_PROFILES_POPUP, slot::PLAYER_PROFILES_POPUP::RECENT_TROPHY)->texture,
                 "TEX_2");
    EXPECT_TRUE(Hidden(PLAYER_PROFILES_POPUP, slot::PLAYER_PROFILES_POPUP::RECENT_TROPHY + 1));
    EXPECT_TRUE(Hidden(PLAYER_PROFILES_POPUP, slot::PLAYER_PROFILES_POPUP::RECENT_TROPHY + 2));
}

// Checks that looking at the computer list does not disturb which human is selected, and that
// switching lists always lands on the first radio.
TEST_F(ProfilesTest, SwitchingListsAndLeaving)
{
    Humans("AB");
    AddProfile("CPU1", 1);
    // The second human is selected so that a selection reset by the switch can be told apart from
    // one that was kept.
    GAME.players.SetSelectedPlayer(Human(1));
    Open("PLAYER_PROFILES_POPUP");
    EXPECT_TRUE(ChangePlayers(nullptr, nullptr));
    EXPECT_EQ(GAME.players.default_list, 1u);
    EXPECT_EQ(ListAvatar(0)->player, GAME.players.GetPlayer(0, 1));
    EXPECT_EQ(ListAvatar(1)->player, nullptr);
    EXPECT_TRUE(Radio(0)->selected);
    EXPECT_FALSE(Radio(1)->selected);
    // A computer player is never the selected profile; leaving goes back to the humans.
    EXPECT_TRUE(ExitPlayerProfile(nullptr, nullptr));
    EXPECT_EQ(GAME.players.GetSelectedPlayer(0), Human(1));
    EXPECT_EQ(GAME.players.default_list, 0u);
    ASSERT_TRUE(h->Settle());
    EXPECT_EQ(h->Top(), "MAIN_MENU");
    // Twice: the humans again, with the first radio selected.
    Open("PLAYER_PROFILES_POPUP");
    // Two switches return to the human list, but the radio is now on the first place. Leaving
    // takes the selection from the radio, so the selected profile changes from the second human to
    // the first.
    ChangePlayers(nullptr, nullptr);
    ChangePlayers(nullptr, nullptr);
    EXPECT_EQ(ListAvatar(1)->player, Human(1));
    EXPECT_TRUE(Radio(0)->selected);
    ExitPlayerProfile(nullptr, nullptr);
    EXPECT_EQ(GAME.players.GetSelectedPlayer(0), Human(0));
}

// With no computer players the list has no selected entry. Each trigger must cope with that: the
// computer check answers false, delete records nothing, and leaving does not invent a selection.
TEST_F(ProfilesTest, AnEmptyListSelectsNothing)
{
    Humans("A");
    Open("PLAYER_PROFILES_POPUP");
    ChangePlayers(nullptr, nullptr); // no computer players loaded
    EXPECT_EQ(SelectedProfileOfList(), nullptr);
    EXPECT_FALSE(VerifyIfAi(nullptr, nullptr));
    EXPECT_TRUE(PressDeletePlayer(nullptr, nullptr));
    // A value of -1 means that no deletion is waiting for confirmation; 0 could not serve, as it
    // is the index of the first human.
    EXPECT_EQ(GAME.players.pending_delete, -1);
    EXPECT_TRUE(PlayerSelectionEnd1(nullptr, nullptr));
    ExitPlayerProfile(nullptr, nullptr);
    EXPECT_EQ(GAME.players.GetSelectedPlayer(0), nullptr);
}

// Deletes the human at index 2 of A, B, C, D. Everything that refers to a human by index must
// follow: references to index 2 go away, index 3 becomes 2, and lower indexes stay. References
// into the computer list keep their numbers, since that list does not change.
TEST_F(ProfilesTest, DeletingSelectsTheOneBeforeAndRenumbersTheTables)
{
    Humans("ABCD");
    tQuandrixPlayer* cpu = AddProfile("CPU", 1);
    Human(3)->SetOpponent(1, Human(2), 2); // the one deleted
    Human(3)->SetOpponent(2, cpu, 0);
    Human(0)->SetOpponent(1, Human(3), 3); // after it: moves up
    tPlayerHighScore* single = GAME.GetHighScoreType(1);
    tPlayerHighScore* group = GAME.GetHighScoreType(3);
    // An entry names its player by index and list together. The same index in another list means
    // another player, which is why both are set here.
    auto entry = [](tPlayerHighScore& e, int score, int index, int list)
    {
        e.score = score;
        e.player_index = index;
        e.player_list = list;
    };
    // After the deletion the two entries of index 2 are gone, so 700 moves from place 2 to place 0
    // with its index lowered from 3 to 2. The computer's 600 moves from place 3 to place 1 and
    // keeps index 0, and place 2 ends up empty.
    entry(single[0], 900, 2, 0);
    entry(single[1], 800, 2, 0); // moves up into place 0 and is removed there too
    entry(single[2], 700, 3, 0);
    entry(single[3], 600, 0, 1); // a computer's index 0 is not a human's
    entry(group[0], 500, 3, 0);  // no entry of the deleted one: still renumbered
    entry(group[1], 400, 1, 0);
    Open("PLAYER_PROFILES_POPUP");
    Pick(2);
    // Pressing delete only records the index and opens the confirmation window. The player is
    // removed by DeletePlayer, which reads the recorded index.
    EXPECT_TRUE(PressDeletePlayer(nullptr, nullptr));
    EXPECT_EQ(GAME.players.pending_delete, 2);
    ASSERT_TRUE(h->Settle());
    EXPECT_EQ(h->Top(), "DELETE_PLAYER_POPUP");
    // The pointers are taken before the deletion, because afterwards D is found at index 2 and
    // index 3 no longer holds anyone.
    tQuandrixPlayer* b = Human(1);
    tQuandrixPlayer* d = Human(3);
    EXPECT_TRUE(DeletePlayer(nullptr, nullptr));
    ASSERT_EQ(GAME.players.GetNoPlayers(0), 3);
    EXPECT_EQ(GAME.players.GetSelectedPlayer(0), b);
    // D played against the deleted C, so that pointer has to be cleared or it would point at a
    // player who is gone. The computer opponent beside it must survive.
    EXPECT_EQ(d->opponent1, nullptr);
    EXPECT_EQ(d->opponent2, cpu);
    EXPECT_EQ(Human(0)->opponent1_index, 2);
    EXPECT_EQ(single[0].score, 700);
    EXPECT_EQ(single[0].player_index, 2);
    EXPECT_EQ(single[1].score, 600);
    EXPECT_EQ(single[1].player_index, 0);
    EXPECT_EQ(single[1].player_list, 1);
    EXPECT_TRUE(single[2].IsEmpty());
    EXPECT_EQ(group[0].player_index, 2);
    EXPECT_EQ(group[1].player_index, 1);
    EXPECT_EQ(GAME.players.pending_delete, -1);
    ASSERT_TRUE(h->Settle());
    EXPECT_EQ(h->Top(), "PLAYER_PROFILES_POPUP");
    // The deletion was saved.
    FILE* f = std::fopen((h->Dir() + "Quandrix.gam").c_str(), "rb");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    // A second confirmation deletes nothing more.
    DeletePlayer(nullptr, nullptr);
    EXPECT_EQ(GAME.players.GetNoPlayers(0), 3);
}

// There is nobody before index 0, so the selection falls to the player who moves up into it.
TEST_F(ProfilesTest, DeletingTheFirstSelectsTheNewFirst)
{
    Humans("AB");
    Open("PLAYER_PROFILES_POPUP");
    Pick(0);
    PressDeletePlayer(nullptr, nullptr);
    DeletePlayer(nullptr, nullptr);
    ASSERT_EQ(GAME.players.GetNoPlayers(0), 1);
    EXPECT_STREQ(GAME.players.GetSelectedPlayer(0)->GetName(), "B");
}

TEST_F(ProfilesTest, ComputerPlayersAreNotDeleted)
{
    Humans("AB");
    AddProfile("CPU", 1);
    Open("PLAYER_PROFILES_POPUP");
    ChangePlayers(nullptr, nullptr);
    // The trigger still returns true for a computer player, but it records no index. The
    // confirmation that follows then has nothing to act on, and both lists keep their counts.
    EXPECT_TRUE(PressDeletePlayer(nullptr, nullptr));
    EXPECT_EQ(GAME.players.pending_delete, -1);
    DeletePlayer(nullptr, nullptr);
    EXPECT_EQ(GAME.players.GetNoPlayers(1), 1);
    EXPECT_EQ(GAME.players.GetNoPlayers(0), 2);
}

// The editor works on two temporaries, stored by sex: place 0 and place 1. The one with the
// profile's own sex copies its looks, the other shares the name, and the profile itself stays in
// players.edited.
TEST_F(ProfilesTest, EditingMakesTheTwoTemporaries)
{
    Humans("A");
    tQuandrixPlayer* a = Human(0);
    a->SetSex(1);
    a->SetSkin(2, BODY_HAIR);
    a->SetParameter(0, 3000);
    GAME.players.SetSelectedPlayer(a);
    Open("PLAYER_PROFILES_POPUP");
    // The argument "CURRENT" edits the selected profile. Without an argument the trigger takes the
    // player already in players.edited, as the tests for computer players do.
    EXPECT_TRUE(PressEditProfile(nullptr, "CURRENT"));
    EXPECT_EQ(GAME.players.edited, a);
    tQuandrixPlayer* same = GAME.players.GetTempPlayer(1);
    tQuandrixPlayer* other = GAME.players.GetTempPlayer(0);
    ASSERT_NE(same, nullptr);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(same->GetSex(), 1);
    EXPECT_EQ(same->GetSkin(BODY_HAIR), 2);
    EXPECT_STREQ(same->GetName(), "A");
    EXPECT_EQ(other->GetSex(), 0);
    EXPECT_STREQ(other->GetName(), "A");
    // A human has no computer parameters, so its temporary has none either; a null ai is what
    // marks it as human here.
    EXPECT_EQ(same->ai, nullptr);
    EXPECT_EQ(As<ctrl_animation>(CREATE_EDIT_PROFILE, slot::CREATE_EDIT_PROFILE::AVATAR)->player, same);
    EXPECT_EQ(Line(CREATE_EDIT_PROFILE, slot::CREATE_EDIT_PROFILE::WINNINGS), "$3,000");
    ASSERT_TRUE(h->Settle());
    EXPECT_EQ(h->Top(), "CREATE_EDIT_PROFILE");
}

TEST_F(ProfilesTest, EditingAComputerPlayerFromTheList)
{
    Humans("A");
    tQuandrixPlayer* cpu = AddProfile("CPU", 1);
    cpu->ai->SetParameter(AI_GUESS, 42);
    Open("PLAYER_PROFILES_POPUP");
    // A human's radio is no computer: the chain stops.
    Pick(0);
    EXPECT_FALSE(VerifyIfAi(nullptr, nullptr));
    ChangePlayers(nullptr, nullptr);
    // For a computer player this one call does the whole job: it stores the window to return to,
    // sets the edited player and makes the temporaries. PressEditProfile is not called in this
    // test.
    EXPECT_TRUE(VerifyIfAi(nullptr, nullptr));
    EXPECT_STREQ(WindowAfterEditPlayer, "PLAYER_PROFILES_POPUP");
    EXPECT_EQ(GAME.players.edited, cpu);
    tQuandrixPlayer* same = GAME.players.GetTempPlayer(0);
    ASSERT_NE(same->ai, nullptr); // the temporaries can hold its parameters
    EXPECT_EQ(same->ai->GetParameter(AI_GUESS), 42.0f);
}

// Walks through the first-start name window: an empty name, a taken name and then a good one.
// FinishEnterName only judges the name, and its return value decides whether the rest of a trigger
// chain runs.
TEST_F(ProfilesTest, FirstStartNameEntry)
{
    Open("ENTER_YOUR_NAME");
    EXPECT_TRUE(dynamic_cast<ctrl_radiobut*>(Named("ENTER_YOUR_NAME", "GENDER_FEMALE"))->selected);
    EXPECT_EQ(Edit("ENTER_YOUR_NAME"), "");
    // The edit field has the focus as soon as the window opens, so the player can type without
    // clicking on it.
    EXPECT_EQ(GUI.active, Named("ENTER_YOUR_NAME", "EDIT_PLAYER_NAME"));
    // Empty: NAME_ERROR with its text, and the chain stops.
    EXPECT_FALSE(FinishEnterName(nullptr, nullptr));
    EXPECT_EQ(Line(NAME_ERROR, slot::NAME_ERROR::MESSAGE), "Please enter a name.");
    ASSERT_TRUE(h->Settle());
    EXPECT_EQ(h->Top(), "NAME_ERROR");
    GUI.CloseActiveWindow();
    ASSERT_TRUE(h->Settle());
    // A computer player's name is taken too.
    AddProfile("ROBO", 1);
    Type("ENTER_YOUR_NAME", "robo");
    // Names are compared with regard to case, so "robo" matches the existing "ROBO" only once it
    // has been capitalised.
    CapitalizeNameInit(nullptr, nullptr);
    EXPECT_EQ(Edit("ENTER_YOUR_NAME"), "ROBO");
    EXPECT_FALSE(FinishEnterName(nullptr, nullptr));
    EXPECT_EQ(Line(NAME_ERROR, slot::NAME_ERROR::MESSAGE), "That name is taken.");
    GUI.CloseActiveWindow();
    ASSERT_TRUE(h->Settle());
    Type("ENTER_YOUR_NAME", "ZOE");
    // A good name only passes: the rest of the chain creates the profile and opens the editor.
    EXPECT_TRUE(FinishEnterName(nullptr, nullptr));
    ASSERT_TRUE(h->Settle());
    EXPECT_EQ(h->Top(), "ENTER_YOUR_NAME");
    EXPECT_EQ(GAME.players.GetNoPlayers(0), 0);
    EXPECT_FALSE(ForceActiveEdit(nullptr, nullptr));
}

// A name wider than its place is shrunk to the place's width; a short one keeps its size.
TEST_F(ProfilesTest, ListNamesFitTheirPlaces)
{
    AddProfile("AL");
    AddProfile("BARTHOLOMEW-MAXIMILIAN VAN DER WESTHUIZEN");
    Open("PLAYER_PROFILES_POPUP");
    ASSERT_TRUE(InitPlayerProfile(nullptr, nullptr));
    auto* short_name = As<ctrl_text>(PLAYERS_NAME, slot::PLAYERS_NAME::NAME);
    auto* long_name = As<ctrl_text>(PLAYERS_NAME, slot::PLAYERS_NAME::NAME + 1);
    ASSERT_NE(short_name->body, nullptr);
    ASSERT_NE(long_name->body, nullptr);
    ASSERT_NE(long_name->fnt, nullptr);
    // This is the width at normal size, measured with the control's own font. The scale must
    // shrink it to exactly 0.3: a name 0.6 wide, for example, would need a scale of 0.5.
    const float wide = TXT.LineLength("BARTHOLOMEW-MAXIMILIAN VAN DER WESTHUIZEN", long_name->fnt);
    ASSERT_GT(wide, 0.3f) << "the test font must make the long name wider than its place";
    EXPECT_NEAR(long_name->body->scale.x * wide, 0.3f, 1e-4f);
    EXPECT_FLOAT_EQ(short_name->body->scale.x, 1.0f);
}

// The first-start OK button's chain: the name is checked against both lists before a profile is made,
// and only a good name reaches the editor.
TEST_F(ProfilesTest, FirstStartChainChecksBeforeItCreates)
{
    struct Case
    {
        const char* typed;
        const char* message; // NAME_ERROR's text, or null when the name is good
        int humans_after;
        const char* top;
    };
    // The order of the cases matters, because players stay from one case to the next. The two
    // refused names must leave the count at 0 before ZOE raises it to 1.
    const Case cases[] = {
        {"", "Please enter a name.", 0, "NAME_ERROR"},
        {"ROBO", "That name is taken.", 0, "NAME_ERROR"}, // a computer player's name
        {"ZOE", nullptr, 1, "CREATE_EDIT_PROFILE"},
    };
    AddProfile("ROBO", 1);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.typed);
        Open("ENTER_YOUR_NAME");
        Type("ENTER_YOUR_NAME", c.typed);
        // The chain runs from left to right and stops at the first trigger that returns false, so
        // a refused name never reaches CreatePlayer. PressEditProfile has no argument and edits
        // the player that CreatePlayer left in players.edited.
        gui_trigger* chain = GUI.CreateTrigger("FinishEnterName;CreatePlayer(FIRST);PressEditProfile");
        ASSERT_NE(chain, nullptr);
        chain->Execute(Named("ENTER_YOUR_NAME", "OK"));
        // The chain was made for this test and is bound to no control, so it is deleted here once
        // it has run.
        delete chain;
        ASSERT_TRUE(h->Settle());
        EXPECT_EQ(h->Top(), c.top);
        EXPECT_EQ(GAME.players.GetNoPlayers(0), c.humans_after);
        if (c.message)
        {
            EXPECT_EQ(Line(NAME_ERROR, slot::NAME_ERROR::MESSAGE), c.message);
        }
        // Closes what the case left open, one window at a time. Settling after each close lets it
        // finish before the top window is looked at again.
        while (h->Top() != "" && GUI.top != GUI.current)
        {
            GUI.CloseActiveWindow();
            ASSERT_TRUE(h->Settle());
        }
    }
    ASSERT_EQ(GAME.players.GetNoPlayers(0), 1);
    EXPECT_EQ(GAME.players.GetSelectedPlayer(0), Human(0));
    // The good name got as far as the editor, which made its temporaries in the global player
    // lists. They are cleared so that later tests do not find them.
    GAME.players.DestroyTempPlayer(2);
}

// The empty-name error of the new-player window says why, whatever the first-start window left in it.
TEST_F(ProfilesTest, NewPlayerEmptyNameSaysWhy)
{
    // A stale message is planted first. If CreatePlayer opened the error window without setting
    // its text, the player would read the wrong reason.
    SetSlotText(NAME_ERROR, slot::NAME_ERROR::MESSAGE, "That name is taken.");
    Open("NEW_PLAYER");
    Type("NEW_PLAYER", "");
    EXPECT_FALSE(CreatePlayer(Named("NEW_PLAYER", "OK"), "NEW"));
    EXPECT_EQ(Line(NAME_ERROR, slot::NAME_ERROR::MESSAGE), "Please enter a name.");
}

// The list's buttons: create, delete and the human edit belong to the human list; the computer list
// has only its own edit button.
TEST_F(ProfilesTest, ButtonsFollowTheListShown)
{
    namespace P = slot::PLAYER_PROFILES_POPUP;
    struct Case
    {
        int humans;
        bool computer_list;
        bool create, del, edit, edit_computer; // shown
    };
    // On the human list, create needs fewer than ten humans and delete needs more than one. So 1
    // human shows create only, 2 show both and 10 show delete only. On the computer list the
    // number of humans makes no difference.
    const Case cases[] = {
        {1, false, true, false, true, false},  {2, false, true, true, true, false},
        {10, false, false, true, true, false}, {1, true, false, false, false, true},
        {2, true, false, false, false, true},  {10, true, false, false, false, true},
    };
    AddProfile("CPU", 1);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.humans) + (c.computer_list ? " computer list" : " human list"));
        // Each case starts with a fresh human list. The selection has to be set again after it is
        // filled, since the player selected by the previous case has been deleted.
        GAME.players.DeleteAll(0);
        for (int i = 0; i < c.humans; ++i)
            AddProfile(("P" + std::to_string(i)).c_str());
        GAME.players.SetSelectedPlayer(Human(0));
        Open("PLAYER_PROFILES_POPUP");
        if (c.computer_list)
        {
            EXPECT_TRUE(ChangePlayers(nullptr, nullptr));
        }
        EXPECT_EQ(!Hidden(PLAYER_PROFILES_POPUP, P::CREATE), c.create);
        EXPECT_EQ(!Hidden(PLAYER_PROFILES_POPUP, P::DELETE), c.del);
        EXPECT_EQ(!Hidden(PLAYER_PROFILES_POPUP, P::EDIT), c.edit);
        EXPECT_EQ(!Hidden(PLAYER_PROFILES_POPUP, P::EDIT_COMPUTER), c.edit_computer);
        // Back to the humans: their buttons come back as the count allows.
        if (c.computer_list)
        {
            // ChangePlayers is a toggle, so a second call returns to the humans. It also leaves
            // list 0 as the current one for the next case.
            ChangePlayers(nullptr, nullptr);
            EXPECT_EQ(!Hidden(PLAYER_PROFILES_POPUP, P::CREATE), c.humans < 10);
            EXPECT_EQ(!Hidden(PLAYER_PROFILES_POPUP, P::DELETE), c.humans > 1);
            EXPECT_FALSE(Hidden(PLAYER_PROFILES_POPUP, P::EDIT));
            EXPECT_TRUE(Hidden(PLAYER_PROFILES_POPUP, P::EDIT_COMPUTER));
        }
        GUI.CloseActiveWindow();
        ASSERT_TRUE(h->Settle());
    }
}

// Editing a computer player: the other gender's temporary gets its seven parameters too, so a gender
// switch in the editor keeps them.
TEST_F(ProfilesTest, EditingAComputerGivesBothTemporariesItsParameters)
{
    tQuandrixPlayer* cpu = AddProfile("CPU", 1);
    ASSERT_NE(cpu->ai, nullptr);
    // Each parameter gets a different value, 1.5, 2.5 and so on, so a value copied to the wrong
    // position would be noticed.
    for (int i = 0; i < AI_PARAMETERS; ++i)
        cpu->ai->SetParameter(i, 1.5f + (float)i);
    GAME.players.edited = cpu;
    Open("PLAYER_PROFILES_POPUP");
    ASSERT_TRUE(PressEditProfile(nullptr, nullptr));
    // Both places are checked alike, so the test does not depend on which sex the computer player
    // has.
    for (int k = 0; k < 2; ++k)
    {
        tQuandrixPlayer* t = GAME.players.GetTempPlayer(k);
        ASSERT_NE(t, nullptr);
        ASSERT_NE(t->ai, nullptr);
        for (int i = 0; i < AI_PARAMETERS; ++i)
            EXPECT_FLOAT_EQ(t->ai->GetParameter(i), 1.5f + (float)i)
                << "temporary " << k << ", parameter " << i;
    }
    GAME.players.DestroyTempPlayer(2);
}

// Covers CreatePlayer on its own, without FinishEnterName in front. It makes the same two checks
// itself, and with "FIRST" it also selects the new profile, marks it as edited and saves.
TEST_F(ProfilesTest, CreatingAProfile)
{
    Open("ENTER_YOUR_NAME");
    control* ok = Named("ENTER_YOUR_NAME", "OK");
    // Empty and existing names are refused.
    EXPECT_FALSE(CreatePlayer(ok, "FIRST"));
    ASSERT_TRUE(h->Settle());
    EXPECT_EQ(h->Top(), "NAME_ERROR");
    GUI.CloseActiveWindow();
    ASSERT_TRUE(h->Settle());
    Type("ENTER_YOUR_NAME", "ZOE");
    EXPECT_TRUE(CreatePlayer(ok, "FIRST"));
    ASSERT_EQ(GAME.players.GetNoPlayers(0), 1);
    tQuandrixPlayer* zoe = Human(0);
    EXPECT_STREQ(zoe->GetName(), "ZOE");
    EXPECT_EQ(zoe->GetSex(), 1); // the female radio is selected on opening
    EXPECT_EQ(zoe->type, 0);
    EXPECT_EQ(GAME.players.GetSelectedPlayer(0), zoe);
    EXPECT_EQ(GAME.players.edited, zoe);
    EXPECT_NE(zoe->start_date.year, 0);
    // Creating a profile makes no temporaries; that is left to PressEditProfile, the next trigger
    // in the chain.
    EXPECT_EQ(GAME.players.GetTempPlayer(0), nullptr);
    EXPECT_EQ(GAME.players.GetTempPlayer(1), nullptr);
    FILE* f = std::fopen((h->Dir() + "Quandrix.gam").c_str(), "rb");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    // The edit field still holds "ZOE", which now exists. CreatePlayer reports a taken name in a
    // window of its own, NAME_EXISTS_ERROR, whereas FinishEnterName puts its text into NAME_ERROR.
    EXPECT_FALSE(CreatePlayer(ok, "FIRST"));
    ASSERT_TRUE(h->Settle());
    EXPECT_EQ(h->Top(), "NAME_EXISTS_ERROR");
    EXPECT_EQ(GAME.players.GetNoPlayers(0), 1);
}

// With "SECOND" the new profile is only added, and the selected player stays the same. "FIRST"
// would have selected the new one.
TEST_F(ProfilesTest, NewPlayerFromGroupPlayKeepsTheSelection)
{
    Humans("A");
    GAME.players.SetSelectedPlayer(Human(0));
    Open("PLAYER_PROFILES_POPUP");
    ChangePlayers(nullptr, nullptr); // the computer list was shown last
    Open("NEW_PLAYER");
    Type("NEW_PLAYER", "max");
    CapitalizeNameNew(nullptr, nullptr);
    dynamic_cast<ctrl_radiobut*>(Named("NEW_PLAYER", "GENDER_MALE"))->Select(true);
    EXPECT_TRUE(CreatePlayer(Named("NEW_PLAYER", "OK"), "SECOND"));
    ASSERT_EQ(GAME.players.GetNoPlayers(0), 2); // a human, whatever list was shown
    EXPECT_EQ(GAME.players.GetNoPlayers(1), 0);
    EXPECT_STREQ(Human(1)->GetName(), "MAX");
    EXPECT_EQ(Human(1)->GetSex(), 0);
    EXPECT_EQ(GAME.players.GetSelectedPlayer(0), Human(0));
    // Cancelling goes back where the dialog was opened from.
    SetWindowAfterEdit(nullptr, "GROUP_PLAY_POPUP");
    EXPECT_TRUE(CancelCreate(nullptr, nullptr));
    ASSERT_TRUE(h->Settle());
    EXPECT_EQ(h->Top(), "GROUP_PLAY_POPUP");
}

// Group play takes the selected human and two opponents, hence "two more" for a single human. From
// two humans on the text is "one more", and it stays so with three, because the choice depends
// only on whether there are fewer than two.
TEST_F(ProfilesTest, TwoPlayersErrorText)
{
    Humans("A");
    InitTwoPlayersError(nullptr, nullptr);
    EXPECT_EQ(Line(CREATE_TWO_PLAYERS_ERROR, slot::CREATE_TWO_PLAYERS_ERROR::MESSAGE),
              "Create two more players.");
    Humans("B");
    InitTwoPlayersError(nullptr, nullptr);
    EXPECT_EQ(Line(CREATE_TWO_PLAYERS_ERROR, slot::CREATE_TWO_PLAYERS_ERROR::MESSAGE),
              "Create one more player.");
    Humans("C");
    InitTwoPlayersError(nullptr, nullptr);
    EXPECT_EQ(Line(CREATE_TWO_PLAYERS_ERROR, slot::CREATE_TWO_PLAYERS_ERROR::MESSAGE),
              "Create one more player.");
}

// Runs without a fixture, so it works on the global player lists directly and has to empty the
// human list itself before it ends.
TEST(ProfileOperations, NamesAndPlainLooks)
{
    tQuandrixPlayer p;
    InitPlayer(&p, 1, "EVE");
    EXPECT_EQ(p.GetSex(), 1);
    EXPECT_STREQ(p.GetName(), "EVE");
    EXPECT_EQ(p.GetSkin(BODY_TORSO), 0);
    EXPECT_EQ(p.GetTexture(BODY_TORSO), 1);
    InitPlayer(&p, 2, nullptr); // 2 keeps the sex, no name keeps the name
    EXPECT_EQ(p.GetSex(), 1);
    EXPECT_STREQ(p.GetName(), "EVE");
    EXPECT_FALSE(CheckForSameName(nullptr));
    tQuandrixPlayer* h = new tQuandrixPlayer(0);
    h->SetName("ANNA");
    GAME.players.AddPlayer(h, 0);
    EXPECT_TRUE(CheckForSameName("ANNA"));
    EXPECT_FALSE(CheckForSameName("anna"));
    GAME.players.DeleteAll(0);
    // The array holds 99 characters and a terminator. The stored name is cut to 63, so an overlong
    // window name is shortened and still terminated.
    char long_name[100];
    std::memset(long_name, 'X', sizeof long_name - 1);
    long_name[sizeof long_name - 1] = 0;
    SetWindowAfterEdit(nullptr, long_name);
    EXPECT_EQ(std::strlen(WindowAfterEditPlayer), 63u);
    WindowAfterEditPlayer[0] = 0;
}

namespace
{

// The shipped GUI description's profile, editor and group-play windows: every window has its way out
// by Escape, the radio groups are their own classes, and the first-start OK checks the name before it
// creates the profile.
class ShippedProfileWindows : public MenuTest
{
  protected:
    void SetUp() override
    {
        MenuTest::SetUp();
        RegisterAllTriggers(); // as the program does, so that every chain keeps all its names
        ASSERT_TRUE(h->LoadFile(std::string(QX_DATA_DIR) + "/data/gui/gui.xml", NewControl)) << h->Error();
        // The slot records used by the tests, such as CREATE_EDIT_PROFILE, are filled from the
        // loaded windows, so this has to follow the loading. It fails when the description and the
        // slots do not match.
        ASSERT_TRUE(InitGuiElements()) << GuiElementsError();
    }
    static group* Window(const char* name) { return static_cast<group*>(GUI.FindWindowA(name)); }
    // The names of a trigger list, joined by ";".
    static std::string Chain(const gui_trigger* t)
    {
        std::string out;
        if (t)
            for (const char* n : t->names)
                out += (out.empty() ? "" : ";") + std::string(n ? n : "");
        return out;
    }
    // The chain the Escape key of a window runs ("" when it has none).
    static std::string EscapeChain(const char* window)
    {
        // The control array ends with a null pointer. The first key control with code 1, Escape,
        // decides the answer, and an unknown window gives an empty string just as a window without
        // that key does.
        group* g = Window(window);
        for (unsigned i = 0; g && g->controls[i]; ++i)
            if (auto* k = dynamic_cast<ctrl_key*>(g->controls[i]))
                if (k->code == 1) return Chain(k->OnPress);
        return "";
    }
    static std::set<std::string> PeerNames(ctrl_radiobut* r)
    {
        // A set is used because only membership matters here, not the order of the peers. A radio
        // is not listed among its own peers.
        std::set<std::string> out;
        for (ctrl_radiobut* p : r->peers)
            out.insert(p->name);
        return out;
    }
};

TEST_F(ShippedProfileWindows, EveryWindowHasAWayOutByEscape)
{
    struct Case
    {
        const char* window;
        const char* escape; // the trigger Escape ends with
    };
    const Case cases[] = {
        {"ENTER_YOUR_NAME", "OpenExitMainMenu"}, // a first start has nowhere to go back to: it may quit
        {"NEW_PLAYER", "CancelCreate"},
        {"NAME_ERROR", "CloseWindow"},
        {"NAME_EXISTS_ERROR", "CloseWindow"},
        {"CREATE_TWO_PLAYERS_ERROR", "CloseWindow"},
        {"INSUFFICIENT_PLAYERS_ERROR", "CloseWindow"},
        {"PLAYER_PROFILES_POPUP", "ExitPlayerProfile"},
        {"DELETE_PLAYER_POPUP", "ChangeWindow"},
        {"CREATE_EDIT_PROFILE", "CancelCreateEditPlayer"},
        {"SET_AI_DEBUG", "CloseWindow"},
        {"GROUP_PLAY_POPUP", "ChangeWindow"},
        {"GROUP_PLAY_YELLOW_DROPDOWN", "CloseGroupWindow"},
        {"GROUP_PLAY_BLUE_DROPDOWN", "CloseGroupWindow"},
        {"PLAYER_SELECTION_POPUP", "OnExitPlayerSelection"},
        {"INSTRUCTIONS_MULTIPLAYER_POPUP", "ChangeWindow"},
        {"MAIN_MENU", "OpenExitMainMenu"},
    };
    for (const Case& c : cases)
    {
        const std::string chain = EscapeChain(c.window);
        ASSERT_FALSE(chain.empty()) << c.window << " has no Escape key";
        // Only the last trigger of the chain is compared. For "A;CloseWindow" the semicolon is at
        // 1, so the text from 2 on is taken. Without a semicolon rfind returns npos, adding 1
        // wraps round to 0, and the whole chain is compared.
        EXPECT_EQ(chain.substr(chain.rfind(';') + 1), c.escape) << c.window << ": " << chain;
    }
}

TEST_F(ShippedProfileWindows, EachEditorChoiceIsItsOwnRadioGroup)
{
    namespace E = slot::CREATE_EDIT_PROFILE;
    struct Case
    {
        unsigned first, count;
    };
    // Each group is a run of neighbouring slots, given by its first slot and its length. Were two
    // groups to share a class, picking a hair colour would clear the skin colour.
    const Case groups[] = {{E::MALE, 2}, {E::SKIN_COLOUR, 4}, {E::HAIR_COLOUR, 4}};
    for (const Case& g : groups)
        for (unsigned i = 0; i < g.count; ++i)
        {
            auto* r = As<ctrl_radiobut>(CREATE_EDIT_PROFILE, g.first + i);
            ASSERT_NE(r, nullptr) << g.first + i;
            std::set<std::string> expected;
            for (unsigned j = 0; j < g.count; ++j)
                if (j != i) expected.insert(At(CREATE_EDIT_PROFILE, g.first + j)->name);
            EXPECT_EQ(PeerNames(r), expected) << "slot " << g.first + i;
        }
    // The lists' radios: the first slot is the first of its class and the others follow in place order,
    // so that the selected index is the list place.
    struct List
    {
        void** record;
        unsigned first;
    };
    const List lists[] = {{PLAYER_PROFILES_POPUP, slot::PLAYER_PROFILES_POPUP::PROFILE},
                          {PLAYER_SELECTION_POPUP, slot::PLAYER_SELECTION_POPUP::PLAYER}};
    for (const List& l : lists)
    {
        auto* first = As<ctrl_radiobut>(l.record, l.first);
        ASSERT_NE(first, nullptr);
        // Ten radios leave nine peers for the first one. Its peers then run one behind the places:
        // peers[0] is place 1 and peers[8] is place 9.
        ASSERT_EQ(first->peers.size(), 9u);
        for (unsigned k = 1; k < 10; ++k)
            EXPECT_EQ(first->peers[k - 1], At(l.record, l.first + k)) << k;
    }
}

// NEW_PLAYER has no FinishEnterName in its chain and depends on the checks inside CreatePlayer. In
// both windows a refused name must stop the chain before PressEditProfile.
TEST_F(ShippedProfileWindows, TheNameWindowsCheckBeforeTheyCreate)
{
    struct Case
    {
        const char* window;
        const char* ok_chain;
    };
    const Case cases[] = {
        {"ENTER_YOUR_NAME", "FinishEnterName;CreatePlayer;PressEditProfile"},
        {"NEW_PLAYER", "CreatePlayer;PressEditProfile"},
    };
    for (const Case& c : cases)
    {
        auto* ok = dynamic_cast<ctrl_button*>(Window(c.window)->FindControl("OK"));
        ASSERT_NE(ok, nullptr) << c.window;
        EXPECT_EQ(Chain(ok->OnPress), c.ok_chain) << c.window;
        EXPECT_NE(dynamic_cast<ctrl_edit*>(Window(c.window)->FindControl("EDIT_PLAYER_NAME")), nullptr);
        EXPECT_NE(dynamic_cast<ctrl_radiobut*>(Window(c.window)->FindControl("GENDER_MALE")), nullptr);
        EXPECT_NE(dynamic_cast<ctrl_radiobut*>(Window(c.window)->FindControl("GENDER_FEMALE")), nullptr);
    }
}

} // namespace

namespace
{

// Each window opens as the game opens it, runs its frames, and Escape leaves it for where the game
// goes next.
TEST_F(ShippedProfileWindows, EachWindowOpensAndEscapeLeavesIt)
{
    tQuandrixPlayer* ann = AddProfile("ANN");
    AddProfile("BOB");
    tQuandrixPlayer* cpu = AddProfile("CPU", 1);
    ASSERT_NE(cpu->ai, nullptr);
    GAME.players.SetSelectedPlayer(ann);
    // MenuStartGame is a global function pointer. It is replaced by one that does nothing, so that
    // no window can start a real game, and it is put back at the end.
    void (*saved_start)(int) = MenuStartGame;
    MenuStartGame = [](int) {};
    GUI.ChangeScreen("MENU");
    ASSERT_TRUE(h->Settle());
    ASSERT_EQ(h->Top(), "MAIN_MENU");

    // The two helpers differ in what stays underneath. OpenWindow puts the window on top of the
    // current one, while ChangeActiveWindow replaces it. Both return a function to be run later,
    // when the case's turn comes.
    auto open = [](const char* w) { return [w] { GUI.OpenWindow(w); }; };
    auto replace = [](const char* w) { return [w] { GUI.ChangeActiveWindow(w); }; };
    struct Case
    {
        const char* window;
        std::function<void()> how; // opens it as the game does, from the window under it
        const char* after;         // the top window after Escape
    };
    const Case cases[] = {
        {"PLAYER_PROFILES_POPUP", replace("PLAYER_PROFILES_POPUP"), "MAIN_MENU"},
        {"NAME_ERROR", open("NAME_ERROR"), "MAIN_MENU"},
        {"NAME_EXISTS_ERROR", open("NAME_EXISTS_ERROR"), "MAIN_MENU"},
        {"CREATE_TWO_PLAYERS_ERROR", open("CREATE_TWO_PLAYERS_ERROR"), "MAIN_MENU"},
        {"INSUFFICIENT_PLAYERS_ERROR", open("INSUFFICIENT_PLAYERS_ERROR"), "MAIN_MENU"},
        {"NEW_PLAYER",
         []
         {
             // The return window is stored before the dialog opens, because Escape runs
             // CancelCreate, which goes to the stored name.
             SetWindowAfterEdit(nullptr, "PLAYER_PROFILES_POPUP");
             GUI.ChangeActiveWindow("NEW_PLAYER");
         },
         "PLAYER_PROFILES_POPUP"},
        {"DELETE_PLAYER_POPUP",
         []
         {
             GUI.ChangeActiveWindow("PLAYER_PROFILES_POPUP");
             GUI.ChangeActiveWindow("DELETE_PLAYER_POPUP");
         },
         "PLAYER_PROFILES_POPUP"},
        {"CREATE_EDIT_PROFILE",
         []
         {
             SetWindowAfterEdit(nullptr, "MAIN_MENU");
             PressEditProfile(nullptr, "CURRENT");
         },
         "PLAYER_PROFILES_POPUP"},
        {"SET_AI_DEBUG",
         [cpu]
         {
             // The debug window works on a computer player's parameters, so the editor is opened
             // for the computer player first. It then lies on top of the editor, and Escape
             // uncovers it.
             GAME.players.edited = cpu;
             PressEditProfile(nullptr, nullptr);
             GUI.OpenWindow("SET_AI_DEBUG");
         },
         "CREATE_EDIT_PROFILE"},
        {"GROUP_PLAY_POPUP", replace("GROUP_PLAY_POPUP"), "MAIN_MENU"},
        {"GROUP_PLAY_YELLOW_DROPDOWN",
         []
         {
             GUI.ChangeActiveWindow("GROUP_PLAY_POPUP");
             GUI.OpenWindow("GROUP_PLAY_YELLOW_DROPDOWN");
         },
         "GROUP_PLAY_POPUP"},
        {"GROUP_PLAY_BLUE_DROPDOWN",
         []
         {
             GUI.ChangeActiveWindow("GROUP_PLAY_POPUP");
             GUI.OpenWindow("GROUP_PLAY_BLUE_DROPDOWN");
         },
         "GROUP_PLAY_POPUP"},
        {"PLAYER_SELECTION_POPUP",
         []
         {
             GUI.ChangeActiveWindow("GROUP_PLAY_POPUP");
             GUI.ChangeActiveWindow("PLAYER_SELECTION_POPUP");
         },
         "GROUP_PLAY_POPUP"},
        {"INSTRUCTIONS_MULTIPLAYER_POPUP",
         []
         {
             GUI.ChangeActiveWindow("GROUP_PLAY_POPUP");
             GUI.ChangeActiveWindow("INSTRUCTIONS_MULTIPLAYER_POPUP");
         },
         "GROUP_PLAY_POPUP"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.window);
        c.how();
        ASSERT_TRUE(h->Settle());
        // Lets the window run for a while before Escape is pressed, so that its drawing and its
        // frame work are exercised as well as its opening.
        h->Frame(20);
        ASSERT_EQ(h->Top(), c.window);
        h->Key(1); // Escape
        ASSERT_TRUE(h->Settle());
        EXPECT_EQ(h->Top(), c.after);
        // Back to the main menu for the next case.
        while (GUI.top != GUI.current && h->Top() != "MAIN_MENU")
        {
            GUI.CloseActiveWindow();
            ASSERT_TRUE(h->Settle());
        }
        if (h->Top() != "MAIN_MENU")
        {
            GUI.OpenWindow("MAIN_MENU");
            ASSERT_TRUE(h->Settle());
        }
        // The editor cases leave temporaries behind, and a window may leave another list current.
        // Both are global, so they are reset before the next case.
        GAME.players.DestroyTempPlayer(2);
        GAME.players.default_list = 0;
    }
    // The first-start name window: Escape offers to leave the studio (there is nothing to go back to).
    GUI.ChangeActiveWindow("ENTER_YOUR_NAME");
    ASSERT_TRUE(h->Settle());
    h->Frame(20);
    h->Key(1);
    ASSERT_TRUE(h->Settle());
    EXPECT_EQ(h->Top(), "EXIT_MAIN_MENU");
    MenuStartGame = saved_start;
}

} // namespace

namespace
{

// MenuStartGame is a plain function pointer, so the function put in its place cannot capture a
// local variable and leaves the state it was started with here. A value of 0 means that nothing
// was started.
int g_started_state = 0;

// Runs what a press on a button of the shipped description runs (its bound chain, with the button as
// the sender).
void PressButton(guitest::Harness& h, const std::string& path)
{
    // The path has the form WINDOW.CONTROL. A failed assertion in here returns only from this
    // helper, so the calling test goes on to its next statement.
    auto* b = h.As<ctrl_button>(path);
    ASSERT_NE(b, nullptr) << path;
    ASSERT_NE(b->OnPress, nullptr) << path;
    b->OnPress->Execute(b);
}

// Play in group play starts each group mode (the buttons' bound chains): through the multiplayer instructions
// while a human plays along, at once against two computer players.
TEST_F(ShippedProfileWindows, PlayStartsEachGroupMode)
{
    tQuandrixPlayer* ann = AddProfile("ANN");
    tQuandrixPlayer* bob = AddProfile("BOB");
    tQuandrixPlayer* eve = AddProfile("EVE");
    tQuandrixPlayer* cpu1 = AddProfile("CPU1", 1);
    tQuandrixPlayer* cpu2 = AddProfile("CPU2", 1);
    GAME.players.SetSelectedPlayer(ann);
    void (*saved_start)(int) = MenuStartGame;
    MenuStartGame = [](int state) { g_started_state = state; };
    GUI.ChangeScreen("MENU");
    ASSERT_TRUE(h->Settle());
    h->Frame(20);
    struct Case
    {
        tQuandrixPlayer *yellow, *blue;
        bool instructions; // the multiplayer instructions come first
        int state;
    };
    const Case cases[] = {
        {bob, eve, true, 2},    // two contestants: group play
        {bob, cpu1, true, 3},   // a contestant and a computer player: mixed play
        {cpu1, bob, true, 3},   //
        {cpu1, cpu2, false, 4}, // two computer players: against the computer
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.yellow->GetName()) + " " + c.blue->GetName());
        // Cleared for each case so that a state left by the previous case cannot pass for a start
        // in this one.
        g_started_state = 0;
        // An opponent is stored as a pointer together with its position in its own list. EVE has
        // position 2 among the humans, while CPU1 has position 0 among the computer players.
        ann->SetOpponent(1, c.yellow, GAME.players.GetPlayerPos(c.yellow));
        ann->SetOpponent(2, c.blue, GAME.players.GetPlayerPos(c.blue));
        PressButton(*h, "MAIN_MENU.GROUP_PLAY");
        ASSERT_TRUE(h->Settle());
        h->Frame(20);
        ASSERT_EQ(h->Top(), "GROUP_PLAY_POPUP");
        EXPECT_EQ(h->Flags("GROUP_PLAY_POPUP.PLAY") & CTRL_HIDDEN, 0u);
        PressButton(*h, "GROUP_PLAY_POPUP.PLAY");
        ASSERT_TRUE(h->Settle());
        if (c.instructions)
        {
            h->Frame(20);
            ASSERT_EQ(h->Top(), "INSTRUCTIONS_MULTIPLAYER_POPUP");
            // Opening the instructions must not start the game yet; that happens only when their
            // own play button is pressed.
            EXPECT_EQ(g_started_state, 0);
            PressButton(*h, "INSTRUCTIONS_MULTIPLAYER_POPUP.PLAY");
            ASSERT_TRUE(h->Settle());
        }
        EXPECT_EQ(g_started_state, c.state);
        // The windows left after a start vary from case to case, so they are closed down to the
        // base and the main menu is opened afresh for the next round.
        while (GUI.top != GUI.current)
        {
            GUI.CloseActiveWindow();
            ASSERT_TRUE(h->Settle());
        }
        GUI.OpenWindow("MAIN_MENU");
        ASSERT_TRUE(h->Settle());
        h->Frame(20);
    }
    MenuStartGame = saved_start;
}

} // namespace
