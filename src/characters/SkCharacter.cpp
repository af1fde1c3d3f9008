// Character playback: skeleton binding, sampling, cross-fade, bone matrices and skinning.
#include "characters/CharSys.h"

#include <cmath>
#include <new>
#include <xmmintrin.h>

// Plays keyed bone animation on a skeleton and deforms the attached skins on the CPU. SetSkeleton
// sizes the pose and matrix storage, PlayAnimation only records what to play, and ProcessAnimation
// does the work for a given clock time: it samples or cross-fades keys into m_states, turns the
// states into matrices and then skins the parts. Both skinning paths read m_matrices and write to
// the skins' output arrays, leaving the source vertices alone. Without both a skeleton and an
// animation ProcessAnimation returns at once, so the last pose and vertices stay.
const char* const g_body_parts_sz[6] = {"Hair", "Head", "Hands", "Torso", "Face_Hair", "Glasses"};

// Whether an animation's duration can drive playback (positive and finite).
static bool UsableDuration(float d)
{
    // A zero, negative, infinite or NaN duration fails here; callers then avoid dividing by it or
    // wrapping time with it.
    return d > 0.0f && std::isfinite(d);
}

cSkCharacter::cSkCharacter()
{
    for (auto& p : m_parts)
    {
        p.skin = nullptr;
        p.color[0] = p.color[1] = p.color[2] = p.color[3] = 1.0f;
    }
}

cSkCharacter::~cSkCharacter()
{
    delete[] m_matrices;
}

int cSkCharacter::SetSkeleton(cSkeleton* s)
{
    // The same skeleton again (the game rebinds every frame) keeps the bone states and the matrix
    // storage; the matrices are rebuilt all the same.
    const bool same = (s == m_skeleton && s != nullptr && m_matrices != nullptr);
    const uint32_t old_count = m_states.count;
    m_skeleton = s;
    if (!same)
    {
        delete[] m_matrices;
        m_matrices = nullptr;
        m_states.count = 0;
        m_blend_target.count = 0;
    }
    if (!s) return CHR_OK;
    const uint32_t n = s->m_bones_no;
    if (!m_states.Resize(n) || !m_blend_target.Resize(n))
    {
        m_states.count = m_blend_target.count = 0;
        // Dropping the skeleton on failure makes ProcessAnimation and _SkinUsable stop early
        // instead of working on missing storage.
        m_skeleton = nullptr;
        return CHR_ERR_NO_MEMORY;
    }
    // States that never held a value start at the rest pose.
    for (uint32_t b = same ? old_count : 0; b < n; ++b)
    {
        m_states[b].pos = s->m_bones[b].pos;
        m_states[b].rot = s->m_bones[b].rot;
        m_blend_target[b] = m_states[b];
    }
    if (n)
    {
        // Each bone owns two neighbouring matrices: 2*b is the one the skinning loops apply to
        // vertices, 2*b+1 is the bone's posed matrix. Bone 3 therefore uses entries 6 and 7.
        if (!m_matrices) m_matrices = new (std::nothrow) t_float4x4[2 * static_cast<size_t>(n)];
        if (!m_matrices)
        {
            m_skeleton = nullptr;
            return CHR_ERR_NO_MEMORY;
        }
        for (uint32_t b = 0; b < n; ++b)
        {
            // Identity means a skin drawn before the first ProcessAnimation is not moved by this
            // bone. _MakeBoneMat never writes the fourth column (elements 3, 7, 11 and 15), so the
            // values set here are the ones that stay.
            t_float4x4& id = m_matrices[2 * b];
            std::memset(id.e, 0, sizeof id.e);
            id.e[0] = id.e[5] = id.e[10] = id.e[15] = 1.0f;
            m_matrices[2 * b + 1] = s->m_bones[b].bind;
        }
    }
    // An animation chosen for a larger skeleton may name bones this one lacks. With 20 bones the
    // highest index allowed is 19; beyond that the animation is dropped.
    if (m_anim && static_cast<uint16_t>(m_anim->m_max_bone_index) >= static_cast<uint16_t>(n))
        PlayAnimation(nullptr, E_PLAY_LOOP, -1.0f, 0.2f);
    return CHR_OK;
}

