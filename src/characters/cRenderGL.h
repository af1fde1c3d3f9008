// The character system's renderer state: display parameters and the world, view and projection
// matrices with a cached view-projection product. The program never creates one, so g_render stays
// null and the avatars are drawn through the engine's own projection.
#pragma once

#include "characters/CharMath.h"

// Renderer state the camera hands its matrices to.
class cRenderGL
{
  public:
    // 32-bit colour, 1024 by 768, 24-bit depth, 8-bit stencil; no matrices; the cache stale.
    cRenderGL();
    cRenderGL(const cRenderGL&) = delete;
    cRenderGL& operator=(const cRenderGL&) = delete;
    // Clears g_render when it points to this renderer.
    virtual ~cRenderGL();

    // Keeps the projection matrix pointer (null: none) and marks the cached product stale.
    void SetProjMat(const t_float4x4* matrix);
    // Keeps the world matrix pointer.
    void SetWorldMat(const t_float4x4* matrix);
    // Copies the view matrix and marks the cached product stale.
    void SetViewMat(const t_float4x4& matrix);
    // View x projection, recomputed when stale; the view matrix alone when there is no projection.
    const t_float4x4& ViewProjMat();

    // Perspective projection for row vectors: x and y scales from the field of view and aspect
    // factors, depth mapped to -1..1 between near and far, w from -z.
    static void MakeProjMat(t_float4x4& out, float near_plane, float far_plane, float fov, float x_aspect,
                            float y_aspect);
    // View matrix for row vectors from the position and the basis (forward is the inverse direction).
    static void MakeViewMat(t_float4x4& out, const t_float3& position, const t_float3& forward,
                            const t_float3& up, const t_float3& right);

    // Context operations: each writes a progress line to the platform log and does nothing else.
    bool InitContext();
    // Writes a progress line to the log.
    bool LoadContextData();
    // Writes a progress line to the log.
    void UnloadContextData();
    // Writes a progress line to the log.
    void _InitRenderState();
    // Writes a progress line to the log.
    void _ShowCaps();
    // Writes a progress line to the log.
    void ShowFrame();
    // Writes a progress line to the log; no error is ever pending.
    int GetError();

    int m_color_bits = 32;               // colour depth
    int m_width = 1024;                  // display width
    int m_height = 768;                  // display height
    int m_depth_bits = 24;               // depth buffer bits
    int m_stencil_bits = 8;              // stencil buffer bits
    const t_float4x4* m_world = nullptr; // world matrix, not owned
    const t_float4x4* m_proj = nullptr;  // projection matrix, not owned
    t_float4x4 m_view;                   // view matrix
    t_float4x4 m_view_proj;              // cached view x projection; e[0] = largest float while stale
};

// The renderer; never created in this program.
extern cRenderGL* g_render;
