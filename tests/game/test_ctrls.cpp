// The game's small controls (picture, trophy, fade, sound watcher, details popup, joystick, group)
// run through the headless GUI harness: states, looks, triggers and their timing.
#include "ctrls_factory.h"
#include "engine/support/gui_harness.h"

#include "engine/Input.h"
#include "engine/Res.h"
#include "engine/Txt.h"
#include "engine/Video.h"
#include "game/app/GameStartup.h"
#include "game/ui/controls/ctrl_details_popup.h"
#include "game/ui/controls/ctrl_fade.h"
#include "game/ui/controls/ctrl_group.h"
#include "game/ui/controls/ctrl_joystick.h"
#include "game/ui/controls/ctrl_picture.h"
#include "game/ui/controls/ctrl_sound_trigger.h"
#include "game/ui/controls/ctrl_trophy.h"
#include "sound/Audio.h"
#include "sound/PcmOut.h"
#include "sound/SoundEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

using guitest::AnimSpec;
using guitest::Harness;
using guitest::Part;
using guitest::PartSpec;

namespace
{

// A body part with the given one-frame animations over (-0.2, -0.1)..(0.2, 0.1).
PartSpec BodyWith(const std::vector<std::string>& anims)
{
    PartSpec p = Part("body", -0.2f, -0.1f, 0.2f, 0.1f);
    p.anims.clear();
    for (const std::string& a : anims)
        p.anims.push_back(AnimSpec{a, 1});
    return p;
}

// Model "pic": every look and both hover looks. "nohi": the looks without "hover_inactive".
// "bare": only "hover". "std": the standard look with a 10-frame close.
void AddArt(Harness& h)
{
    h.AddModel("pic",
               {BodyWith({"idle", "active", "inactive", "disabled", "lost", "hover", "hover_inactive"})});
    h.AddModel("nohi", {BodyWith({"idle", "active", "inactive", "disabled", "lost", "hover"})});
    h.AddModel("bare", {BodyWith({"hover"})});
    h.AddStdModel("std", 0.4f, 0.2f, 1, 10);
    h.AddTexture("t");
}

// The name of an object's current animation ("" when none).
std::string AnimOf(const object3D* o)
{
    return o && o->anim && o->anim->name ? o->anim->name : "";
}

const char* kDesc = R"G(<gui start_screen="S">
  <group name="G"><static name="Child" model="std" texture="t" pos="0,0,1"/></group>
  <screen name="S">
    <picture name="P" model="pic" texture="t" pos="-0.8,0.6,1" font="f" horizontal="center" vertical="bottom"
             spacing="1.5" OnPress="Press(P)" OnHoverStart="HoverStart(P)" OnHoverEnd="HoverEnd(P)"/>
    <picture name="NoHi" model="nohi" texture="t" pos="0,0.6,1"/>
    <picture name="Bare" model="bare" texture="t" pos="0.8,0.6,1" horizontal="middle"/>
    <trophy name="T" model="std" texture="t" pos="-0.8,0,1" scale="2" dist="0.1,0.2" OnSelect="Select(T)" OnIdle="Idle(T)"/>
    <trophy name="T2" model="std" texture="t" pos="0.8,0,1" dist="1,2,3"/>
    <details_popup name="D" model="std" texture="t" pos="0,-0.6,1" aspect="2"/>
    <joystick name="J"/>
    <group name="Grp" group="G" pos="0.5,-0.5,0"/>
    <sound_trigger name="Snd" OnEnd="SoundEnd(Snd)"/>
    <sound_trigger name="Never" OnEnd="SoundEnd(Never)"/>
  </screen>
  <window name="W" pos="0,0,10">
    <static name="Slow" model="std" texture="t" pos="1,-0.8,0"/>
    <picture name="WP" model="pic" texture="t" pos="0,0,1" OnHoverEnd="HoverEnd(WP)" OnHoverStart="HoverStart(WP)"/>
    <trophy name="WT" model="std" texture="t" pos="-0.8,-0.3,1" OnIdle="Idle(WT)"/>
    <details_popup name="WD" model="std" texture="t" pos="0.8,0.6,1"/>
  </window>
  <window name="Fades" pos="0,0,20">
    <fade name="In" start="0" end="1" time="0.5" OnEnd="FadeEnd(In)"/>
    <fade name="Out" start="1" end="0" time="0.21" trigger="close" OnEnd="FadeEnd(Out)"/>
    <fade name="Now" time="0" OnEnd="FadeEnd(Now)"/>
    <fade name="Neg" time="-2" trigger="close" OnEnd="FadeEnd(Neg)"/>
    <fade name="Junk" trigger="sideways"/>
  </window>
</gui>)G";

