// Element bodies: skeleton, animation and skin readers, and the texture hook.
#include "characters/CharSys.h"

#include <new>

// Reads skeletons, animations and skins from a binary stream, and lets code build the same
// elements by hand through AddBone, SetDataSize and the setters. Each _Load checks its counts
// against the bytes left, allocates, then reads field by field, so the order of the reads is the
// file format. Alongside the raw data the loaders derive what playback relies on: bind matrices,
// highest bone indices and four-wide vertex copies. A load that fails part way returns an error
// and leaves its partial data for the element's own release to free.
cTextureInterface* g_texture_interface = nullptr;

// Reads exactly n bytes; false on a short read.
static bool ReadRaw(FILE* f, void* dst, size_t n)
{
    // A zero-length read succeeds without touching the stream, so empty arrays need no special
    // case in the loaders.
    return n == 0 || std::fread(dst, 1, n, f) == n;
}

// Reads one little-endian value of a plain type.
template <class T> static bool ReadVal(FILE* f, T& v)
{
    return ReadRaw(f, &v, sizeof v);
}

// Whether need bytes are still in the stream (so counts from the file never size a huge allocation).
static bool Fits(FILE* f, uint64_t need)
{
    return need <= gCharBytesLeft(f);
}

// ---------------------------------------------------------------------------------------------
// Texture hook

void* cTextureInterface::Load(const char* name)
{
    // Returning null for a null name also protects the strlen below.
    if (!name) return nullptr;
    // The base hook only strips the extension of a private copy; it loads nothing.
    char* copy = static_cast<char*>(std::malloc(std::strlen(name) + 1));
    if (copy)
    {
        std::strcpy(copy, name);
        char* dot = std::strrchr(copy, '.');
        if (dot) *dot = '\0';
        std::free(copy);
    }
    return nullptr;
}

void cTextureInterface::Unload(void*) {}

cSkinTexture::~cSkinTexture()
{
    Release();
}

void cSkinTexture::Release()
{
    std::free(m_name);
    m_name = nullptr;
    // The handle belongs to the interface that supplied it, so it is handed back there rather than
    // freed. Both pointers end up null, which makes a second Release, such as the destructor's, do
    // nothing.
    if (g_texture_interface && m_handle) g_texture_interface->Unload(m_handle);
    m_handle = nullptr;
}

// ---------------------------------------------------------------------------------------------
// Skeleton

cSkeleton::~cSkeleton()
{
    _ReleaseData();
}

void cSkeleton::_ReleaseData()
{
    // The bones own their lists, so these go first, while the array and its count are still valid.
    for (uint32_t i = 0; i < m_bones_no; ++i)
        delete[] m_bones[i].list;
    delete[] m_bones;
    m_bones = nullptr;
    m_bones_no = 0;
}

// Grows the array by one through a full copy, so a pointer returned earlier is invalid after the
// next call. On allocation failure the existing bones are untouched.
sSkBone* cSkeleton::AddBone()
{
    sSkBone* b = new (std::nothrow) sSkBone[m_bones_no + 1]();
    if (!b) return nullptr;
    for (uint32_t i = 0; i < m_bones_no; ++i)
        b[i] = m_bones[i];
    delete[] m_bones;
    m_bones = b;
    sSkBone& n = m_bones[m_bones_no++];
    // Value-initialisation left everything at zero; w = 1 turns the rotation into the identity.
    // The bind matrix made next describes that pose, so a later change to pos or rot does not
    // reach it by itself.
    n.rot.w = 1.0f;
    gPosQuat2Matrix(n.pos, n.rot, n.bind);
    return &n;
}

