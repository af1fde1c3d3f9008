// The avatar control.
#include "game/ui/controls/ctrl_animation.h"

#include <GL/gl.h>
#include <tinyxml.h>

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "characters/Camera.h"
#include "characters/Timer.h"
#include "engine/Res.h"
#include "engine/Video.h"
#include "game/profile/AvatarSkins.h"
#include "game/profile/Players.h"

const char* const AnimationStr[15] = {"avatar_idle_01",
                                      "avatar_idle_02",
                                      "avatar_idle_03",
                                      "tembrio",
                                      "butterchurn",
                                      "raiseroof",
                                      "wave",
                                      "handslap",
                                      "sob",
                                      "annoyed",
                                      "headslap",
                                      "clap",
                                      "board2wheel",
                                      "idle_random_handonhand",
                                      "idle_random_movehand"};
const int renderPartsOrder[6] = {1, 2, 3, 0, 4, 5};

void (*ctrl_animation::change_anim)(tQuandrixPlayer*, int, int) = &ctrl_animation::PlayOnProfileAvatar;

namespace
{

// The animation element of an id, or null (also for ids outside 0-14).
cSkAnimation* AnimationOf(int id)
{
    if (id < 0 || id > 14) return nullptr;
    return static_cast<cSkAnimation*>(g_char_sys.GetSkElem(E_SK_ANIMATION, AnimationStr[id]));
}

} // namespace

ctrl_animation::ctrl_animation() : hide_pos(0, 0, 0), hide_scale(1, 1, 1)
{
    character = new cSkCharacter();
}

ctrl_animation::~ctrl_animation()
{
    delete g_camera;
    g_camera = nullptr;
    delete g_player;
    g_player = nullptr;
    delete g_timer;
    g_timer = nullptr;
    delete character;
    delete body;
    body = nullptr;
    delete EndAnim;
}

void ctrl_animation::Init(TiXmlElement* e)
{
    if (!g_timer) g_timer = new cTimer();
    if (!g_player) g_player = new cFPPlayer();
    if (!g_camera)
    {
        g_camera = new cCamera();
        g_camera->LinkTo(g_player);
    }
    g_camera->UpdateProjMatrix();
    if (!e) return;
    if (const char* s = e->Attribute("hide_pos")) hide_pos = s;
    if (const char* s = e->Attribute("hide_scale")) hide_scale = s;
    if (const char* s = e->Attribute("hide_rot")) hide_rot = s;
    delete EndAnim;
    EndAnim = ReadTrigger(e, "EndAnim");
    if (const char* s = e->Attribute("yrot")) yrot = static_cast<float>(std::atof(s));
}

void ctrl_animation::ApplyPosToObjects()
{
    if (body) body->SetPosition(WorldPos() + hide_pos);
}

void ctrl_animation::Load()
{
    delete body;
    body = MakePart("body");
    if (body)
    {
        body->SetScale(hide_scale);
        body->rot = rot * hide_rot;
        ApplyPosToObjects();
        body->SetAnimation("idle", ANIM_LOOP, 0.0f);
    }
    queued = -1;
    queued_delay = 0.0f;
    forced = false;
    turned = 0.0f;
}

void ctrl_animation::Release()
{
    delete body;
    body = nullptr;
}

void ctrl_animation::SetPlayer(tQuandrixPlayer* p)
{
    player = p;
    visible = (p != nullptr);
    if (p) SetAnimation(0, E_PLAY_LOOP, true);
}

void ctrl_animation::SetPlayerNoAnimReset(tQuandrixPlayer* p)
{
    player = p;
    visible = (p != nullptr);
    if (p) SetAnimationNoAnimReset(0, E_PLAY_LOOP, true);
}

void ctrl_animation::SetAnimation(int id, int mode, bool noBlend)
{
    if (id < 0 || id > 14 || !character) return;
    character->PlayAnimation(AnimationOf(id), static_cast<E_PLAY_ANIMATION>(mode), -1.0f,
                             noBlend ? -1.0f : 0.2f);
}