// Only sets up playback; the pose changes at the next ProcessAnimation. A start of -1 means "begin
// at the clock value of that call". A null anim stops playback.
int cSkCharacter::PlayAnimation(cSkAnimation* anim, E_PLAY_ANIMATION mode, float start, float fade)
{
    // Refused before any member changes, so the current animation goes on. With no skeleton bound
    // yet the test is skipped, and SetSkeleton makes it later.
    if (anim && m_skeleton && anim->m_max_bone_index >= m_skeleton->m_bones_no) return CHR_ERR_RANGE;
    // A fade needs something to fade from, so the first animation after none starts at full
    // strength whatever fade was asked for.
    if (fade > 0.0f && m_anim)
    {
        m_blend_len = fade;
        m_blend_pending = 1;
        // Start 10 with fade 0.2 ends the blend at 10.2. With a start of -1 the end is not known
        // yet, and ProcessAnimation works it out once it has the clock.
        if (start != -1.0f) m_blend_end = start + fade;
    }
    else
    {
        m_blend_len = 0.0f;
        m_blend_end = 0.0f;
        m_blend_pending = 0;
    }
    m_fps = 0.0f;
    // The last key lies exactly on the duration, so there is one interval fewer than there are
    // keys: 31 keys over 2 seconds give 15 keys per second. An unusable duration leaves the rate
    // at 0, which keeps the key position at 0.
    if (anim && anim->m_frames_no != 0 && UsableDuration(anim->m_duration))
        m_fps = static_cast<float>(anim->m_frames_no - 1) / anim->m_duration;
    m_anim = anim;
    m_mode = mode;
    m_start = start;
    m_ended = 0;
    return CHR_OK;
}

// Writes the pose at t seconds after the start into states. Bones without a track keep what they
// had. With main false, neither m_ended nor m_start is touched, which lets ProcessAnimation look
// ahead for a fade target.
void cSkCharacter::_Sample(float t, t_array<sChBone>& states, bool main)
{
    cSkAnimation* a = m_anim;
    const uint32_t F = a->m_frames_no;
    const bool usable = UsableDuration(a->m_duration);
    // Without frames there is no key to read, so the states stay as they are and the indexing
    // below is never reached.
    if (F == 0) return;
    // Writes the key of frame k of every track into its bone's state.
    auto hold = [&](uint32_t k)
    {
        for (uint32_t tr = 0; tr < a->m_tracks_no; ++tr)
        {
            const uint16_t b = a->m_bone_index[tr];
            if (b < states.count) states[b] = a->m_keys[tr][k];
        }
    };
    // A one-shot animation holds its last key from the duration onwards. An unusable duration
    // counts as already finished.
    if (m_mode == E_PLAY_ONCE && (!usable || t >= a->m_duration))
    {
        if (main) m_ended = 1;
        hold(F - 1);
        return;
    }
    if (m_mode == E_PLAY_LOOP)
    {
        // In loop mode the flag is a pulse: it is raised only in the call where the time wraps and
        // cleared by the next call that does not wrap.
        if (main) m_ended = 0;
        if (usable && t > a->m_duration)
        {
            // Whole durations are skipped at once, so a long pause never loops for long.
            // fmod is exact, so even a tiny (denormal) duration takes no loop and leaves no
            // rounding left-over above the duration.
            const double d = a->m_duration;
            double r = std::fmod(static_cast<double>(t), d);
            if (r <= 0.0) r = d; // an exact multiple shows the end of a cycle, as the step-wise wrap does
            const double skipped = static_cast<double>(t) - r;
            t = static_cast<float>(r);
            if (t > a->m_duration) t = a->m_duration;
            if (main)
            {
                m_ended = 1;
                // Moving the start forward by the skipped cycles keeps later times small. With
                // duration 2 and t = 5, r is 1 and 4 seconds are skipped, so the next call
                // measures from the start of the current cycle.
                m_start = static_cast<float>(static_cast<double>(m_start) + skipped);
            }
        }
    }
    float f = t * m_fps;
    if (!std::isfinite(f)) f = 0.0f; // a non-finite time shows frame 0
    const double fl = std::floor(static_cast<double>(f));
    // Positions outside the key range fall back to key 0, which keeps the array index valid for
    // negative times and for times past the end.
    const int64_t i0 = (fl < 0.0 || fl >= static_cast<double>(F)) ? 0 : static_cast<int64_t>(fl);
    int64_t i1 = i0 + 1;
    // The key after the last one is the first. This also serves a single-key animation, where both
    // indices become 0.
    if (i1 >= static_cast<int64_t>(F)) i1 = 0;
    // The weight of key i0 is the distance left to i1. At f = 4.25 the keys are 4 and 5, with w0 =
    // 0.75 and w1 = 0.25.
    float w0 = static_cast<float>(i1) - f;
    float w1;
    if (w0 > 0.0f && w0 < 1.0f)
    {
        w1 = f - static_cast<float>(i0);
        if (w1 <= 0.0f)
        {
            w0 = 1.0f;
            w1 = 0.0f;
        }
        if (w1 >= 1.0f)
        {
            w0 = 0.0f;
            w1 = 1.0f;
        }
    }
    else if (w0 >= 1.0f)
    {
        w0 = 1.0f;
        w1 = 0.0f;
    }
    else
    {
        // Reached when i1 has wrapped to 0: with 31 keys and f = 30, w0 would be -30, so key i1 is
        // taken alone.
        w0 = 0.0f;
        w1 = 1.0f;
    }
    for (uint32_t tr = 0; tr < a->m_tracks_no; ++tr)
    {
        const uint16_t b = a->m_bone_index[tr];
        // The track's bone number comes from the animation data, so it is checked against the pose
        // size before any write.
        if (b >= states.count) continue;
        const sChBone& k0 = a->m_keys[tr][i0];
        const sChBone& k1 = a->m_keys[tr][i1];
        sChBone& s = states[b];
        s.pos.x = w0 * k0.pos.x + w1 * k1.pos.x;
        s.pos.y = w0 * k0.pos.y + w1 * k1.pos.y;
        s.pos.z = w0 * k0.pos.z + w1 * k1.pos.z;
        gQuatSlerp(k0.rot, k1.rot, w1, s.rot);
    }
}

