// A program a test starts (the game itself, usually), with the environment the test gives it, ended
// when the object goes if it still runs.
#pragma once

#include <sys/types.h>

#include <initializer_list>
#include <string>
#include <vector>

// This process's environment without the named variables, with the extra "NAME=value" entries after it.
std::vector<std::string> EnvironmentWith(std::initializer_list<const char*> without,
                                         const std::vector<std::string>& extra = {});

class ChildProgram
{
  public:
    // Starts path with the environment entries; its stderr goes to stderrFile when one is named.
    ChildProgram(const std::string& path, std::vector<std::string> environment,
                 const std::string& stderrFile = "");
    // Kills it if it still runs.
    ~ChildProgram();
    ChildProgram(const ChildProgram&) = delete;
    ChildProgram& operator=(const ChildProgram&) = delete;

    // Its first visible window, 0 when none appears in time (-1: the default time).
    unsigned long Window(int timeoutMs = -1);
    // Its exit status; -1 when it did not end in time or ended by a signal (-1: the default time).
    int Wait(int timeoutMs = -1);
    // Whether it still runs.
    bool Running();

    pid_t pid = -1;                 // -1 when it did not start or has ended
    int default_timeout_ms = 15000; // how long Window and Wait wait when given no time
};
