// The viewer objects the avatar control creates and runs every frame: a fly-through player and a
// camera linked to it. With no input recorder and no renderer in the program they move nothing and
// hand nothing on; only their bookkeeping (view basis and frustum planes) runs.
#pragma once

#include <cstdint>
#include <memory>

#include "characters/CharMath.h"
#include "characters/cInput.h"
#include "characters/cRenderGL.h"

class cFPPlayer;

// A camera following a player's position and orientation.
class cCamera
{
  public:
    static const int kNumPlanes = 6; // near, far, left, right, top, bottom

    // Near 1, far 5000000, field of view 1.57, aspect factors 1; not linked.
    cCamera();
    cCamera(const cCamera&) = delete;
    cCamera& operator=(const cCamera&) = delete;
    // Frees the planes and clears g_camera when it points to this camera.
    ~cCamera();
    // Follows the player's position, up and direction vectors (a null player changes nothing).
    void LinkTo(cFPPlayer* player);
    // Sets the near and far distances.
    void Planes(float near_plane, float far_plane);
    // Builds the projection and hands it to the renderer; nothing without a renderer.
    void UpdateProjMatrix();
    // Once per frame: rebuilds the view when linked.
    void Run();
    // Rebuilds the view basis and the frustum from the linked player and hands the view matrix to the
    // renderer when there is one; nothing when not linked.
    void UpdateViewMatrix();
    // Recomputes the six inward-facing frustum planes from the position, basis, field of view and
    // aspect factors.
    void UpdateFrustum();

    t_float4x4 m_view;                    // view matrix
    t_float4x4 m_proj;                    // projection matrix
    std::unique_ptr<float[][4]> m_planes; // frustum planes (a, b, c, d) with a x + b y + c z + d >= 0 inside
    std::unique_ptr<uint8_t[]> m_plane_flags; // per plane: bit 0/1/2 set when the normal's x/y/z is negative
    int m_num_planes = kNumPlanes;            // number of planes
    t_float3 m_up = {0, 1, 0};                // view up vector
    t_float3 m_right = {1, 0, 0};             // view right vector
    float m_near = 1.0f;                      // near distance
    float m_far = 5000000.0f;                 // far distance
    float m_fov = 1.57f;                      // field of view in radians
    float m_x_aspect = 1.0f;                  // x aspect factor
    float m_y_aspect = 1.0f;                  // y aspect factor
    const t_float3* m_pos = nullptr;          // linked player's position
    const t_float3* m_lup = nullptr;          // linked player's up vector
    const t_float3* m_dir = nullptr;          // linked player's direction
};

// A keyboard-and-mouse fly controller; without an input recorder and the avatar timer it never moves.
class cFPPlayer
{
  public:
    // Two virtual-key codes that both drive one movement.
    struct sKeyPair
    {
        int key1; // first key
        int key2; // second key
    };
    // Indices of the key pairs.
    enum
    {
        KEY_FORWARD,
        KEY_BACK,
        KEY_RISE,
        KEY_SINK,
        KEY_RIGHT,
        KEY_LEFT,
        KEY_ROLL1,
        KEY_ROLL2,
        KEY_PAIRS
    };

    static constexpr float kPitchLimit = 1.56f; // largest pitch either way, radians
    static constexpr float kRollStep = 0.01f;   // roll input while a roll key is held
    static constexpr float kStepRate = 200.0f;  // velocity steps per second

    // At the origin looking along +z with the construction axes.
    cFPPlayer();
    cFPPlayer(const cFPPlayer&) = delete;
    cFPPlayer& operator=(const cFPPlayer&) = delete;
    // Clears g_player when it points to this player.
    ~cFPPlayer();

    // Sets the position.
    void Move(const t_float3& position);
    // Moves d along the walk axis.
    void Walk(float d);
    // Moves d along the strafe axis.
    void Strafe(float d);
    // Moves d along the up axis.
    void Rise(float d);
    // Moves d along the direction.
    void Fly(float d);
    // Pitches about the strafe axis (total pitch kept within +-1.56) and yaws about the up axis.
    void Turn(float pitch, float yaw);
    // Rolls the up and strafe axes about the direction.
    void Spin(float roll);
    // Back to the construction axes with no turn state.
    void ResetRot();
    // Once per frame: moves and turns by the held keys and the mouse (returns at once without input
    // recorder and avatar timer).
    void Run();

    sKeyPair m_keys[KEY_PAIRS];      // forward, back, rise, sink, right, left, roll, roll
    t_float3 m_pos = {0, 0, 0};      // position
    t_float3 m_strafe = {-1, 0, 0};  // strafe axis
    t_float3 m_up = {0, 1, 0};       // up axis
    t_float3 m_walk = {0, 0, 1};     // walk axis (level)
    t_float3 m_dir = {0, 0, 1};      // direction
    t_float3 m_vel = {0, 0, 0};      // velocity
    float m_vel_gain = 0.08f;        // velocity gain per step
    float m_vel_damp = 0.91f;        // velocity damping per step
    float m_pitch = 0.0f;            // pitch accumulator
    float m_yaw = 0.0f;              // yaw accumulator
    float m_roll = 0.0f;             // roll accumulator
    t_float3 m_turn_vel = {0, 0, 0}; // turn velocity: pitch, yaw, roll
    float m_turn_gain = 0.17f;       // turn gain per step
    float m_turn_damp = 0.8f;        // turn damping per step
    float m_step_rest = 0.0f;        // fraction of a velocity step carried to the next frame
};

// The shared camera and player (created by the first avatar control); null when none.
extern cCamera* g_camera;
extern cFPPlayer* g_player;
