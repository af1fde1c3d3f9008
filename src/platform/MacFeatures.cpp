// System and processor queries over the host's facts, /proc and sysfs.
#include "platform/MacFeatures.h"

#include <sys/sysinfo.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "platform/MacTools.h"
#include "platform/MacTypes.h"
#include "platform/host/Host.h"

namespace
{
// Answers questions about the system and processor from the host's Gestalt selectors, sysfs, /proc
// and sysinfo. The version and SSE answers are cached in the variables below, while clock speed
// and memory size are read anew on each call. A failed query shows up as false, 0 or a fixed
// default, depending on the function.
bool sVersionTested = false; // the version was asked
uint16_t sVersion = 0;       // its answer
int sSSE = -1;               // -1 unknown, else the answer

// CPU frequency in MHz from sysfs or /proc/cpuinfo; 0 when unknown.
unsigned CpuMHz()
{
    std::ifstream f("/sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq");
    unsigned long khz = 0;
    // The file holds kHz, so 3400000 gives 3400; /proc/cpuinfo is read only when this yields
    // nothing.
    if (f >> khz && khz > 0) return unsigned(khz / 1000);
    std::ifstream c("/proc/cpuinfo");
    std::string line;
    while (std::getline(c, line))
    {
        if (line.compare(0, 7, "cpu MHz") != 0) continue;
        const size_t colon = line.find(':');
        if (colon == std::string::npos) continue;
        const double mhz = std::strtod(line.c_str() + colon + 1, nullptr);
        if (mhz > 0) return unsigned(mhz);
    }
    return 0;
}
} // namespace

namespace MacFeatures
{

uint16_t GetSystemVersion()
{
    if (!sVersionTested)
    {
        // Set before asking, so a failed query is remembered too and yields 0 until ResetForTests.
        sVersionTested = true;
        std::optional<uint32_t> v = host::Get().host->Gestalt(FourCC("sysv"));
        sVersion = v ? uint16_t(*v) : 0;
    }
    return sVersion;
}

void GetSystemVersion(int& major, int& minor, int& bugFix)
{
    const uint16_t v = GetSystemVersion();
    // For 0x1049 the high byte 0x10 is read as BCD and gives 10, then the digits 4 and 9 follow.
    major = MacTools::BCDToByte(uint8_t(v >> 8));
    minor = (v >> 4) & 0x0F;
    bugFix = v & 0x0F;
}

bool HasGestaltAttribute(uint32_t selector, int bit)
{
    std::optional<uint32_t> v = host::Get().host->Gestalt(selector);
    // The mask keeps the shift within 32 bits, so bit 33 tests bit 1.
    return v && ((*v >> (unsigned(bit) & 31u)) & 1u);
}

bool HasGestaltSelector(uint32_t selector)
{
    return host::Get().host->Gestalt(selector).has_value();
}

bool GetHardwareValue(int name, unsigned& value)
{
    if (name == 1)
    {
        const unsigned mhz = CpuMHz();
        if (!mhz) return false;
        value = mhz;
        return true;
    }
    if (name == 2)
    {
        struct sysinfo si;
        if (::sysinfo(&si) != 0) return false;
        const unsigned long long total = (unsigned long long)si.totalram * si.mem_unit;
        // 8 GB is reported as 0xFFFFFFFF, whereas GetMemorySizeInMB shifts the 64-bit product and
        // returns 8192.
        value = total > 0xFFFFFFFFull ? 0xFFFFFFFFu : unsigned(total);
        return true;
    }
    // An unknown name or a failed query leaves value untouched.
    return false;
}

bool IsSSEAvailable()
{
    if (sSSE < 0) sSSE = HasGestaltAttribute(FourCC("x86f"), 25) ? 1 : 0;
    return sSSE == 1;
}

bool IsAltiVecAvailable()
{
    return HasGestaltAttribute(FourCC("ppcf"), 4);
}

float GetCPUSpeedInGHz()
{
    const unsigned mhz = CpuMHz();
    return float((mhz ? mhz : 800) / 1000.0);
}

uint32_t GetMemorySizeInMB()
{
    struct sysinfo si;
    if (::sysinfo(&si) != 0) return 128;
    return uint32_t(((unsigned long long)si.totalram * si.mem_unit) >> 20);
}

void ResetForTests()
{
    sVersionTested = false;
    sVersion = 0;
    sSSE = -1;
}

} // namespace MacFeatures
