// Slider, scroll, check and combo controls.
#include "gui_harness.h"

#include "engine/Input.h"

#include <gtest/gtest.h>

#include <cmath>

using guitest::Harness;
using guitest::Part;

namespace
{

// Half gives up 0.5 at each end of a track 1.0 long, and Neg has a margin below zero. WS has no
// position of its own, so its place comes from window W. Lost has no text attribute.
const char* kGui = R"G(<gui start_screen="S">
  <screen name="S">
    <slider name="Arrows" model="m" texture="t" pos="-0.8,0.6,1" jump="0.1" OnChange="Change(Arrows)"
            OnHoverStart="HoverStart()" OnHoverEnd="HoverEnd()"/>
    <slider name="Track" model="track" texture="t" pos="0,0.2,1" unreach="0.1" OnChange="Change(Track)"/>
    <scroll name="V" model="vtrack" texture="t" pos="1,0,1"/>
    <slider name="Half" model="track" texture="t" pos="0,0.6,1" unreach="0.5" OnChange="Change(Half)"/>
    <slider name="Neg" model="track" texture="t" pos="0,0.85,1" unreach="-0.1"/>
    <check name="C" model="m" texture="t" pos="-0.8,-0.2,1" OnCheck="Check()" OnHoverEnd="HoverEnd(C)"/>
    <combo name="Box" model="m" texture="t" pos="0,-0.3,1" lpos="0,-0.4" font="f" text="four" OnSelect="Select()"/>
    <combo name="Lost" model="m" texture="t" pos="0,-0.9,1" font="f"/>
  </screen>
  <screen name="Other"/>
  <window name="W" pos="0.3,0.2,5"><slider name="WS" model="m" texture="t"/></window>
</gui>)G";

// SetUp leaves the mouse off the controls and the log empty, so hover calls and counts in a test
// come from its own moves.
class ValueControls : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        h.AddStdModel("m", 0.4f, 0.2f, 2, 2);
        // The body is 1.0 wide, so a distance from its left end is also a fraction of the track.
        // The upright model does the same for its height.
        h.AddModel("track",
                   {Part("body", -0.5f, -0.1f, 0.5f, 0.1f), Part("point", -0.02f, -0.1f, 0.02f, 0.1f)});
        h.AddModel("vtrack",
                   {Part("body", -0.1f, -0.5f, 0.1f, 0.5f), Part("point", -0.1f, -0.02f, 0.1f, 0.02f)});
        h.AddTexture("t");
        h.SetTexts(
            R"G(<text name="four"><line value="zero"/><line value="one"/><line value="two"/><line value="three"/></text>)G");
        h.Triggers({"Change", "HoverStart", "HoverEnd", "Check", "Select"});
        ASSERT_TRUE(h.Load(kGui)) << h.Error();
        Away();
        h.Frame(6);
        h.ClearCalls();
    }
    // Moves the mouse where no control is.
    void Away() { h.MoveMouse(-1.3f, -0.99f); }
    Harness h;
};

