// The viewer classes: quaternion and matrix helpers, the camera, the fly controller, the input
// recorder and the renderer state.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "characters/Camera.h"
#include "characters/Timer.h"
#include "platform/MacDebug.h"

namespace
{

// The textbook Hamilton product, to check the short form against.
t_quat Hamilton(const t_quat& a, const t_quat& b)
{
    // Components are listed x, y, z, w, with the scalar last, as in the quaternion literals of the
    // tests below.
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

float Dot(const t_float3& a, const t_float3& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

// The tolerance applies to each component separately, and 0 demands equality. A failure is
// reported at the lines in here, so the calling test has to be found from the test name.
void ExpectVec(const t_float3& v, float x, float y, float z, float tol = 1e-5f)
{
    EXPECT_NEAR(v.x, x, tol);
    EXPECT_NEAR(v.y, y, tol);
    EXPECT_NEAR(v.z, z, tol);
}

// Signed distance of a point from a camera plane.
float PlaneDist(const cCamera& c, int i, const t_float3& p)
{
    // The normals point into the view volume, so a positive result means the inner side of that
    // plane.
    return c.m_planes[i][0] * p.x + c.m_planes[i][1] * p.y + c.m_planes[i][2] * p.z + c.m_planes[i][3];
}

TEST(CharMathQuat, MultQuatIsTheHamiltonProduct)
{
    // The cases are the identity, two basis units, a general pair and a pair far from unit length.
    // The last one gives (-7, -39, 31, 13), so a product that normalised its operands or its
    // result would fail.
    const t_quat cases[][2] = {
        {{0, 0, 0, 1}, {0.3f, -0.2f, 0.5f, 0.8f}},
        {{1, 0, 0, 0}, {0, 1, 0, 0}},
        {{0.1f, 0.2f, 0.3f, 0.9f}, {-0.7f, 0.4f, 0.2f, -0.5f}},
        {{2, -3, 4, -5}, {-1, 6, -2, 3}},
    };
    for (const auto& c : cases)
    {
        const t_quat got = gMultQuat(c[0], c[1]);
        const t_quat want = Hamilton(c[0], c[1]);
        EXPECT_NEAR(got.x, want.x, 1e-4);
        EXPECT_NEAR(got.y, want.y, 1e-4);
        EXPECT_NEAR(got.z, want.z, 1e-4);
        EXPECT_NEAR(got.w, want.w, 1e-4);
    }
    // i j = k
    const t_quat k = gMultQuat({1, 0, 0, 0}, {0, 1, 0, 0});
    EXPECT_NEAR(k.z, 1.0f, 1e-6);
}

TEST(CharMathQuat, QuatRotateTurnsByTheRightHandRule)
{
    // A quaternion holds the sine and cosine of half the turn, so a quarter turn needs an eighth
    // of a circle, 0.25 pi.
    const float s = std::sin(0.25f * 3.14159265f), c = std::cos(0.25f * 3.14159265f);
    // A quarter turn about z takes x to y; about y takes z to x; about x takes y to z.
    ExpectVec(gQuatRotate({0, 0, s, c}, {1, 0, 0}), 0, 1, 0);
    ExpectVec(gQuatRotate({0, s, 0, c}, {0, 0, 1}), 1, 0, 0);
    ExpectVec(gQuatRotate({s, 0, 0, c}, {0, 1, 0}), 0, 0, 1);
    // The identity leaves a vector alone.
    ExpectVec(gQuatRotate({0, 0, 0, 1}, {1, 2, 3}), 1, 2, 3);
}

TEST(CharMathMat, MultMatIsRowMajorAndMayOverwriteAnOperand)
{
    t_float4x4 a, b;
    for (int i = 0; i < 16; ++i)
    {
        a.e[i] = static_cast<float>(i + 1);
        // The entries cycle through -2, 0, 2, -1, 1. The matrix is not symmetric, so swapped
        // indices show up, and the small whole numbers keep the sums exact in float.
        b.e[i] = static_cast<float>((i * 7) % 5 - 2);
    }
    // The expected product is worked out before any call, because the second call below overwrites
    // a.
    t_float4x4 want;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
        {
            float s = 0;
            for (int k = 0; k < 4; ++k)
                s += a.e[i * 4 + k] * b.e[k * 4 + j];
            want.e[i * 4 + j] = s;
        }
    t_float4x4 out;
    gMultMat(out, a, b);
    for (int i = 0; i < 16; ++i)
        EXPECT_FLOAT_EQ(out.e[i], want.e[i]) << i;
    // The output is also the left operand here. Writing entries straight into it would spoil a row
    // while the rest of that row is still being computed.
    gMultMat(a, a, b);
    for (int i = 0; i < 16; ++i)
        EXPECT_FLOAT_EQ(a.e[i], want.e[i]) << i;
    // Translation rows compose for row vectors: T(1,2,3) T(10,20,30) = T(11,22,33).
    t_float4x4 t1 = {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1, 2, 3, 1}};
    t_float4x4 t2 = {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 10, 20, 30, 1}};
    gMultMat(out, t1, t2);
    EXPECT_FLOAT_EQ(out.e[12], 11);
    EXPECT_FLOAT_EQ(out.e[13], 22);
    EXPECT_FLOAT_EQ(out.e[14], 33);
}

// Every test starts and ends with no shared viewer objects.
class Viewer : public ::testing::Test
{
  protected:
    void TearDown() override
    {
        // Deleting a null pointer does nothing, so tests may create any subset of these objects.
        // The checks below require the first four globals to be null after deletion; the timer
        // pointer is cleared by hand, so the next teardown can't free it twice.
        delete g_camera;
        delete g_player;
        delete g_input;
        delete g_render;
        delete g_timer;
        EXPECT_EQ(g_camera, nullptr);
        EXPECT_EQ(g_player, nullptr);
        EXPECT_EQ(g_input, nullptr);
        EXPECT_EQ(g_render, nullptr);
        g_timer = nullptr;
    }
    // The shared player and camera, linked, as the avatar control makes them.
    void MakeLinked()
    {
        // The player must exist before the link is made, since the camera then takes its position
        // and axes from it.
        g_player = new cFPPlayer();
        g_camera = new cCamera();
        g_camera->LinkTo(g_player);
    }
};

TEST_F(Viewer, CameraStartsWithTheConstructionValues)
{
    cCamera c;
    EXPECT_FLOAT_EQ(c.m_near, 1.0f);
    EXPECT_FLOAT_EQ(c.m_far, 5000000.0f);
    EXPECT_FLOAT_EQ(c.m_fov, 1.57f);
    EXPECT_FLOAT_EQ(c.m_x_aspect, 1.0f);
    EXPECT_FLOAT_EQ(c.m_y_aspect, 1.0f);
    EXPECT_EQ(c.m_num_planes, 6);
    EXPECT_EQ(c.m_pos, nullptr);
    // Before this call the near and far distances are the construction values; the call replaces
    // both.
    c.Planes(2.0f, 300.0f);
    EXPECT_FLOAT_EQ(c.m_near, 2.0f);
    EXPECT_FLOAT_EQ(c.m_far, 300.0f);
    // Unlinked, a frame and a direct view update change nothing and do not crash.
    c.Run();
    c.UpdateViewMatrix();
    ExpectVec(c.m_up, 0, 1, 0);
    c.LinkTo(nullptr);
    EXPECT_EQ(c.m_pos, nullptr);
}

TEST_F(Viewer, WithoutRendererTheCameraStillRecomputesBasisAndPlanes)
{
    MakeLinked();
    // With no renderer the projection update must leave the matrix untouched, so a copy is kept
    // and compared entry by entry. The view matrix is treated the same way further down.
    const t_float4x4 proj_before = g_camera->m_proj;
    g_camera->UpdateProjMatrix();
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(g_camera->m_proj.e[i], proj_before.e[i]);

    // Looking along x with a tilted up vector.
    g_player->m_pos = {10, 0, 0};
    g_player->m_dir = {1, 0, 0};
    // This up vector has a part of 0.6 along the direction. Removing it leaves (0, 0.8, 0), which
    // normalises to the (0, 1, 0) expected after Run.
    g_player->m_up = {0.6f, 0.8f, 0};
    g_camera->Planes(1.0f, 100.0f);
    const t_float4x4 view_before = g_camera->m_view;
    g_camera->Run();
    ExpectVec(g_camera->m_up, 0, 1, 0);
    // right = up x inverse direction
    ExpectVec(g_camera->m_right, 0, 0, 1);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(g_camera->m_view.e[i], view_before.e[i]);

    // A point ahead is inside all six planes; behind, beyond far or far off to a side is outside one.
    const t_float3 ahead = {20, 0, 0};
    for (int i = 0; i < 6; ++i)
        EXPECT_GT(PlaneDist(*g_camera, i, ahead), 0.0f) << i;
    // The eye is at x = 10, so plane 0 (near) lies at x = 11 and plane 1 (far) at x = 110. The
    // point at x = 20 is therefore 9 and 90 units inside them.
    EXPECT_NEAR(PlaneDist(*g_camera, 0, ahead), 9.0f, 1e-4);
    EXPECT_NEAR(PlaneDist(*g_camera, 1, ahead), 90.0f, 1e-3);
    EXPECT_LT(PlaneDist(*g_camera, 0, {9.5f, 0, 0}), 0.0f);
    EXPECT_LT(PlaneDist(*g_camera, 1, {200, 0, 0}), 0.0f);
    // The points are one unit ahead of the eye and 50 units to one side, while the default angle
    // of 1.57 opens only about one unit each way at that depth. Each point must fail exactly one
    // side plane.
    const t_float3 outside[] = {{11, 0, 50}, {11, 0, -50}, {11, 50, 0}, {11, -50, 0}};
    for (const t_float3& p : outside)
    {
        int out = 0;
        // The count starts at plane 2 because these points lie on the near plane itself, where
        // rounding would decide the sign.
        for (int i = 2; i < 6; ++i)
            out += PlaneDist(*g_camera, i, p) < 0.0f;
        EXPECT_EQ(out, 1);
    }
    // The plane flags mark the negative normal components: the far plane faces -x.
    EXPECT_EQ(g_camera->m_plane_flags[0], 0);
    EXPECT_EQ(g_camera->m_plane_flags[1], 1);
}

TEST_F(Viewer, UpAlongTheDirectionDoesNotBreakTheCamera)
{
    MakeLinked();
    // The player's starting up vector is also (0, 1, 0), so nothing remains once the part along
    // the direction is removed. Normalising that zero vector would give NaN, which would spread
    // into the planes. No particular replacement axis is required here.
    g_player->m_dir = {0, 1, 0};
    g_camera->Run();
    EXPECT_FALSE(std::isnan(g_camera->m_up.x));
    EXPECT_FALSE(std::isnan(g_camera->m_planes[0][3]));
}

TEST_F(Viewer, WithRendererTheCameraHandsOnItsMatrices)
{
    MakeLinked();
    g_render = new cRenderGL();
    g_camera->Planes(1.0f, 101.0f);
    g_camera->UpdateProjMatrix();
    // The renderer keeps the address of the camera's projection matrix, not a copy, so that matrix
    // has to stay alive while the renderer uses it. The view matrix is held by value.
    EXPECT_EQ(g_render->m_proj, &g_camera->m_proj);
    // The angle 1.57 is halved to 0.785 before the tangent is taken, which gives about 1.0008 at
    // aspect 1.
    EXPECT_NEAR(g_camera->m_proj.e[0], 1.0f / std::tan(0.785f), 1e-5);

    g_player->m_pos = {1, 2, 3};
    g_camera->Run();
    // Forward is the inverse direction (0, 0, -1); right = up x forward = (-1, 0, 0).
    const float want[16] = {-1, 0, 0, 0, 0, 1, 0, 0, 0, 0, -1, 0, 1, -2, 3, 1};
    // Right, up and forward form the columns. The last row is minus the eye's dot product with
    // each of them: for the eye (1, 2, 3) that gives 1, -2 and 3.
    for (int i = 0; i < 16; ++i)
    {
        EXPECT_FLOAT_EQ(g_camera->m_view.e[i], want[i]) << i;
        EXPECT_FLOAT_EQ(g_render->m_view.e[i], want[i]) << i;
    }
    // The eye maps to the origin.
    const t_float4x4& v = g_render->m_view;
    const t_float3 p = {1, 2, 3};
    for (int j = 0; j < 3; ++j)
        EXPECT_NEAR(p.x * v.e[j] + p.y * v.e[4 + j] + p.z * v.e[8 + j] + v.e[12 + j], 0.0f, 1e-5);
}

TEST_F(Viewer, ProjectionMatrixTerms)
{
    t_float4x4 m;
    // After the near and far distances 2 and 10 come the full angle 1, which is halved, and the x
    // and y factors 2 and 0.5 that scale its tangent.
    cRenderGL::MakeProjMat(m, 2.0f, 10.0f, 1.0f, 2.0f, 0.5f);
    const float t = std::tan(0.5f);
    EXPECT_FLOAT_EQ(m.e[0], 1.0f / (t * 2.0f));
    EXPECT_FLOAT_EQ(m.e[5], 1.0f / (t * 0.5f));
    EXPECT_FLOAT_EQ(m.e[10], -12.0f / 8.0f);
    EXPECT_FLOAT_EQ(m.e[11], -1.0f);
    EXPECT_FLOAT_EQ(m.e[14], -40.0f / 8.0f);
    EXPECT_FLOAT_EQ(m.e[15], 0.0f);
    // A point on the near plane lands at depth -1, one on the far plane at +1.
    for (float z : {-2.0f, -10.0f})
    {
        // At z = -2 the terms give 3 - 5 = -2 over w = 2, so -1; at z = -10 they give 15 - 5 = 10
        // over w = 10, so 1. The -1 in entry 11 makes w equal to -z, so visible points have
        // negative z.
        const float cz = z * m.e[10] + m.e[14];
        const float w = z * m.e[11];
        EXPECT_NEAR(cz / w, z == -2.0f ? -1.0f : 1.0f, 1e-5);
    }
}

TEST_F(Viewer, RendererCachesTheViewProjectionProduct)
{
    cRenderGL r;
    EXPECT_EQ(r.m_color_bits, 32);
    EXPECT_EQ(r.m_width, 1024);
    EXPECT_EQ(r.m_height, 768);
    EXPECT_EQ(r.m_depth_bits, 24);
    EXPECT_EQ(r.m_stencil_bits, 8);
    EXPECT_EQ(r.m_view_proj.e[0], FLT_MAX);

    t_float4x4 view = {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 5, 6, 7, 1}};
    r.SetViewMat(view);
    // No projection: the view matrix itself.
    EXPECT_EQ(&r.ViewProjMat(), &r.m_view);

