// GUI frame and change queue: screens and windows opening and closing with OnOpen and OnClose,
// hover and activation order, drawing order, and the bounds on the queue.
#include "gui_harness.h"

#include "engine/Input.h"

#include <gtest/gtest.h>

using guitest::Harness;

namespace
{

// Two screens and two windows; statics with 3-frame open and close animations.
const char* kStack = R"G(<gui start_screen="Menu" OnStart="Start()">
  <screen name="Menu" OnOpen="Open(Menu)" OnClose="Close(Menu)">
    <static name="Logo" model="slow" texture="tex"/>
  </screen>
  <screen name="Game" OnOpen="Open(Game)" OnClose="Close(Game)" start_window="Ask">
    <static name="Board" model="slow" texture="tex"/>
  </screen>
  <window name="Ask" pos="0,0,10" OnOpen="Open(Ask)" OnClose="Close(Ask)">
    <static name="Panel" model="slow" texture="tex"/>
  </window>
  <window name="Note" pos="0.5,0,20" OnOpen="Open(Note)" OnClose="Close(Note)">
    <static name="Paper" model="slow" texture="tex"/>
  </window>
</gui>)G";

// Every test starts right after Load, before any frame has run, so most of them call h.Frame() or
// h.Settle() first to get Menu open.
class GuiFrame : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // The three-frame animations matter: a change that must wait for controls to close stays
        // visible for several frames, so the tests can look at the state in between.
        h.AddStdModel("slow", 0.4f, 0.2f, 3, 3);
        h.AddTexture("tex");
        // Registered before Load because loading already runs OnStart, which calls Start().
        h.Triggers({"Start", "Open", "Close"});
        ASSERT_TRUE(h.Load(kStack)) << h.Error();
    }
    Harness h;
};

TEST_F(GuiFrame, OnStartRunsBeforeTheStartScreenOpens)
{
    // No frame has run yet, so the only call is the one from OnStart, nothing is on the stack and
    // Top() gives an empty string.
    EXPECT_EQ(h.CallLog(), (std::vector<std::string>{"Start"}));
    EXPECT_EQ(h.Top(), "");
    h.Frame();
    EXPECT_EQ(h.Screen(), "Menu");
    // The part after @ matches the screen, window or control whose event ran. Start has none, as
    // it ran before any screen was open.
    EXPECT_EQ(h.CallLog(), (std::vector<std::string>{"Start", "Open(Menu)@Menu"}));
}

TEST_F(GuiFrame, ScreenChangeWaitsForClosingAnimations)
{
    h.Frame();
    // Drops Start and Open(Menu), so that the log below holds just what the screen change causes.
    h.ClearCalls();
    ASSERT_TRUE(GUI.ChangeScreen("Game"));
    h.Frame();
    // One frame after the request the old screen's control is closing, but Menu is still the
    // current screen. The switch comes only after the animation, well inside the 20 frames allowed
    // below.
    EXPECT_EQ(h.State("Menu.Logo"), (unsigned)CTRL_STATE_CLOSING);
    EXPECT_EQ(h.Screen(), "Menu");
    ASSERT_TRUE(h.RunUntil([&] { return h.Screen() == "Game"; }, 20));
    // The start window is pushed right after the screen, in the same frame.
    EXPECT_EQ(h.Windows(), (std::vector<std::string>{"Ask"}));
    EXPECT_EQ(h.Top(), "Ask");
    EXPECT_EQ(h.CallLog(),
              (std::vector<std::string>{"Close(Menu)@Menu", "Open(Game)@Game", "Open(Ask)@Ask"}));
    // Checked in the very frame in which Game became the screen, so its control is still in its
    // opening animation. The three frames of that animation fit in the 10 allowed next.
    EXPECT_EQ(h.State("Game.Board"), (unsigned)CTRL_STATE_OPENING);
    EXPECT_TRUE(h.RunUntil([&] { return h.State("Game.Board") == CTRL_STATE_IDLE; }, 10));
}

