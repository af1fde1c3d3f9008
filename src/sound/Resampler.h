// Sample-rate and format conversion of a voice's 16-bit frames into float left/right.
// It takes the place of a converter between the voice's format and the mixer's bus format.
#pragma once

#include <cstdint>

// Linear-interpolating resampler from 16-bit mono or interleaved stereo into float L/R.
class Resampler
{
  public:
    // Pulls up to max_frames frames: sets *data to them and returns their count (<= 0 at the end).
    using FillFn = int (*)(void* ctx, const int16_t** data, int max_frames);

    // Sets the input rate and layout; dst_rate is the mixer's rate. False for unusable rates.
    bool configure(int src_rate, int dst_rate, bool stereo);
    // Forgets buffered input and the interpolation phase.
    void reset();
    // Writes up to `frames` frames to l and r, pulling input through fill; returns frames made.
    // Fewer than asked means the input ended; the rest of l and r is left untouched.
    int render(float* l, float* r, int frames, FillFn fill, void* ctx);
    // True when configure succeeded.
    bool configured() const { return step_ > 0.0; }
    // Input frames per output frame.
    double step() const { return step_; }

  private:
    // Fetches the next input frame into (*left, *right); false when the input has ended.
    bool next_frame(float* left, float* right, FillFn fill, void* ctx, int wanted);

    static constexpr int kChunk = 256;     // input frames copied per pull
    double step_ = 0.0;                    // src_rate / dst_rate
    bool stereo_ = false;                  // input layout
    double frac_ = 0.0;                    // phase between frame a and frame b
    bool have_a_ = false, have_b_ = false; // which of the two frames are loaded
    float a_[2] = {0, 0}, b_[2] = {0, 0};  // current and next input frame
    float buf_[kChunk * 2];                // copied input frames, interleaved L/R
    int buf_len_ = 0, buf_pos_ = 0;        // frames in buf_ and frames already taken
};
