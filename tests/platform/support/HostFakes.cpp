// Test doubles of the host services (the platform tests install them; the program never links them).
#include "HostFakes.h"

#include <stdexcept>

namespace MacGlobals
{
// Declared here so that Dialogs::Show can record the lock count.
int32_t SystemLockCount();
}

namespace host::fake
{

// Hands out events in the order they were queued; out stays untouched when none is left.
bool Events::ReceiveNext(Event& out)
{
    if (queue.empty()) return false;
    out = queue.front();
    queue.pop_front();
    return true;
}

OSStatus Display::CreateWindow(int w, int h, std::string_view t)
{
    // Fails before any field changes, so an earlier window's state survives.
    if (failWindow) return -108;
    window = true;
    shown = false;
    width = w;
    height = h;
    title = std::string(t);
    return 0;
}

// The rectangle is ordered top, left, bottom, right: a 640x480 window at x 100, y 50 gives {50,
// 100, 530, 740}. Full screen reports its origin as 0, 0 but keeps x and y.
MacRect Display::WindowFrame()
{
    if (!window) return MacRect{0, 0, 0, 0};
    const int px = fullscreen ? 0 : x, py = fullscreen ? 0 : y;
    return MacRect{int16_t(py), int16_t(px), int16_t(py + height), int16_t(px + width)};
}

bool Display::EnterFullscreen(const DisplayMode& m)
{
    log.push_back("enter " + std::to_string(m.w) + "x" + std::to_string(m.h) + "@" + std::to_string(m.hz));
    fullscreen = true;
    width = m.w;
    height = m.h;
    return true;
}

// Width and height keep the full-screen mode's size until SetWindowSize is called.
void Display::LeaveFullscreen()
{
    log.push_back("leave");
    fullscreen = false;
}

bool Display::CreateContext(const PixelRequest& r)
{
    // Recorded before the refusals, so failed attempts are listed too. With failContexts at 2, the
    // third call is the first to reach the aux check.
    requests.push_back(r);
    if (failContexts > 0)
    {
        --failContexts;
        return false;
    }
    if (r.aux && refuseAux) return false;
    context = true;
    return true;
}

std::optional<int> Dialogs::Show(AlertIcon icon, std::string_view message, const std::string* detail,
                                 bool cancel)
{
    // Stored before the throw, so a test can still inspect an alert that threw.
    shown.push_back(Shown{icon, std::string(message), detail ? *detail : "", detail != nullptr, cancel,
                          MacGlobals::SystemLockCount()});
    if (throwOnShow) throw std::runtime_error("dialog failed");
    return answer;
}

std::optional<std::string> Info::Env(const char* name)
{
    auto it = env.find(name);
    if (it == env.end()) return std::nullopt;
    return it->second;
}

std::optional<uint32_t> Info::Gestalt(uint32_t selector)
{
    // Answered from version, so it agrees with SystemVersionBCD whatever the gestalt map holds.
    if (selector == FourCC("sysv")) return version;
    auto it = gestalt.find(selector);
    if (it == gestalt.end()) return std::nullopt;
    return it->second;
}

Kit::Kit()
{
    Services s;
    s.events = &events;
    s.display = &display;
    s.dialogs = &dialogs;
    s.cursor = &cursor;
    s.host = &info;
    s.clock = &clock;
    Install(s);
}

Kit::~Kit()
{
    // The installed services point at this object's members, so they are replaced before those
    // members are destroyed.
    Install(Services{});
}

} // namespace host::fake