TEST_F(GuiFrame, ScreenChangeReleasesStackedWindowsLowestFirst)
{
    // Called before the first frame, so the start screen Menu has not opened yet; Settle then
    // carries both changes through. Game brings its start window Ask with it, which puts Ask below
    // Note in the stack.
    GUI.ChangeScreen("Game");
    h.Settle();
    GUI.OpenWindow("Note");
    h.Settle();
    EXPECT_EQ(h.Windows(), (std::vector<std::string>{"Ask", "Note"}));
    h.ClearCalls();
    GUI.ChangeScreen("Menu");
    ASSERT_TRUE(h.Settle());
    // The windows go from the bottom of the stack upwards, then the screen under them, and only
    // then does the new screen open. A handler in OnClose of a window can therefore count on its
    // screen not having run its own OnClose.
    EXPECT_EQ(h.CallLog(), (std::vector<std::string>{"Close(Ask)@Ask", "Close(Note)@Note", "Close(Game)@Game",
                                                     "Open(Menu)@Menu"}));
    EXPECT_TRUE(h.Windows().empty());
    // Leaving the stack also unloads the controls of the window.
    EXPECT_FALSE(h.Get("Ask.Panel")->IsLoaded());
}

TEST_F(GuiFrame, ClosingAWindowWaitsAndRunsOnClose)
{
    h.Frame();
    GUI.OpenWindow("Note");
    h.Frame();
    EXPECT_EQ(h.Top(), "Note");
    h.ClearCalls();
    ASSERT_TRUE(GUI.CloseActiveWindow());
    h.Frame();
    // The request alone does not remove the window: after one frame Note is still on top while
    // Paper plays its closing animation.
    EXPECT_EQ(h.Top(), "Note");
    ASSERT_TRUE(h.Settle());
    EXPECT_EQ(h.Top(), "Menu");
    EXPECT_EQ(h.CallLog(), (std::vector<std::string>{"Close(Note)@Note"}));
}

TEST_F(GuiFrame, RefusedChangesQueueNothing)
{
    // Menu has to be open here, with no window over it, for the last two cases to be refused
    // because only the screen is on the stack.
    h.Frame();
    struct Case
    {
        const char* what;
        // A plain function pointer, so the lambdas in the table cannot capture anything; they work
        // on the global GUI.
        bool (*call)();
        const char* error;
    };
    const Case cases[] = {
        {"unknown screen", [] { return GUI.ChangeScreen("Nowhere"); }, "Screen <Nowhere> not found"},
        {"null screen", [] { return GUI.ChangeScreen(nullptr); }, "Screen <> not found"},
        {"unknown window", [] { return GUI.OpenWindow("Nowhere"); }, "Window <Nowhere> not found"},
        {"close the screen", [] { return GUI.CloseActiveWindow(); }, "Cannot close the screen"},
        {"change without a window", [] { return GUI.ChangeActiveWindow("Note"); }, "Cannot close the screen"},
    };
    // A refusal shows at the call itself: it returns false, sets GUI.error and leaves the queue
    // empty. A null name is reported like an empty one, as <>. In the last case Note does exist,
    // so the error is about the missing window to replace.
    for (const Case& c : cases)
    {
        EXPECT_FALSE(c.call()) << c.what;
        EXPECT_STREQ(GUI.error, c.error) << c.what;
        EXPECT_EQ(h.Queued(), 0u) << c.what;
    }
}

TEST_F(GuiFrame, ClosingTwiceInOneFrameClosesOnlyTheTopWindow)
{
    h.Frame();
    GUI.OpenWindow("Note");
    h.Settle();
    // Both calls are accepted because Note is still on top when each is made. The second must not
    // fall through to whatever is on top once Note has gone, which would be the screen Menu.
    EXPECT_TRUE(GUI.CloseActiveWindow());
    EXPECT_TRUE(GUI.CloseActiveWindow());
    ASSERT_TRUE(h.Settle());
    EXPECT_EQ(h.Top(), "Menu");
    EXPECT_EQ(h.Screen(), "Menu");
    EXPECT_TRUE(h.Get("Menu.Logo")->IsLoaded());
}

TEST_F(GuiFrame, OpeningAWindowAlreadyOnTheStackIsRefused)
{
    h.Frame();
    // No frame runs between the two calls. The second request ends as a log message and not as a
    // second entry for Note in the stack.
    GUI.OpenWindow("Note");
    GUI.OpenWindow("Note");
    ASSERT_TRUE(h.Settle());
    EXPECT_EQ(h.Windows(), (std::vector<std::string>{"Note"}));
    EXPECT_TRUE(h.Logged("already open"));
    // Replacing a window by itself still works: the close runs before the open.
    h.ClearCalls();
    EXPECT_TRUE(GUI.ChangeActiveWindow("Note"));
    ASSERT_TRUE(h.Settle());
    EXPECT_EQ(h.Windows(), (std::vector<std::string>{"Note"}));
    EXPECT_EQ(h.CallLog(), (std::vector<std::string>{"Close(Note)@Note", "Open(Note)@Note"}));
}

