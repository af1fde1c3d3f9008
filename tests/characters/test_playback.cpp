// Playback: sampling, looping, holding, cross-fades, skeleton binding, and plain against SSE skinning.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "CharFixtures.h"

using namespace chtest;

namespace
{

// A registry with a skeleton of n bones and the named animations loaded from bytes.
struct Rig
{
    cCharSys sys;
    cSkeleton* skel = nullptr;
    cSkCharacter ch;
    explicit Rig(uint16_t bones, const Bytes& extra = Bytes())
    {
        Bytes b = Skeleton("s", bones);
        b.append(extra);
        EXPECT_EQ(LoadBytes(sys, b), 0);
        skel = static_cast<cSkeleton*>(sys.GetSkElem(E_SK_SKELETON, 0u));
        ch.SetSkeleton(skel);
    }
    cSkAnimation* Anim(const char* name)
    {
        return static_cast<cSkAnimation*>(sys.GetSkElem(E_SK_ANIMATION, name));
    }
    // Bone 0's sampled y, which the fixture keys as the frame number.
    float Frame() const { return ch.m_states[0].pos.y; }
};

TEST(Playback, SamplingTable)
{
    // One second, 11 frames: 10 frames per second; key k has y = k.
    Rig r(2, Animation("a", 1.0f, 2, 11));
    cSkAnimation* a = r.Anim("a");
    struct Case
    {
        E_PLAY_ANIMATION mode;
        float t;
        float frame;
        bool ended;
    };
    const Case cases[] = {
        {E_PLAY_LOOP, 0.25f, 2.5f, false}, // f = 2.5, halfway between keys 2 and 3
        {E_PLAY_LOOP, 1.0f, 0.0f, false},  // exactly the duration: no wrap, i1 becomes 0, frame 0
        {E_PLAY_ONCE, 1.0f, 10.0f, true},  // held last frame
        {E_PLAY_ONCE, 3.0f, 10.0f, true},  {E_PLAY_LOOP, 2.55f, 5.5f, true}, // wrapped twice
        {E_PLAY_ONCE, -0.5f, 0.0f, false}, // negative local time shows frame 0
    };
    for (const Case& c : cases)
    {
        ASSERT_EQ(r.ch.PlayAnimation(a, c.mode, 0.0f, -1.0f), 0);
        EXPECT_FLOAT_EQ(r.ch.m_fps, 10.0f);
        r.ch.ProcessAnimation(c.t);
        EXPECT_NEAR(r.Frame(), c.frame, 1e-4) << "mode " << c.mode << " t " << c.t;
        EXPECT_EQ(r.ch.m_ended != 0, c.ended) << "mode " << c.mode << " t " << c.t;
    }
    // After the wrap the start moved by two durations and the next frame clears the flag.
    r.ch.PlayAnimation(a, E_PLAY_LOOP, 0.0f, -1.0f);
    r.ch.ProcessAnimation(2.5f);
    EXPECT_FLOAT_EQ(r.ch.m_start, 2.0f);
    EXPECT_NEAR(r.Frame(), 5.0f, 1e-4);
    EXPECT_EQ(r.ch.m_ended, 1);
    r.ch.ProcessAnimation(2.6f);
    EXPECT_EQ(r.ch.m_ended, 0);
}

TEST(Playback, StartMinusOneStartsAtTheNextUpdate)
{
    Rig r(1, Animation("a", 1.0f, 1, 11));
    r.ch.PlayAnimation(r.Anim("a"), E_PLAY_LOOP, -1.0f, -1.0f);
    r.ch.ProcessAnimation(7.0f);
    EXPECT_FLOAT_EQ(r.ch.m_start, 7.0f);
    r.ch.ProcessAnimation(7.3f);
    EXPECT_NEAR(r.Frame(), 3.0f, 1e-4);
}

TEST(Playback, SingleFrameAndNullAnimation)
{
    Rig r(1, Animation("one", 1.0f, 1, 1));
    r.ch.PlayAnimation(r.Anim("one"), E_PLAY_LOOP, 0.0f, -1.0f);
    EXPECT_FLOAT_EQ(r.ch.m_fps, 0.0f);
    r.ch.ProcessAnimation(0.7f);
    EXPECT_FLOAT_EQ(r.Frame(), 0.0f);
    // Null freezes the pose.
    r.ch.m_states[0].pos.y = 42;
    r.ch.PlayAnimation(nullptr, E_PLAY_LOOP, -1.0f, 0.2f);
    r.ch.ProcessAnimation(5.0f);
    EXPECT_FLOAT_EQ(r.Frame(), 42.0f);
}

TEST(Playback, BoneRangeCheck)
{
    Bytes a = Animation("a", 1.0f, 1, 2, {40});
    Rig r40(40, a);
    EXPECT_EQ(r40.ch.PlayAnimation(r40.Anim("a"), E_PLAY_LOOP, 0, -1), CHR_ERR_RANGE);
    EXPECT_EQ(r40.ch.m_anim, nullptr);
    Rig r41(41, a);
    EXPECT_EQ(r41.ch.PlayAnimation(r41.Anim("a"), E_PLAY_LOOP, 0, -1), 0);
    // Rebinding a too-small skeleton drops the animation.
    r41.ch.SetSkeleton(r40.skel);
    EXPECT_EQ(r41.ch.m_anim, nullptr);
}

TEST(Playback, BadDurationsNeverHang)
{
    const float durations[] = {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN(),
                               std::numeric_limits<float>::infinity()};
    for (float d : durations)
    {
        Rig r(1, Animation("a", d, 1, 5));
        cSkAnimation* a = r.Anim("a");
        r.ch.PlayAnimation(a, E_PLAY_ONCE, 0.0f, -1.0f);
        EXPECT_FLOAT_EQ(r.ch.m_fps, 0.0f);
        r.ch.ProcessAnimation(0.5f);
        EXPECT_EQ(r.ch.m_ended, 1) << d;
        EXPECT_FLOAT_EQ(r.Frame(), 4.0f) << d;
        r.ch.PlayAnimation(a, E_PLAY_LOOP, 0.0f, -1.0f);
        r.ch.ProcessAnimation(1e9f);
        EXPECT_EQ(r.ch.m_ended, 0) << d;
        EXPECT_FLOAT_EQ(r.Frame(), 0.0f) << d;
        // Modes above 1 have no end handling: they too show key 0 and never end.
        r.ch.PlayAnimation(a, static_cast<E_PLAY_ANIMATION>(2), 0.0f, -1.0f);
        r.ch.ProcessAnimation(3.0f);
        EXPECT_EQ(r.ch.m_ended, 0) << d;
        EXPECT_FLOAT_EQ(r.Frame(), 0.0f) << d;
        EXPECT_FLOAT_EQ(r.ch.m_start, 0.0f) << d;
    }
}

TEST(Playback, TinyLoopDurationsWrapWithoutLooping)
{
    // A denormal or very small duration in a looped animation: the wrap is one step, whatever
    // the ratio of the clock to the duration, and the key shown stays inside the animation.
    const float durations[] = {std::numeric_limits<float>::denorm_min(), 9.4e-40f, 1e-30f, 1e-7f};
    for (float d : durations)
    {
        Rig r(1, Animation("a", d, 1, 5));
        r.ch.PlayAnimation(r.Anim("a"), E_PLAY_LOOP, 0.0f, -1.0f);
        for (float t : {0.5f, 2.5f, 1e6f})
        {
            r.ch.ProcessAnimation(t);
            EXPECT_GE(r.Frame(), 0.0f) << d << " at " << t;
            EXPECT_LE(r.Frame(), 4.0f) << d << " at " << t;
            EXPECT_LE(r.ch.m_start, t) << d;
        }
    }
}

TEST(Playback, ExtremeTimesStayInRange)
{
    Rig r(1, Animation("a", 1.0f, 1, 11));
    cSkAnimation* a = r.Anim("a");
    const float times[] = {1e30f, -1e30f, std::numeric_limits<float>::infinity(),
                           std::numeric_limits<float>::quiet_NaN()};
    for (float t : times)
    {
        r.ch.PlayAnimation(a, static_cast<E_PLAY_ANIMATION>(2), 0.0f, -1.0f);
        r.ch.ProcessAnimation(t);
        EXPECT_GE(r.Frame(), 0.0f);
        EXPECT_LE(r.Frame(), 10.0f);
        r.ch.PlayAnimation(a, E_PLAY_LOOP, 0.0f, -1.0f);
        r.ch.ProcessAnimation(t);
        EXPECT_TRUE(std::isfinite(r.Frame()));
    }
    // Tracks without frames sample nothing.
    Rig e(1, Animation("e", 1.0f, 1, 0));
    e.ch.m_states[0].pos.y = 3;
    e.ch.PlayAnimation(e.Anim("e"), E_PLAY_LOOP, 0, -1);
    e.ch.ProcessAnimation(0.5f);
    EXPECT_FLOAT_EQ(e.Frame(), 3.0f);
}

TEST(Playback, CrossFadeWeights)
{
    Bytes anims = Animation("from", 1.0f, 1, 11);
    // "to" holds y = 100 + k so the two are told apart.
    Bytes to;
    to.header("SkAnimation1.00", "to").f32(1.0f).u8(1).u16(1).u16(11).u16(0);
    for (int k = 0; k < 11; ++k)
        to.f32(0).f32(0).f32(0).f32(1).f32(0).f32(100.0f + k).f32(0);
    anims.append(to);
    Rig r(1, anims);
    r.ch.PlayAnimation(r.Anim("from"), E_PLAY_LOOP, 0.0f, -1.0f);
    r.ch.ProcessAnimation(0.2f);
    EXPECT_NEAR(r.Frame(), 2.0f, 1e-4);
    ASSERT_EQ(r.ch.PlayAnimation(r.Anim("to"), E_PLAY_LOOP, -1.0f, 0.5f), 0);
    // Target: "to" at local 0.5 = 105. Snapshot: 2.
    r.ch.ProcessAnimation(10.0f);
    EXPECT_NEAR(r.Frame(), 2.0f, 1e-4);
    r.ch.ProcessAnimation(10.25f);
    EXPECT_NEAR(r.Frame(), 0.5f * 2.0f + 0.5f * 105.0f, 1e-3);
    r.ch.ProcessAnimation(10.5f);
    EXPECT_NEAR(r.Frame(), 105.0f, 1e-3);
    r.ch.ProcessAnimation(10.6f);
    EXPECT_NEAR(r.Frame(), 106.0f, 1e-3);
}

TEST(Playback, FadeTargetSamplingLeavesTheEndStateAlone)
{
    // A 0.2 s once-played gesture under a 0.5 s fade: the target is its last frame, but the
    // gesture is not reported ended until its own time has run.
    Bytes anims = Animation("idle", 1.0f, 1, 11);
    anims.append(Animation("short", 0.2f, 1, 3));
    Rig r(1, anims);
    r.ch.PlayAnimation(r.Anim("idle"), E_PLAY_LOOP, 0.0f, -1.0f);
    r.ch.ProcessAnimation(0.0f);
    r.ch.PlayAnimation(r.Anim("short"), E_PLAY_ONCE, -1.0f, 0.5f);
    r.ch.ProcessAnimation(1.0f);
    EXPECT_EQ(r.ch.m_ended, 0);
    EXPECT_FLOAT_EQ(r.ch.m_start, 1.0f);
    r.ch.ProcessAnimation(1.3f);
    EXPECT_EQ(r.ch.m_ended, 0);
    r.ch.ProcessAnimation(1.6f);
    EXPECT_EQ(r.ch.m_ended, 1);
    EXPECT_NEAR(r.Frame(), 2.0f, 1e-4);
}

TEST(Playback, FadeTargetOfALoopLeavesItsStartAlone)
{
    // A 0.2 s loop under a 0.5 s fade: the target wraps on a copy of the time; the start time stays
    // where the fade began and the wrap flag stays clear.
    Bytes anims = Animation("idle", 1.0f, 1, 11);
    anims.append(Animation("short", 0.2f, 1, 3));
    Rig r(1, anims);
    r.ch.PlayAnimation(r.Anim("idle"), E_PLAY_LOOP, 0.0f, -1.0f);
    r.ch.ProcessAnimation(0.0f);
    r.ch.PlayAnimation(r.Anim("short"), E_PLAY_LOOP, -1.0f, 0.5f);
    r.ch.ProcessAnimation(1.0f);
    EXPECT_EQ(r.ch.m_ended, 0);
    EXPECT_FLOAT_EQ(r.ch.m_start, 1.0f);
    // Target: local 0.5 wraps to 0.1 s, frame 1 of 0..2.
    r.ch.ProcessAnimation(1.49999f);
    EXPECT_NEAR(r.Frame(), 1.0f, 1e-3);
    EXPECT_FLOAT_EQ(r.ch.m_start, 1.0f);
    // After the fade the main sampling wraps and moves the start by whole durations.
    r.ch.ProcessAnimation(1.5f);
    EXPECT_EQ(r.ch.m_ended, 1);
    EXPECT_NEAR(r.ch.m_start, 1.4f, 1e-5);
    EXPECT_NEAR(r.Frame(), 1.0f, 1e-3);
}

TEST(Playback, FadeWithoutCurrentAnimationSwitchesAtOnce)
{
    Rig r(1, Animation("a", 1.0f, 1, 11));
    r.ch.PlayAnimation(r.Anim("a"), E_PLAY_LOOP, 0.0f, 0.5f);
    EXPECT_EQ(r.ch.m_blend_pending, 0);
    EXPECT_FLOAT_EQ(r.ch.m_blend_end, 0.0f);
}

TEST(Playback, SetSkeletonKeepsStatesForTheSameSkeleton)
{
    Rig r(3, Animation("a", 1.0f, 3, 11));
    // Fresh states hold the rest pose.
    EXPECT_FLOAT_EQ(r.ch.m_states[2].pos.x, 2.0f);
    r.ch.PlayAnimation(r.Anim("a"), E_PLAY_LOOP, 0.0f, -1.0f);
    r.ch.ProcessAnimation(0.4f);
    EXPECT_NEAR(r.Frame(), 4.0f, 1e-4);
    r.ch.SetSkeleton(r.skel);
    EXPECT_NEAR(r.Frame(), 4.0f, 1e-4);
    // Right after binding every skin matrix is the identity.
    for (uint32_t b = 0; b < 3; ++b)
        for (int i = 0; i < 16; ++i)
            EXPECT_FLOAT_EQ(r.ch.m_matrices[2 * b].e[i], (i % 5 == 0) ? 1.0f : 0.0f);
    r.ch.SetSkeleton(nullptr);
    EXPECT_EQ(r.ch.m_states.count, 0u);
}

TEST(Playback, MakeBoneMatInvertsARigidBind)
{
    const float s = std::sqrt(0.5f);
    t_float4x4 B, M, out;
    gPosQuat2Matrix({1, 2, 3}, {0, s, 0, s}, B);
    std::memset(out.e, 0, sizeof out.e);
    out.e[15] = 1;
    cSkCharacter::_MakeBoneMat(out, B, B);
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(out.e[i], (i % 5 == 0) ? 1.0f : 0.0f, 1e-6) << i;
    // B^-1 M against the general inverse.
    gPosQuat2Matrix({-2, 0.5f, 4}, {0.1f, 0.2f, 0.3f, std::sqrt(0.86f)}, M);
    cSkCharacter::_MakeBoneMat(out, B, M);
    const t_float4x4 inv = gInvMat(B);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c)
        {
            float v = 0;
            for (int k = 0; k < 4; ++k)
                v += inv.e[4 * r + k] * M.e[4 * k + c];
            EXPECT_NEAR(out.e[4 * r + c], v, 1e-5) << r << "," << c;
        }
}

