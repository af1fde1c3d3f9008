// Static, multi-element and button controls, and the frame's hover and activation order.
#include "gui_harness.h"

#include "engine/Input.h"
#include "engine/Res.h"

#include <gtest/gtest.h>

#include <algorithm>

using guitest::AnimSpec;
using guitest::Harness;
using guitest::Part;
using guitest::PartSpec;

namespace
{

// Model "m": every part, 3-frame open and close. Model "slowhover": hover_start of 5 frames.
// Model "bodyonly": a body whose hover_end takes 2 frames and no other part.
void AddArt(Harness& h)
{
    // The parts built below span -0.2 to 0.2 by -0.1 to 0.1, the same 0.4 x 0.2 as this model, so
    // every control has the same outline whichever model it uses.
    h.AddStdModel("m", 0.4f, 0.2f, 3, 3);
    PartSpec body = Part("body", -0.2f, -0.1f, 0.2f, 0.1f);
    // The last argument is the length of the hover animations. Five frames leave time for a test
    // to act while hover_start is still running.
    body.anims = guitest::StdAnims(1, 1, 5);
    PartSpec hl = Part("highlight", -0.2f, -0.1f, 0.2f, 0.1f);
    hl.anims = guitest::StdAnims(1, 1, 5);
    h.AddModel("slowhover", {body, hl});
    PartSpec lone = Part("body", -0.2f, -0.1f, 0.2f, 0.1f);
    lone.anims = guitest::StdAnims(1, 1, 2);
    h.AddModel("bodyonly", {lone});
    h.AddTexture("t");
}

// The raw string needs the delimiter G because the trigger attributes contain a bracket followed
// by a quote, which would end a plain raw string. B and Over overlap on purpose, and WB opens over
// the middle of the screen where B lies; the other controls stand apart so that each can be
// hovered alone.
const char* kButtons = R"G(<gui start_screen="S">
  <screen name="S">
    <button name="B" model="m" texture="t" pos="0,0,1" OnPress="Press(B)" OnHoverStart="HoverStart(B)" OnHoverEnd="HoverEnd(B)"/>
    <button name="Over" model="m" texture="t" pos="0.1,0,50" OnPress="Press(Over)" OnHoverStart="HoverStart(Over)"/>
    <button name="Slow" model="slowhover" texture="t" pos="-0.8,0.5,1" OnPress="Press(Slow)"/>
    <button name="Lone" model="bodyonly" texture="t" pos="0.8,0.5,1" OnHoverEnd="HoverEnd(Lone)"/>
    <edit name="E" model="m" texture="t" pos="0,-0.6,1" chars="abc" font="f" OnStartEdit="StartEdit()" OnEndEdit="EndEdit()"/>
    <static name="St" model="m" texture="t" pos="-0.8,-0.5,1" OnOpenEnd="OpenEnd(St)" OnCloseEnd="CloseEnd(St)"/>
    <static name="Fast" model="m" texture="t" anim_speed="10" pos="-0.8,-0.8,1"/>
    <static name="Bare" OnOpenEnd="OpenEnd(Bare)"/>
    <multielems name="Multi" model="m" texture="t" elements="3" OnOpenEnd="OpenEnd(Multi)"/>
    <multielems name="None" model="m" texture="t" elements="0"/>
  </screen>
  <screen name="Other"/>
  <window name="W" pos="0,0,60"><button name="WB" model="m" texture="t" OnHoverEnd="HoverEnd(WB)"/></window>
</gui>)G";

// Starts each test on screen S with its opening finished, the mouse over nothing and an empty call
// log.
class Buttons : public ::testing::Test
{
  protected:
    // Art and triggers are registered before the load because the document refers to both by name.
    // A failed ASSERT here makes googletest skip the test body.
    void SetUp() override
    {
        AddArt(h);
        h.Triggers({"Press", "HoverStart", "HoverEnd", "OpenEnd", "CloseEnd", "StartEdit", "EndEdit"});
        ASSERT_TRUE(h.Load(kButtons)) << h.Error();
        // Parked in a corner away from every control, so that opening the screen hovers nothing.
        h.MoveMouse(-1.3f, -0.99f);
        h.Frame();
        ASSERT_TRUE(h.RunUntil([&] { return h.State("S.B") == CTRL_STATE_IDLE; }, 10));
        // Triggers run a frame after the animation that raises them, so the OpenEnd calls are
        // given time to arrive before the log is cleared. The tests then count only calls they
        // caused.
        h.Frame(2);
        h.ClearCalls();
    }
    Harness h;
};

