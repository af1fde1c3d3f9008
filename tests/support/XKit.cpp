// What the tests that run under an X server share.
#include "XKit.h"

#include <X11/Xlib.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

// Finds, focuses, closes and captures windows by two routes: shell tools whose output is parsed,
// and direct libX11 calls over one shared connection. The direct calls fetch that connection from
// X() and check CanSend or Ok before using its pointers, so a missing library or display ends in a
// failure value. Window ids are plain numbers that both routes accept. None of the functions takes
// the input lock itself, so a test that moves the focus or types holds an XInputLock around those
// calls.
extern char** environ;

namespace
{

// The few libX11 entry points the tests use, loaded once.
struct X11
{
    void* lib = nullptr;
    // These types repeat the Xlib prototypes by hand, and the casts below follow them through
    // decltype, so the compiler does not notice a wrong signature here.
    Display* (*OpenDisplay)(const char*) = nullptr;
    Atom (*InternAtom)(Display*, const char*, Bool) = nullptr;
    Status (*SendEvent)(Display*, Window, Bool, long, XEvent*) = nullptr;
    int (*Sync)(Display*, Bool) = nullptr;
    Window (*CreateSimpleWindow)(Display*, Window, int, int, unsigned, unsigned, unsigned, unsigned long,
                                 unsigned long) = nullptr;
    int (*MapWindow)(Display*, Window) = nullptr;
    int (*SetInputFocus)(Display*, Window, int, Time) = nullptr;
    int (*DestroyWindow)(Display*, Window) = nullptr;
    Bool (*TranslateCoordinates)(Display*, Window, Window, int, int, int*, int*, Window*) = nullptr;
    Display* dpy = nullptr;

    X11()
    {
        lib = ::dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
        // Without the library every pointer stays null, and dlsym gives null for a missing symbol;
        // CanSend and Ok cover both cases.
        if (!lib) return;
        OpenDisplay = reinterpret_cast<decltype(OpenDisplay)>(::dlsym(lib, "XOpenDisplay"));
        InternAtom = reinterpret_cast<decltype(InternAtom)>(::dlsym(lib, "XInternAtom"));
        SendEvent = reinterpret_cast<decltype(SendEvent)>(::dlsym(lib, "XSendEvent"));
        Sync = reinterpret_cast<decltype(Sync)>(::dlsym(lib, "XSync"));
        CreateSimpleWindow =
            reinterpret_cast<decltype(CreateSimpleWindow)>(::dlsym(lib, "XCreateSimpleWindow"));
        MapWindow = reinterpret_cast<decltype(MapWindow)>(::dlsym(lib, "XMapWindow"));
        SetInputFocus = reinterpret_cast<decltype(SetInputFocus)>(::dlsym(lib, "XSetInputFocus"));
        DestroyWindow = reinterpret_cast<decltype(DestroyWindow)>(::dlsym(lib, "XDestroyWindow"));
        TranslateCoordinates =
            reinterpret_cast<decltype(TranslateCoordinates)>(::dlsym(lib, "XTranslateCoordinates"));
        // A null name makes Xlib read DISPLAY. This happens once, at the first call of X(), so a
        // later change of the variable has no effect on the connection.
        if (OpenDisplay) dpy = OpenDisplay(nullptr);
    }
    // Enough for a close request.
    bool CanSend() const { return dpy && InternAtom && SendEvent && Sync; }
    // Enough for windows of our own and the focus as well.
    bool Ok() const { return CanSend() && CreateSimpleWindow && MapWindow && SetInputFocus; }
};

X11& X()
{
    static X11 x; // kept open for the process's life
    return x;
}

} // namespace

