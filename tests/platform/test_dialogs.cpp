// Dialogs from registered descriptions: building, the modal loop's commands, the controls by number,
// the standard events, and the edit-text length rule.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/MacDialogs.h"
#include "HostFakes.h"

namespace
{

std::vector<uint32_t> gCommands; // commands the procedure saw
// Every command is recorded, but only "mine" is reported as handled. Tests use the difference to
// see whose answer reaches the caller.
bool Proc(WindowRef, uint32_t command)
{
    gCommands.push_back(command);
    return command == FourCC("mine");
}
// True means that the character is refused.
bool NoDigits(ControlRef, char c)
{
    return c >= '0' && c <= '9';
}

class DialogTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // Registered windows are global to the builder, so they are cleared before and after each
        // test.
        MacBuilder::ResetForTests();
        gCommands.clear();
        BuilderWindowSpec spec;
        // A range of one pixel on purpose: the first test checks that the maximum is brought down
        // to 300.
        spec.minWidth = 300, spec.maxWidth = 301;
        spec.controls = {
            {1, FourCC("butn"), "OK", 0, 0, {}, MacRect{0, 0, 0, 0}},
            {2, FourCC("etxt"), "abc", 0, 0, {}, MacRect{10, 10, 30, 200}},
            {3, FourCC("popb"), "", 2, 0, {"Red", "Green", "Blue"}, MacRect{0, 0, 0, 0}},
            {4, FourCC("hitx"), "Some text", 0, 0, {}, MacRect{0, 0, 0, 0}},
            {5, FourCC("eutx"), "", 0, 0, {}, MacRect{0, 0, 0, 0}},
            {6, FourCC("upan"), "", 0, 0, {}, MacRect{0, 0, 50, 50}},
        };
        MacBuilder::RegisterWindow(nullptr, "Options", spec);
        window = MacBuilder::BuildWindow("Options", nullptr, true, &Proc);
        ASSERT_NE(window, nullptr);
    }
    void TearDown() override
    {
        // The window goes before the registrations are reset. The fakes are still installed at
        // this point, since fixture members are destroyed after TearDown.
        MacBuilder::ReleaseWindow(window);
        MacBuilder::ResetForTests();
    }
    host::fake::Kit kit;
    WindowRef window = nullptr;
};

TEST_F(DialogTest, BuildsOnlyRegisteredWindowsAndFixesAOnePixelWidthRange)
{
    // The window was registered with a null first name, so asking for it under "Other" finds
    // nothing.
    EXPECT_EQ(MacBuilder::BuildWindow("Options", "Other", true, nullptr), nullptr);
    EXPECT_EQ(MacBuilder::BuildWindow("None", nullptr, true, nullptr), nullptr);
    EXPECT_EQ(window->maxWidth, 300);
}

TEST_F(DialogTest, ModalLoopEndsOnOkOrCancelAndPassesOtherCommands)
{
    MacBuilder::PostCommand(window, FourCC("mine"));
    MacBuilder::PostCommand(window, FourCC("othr"));
    MacBuilder::PostCommand(window, FourCC("not!"));
    MacBuilder::PostCommand(window, FourCC("late"));
    // Commands are taken in order. "mine" and "othr" reach the procedure and the loop goes on
    // whatever it answers; "not!" ends the loop without reaching it.
    EXPECT_EQ(MacBuilder::RunModalWindow(window), FourCC("not!"));
    EXPECT_EQ(gCommands, (std::vector<uint32_t>{FourCC("mine"), FourCC("othr")}));
    EXPECT_FALSE(window->shown);
    EXPECT_EQ(kit.cursor.ids.back(), 0); // the arrow
    // "late" was posted after the ending command and is still waiting; the second run takes it up.
    EXPECT_EQ(window->pending.size(), 1u);
    EXPECT_EQ(MacBuilder::RunModalWindow(window), 0u); // no ending command: returns at once
}

TEST_F(DialogTest, StandardEvents)
{
    EXPECT_TRUE(HandleStandardEvents({FourCC("cmds"), 1, FourCC("mine")}, window));
    EXPECT_FALSE(HandleStandardEvents({FourCC("cmds"), 1, FourCC("othr")}, window));
    // The result is true although Proc answers false for "clos", so closing does not depend on the
    // answer of the procedure.
    EXPECT_TRUE(HandleStandardEvents({FourCC("wind"), 72}, window)); // close goes to the procedure
    EXPECT_EQ(gCommands.back(), FourCC("clos"));
    BuilderEvent move{FourCC("mous"), 5};
    // A Point is vertical first: 20 down and 50 across lies inside control 2, whose rectangle is
    // 10, 10, 30, 200. The second point, 100 down, is below it, and the cursor goes back to the
    // arrow.
    move.where = Point{20, 50}; // over the edit text
    EXPECT_FALSE(HandleStandardEvents(move, window));
    EXPECT_EQ(kit.cursor.ids.back(), 1);
    move.where = Point{100, 50};
    HandleStandardEvents(move, window);
    EXPECT_EQ(kit.cursor.ids.back(), 0);
    MacBuilder::SetControlFocus(window, 2);
    BuilderEvent advance{FourCC("Priv"), FourCC("AdvC")};
    advance.control = MacBuilder::GetControlRef(window, 2);
    EXPECT_FALSE(HandleStandardEvents(advance, window));
    // Control 3 is a popup and is skipped.
    EXPECT_EQ(window->focus, 4); // the next edit text
    EXPECT_FALSE(HandleStandardEvents({FourCC("keyb"), 1}, window));
}

