// The avatar control's queue, animation look-ups and random reaction ids (no drawing).
#include <gtest/gtest.h>

#include <tinyxml.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "characters/Camera.h"
#include "characters/CharSys.h"
#include "characters/Timer.h"
#include "engine/Video.h"
#include "game/profile/Players.h"
#include "game/ui/controls/ctrl_animation.h"

namespace
{

// Registers the fifteen animations (0.5 s, 2 frames, one track) and a one-bone skeleton.
void LoadAnimations()
{
    std::vector<unsigned char> b;
    auto raw = [&](const void* p, size_t n)
    { b.insert(b.end(), static_cast<const unsigned char*>(p), static_cast<const unsigned char*>(p) + n); };
    auto header = [&](const char* tag, const std::string& name)
    {
        std::string t = tag;
        t.resize(16, ' ');
        raw(t.data(), 16);
        const uint16_t n = static_cast<uint16_t>(name.size());
        raw(&n, 2);
        raw(name.data(), name.size());
    };
    header("Skeleton1.00", "s");
    const uint16_t one = 1, zero = 0;
    raw(&one, 2);
    const float bone[7] = {0, 0, 0, 0, 0, 0, 1};
    raw(bone, sizeof bone);
    raw(&zero, 2);
    raw(&zero, 2);
    for (const char* name : AnimationStr)
    {
        header("SkAnimation1.00", name);
        const float d = 0.5f;
        const uint8_t flag = 1;
        const uint16_t frames = 2;
        raw(&d, 4);
        raw(&flag, 1);
        raw(&one, 2);
        raw(&frames, 2);
        raw(&zero, 2);
        const float key[7] = {0, 0, 0, 1, 0, 0, 0};
        raw(key, sizeof key);
        raw(key, sizeof key);
    }
    FILE* f = fmemopen(b.data(), b.size(), "rb");
    ASSERT_EQ(g_char_sys.LoadDataFromStream(f, b.size()), 0);
    std::fclose(f);
}

std::vector<std::pair<int, int>> g_changes;

// Stands in for the control's change hook: it notes the id and mode, then passes the call on so
// that the avatar really changes its animation.
void RecordChange(tQuandrixPlayer* p, int id, int mode)
{
    g_changes.push_back({id, mode});
    ctrl_animation::PlayOnProfileAvatar(p, id, mode);
}

class AvatarControl : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // Clearing first makes the ids start from 0 again for each test.
        g_char_sys.Clear();
        LoadAnimations();
        g_changes.clear();
        ctrl_animation::change_anim = RecordChange;
        // A fixed frame time makes the queue delays count down by a known step instead of by real
        // time.
        VIDEO.frame_time = 0.02f;
        VIDEO.ref_frame_time = 1.0f / 35.0f;
        ctrl = new ctrl_animation();
        ctrl->Init(nullptr);
        player.avatar = ctrl;
        player.SetSkeleton(0);
        ctrl->character->SetSkeleton(static_cast<cSkeleton*>(g_char_sys.GetSkElem(E_SK_SKELETON, 0u)));
    }
    void TearDown() override
    {
        delete ctrl;
        // The hook is static and outlives the control, so the default is put back for other tests.
        ctrl_animation::change_anim = ctrl_animation::PlayOnProfileAvatar;
        g_char_sys.Clear();
    }
    // Runs the control's idle step and the character's playback at time t.
    void Frame(float t)
    {
        // The idle step runs before playback, so an animation that ends in this frame is noticed
        // by the idle step of the next one.
        ctrl->RunIdle();
        ctrl->character->ProcessAnimation(t);
    }
    ctrl_animation* ctrl = nullptr;
    tQuandrixPlayer player;
};

TEST_F(AvatarControl, InitCreatesTheSharedObjectsAndTheDestructorDeletesThem)
{
    EXPECT_NE(g_timer, nullptr);
    EXPECT_NE(g_player, nullptr);
    EXPECT_NE(g_camera, nullptr);
    ctrl_animation* other = new ctrl_animation();
    cTimer* t = g_timer;
    other->Init(nullptr);
    // A second Init reuses the existing shared objects. Deleting either control releases them for
    // both, which is why the first one must cope with them being gone.
    EXPECT_EQ(g_timer, t);
    delete other;
    EXPECT_EQ(g_timer, nullptr);
    EXPECT_EQ(g_camera, nullptr);
    // Drawing after shutdown released the shared objects does nothing.
    ctrl->DrawModel();
    ctrl->Init(nullptr);
}

TEST_F(AvatarControl, ReadsItsAttributes)
{
    TiXmlElement e("animation");
    e.SetAttribute("hide_pos", "1,2,3");
    e.SetAttribute("hide_scale", "2,2,2");
    e.SetAttribute("yrot", "45");
    ctrl->Init(&e);
    EXPECT_FLOAT_EQ(ctrl->hide_pos.y, 2.0f);
    EXPECT_FLOAT_EQ(ctrl->hide_scale.x, 2.0f);
    EXPECT_FLOAT_EQ(ctrl->yrot, 45.0f);
}