// Expects now on the same clock as the start given to PlayAnimation. The order matters: the pose
// is settled first, then the matrices, then the skins that read them.
void cSkCharacter::ProcessAnimation(float now)
{
    if (!m_anim || !m_skeleton) return;
    // Resolves the deferred start on the first call after PlayAnimation, together with the fade
    // end that could not be computed there.
    if (m_start == -1.0f)
    {
        m_start = now;
        m_ended = 0;
        if (m_blend_len > 0.0f) m_blend_end = now + m_blend_len;
    }
    // A fade runs only while one was asked for (blend end 0 with a negative clock is no fade).
    if (m_blend_len > 0.0f && m_blend_end > now)
    {
        // Runs once per fade. It freezes the current pose as the source and samples the new
        // animation at the moment the fade ends, so normal playback takes over from the same pose
        // without a jump.
        if (m_blend_pending)
        {
            // The target is sampled on its own: it neither ends the animation nor moves its start.
            _Sample(m_blend_end - m_start, m_blend_target, false);
            if (m_blend_snapshot.Resize(m_states.count))
                std::memcpy(m_blend_snapshot.data, m_states.data, sizeof(sChBone) * m_states.count);
            m_blend_pending = 0;
        }
        // The old pose's share falls from 1 to 0. With a fade of 0.2 ending at 10.2, the clock at
        // 10.05 gives 0.15 / 0.2 = 0.75 old and 0.25 new.
        const float w = (m_blend_end - now) / m_blend_len;
        for (uint32_t tr = 0; tr < m_anim->m_tracks_no; ++tr)
        {
            const uint16_t b = m_anim->m_bone_index[tr];
            // The three arrays are sized separately, so a bone is blended only if it exists in
            // each of them.
            if (b >= m_states.count || b >= m_blend_snapshot.count || b >= m_blend_target.count) continue;
            const sChBone& s0 = m_blend_snapshot[b];
            const sChBone& s1 = m_blend_target[b];
            sChBone& s = m_states[b];
            s.pos.x = w * s0.pos.x + (1.0f - w) * s1.pos.x;
            s.pos.y = w * s0.pos.y + (1.0f - w) * s1.pos.y;
            s.pos.z = w * s0.pos.z + (1.0f - w) * s1.pos.z;
            gQuatSlerp(s0.rot, s1.rot, 1.0f - w, s.rot);
        }
    }
    else
    {
        _Sample(now - m_start, m_states, true);
    }
    if (!m_matrices) return;
    for (uint32_t b = 0; b < m_skeleton->m_bones_no && b < m_states.count; ++b)
    {
        // Built from the bone's own position and rotation with no parent applied, so keys and rest
        // poses must all be given in one common space.
        gPosQuat2Matrix(m_states[b].pos, m_states[b].rot, m_matrices[2 * b + 1]);
        _MakeBoneMat(m_matrices[2 * b], m_skeleton->m_bones[b].bind, m_matrices[2 * b + 1]);
    }
    if (cCharSys::_sse_present)
        _UpdateSkinning_SSE();
    else
        _UpdateSkinning();
}