TEST_F(ValueControls, ArrowsStepTheValueAndAlwaysFireOnChange)
{
    auto* s = h.As<ctrl_slider>("S.Arrows");
    // The track spans both arrows: 0.2 of body plus 0.05 of arrow on each side.
    EXPECT_NEAR(s->body->world.min.x, -0.8f - 0.25f, 1e-5);
    EXPECT_NEAR(s->body->world.max.x, -0.8f + 0.25f, 1e-5);
    vertex left = s->first->world.Mid();
    h.MoveMouse(left.x, left.y);
    h.Frame();
    EXPECT_EQ(s->state, (unsigned)TRACK_HOVER_FIRST);
    h.Press(INPUT_MOUSE_BUTTON1);
    h.Frame();
    // The value already stands at 0, so the step down by 0.1 is held there, and OnChange fires all
    // the same.
    EXPECT_FLOAT_EQ(s->value, 0.0f);
    EXPECT_EQ(h.Count("Change"), 1);
    h.Release(INPUT_MOUSE_BUTTON1);
    vertex right = s->second->world.Mid();
    h.MoveMouse(right.x, right.y);
    h.Frame();
    EXPECT_EQ(s->state, (unsigned)TRACK_HOVER); // leaving the first arrow goes through the track
    h.Frame();
    EXPECT_EQ(s->state, (unsigned)TRACK_HOVER_SECOND);
    h.Press(INPUT_MOUSE_BUTTON1);
    h.Frame();
    EXPECT_NEAR(s->value, 0.1f, 1e-6);
    EXPECT_EQ(h.Count("Change"), 2);
    h.Release(INPUT_MOUSE_BUTTON1);
    Away();
    h.Frame();
    EXPECT_EQ(s->state, (unsigned)CTRL_STATE_IDLE);
    // The hover calls belong to the control as a whole: passing from one arrow over the track to
    // the other neither ends nor restarts the hover.
    EXPECT_EQ(h.CallNames(), (std::vector<std::string>{"HoverStart", "Change", "Change", "HoverEnd"}));
}

TEST_F(ValueControls, DraggingMapsTheMouseThroughTheEndMargins)
{
    auto* s = h.As<ctrl_slider>("S.Track");
    struct Case
    {
        float from_left;
        float value;
    };
    // The margin of 0.1 at each end leaves 0.8 of track, so the value is (from_left - 0.1) / 0.8.
    // For 0.3 that gives 0.2 / 0.8 = 0.25, and 0.05 would fall below zero and is held at 0.
    const Case cases[] = {{0.5f, 0.5f}, {0.1f, 0.0f}, {0.9f, 1.0f}, {0.05f, 0.0f}, {0.3f, 0.25f}};
    h.MoveMouse(0.0f, 0.2f);
    h.Frame();
    // The press has to land on the control to make it the active one; the moves that follow are
    // then read as a drag.
    h.Press(INPUT_MOUSE_BUTTON1);
    h.Frame();
    ASSERT_EQ(h.Active(), "Track");
    for (const Case& c : cases)
    {
        h.MoveMouse(-0.5f + c.from_left, 0.2f);
        h.Frame();
        EXPECT_NEAR(s->value, c.value, 1e-5) << c.from_left;
    }
    // Dragging goes on outside the control until the release.
    h.MoveMouse(2.0f, -0.9f);
    h.Frame();
    EXPECT_NEAR(s->value, 1.0f, 1e-5);
    h.Release(INPUT_MOUSE_BUTTON1);
    h.Frame();
    EXPECT_EQ(h.Active(), "");
    EXPECT_GE(h.Count("Change"), 4);
}

TEST_F(ValueControls, EndMarginsThatLeaveNoTrackAreDropped)
{
    // Half of the 1.0 track on each end: logged once at the first load, then mapped without margins.
    EXPECT_TRUE(h.Logged("Gui control <Half>: has an end margin of half its track or more <0.5>"));
    EXPECT_TRUE(h.Logged("Gui control <Neg>: has a negative end margin <-0.1>"));
    auto* s = h.As<ctrl_slider>("S.Half");
    // Two margins of 0.5 use up the whole track and would leave a length of zero to divide by, so
    // the margin becomes 0 and the value equals the plain fraction of the track.
    EXPECT_FLOAT_EQ(s->margin, 0.0f);
    EXPECT_FLOAT_EQ(h.As<ctrl_slider>("S.Neg")->margin, 0.0f);
    h.MoveMouse(0.0f, 0.6f);
    h.Frame();
    h.Press(INPUT_MOUSE_BUTTON1);
    h.Frame();
    ASSERT_EQ(h.Active(), "Half");
    const float cases[] = {0.25f, 0.5f, 0.75f};
    for (float from_left : cases)
    {
        h.MoveMouse(-0.5f + from_left, 0.6f);
        h.Frame();
        EXPECT_NEAR(s->value, from_left, 1e-5) << from_left;
        // A comparison with NaN is never true, so a bad thumb position could pass unnoticed
        // through later code. It is tested for directly.
        EXPECT_FALSE(std::isnan(s->thumb->pos.x));
    }
    h.Release(INPUT_MOUSE_BUTTON1);
    h.Frame();
    // The three moves each change the value once. The press in the middle and the release add no
    // call.
    EXPECT_EQ(h.Count("Change"), 3);
}