TEST_F(DialogTest, ControlsByNumber)
{
    char text[8];
    // The buffer has 8 bytes, so 7 characters and the terminator fit.
    EXPECT_EQ(MacBuilder::GetControlText(window, 4, sizeof text, text), 7); // cut to size - 1
    EXPECT_STREQ(text, "Some te");
    // An unknown number still writes an empty string, so the buffer does not keep the earlier
    // text.
    EXPECT_EQ(MacBuilder::GetControlText(window, 99, sizeof text, text), 0);
    EXPECT_STREQ(text, "");
    MacBuilder::SetControlValue(window, 1, 5);
    EXPECT_EQ(MacBuilder::GetControlValue(window, 1), 5);
    EXPECT_EQ(MacBuilder::GetControlValue(window, 99), 0);
    MacBuilder::SetControlVisible(window, 1, false);
    MacBuilder::SetControlEnabled(window, 1, false);
    MacBuilder::SetControlFontStyle(window, 1, 3, 12);
    ControlRef ok = MacBuilder::GetControlRef(window, 1);
    EXPECT_FALSE(ok->visible);
    EXPECT_FALSE(ok->enabled);
    EXPECT_EQ(ok->size, 12);
    MacBuilder::SetControlFocus(window, 1); // not an edit text: no focus
    EXPECT_EQ(window->focus, -1);

    char item[256];
    // Popup values count from 1: the value 2 set in SetUp picks "Green".
    MacBuilder::GetPopupMenuControlValueText(window, 3, item);
    EXPECT_STREQ(item, "Green");
    MacBuilder::GetPopupMenuControlValueText(window, 1, item);
    EXPECT_STREQ(item, "");
    MacBuilder::SetupPopupMenuControl(window, 3);
    // The maximum was 0 in the description and is now the number of items.
    EXPECT_EQ(MacBuilder::GetControlRef(window, 3)->maximum, 3);
    ASSERT_NE(MacBuilder::GetPopupMenuControlMenu(window, 3), nullptr);
    EXPECT_EQ(MacBuilder::GetPopupMenuControlMenu(window, 2), nullptr);
    ASSERT_NE(MacBuilder::GetTextObject(window, 4), nullptr);
    EXPECT_EQ(MacBuilder::GetTextObject(window, 2), nullptr);

    MacBuilder::SetupUserPaneControl(window, 6, nullptr, [](ControlRef, Point) -> int16_t { return 1; });
    ControlRef pane = MacBuilder::GetControlRef(window, 6);
    EXPECT_TRUE(pane->hitTest);
    EXPECT_EQ(UserPaneHitTestProc(pane, Point{10, 10}), 1);
    // The callback answers 1 for any point, so this 0 comes from the bounds check: 60 is below the
    // 50 pixel pane.
    EXPECT_EQ(UserPaneHitTestProc(pane, Point{60, 10}), 0);
}

TEST_F(DialogTest, EditTextLengthRule)
{
    MacBuilder::SetEditTextHook(window, 2, &NoDigits, 5);
    ControlRef edit = MacBuilder::GetControlRef(window, 2);
    EXPECT_EQ(edit->maximum, 5);
    MacBuilder::SetControlText(window, 2, "abc"); // caret at the end, nothing selected
    // True means that the key is swallowed, false that it goes on to the control. The filter does
    // not insert the character itself, so the test sets the text by hand between the steps.
    EXPECT_TRUE(KeyFilterProc(edit, 0, '7', 0));  // the filter refuses digits
    EXPECT_FALSE(KeyFilterProc(edit, 0, 'd', 0)); // 4 < 5
    edit->text = "abcd";
    edit->selStart = edit->selEnd = 4;
    EXPECT_FALSE(KeyFilterProc(edit, 0, 'e', 0)); // reaches 5: passes and moves the focus on
    ASSERT_EQ(kit.events.queue.size(), 1u);
    EXPECT_EQ(kit.events.queue[0].kind, FourCC("AdvC"));
    // The event carries the number of the control that is full.
    EXPECT_EQ(kit.events.queue[0].p1, 2u);
    edit->text = "abcde";
    edit->selStart = edit->selEnd = 5;
    EXPECT_TRUE(KeyFilterProc(edit, 0, 'f', 0)); // over the maximum: the alert sound, refused
    EXPECT_EQ(MacBuilder::AlertSoundCount(), 1);
    // Editing and movement keys pass even in a full field; otherwise the player could not correct
    // the text.
    for (char pass : {'\b', '\t', char(28), char(31), char(127)})
        EXPECT_FALSE(KeyFilterProc(edit, 0, pass, 0));
    EXPECT_FALSE(KeyFilterProc(edit, 0, 'f', host::kCmdKey));
    edit->selStart = 1, edit->selEnd = 3; // replacing a selection of two
    // The selection is subtracted first: 5 - 2 + 1 = 4, which is below the maximum.
    EXPECT_FALSE(KeyFilterProc(edit, 0, 'f', 0));
    edit->text = "abcdefgh";
    // Text that did not come through the key filter is cut to the maximum afterwards.
    ValidationProc(edit);
    EXPECT_EQ(edit->text, "abcde");
    // A maximum of 0 means no limit, and a null filter refuses no character.
    MacBuilder::SetEditTextHook(window, 5, nullptr, 0);
    EXPECT_FALSE(KeyFilterProc(MacBuilder::GetControlRef(window, 5), 0, 'x', 0)); // unlimited
}

} // namespace
