// The viewer objects run by the avatar control: the camera and the fly controller.
#include "characters/Camera.h"

#include <cmath>

#include "characters/Timer.h"

// Moves a flying viewpoint from key and turn input and derives the view matrix and frustum planes
// from it. The player owns the pose: its Run turns held keys into smoothed velocities, then
// applies them through Turn and Spin. The camera holds only pointers into that pose, so a linked
// player must outlive the camera's use of it. Run the player before the camera, or the view shows
// the previous frame's pose.
cCamera* g_camera = nullptr;
cFPPlayer* g_player = nullptr;

namespace
{

// a . b
float Dot(const t_float3& a, const t_float3& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

// a x b
t_float3 Cross(const t_float3& a, const t_float3& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// a + k b
t_float3 AddScaled(const t_float3& a, const t_float3& b, float k)
{
    return {a.x + b.x * k, a.y + b.y * k, a.z + b.z * k};
}

// The rotation by angle about a unit axis, as a quaternion of the half angle.
t_quat AxisAngle(const t_float3& axis, float angle)
{
    float s, c;
    gSinCosf(angle * 0.5f, s, c);
    return {axis.x * s, axis.y * s, axis.z * s, c};
}

// Scales v to unit length unless it is zero.
void SafeNormalise(t_float3& v)
{
    if (gVectMagnitude(v) > 0.0f) gNormVect(v);
}

// The identity matrix.
t_float4x4 Identity()
{
    t_float4x4 m = {};
    m.e[0] = m.e[5] = m.e[10] = m.e[15] = 1.0f;
    return m;
}

} // namespace

cCamera::cCamera()
    : m_view(Identity()), m_proj(Identity()), m_planes(new float[kNumPlanes][4]()),
      m_plane_flags(new uint8_t[kNumPlanes]())
{
}

cCamera::~cCamera()
{
    // Only the registered camera clears the global, so destroying another instance leaves the
    // active one in place.
    if (g_camera == this) g_camera = nullptr;
}

void cCamera::LinkTo(cFPPlayer* player)
{
    // A null player keeps the earlier link rather than breaking it.
    if (!player) return;
    m_pos = &player->m_pos;
    m_lup = &player->m_up;
    m_dir = &player->m_dir;
}

void cCamera::Planes(float near_plane, float far_plane)
{
    // Stores the distances only: the projection changes at the next UpdateProjMatrix, the frustum
    // at the next UpdateFrustum.
    m_near = near_plane;
    m_far = far_plane;
}

void cCamera::UpdateProjMatrix()
{
    if (!g_render) return;
    cRenderGL::MakeProjMat(m_proj, m_near, m_far, m_fov, m_x_aspect, m_y_aspect);
    g_render->SetProjMat(&m_proj);
}

void cCamera::Run()
{
    if (m_pos) UpdateViewMatrix();
}

void cCamera::UpdateViewMatrix()
{
    if (!m_pos || !m_lup || !m_dir) return;
    const t_float3 inv = {-m_dir->x, -m_dir->y, -m_dir->z};
    // Up without its part along the view axis; a direction along up leaves it unnormalised at zero.
    t_float3 up = AddScaled(*m_lup, inv, -Dot(*m_lup, inv));
    SafeNormalise(up);
    m_up = up;
    // With direction (0,0,1) and up (0,1,0), inv is (0,0,-1) and the result is (-1,0,0), the same
    // strafe axis that ResetRot sets.
    m_right = Cross(up, inv);
    // Needs the m_up and m_right just computed. It comes before the renderer check, so the planes
    // stay current even without a renderer.
    UpdateFrustum();
    if (g_render)
    {
        cRenderGL::MakeViewMat(m_view, *m_pos, inv, m_up, m_right);
        g_render->SetViewMat(m_view);
    }
}

// Builds planes as (n, d) with n.p + d >= 0 inside. For an eye at the origin looking along
// (0,0,1), the near plane is (0,0,1,-m_near), so a point one unit beyond it gives 1.
void cCamera::UpdateFrustum()
{
    const t_float3 pos = m_pos ? *m_pos : t_float3{0, 0, 0};
    const t_float3 fwd = m_dir ? *m_dir : t_float3{0, 0, 1};
    const float t = std::tan(m_fov * 0.5f);
    const float tx = t * m_x_aspect;
    const float ty = t * m_y_aspect;
    const t_float3 minus_fwd = {-fwd.x, -fwd.y, -fwd.z};
    const t_float3 minus_right = {-m_right.x, -m_right.y, -m_right.z};
    const t_float3 minus_up = {-m_up.x, -m_up.y, -m_up.z};
    // Inward normals: the side planes pass through the eye and tilt inwards by the half angles.
    t_float3 normals[kNumPlanes] = {fwd,
                                    minus_fwd,
                                    AddScaled(m_right, fwd, tx),
                                    AddScaled(minus_right, fwd, tx),
                                    AddScaled(minus_up, fwd, ty),
                                    AddScaled(m_up, fwd, ty)};
    const t_float3 points[kNumPlanes] = {
        AddScaled(pos, fwd, m_near), AddScaled(pos, fwd, m_far), pos, pos, pos, pos};
    for (int i = 0; i < kNumPlanes; ++i)
    {
        // Unit normals make the plane equation yield true distances; d must therefore be computed
        // after this.
        SafeNormalise(normals[i]);
        const t_float3& n = normals[i];
        m_planes[i][0] = n.x;
        m_planes[i][1] = n.y;
        m_planes[i][2] = n.z;
        m_planes[i][3] = -Dot(n, points[i]);
        // Records the normal's signs as bits: (0,-0.7,-0.7) gives 2 + 4 = 6. A zero component
        // counts as not negative.
        m_plane_flags[i] = static_cast<uint8_t>((n.x < 0 ? 1 : 0) | (n.y < 0 ? 2 : 0) | (n.z < 0 ? 4 : 0));
    }
}

// The order of the pairs must match the KEY_ indices that Run passes to held.
cFPPlayer::cFPPlayer()
    : m_keys{{'W', VKEY_UP},    {'S', VKEY_DOWN}, {'Q', VKEY_PRIOR}, {'Z', VKEY_NEXT},
             {'D', VKEY_RIGHT}, {'A', VKEY_LEFT}, {'C', VKEY_END},   {'X', VKEY_DELETE}}
{
}

cFPPlayer::~cFPPlayer()
{
    if (g_player == this) g_player = nullptr;
}

void cFPPlayer::Move(const t_float3& position)
{
    m_pos = position;
}

void cFPPlayer::Walk(float d)
{
    // m_walk follows yaw but not pitch, so looking up or down does not change the walking
    // direction; Fly follows m_dir instead.
    m_pos = AddScaled(m_pos, m_walk, d);
}

void cFPPlayer::Strafe(float d)
{
    m_pos = AddScaled(m_pos, m_strafe, d);
}

void cFPPlayer::Rise(float d)
{
    m_pos = AddScaled(m_pos, m_up, d);
}

void cFPPlayer::Fly(float d)
{
    m_pos = AddScaled(m_pos, m_dir, d);
}

void cFPPlayer::Turn(float pitch, float yaw)
{
    // The part of the step that would pass the limit is dropped.
    const float total = m_pitch + pitch;
    // With 0.1 left before the limit, a step of 0.3 is cut to 0.1, keeping m_pitch equal to the
    // pitch really applied to m_dir.
    if (total > kPitchLimit)
        pitch = kPitchLimit - m_pitch;
    else if (total < -kPitchLimit)
        pitch = -kPitchLimit - m_pitch;
    m_pitch += pitch;
    m_yaw += yaw;
    m_dir = gQuatRotate(AxisAngle(m_strafe, pitch), m_dir);
    // Yaw turns all three vectors by one quaternion, so they keep their relative angles. Pitch
    // leaves m_up alone, which is why the camera removes up's part along the view.
    const t_quat q = AxisAngle(m_up, yaw);
    m_dir = gQuatRotate(q, m_dir);
    m_strafe = gQuatRotate(q, m_strafe);
    m_walk = gQuatRotate(q, m_walk);
    SafeNormalise(m_dir);
}

void cFPPlayer::Spin(float roll)
{
    m_roll += roll;
    const t_quat q = AxisAngle(m_dir, roll);
    m_up = gQuatRotate(q, m_up);
    m_strafe = gQuatRotate(q, m_strafe);
}

void cFPPlayer::ResetRot()
{
    m_strafe = {-1, 0, 0};
    m_up = {0, 1, 0};
    m_walk = {0, 0, 1};
    m_dir = {0, 0, 1};
    m_pitch = m_yaw = m_roll = 0.0f;
    m_turn_vel = {0, 0, 0};
}

void cFPPlayer::Run()
{
    if (!g_input || !g_timer) return;
    const cInput& in = *g_input;
    auto held = [&](int pair) { return in.KeyIsDown(m_keys[pair].key1) || in.KeyIsDown(m_keys[pair].key2); };

    t_float3 move = {0, 0, 0};
    // Control blocks the movement keys but not the roll keys; velocity already built up still
    // passes through the damping below.
    if (!in.KeyIsDown(VKEY_CONTROL))
    {
        const float speed = in.m_speed * (in.KeyIsDown(VKEY_SHIFT) ? 5.0f : 1.0f);
        if (held(KEY_FORWARD)) move = AddScaled(move, m_dir, speed);
        if (held(KEY_BACK)) move = AddScaled(move, m_dir, -speed);
        if (held(KEY_RISE)) move = AddScaled(move, m_up, speed);
        if (held(KEY_SINK)) move = AddScaled(move, m_up, -speed);
        if (held(KEY_RIGHT)) move = AddScaled(move, m_strafe, speed);
        if (held(KEY_LEFT)) move = AddScaled(move, m_strafe, -speed);
    }
    // The roll keys set the recorder's roll input.
    float roll = 0.0f;
    if (held(KEY_ROLL1)) roll += kRollStep;
    if (held(KEY_ROLL2)) roll -= kRollStep;
    // Overwrites only z, before the copy is taken, so x and y keep what the recorder holds.
    g_input->m_turn.z = roll;
    const t_float3 turn = g_input->m_turn;

    // Fixed 1/200 s steps, independent of the frame rate; the fraction left over carries on.
    const float fps = g_timer->FPS();
    // At 60 frames per second this is about 3.33: three steps run and 0.33 carries over.
    float steps = (fps > 0.0f ? kStepRate / fps : 1.0f) + m_step_rest;
    int n = static_cast<int>(steps);
    if (n < 1)
    {
        n = 1;
        // At 400 frames per second, 0.5 is raised to one whole step; resetting steps too keeps the
        // remainder at 0 instead of -0.5.
        steps = 1.0f;
    }
    m_step_rest = steps - static_cast<float>(n);
    // The remainder is already taken, so steps above the cap are dropped, not carried over.
    if (n > 1000) // a stalled clock must not freeze the frame in this loop
        n = 1000;
    for (int i = 0; i < n; ++i)
    {
        // Each step moves the velocity towards move * gain / (1 - damp) when damp is below 1: with
        // damp 0.9 and gain 0.1 it settles at move.
        m_vel = {m_vel.x * m_vel_damp + move.x * m_vel_gain, m_vel.y * m_vel_damp + move.y * m_vel_gain,
                 m_vel.z * m_vel_damp + move.z * m_vel_gain};
        m_turn_vel = {m_turn_vel.x * m_turn_damp + turn.x * m_turn_gain,
                      m_turn_vel.y * m_turn_damp + turn.y * m_turn_gain,
                      m_turn_vel.z * m_turn_damp + turn.z * m_turn_gain};
    }
    m_pos = AddScaled(m_pos, m_vel, g_timer->SPF());
    // The turn velocity is used as this frame's angle, while the position above is scaled by the
    // frame time. Spin follows so that it rolls about the new direction.
    Turn(m_turn_vel.x, m_turn_vel.y);
    Spin(m_turn_vel.z);
}
