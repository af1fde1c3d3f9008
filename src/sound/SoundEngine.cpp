// The mixer engine, its worker thread and the thread helpers.
#include "sound/SoundEngine.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <stdexcept>

#include "sound/MovieSound.h"
#include "sound/SoundObject.h"

// Mixes a fixed set of voices into one stereo device and services registered voices from a worker
// thread. The device calls RenderProc, which has the voices add themselves to a cleared buffer and
// then clips the sum. The worker's Execute walks registered_ under the thread mutex, the same lock
// that adding and removing voices takes. Shutdown must stop the device before the voices go and
// join the worker before the engine's members do, because this base destructor runs after the
// derived members are destroyed.
CThread::~CThread()
{
    Stop();
}

int CThread::Run(void* argument)
{
    // A body that has returned but was not joined still leaves thread_ joinable, and assigning
    // over a joinable std::thread would terminate the program.
    if (running_ || thread_.joinable()) return 0;
    argument_ = argument;
    // Set before the thread exists, as Execute may test IsRunning at once.
    running_ = true;
    try
    {
        thread_ = std::thread(
            [this]
            {
                Execute(argument_);
                running_ = false;
            });
    }
    catch (...)
    {
        running_ = false;
        return -1;
    }
    return 0;
}

void CThread::Stop()
{
    {
        // Changing the flag under wake_mutex_ keeps it from falling between Sleep's test and its
        // wait, where the wake-up would be lost and Stop would wait out the whole sleep.
        std::lock_guard<std::mutex> lock(wake_mutex_);
        running_ = false;
    }
    wake_.notify_all();
    // A thread cannot join itself, so a Stop from inside Execute just clears the flag.
    if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id()) thread_.join();
}

bool CThread::Sleep(int ms)
{
    std::unique_lock<std::mutex> lock(wake_mutex_);
    return !wake_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return !running_; });
}

int PreferredChannelCount(int layout_channels, bool readable)
{
    if (!readable) return 2;
    if (layout_channels < 4) return 2;
    if (layout_channels <= 5) return layout_channels;
    return 5;
}

int64_t ChannelLayoutTag(int channels)
{
    switch (channels)
    {
    case 2:
        return 0x650002;
    case 4:
        return 0x6C0004;
    case 5:
        return 0x760005;
    default:
        return -205;
    }
}

CSoundEngine::CSoundEngine(uint32_t bus_count, bool head_related, std::unique_ptr<pcm_out::Device> device)
    : bus_count_(bus_count), device_(std::move(device))
{
    if (!device_) device_ = pcm_out::open_default();
    pcm_out::Format fmt = device_->format();
    rate_ = fmt.rate > 0 ? fmt.rate : 44100;
    if (const char* n = device_->name())
    {
        std::strncpy(device_name_, n, sizeof(device_name_) - 1);
        device_name_[sizeof(device_name_) - 1] = 0;
    }
    buses_ = new CSampleSound*[bus_count_];
    // The buses exist before the device starts, because a render may arrive as soon as start is
    // called.
    for (uint32_t i = 0; i < bus_count_; ++i)
        buses_[i] = new CSampleSound(*this, i);
    // Our output is always stereo: equal-power panning (or head-related) for 3D voices.
    int channels = PreferredChannelCount(fmt.channels, true);
    if (channels < 3)
    {
        spatialization_ = head_related ? 2 : 0;
    }
    else
    {
        spatialization_ = 3;
    }
    render_flags_ = 4 | (head_related ? 1 : 0);
    doppler_ = 0;
    if (!device_->start(&CSoundEngine::RenderProc, this))
    {
        // Without a running device no voice would ever advance: no mixer at all is better, as every
        // sound then finishes at once.
        for (uint32_t i = 0; i < bus_count_; ++i)
            delete buses_[i];
        // A throwing constructor never reaches the destructor, so the raw bus array is freed by
        // hand.
        delete[] buses_;
        buses_ = nullptr;
        throw std::runtime_error("the audio device does not start");
    }
    // The worker starts last, so the throw above cannot destroy registered_ while Execute is
    // walking it.
    Run(nullptr);
}

CSoundEngine::~CSoundEngine()
{
    Shutdown();
    for (uint32_t i = 0; i < bus_count_; ++i)
    {
        buses_[i]->Release();
        delete buses_[i];
    }
    delete[] buses_;
    buses_ = nullptr;
    device_.reset();
}

