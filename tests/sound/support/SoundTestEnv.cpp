// Shared helpers of the sound tests.
#include "SoundTestEnv.h"

#include <dirent.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "../../../tools/synth/OggWriter.h"
#include "engine/FileSys.h"
#include "sound/Audio.h"
#include "sound/SoundEngine.h"

namespace sndtest
{

namespace
{
// Lets a test drive the real mixer by hand and inspect what it plays. UseManualDevice installs
// MakeManual as the device factory; when the mixer is next built, MakeManual notes the new device
// in g_device, through which Pump then pulls frames. EndMixer undoes this and must run before the
// noted device is forgotten. The other helpers prepare input files and measure the captured sound.
pcm_out::ManualDevice* g_device = nullptr; // the device the current mixer got

// The caller gets ownership; g_device is a borrowed pointer that is good only as long as the mixer
// keeps the device.
std::unique_ptr<pcm_out::Device> MakeManual()
{
    auto dev = std::make_unique<pcm_out::ManualDevice>();
    g_device = dev.get();
    return dev;
}
} // namespace

TempDir::TempDir()
{
    char tmpl[] = "/tmp/qx-sound-XXXXXX";
    char* p = mkdtemp(tmpl);
    // If no folder can be made, path falls back to /tmp itself, which the destructor must then
    // leave in place.
    path = p ? p : "/tmp";
}

TempDir::~TempDir()
{
    // The error code form does not throw on a file system error, which matters inside a
    // destructor.
    std::error_code ec;
    if (path != "/tmp") std::filesystem::remove_all(path, ec);
}

bool WriteTone(const std::string& path, double hz, long frames, int channels, int rate, float amp)
{
    std::vector<float> pcm;
    pcm.reserve(static_cast<size_t>(frames * channels));
    for (long i = 0; i < frames; ++i)
    {
        float v =
            static_cast<float>(amp * std::sin(2 * 3.14159265358979 * hz * static_cast<double>(i) / rate));
        for (int c = 0; c < channels; ++c)
            pcm.push_back(v);
    }
    return WriteOgg(path, pcm, channels, rate);
}

bool WriteOgg(const std::string& path, const std::vector<float>& interleaved, int channels, int rate)
{
    std::string why;
    return WriteOggVorbis(path, interleaved, channels, rate, 0.4f, &why);
}

bool WriteBytes(const std::string& path, const std::string& bytes)
{
    // Binary mode keeps the bytes as given. If the file cannot be opened, the write does nothing
    // and the result is false.
    std::ofstream f(path, std::ios::binary);
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(f);
}

std::string ReadBytes(const std::string& path)
{
    std::ifstream f(path, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    // A file that cannot be opened gives an empty string, just like an empty file.
    return ss.str();
}

bool InitFiles(const std::vector<std::pair<std::string, std::string>>& files)
{
    // Labels and paths go into the XML as they are, so they must not contain quotes, ampersands or
    // angle brackets.
    std::string text = "<startup><group>";
    for (const auto& [label, path] : files)
        text += "<file label=\"" + label + "\" path=\"" + path + "\"/>";
    text += "</group></startup>";
    return FILESYS.InitFromText(text.c_str(), "test-startup.xml");
}

void UseManualDevice()
{
    RearmSoundEngine();
    g_device = nullptr;
    pcm_out::set_device_factory(&MakeManual);
}

pcm_out::ManualDevice* Device()
{
    // Asks whether the engine exists first, so a pointer left from an earlier mixer is not handed
    // out.
    return GetSoundEngineIfBuilt() ? g_device : nullptr;
}

std::vector<float> Pump(int frames)
{
    std::vector<float> out;
    if (auto* d = Device())
        d->pump(frames, &out);
    else
        out.assign(static_cast<size_t>(frames) * 2, 0.0f);
    return out;
}

void EndMixer()
{
    ReleaseSoundEngine();
    pcm_out::set_device_factory(nullptr);
    g_device = nullptr;
}

double Goertzel(const std::vector<float>& x, size_t first, size_t frames, int ch, double hz, int rate)
{
    // A two-term recurrence tuned to hz; s1 and s2 are its last two states. Choose a window of
    // whole cycles, such as 440 Hz over 4410 frames at 44100, which is 44 cycles. frames must not
    // be 0, as the result is divided by it.
    double w = 2 * 3.14159265358979 * hz / rate, c = 2 * std::cos(w);
    double s1 = 0, s2 = 0;
    for (size_t i = 0; i < frames && (first + i) * 2 + ch < x.size(); ++i)
    {
        double s = x[(first + i) * 2 + static_cast<size_t>(ch)] + c * s1 - s2;
        s2 = s1;
        s1 = s;
    }
    double power = s1 * s1 + s2 * s2 - c * s1 * s2;
    // A full-scale sine of amplitude A gives power (A * frames / 2)^2.
    return std::sqrt(power) / (frames / 2.0);
}

float PeakOf(const std::vector<float>& x, size_t first, size_t frames)
{
    float p = 0.0f;
    // Looks at both channels together. A range that starts past the end gives 0.
    for (size_t i = first * 2; i < (first + frames) * 2 && i < x.size(); ++i)
        p = std::max(p, std::fabs(x[i]));
    return p;
}

int CountOpenFds()
{
    // The count takes in the two dot entries and the descriptor that opendir itself uses, so
    // compare two counts instead of reading one alone.
    int n = 0;
    if (DIR* d = opendir("/proc/self/fd"))
    {
        while (readdir(d))
            ++n;
        closedir(d);
    }
    return n;
}

} // namespace sndtest