void ctrl_animation::SetAnimationNoAnimReset(int id, int mode, bool noBlend)
{
    SetAnimation(id, mode, noBlend);
}

void ctrl_animation::Play(int id, float delay, bool force)
{
    // An id that names no animation is not queued: it would neither play nor leave the queue.
    if (!player || id < 0 || id > 14) return;
    if (!force && queued >= 0) return;
    queued = id;
    queued_delay = delay;
    forced = force;
}

int ctrl_animation::GetPlayingAnimation() const
{
    if (!character || !character->m_anim || !character->m_anim->GetName()) return -1;
    for (int id = 0; id <= 13; ++id)
        if (std::strcmp(character->m_anim->GetName(), AnimationStr[id]) == 0) return id;
    return -1;
}

int ctrl_animation::GetRandomAnimationIdByType(int type)
{
    switch (type)
    {
    case 1:
        return (std::rand() % 2) == 0 ? 1 : 13;
    case 2:
        return 11;
    case 3:
        return 12;
    case 4:
        return 3;
    case 5:
    {
        static const int ids[3] = {5, 4, 3};
        return ids[std::rand() % 3];
    }
    case 6:
        return 6;
    case 7:
        return 7;
    case 8:
    {
        static const int ids[3] = {8, 9, 10};
        return ids[std::rand() % 3];
    }
    default:
        return 0;
    }
}

void ctrl_animation::PlayOnProfileAvatar(tQuandrixPlayer* p, int id, int mode)
{
    if (!p || !p->avatar || !p->avatar->character) return;
    cSkAnimation* a = AnimationOf(id);
    if (!a) return;
    p->avatar->character->PlayAnimation(a, static_cast<E_PLAY_ANIMATION>(mode), -1.0f, 0.5f);
}

void ctrl_animation::RunIdle()
{
    if (!visible || !character) return;
    if (queued == -2)
    {
        if (character->m_ended)
        {
            change_anim(player, 1, E_PLAY_LOOP);
            queued = -1;
        }
        return;
    }
    if (queued < 0) return;
    float step = VIDEO.frame_time;
    if (step > VIDEO.ref_frame_time) step = VIDEO.ref_frame_time;
    queued_delay -= step;
    if (queued_delay >= 0.0f) return;
    if (!forced && character->m_anim && character->m_mode == E_PLAY_ONCE && !character->m_ended) return;
    change_anim(player, queued, E_PLAY_ONCE);
    queued = -2;
}

namespace
{
// The avatars of one frame share one depth clear: each draws in its own slice of the depth range, a
// later one in a nearer slice, so wherever two overlap the later stands in front, exactly as if the
// depth buffer had been cleared for it; once the slices run out the buffer is cleared again.
constexpr unsigned kAvatarDepthSlices = 8;
unsigned avatar_depth_frame = ~0u; // the frame the slices were handed out in
unsigned avatar_depth_slice = kAvatarDepthSlices;

void BeginAvatarDepth()
{
    if (avatar_depth_frame != VIDEO.frame_count || avatar_depth_slice >= kAvatarDepthSlices)
    {
        glClear(GL_DEPTH_BUFFER_BIT);
        avatar_depth_frame = VIDEO.frame_count;
        avatar_depth_slice = 0;
    }
    const double step = 1.0 / kAvatarDepthSlices;
    const double far_end = 1.0 - step * avatar_depth_slice++;
    glDepthRange(far_end - step, far_end);
}
} // namespace

void ctrl_animation::Turn()
{
    if (yrot == 0.0f || !std::isfinite(yrot)) return;
    float step = VIDEO.frame_time;
    if (step > VIDEO.ref_frame_time) step = VIDEO.ref_frame_time;
    if (!(step > 0.0f)) return;
    turned = std::fmod(turned + yrot * step, 360.0f);
    if (turned < 0.0f) turned += 360.0f;
}