// A random skin of v vertices with 1-3 links over `bones` bones, normals on.
Bytes RandomSkin(const std::string& name, uint32_t v, uint16_t bones, unsigned seed)
{
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> pos(-1, 1);
    Bytes b;
    b.header("Skin1.00", name).u8(1).u32(v).u32(v / 3 * 3);
    for (uint32_t i = 0; i < 2 * v; ++i)
        b.f32(pos(rng)).f32(pos(rng)).f32(pos(rng));
    for (uint32_t i = 0; i < v / 3 * 3; ++i)
        b.u32(i);
    b.u16(0);
    std::vector<uint16_t> counts(v);
    for (auto& c : counts)
        c = static_cast<uint16_t>(1 + rng() % 3);
    for (auto c : counts)
        b.u16(c);
    for (auto c : counts)
    {
        for (uint16_t l = 0; l < c; ++l)
            b.u16(static_cast<uint16_t>(rng() % bones));
        for (uint16_t l = 0; l < c; ++l)
            b.f32(1.0f / c);
    }
    return b;
}

TEST(Playback, PlainAndSSEAgree)
{
    Bytes extra = RandomSkin("k", 999, 19, 7);
    // A moving animation over all 19 bones with real rotations.
    Bytes a;
    a.header("SkAnimation1.00", "a").f32(1.0f).u8(1).u16(19).u16(5);
    for (uint16_t t = 0; t < 19; ++t)
        a.u16(t);
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> u(-1, 1);
    for (int t = 0; t < 19; ++t)
        for (int k = 0; k < 5; ++k)
        {
            float q[4] = {u(rng), u(rng), u(rng), u(rng)};
            const float n = std::sqrt(q[0] * q[0] + q[1] * q[1] + q[2] * q[2] + q[3] * q[3]);
            a.f32(q[0] / n).f32(q[1] / n).f32(q[2] / n).f32(q[3] / n).f32(u(rng)).f32(u(rng)).f32(u(rng));
        }
    extra.append(a);
    Rig r(19, extra);
    cSkin* k = static_cast<cSkin*>(r.sys.GetSkElem(E_SK_SKIN, "k"));
    r.ch.m_parts[3].skin = k;
    r.ch.PlayAnimation(r.Anim("a"), E_PLAY_LOOP, 0, -1);
    const bool saved = cCharSys::_sse_present;
    for (float t : {0.1f, 0.37f, 0.8f})
    {
        cCharSys::_sse_present = false;
        r.ch.ProcessAnimation(t);
        const std::vector<t_float3> plain = k->m_out_pos, plain_n = k->m_out_norm;
        cCharSys::_sse_present = true;
        r.ch.ProcessAnimation(t);
        for (uint32_t v = 0; v < k->m_vertices_no; ++v)
        {
            const float* p = &plain[v].x;
            const float* s = &k->m_out_pos[v].x;
            const float* pn = &plain_n[v].x;
            const float* sn = &k->m_out_norm[v].x;
            for (int c = 0; c < 3; ++c)
            {
                ASSERT_LE(std::fabs(p[c] - s[c]), 1e-5f * (1 + std::fabs(p[c]))) << v;
                ASSERT_LE(std::fabs(pn[c] - sn[c]), 1e-5f * (1 + std::fabs(pn[c]))) << v;
            }
        }
    }
    cCharSys::_sse_present = saved;
}

