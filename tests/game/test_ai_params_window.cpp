// The computer-player parameters window: filling from the edited profile, single-parameter edits and
// saving into the player the editor's avatar shows.
#include <gtest/gtest.h>

#include <cstring>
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

const char* const kKind[] = {"group", "screen", "window"};

std::string Description()
{
    std::string xml = "<gui>\n";
    for (const tGuiElementRecord& r : GuiElementRecords)
    {
        xml += std::string("<") + kKind[r.kind] + " name=\"" + r.name + "\">";
        bool ai = !std::strcmp(r.name, "SET_AI_DEBUG"), editor = !std::strcmp(r.name, "CREATE_EDIT_PROFILE");
        for (unsigned i = 0; i < r.count + 1; ++i)
        {
            std::string tag = "static", extra;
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
        return static_cast<ctrl_animation*>(CREATE_EDIT_PROFILE[slot::CREATE_EDIT_PROFILE::AVATAR]);
    }
    ctrl_edit* Edit(unsigned n) { return static_cast<ctrl_edit*>(SET_AI_DEBUG[n]); }
};

TEST_F(AIParamsWindow, OpenShowsWholeNumbersInTheirSlots)
{
    ASSERT_TRUE(OpenDebugAI(nullptr, nullptr));
    EXPECT_STREQ(Edit(A::RISK)->buffer, "10");
    EXPECT_STREQ(Edit(A::GREED)->buffer, "20");
    EXPECT_STREQ(Edit(A::GUESS)->buffer, "30");
    EXPECT_STREQ(Edit(A::ANSWER)->buffer, "40");
    EXPECT_STREQ(Edit(A::LEVEL)->buffer, "37"); // AI_LEVEL 37.9
    EXPECT_STREQ(Edit(A::BLUFF)->buffer, "50"); // AI_BLUFF
    EXPECT_STREQ(Edit(A::NAME)->buffer, "DOT");
    EXPECT_TRUE(static_cast<ctrl_radiobut*>(SET_AI_DEBUG[A::DIFFICULTY + 1])->selected);
}

TEST_F(AIParamsWindow, HumanProfileFillsNothing)
{
    tQuandrixPlayer* human = new tQuandrixPlayer(0);
    GAME.players.AddPlayer(human, 0);
    GAME.players.edited = human;
    EXPECT_FALSE(OpenDebugAI(nullptr, nullptr));
    EXPECT_STREQ(Edit(A::RISK)->buffer, "");
    GAME.players.edited = nullptr;
    EXPECT_FALSE(OpenDebugAI(nullptr, nullptr));
    Avatar()->player = human;
    EXPECT_FALSE(EditAIParam(nullptr, "AI_RISK"));
    EXPECT_FALSE(SaveDebugAIParams(nullptr, nullptr));
    Avatar()->player = copy;
}

TEST_F(AIParamsWindow, SingleEditsChangeOneParameter)
{
    OpenDebugAI(nullptr, nullptr);
    Edit(A::RISK)->SetValue("%s", "77");
    Edit(A::GREED)->SetValue("%s", "66");
    EXPECT_TRUE(EditAIParam(nullptr, "AI_RISK"));
    EXPECT_FLOAT_EQ(copy->ai->GetParameter(AI_RISK), 77.0f);
    EXPECT_FLOAT_EQ(copy->ai->GetParameter(AI_GREED), 20.0f);
    EXPECT_TRUE(EditAIParam(nullptr, "HARD"));
    EXPECT_FLOAT_EQ(copy->ai->GetParameter(AI_DIFFICULTY), 2.0f);
    EXPECT_FLOAT_EQ(copy->ai->GetParameter(AI_RISK), 77.0f);
    Edit(A::BLUFF)->SetValue("%s", "abc");
    EXPECT_TRUE(EditAIParam(nullptr, "AI_BLUFF"));
    EXPECT_FLOAT_EQ(copy->ai->GetParameter(AI_BLUFF), 0.0f);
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
    EXPECT_FLOAT_EQ(copy->ai->GetParameter(AI_ANSWER), 40.0f);
    EXPECT_STREQ(copy->GetName(), "ZED");
    auto* name = static_cast<ctrl_text*>(CREATE_EDIT_PROFILE[slot::CREATE_EDIT_PROFILE::NAME]);
    ASSERT_NE(name->text_value, nullptr);
    EXPECT_STREQ(name->text_value->lines.head.next->value, "ZED");
    EXPECT_EQ(AIParamsTriggerCount(), 3u);
}

} // namespace
