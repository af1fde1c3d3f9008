// The character system's renderer state.
#include "characters/cRenderGL.h"

#include <cfloat>
#include <cmath>

#include "platform/MacDebug.h"

// Holds the matrices for drawing and builds their view-projection product only on demand. The
// setters mark the product stale, and ViewProjMat multiplies at the next request. World and
// projection are borrowed pointers that must outlive their use, while the view is copied. The two
// Make functions are independent of this state and fill a matrix supplied by the caller.
cRenderGL* g_render = nullptr;

// Marks a cached product stale.
static void MarkStale(t_float4x4& m)
{
    // Element 0 doubles as the stale flag, so no separate field has to be kept in step.
    m.e[0] = FLT_MAX;
}

// An identity matrix.
static t_float4x4 Identity()
{
    t_float4x4 m = {};
    m.e[0] = m.e[5] = m.e[10] = m.e[15] = 1.0f;
    return m;
}

cRenderGL::cRenderGL() : m_view(Identity()), m_view_proj(Identity())
{
    MarkStale(m_view_proj);
}

cRenderGL::~cRenderGL()
{
    if (g_render == this) g_render = nullptr;
}

void cRenderGL::SetProjMat(const t_float4x4* matrix)
{
    m_proj = matrix;
    // A new projection makes the cached product wrong as much as a new view does.
    MarkStale(m_view_proj);
}

void cRenderGL::SetWorldMat(const t_float4x4* matrix)
{
    m_world = matrix;
}

void cRenderGL::SetViewMat(const t_float4x4& matrix)
{
    m_view = matrix;
    MarkStale(m_view_proj);
}

const t_float4x4& cRenderGL::ViewProjMat()
{
    if (m_view_proj.e[0] == FLT_MAX)
    {
        if (m_proj)
            gMultMat(m_view_proj, m_view, *m_proj);
        else
            return m_view;
    }
    return m_view_proj;
}

// The field of view is in radians, and the planes must differ. With near 1 and far 3, e[10] is -2
// and e[14] is -3: z = -1 gives -1/1 = -1, and z = -3 gives 3/3 = 1.
void cRenderGL::MakeProjMat(t_float4x4& out, float near_plane, float far_plane, float fov, float x_aspect,
                            float y_aspect)
{
    const float t = std::tan(fov * 0.5f);
    const float depth = far_plane - near_plane;
    out = t_float4x4{};
    out.e[0] = 1.0f / (t * x_aspect);
    out.e[5] = 1.0f / (t * y_aspect);
    out.e[10] = -(far_plane + near_plane) / depth;
    out.e[11] = -1.0f;
    out.e[14] = -2.0f * far_plane * near_plane / depth;
}

void cRenderGL::MakeViewMat(t_float4x4& out, const t_float3& position, const t_float3& forward,
                            const t_float3& up, const t_float3& right)
{
    auto dot = [](const t_float3& a, const t_float3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; };
    const float m[16] = {right.x,
                         up.x,
                         forward.x,
                         0.0f,
                         right.y,
                         up.y,
                         forward.y,
                         0.0f,
                         right.z,
                         up.z,
                         forward.z,
                         0.0f,
                         -dot(position, right),
                         -dot(position, up),
                         -dot(position, forward),
                         1.0f};
    for (int i = 0; i < 16; ++i)
        out.e[i] = m[i];
}

bool cRenderGL::InitContext()
{
    MacLogFile::WriteMessage("cRenderGL: init context");
    return true;
}

bool cRenderGL::LoadContextData()
{
    MacLogFile::WriteMessage("cRenderGL: load context data");
    return true;
}

void cRenderGL::UnloadContextData()
{
    MacLogFile::WriteMessage("cRenderGL: unload context data");
}

void cRenderGL::_InitRenderState()
{
    MacLogFile::WriteMessage("cRenderGL: init render state");
}

void cRenderGL::_ShowCaps()
{
    MacLogFile::WriteMessage("cRenderGL: show caps");
}

void cRenderGL::ShowFrame()
{
    MacLogFile::WriteMessage("cRenderGL: show frame");
}

int cRenderGL::GetError()
{
    MacLogFile::WriteMessage("cRenderGL: get error");
    return 0;
}