TEST(Playback, RestPoseSkinsToTheInputOnBothPaths)
{
    Rig r(5, RandomSkin("k", 300, 5, 11));
    cSkin* k = static_cast<cSkin*>(r.sys.GetSkElem(E_SK_SKIN, "k"));
    // A one-frame animation holding the rest pose.
    Bytes a;
    a.header("SkAnimation1.00", "rest").f32(1).u8(1).u16(5).u16(1);
    for (uint16_t t = 0; t < 5; ++t)
        a.u16(t);
    for (int t = 0; t < 5; ++t)
        a.f32(0).f32(0).f32(0).f32(1).f32(float(t)).f32(0).f32(0);
    ASSERT_EQ(LoadBytes(r.sys, a), 0);
    r.ch.m_parts[1].skin = k;
    r.ch.PlayAnimation(r.Anim("rest"), E_PLAY_LOOP, 0, -1);
    const bool saved = cCharSys::_sse_present;
    for (bool sse : {false, true})
    {
        cCharSys::_sse_present = sse;
        std::fill(k->m_out_pos.begin(), k->m_out_pos.end(), t_float3{9, 9, 9});
        r.ch.ProcessAnimation(0.5f);
        for (uint32_t v = 0; v < k->m_vertices_no; ++v)
        {
            EXPECT_NEAR(k->m_out_pos[v].x, k->m_pos[v].x, 1e-5);
            EXPECT_NEAR(k->m_out_pos[v].y, k->m_pos[v].y, 1e-5);
            EXPECT_NEAR(k->m_out_pos[v].z, k->m_pos[v].z, 1e-5);
        }
    }
    cCharSys::_sse_present = saved;
}

