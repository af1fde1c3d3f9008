// The mixer: a fixed number of buses, each owned by one voice, on one output device, and a
// worker thread that services file-reading voices every 100 ms.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "sound/PcmOut.h"

class CSoundObject;
class CSampleSound;

// A recursive mutex: the thread that holds it may lock it again.
class CMutex
{
  public:
    CMutex() = default;
    CMutex(const CMutex&) = delete;
    CMutex& operator=(const CMutex&) = delete;
    // True when the lock succeeded.
    bool Lock()
    {
        m_.lock();
        return true;
    }
    // Releases one level of the lock.
    void Unlock() { m_.unlock(); }

  private:
    std::recursive_mutex m_; // the mutex
};

// Locks a mutex for a scope.
class StMutexLock
{
  public:
    explicit StMutexLock(CMutex& m) : m_(m), locked_(m.Lock()) {}
    ~StMutexLock()
    {
        if (locked_) m_.Unlock();
    }
    StMutexLock(const StMutexLock&) = delete;
    StMutexLock& operator=(const StMutexLock&) = delete;

  private:
    CMutex& m_;   // the locked mutex
    bool locked_; // whether the lock succeeded
};

// A thread object whose Execute runs on its own thread.
class CThread
{
  public:
    CThread() = default;
    virtual ~CThread();
    // The thread's body; runs until it returns.
    virtual void Execute(void* argument) = 0;
    // Starts the thread; 0 on success (and when it already runs: nothing happens, 0).
    int Run(void* argument = nullptr);
    // Asks the thread to leave its loop and waits for it to end.
    void Stop();
    // True while the thread should keep running.
    bool IsRunning() const { return running_; }
    // The thread mutex.
    CMutex& GetMutex() { return mutex_; }

  protected:
    // Sleeps up to ms milliseconds; returns early (false) when Stop was called.
    bool Sleep(int ms);

  private:
    std::thread thread_;               // the thread
    void* argument_ = nullptr;         // argument given to Run
    CMutex mutex_;                     // the thread mutex
    std::atomic<bool> running_{false}; // running flag
    std::mutex wake_mutex_;            // guards the sleep
    std::condition_variable wake_;     // ends a sleep at Stop
};

// Locks a thread's mutex for a scope.
class StThreadLock
{
  public:
    explicit StThreadLock(CThread* t) : m_(t->GetMutex()), locked_(m_.Lock()) {}
    ~StThreadLock()
    {
        if (locked_) m_.Unlock();
    }
    StThreadLock(const StThreadLock&) = delete;
    StThreadLock& operator=(const StThreadLock&) = delete;

  private:
    CMutex& m_;   // the thread's mutex
    bool locked_; // whether the lock succeeded
};

// Preferred output channel count from a device's layout: below 4 -> 2, 4 and 5 stay, 6+ -> 5.
int PreferredChannelCount(int layout_channels, bool readable);
// Channel-layout tag for a channel count (0x650002, 0x6C0004, 0x760005), or -205.
int64_t ChannelLayoutTag(int channels);

// The mixer engine.
class CSoundEngine : public CThread
{
  public:
    // Builds the buses on the given device (open_default when null) and starts everything.
    CSoundEngine(uint32_t bus_count, bool head_related, std::unique_ptr<pcm_out::Device> device = nullptr);
    ~CSoundEngine() override;

    // Stops the device (no render runs afterwards) and joins the worker; idempotent.
    void Shutdown();

    // A free 2D voice, or null.
    CSoundObject* NewSampleSound();
    // A free 3D voice, or null.
    CSoundObject* NewSampleSound3D();
    // A free voice of that type (preferring buses already of that type), or null.
    CSoundObject* GetAvailableSampleBus(uint32_t type);
    // Registers / unregisters a voice with the worker.
    void AddSoundObject(CSoundObject* obj);
    void RemoveSoundObject(CSoundObject* obj);

    bool IsDistanceScalingRequired() const { return distance_scaling_; }
    float GetDefaultReferenceDistance() const { return ref_distance_ / distance_factor_; }
    float GetDefaultMaxDistance() const { return max_distance_ / distance_factor_; }
    const float* GetListenerPositionVector() const { return listener_pos_; }
    const float* GetListenerFaceVector() const { return listener_face_; }
    const float* GetListenerUpVector() const { return listener_up_; }

    // Offered operations of the sample-library interface.
    uint32_t mixer_count() const { return bus_count_; }
    uint32_t mixer_count_3D() const { return bus_count_; }
    int32_t get_cpu_percent() const;
    void set_3D_room_type(int32_t t) { room_type_ = t; }
    void set_digital_master_room_type(int32_t t) { room_type_ = t; }
    void set_digital_master_reverb_levels(float, float) {}
    int32_t minimum_sample_buffer_size() const { return 2048; }
    int32_t size_processed_digital_audio() const { return 0; }
    int32_t process_digital_audio() const { return 0; }
    const char* device_name();
    float get_3D_rolloff_factor() const { return rolloff_; }
    void set_3D_rolloff_factor(float f) { rolloff_ = f; }
    float get_3D_distance_factor() const { return distance_factor_; }
    void set_3D_distance_factor(float f) { distance_factor_ = f; }
    void set_3D_position(float x, float y, float z);
    void get_3D_position(float* x, float* y, float* z) const;
    CSoundObject* GetSampleSound(CSoundObject* handle) { return handle; }
    CSoundObject* GetStreamSound(CSoundObject* handle) { return handle; }
    // Gives the movie streams time (feeds their voices, honours their loop counts).
    void UpdateAllSounds();
    // A new movie stream on this mixer (owned by the caller until its Release).
    CSoundObject* NewStreamSound();

    // The bus voice i (tests, benchmarks).
    CSampleSound* GetBus(uint32_t i) const { return i < bus_count_ ? buses_[i] : nullptr; }
    // The output device.
    pcm_out::Device* GetDevice() const { return device_.get(); }
    // The mixer's output rate.
    int GetOutputRate() const { return rate_; }
    // Renders one slice into interleaved stereo (the device's render function).
    void Render(float* out, int frames);

    void Execute(void* argument) override;

  private:
    static void RenderProc(void* ctx, float* out, int frames);

    uint32_t bus_count_;                      // buses
    CSampleSound** buses_ = nullptr;          // voice i on input i
    char device_name_[256] = "Default Audio"; // output name
    std::vector<CSoundObject*> registered_;   // voices serviced by the worker
    bool distance_scaling_ = false;           // never on this mixer
    float ref_distance_ = 1.0f;               // default reference distance
    float max_distance_ = 100000.0f;          // default maximum distance
    uint32_t spatialization_ = 0;             // for 3D voices
    uint32_t render_flags_ = 4;               // distance attenuation
    uint32_t doppler_ = 0;                    // Doppler setting
    int32_t room_type_ = 0;                   // stored only
    float rolloff_ = 1.0f;                    // stored only
    float distance_factor_ = 1.0f;            // distance factor
    float listener_pos_[3] = {0, 0, 0};       // listener position (z negated)
    float listener_face_[3] = {0, 0, -1};     // listener facing
    float listener_up_[3] = {0, 1, 0};        // listener up
    int rate_ = 44100;                        // output rate
    std::unique_ptr<pcm_out::Device> device_; // the output
    bool shut_down_ = false;                  // Shutdown ran
};

// The mixer GetNewSampleSound built, or null before the first voice request / after teardown.
CSoundEngine* GetSoundEngineIfBuilt();
// Tests: after ReleaseSoundEngine, lets the next voice request build a new mixer.
void RearmSoundEngine();