int cSkeleton::_Load(FILE* f)
{
    _ReleaseData();
    uint16_t count = 0;
    if (!ReadVal(f, count)) return CHR_ERR_SHORT_READ;
    // Every bone takes at least 32 bytes.
    if (!Fits(f, static_cast<uint64_t>(count) * 32u)) return CHR_ERR_SHORT_READ;
    if (count)
    {
        // The parentheses zero the new bones, so lists not read yet are null and can be deleted
        // after a failed load.
        m_bones = new (std::nothrow) sSkBone[count]();
        if (!m_bones) return CHR_ERR_NO_MEMORY;
    }
    // Set before the bones are read so that _ReleaseData also finds the lists of a load that stops
    // half way.
    m_bones_no = count;
    for (uint32_t i = 0; i < count; ++i)
    {
        sSkBone& b = m_bones[i];
        float p[3], q[4];
        if (!ReadRaw(f, p, 12) || !ReadRaw(f, q, 16) || !ReadVal(f, b.value) || !ReadVal(f, b.list_no))
            return CHR_ERR_SHORT_READ;
        b.pos = {p[0], p[1], p[2]};
        b.rot = {q[0], q[1], q[2], q[3]};
        // The bind matrix is computed, not stored in the file. _MakeBoneMat later inverts it by
        // transposing, so the rotation read here must be a unit quaternion.
        gPosQuat2Matrix(b.pos, b.rot, b.bind);
        if (b.list_no > 0)
        {
            if (!Fits(f, static_cast<uint64_t>(b.list_no) * 2u))
            {
                // Keeps the count in step with the list, which is still null at this point.
                b.list_no = 0;
                return CHR_ERR_SHORT_READ;
            }
            b.list = new (std::nothrow) uint16_t[b.list_no];
            if (!b.list)
            {
                b.list_no = 0;
                return CHR_ERR_TEXTURE_NAME;
            }
            if (!ReadRaw(f, b.list, static_cast<size_t>(b.list_no) * 2u)) return CHR_ERR_SHORT_READ;
        }
    }
    return CHR_OK;
}

// ---------------------------------------------------------------------------------------------
// Animation

cSkAnimation::~cSkAnimation()
{
    _ReleaseData();
}

void cSkAnimation::_ReleaseData()
{
    if (m_keys)
    {
        // Uses the old track count, so this must run before m_tracks_no is changed, as SetDataSize
        // does.
        for (uint32_t t = 0; t < m_tracks_no; ++t)
            delete[] m_keys[t];
        delete[] m_keys;
        m_keys = nullptr;
    }
    delete[] m_bone_index;
    m_bone_index = nullptr;
}

// Discards the old keys and makes zeroed ones, with each track pointing at bone 0 until told
// otherwise. Duration and flag are not touched.
int cSkAnimation::SetDataSize(uint16_t tracks, uint16_t frames)
{
    _ReleaseData();
    m_max_bone_index = 0;
    m_tracks_no = 0;
    m_frames_no = frames;
    if (tracks == 0) return CHR_OK;
    // The index array exists whenever there are tracks, so their indices can always be read.
    m_bone_index = new (std::nothrow) uint16_t[tracks]();
    if (!m_bone_index) return CHR_ERR_NO_MEMORY;
    // The pointers start as null, so tracks that never get their keys can still be passed to
    // delete.
    m_keys = new (std::nothrow) sChBone*[tracks]();
    if (!m_keys) return CHR_ERR_NO_MEMORY;
    // Raised only once both arrays exist, and before the keys are allocated, so a failure in the
    // loop below still lets _ReleaseData free the tracks made so far.
    m_tracks_no = tracks;
    if (frames == 0) return CHR_OK;
    for (uint32_t t = 0; t < tracks; ++t)
    {
        m_keys[t] = new (std::nothrow) sChBone[frames]();
        if (!m_keys[t]) return CHR_ERR_NO_MEMORY;
    }
    return CHR_OK;
}

void cSkAnimation::SetBoneSkeletonIndex(uint16_t track, uint16_t bone)
{
    if (track >= m_tracks_no) return;
    m_bone_index[track] = bone;
    // The maximum only grows here: setting a track to bone 30 and then to 5 leaves it at 30. It is
    // an upper bound for the range tests in PlayAnimation and SetSkeleton, not an exact value.
    if (bone > m_max_bone_index) m_max_bone_index = bone;
}

