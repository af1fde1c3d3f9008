// List and radio-button controls.
#include "gui_harness.h"

#include "engine/Input.h"

#include <gtest/gtest.h>

using guitest::Harness;
using guitest::Part;
using Lines = std::vector<std::string>;

namespace
{

const char* kTexts =
    R"G(<text name="ten"><line value="alpha"/><line value="bravo"/><line value="charlie"/><line value="delta"/>
  <line value="echo"/><line value="foxtrot"/><line value="golf"/><line value="hotel"/><line value="india"/><line value="juliet"/></text>
  <text name="two"><line value="one"/><line value="two"/></text>)G";

// The names in window W matter: Opt1, Opt2 and OptOut all begin with the class text "Opt", but
// OptOut is a check box. Short names a scroll control that does not exist, so that the log entry
// can be tested.
const char* kGui = R"G(<gui start_screen="S">
  <screen name="S">
    <list name="L" model="rows" texture="t" pos="-0.5,0.3,1" font="f" text="ten" lines="4" scroll="S.Sc"
          OnSelect="Select(L)" OnSuccessEdit="Success()" OnFailedEdit="Failed()"/>
    <scroll name="Sc" model="vtrack" texture="t" pos="0,0.3,1"/>
    <list name="Short" model="rows" texture="t" pos="0.8,0.3,1" font="f" text="two" lines="4" OnSelect="Select(Short)" scroll="S.Nope"/>
    <button name="B" model="m" texture="t" pos="0,-0.7,1" OnPress="Press()"/>
    <radiobut name="RB1" model="m" texture="t" pos="-0.8,-0.3,1" class="RB" OnSelect="Select(RB1)"/>
    <radiobut name="RB2" model="m" texture="t" pos="-0.3,-0.3,1" class="RB" OnSelect="Select(RB2)"/>
    <radiobut name="RB3" model="m" texture="t" pos="0.2,-0.3,1" class="RB" OnSelect="Select(RB3)"/>
  </screen>
  <screen name="Other"/>
  <window name="W" pos="0,0,20">
    <radiobut name="Opt1" model="m" texture="t" pos="-0.3,0,0" class="Opt"/>
    <radiobut name="Opt2" model="m" texture="t" pos="0.3,0,0" class="Opt"/>
    <check name="OptOut" model="m" texture="t" pos="0.3,0.5,0"/>
  </window>
</gui>)G";

// SetUp adds the models, the texture and the texts before it loads the description that names
// them. It then parks the mouse away from the controls and clears the log, so that no hover or
// earlier call leaks into a test.
class ListRadio : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        h.AddStdModel("m", 0.4f, 0.2f, 2, 2);
        h.AddModel("rows",
                   {Part("body", -0.4f, -0.5f, 0.4f, 0.5f), Part("highlight", -0.4f, -0.05f, 0.4f, 0.05f),
                    Part("select", -0.4f, -0.05f, 0.4f, 0.05f), Part("cursor", -0.01f, -0.5f, 0.01f, 0.5f),
                    Part("name_bar", -0.4f, -0.05f, 0.4f, 0.05f)});
        h.AddModel("vtrack",
                   {Part("body", -0.1f, -0.5f, 0.1f, 0.5f), Part("point", -0.1f, -0.02f, 0.1f, 0.02f)});
        h.AddTexture("t");
        h.SetTexts(kTexts);
        h.Triggers({"Select", "Success", "Failed", "Press"});
        ASSERT_TRUE(h.Load(kGui)) << h.Error();
        Away();
        h.Frame(5);
        h.ClearCalls();
    }
    void Away() { h.MoveMouse(-1.3f, 0.99f); }
    // The centre of visible row k of list L (rows of 0.1 from the top of its 0.4-high area).
    vertex Row(int k) { return vertex(-0.5f, 0.3f + 0.2f - (k + 0.5f) * 0.1f, 0); }
    // Starts editing the selected row of L the way the game does.
    void StartEdit()
    {
        auto* l = h.As<ctrl_list>("S.L");
        // SetState makes the selected row show the edit buffer, so the selection must be set
        // before this helper is called. SetActiveControl then makes the list the active control,
        // which it stays until the edit ends.
        l->SetState(LIST_EDITING);
        GUI.SetActiveControl(l);
    }
    Harness h;
};

TEST_F(ListRadio, TheScrollControlDrivesTheFirstVisibleLine)
{
    auto* l = h.As<ctrl_list>("S.L");
    auto* sc = h.As<ctrl_scroll>("S.Sc");
    EXPECT_EQ(l->Visible(), 4u);
    // The model's body is 1.0 high, but the list is cut to its four rows of 0.1.
    EXPECT_NEAR(l->body->world.max.y - l->body->world.min.y, 0.4f, 1e-5);
    struct Case
    {
        float value;
        unsigned first;
    };
    // The figures fit a track split into seven equal parts, one for each first line from 0 to 6:
    // 0.5 * 7 = 3.5 gives 3, 0.2 * 7 = 1.4 gives 1, and the value 1.0 is held at 6.
    const Case cases[] = {{0.5f, 3}, {1.0f, 6}, {0.0f, 0}, {0.1f, 0}, {0.2f, 1}};
    for (const Case& c : cases)
    {
        sc->SetValue(c.value);
        h.Frame();
        EXPECT_EQ(l->First(), c.first) << c.value;
    }
    EXPECT_TRUE(h.Logged("Gui control <Short>: names no scroll control <S.Nope>"));
    l->MakeLineVisible(9);
    EXPECT_NEAR(sc->value, 0.99f, 1e-5);
    EXPECT_EQ(l->First(), 6u);
}