void ctrl_animation::Draw()
{
    if (!visible) return;
    Turn();
    BeginAvatarDepth();
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_ALPHA_TEST);
    if (body) body->Draw();
    glEnable(GL_ALPHA_TEST);
    glPushMatrix();
    const vertex p = WorldPos();
    glTranslatef(p.x, p.y, p.z);
    if (rot.angle != 0.0f) glRotatef(rot.angle, rot.axis.x, rot.axis.y, rot.axis.z);
    // A turning avatar (the editor's) spins about its own upright axis, its feet staying in place.
    if (turned != 0.0f) glRotatef(turned, 0.0f, 1.0f, 0.0f);
    glScalef(scale, scale, scale);
    DrawModel();
    glPopMatrix();
    glDepthRange(0.0, 1.0);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_ALPHA_TEST);
}

void ctrl_animation::DrawModel()
{
    // The shared objects go first; after shutdown has deleted them nothing is drawn.
    if (!g_timer) return;
    g_timer->Tick();
    if (g_player) g_player->Run();
    if (g_camera) g_camera->Run();
    // The colour in force (an earlier fade control's, for instance) is handed back afterwards, so the
    // controls drawn after the avatar keep their fade.
    GLfloat colour[4] = {1, 1, 1, 1};
    glGetFloatv(GL_CURRENT_COLOR, colour);
    if (!character)
    {
        glColor4fv(colour);
        return;
    }
    if (player) player->Apply(character);
    character->ProcessAnimation(g_timer->Elapsed());

    const GLboolean had_vertex = glIsEnabled(GL_VERTEX_ARRAY);
    const GLboolean had_coords = glIsEnabled(GL_TEXTURE_COORD_ARRAY);
    glPushMatrix();
    glRotatef(180.0f, 0.0f, 1.0f, 0.0f);
    for (int k = 0; k < 6; ++k)
    {
        cSkin* s = character->m_parts[renderPartsOrder[k]].skin;
        if (!s || s->m_vertices_no == 0) continue;
        tex2D* t = static_cast<tex2D*>(s->m_texture.m_handle);
        // A look whose texture number is outside its part's sheets (a new profile names sheet 2 of the
        // glasses' one) leaves the skin without a texture: it wears its part's first sheet then, since
        // texture 0 would draw it as a bare, opaque white shape.
        if (!t && player && cTexCaractersLoader::active)
            t = cTexCaractersLoader::active->GetTexture(player->GetSex(), renderPartsOrder[k], 0);
        glBindTexture(GL_TEXTURE_2D, t ? t->id : 0);
        glMatrixMode(GL_TEXTURE);
        glPushMatrix();
        if (t) glScalef(t->s, t->t, 1.0f);
        glEnableClientState(GL_VERTEX_ARRAY);
        glVertexPointer(3, GL_FLOAT, 0, s->m_out_pos.data());
        if (s->HasNormals())
        {
            glEnableClientState(GL_NORMAL_ARRAY);
            glNormalPointer(GL_FLOAT, 0, s->m_out_norm.data());
        }
        else
        {
            glDisableClientState(GL_NORMAL_ARRAY);
        }
        if (s->HasColors())
        {
            glEnableClientState(GL_COLOR_ARRAY);
            glColorPointer(4, GL_FLOAT, 0, s->m_colors.data());
        }
        else
        {
            glDisableClientState(GL_COLOR_ARRAY);
        }
        if (s->HasUVs())
        {
            glEnableClientState(GL_TEXTURE_COORD_ARRAY);
            glTexCoordPointer(2, GL_FLOAT, 0, s->m_uvs.data());
        }
        else
        {
            glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        }
        if (s->m_indices_no)
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(s->m_indices_no), GL_UNSIGNED_INT,
                           s->m_indices.data());
        else
            glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(s->m_vertices_no));
        glPopMatrix();
        glMatrixMode(GL_MODELVIEW);
    }
    // Later meshes must never read this avatar's arrays.
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_COLOR_ARRAY);
    if (had_vertex)
        glEnableClientState(GL_VERTEX_ARRAY);
    else
        glDisableClientState(GL_VERTEX_ARRAY);
    if (had_coords)
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    else
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glPopMatrix();
    glColor4fv(colour);
}