// Computes inverse(B) * M: a vertex is taken out of the bind pose and into the current one. The
// inverse is formed by transposing the rotation, which holds only while B has no scale or shear.
// Vectors are rows, with the translation in elements 12 to 14.
void cSkCharacter::_MakeBoneMat(t_float4x4& out, const t_float4x4& B, const t_float4x4& M)
{
    auto b = [&](int r, int c) { return B.e[4 * r + c]; };
    auto m = [&](int r, int c) { return M.e[4 * r + c]; };
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            out.e[4 * r + c] = b(0, r) * m(0, c) + b(1, r) * m(1, c) + b(2, r) * m(2, c);
    float tb[3];
    // The bind translation expressed along the bone's own axes; subtracting it below undoes the
    // bind offset. With no rotation, a bind height of 2 and a posed height of 3, the result moves
    // vertices up by 1.
    for (int k = 0; k < 3; ++k)
        tb[k] = b(3, 0) * b(k, 0) + b(3, 1) * b(k, 1) + b(3, 2) * b(k, 2);
    for (int c = 0; c < 3; ++c)
        out.e[12 + c] = m(3, c) - (tb[0] * m(0, c) + tb[1] * m(1, c) + tb[2] * m(2, c));
}

bool cSkCharacter::_SkinUsable(cSkin* skin)
{
    if (!m_matrices || !m_skeleton) return false;
    // m_max_link_bone is the highest linked bone plus one, hence the strict comparison: a skin
    // linking bone 19 fits 20 bones. A skin without links has 0 and passes.
    if (skin->m_max_link_bone > m_skeleton->m_bones_no)
    {
        // Skinning runs on each update, so the flag limits the message to one per skin.
        if (!skin->m_warned)
        {
            skin->m_warned = true;
            cCharSys::Log("Skin <%s> links bone %u but the skeleton has %u bones; not skinned",
                          skin->GetName() ? skin->GetName() : "", skin->m_max_link_bone - 1,
                          m_skeleton->m_bones_no);
        }
        return false;
    }
    return true;
}

// Each output vertex is the weighted sum of the source vertex moved by its linked bones. Weights
// are used as stored: they should add up to 1, and a vertex without links lands on the origin.
void cSkCharacter::_UpdateSkinning()
{
    for (auto& part : m_parts)
    {
        cSkin* s = part.skin;
        if (!s || !_SkinUsable(s)) continue;
        const bool normals = s->HasNormals();
        for (uint32_t v = 0; v < s->m_vertices_no; ++v)
        {
            const t_float3 p = s->m_pos[v];
            t_float3 op = {0.0f, 0.0f, 0.0f};
            t_float3 on = {0.0f, 0.0f, 0.0f};
            const t_float3 n = normals ? s->m_norm[v] : on;
            const uint32_t first = s->m_link_first[v], count = s->m_link_no[v];
            for (uint32_t l = first; l < first + count; ++l)
            {
                const float* S = m_matrices[2 * s->m_link_bone[l]].e;
                const float w = s->m_link_weight[l];
                op.x += w * (p.x * S[0] + p.y * S[4] + p.z * S[8] + S[12]);
                op.y += w * (p.x * S[1] + p.y * S[5] + p.z * S[9] + S[13]);
                op.z += w * (p.x * S[2] + p.y * S[6] + p.z * S[10] + S[14]);
                if (normals)
                {
                    // Normals take only the rotation part, since a direction must not be shifted.
                    // The sum is not normalised again, so its length can drop below 1 where bones
                    // bend apart.
                    on.x += w * (n.x * S[0] + n.y * S[4] + n.z * S[8]);
                    on.y += w * (n.x * S[1] + n.y * S[5] + n.z * S[9]);
                    on.z += w * (n.x * S[2] + n.y * S[6] + n.z * S[10]);
                }
            }
            s->m_out_pos[v] = op;
            if (normals) s->m_out_norm[v] = on;
        }
    }
}

// Writes lanes 0-2 of a into out (never the fourth, which would run past the array).
static inline void Store3(t_float3& out, __m128 a)
{
    // Stores x and y with one eight-byte write; the next line moves lane 2 down to lane 0 and
    // stores it as z.
    _mm_storel_pi(reinterpret_cast<__m64*>(&out.x), a);
    _mm_store_ss(&out.z, _mm_movehl_ps(a, a));
}

