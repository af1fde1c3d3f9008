// What the tests that run under an X server share: the server's input lock, shell commands, finding
// windows, a few raw X11 requests (the close request, focus, a focus-stealing window) through a
// dynamically loaded libX11, input through xdotool, and screenshots of windows.
#pragma once

#include <sys/types.h>

#include <string>

// Holds an exclusive lock of the X server's keyboard focus and pointer for its lifetime, so that tests
// run in parallel on one server do not type into each other's windows (/tmp/qx-xinput-<display>.lock).
class XInputLock
{
  public:
    XInputLock();
    ~XInputLock();
    XInputLock(const XInputLock&) = delete;
    XInputLock& operator=(const XInputLock&) = delete;

  private:
    int mFd = -1; // the locked file, -1 when none
};

// Whether an X display is available (the X tests skip without one).
bool HaveDisplay();
// Runs a shell command and returns its standard output.
std::string Shell(const std::string& command);
// Starts a shell script in the background (no thread of ours runs meanwhile); returns its process id.
int SpawnShell(const std::string& script);
// Waits for a process started by SpawnShell; its exit status, -1 on failure.
int WaitShell(int pid);

// The id of the first window with that exact name, 0 when none appears within the time.
unsigned long FindWindow(const std::string& name, int timeoutMs = 10000);
// The first visible window of a process, 0 when none appears within the time (or the process is gone).
unsigned long WindowOfProcess(pid_t pid, int timeoutMs);
// Sends the window manager's close request (WM_DELETE_WINDOW) to a window; false on failure.
bool SendCloseRequest(unsigned long window);
// Makes and maps a small window of another client and gives it the focus; 0 on failure.
unsigned long StealFocus();
// Gives the focus to a window.
bool FocusWindow(unsigned long window);
// Destroys a window made by StealFocus.
void DestroyWindow(unsigned long window);
// Where a window's content lies on the screen.
bool WindowOrigin(unsigned long window, int& x, int& y);

// Focuses a window through xdotool and waits until it has the focus (at most 5 s).
void XdoFocus(unsigned long window);
// Runs "xdotool ARGS" (at most 10 s).
void Xdo(const std::string& args);
// Saves what a window shows as a PNG (ImageMagick's import); false when no file was written.
bool Screenshot(unsigned long window, const std::string& path);
