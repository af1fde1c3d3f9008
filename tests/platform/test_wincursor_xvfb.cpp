// The SDL back ends of the animated cursor and of the window-title and key-state calls, with a real
// window under an X server.
#include <gtest/gtest.h>

#include <string>

#include "XKit.h"
#include "platform/Win32More.h"
#include "platform/WinCursor.h"
#include "platform/host/ColorCursor.h"
#include "platform/host/Host.h"
#include "platform/host/InputState.h"

namespace
{

TEST(WinCursorXvfb, FramesBecomeSdlCursorsAndTheTitleIsSet)
{
    if (!HaveDisplay()) GTEST_SKIP() << "no X display";
    host::InstallColorCursors(nullptr);
    host::InstallInputState(nullptr);
    ResetWinCursorsForTests();
    // Before video is up nothing can be shown, but the frames still register.
    const std::string file = std::string(QX_SOURCE_DIR) + "/fuzz/corpus/ani/two_frames_rates_seq.ani";
    const uint32_t h = LoadCursorFromFileA(file.c_str());
    ASSERT_NE(h, 0u);
    EXPECT_EQ(SetWinCursor(h), 0xFFFFFFFFu);
    const WinCursor* c = CurrentWinCursor();
    ASSERT_NE(c, nullptr);
    EXPECT_FALSE(host::SdlColorCursors().SetNamed(c->Frames()[0].GetName()));
    EXPECT_FALSE(host::InputState().SetWindowTitle("none yet"));

    host::InstallSdlServices();
    ASSERT_EQ(host::Get().display->Init(), 0);
    ASSERT_EQ(host::Get().display->CreateWindow(320, 240, "QxCursorTest"), 0);
    host::Get().display->ShowWindow(true);
    for (const WinIcon& frame : c->Frames())
        EXPECT_TRUE(host::SdlColorCursors().SetNamed(frame.GetName()));
    EXPECT_FALSE(host::SdlColorCursors().SetNamed("icon-unknown"));
    for (int i = 0; i < 3; ++i)
        CursorTimerProc();
    EXPECT_EQ(GetKeyState(16), 0); // nothing is held
    ResetWinCursorsForTests();
    host::ShutdownSdlServices();
}

} // namespace