TEST(Playback, WideArraysExistWhenLoadedWithoutSSE)
{
    // Loaded while the SSE path is off, then skinned on it: the four-wide copies are there.
    const bool saved = cCharSys::_sse_present;
    cCharSys::_sse_present = false;
    Rig r(5, RandomSkin("k", 64, 5, 4));
    ASSERT_EQ(LoadBytes(r.sys, Animation("a", 1.0f, 5, 3)), 0);
    cSkin* k = static_cast<cSkin*>(r.sys.GetSkElem(E_SK_SKIN, "k"));
    ASSERT_NE(k, nullptr);
    ASSERT_EQ(k->m_pos4[2].size(), 64u);
    r.ch.m_parts[0].skin = k;
    r.ch.PlayAnimation(r.Anim("a"), E_PLAY_LOOP, 0, -1);
    r.ch.ProcessAnimation(0.3f);
    const std::vector<t_float3> plain = k->m_out_pos;
    cCharSys::_sse_present = true;
    r.ch.ProcessAnimation(0.3f);
    cCharSys::_sse_present = saved;
    for (uint32_t v = 0; v < 64; ++v)
    {
        const float* p = &plain[v].x;
        const float* q = &k->m_out_pos[v].x;
        for (int c = 0; c < 3; ++c)
            EXPECT_LE(std::fabs(p[c] - q[c]), 1e-5f * (1 + std::fabs(p[c]))) << v;
    }
}

