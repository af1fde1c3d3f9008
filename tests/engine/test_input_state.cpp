// Input state: ageing of key states, mouse bookkeeping, per-frame codes and the change list.
#include "engine/Input.h"

#include <gtest/gtest.h>

namespace
{

// One step of a key scenario: events sent before a frame, then the value read in that frame.
struct KeyStep
{
    std::vector<int> events; // values sent for the code before the frame
    int expect;              // value read during the frame
};

// The steps run in order on one Input, so each step starts from the state the step before left
// behind.
struct KeyCase
{
    const char* what;
    std::vector<KeyStep> steps;
};

TEST(InputState, KeyStatesAgeFrameByFrame)
{
    const KeyCase cases[] = {
        {"press then hold then release", {{{1}, 1}, {{}, 2}, {{}, 2}, {{3}, 3}, {{}, 0}}},
        {"press and release between two frames reads released, never pressed", {{{1, 3}, 3}, {{}, 0}}},
        {"release of a key never pressed", {{{3}, 3}, {{}, 0}}},
        {"press again after release", {{{1}, 1}, {{3}, 3}, {{1}, 1}, {{}, 2}}},
    };
    for (const KeyCase& c : cases)
    {
        // A fresh object for each case, so no key state leaks from one case into the next.
        Input in;
        for (const KeyStep& s : c.steps)
        {
            for (int v : s.events)
                in.SendEvent(57, v);
            // Read before ChangeKeyState, which ends the frame: it turns 1 into 2, keeps 2 and
            // turns 3 into 0. For the events {1, 3} in one frame the later value wins, so the
            // frame reads 3 and the next one 0.
            EXPECT_EQ(in[57], s.expect) << c.what;
            in.ChangeKeyState();
        }
    }
}

TEST(InputState, AbsoluteMousePositionsKeepPreviousAndMovement)
{
    Input in;
    in.SendEvent(INPUT_MOUSE_X, 100);
    in.SendEvent(INPUT_MOUSE_X, 110);
    EXPECT_EQ(in[INPUT_MOUSE_X], 110);
    // Both events fall in one frame, yet the previous position is that of the event before and the
    // movement is just the last step, 110 - 100 = 10.
    EXPECT_EQ(in[INPUT_MOUSE_PREV_X], 100);
    EXPECT_EQ(in[INPUT_MOUSE_DX], 10);
    in.ChangeKeyState();
    // Ending the frame clears the movement only; the previous position stays at 100 and is not
    // pulled up to 110.
    EXPECT_EQ(in[INPUT_MOUSE_DX], 0);
    EXPECT_EQ(in[INPUT_MOUSE_X], 110);
    EXPECT_EQ(in[INPUT_MOUSE_PREV_X], 100);
}

TEST(InputState, RelativeMovementThenAbsoluteLeavesNoMovement)
{
    Input in;
    in.SendEvent(INPUT_MOUSE_Y, 40);
    in.ChangeKeyState();
    // A relative event moves the stored position too: 40 + 5 = 45. The absolute event that follows
    // reports that same place, so the movement becomes 45 - 45 = 0 and is not counted twice.
    in.SendEvent(INPUT_MOUSE_DY, 5);
    EXPECT_EQ(in[INPUT_MOUSE_Y], 45);
    in.SendEvent(INPUT_MOUSE_Y, 45);
    EXPECT_EQ(in[INPUT_MOUSE_DY], 0);
    EXPECT_EQ(in[INPUT_MOUSE_PREV_Y], 45);
}

TEST(InputState, PerFrameCodesAreZeroWithoutEvents)
{
    Input in;
    in.SendEvent(INPUT_MOUSE_WHEEL, -3);
    in.SendEvent(INPUT_CHAR, 'a');
    in.SendEvent(30, KEY_PRESSED);
    EXPECT_EQ(in[INPUT_MOUSE_WHEEL], -3);
    EXPECT_EQ(in[INPUT_CHAR], 'a');
    // Holds the code of the key, not its state; 0 means that no key was pressed in this frame.
    EXPECT_EQ(in[INPUT_LAST_PRESSED], 30);
    in.ChangeKeyState();
    EXPECT_EQ(in[INPUT_MOUSE_WHEEL], 0);
    EXPECT_EQ(in[INPUT_CHAR], 0);
    EXPECT_EQ(in[INPUT_LAST_PRESSED], 0);
    in.SendEvent(30, KEY_RELEASED);
    EXPECT_EQ(in[INPUT_LAST_RELEASED], 30);
    in.ChangeKeyState();
    EXPECT_EQ(in[INPUT_LAST_RELEASED], 0);
}

TEST(InputState, ChangeListRecordsEachCodeOnceAndNeverOverflows)
{
    Input in;
    // Every code many times over: far more events than the list has slots.
    for (int round = 0; round < 4; ++round)
        for (int code = 0; code < INPUT_NUM_CODES; ++code)
            in.SendEvent(code, KEY_PRESSED);
    EXPECT_LE(in.num_changes, (unsigned)INPUT_MAX_CHANGES);
    in.ChangeKeyState();
    // Four presses in one frame still age to held in a single step. A code skipped by the ageing
    // would go on reading as pressed here.
    EXPECT_EQ(in[200], KEY_HELD);
    EXPECT_EQ(in[285], KEY_HELD);
    EXPECT_EQ(in[INPUT_MOUSE_BUTTON1], KEY_HELD);
    EXPECT_EQ(in.num_changes, 0u);
}

TEST(InputState, CodesOutsideTheTableAreIgnored)
{
    Input in;
    in.SendEvent(-1, 1);
    // INPUT_NUM_CODES is the first index past the table, so this checks the upper bound exactly,
    // as -1 does the lower one.
    in.SendEvent(INPUT_NUM_CODES, 1);
    in.SendEvent(100000, 1);
    EXPECT_EQ(in.num_changes, 0u);
    // Reading outside the table gives 0 through both the operator and Get. The ignored presses
    // must not show up as the last pressed key either.
    EXPECT_EQ(in[-1], 0);
    EXPECT_EQ(in.Get(INPUT_NUM_CODES), 0);
    EXPECT_EQ(in[INPUT_LAST_PRESSED], 0);
}

} // namespace