class Ctrls : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        AddArt(h);
        h.Triggers({"Press", "HoverStart", "HoverEnd", "Select", "Idle", "FadeEnd", "SoundEnd"});
        ASSERT_TRUE(h.Load(kDesc, ctrlstest::Factory)) << h.Error();
        Park();
        h.Frame(3);
        h.ClearCalls();
    }
    // Moves the mouse where no control is.
    void Park() { h.MoveMouse(-1.3f, -0.99f); }
    // Opens a window and lets the change queue settle.
    void Open(const char* w)
    {
        ASSERT_TRUE(GUI.OpenWindow(w));
        ASSERT_TRUE(h.Settle());
    }
    Harness h; // the headless GUI
};

// --- picture --------------------------------------------------------------------------------

TEST_F(Ctrls, PictureReadsItsFormatAndOpensIdleAtOnce)
{
    auto* p = h.As<ctrl_picture>("S.P");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->fnt, TXT.FindFont("f"));
    EXPECT_EQ(p->format.halign, 2);
    EXPECT_EQ(p->format.valign, 3);
    EXPECT_FLOAT_EQ(p->format.spacing, 1.5f);
    auto* bare = h.As<ctrl_picture>("S.Bare");
    EXPECT_EQ(bare->format.halign, 0); // a misspelt keyword gives 0
    EXPECT_EQ(bare->format.valign, 1);
    EXPECT_EQ(bare->fnt, nullptr);
    EXPECT_EQ(p->state, (unsigned)CTRL_STATE_IDLE);
    EXPECT_EQ(AnimOf(p->body), "idle");
    EXPECT_EQ(p->body->mode, (unsigned)ANIM_LOOP);
    EXPECT_FLOAT_EQ(p->body->world.min.x, -0.8f - 0.2f);
}

TEST_F(Ctrls, PictureStatesShowTheirLooks)
{
    auto* p = h.As<ctrl_picture>("S.P");
    const char* looks[] = {"idle", "active", "inactive", "disabled", "lost"};
    for (unsigned s = 0; s < 5; ++s)
    {
        p->SetPictureState(s);
        EXPECT_EQ(AnimOf(p->body), looks[s]) << s;
        EXPECT_EQ(p->state, (unsigned)CTRL_STATE_IDLE);
    }
    // Beyond the five looks nothing new plays, and the picture is still idle.
    p->SetPictureState(7);
    EXPECT_EQ(AnimOf(p->body), "lost");
    EXPECT_EQ(p->state, (unsigned)CTRL_STATE_IDLE);
    // Other states are stored as given.
    p->SetState(9);
    EXPECT_EQ(p->state, 9u);
    p->SetState(CTRL_STATE_CLOSING);
    EXPECT_EQ(p->state, (unsigned)CTRL_STATE_CLOSED);
}

TEST_F(Ctrls, PictureHoverPressAndHoverEnd)
{
    auto* p = h.As<ctrl_picture>("S.P");
    p->SetPictureState(PICTURE_ACTIVE);
    h.Hover("S.P");
    EXPECT_EQ(p->state, (unsigned)PICTURE_STATE_HOVER);
    EXPECT_EQ(AnimOf(p->body), "hover");
    h.Press(INPUT_MOUSE_BUTTON1);
    h.Frame();
    EXPECT_EQ(h.Active(), ""); // a picture never becomes the active control
    h.Frame();                 // held: no second press
    h.Release(INPUT_MOUSE_BUTTON1);
    h.Frame();
    Park();
    h.Frame();
    EXPECT_EQ(p->state, (unsigned)CTRL_STATE_IDLE);
    EXPECT_EQ(AnimOf(p->body), "active");
    EXPECT_EQ(h.CallLog(), (std::vector<std::string>{"HoverStart(P)@P", "Press(P)@P", "HoverEnd(P)@P"}));
}