TEST_F(GuiFrame, DrawListIsSortedByZAndStable)
{
    h.Frame();
    // Opened in the reverse of their z order on purpose: a list kept in opening order would give
    // Logo, Paper, Panel.
    GUI.OpenWindow("Note");
    GUI.OpenWindow("Ask");
    h.Settle();
    // Ask (z 10) opened after Note (z 20) is still drawn below it.
    EXPECT_EQ(h.DrawOrder(), (std::vector<std::string>{"Logo", "Panel", "Paper"}));
}

TEST(GuiFrameQueue, RunawayChangesAreBounded)
{
    Harness h;
    // Every opening of the window queues two more changes: the queue must stay bounded.
    h.TriggerFn("Again",
                [](void*, const char*)
                {
                    // Runs from OnOpen of W, so closing and reopening W calls this trigger again
                    // without end. Neither S nor W has controls, so no animation slows the cycle
                    // down and many changes can complete within one frame.
                    GUI.CloseActiveWindow();
                    GUI.OpenWindow("W");
                    return true;
                });
    ASSERT_TRUE(
        h.Load(R"G(<gui start_screen="S"><screen name="S"/><window name="W" OnOpen="Again()"/></gui>)G"))
        << h.Error();
    GUI.OpenWindow("W");
    h.Frame(5);
    EXPECT_LE(h.Queued(), (size_t)GUI_MAX_QUEUED_CHANGES);
    EXPECT_TRUE(h.Logged("changes in one frame"));
}

TEST(GuiFrameQueue, AChangeThatNeverCompletesIsForcedAndLogged)
{
    Harness h;
    h.AddStdModel("slow", 0.4f, 0.2f, 1, 1);
    h.AddTexture("tex");
    ASSERT_TRUE(h.Load(
        R"G(<gui start_screen="A"><screen name="A"><static name="S" model="slow" texture="tex"/></screen>
    <screen name="B"/></gui>)G"))
        << h.Error();
    // Lets the one-frame opening animation end before the change is requested. The single frame
    // after the request starts the closing, which is then undone by hand.
    h.Frame(3);
    GUI.ChangeScreen("B");
    h.Frame();
    // The control is pinned open: it never reaches state 3.
    h.Get("A.S")->state = CTRL_STATE_IDLE;
    // The change waits for a control that will not finish closing, so it can complete only if the
    // GUI gives up waiting. The 400 frames are the test's own upper limit for that.
    ASSERT_TRUE(h.RunUntil([&] { return h.Screen() == "B"; }, 400));
    EXPECT_TRUE(h.Logged("forced"));
}

} // namespace

namespace
{

// Holder and Bodiless each attach a group, but only Holder has a model. Cells is attached to
// nothing, so the screen does not load it. Peek and Wall differ in check_screen, which decides
// whether the screen below still gets hover.
const char* kAttached = R"G(<gui start_screen="S">
  <screen name="S">
    <static name="Holder" model="big" texture="t" pos="-0.5,0,1" group="G"/>
    <key name="Bodiless" pos="0.5,0,1" group="H"/>
    <button name="Under" model="m" texture="t" pos="0,-0.7,1" OnHoverStart="HoverStart(Under)"/>
  </screen>
  <group name="G"><button name="Inner" model="m" texture="t" pos="0.1,0,1" OnHoverStart="HoverStart(Inner)"/></group>
  <group name="H"><button name="Lost" model="m" texture="t" OnHoverStart="HoverStart(Lost)"/></group>
  <group name="Cells"><static name="Cell" model="m" texture="t"/></group>
  <window name="Peek" check_screen="yes" pos="0,0,30"><static name="Glass"/></window>
  <window name="Wall" pos="0,0,30"><static name="Brick"/></window>
</gui>)G";

class Attached : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        h.AddStdModel("m", 0.2f, 0.1f);
        h.AddModel("big", {guitest::Part("body", -0.4f, -0.3f, 0.4f, 0.3f)});
        h.AddTexture("t");
        h.Triggers({"HoverStart"});
        ASSERT_TRUE(h.Load(kAttached)) << h.Error();
        // Parks the pointer away from all controls, so that no HoverStart is logged before a test
        // moves it.
        h.MoveMouse(-1.3f, 0.99f);
        h.Frame(4);
    }
    Harness h;
};

