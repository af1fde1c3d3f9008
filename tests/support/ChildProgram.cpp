// A program a test starts.
#include "ChildProgram.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstring>
#include <thread>

#include "XKit.h"

// Builds an environment for a program, spawns it and follows the child through pid. Wait, Running
// and the destructor all reap with waitpid, which yields a child's status just once: Wait and
// Running set pid to -1 on success, so no later call signals or waits for an id the system may
// have reused. If Running sees the end first, the status is gone and a later Wait returns -1.
extern char** environ;

std::vector<std::string> EnvironmentWith(std::initializer_list<const char*> without,
                                         const std::vector<std::string>& extra)
{
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
    {
        bool dropped = false;
        for (const char* name : without)
        {
            const size_t n = std::strlen(name);
            // The test for '=' keeps longer names: "PATH" drops "PATH=/bin" but not "PATHS=x".
            dropped = dropped || (std::strncmp(*e, name, n) == 0 && (*e)[n] == '=');
        }
        if (!dropped) env.push_back(*e);
    }
    env.insert(env.end(), extra.begin(), extra.end());
    return env;
}

ChildProgram::ChildProgram(const std::string& path, std::vector<std::string> environment,
                           const std::string& stderrFile)
{
    std::vector<char*> envp;
    // These pointers lead into the strings of the by-value parameter, so environment must stay
    // unchanged until posix_spawn returns.
    for (std::string& s : environment)
        envp.push_back(s.data());
    envp.push_back(nullptr);
    char* argv[] = {const_cast<char*>(path.c_str()), nullptr};
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    if (!stderrFile.empty())
        ::posix_spawn_file_actions_addopen(&actions, 2, stderrFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                           0600);
    if (::posix_spawn(&pid, path.c_str(), &actions, nullptr, argv, envp.data()) != 0) pid = -1;
    ::posix_spawn_file_actions_destroy(&actions);
}

ChildProgram::~ChildProgram()
{
    if (pid > 0)
    {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
    }
}

unsigned long ChildProgram::Window(int timeoutMs)
{
    return WindowOfProcess(pid, timeoutMs < 0 ? default_timeout_ms : timeoutMs);
}

int ChildProgram::Wait(int timeoutMs)
{
    const auto end = std::chrono::steady_clock::now() +
                     std::chrono::milliseconds(timeoutMs < 0 ? default_timeout_ms : timeoutMs);
    while (pid > 0 && std::chrono::steady_clock::now() < end)
    {
        int status = 0;
        // With WNOHANG, waitpid returns 0 while the child runs, so the loop can give up at the
        // deadline.
        if (::waitpid(pid, &status, WNOHANG) == pid)
        {
            pid = -1;
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return -1;
}

bool ChildProgram::Running()
{
    if (pid <= 0) return false;
    int status = 0;
    if (::waitpid(pid, &status, WNOHANG) == pid)
    {
        pid = -1;
        return false;
    }
    return true;
}
