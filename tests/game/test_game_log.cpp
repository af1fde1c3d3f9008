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
#include "game/core/GameStates.h"
#include "game/play/GamePlay.h"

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

// The running game writes what it does into the log, one line each: the states it enters and the
// windows it opens, replaces and closes (so that a run can be followed), but not the pointer's moves
// over the board, which come every frame.
TEST_F(GameLogTest, TheGameNotesItsStatesAndWindowsButNotThePointersMovesOverTheBoard)
{
    ASSERT_TRUE(OpenGameLog(dir.c_str()));
    struct Case
    {
        const char* trace; // a trace entry, or null for a state
        int state;
        const char* line; // the line written, or null for none
    };
    const Case cases[] = {
        {"open:QUESTION_POPUP", 0, "game: open:QUESTION_POPUP"},
        {"replace:ANSWER_POPUP", 0, "game: replace:ANSWER_POPUP"},
        {"close", 0, "game: close"},
        {"bar:2", 0, nullptr},
        {nullptr, GS_UNUSED_17, "game state 17"},
        {nullptr, GS_NONE, nullptr},
        {nullptr, GS_HOVER_CLUE, nullptr},
        {nullptr, GS_BOARD_IDLE, nullptr},
    };
    size_t seen = 0;
    for (const Case& c : cases)
    {
        if (c.trace)
            GAMEPLAY.Trace(c.trace);
        else
            GAMEPLAY.SetState(c.state);
        const std::string log = ReadAll(dir + "/log.txt");
        const std::string added = log.substr(seen);
        seen = log.size();
        const std::string what = c.trace ? c.trace : std::to_string(c.state);
        if (c.line)
        {
            EXPECT_NE(added.find(std::string(c.line) + "\n"), std::string::npos) << what << ": " << added;
        }
        else
        {
            EXPECT_EQ(added.find(c.trace ? "bar:" : "game state"), std::string::npos)
                << what << ": " << added;
        }
    }
}

} // namespace
