// The instructions and credits windows: the first printed line from the scroll value, page buttons
// and the mouse wheel, over a description with one environment per element record.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/GUI.h"
#include "engine/Input.h"
#include "engine/ctrl_slider.h"
#include "engine/ctrl_text.h"
#include "game/ui/screens/menu/Credits.h"
#include "game/app/GameStartup.h"
#include "game/ui/GuiElements.h"
#include "game/ui/GuiSlots.h"

namespace
{

TEST(CreditsScroll, FirstLine)
{
    struct Case
    {
        unsigned total, printed;
        float v;
        unsigned first;
    } cases[] = {
        {30, 10, 1.0f, 20}, {30, 10, 0.0f, 0}, {30, 10, 0.5f, 10}, {5, 10, 1.0f, 0},
        {10, 10, 1.0f, 0},  {11, 10, 1.0f, 1}, {0, 0, 1.0f, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FirstLineForScroll(c.total, c.printed, c.v), c.first)
            << c.total << "/" << c.printed << " at " << c.v;
}

const char* const kKind[] = {"group", "screen", "window"};

std::string Description()
{
    std::string xml = "<gui>\n";
    for (const tGuiElementRecord& r : GuiElementRecords)
    {
        xml += std::string("<") + kKind[r.kind] + " name=\"" + r.name + "\">";
        bool instr = !std::strcmp(r.name, "INSTRUCTIONS"), cred = !std::strcmp(r.name, "CREDITS_MORE_WND");
        for (unsigned i = 0; i < r.count + 1; ++i)
        {
            std::string tag = "static", extra;
            if ((instr && i == slot::INSTRUCTIONS::TEXT) || (cred && i == slot::CREDITS_MORE_WND::TEXT))
                tag = "text", extra = " lines=\"10\"";
            if ((instr && i == slot::INSTRUCTIONS::SCROLL) || (cred && i == slot::CREDITS_MORE_WND::SCROLL))
                tag = "scroll", extra = " jump=\"0.25\"";
            xml += "<" + tag + " name=\"C" + std::to_string(i) + "\"" + extra + "/>";
        }
        xml += std::string("</") + kKind[r.kind] + ">\n";
    }
    return xml + "</gui>\n";
}

struct CreditsWindows : ::testing::Test
{
    void SetUp() override
    {
        LoadCreditsTriggers();
        ASSERT_TRUE(GUI.LoadFromText(Description().c_str(), NewControl)) << GUI.error;
        ASSERT_TRUE(InitGuiElements()) << GuiElementsError();
    }
    void TearDown() override
    {
        INPUT.Reset();
        GUI.Release();
        ClearGuiElements();
    }
    // Gives a text control n lines of its own.
    static void Lines(ctrl_text* t, unsigned n)
    {
        text* lines = new text;
        for (unsigned i = 0; i < n; ++i)
            lines->AddLine(("line " + std::to_string(i)).c_str());
        t->SetText(lines, true);
    }
};

TEST_F(CreditsWindows, BothWindowsScroll)
{
    struct Window
    {
        void** record;
        unsigned text, scroll;
        bool (*init)(void*, const char*);
        bool (*update)(void*, const char*);
        bool (*page)(void*, const char*);
        bool (*wheel)(void*, const char*);
    } windows[] = {
        {INSTRUCTIONS, slot::INSTRUCTIONS::TEXT, slot::INSTRUCTIONS::SCROLL, InstructionInit,
         UpdateInstructionsText, ChangePage, RotateMouseWheel},
        {CREDITS_MORE_WND, slot::CREDITS_MORE_WND::TEXT, slot::CREDITS_MORE_WND::SCROLL, CreditsMoreInit,
         UpdateCreditsText, ChangeCreditsPage, CreditsRotateMouseWheel},
    };
    for (const Window& w : windows)
    {
        auto* t = static_cast<ctrl_text*>(w.record[w.text]);
        auto* s = static_cast<ctrl_track*>(w.record[w.scroll]);
        ASSERT_EQ(t->format.lines, 10u);
        ASSERT_FLOAT_EQ(s->step, 0.25f);
        Lines(t, 30);
        s->value = 0.6f;
        t->format.first = 7;
        EXPECT_TRUE(w.init(nullptr, nullptr));
        EXPECT_EQ(t->format.first, 0u);
        EXPECT_FLOAT_EQ(s->value, 0.0f);
        EXPECT_TRUE(w.page(nullptr, "UP")); // at the top: unchanged
        EXPECT_FLOAT_EQ(s->value, 0.0f);
        w.page(nullptr, "DOWN");
        EXPECT_FLOAT_EQ(s->value, 0.25f);
        w.page(nullptr, "SIDEWAYS");
        w.page(nullptr, nullptr);
        EXPECT_FLOAT_EQ(s->value, 0.25f);
        for (int i = 0; i < 5; ++i)
            w.page(nullptr, "DOWN");
        EXPECT_FLOAT_EQ(s->value, 1.0f); // at the bottom: unchanged
        w.update(nullptr, nullptr);
        EXPECT_EQ(t->format.first, 20u);
        INPUT.Set(137, 2); // two wheel steps up
        w.wheel(nullptr, nullptr);
        EXPECT_FLOAT_EQ(s->value, 0.5f);
        INPUT.Set(137, -1);
        w.wheel(nullptr, nullptr);
        EXPECT_FLOAT_EQ(s->value, 0.75f);
        Lines(t, 4); // shorter than the window
        w.update(nullptr, nullptr);
        EXPECT_EQ(t->format.first, 0u);
    }
    EXPECT_EQ(CreditsTriggerCount(), 8u);
}

} // namespace