    t_float4x4 proj = {{2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 4, 0, 0, 0, 0, 1}};
    // The product is view times projection, so the translation (5, 6, 7) is scaled by (2, 3, 4) to
    // (10, 18, 28). The opposite order would leave it at (5, 6, 7).
    r.SetProjMat(&proj);
    const t_float4x4& vp = r.ViewProjMat();
    EXPECT_FLOAT_EQ(vp.e[0], 2);
    EXPECT_FLOAT_EQ(vp.e[12], 10);
    EXPECT_FLOAT_EQ(vp.e[13], 18);
    EXPECT_FLOAT_EQ(vp.e[14], 28);
    // A new view or a new projection makes the product current again.
    view.e[12] = 1;
    r.SetViewMat(view);
    EXPECT_FLOAT_EQ(r.ViewProjMat().e[12], 2);
    // A second matrix object is used because the renderer is given an address; the change is
    // announced through SetProjMat and not made behind the stored pointer. The view's x
    // translation is now 1, so a factor of 10 gives 10.
    t_float4x4 proj2 = proj;
    proj2.e[0] = 10;
    r.SetProjMat(&proj2);
    EXPECT_FLOAT_EQ(r.ViewProjMat().e[12], 10);
    r.SetWorldMat(&proj);
    EXPECT_EQ(r.m_world, &proj);
}