TEST_F(ListRadio, ClickingARowSelectsItsLine)
{
    auto* l = h.As<ctrl_list>("S.L");
    h.As<ctrl_scroll>("S.Sc")->SetValue(0.5f);
    h.Frame();
    vertex r = Row(2);
    h.Click(r.x, r.y);
    EXPECT_EQ(l->selection, 5u);
    EXPECT_EQ(h.CallLog(), (Lines{"Select(L)@L"}));
    EXPECT_TRUE(l->IsSelectVisible());
    // A row beyond the end of a short list selects nothing.
    auto* s = h.As<ctrl_list>("S.Short");
    vertex c = s->body->world.Mid();
    // This is the middle of row 3, inside the list's area but past its two lines. The selection
    // stays at 0, and the one Select counted below is still that of the first list.
    h.Click(0.8f, s->body->world.max.y - 3.5f * 0.1f);
    EXPECT_EQ(s->selection, 0u);
    EXPECT_EQ(h.Count("Select"), 1);
    (void)c;
}

TEST_F(ListRadio, EditingARowReplacesItsTextOnReturn)
{
    auto* l = h.As<ctrl_list>("S.L");
    l->selection = 1;
    StartEdit();
    EXPECT_EQ(l->state, LIST_EDITING);
    EXPECT_EQ(h.Text("S.L")[1], "bravo");
    h.TypeText("x7y"); // the digit is not a letter
    EXPECT_EQ(h.Text("S.L")[1], "bravoxy");
    // The backspace takes the y off "bravoxy". Until Return is pressed the row shows the edit in
    // progress, as the reads of the text above rely on.
    h.Key(DIK_BACKSPACE_CODE, 8);
    h.Key(DIK_RETURN_CODE, 13);
    EXPECT_EQ(h.Text("S.L")[1], "bravox");
    EXPECT_EQ(h.CallLog(), (Lines{"Success@L"}));
    EXPECT_EQ(h.Active(), "");
    EXPECT_EQ(l->state, (unsigned)CTRL_STATE_IDLE);
    // The list keeps the row's former text here during an edit, and null means that no edit is
    // open.
    EXPECT_EQ(l->saved_line, nullptr);
}

TEST_F(ListRadio, AnEditIsConfirmedIntoTheRowItStartedOn)
{
    // The game moves the selection while row 1 is edited: Return still fills row 1, and no row is left
    // showing the edit buffer.
    auto* l = h.As<ctrl_list>("S.L");
    l->selection = 1;
    StartEdit();
    l->selection = 5;
    h.TypeText("z");
    h.Key(DIK_RETURN_CODE, 13);
    EXPECT_EQ(h.Text("S.L")[1], "bravoz");
    EXPECT_EQ(h.Text("S.L")[5], "foxtrot");
    // Correct texts in rows 1 and 5 would not prove that the buffer is gone from the list, so
    // every row is checked.
    for (uint32_t i = 0; i < l->text_value->lines.count; i++)
        EXPECT_NE(l->text_value->lines[(int)i], l->edit_buffer);
    EXPECT_EQ(h.Count("Success"), 1);
}

TEST_F(ListRadio, EmptyEditsCannotBeConfirmed)
{
    auto* l = h.As<ctrl_list>("S.L");
    l->selection = 6; // "golf"
    StartEdit();
    // "golf" has four letters, so the last two backspaces meet an empty buffer and must do no
    // harm.
    for (int i = 0; i < 6; ++i)
        h.Key(DIK_BACKSPACE_CODE, 8);
    h.Key(DIK_RETURN_CODE, 13);
    // Return on an empty buffer leaves the edit open: the list stays active and no success is
    // reported.
    EXPECT_EQ(h.Active(), "L");
    EXPECT_EQ(h.Count("Success"), 0);
}

TEST_F(ListRadio, ClickingElsewhereDropsTheEdit)
{
    auto* l = h.As<ctrl_list>("S.L");
    l->selection = 2;
    StartEdit();
    h.TypeText("zz");
    vertex b = h.Centre("S.B");
    // One click does two things: it ends the edit with OnFailedEdit, which puts "charlie" back in
    // place of "charliezz", and it still presses the button it landed on.
    h.Click(b.x, b.y);
    EXPECT_EQ(h.Text("S.L")[2], "charlie");
    EXPECT_EQ(h.Count("Failed"), 1);
    EXPECT_EQ(h.Count("Press"), 1);
}

