// The avatar clock: elapsed seconds with nested pauses, and a frame-rate measurement.
#pragma once

#include <cstdint>

// Elapsed seconds since Start, frozen while paused, plus frames per second from the counter.
class cTimer
{
  public:
    // Reads the counter frequency and starts the clock at 150 frames per second.
    cTimer();
    cTimer(const cTimer&) = delete;
    cTimer& operator=(const cTimer&) = delete;
    // Clears g_timer when it points to this timer.
    ~cTimer();

    // Restarts the clock with an assumed frame rate (at least 1) and seeds rand().
    void Start(float rate);
    // Once per frame: advances the elapsed time (unless paused) and measures the frame rate.
    void Tick();
    // Adds one pause level.
    void Pause();
    // Removes one pause level; the outermost resume moves the time base past the paused span.
    void Resume();
    // Measured frames per second.
    float FPS() const { return m_fps; }
    // Average frames per second, updated at most once per elapsed second.
    float AvgFPS() const { return m_avg_fps; }
    // Seconds per frame.
    float SPF() const { return m_spf; }
    // The C library's rand().
    int Rand() const;
    // Elapsed seconds as the characters take them.
    float Elapsed() const { return static_cast<float>(m_elapsed); }
    // Whether the clock is paused.
    bool Paused() const { return m_pause_depth != 0; }

    // Clock sources (the platform's millisecond clock and performance counter); tests replace them.
    static uint32_t (*s_ms_clock)();
    static bool (*s_counter)(int64_t*);
    static bool (*s_frequency)(int64_t*);

    int32_t m_pause_depth = 0;    // 0 running; 1, 3, 7, ... nested pauses
    double m_pause_start = 0.0;   // clock seconds when the outermost pause began
    float m_frequency = 0.0f;     // counter frequency as a float
    float m_avg_fps = 0.0f;       // average frames per second
    float m_fps = 0.0f;           // frames per second
    float m_spf = 0.0f;           // seconds per frame
    double m_elapsed = 0.0;       // seconds since the time base
    double m_time_base = 0.0;     // clock seconds at the start, moved forward by pauses
    double m_last_avg_time = 0.0; // elapsed value at the last average update
    int64_t m_last_counter = 0;   // last counter reading
    int64_t m_counter_freq = 0;   // counts per second
    int64_t m_counter_delta = 0;  // counts between the last two readings

  private:
    // The millisecond clock in seconds.
    static double Now();
};

// The game's avatar clock; null until the first avatar control builds it.
extern cTimer* g_timer;