void CSoundEngine::Shutdown()
{
    if (shut_down_) return;
    shut_down_ = true;
    // The device first, so that no render touches a voice once they go.
    if (device_) device_->stop();
    // Movie streams give their voices back and forget this mixer.
    CStreamSound::DetachEngine(this);
    {
        // The lock is dropped before Stop: the worker may be waiting for it, and joining while
        // holding it would never finish.
        StThreadLock lock(this);
        registered_.clear();
    }
    Stop();
}

CSoundObject* CSoundEngine::NewSampleSound()
{
    return GetAvailableSampleBus(0);
}

CSoundObject* CSoundEngine::NewSampleSound3D()
{
    return GetAvailableSampleBus(1);
}

CSoundObject* CSoundEngine::GetAvailableSampleBus(uint32_t type)
{
    if (shut_down_) return nullptr;
    // InitSample resets the voice and marks it taken, so a returned voice starts from defaults.
    // The second loop converts a free voice of the other type when none of the wanted type is
    // left.
    for (uint32_t i = 0; i < bus_count_; ++i)
    {
        CSampleSound* v = buses_[i];
        if (v->IsAvailable() && v->GetSoundType() == type &&
            v->InitSample(type, spatialization_, render_flags_, doppler_) == 0)
            return v;
    }
    for (uint32_t i = 0; i < bus_count_; ++i)
    {
        CSampleSound* v = buses_[i];
        if (v->IsAvailable() && v->InitSample(type, spatialization_, render_flags_, doppler_) == 0) return v;
    }
    return nullptr;
}

void CSoundEngine::UpdateAllSounds()
{
    CStreamSound::UpdateAllStreams();
}

CSoundObject* CSoundEngine::NewStreamSound()
{
    if (shut_down_) return nullptr;
    return new CStreamSound(*this);
}

void CSoundEngine::AddSoundObject(CSoundObject* obj)
{
    StThreadLock lock(this);
    registered_.push_back(obj);
}

void CSoundEngine::RemoveSoundObject(CSoundObject* obj)
{
    StThreadLock lock(this);
    registered_.erase(std::remove(registered_.begin(), registered_.end(), obj), registered_.end());
}

int32_t CSoundEngine::get_cpu_percent() const
{
    float load = device_ ? device_->cpu_load() : -1.0f;
    // Written as a negated test so that NaN, like the -1 of a missing device, gives 1.
    if (!(load >= 0.0f)) return 1;
    int32_t p = static_cast<int32_t>(load * 100.0f);
    return p < 1 ? 1 : p;
}

const char* CSoundEngine::device_name()
{
    static char copy[256] = {0};
    static bool made = false;
    if (!made)
    {
        // The static copy keeps the returned pointer valid after the engine is gone.
        std::memcpy(copy, device_name_, sizeof(copy));
        made = true;
    }
    return copy;
}

void CSoundEngine::set_3D_position(float x, float y, float z)
{
    listener_pos_[0] = x;
    listener_pos_[1] = y;
    // z is stored negated, and get_3D_position turns it back.
    listener_pos_[2] = -z;
}

void CSoundEngine::get_3D_position(float* x, float* y, float* z) const
{
    if (x) *x = listener_pos_[0];
    if (y) *y = listener_pos_[1];
    if (z) *z = -listener_pos_[2];
}

void CSoundEngine::RenderProc(void* ctx, float* out, int frames)
{
    static_cast<CSoundEngine*>(ctx)->Render(out, frames);
}

void CSoundEngine::Render(float* out, int frames)
{
    if (!out || frames <= 0) return;
    std::memset(out, 0, sizeof(float) * 2 * static_cast<size_t>(frames));
    // Pending removals are settled for the whole set of voices before the first one is mixed.
    for (uint32_t i = 0; i < bus_count_; ++i)
        buses_[i]->DoPreRender();
    for (uint32_t i = 0; i < bus_count_; ++i)
        buses_[i]->DoRender(out, frames);
    for (int i = 0; i < 2 * frames; ++i)
    {
        float v = out[i];
        out[i] = v > 1.0f ? 1.0f : (v < -1.0f ? -1.0f : v);
    }
}

void CSoundEngine::Execute(void*)
{
    while (IsRunning())
    {
        {
            // Held for the whole pass, so RemoveSoundObject called from another thread returns
            // only when the worker is not inside that voice.
            StThreadLock lock(this);
            for (CSoundObject* obj : registered_)
                obj->TheadIdle();
        }
        // The sleep is outside the lock, leaving other threads free to register voices meanwhile.
        if (!Sleep(100)) break;
    }
}
