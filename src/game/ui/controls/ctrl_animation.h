// The avatar control (element tag "animation"): a player profile drawn as an animated, skinned 3D
// avatar in front of a backdrop object, with a one-entry queue of gestures.
#pragma once

#include "characters/CharSys.h"
#include "engine/GUI.h"
#include "engine/Types.h"

class tQuandrixPlayer;
class gui_trigger;

// Animation element names, indexed by animation id.
extern const char* const AnimationStr[15];
// Body parts in drawing order: head, hands, torso, hair, face hair, glasses.
extern const int renderPartsOrder[6];

// Shows one profile as an animated avatar.
class ctrl_animation : public control
{
  public:
    // A new character, no player, queue empty.
    ctrl_animation();
    // Deletes the shared camera, player and timer (if present), then the character.
    ~ctrl_animation() override;

    // Creates the shared timer, player and camera when missing; reads hide_pos, hide_scale,
    // hide_rot, EndAnim and yrot.
    void Init(TiXmlElement* element) override;
    // Places the backdrop at the control's position plus hide_pos.
    void ApplyPosToObjects() override;
    // Makes the backdrop ("body" part, looped "idle"), empties the queue and turns the avatar back to
    // face the viewer.
    void Load() override;
    // Deletes the backdrop (the character stays).
    void Release() override;
    // Runs the gesture queue while visible.
    void RunIdle() override;
    // Draws the backdrop and the avatar while visible; the avatar turns by yrot on each draw.
    void Draw() override;
    // Turns the avatar on by one frame at yrot degrees per second (the frame's time step, at most the
    // reference frame time), kept within 0 to 360 degrees.
    void Turn();

    // Shows a profile (null hides the avatar) and starts "avatar_idle_01" looped without blending.
    void SetPlayer(tQuandrixPlayer* p);
    // The same as SetPlayer.
    void SetPlayerNoAnimReset(tQuandrixPlayer* p);
    // Starts animation id (0-14) in mode at the next update, with a 0.2 s fade unless noBlend.
    void SetAnimation(int id, int mode, bool noBlend);
    // The same as SetAnimation.
    void SetAnimationNoAnimReset(int id, int mode, bool noBlend);
    // Queues gesture id (0-14; others are ignored) to start after delay seconds (force: without waiting
    // for a play-once animation).
    void Play(int id, float delay, bool force);
    // Id (0-13) of the character's current animation, or -1.
    int GetPlayingAnimation() const;
    // An animation id for a kind of reaction (see the table in the source).
    static int GetRandomAnimationIdByType(int type);
    // Dresses, animates, skins and draws the character.
    void DrawModel();

    // What the running game's animation change does: plays id in mode on the character of the
    // avatar control recorded in the profile, with a 0.5 s fade. Replaceable by the running game.
    static void (*change_anim)(tQuandrixPlayer* player, int id, int mode);
    // The default animation change.
    static void PlayOnProfileAvatar(tQuandrixPlayer* player, int id, int mode);

    tQuandrixPlayer* player = nullptr; // shown profile, not owned
    cSkCharacter* character = nullptr; // owned
    bool visible = false;              // a player is set
    vertex hide_pos;                   // backdrop offset
    vertex hide_scale;                 // backdrop scale
    rotation hide_rot;                 // extra backdrop rotation
    gui_trigger* EndAnim = nullptr;    // owned; fired by nothing
    int queued = -1;                   // queued id, -1 empty, -2 the queued gesture is playing
    float queued_delay = 0.0f;         // seconds before the queued gesture starts
    bool forced = false;               // start without waiting for a play-once animation
    float yrot = 0.0f;                 // degrees per second the avatar turns about its upright axis
    float turned = 0.0f;               // degrees the avatar has turned since it was loaded
};