// Follows one click frame by frame. Press fires on the release, not on the button going down, and
// since the mouse has not moved the button is hovered afresh afterwards.
TEST_F(Buttons, ClickFiresHoverStartPressHoverEndThenHoverStartAgain)
{
    h.MoveMouse(-0.1f, 0.0f); // inside B only
    h.Frame();
    EXPECT_EQ(h.State("S.B"), (unsigned)BUTTON_HOVER_START);
    h.Frame();
    EXPECT_EQ(h.State("S.B"), (unsigned)BUTTON_HOVER);
    h.Press(INPUT_MOUSE_BUTTON1);
    h.Frame();
    EXPECT_EQ(h.State("S.B"), (unsigned)BUTTON_PRESSED);
    EXPECT_EQ(h.Active(), "B");
    h.Frame();
    EXPECT_EQ(h.Count("Press"), 0);
    h.Release(INPUT_MOUSE_BUTTON1);
    h.Frame();
    h.Frame();
    // An entry is the trigger with its argument, then @ and the sending control.
    EXPECT_EQ(h.CallLog(), (std::vector<std::string>{"HoverStart(B)@B", "Press(B)@B", "HoverEnd(B)@B",
                                                     "HoverStart(B)@B"}));
    // The button gives up being the active control once the click is over.
    EXPECT_EQ(h.Active(), "");
}

// The release happens over empty space, so the press is dropped. Leaving still ends the hover, and
// it does so exactly once.
TEST_F(Buttons, PressMovingOffBeforeTheReleaseFiresNoPress)
{
    h.MoveMouse(-0.1f, 0.0f);
    h.Frame(2);
    h.Press(INPUT_MOUSE_BUTTON1);
    h.Frame();
    h.MoveMouse(-1.0f, 0.9f);
    h.Frame();
    h.Release(INPUT_MOUSE_BUTTON1);
    h.Frame(2);
    EXPECT_EQ(h.Count("Press"), 0);
    EXPECT_EQ(h.Count("HoverEnd"), 1);
}

// The point lies in both buttons. B wins because it comes first in the document; the larger z of
// Over plays no part, and Over gets no HoverStart either.
TEST_F(Buttons, FirstControlInDocumentOrderIsHoveredWhateverItsZ)
{
    h.MoveMouse(0.05f, 0.0f); // over B (z 1) and Over (z 50)
    h.Frame();
    EXPECT_EQ(GUI.current->hovered, h.Get("S.B"));
    EXPECT_EQ(h.CallLog(), (std::vector<std::string>{"HoverStart(B)@B"}));
}

// Slow is used because its hover_start lasts five frames, so the press one frame later is certain
// to fall inside it.
TEST_F(Buttons, PressDuringHoverStartIsAcceptedAndInactiveButtonsIgnoreTheMouse)
{
    vertex c = h.Centre("S.Slow");
    h.MoveMouse(c.x, c.y);
    h.Frame();
    EXPECT_EQ(h.State("S.Slow"), (unsigned)BUTTON_HOVER_START);
    h.Press(INPUT_MOUSE_BUTTON1);
    h.Frame();
    EXPECT_EQ(h.State("S.Slow"), (unsigned)BUTTON_PRESSED);
    h.Release(INPUT_MOUSE_BUTTON1);
    h.Frame();
    EXPECT_EQ(h.Count("Press"), 1);

    // On a loaded, idle button Activate takes effect at once, with no frame needed in between.
    h.As<ctrl_button>("S.B")->Activate(false);
    EXPECT_EQ(h.State("S.B"), (unsigned)BUTTON_INACTIVE);
    h.MoveMouse(-0.1f, 0.0f);
    h.Frame();
    h.Press(INPUT_MOUSE_BUTTON1);
    h.Frame();
    h.Release(INPUT_MOUSE_BUTTON1);
    h.Frame();
    // Still the one press from Slow: the full click on B has added nothing.
    EXPECT_EQ(h.Count("Press"), 1);
    EXPECT_EQ(h.State("S.B"), (unsigned)BUTTON_INACTIVE);
    h.As<ctrl_button>("S.B")->Activate(true);
    EXPECT_EQ(h.State("S.B"), (unsigned)CTRL_STATE_IDLE);
    // Activating again must also clear the flag that keeps a control from being hovered; the state
    // alone would not make it usable.
    EXPECT_FALSE(h.Get("S.B")->HasFlags(CTRL_NOT_SELECTABLE));
}