TEST_F(Ctrls, InactivePictureHoversWithItsOwnLookWhenTheModelHasOne)
{
    struct Case
    {
        const char* path;
        const char* hover; // body animation while hovered
    } cases[] = {
        {"S.P", "hover_inactive"},
        {"S.NoHi", "inactive"}, // the model lacks "hover_inactive": the current look stays
        {"S.Bare", "hover"},    // no look at all: nothing current, so "hover"
    };
    for (const Case& c : cases)
    {
        auto* p = h.As<ctrl_picture>(c.path);
        p->SetPictureState(PICTURE_INACTIVE);
        h.Hover(c.path);
        EXPECT_EQ(p->state, (unsigned)PICTURE_STATE_HOVER) << c.path;
        EXPECT_EQ(AnimOf(p->body), c.hover) << c.path;
        Park();
        h.Frame();
    }
}

TEST_F(Ctrls, PictureLookSetWhileItsWindowIsClosedShowsWhenItOpens)
{
    auto* p = h.As<ctrl_picture>("W.WP");
    p->SetPictureState(PICTURE_DISABLED);
    EXPECT_EQ(p->body, nullptr);
    Open("W");
    EXPECT_EQ(p->state, (unsigned)CTRL_STATE_IDLE);
    EXPECT_EQ(AnimOf(p->body), "disabled");
}

TEST_F(Ctrls, ClosingPictureAndTrophyIgnoreHoverAndOnlyStoreTheirLooks)
{
    Open("W");
    auto* p = h.As<ctrl_picture>("W.WP");
    auto* t = h.As<ctrl_trophy>("W.WT");
    h.Hover("W.WP");
    ASSERT_EQ(p->state, (unsigned)PICTURE_STATE_HOVER);
    h.ClearCalls();
    ASSERT_TRUE(GUI.CloseActiveWindow());
    h.Frame(); // the window closes; "Slow" keeps it up for ten frames
    ASSERT_EQ(h.Top(), "W");
    EXPECT_EQ(p->state, (unsigned)CTRL_STATE_CLOSED);
    EXPECT_EQ(t->state, (unsigned)CTRL_STATE_CLOSED);
    // Hover ends (the closed picture is no longer selectable): nothing reopens.
    Park();
    h.Frame();
    EXPECT_EQ(p->state, (unsigned)CTRL_STATE_CLOSED);
    EXPECT_EQ(h.Count("HoverEnd"), 0);
    p->SetSelect();
    p->SetIdle();
    t->SetIdle();
    EXPECT_EQ(p->state, (unsigned)CTRL_STATE_CLOSED);
    EXPECT_EQ(t->state, (unsigned)CTRL_STATE_CLOSED);
    EXPECT_EQ(h.Count("HoverStart"), 0);
    EXPECT_EQ(h.Count("Idle"), 1); // the trophy's idle triggers still run
    // New looks are kept for the next opening.
    p->SetPictureState(PICTURE_LOST);
    t->Activate(0);
    EXPECT_EQ(p->state, (unsigned)CTRL_STATE_CLOSED);
    EXPECT_EQ(t->state, (unsigned)CTRL_STATE_CLOSED);
    EXPECT_EQ(AnimOf(p->body), "hover");
    EXPECT_EQ(AnimOf(t->body), "inactive");
    ASSERT_TRUE(h.Settle());
    EXPECT_TRUE(h.Windows().empty());
    Open("W");
    EXPECT_EQ(AnimOf(p->body), "lost");
    EXPECT_EQ(AnimOf(t->body), "idle");
}

// A hovered picture or trophy whose window closes under the resting mouse: it stays closed, is
// hovered no more, and the window goes once its slowest control has closed.
TEST_F(Ctrls, HoveredPictureOrTrophyLetsItsClosingWindowGo)
{
    for (const char* path : {"W.WP", "W.WT"})
    {
        Open("W");
        control* c = h.Get(path);
        h.Hover(path);
        ASSERT_EQ(GUI.FindWindowA("W")->hovered, c) << path;
        h.ClearCalls();
        ASSERT_TRUE(GUI.CloseActiveWindow());
        int frames = 0;
        while (!h.Windows().empty() && frames < 40)
        {
            h.Frame();
            ++frames;
            if (frames > 1)
            {
                EXPECT_EQ(c->state, (unsigned)CTRL_STATE_CLOSED) << path << " frame " << frames;
            }
        }
        // "Slow" closes in ten frames; nothing else may hold the window.
        EXPECT_TRUE(h.Windows().empty()) << path;
        EXPECT_LE(frames, 13) << path;
        EXPECT_EQ(h.Count("HoverStart"), 0) << path;
        EXPECT_EQ(h.Count("Select"), 0) << path;
        Park();
        h.Frame();
    }
}

// --- trophy ---------------------------------------------------------------------------------