TEST_F(ListRadio, ClosingTheScreenDuringAnEditRestoresTheRow)
{
    auto* l = h.As<ctrl_list>("S.L");
    l->selection = 3;
    StartEdit();
    h.TypeText("q");
    // Nothing confirms or cancels the edit here, so closing the screen itself has to put the row
    // back.
    GUI.ChangeScreen("Other");
    ASSERT_TRUE(h.Settle(30));
    EXPECT_EQ(h.Screen(), "Other");
    EXPECT_EQ(h.Text("S.L")[3], "delta");
    EXPECT_EQ(l->saved_line, nullptr);
    // Editing a line the list does not have is refused.
    l->selection = 50;
    l->SetState(LIST_EDITING);
    EXPECT_NE(l->state, LIST_EDITING);
}

TEST_F(ListRadio, RadioButtonsOfOneClassExcludeEachOther)
{
    auto* rb1 = h.As<ctrl_radiobut>("S.RB1");
    auto* rb2 = h.As<ctrl_radiobut>("S.RB2");
    // A button does not count itself among its peers, so three buttons of one class give two each.
    ASSERT_EQ(rb1->peers.size(), 2u);
    EXPECT_EQ(rb1->GetSelected(), -1);
    // Selecting from code fires no OnSelect: the log checked below holds only the call made by the
    // click on RB2.
    rb1->Select(true);
    h.ClickControl("S.RB2");
    EXPECT_TRUE(rb2->selected);
    EXPECT_FALSE(rb1->selected);
    EXPECT_EQ(h.State("S.RB1"), (unsigned)CTRL_STATE_IDLE);
    EXPECT_EQ(h.State("S.RB3"), (unsigned)CTRL_STATE_IDLE);
    EXPECT_EQ(h.CallLog(), (Lines{"Select(RB2)@RB2"}));
    // The result is counted from the button that is asked: 0 is the button itself, 1 its first
    // peer, and -1 means that none is selected. RB2 is selected, so RB1 answers 1 and RB2 answers
    // 0.
    EXPECT_EQ(rb1->GetSelected(), 1);
    EXPECT_EQ(rb2->GetSelected(), 0);
    Away();
    h.Frame();
    // The selected look without hover is reached only after the mouse has left the button.
    EXPECT_EQ(rb2->state, (unsigned)RADIO_SELECTED);
}

TEST_F(ListRadio, OnlyRadioButtonsSharingTheClassArePeers)
{
    // OptOut starts with the class text but is a check box: it is logged and never written as a peer.
    auto* o1 = h.As<ctrl_radiobut>("W.Opt1");
    auto* o2 = h.As<ctrl_radiobut>("W.Opt2");
    ASSERT_EQ(o1->peers.size(), 1u);
    EXPECT_EQ(o1->peers[0], o2);
    EXPECT_TRUE(h.Logged("Gui control <Opt1>: has a class member that is no radio button <OptOut>"));
    GUI.OpenWindow("W");
    h.Settle();
    h.Frame(4);
    auto* box = h.As<ctrl_check>("W.OptOut");
    // The box is checked before the radio buttons change, so a button that treated it as a peer
    // would clear it.
    box->SetValue(true);
    o2->Select(true);
    o1->Select(true);
    EXPECT_EQ(o1->GetSelected(), 0);
    EXPECT_FALSE(o2->selected);
    EXPECT_TRUE(box->checked);
    EXPECT_EQ(box->state, (unsigned)CHECK_CHECKED);
}

TEST_F(ListRadio, ADisabledRadioButtonOpensInactiveAndIsSelectableAfterRelease)
{
    auto* o1 = h.As<ctrl_radiobut>("W.Opt1");
    o1->Activate(false); // before its window opens
    // The window is not open yet, so the inactive state is kept as pending and taken up within a
    // few frames of the opening.
    EXPECT_EQ(o1->pending_state, (unsigned)RADIO_INACTIVE);
    GUI.OpenWindow("W");
    h.Settle();
    ASSERT_TRUE(h.RunUntil([&] { return o1->state == RADIO_INACTIVE; }, 10));
    vertex c = h.Centre("W.Opt1");
    h.MoveMouse(c.x, c.y);
    h.Frame();
    // The mouse is right over the button, yet an inactive button is not picked as the hovered
    // control.
    EXPECT_EQ(GUI.top->hovered, nullptr);
    GUI.CloseActiveWindow();
    h.Settle();
    // Closing the window lifts the block, so the button can be selected when the window opens
    // again.
    EXPECT_FALSE(o1->HasFlags(CTRL_NOT_SELECTABLE));
    // Selecting while closing only stores the flag.
    GUI.OpenWindow("W");
    h.Settle();
    GUI.CloseActiveWindow();
    // A single frame leaves the window in the middle of closing, which is the moment the next call
    // is meant to hit.
    h.Frame();
    o1->Select(true);
    EXPECT_TRUE(o1->selected);
    // The flag changes but the closing state stays, and the window can then finish closing and
    // give the top back to S.
    EXPECT_EQ(o1->state, (unsigned)CTRL_STATE_CLOSING);
    EXPECT_TRUE(h.Settle(20));
    EXPECT_EQ(h.Top(), "S");
}

} // namespace