int cSkAnimation::_Load(FILE* f)
{
    float duration = 0.0f;
    uint8_t flag = 0;
    uint16_t tracks = 0, frames = 0;
    if (!ReadVal(f, duration) || !ReadVal(f, flag) || !ReadVal(f, tracks) || !ReadVal(f, frames))
        return CHR_ERR_SHORT_READ;
    // Two bytes of bone index per track and 28 per key (16 rotation, 12 position): 10 tracks of 30
    // frames need 20 + 8400 bytes. The 64-bit constants matter, because the largest 16-bit counts
    // would overflow 32 bits.
    const uint64_t need = 2ull * tracks + 28ull * tracks * frames;
    if (!Fits(f, need)) return CHR_ERR_SHORT_READ;
    m_duration = duration;
    m_flag = flag;
    const int rc = SetDataSize(tracks, frames);
    if (rc < 0) return rc;
    if (tracks && !ReadRaw(f, m_bone_index, 2u * static_cast<size_t>(tracks))) return CHR_ERR_SHORT_READ;
    // The indices were read straight into the array, past SetBoneSkeletonIndex, so the maximum has
    // to be found here.
    m_max_bone_index = 0;
    for (uint32_t t = 0; t < tracks; ++t)
        if (m_bone_index[t] > m_max_bone_index) m_max_bone_index = m_bone_index[t];
    // Keys are stored track by track, each with its frames in order, and the rotation comes before
    // the position, the reverse of a skeleton bone.
    for (uint32_t t = 0; t < tracks; ++t)
        for (uint32_t k = 0; k < frames; ++k)
        {
            float q[4], p[3];
            if (!ReadRaw(f, q, 16) || !ReadRaw(f, p, 12)) return CHR_ERR_SHORT_READ;
            m_keys[t][k].pos = {p[0], p[1], p[2]};
            m_keys[t][k].rot = {q[0], q[1], q[2], q[3]};
        }
    return CHR_OK;
}

// ---------------------------------------------------------------------------------------------
// Skin

cSkin::~cSkin()
{
    _ReleaseData();
}

// Empties the geometry and the links and resets the counts and flags. The texture is left alone;
// it has its own Release.
void cSkin::_ReleaseData()
{
    m_pos.clear();
    m_pos.shrink_to_fit();
    m_out_pos.clear();
    m_out_pos.shrink_to_fit();
    m_norm.clear();
    m_norm.shrink_to_fit();
    m_out_norm.clear();
    m_out_norm.shrink_to_fit();
    m_colors.clear();
    m_colors.shrink_to_fit();
    m_uvs.clear();
    m_uvs.shrink_to_fit();
    m_indices.clear();
    m_indices.shrink_to_fit();
    for (int i = 0; i < 3; ++i)
    {
        m_pos4[i].clear();
        m_pos4[i].shrink_to_fit();
        m_norm4[i].clear();
        m_norm4[i].shrink_to_fit();
    }
    m_link_no.clear();
    // Clearing the links together with m_max_link_bone keeps the two consistent: zero means no
    // bone is needed.
    m_link_first.clear();
    m_link_bone.clear();
    m_link_weight.clear();
    m_max_link_bone = 0;
    m_vertices_no = m_indices_no = 0;
    m_flags = 0;
}

// Flag bit 1 adds normals, 2 adds four colour floats per vertex and 4 adds two texture
// coordinates. Vertices start without bone links.
int cSkin::SetDataSize(uint32_t vertices, uint32_t indices, uint8_t flags)
{
    _ReleaseData();
    try
    {
        const size_t v = vertices;
        m_pos.resize(v);
        m_out_pos.resize(v);
        // The four-wide copies always exist, so the SSE path may be chosen at any time.
        for (int i = 0; i < 3; ++i)
            m_pos4[i].resize(v);
        m_indices.resize(indices);
        if (flags & 1)
        {
            m_norm.resize(v);
            m_out_norm.resize(v);
            for (int i = 0; i < 3; ++i)
                m_norm4[i].resize(v);
        }
        if (flags & 2) m_colors.resize(4 * v);
        if (flags & 4) m_uvs.resize(2 * v);
        m_link_no.assign(v, 0);
        m_link_first.assign(v, 0);
    }
    catch (const std::bad_alloc&)
    {
        // One failed resize undoes the earlier ones, so the skin is left empty rather than with
        // arrays of differing lengths.
        _ReleaseData();
        return CHR_ERR_NO_MEMORY;
    }
    // Flags and counts are set last, when the arrays they describe are known to exist.
    m_flags = flags;
    m_vertices_no = vertices;
    m_indices_no = indices;
    return CHR_OK;
}