TEST_F(Ctrls, TrophyReadsDistAndShowsItsLookOnce)
{
    auto* t = h.As<ctrl_trophy>("S.T");
    ASSERT_NE(t, nullptr);
    EXPECT_FLOAT_EQ(t->dist.x, 0.1f);
    EXPECT_FLOAT_EQ(t->dist.y, 0.2f);
    EXPECT_FLOAT_EQ(t->dist.z, 0.0f);
    auto* t2 = h.As<ctrl_trophy>("S.T2");
    EXPECT_FLOAT_EQ(t2->dist.z, 3.0f);
    EXPECT_EQ(t->not_won, 1u);
    EXPECT_EQ(AnimOf(t->body), "inactive");
    EXPECT_EQ(t->body->mode, (unsigned)ANIM_ONCE);
    EXPECT_FLOAT_EQ(t->body->scale.x, 2.0f); // uniform scale
    t->Activate(0);
    EXPECT_EQ(AnimOf(t->body), "idle");
    EXPECT_EQ(t->body->mode, (unsigned)ANIM_ONCE);
    // A flag other than 0 or 1 plays nothing new.
    t->Activate(5);
    EXPECT_EQ(AnimOf(t->body), "idle");
    EXPECT_EQ(t->state, (unsigned)CTRL_STATE_IDLE);
    t->SetState(CTRL_STATE_CLOSING);
    EXPECT_EQ(t->state, (unsigned)CTRL_STATE_CLOSED);
    t->SetState(6);
    EXPECT_EQ(t->state, 6u);
}

TEST_F(Ctrls, TrophySelectAndIdleFireWithoutActivation)
{
    auto* t = h.As<ctrl_trophy>("S.T");
    h.Hover("S.T");
    EXPECT_EQ(AnimOf(t->body), "inactive"); // selecting does not change the look
    h.Press(INPUT_MOUSE_BUTTON1);
    h.Frame();
    h.Release(INPUT_MOUSE_BUTTON1);
    h.Frame();
    EXPECT_EQ(h.Active(), "");
    t->Activate(0);
    Park();
    h.Frame();
    EXPECT_EQ(t->state, (unsigned)CTRL_STATE_IDLE);
    EXPECT_EQ(AnimOf(t->body), "idle");
    EXPECT_EQ(h.CallLog(), (std::vector<std::string>{"Select(T)@T", "Idle(T)@T"}));
}

// --- details popup, joystick, group ---------------------------------------------------------

TEST_F(Ctrls, DetailsPopupIsHiddenAfterEveryLoad)
{
    auto* d = h.As<ctrl_details_popup>("S.D");
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->HasFlags(CTRL_HIDDEN));
    EXPECT_TRUE(d->IsLoaded());
    EXPECT_EQ(d->state, (unsigned)CTRL_STATE_IDLE);
    EXPECT_EQ(AnimOf(d->body), "idle");
    EXPECT_EQ(d->body->mode, (unsigned)ANIM_ONCE);
    EXPECT_FLOAT_EQ(d->body->scale.x, 2.0f); // scale x aspect
    EXPECT_FLOAT_EQ(d->body->world.min.y, -0.6f - 0.1f);
    auto* wd = h.As<ctrl_details_popup>("W.WD");
    Open("W");
    EXPECT_TRUE(wd->HasFlags(CTRL_HIDDEN));
    wd->RemoveFlags(CTRL_HIDDEN, FLAGS_OWN_AND_PASS); // a trigger shows it
    h.Frame();
    ASSERT_TRUE(GUI.CloseActiveWindow());
    ASSERT_TRUE(h.Settle());
    Open("W");
    EXPECT_TRUE(wd->HasFlags(CTRL_HIDDEN));
}

TEST_F(Ctrls, JoystickAndGroupLoadAsPlainControls)
{
    auto* j = h.As<ctrl_joystick>("S.J");
    auto* g = h.As<ctrl_group>("S.Grp");
    ASSERT_NE(j, nullptr);
    ASSERT_NE(g, nullptr);
    // They keep their slots in document order.
    EXPECT_EQ(GUI.FindScreen("S")->controls[6], j);
    EXPECT_EQ(GUI.FindScreen("S")->controls[7], g);
    EXPECT_TRUE(j->IsLoaded());
    EXPECT_EQ(j->state, (unsigned)CTRL_STATE_IDLE);
    EXPECT_EQ(g->state, (unsigned)CTRL_STATE_IDLE);
    // The group carries its attached group at its own position.
    control* child = h.Get("G.Child");
    ASSERT_NE(child, nullptr);
    EXPECT_TRUE(child->IsLoaded());
    EXPECT_FLOAT_EQ(child->offset.x, 0.5f);
    // Without a joystick the watcher polls and fires nothing.
    j->repeat = 0.05f;
    h.Frame(20);
    EXPECT_TRUE(h.Calls().empty());
    EXPECT_LE(j->countdown, 0.05f);
    j->SetState(CTRL_STATE_CLOSING);
    g->SetState(CTRL_STATE_CLOSING);
    EXPECT_TRUE(j->IsClosed());
    EXPECT_TRUE(g->IsClosed());
}