TEST_F(Viewer, RendererContextOperationsOnlyWriteToTheLog)
{
    cRenderGL r;
    // With no log open they do nothing at all.
    EXPECT_TRUE(r.InitContext());
    EXPECT_EQ(r.GetError(), 0);
    const std::string path = std::string(::testing::TempDir()) + "/qx_render_log.txt";
    // This is an assertion that ends the test on failure, because the line count below means
    // nothing without an open log.
    ASSERT_TRUE(GetMacLogFile().InitLogFileAt(path));
    EXPECT_TRUE(r.InitContext());
    EXPECT_TRUE(r.LoadContextData());
    r._InitRenderState();
    r._ShowCaps();
    r.ShowFrame();
    r.UnloadContextData();
    // The log is closed before it is read back, so that buffered text has reached the file.
    GetMacLogFile().Close();
    std::ifstream f(path);
    std::stringstream ss;
    ss << f.rdbuf();
    int lines = 0;
    for (char ch : ss.str())
        lines += ch == '\n';
    // The count covers the whole file, so a line added or dropped by any call between opening and
    // closing the log changes it.
    EXPECT_EQ(lines, 6);
    std::remove(path.c_str());
}

TEST_F(Viewer, PlayerMovesAlongItsAxes)
{
    cFPPlayer p;
    ExpectVec(p.m_strafe, -1, 0, 0);
    ExpectVec(p.m_up, 0, 1, 0);
    ExpectVec(p.m_walk, 0, 0, 1);
    ExpectVec(p.m_dir, 0, 0, 1);
    EXPECT_FLOAT_EQ(p.m_vel_gain, 0.08f);
    EXPECT_FLOAT_EQ(p.m_vel_damp, 0.91f);
    EXPECT_FLOAT_EQ(p.m_turn_gain, 0.17f);
    EXPECT_FLOAT_EQ(p.m_turn_damp, 0.8f);
    EXPECT_EQ(p.m_keys[cFPPlayer::KEY_FORWARD].key1, 'W');
    EXPECT_EQ(p.m_keys[cFPPlayer::KEY_FORWARD].key2, VKEY_UP);
    EXPECT_EQ(p.m_keys[cFPPlayer::KEY_ROLL2].key2, VKEY_DELETE);

    // Move sets the position outright, while the calls after it add to it along the player's axes.
    p.Move({1, 1, 1});
    p.Walk(2);
    ExpectVec(p.m_pos, 1, 1, 3);
    // The strafe axis starts as -x, so strafing by +1 lowers x from 1 to 0.
    p.Strafe(1);
    ExpectVec(p.m_pos, 0, 1, 3);
    p.Rise(-1);
    ExpectVec(p.m_pos, 0, 0, 3);
    // Looking up, flying climbs while walking stays level.
    p.Turn(3.14159265f / 4, 0);
    // At a pitch of 45 degrees a flight of length sqrt(2) splits into 1 up and 1 forward, taking
    // (0, 0, 3) to (0, 1, 4).
    p.Fly(std::sqrt(2.0f));
    ExpectVec(p.m_pos, 0, 1, 4);
    p.Walk(1);
    ExpectVec(p.m_pos, 0, 1, 5);
}