TEST(Playback, SkinWithBonesBeyondTheSkeletonIsNotSkinned)
{
    Rig r(2, Skin("k", 6, 5));
    cSkin* k = static_cast<cSkin*>(r.sys.GetSkElem(E_SK_SKIN, "k"));
    ASSERT_EQ(LoadBytes(r.sys, Animation("a", 1, 2, 2)), 0);
    r.ch.m_parts[0].skin = k;
    r.ch.PlayAnimation(r.Anim("a"), E_PLAY_LOOP, 0, -1);
    std::fill(k->m_out_pos.begin(), k->m_out_pos.end(), t_float3{7, 7, 7});
    std::vector<std::string> logged;
    static std::vector<std::string>* sink;
    sink = &logged;
    cCharSys::s_log = [](const char* m) { sink->push_back(m); };
    for (bool sse : {false, true})
    {
        cCharSys::_sse_present = sse;
        r.ch.ProcessAnimation(0.5f);
    }
    cCharSys::s_log = nullptr;
    cCharSys::_CheckSSEPresence();
    EXPECT_FLOAT_EQ(k->m_out_pos[0].x, 7.0f);
    EXPECT_EQ(logged.size(), 1u);
}

TEST(Playback, SSEIsPresentOnThisProcessor)
{
    EXPECT_TRUE(cCharSys::_CheckSSEPresence());
}

} // namespace