TEST_F(Ctrls, GroupAnchorChildrenRunAndDrawButAreNeverHovered)
{
    control* child = h.Get("G.Child");
    ASSERT_NE(child, nullptr);
    // The child opened, which takes a drawn frame of its "open": it is run and drawn.
    EXPECT_EQ(child->state, (unsigned)CTRL_STATE_IDLE);
    std::vector<std::string> order = h.DrawOrder();
    EXPECT_NE(std::find(order.begin(), order.end(), "Child"), order.end());
    // The mouse resting on it hovers nothing: the bodiless anchor never passes the mouse on.
    h.Hover("G.Child");
    h.Frame(2);
    EXPECT_EQ(GUI.FindScreen("S")->hovered, nullptr);
    EXPECT_EQ(GUI.FindGroup("G")->hovered, nullptr);
    EXPECT_EQ(child->state, (unsigned)CTRL_STATE_IDLE);
}

// The game's description gives many of these controls neither a model nor triggers, and a control
// without a name is never initialised: all of them still load, run, change looks and close.
TEST(CtrlsBare, ControlsWithoutModelOrNameLoadRunAndClose)
{
    Harness h;
    ASSERT_TRUE(h.Load(R"G(<gui start_screen="S">
  <screen name="S">
    <picture name="P"/><trophy name="T"/><details_popup name="D"/><fade name="F"/>
    <sound_trigger name="W"/><joystick name="J"/><group name="G"/>
    <picture/><trophy/><sound_trigger/>
  </screen>
  <screen name="Other"/>
</gui>)G",
                       ctrlstest::Factory))
        << h.Error();
    ASSERT_TRUE(h.Settle());
    screen* s = GUI.FindScreen("S");
    ASSERT_EQ(s->count, 10u);
    for (float x : {-1.0f, 0.0f, 0.5f})
    {
        h.MoveMouse(x, 0.0f);
        h.Press(INPUT_MOUSE_BUTTON1);
        h.Frame();
        h.Release(INPUT_MOUSE_BUTTON1);
        h.Frame();
    }
    EXPECT_EQ(s->hovered, nullptr); // no body area: never hovered
    for (unsigned i : {0u, 7u})
    {
        auto* p = dynamic_cast<ctrl_picture*>(s->controls[i]);
        ASSERT_NE(p, nullptr) << i;
        p->SetPictureState(PICTURE_LOST);
        p->SetSelect();
        p->RunIfSelect();
        p->SetIdle();
        EXPECT_EQ(p->state, (unsigned)CTRL_STATE_IDLE) << i;
    }
    for (unsigned i : {1u, 8u})
    {
        auto* t = dynamic_cast<ctrl_trophy*>(s->controls[i]);
        ASSERT_NE(t, nullptr) << i;
        t->Activate(0);
        t->SetSelect();
        t->SetIdle();
        EXPECT_EQ(t->state, (unsigned)CTRL_STATE_IDLE) << i;
    }
    // Nameless controls are left out of the screen; direct calls on them are still safe.
    for (unsigned i : {7u, 8u, 9u})
    {
        EXPECT_TRUE(s->controls[i]->HasFlags(CTRL_EXCLUDED)) << i;
        EXPECT_FALSE(s->controls[i]->IsLoaded()) << i;
    }
    auto* w = dynamic_cast<ctrl_sound_trigger*>(s->controls[4]);
    ASSERT_NE(w, nullptr);
    w->SetSound(nullptr);
    dynamic_cast<ctrl_sound_trigger*>(s->controls[9])->SetSound(nullptr);
    dynamic_cast<ctrl_sound_trigger*>(s->controls[9])->RunIdle();
    h.Frame();
    EXPECT_FALSE(w->watching); // fired with its empty trigger list
    ASSERT_TRUE(GUI.ChangeScreen("Other"));
    ASSERT_TRUE(h.Settle());
    EXPECT_EQ(h.Screen(), "Other");
    for (unsigned i = 0; i < s->count; ++i)
        EXPECT_FALSE(s->controls[i]->IsLoaded()) << i;
}