TEST_F(Viewer, TurnClampsThePitchAndDropsTheExcess)
{
    cFPPlayer p;
    // The limit of 1.56 is just short of a quarter turn (about 1.5708), so the direction can't
    // line up with the up axis. The angle is checked on the vector as well as on the stored pitch.
    p.Turn(2.0f, 0.0f);
    EXPECT_FLOAT_EQ(p.m_pitch, 1.56f);
    EXPECT_NEAR(std::acos(Dot(p.m_dir, {0, 0, 1})), 1.56f, 1e-4);
    EXPECT_NEAR(p.m_dir.x, 0.0f, 1e-6);
    // Further pitch up is dropped entirely; pitching down works from the limit.
    const t_float3 d = p.m_dir;
    p.Turn(0.5f, 0.0f);
    EXPECT_FLOAT_EQ(p.m_pitch, 1.56f);
    ExpectVec(p.m_dir, d.x, d.y, d.z);
    // From 1.56 the request would reach -2.44 and is held at -1.56. The direction must turn by the
    // 3.12 actually applied, not by 4, or vector and stored pitch would part.
    p.Turn(-4.0f, 0.0f);
    EXPECT_FLOAT_EQ(p.m_pitch, -1.56f);
    EXPECT_NEAR(std::acos(Dot(p.m_dir, {0, 0, 1})), 1.56f, 1e-4);
    EXPECT_NEAR(gVectMagnitude(p.m_dir), 1.0f, 1e-5);
}

