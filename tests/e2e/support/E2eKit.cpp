// Helpers of the end-to-end tests.
#include "E2eKit.h"

#include <X11/Xlib.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

extern char** environ;

namespace e2e
{
namespace
{

// The libX11 calls the close request needs, loaded once.
struct X11
{
    Display* (*OpenDisplay)(const char*) = nullptr;
    Atom (*InternAtom)(Display*, const char*, Bool) = nullptr;
    Status (*SendEvent)(Display*, Window, Bool, long, XEvent*) = nullptr;
    int (*Sync)(Display*, Bool) = nullptr;
    Display* dpy = nullptr;
    X11()
    {
        void* lib = ::dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
        if (!lib) return;
        OpenDisplay = reinterpret_cast<decltype(OpenDisplay)>(::dlsym(lib, "XOpenDisplay"));
        InternAtom = reinterpret_cast<decltype(InternAtom)>(::dlsym(lib, "XInternAtom"));
        SendEvent = reinterpret_cast<decltype(SendEvent)>(::dlsym(lib, "XSendEvent"));
        Sync = reinterpret_cast<decltype(Sync)>(::dlsym(lib, "XSync"));
        if (OpenDisplay) dpy = OpenDisplay(nullptr);
    }
    bool Ok() const { return dpy && InternAtom && SendEvent && Sync; }
};

X11& X()
{
    static X11 x;
    return x;
}

// The pixels of a PNG's rectangle as "r g b" triples, read through ImageMagick.
std::vector<int> Pixels(const std::string& png, int x, int y, int w, int h)
{
    const std::string out =
        Shell("convert '" + png + "' -crop " + std::to_string(w) + "x" + std::to_string(h) + "+" +
              std::to_string(x) + "+" + std::to_string(y) + " +repage -depth 8 rgb:- 2>/dev/null");
    std::vector<int> v;
    for (unsigned char c : out)
        v.push_back(c);
    return v;
}

} // namespace

InputLock::InputLock()
{
    std::string name = std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "none";
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    fd_ = ::open(("/tmp/qx-xinput-" + name + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd_ >= 0) ::flock(fd_, LOCK_EX);
}

InputLock::~InputLock()
{
    if (fd_ < 0) return;
    ::flock(fd_, LOCK_UN);
    ::close(fd_);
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
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0)
        out.append(buf, n);
    ::pclose(p);
    return out;
}

std::string TempFolder()
{
    const char* base = std::getenv("TMPDIR");
    std::string templ = std::string(base && *base ? base : "/tmp") + "/qx-e2e-XXXXXX";
    std::vector<char> buf(templ.begin(), templ.end());
    buf.push_back(0);
    return ::mkdtemp(buf.data()) ? std::string(buf.data()) : std::string();
}

void RemoveFolder(const std::string& path)
{
    if (path.size() > 5) Shell("rm -rf '" + path + "'");
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

bool Exists(const std::string& path)
{
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

Program::Program(const std::string& path, const std::string& user_folder)
{
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
    {
        const std::string s = *e;
        if (s.rfind("XDG_DATA_HOME=", 0) == 0 || s.rfind("XDG_CONFIG_HOME=", 0) == 0) continue;
        env.push_back(s);
    }
    env.push_back("XDG_DATA_HOME=" + user_folder + "/data");
    env.push_back("XDG_CONFIG_HOME=" + user_folder + "/config");
    if (!std::getenv("SDL_AUDIODRIVER")) env.push_back("SDL_AUDIODRIVER=dummy");
    std::vector<char*> envp;
    for (std::string& s : env)
        envp.push_back(s.data());
    envp.push_back(nullptr);
    char* argv[] = {const_cast<char*>(path.c_str()), nullptr};
    if (::posix_spawn(&pid, path.c_str(), nullptr, nullptr, argv, envp.data()) != 0) pid = -1;
}

Program::~Program()
{
    if (pid > 0)
    {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
    }
}

unsigned long Program::Window(int timeout_ms)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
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

int Program::Wait(int timeout_ms)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    while (pid > 0 && std::chrono::steady_clock::now() < end)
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

bool Program::Running()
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

bool SendCloseRequest(unsigned long window)
{
    X11& x = X();
    if (!x.Ok()) return false;
    XEvent ev{};
    ev.xclient.type = ClientMessage;
    ev.xclient.window = window;
    ev.xclient.message_type = x.InternAtom(x.dpy, "WM_PROTOCOLS", False);
    ev.xclient.format = 32;
    ev.xclient.data.l[0] = long(x.InternAtom(x.dpy, "WM_DELETE_WINDOW", False));
    ev.xclient.data.l[1] = CurrentTime;
    const Status s = x.SendEvent(x.dpy, window, False, NoEventMask, &ev);
    x.Sync(x.dpy, False);
    return s != 0;
}

void Xdo(unsigned long window, const std::string& args)
{
    Shell("timeout 5 xdotool windowfocus --sync " + std::to_string(window) + " 2>/dev/null");
    Shell("timeout 10 xdotool " + args + " 2>/dev/null");
}

void Click(unsigned long window, int x, int y)
{
    Xdo(window, "mousemove --window " + std::to_string(window) + " " + std::to_string(x) + " " +
                    std::to_string(y) + " sleep 0.15 mousedown 1 sleep 0.15 mouseup 1");
}

void Key(unsigned long window, const std::string& key)
{
    Xdo(window, "keydown " + key + " sleep 0.15 keyup " + key);
}

bool Screenshot(unsigned long window, const std::string& path)
{
    Shell("import -window " + std::to_string(window) + " '" + path + "' 2>/dev/null");
    return Exists(path);
}

int CountPixels(const std::string& png, int x, int y, int w, int h, int rmin, int rmax, int gmin, int gmax,
                int bmin, int bmax)
{
    const std::vector<int> p = Pixels(png, x, y, w, h);
    int n = 0;
    for (size_t i = 0; i + 2 < p.size(); i += 3)
        if (p[i] >= rmin && p[i] <= rmax && p[i + 1] >= gmin && p[i + 1] <= gmax && p[i + 2] >= bmin &&
            p[i + 2] <= bmax)
            ++n;
    return n;
}

double MeanBrightness(const std::string& png, int x, int y, int w, int h)
{
    const std::vector<int> p = Pixels(png, x, y, w, h);
    if (p.empty()) return -1.0;
    double sum = 0;
    for (int v : p)
        sum += v;
    return sum / (double)p.size();
}

} // namespace e2e
