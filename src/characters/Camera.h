// The viewer objects the avatar control creates and runs every frame: a fly-through player and a
// camera linked to it. With no input recorder and no renderer in the program they move nothing and
// hand nothing on; only their bookkeeping runs.
#pragma once

#include "characters/CharMath.h"

class cFPPlayer;

// A camera following a player's position and orientation.
class cCamera {
public:
    // Near 1, far 5000000, field of view 1.57, aspect factors 1.
    cCamera();
    cCamera(const cCamera&) = delete;
    cCamera& operator=(const cCamera&) = delete;
    // Clears g_camera when it points to this camera.
    ~cCamera();
    // Follows the player's position, up and direction vectors.
    void LinkTo(cFPPlayer* player);
    // Sets the near and far distances.
    void Planes(float near_plane, float far_plane);
    // Hands a projection to the renderer (there is none: nothing happens).
    void UpdateProjMatrix();
    // Once per frame: rebuilds the view basis when linked.
    void Run();
    // Recomputes the up and right vectors of the view basis from the linked player.
    void UpdateViewMatrix();

    t_float3 m_up = {0, 1, 0};    // view up vector
    t_float3 m_right = {1, 0, 0}; // view right vector
    float m_near = 1.0f;          // near distance
    float m_far = 5000000.0f;     // far distance
    float m_fov = 1.57f;          // field of view in radians
    const t_float3* m_pos = nullptr; // linked player's position
    const t_float3* m_lup = nullptr; // linked player's up vector
    const t_float3* m_dir = nullptr; // linked player's direction
};

// A keyboard-and-mouse fly controller; without an input recorder it never moves.
class cFPPlayer {
public:
    cFPPlayer() = default;
    cFPPlayer(const cFPPlayer&) = delete;
    cFPPlayer& operator=(const cFPPlayer&) = delete;
    // Clears g_player when it points to this player.
    ~cFPPlayer();
    // Once per frame: moves by the held keys (returns at once without input and timer).
    void Run();

    t_float3 m_pos = {0, 0, 0}; // position
    t_float3 m_up = {0, 1, 0};  // up axis
    t_float3 m_dir = {0, 0, 1}; // direction
};

// The shared camera and player (created by the first avatar control); null when none.
extern cCamera* g_camera;
extern cFPPlayer* g_player;
// The input recorder and renderer the viewer classes would use; this program creates neither.
extern void* g_input;
extern void* g_render;