// Gives the same sums as _UpdateSkinning, one matrix row per instruction. The aligned loads need
// the matrices and the wide vertex arrays on 16-byte boundaries.
void cSkCharacter::_UpdateSkinning_SSE()
{
    for (auto& part : m_parts)
    {
        cSkin* s = part.skin;
        if (!s || !_SkinUsable(s)) continue;
        const bool normals = s->HasNormals();
        // These are the repeated-lane copies made by _FillWideArrays, not m_pos, so edited
        // positions show up here only after that has run again.
        const t_float4w* X = s->m_pos4[0].data();
        const t_float4w* Y = s->m_pos4[1].data();
        const t_float4w* Z = s->m_pos4[2].data();
        const t_float4w* NX = normals ? s->m_norm4[0].data() : nullptr;
        const t_float4w* NY = normals ? s->m_norm4[1].data() : nullptr;
        const t_float4w* NZ = normals ? s->m_norm4[2].data() : nullptr;
        for (uint32_t v = 0; v < s->m_vertices_no; ++v)
        {
            __m128 acc = _mm_setzero_ps();
            __m128 nacc = _mm_setzero_ps();
            const __m128 x = _mm_load_ps(X[v].v), y = _mm_load_ps(Y[v].v), z = _mm_load_ps(Z[v].v);
            const uint32_t first = s->m_link_first[v], count = s->m_link_no[v];
            if (normals)
            {
                const __m128 nx = _mm_load_ps(NX[v].v), ny = _mm_load_ps(NY[v].v), nz = _mm_load_ps(NZ[v].v);
                for (uint32_t l = first; l < first + count; ++l)
                {
                    const float* S = m_matrices[2 * s->m_link_bone[l]].e;
                    const __m128 r0 = _mm_load_ps(S), r1 = _mm_load_ps(S + 4), r2 = _mm_load_ps(S + 8),
                                 r3 = _mm_load_ps(S + 12);
                    const __m128 w = _mm_set1_ps(s->m_link_weight[l]);
                    // With x, y and z each spread over four lanes, x*row0 + y*row1 + z*row2 + row3
                    // yields the whole transformed point without shuffling lanes.
                    const __m128 t = _mm_add_ps(
                        _mm_add_ps(_mm_add_ps(_mm_mul_ps(x, r0), _mm_mul_ps(y, r1)), _mm_mul_ps(z, r2)), r3);
                    acc = _mm_add_ps(acc, _mm_mul_ps(t, w));
                    const __m128 tn =
                        _mm_add_ps(_mm_add_ps(_mm_mul_ps(nx, r0), _mm_mul_ps(ny, r1)), _mm_mul_ps(nz, r2));
                    nacc = _mm_add_ps(nacc, _mm_mul_ps(tn, w));
                }
                Store3(s->m_out_norm[v], nacc);
            }
            else
            {
                for (uint32_t l = first; l < first + count; ++l)
                {
                    const float* S = m_matrices[2 * s->m_link_bone[l]].e;
                    const __m128 r0 = _mm_load_ps(S), r1 = _mm_load_ps(S + 4), r2 = _mm_load_ps(S + 8),
                                 r3 = _mm_load_ps(S + 12);
                    const __m128 w = _mm_set1_ps(s->m_link_weight[l]);
                    const __m128 t = _mm_add_ps(
                        _mm_add_ps(_mm_add_ps(_mm_mul_ps(x, r0), _mm_mul_ps(y, r1)), _mm_mul_ps(z, r2)), r3);
                    acc = _mm_add_ps(acc, _mm_mul_ps(t, w));
                }
            }
            Store3(s->m_out_pos[v], acc);
        }
    }
}

// Deletes the bound elements themselves, not just the bindings. A failed deletion does not stop
// the others; the last negative code is returned.
int cSkCharacter::DeleteAllSkeletalElements()
{
    int rc = CHR_OK;
    if (m_skeleton)
    {
        cSkeleton* s = m_skeleton;
        m_skeleton = nullptr;
        // Frees the matrices and empties the pose before the skeleton they were built from is
        // deleted.
        SetSkeleton(nullptr);
        const int r = g_char_sys.DeleteSkElem(s);
        if (r < 0) rc = r;
    }
    if (m_anim)
    {
        cSkAnimation* a = m_anim;
        m_anim = nullptr;
        const int r = g_char_sys.DeleteSkElem(a);
        if (r < 0) rc = r;
    }
    for (auto& p : m_parts)
        if (p.skin)
        {
            cSkin* s = p.skin;
            // One skin may sit in several parts. Clearing each reference first means it is deleted
            // once and no part is left pointing at it.
            for (auto& q : m_parts)
                if (q.skin == s) q.skin = nullptr;
            const int r = g_char_sys.DeleteSkElem(s);
            if (r < 0) rc = r;
        }
    return rc;
}
