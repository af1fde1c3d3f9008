// Audio output layer: a device that pulls float stereo frames from a render function.
// The mixer (CSoundEngine) sits on top of it; three devices exist: SDL2 (the real output),
// a null device that consumes audio in real time when no output can be opened, and a manual
// device that tests pump by hand.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace pcm_out
{

// What the device plays: interleaved 32-bit float frames.
struct Format
{
    int rate = 44100;           // frames per second
    int channels = 2;           // interleaved channels per frame
    int frames_per_slice = 512; // frames the device asks for per callback
};

// Fills `frames` interleaved frames of `interleaved`; runs on the device's thread.
using RenderFn = void (*)(void* ctx, float* interleaved, int frames);

// One output device; stands in for the processing graph and its default output.
class Device
{
  public:
    virtual ~Device() = default;
    // The format obtained (always 2 channels at 44 100 Hz for our devices).
    virtual Format format() const = 0;
    // A readable device name ("Default Audio" when unknown).
    virtual const char* name() const = 0;
    // Starts calling fn(ctx, ...) from the device thread; false when it could not start.
    virtual bool start(RenderFn fn, void* ctx) = 0;
    // Returns when no callback runs or will run again.
    virtual void stop() = 0;
    // Render time over slice time of the last callbacks (0..1+).
    virtual float cpu_load() const = 0;
};

// Opens an SDL2 output device (float stereo); null with a reason when it cannot.
std::unique_ptr<Device> open_sdl(const Format& fmt, std::string* why);
// A device that renders on its own thread at real-time pace and discards the result.
std::unique_ptr<Device> open_null(const Format& fmt);

// A device driven by the caller: every pump renders synchronously on the calling thread.
class ManualDevice : public Device
{
  public:
    explicit ManualDevice(const Format& fmt = Format());
    Format format() const override { return fmt_; }
    const char* name() const override { return "Manual"; }
    bool start(RenderFn fn, void* ctx) override;
    void stop() override;
    float cpu_load() const override { return 0.0f; }
    // Renders `frames` frames in slices; appends them to `capture` when given.
    void pump(int frames, std::vector<float>* capture = nullptr);
    // True between start and stop.
    bool running() const { return fn_ != nullptr; }

  private:
    Format fmt_;            // the format reported
    RenderFn fn_ = nullptr; // render function while started
    void* ctx_ = nullptr;   // its context
};

// The SDL device, then the null device on failure (logged once); never throws.
// A factory installed with set_device_factory takes precedence.
std::unique_ptr<Device> open_default();
// Test seam: the factory used by open_default (null restores the normal behaviour).
void set_device_factory(std::unique_ptr<Device> (*factory)());

} // namespace pcm_out
