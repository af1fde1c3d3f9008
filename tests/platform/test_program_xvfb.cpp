// The real program under an X server: it starts from its tree, opens its window, saves a screenshot,
// and ends with status 0 on the window's close request and on SIGTERM; a missing data folder is a
// start-up failure with status 1 (shown on stderr when no alert can show); a video system that cannot
// start is a display failure with status 2.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "PlatformKit.h"
#include "XTools.h"

extern char** environ;

namespace
{

const std::string kProgram = std::string(QX_TREE_DIR) + "/bin/quandrix";

// A started program.
struct Program
{
    pid_t pid = -1;
    // Starts the program; without a display when asked (alerts then go to stderr alone), with extra
    // environment entries.
    explicit Program(const std::string& path, bool withDisplay = true, std::vector<std::string> extra = {},
                     const std::string& stderrFile = "")
    {
        std::vector<char*> env;
        for (char** e = environ; *e; ++e)
            if (withDisplay || std::string(*e).rfind("DISPLAY=", 0) != 0) env.push_back(*e);
        for (std::string& x : extra)
            env.push_back(x.data());
        env.push_back(nullptr);
        char* argv[] = {const_cast<char*>(path.c_str()), nullptr};
        posix_spawn_file_actions_t actions;
        ::posix_spawn_file_actions_init(&actions);
        if (!stderrFile.empty())
            ::posix_spawn_file_actions_addopen(&actions, 2, stderrFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                               0600);
        if (::posix_spawn(&pid, path.c_str(), &actions, nullptr, argv, env.data()) != 0) pid = -1;
        ::posix_spawn_file_actions_destroy(&actions);
    }
    ~Program()
    {
        if (pid > 0)
        {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
    }
    // The program's window (by its process id), 0 when none appears.
    unsigned long Window(int timeoutMs = 15000) const
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (std::chrono::steady_clock::now() < end)
        {
            const unsigned long id = std::strtoul(
                Shell("xdotool search --onlyvisible --pid " + std::to_string(pid) + " 2>/dev/null | head -1")
                    .c_str(),
                nullptr, 10);
            if (id) return id;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return 0;
    }
    // The exit status, -1 when it did not end in time or was killed by a signal.
    int Wait(int timeoutMs = 15000)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (std::chrono::steady_clock::now() < end)
        {
            int status = 0;
            if (::waitpid(pid, &status, WNOHANG) == pid)
            {
                pid = -1;
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return -1;
    }
};

struct ProgramTest : ::testing::Test
{
    XInputLock lock; // one program window at a time on the shared server
    void SetUp() override
    {
        if (!HaveDisplay()) GTEST_SKIP() << "no X display";
        struct stat st;
        if (::stat(kProgram.c_str(), &st) != 0) GTEST_SKIP() << "the program is not built";
    }
};

TEST_F(ProgramTest, CloseRequestEndsWithStatusZero)
{
    Program p(kProgram);
    ASSERT_GT(p.pid, 0);
    const unsigned long w = p.Window();
    ASSERT_NE(w, 0u);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    Shell("import -window " + std::to_string(w) + " " + ScreenshotFolder() +
          "/program-window.png 2>/dev/null");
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
