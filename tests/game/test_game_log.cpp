// The game's log file: where it is opened, what happens when it cannot be written, and the note a
// fatal signal leaves in it.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <fstream>
#include <iterator>
#include <string>

#include "game/core/GameLog.h"

namespace
{

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The process died of the signal: by the signal itself, or through a sanitizer's own handler, which
// the game's note hands the signal on to and which ends with a failure status of its own.
std::function<bool(int)> DiedOf(int sig)
{
    return [sig](int status)
    {
        return (WIFSIGNALED(status) && WTERMSIG(status) == sig) ||
               (WIFEXITED(status) && WEXITSTATUS(status) != 0);
    };
}

struct GameLogTest : ::testing::Test
{
    std::string dir;
    FILE* saved = nullptr;
    void SetUp() override
    {
        saved = flog;
        flog = nullptr;
        char t[] = "/tmp/qx-log-XXXXXX";
        ASSERT_NE(::mkdtemp(t), nullptr);
        dir = t;
    }
    void TearDown() override
    {
        CloseGameLog();
        flog = saved;
        std::system(("chmod -R u+w '" + dir + "' 2>/dev/null; rm -rf '" + dir + "'").c_str());
    }
};

TEST_F(GameLogTest, OpensLogTxtInTheFolderEmptiedAndWritesLinesUnchanged)
{
    {
        std::ofstream old(dir + "/log.txt");
        old << "an old run\n";
    }
    ASSERT_TRUE(OpenGameLog(dir.c_str()));
    EXPECT_EQ(GameLogPath(), dir + "/log.txt");
    GameLog("100% sure");
    GameLogf("%d files", 3);
    EXPECT_EQ(ReadAll(dir + "/log.txt"), "100% sure\n3 files\n");
    CloseGameLog();
    EXPECT_EQ(flog, nullptr);
    EXPECT_EQ(GameLogPath(), "");
    GameLog("after closing: nowhere");
    EXPECT_EQ(ReadAll(dir + "/log.txt"), "100% sure\n3 files\n");
}

TEST_F(GameLogTest, AFolderThatCannotBeWrittenIsSaidOnceOnStderrAndTheGameRunsOn)
{
    if (::geteuid() == 0)
    {
        // root writes anywhere: a file in the folder's place stands for a folder that cannot be used.
        std::ofstream(dir + "/blocked") << "x";
    }
    else
    {
        ASSERT_EQ(::mkdir((dir + "/blocked").c_str(), 0500), 0);
    }
    const std::string folder = dir + "/blocked";
    testing::internal::CaptureStderr();
    EXPECT_FALSE(OpenGameLog(folder.c_str()));
    GameLog("goes nowhere");
    EXPECT_FALSE(OpenGameLog(folder.c_str())); // said once per run
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(flog, nullptr);
    EXPECT_EQ(GameLogPath(), "");
    const std::string said = "the log " + folder + "/log.txt cannot be written";
    const size_t at = err.find(said);
    EXPECT_NE(at, std::string::npos) << err;
    EXPECT_EQ(err.find("cannot be written", at + said.size()), std::string::npos)
        << "said more than once: " << err;
}

TEST_F(GameLogTest, AFatalSignalLeavesANoteAndABacktraceInTheLogAndOnStderr)
{
    const std::string folder = dir;
    EXPECT_EXIT(
        {
            OpenGameLog(folder.c_str());
            GameLog("before the fault");
            InstallFatalSignalLog();
            ::raise(SIGSEGV);
        },
        DiedOf(SIGSEGV), "Quandrix stopped on SIGSEGV \\(segmentation fault\\)\\. Backtrace:");
    const std::string log = ReadAll(dir + "/log.txt");
    EXPECT_EQ(
        log.rfind("before the fault\nQuandrix stopped on SIGSEGV (segmentation fault). Backtrace:\n", 0), 0u)
        << log;
    // At least one frame follows the note.
    EXPECT_GT(log.size(), std::string("before the fault\nQuandrix stopped on SIGSEGV (segmentation fault). "
                                      "Backtrace:\n")
                                  .size() +
                              4)
        << log;
}

TEST_F(GameLogTest, AnAbortIsNamedToo)
{
    const std::string folder = dir;
    EXPECT_EXIT(
        {
            OpenGameLog(folder.c_str());
            InstallFatalSignalLog();
            std::abort();
        },
        DiedOf(SIGABRT), "Quandrix stopped on SIGABRT \\(abort\\)");
    EXPECT_EQ(ReadAll(dir + "/log.txt").rfind("Quandrix stopped on SIGABRT (abort). Backtrace:\n", 0), 0u);
}

} // namespace