TEST_F(Viewer, YawTurnsDirectionStrafeAndWalkAboutUp)
{
    cFPPlayer p;
    const float q = 3.14159265f / 2;
    // The first argument is pitch and the second yaw. A quarter turn about y takes z to x and -x
    // to z, which gives the direction and strafe axes expected below.
    p.Turn(0.0f, q);
    EXPECT_FLOAT_EQ(p.m_yaw, q);
    ExpectVec(p.m_dir, 1, 0, 0);
    ExpectVec(p.m_walk, 1, 0, 0);
    ExpectVec(p.m_strafe, 0, 0, 1);
    ExpectVec(p.m_up, 0, 1, 0);

    p.ResetRot();
    // The roll is about the direction, z here, so up goes from y to -x and strafe from -x to -y
    // while the direction stays.
    p.Spin(q);
    EXPECT_FLOAT_EQ(p.m_roll, q);
    ExpectVec(p.m_dir, 0, 0, 1);
    ExpectVec(p.m_up, -1, 0, 0);
    ExpectVec(p.m_strafe, 0, -1, 0);

    // A turn velocity is planted so that the reset is seen to clear it too; otherwise the player
    // would go on turning after a reset.
    p.m_turn_vel = {1, 2, 3};
    p.Turn(1.0f, 1.0f);
    p.ResetRot();
    ExpectVec(p.m_dir, 0, 0, 1);
    ExpectVec(p.m_strafe, -1, 0, 0);
    ExpectVec(p.m_up, 0, 1, 0);
    ExpectVec(p.m_walk, 0, 0, 1);
    EXPECT_EQ(p.m_pitch, 0.0f);
    EXPECT_EQ(p.m_yaw, 0.0f);
    EXPECT_EQ(p.m_roll, 0.0f);
    ExpectVec(p.m_turn_vel, 0, 0, 0);
}

