// Windows close under a resting mouse and with a control active: every standard control lets its
// window go once the slowest closing animation has played, and an active control stops acting.
#include "gui_harness.h"

#include "engine/Input.h"

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>

using guitest::Harness;

namespace
{

// One control kind under test: its element, and whether the test makes it the active control.
struct CloseCase
{
    const char* label; // test label
    const char* tag;   // element tag
    const char* extra; // extra attributes
    enum Mode
    {
        Hover,
        Drag,
        HoldPress,
        Click,
        Edit
    } mode;                  // what the mouse does before the close
    const char* model = "m"; // its model archive ("slow" plays a three-frame close)
};

// Shows a case by its label in test output.
void PrintTo(const CloseCase& c, std::ostream* os)
{
    *os << c.label;
}

// The description: the screen, and a window with the control, a slow-closing static and an Escape key.
std::string Description(const CloseCase& c)
{
    return std::string(R"G(<gui start_screen="S">
  <screen name="S"/>
  <window name="W" pos="0,0,5">
    <)G") + c.tag +
           R"G( name="C" model=")G" + c.model + R"G(" texture="t" pos="0,0,1" )G" + c.extra +
           R"G( OnPress="Fired(Press)" OnChange="Fired(Change)" OnSelect="Fired(Select)" OnCheck="Fired(Check)"/>
    <static name="Slow" model="slow" texture="t" pos="1,0.8,1"/>
    <key name="Esc" value="1" OnPress="Close()"/>
  </window>
</gui>)G";
}

class Closing : public ::testing::TestWithParam<CloseCase>
{
  protected:
    void SetUp() override
    {
        h.AddStdModel("m", 0.4f, 0.2f, 1, 1);
        h.AddStdModel("slow", 0.1f, 0.1f, 1, 3); // its close plays three frames
        h.AddTexture("t");
        h.SetTexts(
            R"G(<text name="rows"><line value="one"/><line value="two"/><line value="three"/></text>)G");
        h.Trigger("Fired");
        h.TriggerFn("Close", [](void*, const char*) { return GUI.CloseActiveWindow(); });
    }
    Harness h;
};

TEST_P(Closing, TheWindowIsReleasedOnceItsSlowestControlHasClosed)
{
    const CloseCase& c = GetParam();
    ASSERT_TRUE(h.Load(Description(c))) << h.Error();
    h.MoveMouse(-1.3f, -0.99f);
    GUI.OpenWindow("W");
    ASSERT_TRUE(h.Settle());
    h.Frame(4);
    vertex p = h.Centre("W.C");
    h.MoveMouse(p.x, p.y);
    h.Frame(3);
    switch (c.mode)
    {
    case CloseCase::Hover:
        break;
    case CloseCase::Drag:
    case CloseCase::HoldPress:
        h.Press(INPUT_MOUSE_BUTTON1);
        h.Frame(2);
        ASSERT_EQ(h.Active(), "C");
        break;
    case CloseCase::Click:
        h.Click(p.x, p.y);
        ASSERT_EQ(h.Active(), "C");
        break;
    case CloseCase::Edit:
        h.Get("W.C")->SetState(LIST_EDITING);
        GUI.SetActiveControl(h.Get("W.C"));
        h.Frame();
        break;
    }
    h.ClearCalls();
    h.Key(1); // Escape closes the window: the press frame queues and starts the close
    // The slow static needs three drawn frames after the close starts; the key took one of them.
    h.Frame(3);
    EXPECT_EQ(h.Top(), "S") << c.label << ": state " << h.State("W.C");
    EXPECT_EQ(h.Active(), "") << c.label;
    EXPECT_FALSE(h.Logged("forced")) << c.label;
    // Letting go of a held button after the close acts on nothing.
    h.Release(INPUT_MOUSE_BUTTON1);
    h.Frame(2);
    EXPECT_EQ(h.Count("Fired"), 0) << c.label;
    // The window opens again with the control usable.
    GUI.OpenWindow("W");
    ASSERT_TRUE(h.Settle());
    h.Frame(4);
    unsigned st = h.State("W.C");
    EXPECT_TRUE(st == CTRL_STATE_IDLE || st > CTRL_STATE_CLOSED) << c.label << ": state " << st;
}

const CloseCase kCases[] = {
    {"hovered slider", "slider", "", CloseCase::Hover},
    {"hovered scroll", "scroll", "", CloseCase::Hover},
    {"hovered check", "check", "", CloseCase::Hover},
    {"hovered combo", "combo", R"(font="f" text="rows")", CloseCase::Hover},
    {"hovered button", "button", "", CloseCase::Hover},
    {"hovered radio button", "radiobut", "", CloseCase::Hover},
    {"hovered list", "list", R"(font="f" text="rows")", CloseCase::Hover},
    {"hovered edit", "edit", R"(font="f" chars="abc")", CloseCase::Hover},
    {"hovered link", "link", R"(font="f" text="rows")", CloseCase::Hover},
    {"dragged slider", "slider", "", CloseCase::Drag},
    {"pressed button", "button", "", CloseCase::HoldPress},
    {"open combo", "combo", R"(font="f" text="rows")", CloseCase::Click},
    {"editing edit", "edit", R"(font="f" chars="abc")", CloseCase::Click},
    {"editing list", "list", R"(font="f" text="rows")", CloseCase::Edit},
    // Without a text the body is never drawn, so its close could never play: it counts as ended.
    {"list without text", "list", R"(font="f")", CloseCase::Hover, "slow"},
    {"text without text", "text", R"(font="f")", CloseCase::Hover, "slow"},
};

INSTANTIATE_TEST_SUITE_P(StandardControls, Closing, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<CloseCase>& info)
                         {
                             std::string n;
                             for (const char* s = info.param.label; *s; s++)
                                 if (std::isalnum((unsigned char)*s)) n += *s;
                             return n;
                         });

} // namespace