// --- fade -----------------------------------------------------------------------------------

TEST_F(Ctrls, FadeReadsItsAttributes)
{
    struct Case
    {
        const char* path;
        float start, end, time;
        unsigned kind;
    } cases[] = {
        {"Fades.In", 0.0f, 1.0f, 0.5f, FADE_OPEN},
        {"Fades.Out", 1.0f, 0.0f, 0.21f, FADE_CLOSE},
        {"Fades.Now", 0.0f, 1.0f, 0.0f, FADE_OPEN},
        {"Fades.Junk", 0.0f, 1.0f, 1.0f, FADE_OPEN}, // an unknown kind keeps "open"
    };
    for (const Case& c : cases)
    {
        auto* f = h.As<ctrl_fade>(c.path);
        ASSERT_NE(f, nullptr) << c.path;
        EXPECT_FLOAT_EQ(f->start, c.start) << c.path;
        EXPECT_FLOAT_EQ(f->end, c.end) << c.path;
        EXPECT_FLOAT_EQ(f->time, c.time) << c.path;
        EXPECT_EQ(f->kind, c.kind) << c.path;
        EXPECT_FLOAT_EQ(f->progress, 1.0f) << c.path;
    }
}

TEST_F(Ctrls, OpeningFadeRunsForItsTimeThenFiresOnce)
{
    auto* in = h.As<ctrl_fade>("Fades.In");
    auto* out = h.As<ctrl_fade>("Fades.Out");
    ASSERT_TRUE(GUI.OpenWindow("Fades"));
    h.Frame(); // the window is loaded at the end of this frame
    ASSERT_EQ(h.Top(), "Fades");
    EXPECT_EQ(out->state, (unsigned)CTRL_STATE_IDLE); // a closing fade is idle while open
    std::vector<float> alphas;
    unsigned ended_at = 0;
    unsigned first = h.Frames();
    for (int i = 0; i < 40 && !ended_at; ++i)
    {
        EXPECT_EQ(in->state, (unsigned)CTRL_STATE_OPENING);
        alphas.push_back(in->Alpha());
        h.Frame();
        if (h.Count("FadeEnd(In)") || h.Count("FadeEnd"))
        {
            for (const auto& c : h.Calls())
                if (c.param == "In") ended_at = c.frame;
        }
    }
    // 0.5 s at 1/35 s per frame: 17.5 frames, so the 18th drawn frame ends it.
    ASSERT_NE(ended_at, 0u);
    EXPECT_EQ(ended_at - first, 18u);
    EXPECT_EQ(alphas.size(), 18u);
    EXPECT_EQ(in->state, (unsigned)CTRL_STATE_IDLE);
    for (size_t i = 1; i < alphas.size(); ++i)
        EXPECT_GT(alphas[i], alphas[i - 1]);
    EXPECT_NEAR(in->Alpha(), 1.0f, 0.05f);
    // The closing fade neither drew nor advanced.
    EXPECT_FLOAT_EQ(out->progress, 1.0f);
    h.Frame(10);
    int in_ends = 0;
    for (const auto& c : h.Calls())
        in_ends += c.param == "In";
    EXPECT_EQ(in_ends, 1);
}

TEST_F(Ctrls, ClosingFadeHoldsItsWindowUntilItEnds)
{
    auto* in = h.As<ctrl_fade>("Fades.In");
    auto* out = h.As<ctrl_fade>("Fades.Out");
    auto* neg = h.As<ctrl_fade>("Fades.Neg");
    Open("Fades");
    h.Frame();
    h.ClearCalls();
    ASSERT_TRUE(GUI.CloseActiveWindow());
    h.Frame();                                         // the window starts closing at the end of this frame
    EXPECT_EQ(in->state, (unsigned)CTRL_STATE_CLOSED); // an opening fade is closed at once
    EXPECT_EQ(neg->state, (unsigned)CTRL_STATE_CLOSING);
    EXPECT_TRUE(h.Calls().empty());
    h.Frame();
    // A closing fade without a length ended on its first drawn frame.
    EXPECT_EQ(neg->state, (unsigned)CTRL_STATE_CLOSED);
    EXPECT_EQ(h.CallLog(), (std::vector<std::string>{"FadeEnd(Neg)@Neg"}));
    // 0.21 s at 1/35 s: 7.35 frames, so the eighth drawn frame ends it; the window waits for it.
    int draws = 1;
    while (out->state == CTRL_STATE_CLOSING && draws < 30)
    {
        EXPECT_EQ(h.Top(), "Fades");
        EXPECT_LT(out->Alpha(), 1.0f);
        h.Frame();
        ++draws;
    }
    EXPECT_EQ(out->state, (unsigned)CTRL_STATE_CLOSED);
    EXPECT_EQ(draws, 8);
    ASSERT_TRUE(h.Settle());
    EXPECT_EQ(h.CallLog(), (std::vector<std::string>{"FadeEnd(Neg)@Neg", "FadeEnd(Out)@Out"}));
    EXPECT_TRUE(h.Windows().empty());
}