// The links of all vertices sit in one flat array, in vertex order. This replaces the vertex's old
// links, without keeping them, by n blank ones of bone 0 and weight 0, which the caller then
// fills.
int cSkin::SetBoneLinksNo(uint32_t v, uint16_t n)
{
    if (v >= m_vertices_no) return CHR_ERR_RANGE;
    try
    {
        const uint32_t first = m_link_first[v];
        const uint16_t old = m_link_no[v];
        m_link_bone.erase(m_link_bone.begin() + first, m_link_bone.begin() + first + old);
        m_link_weight.erase(m_link_weight.begin() + first, m_link_weight.begin() + first + old);
        m_link_bone.insert(m_link_bone.begin() + first, n, 0);
        m_link_weight.insert(m_link_weight.begin() + first, n, 0.0f);
        m_link_no[v] = n;
        for (uint32_t i = v + 1; i < m_vertices_no; ++i)
            m_link_first[i] = m_link_first[i] - old + n;
    }
    catch (const std::bad_alloc&)
    {
        return CHR_ERR_NO_MEMORY;
    }
    // The removed links may have held the highest bone, so the maximum is searched again rather
    // than adjusted.
    _UpdateMaxLinkBone();
    return CHR_OK;
}

void cSkin::_UpdateMaxLinkBone()
{
    uint32_t m = 0;
    for (uint16_t b : m_link_bone)
        if (static_cast<uint32_t>(b) + 1 > m) m = b + 1u;
    m_max_link_bone = m;
}

void cSkin::SetTextureFile(int index, const char* name)
{
    // A skin has a single texture slot, so other indices are ignored.
    if (index != 0) return;
    // Only the stored name changes; nothing is loaded and the current handle stays. A null name
    // just clears it.
    std::free(m_texture.m_name);
    m_texture.m_name = nullptr;
    if (name)
    {
        m_texture.m_name = static_cast<char*>(std::malloc(std::strlen(name) + 1));
        if (m_texture.m_name) std::strcpy(m_texture.m_name, name);
    }
}

void cSkin::_FillWideArrays()
{
    for (uint32_t v = 0; v < m_vertices_no; ++v)
    {
        const float p[3] = {m_pos[v].x, m_pos[v].y, m_pos[v].z};
        for (int i = 0; i < 3; ++i)
            for (float& lane : m_pos4[i][v].v)
                lane = p[i];
        if (HasNormals())
        {
            const float n[3] = {m_norm[v].x, m_norm[v].y, m_norm[v].z};
            for (int i = 0; i < 3; ++i)
                for (float& lane : m_norm4[i][v].v)
                    lane = n[i];
        }
    }
}