TEST_F(AvatarControl, SetPlayerShowsAndHides)
{
    ctrl->SetPlayer(&player);
    EXPECT_TRUE(ctrl->visible);
    // Showing a player starts animation 0 at once, looped and without a blend.
    EXPECT_EQ(ctrl->GetPlayingAnimation(), 0);
    EXPECT_EQ(ctrl->character->m_mode, E_PLAY_LOOP);
    EXPECT_EQ(ctrl->character->m_blend_len, 0.0f);
    ctrl->SetPlayer(nullptr);
    EXPECT_FALSE(ctrl->visible);
    ctrl->Play(6, 0.0f, false);
    // -1 means that nothing is queued; without a player the gesture is not accepted.
    EXPECT_EQ(ctrl->queued, -1);
}

TEST_F(AvatarControl, QueueDropReplaceWaitAndReturnToIdle)
{
    ctrl->SetPlayer(&player);
    ctrl->Play(6, 0.05f, false);
    ctrl->Play(7, 0.0f, false); // dropped: 6 waits
    EXPECT_EQ(ctrl->queued, 6);
    ctrl->Play(8, 0.05f, true); // forced replaces
    EXPECT_EQ(ctrl->queued, 8);
    // An unforced request is dropped even when the one waiting was itself forced.
    ctrl->Play(6, 0.05f, false);
    EXPECT_EQ(ctrl->queued, 8);
    // The delay runs down by the frame step (0.02 s per frame).
    Frame(0.0f);
    Frame(0.02f);
    EXPECT_TRUE(g_changes.empty());
    // The delay of 0.05 s falls to 0.03, 0.01 and then below zero, so the gesture starts on the
    // third frame and not before.
    Frame(0.04f);
    ASSERT_EQ(g_changes.size(), 1u);
    EXPECT_EQ(g_changes[0], std::make_pair(8, 0));
    // -2 means that a gesture is playing and the return to idle is still due, as distinct from -1
    // for an empty queue.
    EXPECT_EQ(ctrl->queued, -2);
    EXPECT_EQ(ctrl->GetPlayingAnimation(), 8);
    // When the gesture has ended the avatar goes back to idle 02, looped.
    for (float t = 0.06f; t < 1.2f; t += 0.02f)
        Frame(t);
    ASSERT_EQ(g_changes.size(), 2u);
    EXPECT_EQ(g_changes[1], std::make_pair(1, 1));
    EXPECT_EQ(ctrl->queued, -1);
    EXPECT_EQ(ctrl->GetPlayingAnimation(), 1);
}

TEST_F(AvatarControl, NonForcedGestureWaitsForAPlayOnceAnimation)
{
    ctrl->SetPlayer(&player);
    ctrl->SetAnimation(11, E_PLAY_ONCE, true);
    // Playback begins at time 10, so the half-second clap is still running at 10.2 and over by
    // 10.6.
    Frame(10.0f);
    // With no delay of its own, the gesture can only be held back by the clap.
    ctrl->Play(6, 0.0f, false);
    Frame(10.1f);
    Frame(10.2f);
    EXPECT_TRUE(g_changes.empty());
    EXPECT_EQ(ctrl->queued, 6);
    Frame(10.6f); // clap (0.5 s) has ended
    // The extra frame gives the idle step a chance to see that the clap has ended.
    Frame(10.62f);
    ASSERT_EQ(g_changes.size(), 1u);
    EXPECT_EQ(g_changes[0].first, 6);
}

TEST_F(AvatarControl, GestureStartsAtOnceOverALoop)
{
    ctrl->SetPlayer(&player);
    Frame(0.0f);
    // The idle animation loops and would never end, so a gesture must not wait for it.
    ctrl->Play(3, 0.0f, false);
    Frame(0.02f);
    ASSERT_EQ(g_changes.size(), 1u);
    EXPECT_EQ(g_changes[0].first, 3);
}

TEST_F(AvatarControl, GesturesOutsideTheIdsAreNotQueued)
{
    ctrl->SetPlayer(&player);
    for (int id : {-3, -2, -1, 15, 99})
    {
        ctrl->Play(id, 0.0f, true);
        EXPECT_EQ(ctrl->queued, -1) << id;
    }
    for (int f = 0; f < 5; ++f)
        Frame(0.02f * f);
    EXPECT_TRUE(g_changes.empty());
    // The edges of the range still queue.
    ctrl->Play(14, 0.0f, false);
    EXPECT_EQ(ctrl->queued, 14);
    ctrl->Play(0, 0.0f, true);
    EXPECT_EQ(ctrl->queued, 0);
}

