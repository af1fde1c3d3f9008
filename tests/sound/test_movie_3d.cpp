// 3D voice attributes: azimuth, elevation and distance of a voice's position, the bus's distance
// parameters, and the pan and attenuation our stereo mix gives a 3D voice.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "SoundTestEnv.h"
#include "sound/Audio.h"
#include "sound/SoundEngine.h"
#include "sound/SoundObject.h"

using namespace sndtest;

namespace
{

// Fixture that holds one 3D voice on the manual device and follows a position through it. A test
// sets position and distances, Calculate3DAttributes turns them into azimuth, elevation and
// distance, Update3DValues sends those to the bus as parameters 0, 1 and 2, and Pump shows the
// resulting pan and level. The distance factor belongs to the engine and not to the voice, so
// tests that change it set it back to 1. The voice is released before the mixer ends.
class Voice3D : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        UseManualDevice();
        // Asking for a voice is what builds the engine. That voice sits on bus 0 and is given back
        // at once, so the 3D request below finds every bus free.
        ASSERT_NE(GetNewSampleSound(), nullptr);
        GetSoundEngineIfBuilt()->GetBus(0)->Release();
        engine_ = GetSoundEngineIfBuilt();
        voice_ = static_cast<CSampleSound*>(engine_->NewSampleSound3D());
        ASSERT_NE(voice_, nullptr);
        ASSERT_TRUE(voice_->Is3DSound());
    }
    void TearDown() override
    {
        voice_->Release();
        EndMixer();
    }
    CSoundEngine* engine_ = nullptr;
    CSampleSound* voice_ = nullptr;
};

TEST_F(Voice3D, AzimuthAndElevationAroundTheDefaultListener)
{
    // Listener faces (0, 0, -1) with up (0, 1, 0); set_3D_position negates z.
    struct Case
    {
        float x, y, z, az, el;
    };
    // Azimuth is the bearing in degrees, positive to the right, and elevation the angle above the
    // horizon: (1, 0, -1) lies behind and right at 135, and (0, 1, 1) rises as much as it goes
    // ahead, giving 45. A source exactly behind is reported as -180, not 180.
    const Case cases[] = {
        {0, 0, 1, 0, 0},     // straight ahead
        {0, 0, 7, 0, 0},     // further ahead
        {1, 0, 0, 90, 0},    // right
        {-1, 0, 0, -90, 0},  // left
        {-3, 0, 0, -90, 0},  // left, a cosine that rounds past -1
        {0, 0, -1, -180, 0}, // behind
        {1, 0, -1, 135, 0},  // behind right
        {-1, 0, 1, -45, 0},  // ahead left
        {0, 1, 1, 0, 45},    // ahead and up
        {0, -1, 1, 0, -45},  // ahead and down
    };
    for (const Case& c : cases)
    {
        voice_->set_3D_position(c.x, c.y, c.z);
        // Start values far outside the range of angles, so an output that was never written fails
        // the comparison.
        float az = 1e9f, el = 1e9f;
        voice_->Calculate3DAttributes(&az, &el);
        EXPECT_NEAR(az, c.az, 1e-3) << c.x << "," << c.y << "," << c.z;
        EXPECT_NEAR(el, c.el, 1e-3) << c.x << "," << c.y << "," << c.z;
    }
    float x, y, z;
    // The caller gets back the z it set; only the stored vector carries the negated one.
    voice_->set_3D_position(1, 2, 3);
    voice_->get_3D_position(&x, &y, &z);
    EXPECT_EQ(z, 3.0f);
    EXPECT_EQ(voice_->GetSoundPositionVector()[2], -3.0f);
}

TEST_F(Voice3D, DistanceIsClampedToTheMinimumAndSentAs10000BeyondTheMaximum)
{
    // The maximum comes first, then the minimum: sounds are placed between 1 and 10 here.
    voice_->set_3D_sample_distances(10.0f, 1.0f);
    struct Case
    {
        float z, d;
    };
    // 0.5 is raised to the minimum of 1, and 5 passes through. 10 equals the maximum and is kept,
    // while 20 lies beyond it and becomes 10000.
    for (Case c : {Case{0.5f, 1.0f}, Case{5.0f, 5.0f}, Case{10.0f, 10.0f}, Case{20.0f, 10000.0f}})
    {
        voice_->set_3D_position(0, 0, c.z);
        float az, el;
        EXPECT_FLOAT_EQ(voice_->Calculate3DAttributes(&az, &el), c.d) << c.z;
    }
    // The distance factor scales the position's length.
    engine_->set_3D_distance_factor(2.0f);
    // 3 * 2 = 6, still below the maximum of 10, so no clamping hides the factor. Null is accepted
    // for angles the caller does not want.
    voice_->set_3D_position(0, 0, 3.0f);
    EXPECT_FLOAT_EQ(voice_->Calculate3DAttributes(nullptr, nullptr), 6.0f);
    engine_->set_3D_distance_factor(1.0f);
    // A zero position at a zero minimum distance: no direction at all.
    voice_->set_3D_sample_distances(10.0f, 0.0f);
    voice_->set_3D_position(0, 0, 0);
    // Non-zero start values show that both angles are actually written as 0.
    float az = 5, el = 5;
    EXPECT_EQ(voice_->Calculate3DAttributes(&az, &el), 0.0f);
    EXPECT_EQ(az, 0.0f);
    EXPECT_EQ(el, 0.0f);
}

