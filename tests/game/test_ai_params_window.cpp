// The computer-player parameters window: filling from the player being edited (with fractions),
// single-parameter edits and saving into the player the editor's avatar shows.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>
#include <string>

#include "engine/GUI.h"
#include "engine/ctrl_list.h"
#include "engine/ctrl_text.h"
#include "game/ui/screens/debug/AIParamsWindow.h"
#include "game/profile/Game.h"
#include "game/app/GameStartup.h"
#include "game/ui/GuiElements.h"
#include "game/ui/GuiSlots.h"
#include "game/profile/Players.h"
#include "game/ui/controls/ctrl_animation.h"

namespace
{

namespace A = slot::SET_AI_DEBUG;

// Builds a GUI description from the game's own element records, loads it, and drives the window's
// open, edit and save calls directly. Two computer players take part: the profile in the player
// list and the copy held by the editor's avatar. The tests write text into the edits and check
// that values move between them and the copy, while the profile stays as it was. The array's order
// matters, since a record's kind is the index into it: kind 2 gives a "window" element.
const char* const kKind[] = {"group", "screen", "window"};

// Each record becomes one element whose children are named by slot number. The few slots the tests
// cast to a concrete class get the matching tag and the others stay "static", so a new cast in a
// test needs its tag chosen here as well.
std::string Description()
{
    std::string xml = "<gui>\n";
    for (const tGuiElementRecord& r : GuiElementRecords)
    {
        xml += std::string("<") + kKind[r.kind] + " name=\"" + r.name + "\">";
        bool ai = !std::strcmp(r.name, "SET_AI_DEBUG"), editor = !std::strcmp(r.name, "CREATE_EDIT_PROFILE");
        // Runs one past the record's count: a count of 3 gives C0 to C3.
        for (unsigned i = 0; i < r.count + 1; ++i)
        {
            std::string tag = "static", extra;
            // Takes every slot from RISK to NAME, both included, as an edit, so the slots between
            // them must stay contiguous. The radio button check comes after it and would win for a
            // slot in both ranges.
            if (ai && i >= A::RISK && i <= A::NAME) tag = "edit";
            if (ai && i >= A::DIFFICULTY && i < A::DIFFICULTY + A::DIFFICULTY_COUNT)
                tag = "radiobut", extra = " class=\"D\"";
            if (editor && i == slot::CREATE_EDIT_PROFILE::AVATAR) tag = "animation";
            if (editor && i == slot::CREATE_EDIT_PROFILE::NAME) tag = "text";
            xml += "<" + tag + " name=\"C" + std::to_string(i) + "\"" + extra + "/>";
        }
        xml += std::string("</") + kKind[r.kind] + ">\n";
    }
    return xml + "</gui>\n";
}

// The player list holds the profile, while the fixture itself owns the copy and deletes it.
// Avatar() and Edit() look controls up by slot, so they work only between InitGuiElements and the
// release in TearDown.
struct AIParamsWindow : ::testing::Test
{
    tQuandrixPlayer* computer = nullptr;
    tQuandrixPlayer* copy = nullptr;
    void SetUp() override
    {
        LoadAIParamsTriggers();
        ASSERT_TRUE(GUI.LoadFromText(Description().c_str(), NewControl)) << GUI.error;
        ASSERT_TRUE(InitGuiElements()) << GuiElementsError();
        computer = new tQuandrixPlayer(1);
        computer->SetName("DOT");
        // Gives each parameter its own value, 10 for index 0 up to 70 for index 6, so a value
        // landing in the wrong edit shows. The level and the difficulty are then replaced: 37.9
        // tests a fraction, and 1 stands for the second radio button.
        for (int i = 0; i < 7; ++i)
            computer->ai->SetParameter(i, 10.0f * (float)(i + 1));
        computer->ai->SetParameter(AI_LEVEL, 37.9f);
        computer->ai->SetParameter(AI_DIFFICULTY, 1.0f);
        GAME.players.AddPlayer(computer, 1);
        GAME.players.edited = computer;
        copy = new tQuandrixPlayer(1);
        tPlayersInfo::CopyPlayerProperties(computer, copy);
        Avatar()->player = copy;
    }
    void TearDown() override
    {
        // The avatar lets go of the copy before it is deleted, and while the control still exists;
        // GUI.Release comes later. The edited pointer is likewise cleared before the lists are
        // emptied.
        Avatar()->player = nullptr;
        delete copy;
        GAME.players.edited = nullptr;
        GAME.players.DeleteAll(1);
        GAME.players.DeleteAll(0);
        GUI.Release();
        ClearGuiElements();
    }
    ctrl_animation* Avatar()
    {
        // The cast is unchecked and relies on Description() having made this slot an "animation".
        return static_cast<ctrl_animation*>(CREATE_EDIT_PROFILE[slot::CREATE_EDIT_PROFILE::AVATAR]);
    }
    ctrl_edit* Edit(unsigned n) { return static_cast<ctrl_edit*>(SET_AI_DEBUG[n]); }
    // The six numeric parameters and their edits.
    struct tParam
    {
        int parameter;
        unsigned slot;
    };
    static std::vector<tParam> Params()
    {
        return {{AI_RISK, A::RISK},     {AI_GREED, A::GREED}, {AI_GUESS, A::GUESS},
                {AI_ANSWER, A::ANSWER}, {AI_LEVEL, A::LEVEL}, {AI_BLUFF, A::BLUFF}};
    }
};

TEST_F(AIParamsWindow, OpenShowsTheEditedCopyWithItsFractions)
{
    // The window reads the one player being edited: the editor's copy, not the profile behind it.
    copy->ai->SetParameter(AI_RISK, 11.0f);
    // The copy now has a risk of 11 and the profile still 10, so the text "11" shows which of the
    // two was read.
    ASSERT_TRUE(OpenDebugAI(nullptr, nullptr));
    EXPECT_STREQ(Edit(A::RISK)->buffer, "11");
    EXPECT_STREQ(Edit(A::GREED)->buffer, "20");
    EXPECT_STREQ(Edit(A::GUESS)->buffer, "30");
    EXPECT_STREQ(Edit(A::ANSWER)->buffer, "40");
    EXPECT_STREQ(Edit(A::LEVEL)->buffer, "37.9"); // AI_LEVEL 37.9 keeps its fraction
    EXPECT_STREQ(Edit(A::BLUFF)->buffer, "50");   // AI_BLUFF
    EXPECT_STREQ(Edit(A::NAME)->buffer, "DOT");
    EXPECT_TRUE(static_cast<ctrl_radiobut*>(SET_AI_DEBUG[A::DIFFICULTY + 1])->selected);
}

// A value written by the window and read back by it is the value it was.
TEST_F(AIParamsWindow, ValuesSurviveOpeningAndSaving)
{
    struct Case
    {
        float value;
        const char* shown;
    };
    // The values include zero, a negative and one above 100, so neither opening nor saving may
    // clamp them. Whole numbers show without a decimal point: 100.0 becomes "100".
    const Case cases[] = {{37.9f, "37.9"}, {0.25f, "0.25"}, {100.0f, "100"},    {999.5f, "999.5"},
                          {0.0f, "0"},     {-3.5f, "-3.5"}, {12.125f, "12.125"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.shown);
        for (const tParam& p : Params())
            copy->ai->SetParameter(p.parameter, c.value);
        ASSERT_TRUE(OpenDebugAI(nullptr, nullptr));
        for (const tParam& p : Params())
            EXPECT_STREQ(Edit(p.slot)->buffer, c.shown) << p.slot;
        ASSERT_TRUE(SaveDebugAIParams(nullptr, nullptr));
        for (const tParam& p : Params())
            EXPECT_FLOAT_EQ(copy->ai->GetParameter(p.parameter), c.value) << p.slot;
    }
}

// What the window saved is what it shows when it opens again.
TEST_F(AIParamsWindow, ReopeningShowsWhatWasSaved)
{
    ASSERT_TRUE(OpenDebugAI(nullptr, nullptr));
    Edit(A::LEVEL)->SetValue("%s", "61.5");
    Edit(A::RISK)->SetValue("%s", "5");
    ASSERT_TRUE(SaveDebugAIParams(nullptr, nullptr));
    // Blanks the edits so that the text found after reopening must come from the player and not
    // from what was left in the controls.
    Edit(A::LEVEL)->SetValue("%s", "");
    Edit(A::RISK)->SetValue("%s", "");
    ASSERT_TRUE(OpenDebugAI(nullptr, nullptr));
    EXPECT_STREQ(Edit(A::LEVEL)->buffer, "61.5");
    EXPECT_STREQ(Edit(A::RISK)->buffer, "5");
    // A value that is no number shows as 0.
    copy->ai->SetParameter(AI_GUESS, std::nanf(""));
    ASSERT_TRUE(OpenDebugAI(nullptr, nullptr));
    EXPECT_STREQ(Edit(A::GUESS)->buffer, "0");
}

// Opening, editing and saving all return false for a human player, and opening also does when the
// avatar has no player. The risk edit stays empty after the refused opening.
TEST_F(AIParamsWindow, HumanProfileFillsNothing)
{
    tQuandrixPlayer* human = new tQuandrixPlayer(0);
    GAME.players.AddPlayer(human, 0);
    GAME.players.edited = human;
    Avatar()->player = human;
    EXPECT_FALSE(OpenDebugAI(nullptr, nullptr));
    EXPECT_STREQ(Edit(A::RISK)->buffer, "");
    Avatar()->player = nullptr;
    EXPECT_FALSE(OpenDebugAI(nullptr, nullptr));
    Avatar()->player = human;
    EXPECT_FALSE(EditAIParam(nullptr, "AI_RISK"));
    EXPECT_FALSE(SaveDebugAIParams(nullptr, nullptr));
    Avatar()->player = copy;
}

// Both edits are changed but only risk is applied, so greed must keep its 20 in the player even
// though its edit says 66.
TEST_F(AIParamsWindow, SingleEditsChangeOneParameter)
{
    OpenDebugAI(nullptr, nullptr);
    Edit(A::RISK)->SetValue("%s", "77");
    Edit(A::GREED)->SetValue("%s", "66");
    EXPECT_TRUE(EditAIParam(nullptr, "AI_RISK"));
    EXPECT_FLOAT_EQ(copy->ai->GetParameter(AI_RISK), 77.0f);
    EXPECT_FLOAT_EQ(copy->ai->GetParameter(AI_GREED), 20.0f);
    // A difficulty name needs no edit to read from: "HARD" alone moves the difficulty from 1 to 2.
    EXPECT_TRUE(EditAIParam(nullptr, "HARD"));
    EXPECT_FLOAT_EQ(copy->ai->GetParameter(AI_DIFFICULTY), 2.0f);
    EXPECT_FLOAT_EQ(copy->ai->GetParameter(AI_RISK), 77.0f);
    // Text that is no number is stored as 0, replacing the earlier 50, and the call still
    // succeeds.
    Edit(A::BLUFF)->SetValue("%s", "abc");
    EXPECT_TRUE(EditAIParam(nullptr, "AI_BLUFF"));
    EXPECT_FLOAT_EQ(copy->ai->GetParameter(AI_BLUFF), 0.0f);
    // An unknown or null parameter name also returns true; in these tests false comes only with
    // the human player.
    EXPECT_TRUE(EditAIParam(nullptr, "NOTHING"));
    EXPECT_TRUE(EditAIParam(nullptr, nullptr));
    Edit(A::NAME)->SetValue("%s", "NEWDOT");
    EXPECT_TRUE(EditAIParam(nullptr, "AI_NAME"));
    EXPECT_STREQ(copy->GetName(), "NEWDOT");
    // The profile itself waits for the editor to finish.
    EXPECT_FLOAT_EQ(computer->ai->GetParameter(AI_RISK), 10.0f);
    EXPECT_STREQ(computer->GetName(), "DOT");
}

TEST_F(AIParamsWindow, SaveTakesEveryEdit)
{
    OpenDebugAI(nullptr, nullptr);
    Edit(A::LEVEL)->SetValue("%s", "12.5");
    Edit(A::BLUFF)->SetValue("%s", "3");
    Edit(A::NAME)->SetValue("%s", "ZED");
    ASSERT_TRUE(SaveDebugAIParams(nullptr, nullptr));
    EXPECT_FLOAT_EQ(copy->ai->GetParameter(AI_LEVEL), 12.5f);
    EXPECT_FLOAT_EQ(copy->ai->GetParameter(AI_BLUFF), 3.0f);
    // The answer edit was not touched, so its 40 passes from the player to the text and back
    // unchanged.
    EXPECT_FLOAT_EQ(copy->ai->GetParameter(AI_ANSWER), 40.0f);
    EXPECT_STREQ(copy->GetName(), "ZED");
    // Saving also refreshes the name shown on the editor's own screen, which is a different
    // control from the window's name edit.
    auto* name = static_cast<ctrl_text*>(CREATE_EDIT_PROFILE[slot::CREATE_EDIT_PROFILE::NAME]);
    ASSERT_NE(name->text_value, nullptr);
    // The first line of text is the node after the list's head.
    EXPECT_STREQ(name->text_value->lines.head.next->value, "ZED");
    // SetUp loads the triggers before every test, so when the tests share a process, repeated
    // loading must leave the count at three.
    EXPECT_EQ(AIParamsTriggerCount(), 3u);
}

} // namespace
