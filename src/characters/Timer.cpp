// The avatar clock.
#include "characters/Timer.h"

#include <cstdlib>
#include <ctime>

#include "characters/CharPlatform.h"

// Measures elapsed time with a millisecond clock and frame rate with a finer counter, both reached
// through replaceable function pointers. Start resets everything, Tick updates the figures once
// per frame, and nested Pause and Resume calls freeze elapsed time.
cTimer* g_timer = nullptr;
uint32_t (*cTimer::s_ms_clock)() = &charplat::MsClock;
bool (*cTimer::s_counter)(int64_t*) = &charplat::Counter;
bool (*cTimer::s_frequency)(int64_t*) = &charplat::Frequency;

double cTimer::Now()
{
    return static_cast<double>(s_ms_clock()) * 0.001;
}

cTimer::cTimer()
{
    int64_t f = 0;
    if (!s_frequency(&f) || f <= 0) f = 1000;
    m_counter_freq = f;
    m_frequency = static_cast<float>(f);
    m_time_base = Now();
    Start(150.0f);
}

cTimer::~cTimer()
{
    if (g_timer == this) g_timer = nullptr;
}

void cTimer::Start(float rate)
{
    if (!(rate >= 1.0f)) rate = 1.0f;
    m_avg_fps = m_fps = rate;
    m_spf = 0.0f;
    // The rate is made an integer only within range (an enormous or infinite rate gives delta 0).
    const double whole = rate < 1e15f ? static_cast<double>(rate) : 1e15;
    m_counter_delta = m_counter_freq / static_cast<int64_t>(whole);
    int64_t c = 0;
    s_counter(&c);
    m_last_counter = c;
    m_time_base = Now();
    m_elapsed = 0.0;
    m_last_avg_time = 0.0;
    m_pause_depth = 0;
    std::srand(static_cast<unsigned>(std::time(nullptr)));
}

void cTimer::Tick()
{
    int64_t c = 0;
    s_counter(&c);
    if (m_pause_depth == 0) m_elapsed = Now() - m_time_base;
    if (c != m_last_counter)
    {
        m_counter_delta = c - m_last_counter;
        m_last_counter = c;
        m_fps = m_frequency / static_cast<float>(m_counter_delta);
        m_spf = 1.0f / m_fps;
        if (m_elapsed - m_last_avg_time >= 1.0)
        {
            m_last_avg_time = m_elapsed;
            m_avg_fps = 0.75f * m_avg_fps + 0.25f * m_fps;
            if (m_avg_fps < 0.01f) m_avg_fps = 0.01f;
        }
    }
    else
    {
        m_spf = 0.0f;
        m_fps = 300.0f;
    }
}

void cTimer::Pause()
{
    if (m_pause_depth == 0) m_pause_start = Now();
    m_pause_depth = static_cast<int32_t>((static_cast<uint32_t>(m_pause_depth) << 1) | 1u);
}

void cTimer::Resume()
{
    if (m_pause_depth == 0) return;
    m_pause_depth = static_cast<int32_t>(static_cast<uint32_t>(m_pause_depth) >> 1);
    if (m_pause_depth == 0) m_time_base += Now() - m_pause_start;
}

int cTimer::Rand() const
{
    return std::rand();
}