// WB belongs to a window that is not open yet, so a requested state cannot be applied and waits in
// pending_state. Opening plays as usual and the stored state then takes the place of idle.
TEST_F(Buttons, AStateAskedForBeforeTheWindowOpensTakesEffectWhenOpeningEnds)
{
    auto* wb = h.As<ctrl_button>("W.WB");
    wb->Activate(false); // not loaded: stored as the pending state
    EXPECT_EQ(wb->pending_state, (unsigned)BUTTON_INACTIVE);
    GUI.OpenWindow("W");
    h.Frame();
    EXPECT_EQ(wb->state, (unsigned)CTRL_STATE_OPENING);
    // Stops at the first state after opening, so the check below would catch a button that passed
    // through idle on its way to inactive.
    ASSERT_TRUE(h.RunUntil([&] { return wb->state != CTRL_STATE_OPENING; }, 10));
    EXPECT_EQ(wb->state, (unsigned)BUTTON_INACTIVE);
    vertex c = h.Centre("W.WB");
    h.MoveMouse(c.x, c.y);
    h.Frame();
    // The mouse is on the button, yet an inactive one is not taken as hovered.
    EXPECT_EQ(GUI.top->hovered, nullptr);
    // Released and opened again, the pending state is gone: it opens into idle.
    GUI.CloseActiveWindow();
    ASSERT_TRUE(h.Settle());
    wb->Activate(true);
    GUI.OpenWindow("W");
    // Also waits for the queue to empty, so that the window has finished opening before the state
    // is read.
    ASSERT_TRUE(h.RunUntil([&] { return wb->state != CTRL_STATE_OPENING && h.Queued() == 0; }, 10));
    EXPECT_EQ(wb->state, (unsigned)CTRL_STATE_IDLE);
    // The mouse was not moved since the first opening, so a single frame is enough to start the
    // hover.
    h.Frame();
    EXPECT_EQ(wb->state, (unsigned)BUTTON_HOVER_START); // the mouse rests on it
}

// With no highlight part to animate, hover_start is over after one frame. The way out still has an
// animation: the body plays its two frames of hover_end before the button returns to idle.
TEST_F(Buttons, ButtonWithoutHighlightGoesStraightToHoveredAndEndsOnItsBody)
{
    vertex c = h.Centre("S.Lone");
    h.MoveMouse(c.x, c.y);
    h.Frame();
    EXPECT_EQ(h.State("S.Lone"), (unsigned)BUTTON_HOVER_START);
    h.Frame();
    EXPECT_EQ(h.State("S.Lone"), (unsigned)BUTTON_HOVER);
    h.MoveMouse(-1.3f, -0.99f);
    h.Frame();
    EXPECT_EQ(h.State("S.Lone"), (unsigned)BUTTON_HOVER_END);
    // The limit of 5 frames leaves room for the two frames of the body's hover_end.
    EXPECT_TRUE(h.RunUntil([&] { return h.State("S.Lone") == CTRL_STATE_IDLE; }, 5));
    EXPECT_EQ(h.Count("HoverEnd"), 1);
}

// WB has an OnHoverEnd trigger, so a count of 0 shows that closing drops the hover without the
// normal leaving step.
TEST_F(Buttons, WindowClosingUnderTheMouseEndsHoverWithoutHoverEnd)
{
    GUI.OpenWindow("W");
    h.Settle();
    h.RunUntil([&] { return h.State("W.WB") == CTRL_STATE_IDLE; }, 10);
    h.MoveMouse(0.0f, 0.0f);
    // One frame for BUTTON_HOVER_START and one to reach BUTTON_HOVER.
    h.Frame(2);
    EXPECT_EQ(h.State("W.WB"), (unsigned)BUTTON_HOVER);
    GUI.CloseActiveWindow();
    ASSERT_TRUE(h.Settle());
    EXPECT_EQ(h.Top(), "S");
    EXPECT_EQ(h.Count("HoverEnd"), 0);
}

// Hovered and active are kept apart: the mouse may hover B while the edit E goes on receiving the
// input. Only a press moves the activation.
TEST_F(Buttons, HoveringAButtonDoesNotTakeTheInputFromAnActiveEdit)
{
    vertex e = h.Centre("S.E");
    h.Click(e.x, e.y);
    EXPECT_EQ(h.Active(), "E");
    h.MoveMouse(-0.1f, 0.0f);
    h.Frame();
    EXPECT_EQ(h.Active(), "E");
    EXPECT_EQ(GUI.current->hovered, h.Get("S.B"));
    // A trigger without arguments is logged without brackets, hence "StartEdit@E".
    EXPECT_EQ(h.CallLog(), (std::vector<std::string>{"StartEdit@E", "HoverStart(B)@B"}));
    // Pressing the button ends the edit (its outside-click rule) and activates the button.
    h.Press(INPUT_MOUSE_BUTTON1);
    h.Frame();
    EXPECT_EQ(h.Active(), "B");
}

// Changing the screen plays the close animation of St, the only control on S with an OnCloseEnd
// trigger, so the expected count is exactly 1.
TEST_F(Buttons, StaticOpensAndClosesWithItsTriggersOnce)
{
    Harness& g = h;
    EXPECT_EQ(g.State("S.St"), (unsigned)CTRL_STATE_IDLE);
    GUI.ChangeScreen("Other");
    ASSERT_TRUE(g.Settle());
    EXPECT_EQ(g.Count("CloseEnd"), 1);
    EXPECT_EQ(g.Count("OpenEnd"), 0); // cleared after opening
    EXPECT_FLOAT_EQ(h.As<ctrl_static>("S.Fast")->anim_speed, 10.0f);
}

