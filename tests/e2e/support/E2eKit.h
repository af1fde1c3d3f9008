// Helpers of the end-to-end tests: the real program started from its tree with its own user folders,
// its window, the window's close request, real input through xdotool, screenshots and their pixels.
#pragma once

#include <sys/types.h>

#include <string>

namespace e2e
{

// Holds the X server's input lock (the one the platform tests use) for its lifetime, so programs
// started by parallel tests do not take each other's keys and clicks.
class InputLock
{
  public:
    InputLock();
    ~InputLock();
    InputLock(const InputLock&) = delete;
    InputLock& operator=(const InputLock&) = delete;

  private:
    int fd_ = -1; // the locked file, -1 when none
};

// Whether an X display is available.
bool HaveDisplay();
// Runs a shell command and returns its standard output.
std::string Shell(const std::string& command);
// A fresh folder under the system's temporary folder.
std::string TempFolder();
// Removes a folder and everything in it.
void RemoveFolder(const std::string& path);
// The bytes of a file ("" when it cannot be read).
std::string ReadFile(const std::string& path);
// Whether a path exists.
bool Exists(const std::string& path);

// The real program, started with XDG_DATA_HOME and XDG_CONFIG_HOME under a user folder.
class Program
{
  public:
    Program(const std::string& path, const std::string& user_folder);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;
    // The program's visible window, 0 when none appears in time.
    unsigned long Window(int timeout_ms = 20000);
    // The exit status; -1 when it did not end in time or ended by a signal.
    int Wait(int timeout_ms = 20000);
    // Whether it still runs.
    bool Running();

    pid_t pid = -1; // -1 when it did not start or has ended
};

// Sends the window manager's close request to a window.
bool SendCloseRequest(unsigned long window);
// Focuses the window, then runs "xdotool ARGS".
void Xdo(unsigned long window, const std::string& args);
// Clicks the left button at a window pixel.
void Click(unsigned long window, int x, int y);
// Presses and releases a key (an X key name).
void Key(unsigned long window, const std::string& key);
// Saves the window's content as a PNG; false on failure.
bool Screenshot(unsigned long window, const std::string& path);
// Number of pixels of a PNG's rectangle whose colour lies within the given RGB bounds.
int CountPixels(const std::string& png, int x, int y, int w, int h, int rmin, int rmax, int gmin, int gmax,
                int bmin, int bmax);
// The mean brightness (0-255) of a PNG's rectangle.
double MeanBrightness(const std::string& png, int x, int y, int w, int h);

} // namespace e2e