int cSkin::_Load(FILE* f)
{
    uint8_t flags = 0;
    uint32_t vertices = 0, indices = 0;
    if (!ReadVal(f, flags) || !ReadVal(f, vertices) || !ReadVal(f, indices)) return CHR_ERR_SHORT_READ;
    // Bytes the fixed-size arrays need: positions, optional arrays, indices, name length, link counts.
    uint64_t per_vertex = 12 + 2;
    if (flags & 1) per_vertex += 12;
    if (flags & 2) per_vertex += 16;
    if (flags & 4) per_vertex += 8;
    if (!Fits(f, per_vertex * vertices + 4ull * indices + 2)) return CHR_ERR_SHORT_READ;
    int rc = SetDataSize(vertices, indices, flags);
    if (rc < 0) return rc;
    const size_t v = vertices;
    if (!ReadRaw(f, m_pos.data(), 12 * v)) return CHR_ERR_SHORT_READ;
    // The output starts as a copy of the source, so a skin that has not been skinned yet, or is
    // refused by _SkinUsable, shows its original shape.
    m_out_pos = m_pos;
    if (HasNormals())
    {
        if (!ReadRaw(f, m_norm.data(), 12 * v)) return CHR_ERR_SHORT_READ;
        m_out_norm = m_norm;
    }
    // Must follow the reading of both positions and normals, since it copies from them.
    _FillWideArrays();
    if (HasColors() && !ReadRaw(f, m_colors.data(), 16 * v)) return CHR_ERR_SHORT_READ;
    if (HasUVs())
    {
        if (!ReadRaw(f, m_uvs.data(), 8 * v)) return CHR_ERR_SHORT_READ;
        for (size_t i = 0; i < v; ++i)
            m_uvs[2 * i + 1] += 1.0f;
    }
    if (!ReadRaw(f, m_indices.data(), 4 * static_cast<size_t>(indices))) return CHR_ERR_SHORT_READ;
    // An index past the vertices would make the driver read outside the arrays.
    for (uint32_t i : m_indices)
        if (i >= vertices) return CHR_ERR_RANGE;

    uint16_t n = 0;
    if (!ReadVal(f, n)) return CHR_ERR_SHORT_READ;
    if (n > 1024) return CHR_ERR_TEXTURE_NAME;
    // Gives back the old name and handle before new ones are stored, so loading into the same skin
    // twice does not leak them.
    m_texture.Release();
    if (n > 0)
    {
        if (!Fits(f, n)) return CHR_ERR_SHORT_READ;
        // Allocated with malloc because cSkinTexture::Release frees it with free. The extra byte
        // is for the terminator, which the file does not store.
        char* name = static_cast<char*>(std::malloc(n + 1u));
        if (!name) return CHR_ERR_NO_MEMORY;
        if (!ReadRaw(f, name, n))
        {
            std::free(name);
            return CHR_ERR_SHORT_READ;
        }
        name[n] = '\0';
        m_texture.m_name = name;
        // Without an installed interface the skin keeps its texture name and a null handle.
        m_texture.m_handle = g_texture_interface ? g_texture_interface->Load(name) : nullptr;
    }

    if (!ReadRaw(f, m_link_no.data(), 2 * v)) return CHR_ERR_SHORT_READ;
    uint64_t total = 0;
    for (size_t i = 0; i < v; ++i)
    {
        // The file holds only link counts; each start is the running sum before its vertex. Counts
        // 2, 3, 1 give starts 0, 2, 5 and a total of 6.
        m_link_first[i] = static_cast<uint32_t>(total);
        total += m_link_no[i];
    }
    // A link takes 6 bytes, 2 for the bone and 4 for the weight, so 6 links need 36. The total is
    // kept in 64 bits so that large counts cannot wrap before this test.
    if (!Fits(f, 6 * total)) return CHR_ERR_SHORT_READ;
    try
    {
        m_link_bone.resize(total);
        m_link_weight.resize(total);
    }
    catch (const std::bad_alloc&)
    {
        return CHR_ERR_NO_MEMORY;
    }
    for (size_t i = 0; i < v; ++i)
    {
        const size_t first = m_link_first[i], c = m_link_no[i];
        // The file groups links by vertex, first its bones and then its weights, so both arrays
        // are filled piece by piece instead of in one read each.
        if (!ReadRaw(f, m_link_bone.data() + first, 2 * c) ||
            !ReadRaw(f, m_link_weight.data() + first, 4 * c))
            return CHR_ERR_SHORT_READ;
    }
    // _SkinUsable depends on this value to keep the skinning loops inside the matrix array, so it
    // has to follow the last change to the links.
    _UpdateMaxLinkBone();
    return CHR_OK;
}