TEST_F(ValueControls, SetValueClampsAndReportsChanges)
{
    auto* s = h.As<ctrl_slider>("S.Track");
    EXPECT_TRUE(s->SetValue(0.4f));
    EXPECT_FALSE(s->SetValue(0.4f));
    // The result tells whether the stored value changed after clamping: 7 is stored as 1 and
    // differs from 0.4, while setting 0.4 twice reports false the second time.
    EXPECT_TRUE(s->SetValue(7.0f));
    EXPECT_FLOAT_EQ(s->value, 1.0f);
    EXPECT_TRUE(s->SetValue(-2.0f));
    EXPECT_FLOAT_EQ(s->value, 0.0f);
    // Setting the value from code fires no OnChange; the steps and drags of the user do.
    EXPECT_EQ(h.Count("Change"), 0);
}

TEST_F(ValueControls, ThumbPlacementAgreesInsideAnOffsetWindow)
{
    GUI.OpenWindow("W");
    h.Settle();
    auto* s = h.As<ctrl_slider>("W.WS");
    s->SetValue(0.7f);
    // This is a copy, taken before the thumb is placed a second time, so both ways of placing it
    // can be compared.
    vertex by_value = s->thumb->pos;
    s->ApplyPosToObjects();
    EXPECT_NEAR(s->thumb->pos.x, by_value.x, 1e-6);
    EXPECT_NEAR(s->thumb->pos.y, 0.2f, 1e-6);
    // The track is 0.5 wide with its arrows and centred on the window's x of 0.3. It starts at
    // 0.05, and 0.7 of its width puts the thumb at 0.4.
    EXPECT_NEAR(by_value.x, 0.3f - 0.25f + 0.5f * 0.7f, 1e-5);
}

TEST_F(ValueControls, ScrollValueZeroIsAtTheTop)
{
    auto* v = h.As<ctrl_scroll>("S.V");
    // Height grows upwards while the value grows downwards, so 0 lies at the upper end of the
    // track, y = 0.5, and 1 at y = -0.5.
    EXPECT_NEAR(v->thumb->pos.y, 0.5f, 1e-6);
    v->SetValue(1.0f);
    EXPECT_NEAR(v->thumb->pos.y, -0.5f, 1e-6);
    // Dragging from the top of the track.
    h.MoveMouse(1.0f, 0.0f);
    h.Frame();
    h.Press(INPUT_MOUSE_BUTTON1);
    h.Frame();
    h.MoveMouse(1.0f, 0.25f);
    h.Frame();
    // The mouse at y = 0.25 is 0.25 below the top of a track 1.0 high.
    EXPECT_NEAR(v->value, 0.25f, 1e-5);
    h.Release(INPUT_MOUSE_BUTTON1);
    h.Frame();
}

