// The calendar, avatar editor, group set-up and credits triggers over the game's own GUI description
// and text table: the slots they drive hold the controls they expect.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <tinyxml.h>

#include "engine/GUI.h"
#include "engine/Txt.h"
#include "engine/Utils.h"
#include "engine/ctrl_list.h"
#include "engine/ctrl_slider.h"
#include "engine/ctrl_text.h"
#include "game/ui/screens/menu/AvatarEditor.h"
#include "game/ui/screens/menu/CalendarTriggers.h"
#include "game/ui/screens/menu/Credits.h"
#include "game/profile/Game.h"
#include "game/app/GameStartup.h"
#include "game/ui/screens/menu/GroupSetup.h"
#include "game/ui/GuiElements.h"
#include "game/ui/GuiSlots.h"
#include "game/profile/Players.h"
#include "game/ui/controls/ctrl_picture.h"

namespace
{

// A file that cannot be opened yields an empty string rather than an error, so a wrong path first
// shows up in whatever consumes the text.
std::string ReadSource(const std::string& rel)
{
    std::ifstream in(std::string(QX_SOURCE_DIR) + "/" + rel);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// A file of the built data folder (the GUI description is written there by the data build).
std::string ReadBuilt(const std::string& rel)
{
    std::ifstream in(std::string(QX_DATA_DIR) + "/" + rel);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Months here count from 1, while `selected_month` and the month argument of `ShowPuzzles` count
// from 0: January is 1 here and 0 there.
tDate Date(int d, int m, int y)
{
    tDate t;
    t.day = d;
    t.month = m;
    t.year = y;
    return t;
}

// The GUI and text table are loaded once for the whole suite and shared by the tests, so control
// state carries over from one test to the next. Profiles, category names and the calendar's date
// are set up by each test and undone in `TearDown`.
class RealGui : public ::testing::Test
{
  protected:
    static void SetUpTestSuite()
    {
        LoadCalendarTriggers();
        LoadAvatarEditorTriggers();
        LoadGroupSetupTriggers();
        LoadCreditsTriggers();
        // The short circuit keeps `InitGuiElements` from running on a description that did not
        // load. The result is only stored here; `SetUp` turns it into a failure.
        loaded = GUI.LoadFromText(ReadBuilt("data/gui/gui.xml").c_str(), NewControl) && InitGuiElements();
        TiXmlDocument doc;
        doc.Parse(ReadSource("data/text/texts.xml").c_str());
        TXT.LoadDocument(&doc);
    }
    static void TearDownTestSuite()
    {
        ClearGuiElements();
        GUI.Release();
        TXT.Release();
    }
    // A fatal failure in `SetUp` keeps the test body from running, so no test dereferences slots
    // that were never filled.
    void SetUp() override { ASSERT_TRUE(loaded) << GUI.error << " " << GuiElementsError(); }
    void TearDown() override
    {
        // The selection is dropped before `DeleteAll`, so it does not point at a removed profile.
        // The tests allocate profiles with `new` and leave their release to this step.
        GAME.players.SetSelectedPlayer(nullptr, 0);
        GAME.players.DestroyTempPlayer(2);
        GAME.players.edited = nullptr;
        GAME.players.DeleteAll(0);
        SetCalendarToday(nullptr);
        for (tCategoryName& c : GAME.categories)
        {
            // Deleting null does nothing, so tests that set no names pass through here too.
            // Nulling the pointer prevents a second delete after the next test.
            delete[] c.name;
            c.name = nullptr;
        }
    }
    static bool loaded;
};
bool RealGui::loaded = false;

TEST_F(RealGui, CalendarMonth)
{
    tDate today = Date(20, 1, 2027);
    SetCalendarToday(&today);
    auto* p = new tQuandrixPlayer(0);
    // The start date has to be set before `AssignPuzzles`, which draws categories from that day
    // on.
    p->start_date = Date(5, 1, 2027);
    AssignPuzzles(p);
    GAME.players.AddPlayer(p, 0);
    GAME.players.SetSelectedPlayer(p, 0);
    // Every category gets the same name, so the line counts checked below do not depend on which
    // ids the draw picked.
    for (int id = 0; id < GAME_CATEGORIES; ++id)
        strcopy(GAME.categories[id].name, "WORLD#CAPITALS");
    SetCurrentYearMonthToPuzzle(nullptr, nullptr);
    ASSERT_TRUE(InitClueMode(nullptr, nullptr));
    // January 2027 begins on a Friday: the 5th is cell 9, the 21st (tomorrow) cell 25.
    auto* start = static_cast<ctrl_picture*>(CLUE_OF_THE_DAY[slot::CLUE_OF_THE_DAY::DAY_CELL + 9]);
    // The cell is the weekday of the 1st plus the day minus 1: Friday is 5, so 5 January is 5 + 4
    // = 9, and cell 8 is the 4th, the day before the start.
    EXPECT_EQ(start->picture_state, (unsigned)PICTURE_ACTIVE);
    EXPECT_FALSE(start->HasFlags(CTRL_NOT_SELECTABLE));
    EXPECT_EQ(static_cast<ctrl_picture*>(CLUE_OF_THE_DAY[slot::CLUE_OF_THE_DAY::DAY_CELL + 8])->picture_state,
              (unsigned)PICTURE_DISABLED);
    auto* tomorrow = static_cast<ctrl_text*>(DAY_DETAILS[slot::DAY_DETAILS::CATEGORY + 25]);
    EXPECT_FALSE(tomorrow->HasFlags(CTRL_HIDDEN));
    EXPECT_EQ(tomorrow->fnt, TXT.FindFont("IMPACT_OR_12"));
    ASSERT_NE(tomorrow->text_value, nullptr);
    EXPECT_EQ(tomorrow->text_value->lines.count, 2u); // broken at the hyphen mark
    EXPECT_EQ(static_cast<ctrl_text*>(DAY_DETAILS[slot::DAY_DETAILS::CATEGORY + 9])->fnt,
              TXT.FindFont("IMPACT_WH_12_DK_BLUE"));
    EXPECT_TRUE(
        static_cast<control*>(CLUE_OF_THE_DAY[slot::CLUE_OF_THE_DAY::PREVIOUS_YEAR])->HasFlags(CTRL_HIDDEN));
    ASSERT_TRUE(SelectDay(nullptr, "9"));
    EXPECT_EQ(static_cast<ctrl_text*>(CLUE_OF_THE_DAY_DETAILS[slot::CLUE_OF_THE_DAY_DETAILS::CATEGORY])
                  ->text_value->lines.count,
              2u);
}

TEST_F(RealGui, EditorAndDropDown)
{
    auto* p = new tQuandrixPlayer(0);
    p->SetName("KIM");
    GAME.players.AddPlayer(p, 0);
    auto* q = new tQuandrixPlayer(0);
    q->SetName("LEE");
    GAME.players.AddPlayer(q, 0);
    GAME.players.SetSelectedPlayer(p, 0);
    GAME.players.edited = p;
    GAME.players.CreateTempPlayer(0);
    tPlayersInfo::CopyPlayerProperties(p, GAME.players.temp[0]);
    GAME.players.temp[1]->SetSex(1);
    SetEditorShownSex(0);
    ASSERT_TRUE(InitCreateEditProfile(nullptr, nullptr));
    EXPECT_TRUE(static_cast<ctrl_radiobut*>(CREATE_EDIT_PROFILE[slot::CREATE_EDIT_PROFILE::MALE])->selected);
    ChangeGender(nullptr, "FEMALE");
    EXPECT_TRUE(
        static_cast<ctrl_radiobut*>(CREATE_EDIT_PROFILE[slot::CREATE_EDIT_PROFILE::FEMALE])->selected);
    EXPECT_FALSE(static_cast<ctrl_radiobut*>(CREATE_EDIT_PROFILE[slot::CREATE_EDIT_PROFILE::MALE])->selected);
    EXPECT_TRUE(static_cast<control*>(CREATE_EDIT_PROFILE[slot::CREATE_EDIT_PROFILE::FACE_HAIR])
                    ->HasFlags(CTRL_HIDDEN));
    // KIM was copied only into `temp[0]`; finding it in `temp[1]` shows that the gender change
    // carried the name over.
    EXPECT_STREQ(GAME.players.temp[1]->GetName(), "KIM");
    // The shown sex outlives the test, so it is set back here.
    SetEditorShownSex(-1);

    ASSERT_TRUE(InitGroupPlayDropDownYellow(nullptr, nullptr));
    // The drop-down's lines are a text, one line highlight over each.
    auto* list = dynamic_cast<ctrl_text*>(
        static_cast<control*>(GROUP_PLAY_YELLOW_DROPDOWN[slot::GROUP_PLAY_YELLOW_DROPDOWN::LIST]));
    ASSERT_NE(list, nullptr);
    ASSERT_NE(list->text_value, nullptr);
    // KIM is the selected player and is not offered as an opponent.
    EXPECT_EQ(list->text_value->lines.count, 2u); // "ADD NEW PLAYER", LEE
    // Lines are counted from 1, so "2" picks LEE.
    ASSERT_TRUE(SelectYellowPlayer(nullptr, "2"));
    EXPECT_EQ(p->opponent1, q);
    // The link to `q` is removed before `TearDown` deletes both profiles.
    p->SetOpponent(1, nullptr, -1);
}

TEST_F(RealGui, CreditsScroll)
{
    auto* t = static_cast<ctrl_text*>(CREDITS_MORE_WND[slot::CREDITS_MORE_WND::TEXT]);
    auto* s = static_cast<ctrl_track*>(CREDITS_MORE_WND[slot::CREDITS_MORE_WND::SCROLL]);
    ASSERT_TRUE(CreditsMoreInit(nullptr, nullptr));
    EXPECT_EQ(t->format.first, 0u);
    ChangeCreditsPage(nullptr, "DOWN");
    // One page down moves the slider from 0 by one step, capped at 1: a step of 0.25 gives 0.25, a
    // step of 1.5 gives 1.
    EXPECT_FLOAT_EQ(s->value, s->step > 1.0f ? 1.0f : s->step);
    UpdateCreditsText(nullptr, nullptr);
    unsigned total = t->text_value ? t->text_value->lines.count : 0;
    // A `lines` value of 0 counts as no limit, so the whole text is taken as printed.
    unsigned printed = t->format.lines ? t->format.lines : total;
    EXPECT_EQ(t->format.first, FirstLineForScroll(total, printed, s->value));
    InstructionInit(nullptr, nullptr);
    EXPECT_FLOAT_EQ(static_cast<ctrl_track*>(INSTRUCTIONS[slot::INSTRUCTIONS::SCROLL])->value, 0.0f);
}

} // namespace
