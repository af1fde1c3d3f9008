// The real program under an X server: it starts from its tree, opens its window, saves a screenshot,
// and ends with status 0 on the window's close request and on SIGTERM; a missing data folder is a
// start-up failure with status 1 (shown on stderr when no alert can show); a video system that cannot
// start is a display failure with status 2.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "ChildProgram.h"
#include "PlatformKit.h"
#include "Screenshots.h"
#include "XKit.h"
#include "Unbuilt.h"

namespace
{

const std::string kProgram = std::string(QX_TREE_DIR) + "/bin/quandrix";

// Extra environment entries plus user folders of the test's own (saves, settings and the log go
// there, never into the home of whoever runs the tests).
std::vector<std::string> WithUserFolders(std::vector<std::string> extra)
{
    const std::string user = "/tmp/qx-program-user-" + std::to_string(::getpid());
    extra.push_back("XDG_DATA_HOME=" + user + "/data");
    extra.push_back("XDG_CONFIG_HOME=" + user + "/config");
    extra.push_back("XDG_STATE_HOME=" + user + "/state");
    return extra;
}

// The program started with or without the display (alerts then go to stderr alone), with extra
// environment entries.
struct Program : ChildProgram
{
    explicit Program(const std::string& path, bool withDisplay = true, std::vector<std::string> extra = {},
                     const std::string& stderrFile = "")
        : ChildProgram(
              path,
              withDisplay ? EnvironmentWith({"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_STATE_HOME"},
                                            WithUserFolders(extra))
                          : EnvironmentWith({"DISPLAY", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_STATE_HOME"},
                                            WithUserFolders(extra)),
              stderrFile)
    {
    }
};

struct ProgramTest : ::testing::Test
{
    XInputLock lock; // one program window at a time on the shared server
    ~ProgramTest() override
    {
        std::system(("rm -rf /tmp/qx-program-user-" + std::to_string(::getpid())).c_str());
    }
    void SetUp() override
    {
        if (!HaveDisplay()) GTEST_SKIP() << "no X display";
        struct stat st;
        if (::stat(kProgram.c_str(), &st) != 0) QX_SKIP_UNBUILT("the program is not built");
    }
};

TEST_F(ProgramTest, CloseRequestEndsWithStatusZero)
{
    Program p(kProgram);
    ASSERT_GT(p.pid, 0);
    const unsigned long w = p.Window();
    ASSERT_NE(w, 0u);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    Screenshot(w, ScreenshotFolder() + "/program-window.png");
    ASSERT_TRUE(SendCloseRequest(w));
    EXPECT_EQ(p.Wait(), 0);
}

TEST_F(ProgramTest, SigtermEndsWithStatusZero)
{
    Program p(kProgram);
    ASSERT_GT(p.pid, 0);
    ASSERT_NE(p.Window(), 0u);
    ::kill(p.pid, SIGTERM);
    EXPECT_EQ(p.Wait(), 0);
}

TEST_F(ProgramTest, MissingDataFolderIsAStartupFailure)
{
    // A copy of the tree without its data folder.
    TempDir d;
    d.Mkdir("tree/bin");
    d.Mkdir("tree/Resources");
    ASSERT_EQ(::symlink(kProgram.c_str(), (d.path + "/tree/bin/quandrix").c_str()), 0);
    for (const char* f : {"Game.strings", "Localizable.strings"})
        ASSERT_EQ(::symlink((std::string(QX_TREE_DIR) + "/Resources/" + f).c_str(),
                            (d.path + "/tree/Resources/" + f).c_str()),
                  0);
    // The executable's folder is where the link points, so copy it instead.
    ::unlink((d.path + "/tree/bin/quandrix").c_str());
    ASSERT_EQ(std::system(("cp '" + kProgram + "' '" + d.path + "/tree/bin/quandrix'").c_str()), 0);
    const std::string err = d.path + "/stderr.txt";
    Program p(d.path + "/tree/bin/quandrix", false, {}, err);
    ASSERT_GT(p.pid, 0);
    EXPECT_EQ(p.Wait(20000), 1);
    // No alert can show without a display: stderr alone says what is wrong.
    std::ifstream in(err);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("cannot find its data folder \"Data\""), std::string::npos) << text;
}

TEST_F(ProgramTest, AVideoSystemThatCannotStartGivesStatusTwo)
{
    TempDir d;
    const std::string err = d.path + "/stderr.txt";
    Program p(kProgram, false, {"SDL_VIDEODRIVER=qx-no-such-driver"}, err);
    ASSERT_GT(p.pid, 0);
    EXPECT_EQ(p.Wait(20000), 2);
    std::ifstream in(err);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("video initialisation failed"), std::string::npos) << text;
}

} // namespace
