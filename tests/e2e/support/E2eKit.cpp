// Helpers of the end-to-end tests.
#include "E2eKit.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

namespace e2e
{
namespace
{

// The pixels of a PNG's rectangle as "r g b" triples, read through ImageMagick.
std::vector<int> Pixels(const std::string& png, int x, int y, int w, int h)
{
    // The bytes come row by row, three to a pixel, so a 16x230 crop gives 3680 pixels and 11040
    // values. When convert fails it prints no pixels and its message is dropped: the list is then
    // empty, and the callers must cope with that.
    const std::string out =
        Shell("convert '" + png + "' -crop " + std::to_string(w) + "x" + std::to_string(h) + "+" +
              std::to_string(x) + "+" + std::to_string(y) + " +repage -depth 8 rgb:- 2>/dev/null");
    std::vector<int> v;
    // Read as unsigned: where char is signed, a channel of 200 would turn into -56 and miss every
    // colour bound.
    for (unsigned char c : out)
        v.push_back(c);
    return v;
}

// The environment of a program with its own user folders.
std::vector<std::string> UserEnvironment(const std::string& user_folder, const std::vector<std::string>& more)
{
    std::vector<std::string> extra = {"XDG_DATA_HOME=" + user_folder + "/data",
                                      "XDG_CONFIG_HOME=" + user_folder + "/config",
                                      "XDG_STATE_HOME=" + user_folder + "/state"};
    // Added only when the caller's own environment names no driver, so a run with real sound stays
    // possible.
    if (!std::getenv("SDL_AUDIODRIVER")) extra.push_back("SDL_AUDIODRIVER=dummy");
    extra.insert(extra.end(), more.begin(), more.end());
    return EnvironmentWith(
        {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_STATE_HOME", "QX_SCRIPTED_DRAWS", "QX_TODAY"}, extra);
}

// Focuses the window, then runs "xdotool ARGS".
void XdoOn(unsigned long window, const std::string& args)
{
    // Focus comes first because xdotool sends keys to the focused window when no window is named,
    // as in Key.
    XdoFocus(window);
    Xdo(args);
}

} // namespace

std::string TempFolder()
{
    const char* base = std::getenv("TMPDIR");
    std::string templ = std::string(base && *base ? base : "/tmp") + "/qx-e2e-XXXXXX";
    std::vector<char> buf(templ.begin(), templ.end());
    buf.push_back(0);
    // mkdtemp writes the folder's final name over the six X's, hence the writable, null-terminated
    // copy. Failure gives "".
    return ::mkdtemp(buf.data()) ? std::string(buf.data()) : std::string();
}

void RemoveFolder(const std::string& path)
{
    // The length check makes an empty path, left by a failed or skipped set-up, and "/tmp/" (5
    // characters) do nothing.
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

Program::Program(const std::string& path, const std::string& user_folder,
                 const std::vector<std::string>& extra)
    : ChildProgram(path, UserEnvironment(user_folder, extra))
{
    // Generous: on a machine running the whole suite in parallel the first window can take a while.
    default_timeout_ms = 60000;
}

void Click(unsigned long window, int x, int y)
{
    XdoOn(window, "mousemove --window " + std::to_string(window) + " " + std::to_string(x) + " " +
                      std::to_string(y) + " sleep 0.15 mousedown 1 sleep 0.15 mouseup 1");
}

void Key(unsigned long window, const std::string& key)
{
    XdoOn(window, "keydown " + key + " sleep 0.15 keyup " + key);
}

int CountPixels(const std::string& png, int x, int y, int w, int h, int rmin, int rmax, int gmin, int gmax,
                int bmin, int bmax)
{
    const std::vector<int> p = Pixels(png, x, y, w, h);
    int n = 0;
    // Adding to i rather than subtracting from the size keeps an empty list from wrapping round,
    // and an incomplete last triple is ignored.
    for (size_t i = 0; i + 2 < p.size(); i += 3)
        if (p[i] >= rmin && p[i] <= rmax && p[i + 1] >= gmin && p[i + 1] <= gmax && p[i + 2] >= bmin &&
            p[i + 2] <= bmax)
            ++n;
    return n;
}

double MeanBrightness(const std::string& png, int x, int y, int w, int h)
{
    const std::vector<int> p = Pixels(png, x, y, w, h);
    // No real mean is negative, so -1 marks a picture that gave no pixels.
    if (p.empty()) return -1.0;
    double sum = 0;
    // The three channels weigh the same: pure red (255, 0, 0) has a brightness of 85.
    for (int v : p)
        sum += v;
    return sum / (double)p.size();
}

} // namespace e2e
