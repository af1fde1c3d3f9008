// GUI description and triggers: trigger lists, the loader's errors and defined fallbacks,
// environments and attached groups, look-ups, flags, and the description checker.
#include "gui_harness.h"

#include "engine/FileSys.h"
#include "engine/GuiCheck.h"
#include "engine/Video.h"

#include <gtest/gtest.h>

#include <tinyxml.h>

#include <cmath>
#include <cstring>

using guitest::Harness;

namespace
{

// One trigger-list case: the list text, which registered trigger returns false, the calls and result.
struct ListCase
{
    const char* what;
    const char* text;
    const char* failing;            // registered trigger that returns false (null: none)
    // A trigger called with a null parameter is expected as its bare name, so both "A()" and "A"
    // give "A" here, while "A(1)" keeps its text.
    std::vector<std::string> calls; // calls as "name(param)"
    bool result;                    // Execute's result
    const char* logged;             // a message that must be logged (null: none)
};

// Each list is parsed by CreateTrigger and run by Execute, and the recorded calls are compared in
// order. The table fixes that semicolons split a list before parentheses are read: "A(x;B(y)"
// becomes "A(x" and "B(y)", so a parameter can't contain a semicolon. A comma has no such role and
// stays in the parameter. Dropping an unknown name doesn't make the result false; only a trigger
// returning false does.
TEST(GuiTriggers, ListsAreParsedAndStopAtTheFirstFalse)
{
    const ListCase cases[] = {
        {"two parts run in order", "A();B()", nullptr, {"A", "B"}, true, nullptr},
        {"a false first part stops the rest", "A();B()", "A", {"A"}, false, nullptr},
        {"an unknown name is dropped and logged",
         "Nope();B(x)",
         nullptr,
         {"B(x)"},
         true,
         "Unknown trigger <Nope>"},
        {"the parameter is the exact text",
         "A(hello world, 2)",
         nullptr,
         {"A(hello world, 2)"},
         true,
         nullptr},
        {"empty parentheses give null", "A()", nullptr, {"A"}, true, nullptr},
        {"a blank before a name is part of it", " A()", nullptr, {}, true, "Unknown trigger < A>"},
        {"empty parts are skipped", ";;A(1);;B(2);", nullptr, {"A(1)", "B(2)"}, true, nullptr},
        {"a part without parentheses is a name", "A;B(3)", nullptr, {"A", "B(3)"}, true, nullptr},
        {"an unclosed parameter runs to the end of its part",
         "A(x;B(y)",
         nullptr,
         {"A(x)", "B(y)"},
         true,
         nullptr},
        {"text after the parameter is ignored", "A(x)junk", nullptr, {"A(x)"}, true, nullptr},
        {"an empty list runs nothing", "", nullptr, {}, true, nullptr},
    };
    for (const ListCase& c : cases)
    {
        // A fresh harness for each case keeps the call log, the message log and a forced false
        // result from leaking into the next one.
        Harness h;
        h.Triggers({"A", "B"});
        if (c.failing) h.SetResult(c.failing, false);
        ASSERT_TRUE(h.Load("<gui/>")) << h.Error();
        // The caller owns the list that CreateTrigger returns, hence the delete at the end of each
        // pass.
        gui_trigger* t = GUI.CreateTrigger(c.text);
        EXPECT_EQ(t->Execute(nullptr), c.result) << c.what;
        EXPECT_EQ(h.CallLog(), c.calls) << c.what;
        if (c.logged)
        {
            // Checked after both parsing and running, so the test doesn't depend on which of the
            // two steps writes the message.
            EXPECT_TRUE(h.Logged(c.logged)) << c.what;
        }
        delete t;
    }
}

// A null list text must still give a usable object with no entries whose Execute returns true, so
// callers can run it without a null test.
TEST(GuiTriggers, NullListIsEmptyAndTheFirstRegistrationWins)
{
    Harness h;
    ASSERT_TRUE(h.Load("<gui/>"));
    gui_trigger* t = GUI.CreateTrigger(nullptr);
    EXPECT_EQ(t->Count(), 0u);
    EXPECT_TRUE(t->Execute(nullptr));
    delete t;
    // Static because the lambdas capture nothing: they can write to a static variable without a
    // capture, but not to an ordinary local.
    static int which = 0;
    GUI.AddTrigger("Twice",
                   [](void*, const char*)
                   {
                       which = 1;
                       return true;
                   });
    GUI.AddTrigger("Twice",
                   [](void*, const char*)
                   {
                       which = 2;
                       return true;
                   });
    t = GUI.CreateTrigger("Twice()");
    t->Execute(nullptr);
    // The value 1 shows that the second registration neither replaced the first nor ran after it;
    // either would have left 2.
    EXPECT_EQ(which, 1);
    delete t;
}

// One loader failure: the description and the error text it must give.
struct LoadFailCase
{
    const char* what;
    const char* xml;
    // Searched for as a part of the reported text, so wording around it may change without
    // breaking the case.
    const char* error;
};

// A failed load must report its cause and also leave no controls or environments behind, even when
// valid elements came before the bad one. In the first attachment case G1 holds a control attached
// to G2, whose own control attaches G1 again, so following the groups would never end. The second
// case is the shortest such loop, a group containing itself.
TEST(GuiDescription, FatalErrorsStopLoadingAndLeaveNothing)
{
    const LoadFailCase cases[] = {
        {"unknown environment", "<gui><panel name=\"P\"/></gui>", "Unrecognized gui environment: <panel>"},
        {"unknown control", "<gui><screen name=\"S\"><blob name=\"B\"/></screen></gui>",
         "Unrecognized gui control: <blob>"},
        {"case matters", "<gui><screen name=\"S\"><Static name=\"B\"/></screen></gui>",
         "Unrecognized gui control: <Static>"},
        {"the code control has no tag", "<gui><screen name=\"S\"><code name=\"B\"/></screen></gui>",
         "Unrecognized gui control: <code>"},
        {"a group attached through itself",
         "<gui><group name=\"G1\"><static name=\"a\" group=\"G2\"/></group>"
         "<group name=\"G2\"><static name=\"b\" group=\"G1\"/></group></gui>",
         "is attached to itself"},
        {"a control attaching its own group",
         "<gui><group name=\"G\"><static name=\"a\" group=\"G\"/></group></gui>", "is attached to itself"},
    };
    for (const LoadFailCase& c : cases)
    {
        Harness h;
        EXPECT_FALSE(h.Load(c.xml)) << c.what;
        EXPECT_NE(h.Error().find(c.error), std::string::npos) << c.what << ": " << h.Error();
        EXPECT_EQ(GUI.NumControls(), 0u) << c.what;
        // The counts are summed because a zero total means that none of the three kinds is left.
        EXPECT_EQ(GUI.NumScreens() + GUI.NumGroups() + GUI.NumWindows(), 0u) << c.what;
    }
}

TEST(GuiDescription, ParseErrorsUseTheParsersRowAndColumn)
{
    Harness h;
    EXPECT_FALSE(h.Load("<gui>\n  <screen name=\"S\">\n</gui>"));
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(h.Error().rfind("GUI: (", 0), 0u) << h.Error();
    TiXmlDocument doc;
    // The same text goes through the parser directly, so the expected row, column and description
    // come from TinyXML itself and aren't fixed in the test.
    doc.Parse("<gui>\n  <screen name=\"S\">\n</gui>");
    char expect[256];
    std::snprintf(expect, sizeof expect, "GUI: (%i,%i): %s", doc.ErrorRow(), doc.ErrorCol(), doc.ErrorDesc());
    EXPECT_EQ(h.Error(), expect);
}

TEST(GuiDescription, MissingGuiLabelReportsTheFileSystemText)
{
    Harness h;
    h.AddFile("OTHER", "x.txt", "x");
    h.Load("<gui/>"); // starts the modules with a GUI file
    GUI.Release();
    // The new file table has a TEXT label but no GUI label, so the lookup inside GUI.Load fails
    // and its message must reach GUI.error.
    ASSERT_TRUE(FILESYS.InitFromText("<s><group><file label=\"TEXT\" path=\"x\"/></group></s>", "s"));
    EXPECT_FALSE(GUI.Load(StandardControlFactory));
    EXPECT_STREQ(GUI.error, "File <GUI> not found");
}

TEST(GuiDescription, TooManyControlsInOneEnvironmentFail)
{
    std::string xml = "<gui><screen name=\"S\">";
    // One control more than an environment can hold, each with its own name, so that only the
    // count can be the cause of failure.
    for (int i = 0; i < GROUP_MAX_CONTROLS + 1; ++i)
        xml += "<key name=\"k" + std::to_string(i) + "\"/>";
    xml += "</screen></gui>";
    Harness h;
    EXPECT_FALSE(h.Load(xml));
    EXPECT_NE(h.Error().find("Too many gui controls"), std::string::npos) << h.Error();
    EXPECT_EQ(GUI.NumControls(), 0u);
}

TEST(GuiDescription, NamelessControlIsExcludedAndLoadingSucceeds)
{
    Harness h;
    ASSERT_TRUE(h.Load("<gui start_screen=\"S\"><screen name=\"S\"><static pos=\"1,1,1\"/><key "
                       "name=\"k\"/></screen></gui>"));
    // GUI.error is filled although Load returned true, so a message there doesn't by itself mean
    // that loading failed.
    EXPECT_STREQ(GUI.error, "Gui control: <static> has no name");
    EXPECT_TRUE(h.Logged("Gui control: <static> has no name"));
    h.Frame();
    // Reached by slot because it has no name to look up. The excluded control still occupies index
    // 0, ahead of the key that follows it.
    control* c = GUI.screens[0]->controls[0];
    EXPECT_TRUE(c->HasFlags(CTRL_EXCLUDED));
    EXPECT_FALSE(c->IsLoaded());
    EXPECT_EQ(c->pos.x, 0.0f); // not initialised
    EXPECT_TRUE(GUI.screens[0]->ReadyForRelease() || c->IsClosed());
}

// The static in screen S names the group Later, which is declared further down, so attachments
// must also resolve forward in the document.
TEST(GuiDescription, EnvironmentsAttributesAndDefaults)
{
    Harness h;
    h.Triggers({"Start"});
    ASSERT_TRUE(h.Load(R"G(<gui OnStart="Start()">
    <screen name="S" start_window="W"><static name="a" group="Later" pos="1,2" pivot="7" scale="2" aspect="0.5" rot="90z"/></screen>
    <window name="W" pos="0.1,0.2,30" check_screen="0"/>
    <window name="W2"/>
    <group name="Later"><key name="k"/></group>
  </gui>)G"))
        << h.Error();
    EXPECT_EQ(GUI.NumScreens(), 1u);
    EXPECT_EQ(GUI.NumWindows(), 2u);
    EXPECT_EQ(GUI.NumGroups(), 1u);
    window* w = GUI.FindWindowA("W");
    ASSERT_NE(w, nullptr);
    // W was given check_screen="0" and still reads true, while W2 without the attribute reads
    // false: being present is what counts, not the value.
    EXPECT_TRUE(w->check_screen);
    EXPECT_FALSE(GUI.FindWindowA("W2")->check_screen);
    EXPECT_FLOAT_EQ(w->pos.z, 30.0f);
    control* a = h.Get("S.a");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->attached, GUI.FindGroup("Later"));
    EXPECT_FLOAT_EQ(a->pos.x, 1.0f);
    EXPECT_FLOAT_EQ(a->pos.y, 2.0f);
    EXPECT_FLOAT_EQ(a->pivot.x, 7.0f);
    EXPECT_FLOAT_EQ(a->pivot.y, 2.0f); // pivot components not given keep the position's
    EXPECT_FLOAT_EQ(a->scale, 2.0f);
    EXPECT_FLOAT_EQ(a->aspect, 0.5f);
    EXPECT_FLOAT_EQ(a->rot.angle, 90.0f);
    EXPECT_EQ(a->parent, GUI.FindScreen("S"));
    EXPECT_EQ(h.Get("Later.k")->index, 0u);
    // No start screen: nothing is shown until the game changes the screen.
    h.Frame(3);
    EXPECT_EQ(h.Top(), "");
    // OnStart runs exactly once over the three frames, even with no screen to show.
    EXPECT_EQ(h.Count("Start"), 1);
}

// The description declares the group first, then the window, then the screen, the reverse of the
// search order. Finding the screen's control therefore proves that the kind of environment
// decides, not document order.
TEST(GuiDescription, FindControlSearchesScreensThenWindowsThenGroups)
{
    Harness h;
    ASSERT_TRUE(h.Load(R"G(<gui><group name="Menu"><key name="Play"/></group>
    <window name="Menu"><key name="Play"/></window><screen name="Menu"><key name="Play"/></screen></gui>)G"));
    EXPECT_EQ(h.Get("Menu.Play"), GUI.FindScreen("Menu")->controls[0]);
    // Without a dot there is no environment part to split off, so the result is null, as it is for
    // a null path or an unknown control.
    EXPECT_EQ(GUI.FindControl("MenuPlay"), nullptr);
    EXPECT_EQ(GUI.FindControl(nullptr), nullptr);
    EXPECT_EQ(GUI.FindControl("Menu.Nope"), nullptr);
    // Asking the group directly reaches the control that the full path can't, since the screen of
    // the same name hides it.
    EXPECT_EQ(GUI.FindGroup("Menu")->FindControl("Play"), GUI.groups[0]->controls[0]);
}

// A plain control has no animation to wait for, so opening becomes idle and closing becomes closed
// within SetState itself.
TEST(GuiControlBase, BaseStatesFlagsAndPicking)
{
    control c;
    c.SetState(CTRL_STATE_OPENING);
    EXPECT_EQ(c.state, (unsigned)CTRL_STATE_IDLE);
    c.SetState(CTRL_STATE_CLOSING);
    EXPECT_EQ(c.state, (unsigned)CTRL_STATE_CLOSED);
    EXPECT_TRUE(c.IsClosed());

    group g;
    control child;
    g.Append(&child);
    c.attached = &g;
    c.AddFlags(CTRL_HIDDEN, FLAGS_OWN_AND_PASS);
    EXPECT_TRUE(child.HasFlags(CTRL_HIDDEN));
    // The child's own flag word stays 0 although HasFlags reports the flag, so the passed flag is
    // held outside the child. Code that reads flags directly would miss it.
    EXPECT_EQ(child.flags, 0u);
    c.RemoveFlags(CTRL_HIDDEN, FLAGS_OWN_AND_PASS);
    EXPECT_FALSE(child.HasFlags(CTRL_HIDDEN));
    c.AddFlags(CTRL_NOT_SELECTABLE, FLAGS_OWN);
    EXPECT_TRUE(c.HasFlags(CTRL_NOT_SELECTABLE));
    EXPECT_FALSE(child.HasFlags(CTRL_NOT_SELECTABLE));
    // Locals are destroyed in reverse order, the child before the group. Unlinking them by hand
    // keeps the group from holding a pointer to a destroyed control.
    c.attached = nullptr;
    g.controls[0] = nullptr;
    g.count = 0;
}

// The position is a fraction of the body's area, with x growing to the right and y growing
// downwards, each held between 0.01 and 0.99. The body is 1 by 1 around the origin, so the mouse
// at (0.25, 0.25) gives x = 0.25 + 0.5 = 0.75 and y = 0.5 - 0.25 = 0.25.
TEST(GuiControlBase, SelPositionIsClampedInsideTheArea)
{
    Harness h;
    h.AddStdModel("m", 1.0f, 1.0f);
    h.AddTexture("t");
    ASSERT_TRUE(h.Load(
        R"G(<gui start_screen="S"><screen name="S"><static name="a" model="m" texture="t"/><static name="z"/></screen></gui>)G"));
    h.Frame(2);
    control* a = h.Get("S.a");
    // A body of no extent (no model) gives a clamped position, never NaN; so does a mouse position
    // that is not a number.
    VIDEO.mouse_pos = vertex(0.0f, 0.0f, 0.0f);
    vertex z = h.Get("S.z")->GetSelPosition();
    EXPECT_NEAR(z.x, 0.01f, 1e-6);
    EXPECT_NEAR(z.y, 0.99f, 1e-6);
    // Every ordered comparison with NaN is false, so a clamp that only tests for too small and too
    // large would let it through.
    VIDEO.mouse_pos = vertex(NAN, NAN, 0.0f);
    z = a->GetSelPosition();
    EXPECT_NEAR(z.x, 0.01f, 1e-6);
    EXPECT_NEAR(z.y, 0.01f, 1e-6);
    struct Case
    {
        float x, y;
        float ex, ey;
    };
    const Case cases[] = {{-0.5f, 0.5f, 0.01f, 0.01f},
                          {0.5f, -0.5f, 0.99f, 0.99f},
                          {0.0f, 0.0f, 0.5f, 0.5f},
                          {0.25f, 0.25f, 0.75f, 0.25f},
                          {3.0f, -3.0f, 0.99f, 0.99f}};
    for (const Case& c : cases)
    {
        h.MoveMouse(c.x, c.y);
        vertex s = a->GetSelPosition();
        EXPECT_NEAR(s.x, c.ex, 1e-5) << c.x << "," << c.y;
        EXPECT_NEAR(s.y, c.ey, 1e-5) << c.x << "," << c.y;
    }
    h.MoveMouse(-0.5f, 0.0f);
    EXPECT_FALSE(a->CheckSelect()); // the edge is outside
    h.MoveMouse(-0.49f, 0.0f);
    EXPECT_TRUE(a->CheckSelect());
}

// The checker works on the description text, a control factory and a trigger table, so no harness
// or loaded GUI is needed.
TEST(GuiCheck, ReportsUnregisteredTriggersAndUnknownTags)
{
    hash<gui_trigger_fn> table;
    table.New("Known", [](void*, const char*) { return true; });
    const char* xml = R"G(<gui start_screen="S" OnStart="Known()">
    <screen name="S" OnOpen="Known();Missing(1)" start_window="Gone"><button name="b" OnPress="Known()" OnHoverEnd=" Known()" group="G"/>
      <blob name="x"/><text/></screen>
    <window name="W"><list name="l" scroll="W.nope"/><scroll name="s"/></window>
  </gui>)G";
    std::vector<std::string> p = CheckGuiDescription(xml, StandardControlFactory, table);
    auto has = [&](const std::string& part)
    {
        for (const std::string& s : p)
            if (s.find(part) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(has("unregistered trigger <Missing>"));
    EXPECT_TRUE(has("unregistered trigger < Known>"));
    EXPECT_TRUE(has("<blob name=\"x\"> (line 3): unknown control tag"));
    EXPECT_TRUE(has("control without a name"));
    EXPECT_TRUE(has("group names no group <G>"));
    EXPECT_TRUE(has("scroll names no control <W.nope>"));
    EXPECT_TRUE(has("start_window names no window <Gone>"));
    // The exact total shows that each of the seven problems above is reported once and that the
    // valid uses of Known aren't reported.
    EXPECT_EQ(p.size(), 7u);
    const char* good =
        R"G(<gui start_screen="S"><screen name="S" start_window="W"><button name="b" OnPress="Known(x)"/></screen>
    <window name="W"/></gui>)G";
    // The parameter x isn't part of the trigger's name, so "Known(x)" matches the registered
    // "Known".
    EXPECT_TRUE(CheckGuiDescription(good, StandardControlFactory, table).empty());
    // Text that doesn't parse must give at least one message, since an empty list means that no
    // problem was found.
    EXPECT_FALSE(CheckGuiDescription("<gui>", StandardControlFactory, table).empty());
}

} // namespace