TEST_F(Voice3D, UpdateSendsTheValuesOnlyWhenThePositionChanged)
{
    voice_->set_3D_sample_distances(10.0f, 1.0f);
    voice_->set_3D_position(1, 0, 0);
    voice_->Update3DValues();
    // Parameter 0 is the azimuth, 1 the elevation and 2 the distance.
    EXPECT_NEAR(voice_->Get3DParameter(0), 90.0f, 1e-3);
    EXPECT_NEAR(voice_->Get3DParameter(1), 0.0f, 1e-3);
    EXPECT_NEAR(voice_->Get3DParameter(2), 1.0f, 1e-5);
    // Distances changing alone leave the sent azimuth as it is.
    engine_->set_3D_distance_factor(1.0f);
    voice_->Update3DValues();
    EXPECT_NEAR(voice_->Get3DParameter(0), 90.0f, 1e-3);
    // A new position makes the next update send all values again: azimuth back to 0, and 50 is
    // beyond the maximum of 10, so 10000 goes out as the distance.
    voice_->set_3D_position(0, 0, 50);
    voice_->Update3DValues();
    EXPECT_NEAR(voice_->Get3DParameter(0), 0.0f, 1e-3);
    EXPECT_EQ(voice_->Get3DParameter(2), 10000.0f);
}

TEST_F(Voice3D, NonFinitePositionsAreSentAsZero)
{
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    voice_->set_3D_sample_distances(10.0f, 1.0f);
    struct Case
    {
        float x, y, z;    // the position set
        float tx, ty, tz; // the position it is taken as
    };
    // Only the component that is not finite is replaced by 0 and the others are kept: (nan, 0, 5)
    // counts as (0, 0, 5), and (-inf, 2, -3) as (0, 2, -3).
    const Case cases[] = {
        {nan, 0, 0, 0, 0, 0},     {inf, 0, 0, 0, 0, 0}, {0, -inf, 0, 0, 0, 0}, {0, 0, nan, 0, 0, 0},
        {nan, nan, nan, 0, 0, 0}, {nan, 0, 5, 0, 0, 5}, {1, inf, 0, 1, 0, 0},  {-inf, 2, -3, 0, 2, -3},
    };
    for (const Case& c : cases)
    {
        voice_->set_3D_position(c.tx, c.ty, c.tz);
        voice_->Update3DValues();
        const float want[3] = {voice_->Get3DParameter(0), voice_->Get3DParameter(1),
                               voice_->Get3DParameter(2)};
        voice_->set_3D_position(c.x, c.y, c.z);
        voice_->Update3DValues();
        for (int i = 0; i < 3; ++i)
        {
            EXPECT_TRUE(std::isfinite(voice_->Get3DParameter(i)))
                << c.x << "," << c.y << "," << c.z << " " << i;
            EXPECT_EQ(voice_->Get3DParameter(i), want[i]) << c.x << "," << c.y << "," << c.z << " " << i;
        }
    }
    // A distance factor that is not a number: nothing that is not a number is sent either.
    engine_->set_3D_distance_factor(nan);
    // The position is finite here, so a value that is not a number could only come from the
    // factor.
    voice_->set_3D_position(0, 0, 3);
    voice_->Update3DValues();
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(std::isfinite(voice_->Get3DParameter(i))) << i;
    // The factor stays on the engine until it is set again.
    engine_->set_3D_distance_factor(1.0f);
}