TEST_F(Viewer, PlayerRunNeedsBothInputAndTimer)
{
    g_player = new cFPPlayer();
    // A turn velocity that is not zero makes an unwanted update visible. The checks at the end use
    // a tolerance of 0, so even a tiny movement in any of the three runs fails.
    g_player->m_turn_vel = {0.1f, 0.1f, 0.1f};
    g_player->Run(); // neither
    g_timer = new cTimer();
    g_player->Run(); // timer only
    delete g_timer;
    g_timer = nullptr;
    g_input = new cInput();
    g_input->KeyDown('W');
    g_player->Run(); // input only
    ExpectVec(g_player->m_pos, 0, 0, 0, 0);
    ExpectVec(g_player->m_dir, 0, 0, 1, 0);
    ExpectVec(g_player->m_up, 0, 1, 0, 0);
    EXPECT_EQ(g_player->m_pitch, 0.0f);
}

// The player under a timer whose frame rate the test sets.
class PlayerRun : public Viewer
{
  protected:
    void SetUp() override
    {
        g_player = new cFPPlayer();
        g_input = new cInput();
        g_timer = new cTimer();
        SetRate(200.0f);
    }
    void SetRate(float fps)
    {
        // Both fields are set directly, so no real time enters the results. They have to agree,
        // except where a test replaces one on purpose.
        g_timer->m_fps = fps;
        g_timer->m_spf = 1.0f / fps;
    }
};

TEST_F(PlayerRun, VelocityStepsAtTwoHundredPerSecond)
{
    struct Case
    {
        float fps;
        int steps;
    };
    // The step count is 200 divided by the frame rate, but at least one: 50 gives 4, while 400
    // would give half a step and still takes one. A rate of zero also takes one.
    const Case cases[] = {{200, 1}, {100, 2}, {50, 4}, {400, 1}, {0, 1}};
    for (const Case& c : cases)
    {
        g_player->Move({0, 0, 0});
        g_player->m_vel = {0, 0, 0};
        // A fraction left over from the previous rate could add a step to this case.
        g_player->m_step_rest = 0.0f;
        SetRate(c.fps);
        // Dividing by a rate of zero leaves an infinite frame time, so a finite one is put in to
        // keep the position checkable.
        if (c.fps == 0) g_timer->m_spf = 0.01f;
        g_input->KeyDown(VKEY_UP);
        g_player->Run();
        float v = 0;
        // Each step damps the old velocity and adds 300 * 0.08 = 24, so two steps give 24 * 0.91 +
        // 24 = 45.84. The position then moves once, by the final velocity times the frame time.
        for (int i = 0; i < c.steps; ++i)
            v = v * 0.91f + 300.0f * 0.08f;
        EXPECT_NEAR(g_player->m_vel.z, v, 1e-3) << c.fps;
        EXPECT_NEAR(g_player->m_pos.z, v * g_timer->m_spf, 1e-4) << c.fps;
        g_input->KeyUp(VKEY_UP);
    }
}

