// Linear-interpolating resampler for the mixer voices.
#include "sound/Resampler.h"

#include <cmath>

// Turns 16-bit input at one rate into float left/right at another by walking a fractional phase
// over the input. configure fixes the step in input frames per output frame, and render blends the
// current frame a with the next frame b at that phase. Both frames come through next_frame, which
// refills a small copy buffer by calling fill. The phase, the two frames and the buffer survive
// between render calls, so a stream can be rendered in pieces until reset.
bool Resampler::configure(int src_rate, int dst_rate, bool stereo)
{
    reset();
    stereo_ = stereo;
    if (src_rate <= 0 || dst_rate <= 0 || src_rate > 8 * dst_rate)
    {
        step_ = 0.0;
        return false;
    }
    step_ = static_cast<double>(src_rate) / dst_rate;
    return true;
}

void Resampler::reset()
{
    frac_ = 0.0;
    have_a_ = have_b_ = false;
    buf_len_ = buf_pos_ = 0;
}

bool Resampler::next_frame(float* left, float* right, FillFn fill, void* ctx, int wanted)
{
    if (buf_pos_ >= buf_len_)
    {
        const int16_t* data = nullptr;
        int ask = wanted < 1 ? 1 : (wanted > kChunk ? kChunk : wanted);
        int got = fill(ctx, &data, ask);
        if (got <= 0 || !data) return false;
        // buf_ holds kChunk frames, so a count larger than the one asked for is cut before the
        // copy.
        if (got > ask) got = ask;
        const float k = 1.0f / 32768.0f;
        for (int i = 0; i < got; ++i)
        {
            if (stereo_)
            {
                buf_[2 * i] = data[2 * i] * k;
                buf_[2 * i + 1] = data[2 * i + 1] * k;
            }
            else
            {
                buf_[2 * i] = buf_[2 * i + 1] = data[i] * k;
            }
        }
        buf_len_ = got;
        buf_pos_ = 0;
    }
    *left = buf_[2 * buf_pos_];
    *right = buf_[2 * buf_pos_ + 1];
    ++buf_pos_;
    return true;
}

int Resampler::render(float* l, float* r, int frames, FillFn fill, void* ctx)
{
    if (step_ <= 0.0) return 0;
    int made = 0;
    while (made < frames)
    {
        // Input frames still needed for the rest of this call, so that pulls never run ahead of
        // what is played (a reset would otherwise drop frames that were taken from the voice).
        double last = frac_ + (frames - made - 1) * step_;
        // At phase 0 with 4 frames to make and a step of 0.5, the last output sits at 1.5. Input
        // frames 0, 1 and 2 are needed, so wanted is 3 with nothing loaded.
        double whole = std::floor(last);
        int wanted =
            static_cast<int>(whole) + 1 + (last > whole ? 1 : 0) - (have_a_ ? 1 : 0) - (have_b_ ? 1 : 0);
        if (!have_a_)
        {
            if (!next_frame(&a_[0], &a_[1], fill, ctx, wanted)) break;
            have_a_ = true;
        }
        // Exactly on frame a, b is not needed, so the last input frame can play without a
        // successor.
        if (frac_ <= 0.0)
        {
            l[made] = a_[0];
            r[made] = a_[1];
        }
        else
        {
            if (!have_b_)
            {
                if (!next_frame(&b_[0], &b_[1], fill, ctx, wanted)) break;
                have_b_ = true;
            }
            const float f = static_cast<float>(frac_);
            l[made] = a_[0] + (b_[0] - a_[0]) * f;
            r[made] = a_[1] + (b_[1] - a_[1]) * f;
        }
        ++made;
        frac_ += step_;
        while (frac_ >= 1.0)
        {
            frac_ -= 1.0;
            if (have_b_)
            {
                a_[0] = b_[0];
                a_[1] = b_[1];
                have_b_ = false;
            }
            else
            {
                have_a_ = false; // the next frame is fetched when it is needed
                if (frac_ >= 1.0)
                {
                    // Skipping whole frames (downsampling): consume them now.
                    float x, y;
                    if (!next_frame(&x, &y, fill, ctx, wanted))
                    {
                        // Output written so far still counts; clearing the phase lets a later call
                        // start on a whole frame.
                        frac_ = 0.0;
                        return made;
                    }
                }
            }
        }
    }
    return made;
}