XInputLock::XInputLock()
{
    std::string name = std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "none";
    // Replacing everything but letters and digits keeps the name a single path component: ":99"
    // becomes "_99".
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    mFd = ::open(("/tmp/qx-xinput-" + name + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    // This blocks until the holder lets go. The lock belongs to the open file, so a second
    // XInputLock in the same process and on the same display would wait for the first one.
    // O_CLOEXEC keeps programs the test starts from inheriting the lock.
    if (mFd >= 0) ::flock(mFd, LOCK_EX);
}

XInputLock::~XInputLock()
{
    if (mFd < 0) return;
    ::flock(mFd, LOCK_UN);
    ::close(mFd);
}

bool HaveDisplay()
{
    const char* d = std::getenv("DISPLAY");
    return d && *d;
}

std::string Shell(const std::string& command)
{
    std::string out;
    FILE* p = ::popen(command.c_str(), "r");
    if (!p) return out;
    char buf[4096];
    size_t n;
    // Reading goes on until every holder of the pipe's write end has closed it, so a background
    // process that keeps standard output open delays the return.
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0)
        out.append(buf, n);
    ::pclose(p);
    return out;
}

int SpawnShell(const std::string& script)
{
    pid_t pid = -1;
    const char* argv[] = {"/bin/sh", "-c", script.c_str(), nullptr};
    if (::posix_spawn(&pid, "/bin/sh", nullptr, nullptr, const_cast<char**>(argv), environ) != 0) return -1;
    return pid;
}

int WaitShell(int pid)
{
    int status = 0;
    // waitpid takes 0 and negative ids as process groups or any child, so the -1 of a failed
    // SpawnShell must not reach it.
    if (pid <= 0 || ::waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

unsigned long FindWindow(const std::string& name, int timeoutMs)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (std::chrono::steady_clock::now() < end)
    {
        // xwininfo also lists windows whose names xdotool's search does not match (SDL's message boxes).
        const std::string out = Shell("xwininfo -root -tree 2>/dev/null | grep -F '\"" + name +
                                      "\":' | awk '{print $1}' | head -1");
        // Base 0 lets strtoul read ids with an 0x prefix, as xwininfo prints them; empty output
        // gives 0, and the search goes on.
        const unsigned long id = std::strtoul(out.c_str(), nullptr, 0);
        if (id) return id;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return 0;
}

unsigned long WindowOfProcess(pid_t pid, int timeoutMs)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    // A pid of -1, as a ChildProgram that did not start has, returns 0 at once instead of using up
    // the time.
    while (pid > 0 && std::chrono::steady_clock::now() < end)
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

bool SendCloseRequest(unsigned long window)
{
    X11& x = X();
    if (!x.CanSend()) return false;
    XEvent ev{};
    ev.xclient.type = ClientMessage;
    ev.xclient.window = window;
    ev.xclient.message_type = x.InternAtom(x.dpy, "WM_PROTOCOLS", False);
    // Format 32 means the data is read as longs: first the protocol's atom, then a timestamp.
    ev.xclient.format = 32;
    ev.xclient.data.l[0] = long(x.InternAtom(x.dpy, "WM_DELETE_WINDOW", False));
    ev.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the server delivers the event to the client that created the
    // window. The status only tells that the request could be encoded, not that the window closed.
    const Status s = x.SendEvent(x.dpy, window, False, NoEventMask, &ev);
    x.Sync(x.dpy, False);
    return s != 0;
}

unsigned long StealFocus()
{
    X11& x = X();
    if (!x.Ok()) return 0;
    const Window root = DefaultRootWindow(x.dpy);
    const Window w = x.CreateSimpleWindow(x.dpy, root, 0, 0, 50, 50, 0, 0, 0);
    x.MapWindow(x.dpy, w);
    x.Sync(x.dpy, False);
    // XSetInputFocus raises an error on a window that is not viewable yet, and a window manager
    // may map it some time after the request, hence the pause.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    x.SetInputFocus(x.dpy, w, RevertToParent, CurrentTime);
    x.Sync(x.dpy, False);
    return w;
}

bool FocusWindow(unsigned long window)
{
    X11& x = X();
    if (!x.Ok()) return false;
    x.SetInputFocus(x.dpy, window, RevertToParent, CurrentTime);
    x.Sync(x.dpy, False);
    // True means the request went out; the window may still not have the focus.
    return true;
}

void DestroyWindow(unsigned long window)
{
    X11& x = X();
    if (!x.Ok() || !x.DestroyWindow) return;
    x.DestroyWindow(x.dpy, window);
    x.Sync(x.dpy, False);
}

bool WindowOrigin(unsigned long window, int& ox, int& oy)
{
    X11& x = X();
    if (!x.Ok() || !x.TranslateCoordinates) return false;
    Window child;
    // Translating the window's own (0, 0) into root coordinates gives its position even when a
    // window manager has put it inside a frame.
    return x.TranslateCoordinates(x.dpy, window, DefaultRootWindow(x.dpy), 0, 0, &ox, &oy, &child);
}

void XdoFocus(unsigned long window)
{
    // The sync option waits for the focus to arrive, so the timeout is what ends the call if it
    // never does.
    Shell("timeout 5 xdotool windowfocus --sync " + std::to_string(window) + " 2>/dev/null");
}

void Xdo(const std::string& args)
{
    Shell("timeout 10 xdotool " + args + " 2>/dev/null");
}

bool Screenshot(unsigned long window, const std::string& path)
{
    // import can wait for ever on a window that is being remapped (a mode change): bound it, and
    // remove the last picture first so that a failed capture is never taken for a new one.
    ::unlink(path.c_str());
    Shell("timeout 15 import -window " + std::to_string(window) + " '" + path + "' 2>/dev/null");
    // Shell does not hand back the command's exit status, so the existence of the new file is the
    // sign of success.
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}