TEST_F(Ctrls, FadeWithoutTimeEndsAtOnceAndStartsOverAtEveryLoad)
{
    auto* now = h.As<ctrl_fade>("Fades.Now");
    auto* in = h.As<ctrl_fade>("Fades.In");
    ASSERT_TRUE(GUI.OpenWindow("Fades"));
    h.Frame(); // loaded at the end of the frame
    EXPECT_EQ(now->state, (unsigned)CTRL_STATE_OPENING);
    h.Frame();
    EXPECT_EQ(now->state, (unsigned)CTRL_STATE_IDLE);
    EXPECT_EQ(h.Count("FadeEnd"), 1);
    EXPECT_EQ(h.CallLog()[0], "FadeEnd(Now)@Now");
    // Long frames advance by the reference frame time at most.
    h.SetFrameTime(0.5f);
    h.Frame();
    EXPECT_NEAR(in->progress, 1.0f - 2.0f * (2.0f / 35.0f), 1e-4f);
    ASSERT_TRUE(h.Settle());
    ASSERT_TRUE(GUI.CloseActiveWindow());
    ASSERT_TRUE(h.Settle());
    h.ClearCalls();
    Open("Fades");
    EXPECT_FLOAT_EQ(in->progress, 1.0f);
    h.Frame(2);
    EXPECT_EQ(h.Count("FadeEnd"), 1); // "Now" again; "In" starts over
    EXPECT_EQ(in->state, (unsigned)CTRL_STATE_OPENING);
    EXPECT_LT(in->progress, 1.0f);
    EXPECT_GT(in->progress, 0.5f);
}

// --- sound watcher --------------------------------------------------------------------------

// The device the current mixer plays on; the test pumps it by hand.
pcm_out::ManualDevice* g_device = nullptr;
// Makes the mixer's device.
std::unique_ptr<pcm_out::Device> MakeManual()
{
    auto dev = std::make_unique<pcm_out::ManualDevice>();
    g_device = dev.get();
    return dev;
}

class SoundWatch : public Ctrls
{
  protected:
    void SetUp() override
    {
        Ctrls::SetUp();
        RearmSoundEngine();
        g_device = nullptr;
        pcm_out::set_device_factory(&MakeManual);
        def.kind = SOUND_KIND_SOUND;
        def.format = 1;
        def.rate = 44100;
        def.pcm_size = 441 * 2;
        def.pcm = new short[441];
        for (int i = 0; i < 441; ++i)
            def.pcm[i] = (short)((i % 40) * 500);
        w = h.As<ctrl_sound_trigger>("S.Snd");
        ASSERT_NE(w, nullptr);
    }
    void TearDown() override
    {
        AUDIO.TerminateExistingSounds();
        AUDIO.RefreshBuffers();
        ReleaseSoundEngine();
        pcm_out::set_device_factory(nullptr);
        g_device = nullptr;
    }
    // One frame of the game: the sound manager's refresh, then the GUI's.
    void GameFrame(int n = 1)
    {
        for (int i = 0; i < n; ++i)
        {
            AUDIO.RefreshBuffers();
            h.Frame();
        }
    }
    source_sound def;                // a tenth of a second of samples
    ctrl_sound_trigger* w = nullptr; // the watcher "S.Snd"
};

TEST_F(SoundWatch, NeverGivenASoundStaysIdle)
{
    GameFrame(20);
    EXPECT_EQ(h.Count("SoundEnd"), 0);
    EXPECT_FALSE(h.As<ctrl_sound_trigger>("S.Never")->watching);
}