TEST_F(Voice3D, BusDistancesFollowTheVoiceDistances)
{
    struct Case
    {
        float max, min, ref_sent, max_sent;
    };
    // The minimum distance is sent as the reference. The maximum has to lie above it, so one that
    // does not is replaced by the reference plus 0.01: a minimum of 3 with a maximum of 1 sends 3
    // and 3.01.
    const Case cases[] = {
        {50.0f, 2.0f, 2.0f, 50.0f},
        {5.0f, 5.0f, 5.0f, 5.01f}, // a maximum not above the reference
        {1.0f, 3.0f, 3.0f, 3.01f},
    };
    for (const Case& c : cases)
    {
        voice_->set_3D_sample_distances(c.max, c.min);
        // Starts at -1 so that the 0 expected below must have been written by the call.
        float ref = 0, max = 0, atten = -1;
        voice_->Get3DBusDistances(&ref, &max, &atten);
        EXPECT_FLOAT_EQ(ref, c.ref_sent);
        EXPECT_FLOAT_EQ(max, c.max_sent);
        EXPECT_EQ(atten, 0.0f);
    }
}

TEST_F(Voice3D, NormalizeSafeLeavesTheOutputWhenTheFactorIsZero)
{
    // The length of (3, 0, 4) is 5, so the unit vector is (0.6, 0, 0.8).
    float in[3] = {3, 0, 4}, out[3] = {9, 9, 9};
    CSampleSound::D3DXVec3NormalizeSafe(out, in);
    EXPECT_FLOAT_EQ(out[0], 0.6f);
    EXPECT_FLOAT_EQ(out[2], 0.8f);
    const float inf = std::numeric_limits<float>::infinity();
    // An infinite length makes the scale factor 1 / length zero, and the output then keeps what it
    // held.
    float huge[3] = {inf, 0, 0}, kept[3] = {1, 2, 3};
    CSampleSound::D3DXVec3NormalizeSafe(kept, huge);
    EXPECT_EQ(kept[0], 1.0f);
    EXPECT_EQ(kept[1], 2.0f);
    EXPECT_EQ(kept[2], 3.0f);
}

TEST_F(Voice3D, PositionPansAndAttenuatesTheMix)
{
    // A constant 16384 / 32768 = 0.5, so whichever frame is looked at shows the gain alone.
    std::vector<int16_t> pcm(44100, 16384);
    voice_->set_sample_type(DIG_F_MONO_16);
    voice_->set_sample_address(pcm.data(), static_cast<uint32_t>(pcm.size() * 2));
    voice_->set_sample_playback_rate(44100);
    voice_->set_3D_sample_distances(100.0f, 1.0f);
    struct Case
    {
        float x, z, left, right;
    };
    // Straight ahead each side gets the cosine of 45 degrees, so h is about 0.354 and the two
    // channels together carry the power of one at 0.5.
    const float h = 0.5f * std::sqrt(0.5f);
    // The level falls as reference over distance: with a reference of 1, distance 4 gives a
    // quarter. 200 is beyond the maximum of 100, counts as 10000 and leaves next to nothing.
    const Case cases[] = {
        {0, 1, h, h},                   // ahead: equal power
        {1, 0, 0.0f, 0.5f},             // right
        {-1, 0, 0.5f, 0.0f},            // left
        {0, 4, h / 4, h / 4},           // four times the reference distance
        {0, 200, h / 10000, h / 10000}, // beyond the maximum
    };
    voice_->resume_sample();
    for (const Case& c : cases)
    {
        voice_->set_3D_position(c.x, 0, c.z);
        // Samples 400 and 401 are left and right of frame 200. The five pumps use 2560 of the
        // voice's 44100 frames, so it does not end on the way.
        auto out = Pump(512);
        EXPECT_NEAR(out[400], c.left, 1e-4) << c.x << "," << c.z;
        EXPECT_NEAR(out[401], c.right, 1e-4) << c.x << "," << c.z;
    }
    // A 2D voice is not moved by a position.
    voice_->stop_sample();
    // The 3D voice was stopped first, so this voice is the only one heard in the mix.
    CSoundObject* flat = engine_->NewSampleSound();
    ASSERT_NE(flat, nullptr);
    flat->set_sample_type(DIG_F_MONO_16);
    flat->set_sample_address(pcm.data(), static_cast<uint32_t>(pcm.size() * 2));
    flat->set_sample_playback_rate(44100);
    flat->set_3D_position(1, 0, 0);
    flat->resume_sample();
    auto out = Pump(512);
    // An unpanned mono voice has its full 0.5 on both sides, not the equal-power 0.354.
    EXPECT_NEAR(out[400], 0.5f, 1e-4);
    EXPECT_NEAR(out[401], 0.5f, 1e-4);
    // The fixture releases only its own 3D voice, so this one is given back here.
    flat->Release();
}

} // namespace