TEST_F(Attached, AttachedGroupsLoadAtTheirControlAndAreHoveredThroughIt)
{
    control* inner = h.Get("G.Inner");
    ASSERT_TRUE(inner->IsLoaded());
    EXPECT_NEAR(inner->body->pos.x, -0.4f, 1e-6); // holder at -0.5, inner 0.1 to its right
    h.MoveMouse(-0.4f, 0.0f);                     // over the holder and the inner button
    h.Frame(2);
    // Hover is kept per level: the screen records Holder, and the attached group records Inner.
    // Only Inner has an OnHoverStart, hence the single call in the log.
    EXPECT_EQ(GUI.current->hovered, h.Get("S.Holder"));
    EXPECT_EQ(GUI.FindGroup("G")->hovered, inner);
    EXPECT_EQ(h.CallLog(), (std::vector<std::string>{"HoverStart(Inner)@Inner"}));
    // Children of a control without a body are never hovered.
    vertex lost = h.Get("H.Lost")->body->world.Mid();
    // Lost has a body and the pointer is right over its middle, so only the missing body of its
    // parent keeps it from being hovered. The count stays at the one call from Inner.
    h.MoveMouse(lost.x, lost.y);
    h.Frame(2);
    EXPECT_EQ(h.Count("HoverStart"), 1);
}

TEST_F(Attached, FlagsAndMovesPassDownToTheAttachedGroup)
{
    control* holder = h.Get("S.Holder");
    control* inner = h.Get("G.Inner");
    holder->AddFlags(CTRL_HIDDEN, FLAGS_OWN_AND_PASS);
    // HasFlags also sees flags handed down by the parent, while the flags field holds just the
    // control's own. Removing the flag from Holder thus shows Inner again without touching its own
    // flags.
    EXPECT_TRUE(inner->HasFlags(CTRL_HIDDEN));
    EXPECT_EQ(inner->flags & CTRL_HIDDEN, 0u);
    holder->RemoveFlags(CTRL_HIDDEN, FLAGS_OWN_AND_PASS);
    EXPECT_FALSE(inner->HasFlags(CTRL_HIDDEN));
    holder->MoveTo(vertex(0.2f, 0.3f, 1.0f));
    // Inner keeps its offset of 0.1,0 from the holder: 0.2 + 0.1 = 0.3 in x and 0.3 + 0 = 0.3 in
    // y.
    EXPECT_NEAR(inner->body->pos.x, 0.3f, 1e-6);
    EXPECT_NEAR(inner->body->pos.y, 0.3f, 1e-6);
}

TEST_F(Attached, LoadingTwiceLoadsOnceAndNoDrawListGroupsStayOutOfTheList)
{
    size_t drawn = GUI.draw_list.size();
    // The screen's controls are already loaded, and a second load must not add them to the draw
    // list again.
    GUI.current->LoadControls(0);
    EXPECT_EQ(GUI.draw_list.size(), drawn);
    group* cells = GUI.FindGroup("Cells");
    // With this flag the controls get loaded but stay out of GUI.draw_list. Releasing them resets
    // body to null, so a pointer to it must not be kept across the release.
    cells->LoadControls(CTRL_NO_DRAW_LIST);
    EXPECT_TRUE(h.Get("Cells.Cell")->IsLoaded());
    EXPECT_EQ(GUI.draw_list.size(), drawn);
    cells->ReleaseControls();
    EXPECT_FALSE(h.Get("Cells.Cell")->IsLoaded());
    EXPECT_EQ(h.Get("Cells.Cell")->body, nullptr);
}

TEST_F(Attached, OnlyACheckScreenWindowLeavesTheScreenItsHover)
{
    // Taken while the screen is uncovered; the pointer then stays on this spot under both windows.
    vertex under = h.Centre("S.Under");
    GUI.OpenWindow("Wall");
    h.Settle();
    h.MoveMouse(under.x, under.y);
    h.Frame(2);
    EXPECT_EQ(h.Count("HoverStart"), 0);
    // The pointer does not move again, so the hover starts purely because the window on top now
    // lets the screen check it.
    GUI.ChangeActiveWindow("Peek");
    h.Settle();
    h.Frame(2);
    EXPECT_EQ(h.Top(), "Peek");
    EXPECT_EQ(h.CallLog(), (std::vector<std::string>{"HoverStart(Under)@Under"}));
}

} // namespace