TEST_F(PlayerRun, FractionalStepsCarryToTheNextFrame)
{
    SetRate(150.0f); // 4/3 steps a frame: 1, 1, 2
    g_input->KeyDown('W');
    float v = 0;
    // The running total is 1.33, then 0.33 + 1.33 = 1.67, then 0.67 + 1.33 = 2, and whole steps
    // are taken from it. The velocity v carries over between frames as the player's does.
    const int want[] = {1, 1, 2};
    for (int frame = 0; frame < 3; ++frame)
    {
        g_player->Run();
        for (int i = 0; i < want[frame]; ++i)
            v = v * 0.91f + 24.0f;
        EXPECT_NEAR(g_player->m_vel.z, v, 1e-3) << frame;
    }
}

TEST_F(PlayerRun, KeysShiftAndControl)
{
    struct Case
    {
        int key;
        bool shift, control;
        t_float3 vel; // after one step
    };
    // One step gives a speed of 24. Shift multiplies it by five, and Control stops the movement
    // keys from moving the player. Sideways signs follow the strafe axis, which starts as -x.
    const Case cases[] = {
        {'W', false, false, {0, 0, 24}},        {'S', false, false, {0, 0, -24}},
        {VKEY_PRIOR, false, false, {0, 24, 0}}, {'Z', false, false, {0, -24, 0}},
        {'D', false, false, {-24, 0, 0}},       {VKEY_LEFT, false, false, {24, 0, 0}},
        {'W', true, false, {0, 0, 120}},        {'W', false, true, {0, 0, 0}},
    };
    for (const Case& c : cases)
    {
        // The old velocity would otherwise enter the step at 0.91 of its size, and a held Shift or
        // Control would carry over into the next case.
        g_player->m_vel = {0, 0, 0};
        g_input->Reset();
        g_input->KeyDown(c.key);
        if (c.shift) g_input->KeyDown(VKEY_SHIFT);
        if (c.control) g_input->KeyDown(VKEY_CONTROL);
        g_player->Run();
        ExpectVec(g_player->m_vel, c.vel.x, c.vel.y, c.vel.z, 1e-3f);
        ExpectVec(g_player->m_dir, 0, 0, 1);
    }
}

TEST_F(PlayerRun, RollKeysAndMouseTurnThePlayer)
{
    g_input->KeyDown('C');
    g_player->Run();
    // The roll key goes through the input's turn vector, and one step applies 0.17 of it to the
    // player.
    EXPECT_FLOAT_EQ(g_input->m_turn.z, cFPPlayer::kRollStep);
    EXPECT_NEAR(g_player->m_roll, cFPPlayer::kRollStep * 0.17f, 1e-7);
    g_input->KeyUp('C');
    g_input->KeyDown(VKEY_DELETE);
    g_player->Run();
    EXPECT_FLOAT_EQ(g_input->m_turn.z, -cFPPlayer::kRollStep);
    g_input->KeyUp(VKEY_DELETE);

    // Clears the turn velocity left by the roll keys, so the yaw below comes from the mouse
    // movement alone.
    g_player->ResetRot();
    g_input->m_move_x = 100.0f; // yaw input 0.5
    // The input has to run before the player: it turns the movement of 100 into 100 * 0.005 = 0.5,
    // which the player then reads.
    g_input->Run();
    EXPECT_FLOAT_EQ(g_input->m_turn.y, 0.5f);
    g_player->Run();
    EXPECT_NEAR(g_player->m_yaw, 0.5f * 0.17f, 1e-6);
    EXPECT_GT(g_player->m_dir.x, 0.0f);
}

