// The viewer objects run by the avatar control.
#include "characters/Camera.h"

#include "characters/Timer.h"

cCamera* g_camera = nullptr;
cFPPlayer* g_player = nullptr;
void* g_input = nullptr;
void* g_render = nullptr;

cCamera::cCamera() = default;

cCamera::~cCamera()
{
    if (g_camera == this)
        g_camera = nullptr;
}

void cCamera::LinkTo(cFPPlayer* player)
{
    if (!player)
        return;
    m_pos = &player->m_pos;
    m_lup = &player->m_up;
    m_dir = &player->m_dir;
}

void cCamera::Planes(float near_plane, float far_plane)
{
    m_near = near_plane;
    m_far = far_plane;
}

void cCamera::UpdateProjMatrix()
{
    // No renderer exists to receive a projection.
}

void cCamera::Run()
{
    if (m_pos)
        UpdateViewMatrix();
}

void cCamera::UpdateViewMatrix()
{
    const t_float3 inv = {-m_dir->x, -m_dir->y, -m_dir->z};
    const float d = m_lup->x * inv.x + m_lup->y * inv.y + m_lup->z * inv.z;
    t_float3 up = {m_lup->x - inv.x * d, m_lup->y - inv.y * d, m_lup->z - inv.z * d};
    if (gVectMagnitude(up) > 0.0f)
        gNormVect(up);
    m_up = up;
    m_right = {up.y * inv.z - up.z * inv.y, up.z * inv.x - up.x * inv.z, up.x * inv.y - up.y * inv.x};
}

cFPPlayer::~cFPPlayer()
{
    if (g_player == this)
        g_player = nullptr;
}

void cFPPlayer::Run()
{
    if (!g_input || !g_timer)
        return;
}