TEST_F(SoundWatch, FiresOnceWhenItsSoundHasPlayedOut)
{
    sound* s = AUDIO.PlaySoundA(&def, 1.0f, 0);
    ASSERT_NE(s, nullptr);
    ASSERT_NE(s->voice, nullptr);
    w->SetSound(s);
    GameFrame(5);
    EXPECT_EQ(h.Count("SoundEnd"), 0); // still playing
    EXPECT_EQ(w->snd, s);
    ASSERT_NE(g_device, nullptr);
    g_device->pump(2048);
    GameFrame(3);
    EXPECT_EQ(h.CallLog(), (std::vector<std::string>{"SoundEnd(Snd)@Snd"}));
    EXPECT_EQ(w->snd, nullptr);
    GameFrame(5);
    EXPECT_EQ(h.Count("SoundEnd"), 1);
}

TEST_F(SoundWatch, PausedSoundIsWaitedForAndAStoppedOneEnds)
{
    sound* s = AUDIO.PlaySoundA(&def, 1.0f, 1); // looping
    w->SetSound(s);
    s->Stop();
    GameFrame(10);
    EXPECT_EQ(h.Count("SoundEnd"), 0);
    s->Resume();
    GameFrame(2);
    EXPECT_EQ(h.Count("SoundEnd"), 0);
    s->Terminate();
    GameFrame(2);
    EXPECT_EQ(h.Count("SoundEnd"), 1);
}

TEST_F(SoundWatch, MissingOrSilentSoundsCountAsEndedAtOnce)
{
    // A null handle (the sound was never defined).
    w->SetSound(nullptr);
    GameFrame();
    EXPECT_EQ(h.Count("SoundEnd"), 1);
    // A handle that is no longer live.
    sound* s = AUDIO.PlaySoundA(&def, 1.0f, 0);
    s->Terminate();
    AUDIO.RefreshBuffers();
    w->SetSound(s);
    GameFrame();
    EXPECT_EQ(h.Count("SoundEnd"), 2);
    // A sound without data.
    source_sound empty;
    empty.kind = SOUND_KIND_SOUND;
    empty.load_failed = true;
    sound* e = AUDIO.PlaySoundA(&empty, 1.0f, 1);
    ASSERT_NE(e, nullptr);
    e->Stop(); // even a paused one: it can never play
    w->SetSound(e);
    h.Frame();
    EXPECT_EQ(h.Count("SoundEnd"), 3);
    // A sound that got no voice (the mixer is gone: its sounds go first).
    AUDIO.TerminateExistingSounds();
    AUDIO.RefreshBuffers();
    ReleaseSoundEngine();
    sound* v = AUDIO.PlaySoundA(&def, 1.0f, 1);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->voice, nullptr);
    w->SetSound(v);
    h.Frame();
    EXPECT_EQ(h.Count("SoundEnd"), 4);
    AUDIO.TerminateExistingSounds();
    AUDIO.RefreshBuffers();
}

// --- factory --------------------------------------------------------------------------------

TEST(CtrlsFactory, TheGameFactoryMakesEachOfTheseClasses)
{
    struct Case
    {
        const char* tag;
        bool (*is)(control*); // true when the control is of the tag's class
    } cases[] = {
        {"fade", [](control* c) { return dynamic_cast<ctrl_fade*>(c) != nullptr; }},
        {"joystick", [](control* c) { return dynamic_cast<ctrl_joystick*>(c) != nullptr; }},
        {"group", [](control* c) { return dynamic_cast<ctrl_group*>(c) != nullptr; }},
        {"picture", [](control* c) { return dynamic_cast<ctrl_picture*>(c) != nullptr; }},
        {"trophy", [](control* c) { return dynamic_cast<ctrl_trophy*>(c) != nullptr; }},
        {"details_popup", [](control* c) { return dynamic_cast<ctrl_details_popup*>(c) != nullptr; }},
        {"sound_trigger", [](control* c) { return dynamic_cast<ctrl_sound_trigger*>(c) != nullptr; }},
    };
    for (const Case& c : cases)
    {
        std::unique_ptr<control> made(NewControl(c.tag));
        ASSERT_NE(made, nullptr) << c.tag;
        EXPECT_TRUE(c.is(made.get())) << c.tag;
        std::unique_ptr<control> ours(ctrlstest::Factory(c.tag));
        EXPECT_TRUE(c.is(ours.get())) << c.tag;
    }
    // Tags are exact and case-sensitive.
    EXPECT_EQ(NewControl("Picture"), nullptr);
    EXPECT_EQ(NewControl("sound_trigger "), nullptr);
}

} // namespace