TEST_F(AvatarControl, PlayingAnimationIds)
{
    ctrl->SetAnimation(13, E_PLAY_LOOP, true);
    EXPECT_EQ(ctrl->GetPlayingAnimation(), 13);
    ctrl->SetAnimation(14, E_PLAY_LOOP, true);
    // Animation 14 does play, but it is reported as -1, so a caller cannot tell it from no known
    // animation by this result.
    EXPECT_EQ(ctrl->GetPlayingAnimation(), -1);
    // Ids outside 0-14 do nothing.
    ctrl->SetAnimation(15, E_PLAY_LOOP, true);
    ctrl->SetAnimation(-1, E_PLAY_LOOP, true);
    // The name of animation 14 shows that the two calls with bad ids left it playing.
    EXPECT_STREQ(ctrl->character->m_anim->GetName(), "idle_random_movehand");
    // A fade of 0.2 s unless no blend is asked for.
    ctrl->SetAnimation(2, E_PLAY_LOOP, false);
    EXPECT_FLOAT_EQ(ctrl->character->m_blend_len, 0.2f);
}

TEST_F(AvatarControl, RandomIdsByType)
{
    for (int type : {0, 9, -3, 100})
        EXPECT_EQ(ctrl_animation::GetRandomAnimationIdByType(type), 0);
    EXPECT_EQ(ctrl_animation::GetRandomAnimationIdByType(2), 11);
    EXPECT_EQ(ctrl_animation::GetRandomAnimationIdByType(3), 12);
    EXPECT_EQ(ctrl_animation::GetRandomAnimationIdByType(4), 3);
    EXPECT_EQ(ctrl_animation::GetRandomAnimationIdByType(6), 6);
    EXPECT_EQ(ctrl_animation::GetRandomAnimationIdByType(7), 7);
    // Seeded draws follow rand() exactly.
    std::srand(42);
    std::vector<int> expect;
    for (int i = 0; i < 30; ++i)
    {
        const int r1 = std::rand() % 2, r5 = std::rand() % 3, r8 = std::rand() % 3;
        expect.push_back(r1 == 0 ? 1 : 13);
        expect.push_back(r5 == 0 ? 5 : r5 == 1 ? 4 : 3);
        expect.push_back(8 + r8);
    }
    std::srand(42);
    for (int i = 0; i < 30; ++i)
    {
        EXPECT_EQ(ctrl_animation::GetRandomAnimationIdByType(1), expect[3 * i]);
        EXPECT_EQ(ctrl_animation::GetRandomAnimationIdByType(5), expect[3 * i + 1]);
        EXPECT_EQ(ctrl_animation::GetRandomAnimationIdByType(8), expect[3 * i + 2]);
    }
}

// yrot turns the avatar about its upright axis, that many degrees per second of frame time (a long
// frame counts as the reference frame), kept within 0 to 360 degrees; without yrot it keeps facing the
// viewer, and loading the control turns it back to face the viewer.
TEST_F(AvatarControl, TurnsByYrotDegreesPerSecond)
{
    struct Case
    {
        float yrot, frame_time;
        int frames;
        float turned;
    } cases[] = {
        {30.0f, 0.02f, 10, 6.0f},          // 0.2 s at 30 degrees per second
        {30.0f, 0.5f, 35, 30.0f},          // long frames count as 1/35 s each
        {0.0f, 0.02f, 100, 0.0f},          // no turning
        {-45.0f, 0.02f, 10, 351.0f},       // the other way round, within 0-360
        {180.0f, 1.0f / 35.0f, 70, 0.0f},  // two whole seconds: a whole turn
        {90.0f, 1.0f / 35.0f, 175, 90.0f}, // five seconds: one turn and a quarter
        {30.0f, 0.0f, 10, 0.0f},           // a frame that took no time turns nothing
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "yrot " << c.yrot << ", frame " << c.frame_time);
        ctrl->turned = 0.0f;
        ctrl->yrot = c.yrot;
        VIDEO.frame_time = c.frame_time;
        for (int f = 0; f < c.frames; ++f)
        {
            ctrl->Turn();
            ASSERT_GE(ctrl->turned, 0.0f);
            ASSERT_LT(ctrl->turned, 360.0f);
        }
        // A whole turn may land a hair below 360.
        const float off = std::fmod(ctrl->turned - c.turned + 540.0f, 360.0f) - 180.0f;
        EXPECT_NEAR(off, 0.0f, 0.01f) << ctrl->turned;
    }
    // Drawing turns it too (without a GL context the GL calls do nothing), while a player is shown.
    ctrl->turned = 0.0f;
    ctrl->yrot = 30.0f;
    VIDEO.frame_time = 0.02f;
    ctrl->Draw();
    EXPECT_FLOAT_EQ(ctrl->turned, 0.0f);
    ctrl->SetPlayer(&player);
    ctrl->Draw();
    EXPECT_FLOAT_EQ(ctrl->turned, 0.6f);
    // Reading the attribute and loading the control start it facing the viewer again.
    TiXmlElement e("animation");
    e.SetAttribute("yrot", "-12.5");
    ctrl->Init(&e);
    EXPECT_FLOAT_EQ(ctrl->yrot, -12.5f);
    ctrl->Load();
    EXPECT_FLOAT_EQ(ctrl->turned, 0.0f);
    ctrl->Release();
}

} // namespace
