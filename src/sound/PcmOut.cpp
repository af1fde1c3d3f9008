// Output devices: SDL2, null (real-time pacing, output discarded) and manual (tests).
#include "sound/PcmOut.h"

#include <SDL.h>

#include "engine/GuiLog.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <system_error>
#include <thread>

namespace pcm_out
{

namespace
{

// Seconds of a steady clock, for load measurement.
double now_seconds()
{
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// What the SDL callback reads; allocated before the device is opened.
struct SdlShared
{
    RenderFn fn = nullptr;         // render function while started
    void* ctx = nullptr;           // its context
    int rate = 44100;              // frames per second, for the load figure
    std::atomic<float> load{0.0f}; // last render time / slice time
};

// SDL's callback: render the slice, or silence when not started.
void SdlCallback(void* user, Uint8* stream, int len)
{
    auto* shared = static_cast<SdlShared*>(user);
    int frames = len / static_cast<int>(sizeof(float) * 2);
    if (!shared->fn)
    {
        SDL_memset(stream, 0, static_cast<size_t>(len));
        return;
    }
    double t0 = now_seconds();
    shared->fn(shared->ctx, reinterpret_cast<float*>(stream), frames);
    double spent = now_seconds() - t0;
    shared->load.store(static_cast<float>(spent / (static_cast<double>(frames) / shared->rate)));
}

// Output through SDL_OpenAudioDevice: float stereo, SDL converting to the hardware's format.
class SdlDevice : public Device
{
  public:
    SdlDevice(SDL_AudioDeviceID id, std::unique_ptr<SdlShared> shared, const Format& fmt, std::string name)
        : id_(id), shared_(std::move(shared)), fmt_(fmt), name_(std::move(name))
    {
    }
    ~SdlDevice() override
    {
        stop();
        SDL_CloseAudioDevice(id_);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    Format format() const override { return fmt_; }
    const char* name() const override { return name_.c_str(); }
    bool start(RenderFn fn, void* ctx) override
    {
        SDL_LockAudioDevice(id_);
        shared_->fn = fn;
        shared_->ctx = ctx;
        SDL_UnlockAudioDevice(id_);
        SDL_PauseAudioDevice(id_, 0);
        return true;
    }
    void stop() override
    {
        SDL_PauseAudioDevice(id_, 1);
        // Taking the device lock waits for a callback that is running now.
        SDL_LockAudioDevice(id_);
        shared_->fn = nullptr;
        shared_->ctx = nullptr;
        SDL_UnlockAudioDevice(id_);
    }
    float cpu_load() const override { return shared_->load.load(); }

  private:
    SDL_AudioDeviceID id_;              // the opened device
    std::unique_ptr<SdlShared> shared_; // what the callback reads
    Format fmt_;                        // float stereo 44.1 kHz
    std::string name_;                  // driver name
};

// Renders on a thread of its own at real-time pace; the audio goes nowhere.
class NullDevice : public Device
{
  public:
    explicit NullDevice(const Format& fmt) : fmt_(fmt), buffer_(static_cast<size_t>(fmt.frames_per_slice) * 2)
    {
    }
    ~NullDevice() override { stop(); }
    Format format() const override { return fmt_; }
    const char* name() const override { return "Null Audio"; }
    bool start(RenderFn fn, void* ctx) override
    {
        stop();
        fn_ = fn;
        ctx_ = ctx;
        quit_ = false;
        try
        {
            thread_ = std::thread([this] { Loop(); });
        }
        catch (const std::system_error&)
        {
            fn_ = nullptr;
            ctx_ = nullptr;
            return false;
        }
        return true;
    }
    void stop() override
    {
        if (!thread_.joinable()) return;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            quit_ = true;
        }
        wake_.notify_all();
        thread_.join();
        fn_ = nullptr;
    }
    float cpu_load() const override { return load_.load(); }

  private:
    // Renders one slice per slice period until stopped.
    void Loop()
    {
        using clock = std::chrono::steady_clock;
        const auto period = std::chrono::duration_cast<clock::duration>(
            std::chrono::duration<double>(static_cast<double>(fmt_.frames_per_slice) / fmt_.rate));
        auto next = clock::now();
        std::unique_lock<std::mutex> lock(mutex_);
        while (!quit_)
        {
            lock.unlock();
            double t0 = now_seconds();
            fn_(ctx_, buffer_.data(), fmt_.frames_per_slice);
            load_.store(static_cast<float>((now_seconds() - t0) /
                                           (static_cast<double>(fmt_.frames_per_slice) / fmt_.rate)));
            next += period;
            lock.lock();
            wake_.wait_until(lock, next, [this] { return quit_; });
        }
    }

    Format fmt_;                    // what is "played"
    std::vector<float> buffer_;     // one slice, overwritten every time
    RenderFn fn_ = nullptr;         // render function
    void* ctx_ = nullptr;           // its context
    std::thread thread_;            // the pacing thread
    std::mutex mutex_;              // guards quit_
    std::condition_variable wake_;  // ends the wait at stop
    bool quit_ = false;             // set by stop
    std::atomic<float> load_{0.0f}; // last render time / slice time
};

std::unique_ptr<Device> (*g_factory)() = nullptr; // test seam for open_default
std::once_flag g_log_once;                        // the device failure is logged once

} // namespace

ManualDevice::ManualDevice(const Format& fmt) : fmt_(fmt) {}

bool ManualDevice::start(RenderFn fn, void* ctx)
{
    fn_ = fn;
    ctx_ = ctx;
    return true;
}

void ManualDevice::stop()
{
    fn_ = nullptr;
    ctx_ = nullptr;
}

void ManualDevice::pump(int frames, std::vector<float>* capture)
{
    std::vector<float> slice(static_cast<size_t>(fmt_.frames_per_slice) * 2);
    while (frames > 0)
    {
        int n = frames < fmt_.frames_per_slice ? frames : fmt_.frames_per_slice;
        if (fn_)
        {
            fn_(ctx_, slice.data(), n);
        }
        else
        {
            std::fill(slice.begin(), slice.end(), 0.0f);
        }
        if (capture) capture->insert(capture->end(), slice.begin(), slice.begin() + n * 2);
        frames -= n;
    }
}

std::unique_ptr<Device> open_sdl(const Format& fmt, std::string* why)
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
    {
        if (why) *why = SDL_GetError();
        return nullptr;
    }
    auto shared = std::make_unique<SdlShared>();
    SDL_AudioSpec want;
    SDL_zero(want);
    want.freq = fmt.rate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = static_cast<Uint16>(fmt.frames_per_slice);
    want.callback = &SdlCallback;
    want.userdata = shared.get();
    SDL_AudioSpec have;
    SDL_zero(have);
    // No changes allowed: SDL converts our float stereo to whatever the hardware wants.
    SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (id == 0)
    {
        if (why) *why = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Format got = fmt;
    got.channels = 2;
    got.rate = have.freq;
    got.frames_per_slice = have.samples;
    shared->rate = have.freq;
    const char* driver = SDL_GetCurrentAudioDriver();
    return std::make_unique<SdlDevice>(id, std::move(shared), got,
                                       std::string(driver ? driver : "Default Audio"));
}

std::unique_ptr<Device> open_null(const Format& fmt)
{
    return std::make_unique<NullDevice>(fmt);
}

std::unique_ptr<Device> open_default()
{
    if (g_factory)
    {
        if (auto dev = g_factory()) return dev;
    }
    Format fmt;
    std::string why;
    if (auto dev = open_sdl(fmt, &why)) return dev;
    std::call_once(g_log_once,
                   [&] { EngineLogf("Audio device not available: %s; sound is silent", why.c_str()); });
    return open_null(fmt);
}

void set_device_factory(std::unique_ptr<Device> (*factory)())
{
    g_factory = factory;
}

} // namespace pcm_out
