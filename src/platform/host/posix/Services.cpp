// The services registry, the POSIX host info and clock, and the HID shim for the Control keys.
#include <pwd.h>
#include <stdlib.h>
#include <sys/statvfs.h>
#include <sys/syscall.h>
#include <sys/sysinfo.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cpuid.h>
#include <deque>
#include <mutex>

#include "platform/host/Host.h"

namespace host
{
namespace
{

// System facts from POSIX and /proc.
class PosixInfo final : public HostInfo
{
  public:
    // A fixed answer, not a query; Gestalt returns the same number for "sysv", so both routes
    // agree.
    uint16_t SystemVersionBCD() override { return 0x1049; }
    bool MoviesAvailable() override { return true; }
    std::optional<bool> VolumeReadOnly(const std::string& path) override
    {
        struct statvfs sv;
        // A failed call, for example on a path that does not exist, gives nullopt, so the caller
        // can tell "unknown" from "writable".
        if (::statvfs(path.c_str(), &sv) != 0) return std::nullopt;
        return (sv.f_flag & ST_RDONLY) != 0;
    }
    std::optional<std::string> ExecutablePath() override
    {
        // With a null buffer realpath allocates the result, so it has to be freed once it is
        // copied into the string.
        char* p = ::realpath("/proc/self/exe", nullptr);
        if (!p) return std::nullopt;
        std::string s(p);
        ::free(p);
        return s;
    }
    std::optional<std::string> Env(const char* name) override
    {
        const char* v = ::getenv(name);
        if (!v) return std::nullopt;
        return std::string(v);
    }
    std::optional<std::string> HomeDir() override
    {
        // HOME counts only when it is an absolute path; an unset, empty or relative value falls
        // through to the password database.
        if (const char* h = ::getenv("HOME"); h && *h == '/') return std::string(h);
        struct passwd pw, *res = nullptr;
        char buf[4096];
        // getpwuid_r also returns 0 when the user has no entry and then leaves res null, hence
        // both tests. pw_dir points into buf, so it is copied before returning.
        if (::getpwuid_r(::getuid(), &pw, buf, sizeof buf, &res) == 0 && res && res->pw_dir)
            return std::string(res->pw_dir);
        return std::nullopt;
    }
    // On Linux the main thread's thread id equals the process id.
    bool IsMainThread() override { return ::syscall(SYS_gettid) == ::getpid(); }
    std::optional<uint32_t> Gestalt(uint32_t selector) override
    {
        if (selector == FourCC("sysv")) return SystemVersionBCD();
        if (selector == FourCC("x86f"))
        {
            unsigned a, b, c, d;
            // CPUID leaf 1 puts the processor feature flags in EDX, which is the answer here.
            if (!__get_cpuid(1, &a, &b, &c, &d)) return std::nullopt;
            return d;
        }
        if (selector == FourCC("ram ") || selector == FourCC("lram"))
        {
            struct sysinfo si;
            if (::sysinfo(&si) != 0) return std::nullopt;
            // totalram counts units of mem_unit bytes, so the product is formed in 64 bits and
            // then capped: 8 GiB is 0x200000000 and reports 0xFFFFFFFF, where plain truncation
            // would give 0.
            unsigned long long total = (unsigned long long)si.totalram * si.mem_unit;
            return total > 0xFFFFFFFFull ? 0xFFFFFFFFu : uint32_t(total);
        }
        return std::nullopt;
    }
};

// A monotonic clock whose origin is its first reading.
class PosixClockImpl final : public Clock
{
  public:
    uint64_t Microseconds() override
    {
        const uint64_t now = Raw();
        // The first call stores its own reading as the origin and so returns 0.
        std::call_once(once_, [&] { origin_ = now; });
        return now - origin_;
    }
    void SleepUntil(uint64_t us) override
    {
        // Called only to fix the origin. Without it a first call would add us to 0 and get a
        // moment near the start of the monotonic clock, long past.
        Microseconds();
        const uint64_t abs = origin_ + us;
        struct timespec ts;
        ts.tv_sec = time_t(abs / 1000000);
        ts.tv_nsec = long(abs % 1000000) * 1000;
        // The deadline is absolute, so resuming after a signal does not lengthen the sleep, and a
        // moment already past returns at once.
        while (::clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &ts, nullptr) == EINTR)
        {
        }
    }

  private:
    static uint64_t Raw()
    {
        struct timespec ts;
        ::clock_gettime(CLOCK_MONOTONIC, &ts);
        return uint64_t(ts.tv_sec) * 1000000u + uint64_t(ts.tv_nsec) / 1000u;
    }
    std::once_flag once_;
    uint64_t origin_ = 0;
};

// The installed services.
Services& Registry()
{
    // Built on first use, so the two defaults exist whatever order static objects are initialised
    // in.
    static Services s{nullptr, nullptr, nullptr, nullptr, &PosixHostInfo(), &PosixClock()};
    return s;
}

} // namespace

HostInfo& PosixHostInfo()
{
    static PosixInfo info;
    return info;
}

Clock& PosixClock()
{
    static PosixClockImpl clock;
    return clock;
}

Services& Get()
{
    return Registry();
}

namespace
{
int sAlertDepth = 0;                  // nested alerts up
unsigned sAlertGeneration = 0;        // alerts closed so far
std::string sAlertTitle = "Quandrix"; // title of alerts without detail
} // namespace