TEST_F(ValueControls, CheckToggleFiresInTheClickFrameAndStaysHovered)
{
    auto* c = h.As<ctrl_check>("S.C");
    vertex p = h.Centre("S.C");
    h.MoveMouse(p.x, p.y);
    h.Frame();
    EXPECT_EQ(c->state, (unsigned)CHECK_HOVER);
    h.Press(INPUT_MOUSE_BUTTON1);
    h.Frame();
    // The value flips in the frame of the press, before the button is released.
    EXPECT_TRUE(c->checked);
    EXPECT_EQ(h.Count("Check"), 1);
    h.Release(INPUT_MOUSE_BUTTON1);
    h.Frame();
    EXPECT_EQ(c->state, (unsigned)CHECK_CHECKED_HOVER);
    Away();
    h.Frame();
    EXPECT_EQ(c->state, (unsigned)CHECK_CHECKED);
    c->SetValue(false);
    EXPECT_EQ(c->state, (unsigned)CTRL_STATE_IDLE);
    // The count is still 1, since changing the value from code does not fire OnCheck.
    EXPECT_EQ(h.Count("Check"), 1);
}

TEST_F(ValueControls, HoveredAndValueSetControlsStillLetTheirScreenClose)
{
    auto* c = h.As<ctrl_check>("S.C");
    vertex p = h.Centre("S.C");
    h.MoveMouse(p.x, p.y);
    h.Frame();
    GUI.ChangeScreen("Other");
    // One frame is enough to start the closing but not to finish it, so the next call meets a
    // control that is on its way out.
    h.Frame();
    c->SetValue(true); // while closing: the value is stored, the closing goes on
    EXPECT_TRUE(c->checked);
    EXPECT_EQ(c->state, (unsigned)CTRL_STATE_CLOSING);
    ASSERT_TRUE(h.Settle(30));
    EXPECT_EQ(h.Screen(), "Other");
    // The screen must close in the normal way. A control that left its closing state for a checked
    // or hovered one could hold the change up.
    EXPECT_FALSE(h.Logged("forced"));
    EXPECT_EQ(h.Count("HoverEnd"), 0);
}

TEST_F(ValueControls, ComboOpensChoosesALineAndClosesOnAnOutsidePress)
{
    auto* b = h.As<ctrl_combo>("S.Box");
    // The box asks for no number of lines itself; the four come from its text.
    EXPECT_EQ(b->format.lines, 4u);
    EXPECT_EQ(b->format.valign, 2);
    vertex p = h.Centre("S.Box");
    h.Click(p.x, p.y);
    EXPECT_EQ(b->state, COMBO_OPEN);
    EXPECT_EQ(h.Active(), "Box");
    const area& l = b->list_obj->world;
    EXPECT_NEAR(l.max.y - l.min.y, 0.4f, 1e-5); // four lines of 0.1
    // The point lies 0.6 of the way down a list 0.4 high, which is 0.24 below the top and so
    // inside row 2, from 0.2 to 0.3.
    h.Click(l.Mid().x, l.max.y - 0.6f * (l.max.y - l.min.y));
    EXPECT_EQ(b->selection, 2u);
    EXPECT_EQ(h.Count("Select"), 1);
    EXPECT_EQ(b->state, (unsigned)CTRL_STATE_IDLE);
    EXPECT_EQ(h.Active(), "");
    h.Click(p.x, p.y);
    EXPECT_EQ(b->state, COMBO_OPEN);
    // This press is outside the box and its list, so it closes the list without choosing: the
    // selection and the Select count stay as they were.
    h.Click(1.2f, 0.9f);
    EXPECT_EQ(b->state, (unsigned)CTRL_STATE_IDLE);
    EXPECT_EQ(b->selection, 2u);
    EXPECT_EQ(h.Count("Select"), 1);
    // A combo without its text is logged once and draws nothing.
    EXPECT_TRUE(h.Logged("Gui control <Lost>: lacks the required attribute <text>"));
    // A selection the game set beyond the choices is shown as the last one.
    b->selection = 99;
    b->ApplyPosToObjects();
    EXPECT_NEAR(b->sel_obj->pos.y, l.max.y - 3.5f * 0.1f, 1e-5);
    h.Click(p.x, p.y);
    EXPECT_EQ(b->state, COMBO_OPEN);
    h.Frame();
    EXPECT_EQ(b->selection, 99u); // only shown clamped; the value stays the game's
}

} // namespace