TEST(CharInput, KeyStatesAndRange)
{
    cInput in;
    EXPECT_FLOAT_EQ(in.m_speed, 300.0f);
    EXPECT_FLOAT_EQ(in.m_sensitivity, 0.005f);
    const int table[] = {VKEY_ESCAPE, 'P', 'y', 'z', 'L', 'M'};
    for (int i = 0; i < cInput::kNumTableKeys; ++i)
        EXPECT_EQ(in.m_table[i], table[i]);
    in.KeyDown('A');
    EXPECT_EQ(in.Key('A'), 1);
    in.KeyDown('A'); // repeat
    // A key reads 1 when newly pressed and 2 once held, and further repeats leave it at 2. Run
    // also moves a new press on to 2, as the check on 'B' shows.
    EXPECT_EQ(in.Key('A'), 2);
    in.KeyDown('A');
    EXPECT_EQ(in.Key('A'), 2);
    in.KeyUp('A');
    EXPECT_EQ(in.Key('A'), 0);
    in.KeyDown('B');
    in.Run();
    EXPECT_EQ(in.Key('B'), 2);
    // Codes outside 0 to 255 must be ignored on writing and read as not pressed.
    for (int code : {-1, 256, 100000})
    {
        in.KeyDown(code);
        in.KeyUp(code);
        EXPECT_EQ(in.Key(code), 0);
        EXPECT_FALSE(in.KeyIsDown(code));
    }
    in.m_move_x = 5;
    in.m_click[1] = true;
    in.LooseFocus();
    EXPECT_EQ(in.Key('B'), 0);
    EXPECT_EQ(in.m_move_x, 0.0f);
    EXPECT_FALSE(in.m_click[1]);
}

TEST(CharInput, ClicksWheelAndMode)
{
    cInput in;
    in.m_click[0] = true;
    in.m_dbl_click[2] = true;
    in.m_click_dx[1] = 4;
    in.m_click_dy[1] = -3;
    // The check consumes the click: the first call returns true and the second false. Buttons
    // outside 0 to 2 return false.
    EXPECT_TRUE(in.CheckMouseClick(0));
    EXPECT_FALSE(in.CheckMouseClick(0));
    EXPECT_TRUE(in.CheckMouseDblClick(2));
    EXPECT_FALSE(in.CheckMouseDblClick(2));
    EXPECT_FALSE(in.CheckMouseClick(3));
    EXPECT_FALSE(in.CheckMouseDblClick(-1));
    int dx = 9, dy = 9;
    in.GetMouseClickDelta(1, dx, dy);
    EXPECT_EQ(dx, 4);
    EXPECT_EQ(dy, -3);
    // An unknown button overwrites the output with zero, so the 4 from the call before does not
    // remain.
    in.GetMouseClickDelta(7, dx, dy);
    EXPECT_EQ(dx, 0);
    in.MouseWheel(-120);
    EXPECT_EQ(in.m_wheel, -120);
    in.Mode(3);
    EXPECT_EQ(in.m_mode, 3);

    // 'M' toggles the mode once per press; Control toggles on press and back on release.
    in.Mode(0);
    in.KeyDown('M');
    in.Run();
    EXPECT_EQ(in.m_mode, 1);
    in.Run(); // still held
    EXPECT_EQ(in.m_mode, 1);
    in.KeyUp('M');
    // The mode goes from 1 to 0 on the press, stays 0 while Control is held, and returns to 1 in
    // the Run after the release.
    in.KeyDown(VKEY_CONTROL);
    in.Run();
    EXPECT_EQ(in.m_mode, 0);
    in.Run();
    EXPECT_EQ(in.m_mode, 0);
    in.KeyUp(VKEY_CONTROL);
    in.Run();
    EXPECT_EQ(in.m_mode, 1);

    // Mouse movement becomes the turn input once and is then used up.
    in.m_move_x = 10;
    // Horizontal movement feeds the y turn and vertical movement the x turn, each times 0.005: 10
    // gives 0.05 and -20 gives -0.1.
    in.m_move_y = -20;
    in.Run();
    EXPECT_FLOAT_EQ(in.m_turn.y, 0.05f);
    EXPECT_FLOAT_EQ(in.m_turn.x, -0.1f);
    in.Run();
    EXPECT_FLOAT_EQ(in.m_turn.y, 0.0f);
}

TEST(CharInput, WinMoveTicksTheAvatarTimer)
{
    cInput in;
    in.WinMove(); // no timer: nothing
    g_timer = new cTimer();
    g_timer->Start(50.0f);
    // The measured rate depends on real time, so the test only asks that it differs from its value
    // after Start.
    const float before = g_timer->m_fps;
    in.WinMove();
    EXPECT_NE(g_timer->m_fps, before);
    // This test has no fixture to clean up after it, so it frees the shared timer and clears the
    // pointer itself.
    delete g_timer;
    g_timer = nullptr;
    g_input = new cInput();
    delete g_input;
    EXPECT_EQ(g_input, nullptr);
}

} // namespace