// Calls nest: up, up, down leaves depth 1, so AlertUp stays true while the generation has already
// risen by one. A surplus "down" changes neither count.
void SetAlertUp(bool up)
{
    if (up)
    {
        ++sAlertDepth;
    }
    else if (sAlertDepth > 0)
    {
        --sAlertDepth;
        ++sAlertGeneration;
    }
}

bool AlertUp()
{
    return sAlertDepth > 0;
}

unsigned AlertGeneration()
{
    return sAlertGeneration;
}

void SetAlertTitle(const std::string& title)
{
    sAlertTitle = title;
}

const std::string& AlertTitle()
{
    return sAlertTitle;
}

void Install(const Services& s)
{
    Services& r = Registry();
    // Replaces the whole set: a service left null in s is dropped, not kept from the earlier
    // installation. Only pointers are stored, so the objects must outlive their use here.
    r = s;
    if (!r.host) r.host = &PosixHostInfo();
    if (!r.clock) r.clock = &PosixClock();
}

} // namespace host

namespace hidshim
{

// The one keyboard: the eight modifier elements and the event queue.
struct Device
{
    uint32_t primaryUsage = 6;  // keyboard
    Element elements[8];        // usages 224..231 of page 7
    bool queued[8] = {};        // which elements feed the queue
    std::deque<HidEvent> queue; // oldest first
};

namespace
{
// Not recursive, so a function holding it must not call another one that locks it.
std::mutex gLock;               // guards the device and queue (Inject may come from any thread)
bool gPresent = true;           // whether a keyboard exists
Device* gDevice = nullptr;      // the built device list (one device), null when not built
constexpr size_t kDepth = 50;   // queue depth
constexpr uint32_t kButton = 2; // element and event type of a key
} // namespace

// Both arguments are ignored. A repeated call keeps the existing device with its queue and flags.
bool HIDBuildDeviceList(uint32_t, uint32_t)
{
    std::lock_guard<std::mutex> g(gLock);
    if (!gPresent) return false;
    if (!gDevice)
    {
        gDevice = new Device;
        // The cookie equals the usage, so a queued event names its key directly: 224 is left
        // Control, 228 right Control.
        for (uint32_t i = 0; i < 8; ++i)
            gDevice->elements[i] = Element{kButton, 224 + i, 7, 224 + i};
    }
    return true;
}

Device* HIDGetFirstDevice()
{
    std::lock_guard<std::mutex> g(gLock);
    return gDevice;
}

Device* HIDGetNextDevice(Device*)
{
    return nullptr;
}

uint32_t HIDPrimaryUsage(Device* d)
{
    return d ? d->primaryUsage : 0;
}

Element* HIDGetFirstDeviceElement(Device* d, uint32_t typeMask)
{
    // The mask holds one bit per type: type 2 is matched by bit value 4, not by 2.
    if (!d || !(typeMask & (1u << kButton))) return nullptr;
    return &d->elements[0];
}

Element* HIDGetNextDeviceElement(Element* e, uint32_t typeMask)
{
    std::lock_guard<std::mutex> g(gLock);
    if (!e || !gDevice || !(typeMask & (1u << kButton))) return nullptr;
    const ptrdiff_t i = e - gDevice->elements;
    // Index 7 is the last element, so it has no successor.
    if (i < 0 || i >= 7) return nullptr;
    return &gDevice->elements[i + 1];
}

bool HIDQueueElement(Device* d, Element* e)
{
    std::lock_guard<std::mutex> g(gLock);
    if (!d || !e) return false;
    // The element's position in the device's array selects its flag: usage 228 is index 4. Only
    // the flag is set here; until then Inject discards that key's transitions.
    const ptrdiff_t i = e - d->elements;
    if (i < 0 || i >= 8) return false;
    d->queued[i] = true;
    return true;
}

bool HIDGetEvent(Device* d, HidEvent* out)
{
    std::lock_guard<std::mutex> g(gLock);
    if (!d || !out || d->queue.empty()) return false;
    *out = d->queue.front();
    d->queue.pop_front();
    return true;
}

void HIDReleaseAllDeviceQueues()
{
    std::lock_guard<std::mutex> g(gLock);
    // The device itself survives, but its elements must be queued again before Inject records
    // anything.
    if (!gDevice) return;
    gDevice->queue.clear();
    for (bool& q : gDevice->queued)
        q = false;
}

void HIDReleaseDeviceList()
{
    std::lock_guard<std::mutex> g(gLock);
    // Ends the life of the device, its elements and its queue together, so pointers obtained from
    // the list must not be used afterwards.
    delete gDevice;
    gDevice = nullptr;
}

void Inject(uint32_t usage, bool down)
{
    std::lock_guard<std::mutex> g(gLock);
    // The range is checked before the subtraction, since a usage below 224 would wrap to a huge
    // index.
    if (!gDevice || usage < 224 || usage > 231 || !gDevice->queued[usage - 224]) return;
    // At 50 waiting events the oldest goes, so the latest key state still reaches the reader.
    if (gDevice->queue.size() >= kDepth) gDevice->queue.pop_front();
    gDevice->queue.push_back(HidEvent{kButton, usage, down ? 1 : 0});
}

void SetKeyboardPresent(bool present)
{
    std::lock_guard<std::mutex> g(gLock);
    // Takes effect at the next HIDBuildDeviceList; a device already built stays in place.
    gPresent = present;
}

} // namespace hidshim
