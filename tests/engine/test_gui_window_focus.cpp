// A window that opens over another takes the active control away from it; when it closes, the window
// below gets that control back, so that a player typing a name into a form goes on typing after a
// message over the form has been closed, without clicking into the name again.
#include "gui_harness.h"

#include "engine/Input.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <ostream>
#include <string>

using guitest::Harness;

namespace
{

// The form (a name edit that keeps editing on Return, a second edit, a button and keys that open the
// message), the message (Escape closes it, F2 replaces it by the second message, F3 hides the name,
// F4 changes the screen) and the second message (Escape closes it).
const char* const kGui = R"G(<gui start_screen="S">
  <screen name="S"/>
  <screen name="T"/>
  <window name="Form" pos="0,0,5">
    <edit name="Name" model="m" texture="t" pos="0,0.4,1" font="f" chars="abcdefgh" max_len="20"
          OnStartEdit="Started(Name)" OnEndEdit="Keep()"/>
    <edit name="Other" model="m" texture="t" pos="0,-0.4,1" font="f" chars="abcdefgh" max_len="20"
          OnStartEdit="Started(Other)"/>
    <key name="Open" value="59" OnPress="Open(Msg)"/>
  </window>
  <window name="Msg" pos="0,0,10" OnClose="MsgClosed()">
    <key name="Esc" value="1" OnPress="Close()"/>
    <key name="Replace" value="60" OnPress="Replace(Msg2)"/>
    <key name="Hide" value="61" OnPress="HideName()"/>
    <key name="Leave" value="62" OnPress="Screen(T)"/>
  </window>
  <window name="Msg2" pos="0,0,10">
    <key name="Esc" value="1" OnPress="Close()"/>
  </window>
</gui>)G";

// What happens while the message is open, and which control of the form is active after it closed.
struct FocusCase
{
    const char* label;        // test label
    bool typing;              // the name is being typed when the message opens
    const char* while_open;   // keys pressed in the message ("" for none): F2, F3 or F4
    bool close_selects_other; // the message's OnClose makes the other edit active
    const char* active_after; // the active control once the message is gone
    int name_starts_after;    // how often the name's editing started in all
    const char* typed_after;  // the name's text after "cab" is typed once the message is gone
};

void PrintTo(const FocusCase& c, std::ostream* os)
{
    *os << c.label;
}

class WindowFocus : public ::testing::TestWithParam<FocusCase>
{
  protected:
    void SetUp() override
    {
        h.AddStdModel("m", 0.6f, 0.15f);
        h.AddTexture("t");
        h.Trigger("Started");
        h.Trigger("Keep", false);
        h.TriggerFn("Open", [](void*, const char* w) { return GUI.OpenWindow(w); });
        h.TriggerFn("Close", [](void*, const char*) { return GUI.CloseActiveWindow(); });
        h.TriggerFn("Replace", [](void*, const char* w) { return GUI.ChangeActiveWindow(w); });
        h.TriggerFn("Screen", [](void*, const char* s) { return GUI.ChangeScreen(s); });
        h.TriggerFn("HideName",
                    [](void*, const char*)
                    {
                        GUI.FindControl("Form.Name")->AddFlags(CTRL_HIDDEN, FLAGS_OWN_AND_PASS);
                        return true;
                    });
        h.TriggerFn("MsgClosed",
                    [this](void*, const char*)
                    {
                        if (select_other) GUI.SetActiveControl(GUI.FindControl("Form.Other"));
                        return true;
                    });
    }
    Harness h;
    bool select_other = false;
};

TEST_P(WindowFocus, TheWindowBelowGetsItsActiveControlBack)
{
    const FocusCase& c = GetParam();
    select_other = c.close_selects_other;
    ASSERT_TRUE(h.Load(kGui)) << h.Error();
    ASSERT_TRUE(h.Settle());
    GUI.OpenWindow("Form");
    ASSERT_TRUE(h.Settle());
    h.Frame(2);
    if (c.typing)
    {
        h.ClickControl("Form.Name");
        ASSERT_EQ(h.Active(), "Name");
        h.TypeText("ab");
    }
    // Away from the form's controls, so that nothing there is merely hovered.
    h.MoveMouse(-1.3f, -0.99f);
    h.Frame();
    h.Key(59); // F1 opens the message
    ASSERT_TRUE(h.Settle());
    ASSERT_EQ(h.Top(), "Msg");
    EXPECT_EQ(h.Active(), "");
    // Typing while the message is open goes nowhere.
    h.TypeText("hh");
    for (const char* k = c.while_open; *k; ++k)
    {
        h.Key(59 + (*k - '1')); // '2' is F2, '3' F3, '4' F4
        ASSERT_TRUE(h.Settle());
    }
    if (h.Top() == "Msg" || h.Top() == "Msg2")
    {
        h.Key(1); // Escape closes it
        ASSERT_TRUE(h.Settle());
    }
    EXPECT_EQ(h.Active(), c.active_after);
    EXPECT_EQ(h.Count("Started"), c.name_starts_after + (c.close_selects_other ? 1 : 0));
    h.TypeText("cab");
    if (h.Get("Form.Name")->IsLoaded())
    {
        EXPECT_EQ(h.Text("Form.Name").at(0), c.typed_after);
    }
}

const FocusCase kCases[] = {
    {"typing, message closed", true, "", false, "Name", 2, "abcab"},
    {"not typing, message closed", false, "", false, "", 0, ""},
    {"typing, message replaced and closed", true, "2", false, "Name", 2, "abcab"},
    {"typing, the name hidden meanwhile", true, "3", false, "", 1, "ab"},
    {"typing, the message picks another control", true, "", true, "Other", 1, "ab"},
    {"typing, the screen changed meanwhile", true, "4", false, "", 1, "ab"},
};

INSTANTIATE_TEST_SUITE_P(Cases, WindowFocus, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<FocusCase>& info)
                         {
                             std::string n;
                             for (const char* s = info.param.label; *s; s++)
                                 if (std::isalnum((unsigned char)*s)) n += *s;
                             return n;
                         });

} // namespace