// Builds its own harness instead of using the Buttons fixture, which has already run past the
// opening and cleared the calls this test is about.
TEST(StaticControl, OpenEndFiresOnceAfterTheOpenAnimationAndHiddenStaticsSkipIt)
{
    Harness h;
    AddArt(h);
    h.Triggers({"OpenEnd"});
    ASSERT_TRUE(h.Load(R"G(<gui start_screen="S"><screen name="S">
      <static name="A" model="m" texture="t" OnOpenEnd="OpenEnd(A)"/>
      <static name="H" model="m" texture="t" OnOpenEnd="OpenEnd(H)"/>
      <static name="Fast" model="m" texture="t" anim_speed="10"/>
      <static name="Bare" OnOpenEnd="OpenEnd(Bare)"/></screen></gui>)G"))
        << h.Error();
    // Has to be set before the first frame, because the control chooses between opening and idle
    // when its screen loads.
    h.Get("S.H")->AddFlags(CTRL_HIDDEN, FLAGS_OWN_AND_PASS);
    h.Frame(); // the screen loads at the end of this frame
    EXPECT_EQ(h.State("S.A"), (unsigned)CTRL_STATE_OPENING);
    EXPECT_EQ(h.State("S.H"), (unsigned)CTRL_STATE_IDLE);
    // The period is the time of one animation frame, 1 / anim_speed: a speed of 10 gives 0.1.
    // Without the attribute the rate is 35, or about 0.0286.
    EXPECT_NEAR(h.Get("S.Fast")->body->period, 0.1f, 1e-6);
    EXPECT_NEAR(h.Get("S.A")->body->period, 1.0f / 35.0f, 1e-6);
    unsigned opened_at = 0;
    h.RunUntil(
        [&]
        {
            if (!opened_at && h.Count("OpenEnd(A)") + h.Count("OpenEnd") >= 1) opened_at = h.Frames();
            return h.Frames() > 12;
        });
    EXPECT_EQ(h.State("S.A"), (unsigned)CTRL_STATE_IDLE);
    std::vector<std::string> log = h.CallLog();
    // Each trigger fires once whichever way the control reached idle: A after its animation, Bare
    // with no model at all, and H with its opening skipped because it is hidden.
    EXPECT_EQ(std::count(log.begin(), log.end(), "OpenEnd(A)@A"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "OpenEnd(Bare)@Bare"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "OpenEnd(H)@H"), 0);
    // Three frames of "open" are drawn before it ends; the trigger follows in the next frame's run.
    for (const guitest::Fired& f : h.Calls())
    {
        // Only A is held to the frame bound, as it is the one with an opening animation to wait
        // for.
        if (f.sender_name == "A")
        {
            EXPECT_GE(f.frame, 4u);
        }
    }
}

// Covers a normal element count and the three ways to end up with none: zero, no attribute and a
// negative number. None of them stops the document from loading.
TEST(MultiElements, ElementPartsLoadAndTheElementCountIsRequired)
{
    Harness h;
    AddArt(h);
    ASSERT_TRUE(h.Load(R"G(<gui start_screen="S"><screen name="S">
      <multielems name="Three" model="m" texture="t" elements="3"/>
      <multielems name="Zero" model="m" texture="t" elements="0"/>
      <multielems name="Missing" model="m" texture="t"/>
      <multielems name="Negative" model="m" texture="t" elements="-4"/></screen></gui>)G"))
        << h.Error();
    h.Frame();
    auto* three = h.As<ctrl_multielems>("S.Three");
    // ASSERT rather than EXPECT, so that the loop below does not index past a shorter list.
    ASSERT_EQ(three->elements.Count(), 3u);
    for (uint32_t i = 0; i < 3; ++i)
        EXPECT_NE(three->elements[i]->model, nullptr);
    EXPECT_EQ(h.As<ctrl_multielems>("S.Zero")->elements.Count(), 0u);
    EXPECT_EQ(h.As<ctrl_multielems>("S.Missing")->elements.Count(), 0u);
    // A negative count becomes an empty list; it must not turn into a huge unsigned number.
    EXPECT_EQ(h.As<ctrl_multielems>("S.Negative")->elements.Count(), 0u);
    EXPECT_TRUE(h.Logged("Gui control <Missing>: lacks the required attribute <elements>"));
    EXPECT_TRUE(h.RunUntil([&] { return h.State("S.Three") == CTRL_STATE_IDLE; }, 10));
    // Asking for the screen that is already showing must also come to rest, with the empty
    // multielems among its controls.
    GUI.ChangeScreen("S");
    EXPECT_TRUE(h.Settle());
}

} // namespace
