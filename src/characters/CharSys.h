// The character system: element registry, skeletons, animations, skins and skinned characters.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "characters/CharMath.h"

// Kinds of character elements, as returned by GetType.
enum E_SK_ELEM : int32_t
{
    E_SK_SKELETON = 0,
    E_SK_ANIMATION = 1,
    E_SK_SKIN = 2,
    E_SK_CHARACTER = 3,
    E_SK_ELEM_COUNT = 4
};

// Return codes of the character system (0 is success).
enum
{
    CHR_OK = 0,
    CHR_ERR_UNKNOWN_TAG = -11,
    CHR_ERR_OPEN = -12,
    CHR_ERR_CREATE = -13,
    CHR_ERR_SHORT_READ = -15,
    CHR_ERR_NO_MEMORY = -300,
    CHR_ERR_RANGE = -501,
    CHR_ERR_NOT_FOUND = -505,
    CHR_ERR_ALREADY = -506,
    CHR_ERR_TEXTURE_NAME = -1000
};

// A plain heap array with a 32-bit count, grown with realloc (trivially copyable element types only).
template <class T> struct t_array
{
    T* data = nullptr;     // the elements
    uint32_t count = 0;    // number of elements in use
    uint32_t capacity = 0; // number of elements allocated

    t_array() = default;
    t_array(const t_array&) = delete;
    t_array& operator=(const t_array&) = delete;
    ~t_array() { std::free(data); }

    // Sets the count to n, growing the storage when needed; false when memory runs out.
    bool Resize(uint32_t n)
    {
        if (n > capacity)
        {
            T* p = static_cast<T*>(std::realloc(static_cast<void*>(data), sizeof(T) * n));
            if (!p) return false;
            data = p;
            capacity = n;
        }
        count = n;
        return true;
    }
    // Appends one element, growing by exactly one slot when full.
    bool Add(const T& v)
    {
        if (!Resize(count + 1)) return false;
        data[count - 1] = v;
        return true;
    }
    // Element i (unchecked).
    T& operator[](uint32_t i) { return data[i]; }
    const T& operator[](uint32_t i) const { return data[i]; }
};

// A bone state or key: position then rotation, in model space.
struct sChBone
{
    t_float3 pos; // position
    t_quat rot;   // rotation
};

// Base of the four element kinds: a named object read from an element file.
class cSkElem
{
  public:
    cSkElem() = default;
    cSkElem(const cSkElem&) = delete;
    cSkElem& operator=(const cSkElem&) = delete;
    // Frees the name.
    virtual ~cSkElem();
    // The element's kind.
    virtual E_SK_ELEM GetType() const = 0;
    // The element's tag text.
    virtual const char* GetTypeSz() const = 0;
    // Writes the element to a new file at path; -13 when it cannot be created.
    virtual int Save(const char* path);
    // Writes the 16-byte tag, the name and then the body (_Save).
    virtual int Save(FILE* f);
    // Reads the body at the file's position.
    virtual int _Load(FILE* f) = 0;
    // Writes the body (the element kinds write nothing).
    virtual int _Save(FILE* f) = 0;

    // Replaces the name with a copy of text (null: no name).
    void SetName(const char* text);
    // The name, or null.
    const char* GetName() const { return m_name; }

  protected:
    char* m_name = nullptr; // owned heap copy, or null
};

class cSkeleton;
class cSkAnimation;
class cSkin;
class cSkCharacter;

// Optional sink for the character system's diagnostics (load failures, refused skins).
typedef void (*tCharLogFn)(const char* message);

// The element registry: owns every registered element, by kind.
class cCharSys
{
  public:
    cCharSys();
    cCharSys(const cCharSys&) = delete;
    cCharSys& operator=(const cCharSys&) = delete;
    // Deletes every element of every kind.
    virtual ~cCharSys();

    // Loads .ske, .ska and .ski files of dir (then registers one empty character per .skc); last error.
    int LoadDataFromDir(const char* dir);
    // Loads every element of one file; 0 or the first error.
    int LoadDataFromFile(const char* path);
    // Loads elements from an open stream until size bytes have been consumed; 0 or the first error.
    int LoadDataFromStream(FILE* f, uint64_t size);
    // Reads one element at the file's position and registers it.
    int _LoadElem(FILE* f);

    // Number of registered elements of a kind.
    uint32_t GetSkElemsNo(E_SK_ELEM kind) const;
    // The element at index of a kind, or null.
    cSkElem* GetSkElem(E_SK_ELEM kind, unsigned index) const;
    // The first element of a kind with exactly that name, or null.
    cSkElem* GetSkElem(E_SK_ELEM kind, const char* name) const;
    // Registers an element at the end of its kind's list; -506 when already there.
    int AddSkElem(cSkElem* elem);
    // Deletes a registered element; -505 when not found.
    int DeleteSkElem(cSkElem* elem);
    // Deletes the element at index of a kind; -501 when the index is out of range.
    int DeleteSkElem(E_SK_ELEM kind, unsigned index);
    // Deletes the first element of a kind with that name; -505 when not found.
    int DeleteSkElem(E_SK_ELEM kind, const char* name);
    // Deletes every element of every kind.
    void Clear();

    // Reads the processor's SSE test into _sse_present and returns it.
    static bool _CheckSSEPresence();
    // Whether skinning takes the SSE path.
    static bool _sse_present;

    // Where diagnostics go (null: the engine's log, which the game writes to its log file).
    static tCharLogFn s_log;
    // Writes one formatted diagnostic line.
    static void Log(const char* fmt, ...);

  private:
    // Tells registered characters that an element is about to go.
    void _OnDeleteElem(cSkElem* elem);
    // Unlinks and deletes the element at index of a kind, moving the last one into its slot.
    void _DeleteAt(E_SK_ELEM kind, uint32_t index);

    t_array<cSkElem*> m_elems[E_SK_ELEM_COUNT]; // the four element lists
};

// The one registry of the program.
extern cCharSys g_char_sys;

// Bytes between the stream's position and its end (0 when it cannot be told).
uint64_t gCharBytesLeft(FILE* f);

// One bone of a skeleton: rest pose, bind matrix and two uninterpreted values.
struct sSkBone
{
    t_float3 pos;     // rest position in model space
    t_quat rot;       // rest rotation in model space
    t_float4x4 bind;  // gPosQuat2Matrix(pos, rot)
    uint16_t value;   // kept as read (the tool writes the parent index)
    uint16_t list_no; // length of list
    uint16_t* list;   // kept as read (the tool writes the children), or null
};

// Kind 0: the bones' rest pose.
class cSkeleton : public cSkElem
{
  public:
    cSkeleton() = default;
    // Frees every bone's list and the bone array.
    ~cSkeleton() override;
    E_SK_ELEM GetType() const override { return E_SK_SKELETON; }
    const char* GetTypeSz() const override { return "Skeleton1.00"; }
    int _Load(FILE* f) override;
    int _Save(FILE*) override { return 0; }
    // Appends one cleared bone record; null when memory runs out.
    sSkBone* AddBone();
    // Frees all bones.
    void _ReleaseData();

    uint32_t m_bones_no = 0;    // bone count
    sSkBone* m_bones = nullptr; // bone records
};

// Kind 1: key frames of position and rotation for some bones.
class cSkAnimation : public cSkElem
{
  public:
    cSkAnimation() = default;
    // Frees all key data.
    ~cSkAnimation() override;
    E_SK_ELEM GetType() const override { return E_SK_ANIMATION; }
    const char* GetTypeSz() const override { return "SkAnimation1.00"; }
    int _Load(FILE* f) override;
    int _Save(FILE*) override { return 0; }
    // Frees the keys and allocates zeroed room for T tracks of F frames; -300 when memory runs out.
    int SetDataSize(uint16_t tracks, uint16_t frames);
    // Stores one track's bone index, raising the highest index when needed.
    void SetBoneSkeletonIndex(uint16_t track, uint16_t bone);
    // Key of a track at a frame (unchecked).
    sChBone& Key(uint32_t track, uint32_t frame) { return m_keys[track][frame]; }
    const sChBone& Key(uint32_t track, uint32_t frame) const { return m_keys[track][frame]; }

    float m_duration = 0.0f;          // seconds
    uint8_t m_flag = 1;               // kept as read
    uint16_t m_tracks_no = 0;         // track count T
    uint16_t m_max_bone_index = 0;    // highest bone index of the tracks
    uint16_t* m_bone_index = nullptr; // skeleton bone per track
    uint16_t m_frames_no = 0;         // frame count F
    sChBone** m_keys = nullptr;       // per track, F keys

  private:
    // Frees the index array and every track's keys.
    void _ReleaseData();
};

// The texture hook that turns a skin's texture name into a handle.
class cTextureInterface
{
  public:
    // Virtual so that a game-side hook is destroyed completely through this pointer.
    virtual ~cTextureInterface() = default;
    // Returns a handle for the texture name (the base hook returns null).
    virtual void* Load(const char* name);
    // Releases a handle returned by Load (the base hook does nothing).
    virtual void Unload(void* handle);
};

// The hook in use, created by the game before it loads character data; may be null.
extern cTextureInterface* g_texture_interface;

// A skin's texture: file name and handle.
class cSkinTexture
{
  public:
    cSkinTexture() = default;
    cSkinTexture(const cSkinTexture&) = delete;
    cSkinTexture& operator=(const cSkinTexture&) = delete;
    // Frees the name and hands the handle to the texture hook.
    ~cSkinTexture();
    // Frees the name and unloads the handle.
    void Release();

    char* m_name = nullptr;   // owned file name, or null
    void* m_handle = nullptr; // texture handle (the game stores its texture object here)
};

// Four copies of one float, for the SSE skinning path.
struct alignas(16) t_float4w
{
    float v[4];
};

// Kind 2: a triangle mesh with bone links, and the output arrays skinning fills.
class cSkin : public cSkElem
{
  public:
    cSkin() = default;
    // Releases the data, then the texture and the name.
    ~cSkin() override;
    E_SK_ELEM GetType() const override { return E_SK_SKIN; }
    const char* GetTypeSz() const override { return "Skin1.00"; }
    int _Load(FILE* f) override;
    int _Save(FILE*) override { return 0; }
    // Releases everything and allocates room for V vertices and I indices with the flags' arrays.
    int SetDataSize(uint32_t vertices, uint32_t indices, uint8_t flags);
    // Gives vertex v n cleared links; -300 when memory runs out, -501 for a vertex out of range.
    int SetBoneLinksNo(uint32_t v, uint16_t n);
    // Replaces the texture's file name (index 0 only).
    void SetTextureFile(int index, const char* name);
    // Frees all vertex data.
    void _ReleaseData();
    // Fills the four-wide copies from the positions and normals.
    void _FillWideArrays();
    // Recomputes m_max_link_bone from the links.
    void _UpdateMaxLinkBone();

    // Whether the skin has normals, colours and texture coordinates.
    bool HasNormals() const { return (m_flags & 1) != 0; }
    bool HasColors() const { return (m_flags & 2) != 0; }
    bool HasUVs() const { return (m_flags & 4) != 0; }

    uint8_t m_flags = 0;                // bit 0 normals, bit 1 colours, bit 2 texture coordinates
    uint32_t m_vertices_no = 0;         // V
    uint32_t m_indices_no = 0;          // I
    std::vector<t_float3> m_pos;        // bind-pose positions
    std::vector<t_float3> m_out_pos;    // skinned positions
    std::vector<t_float3> m_norm;       // bind-pose normals (flag 1)
    std::vector<t_float3> m_out_norm;   // skinned normals (flag 1)
    std::vector<float> m_colors;        // four floats per vertex (flag 2)
    std::vector<float> m_uvs;           // u, v per vertex with v = file v + 1 (flag 4)
    std::vector<uint32_t> m_indices;    // triangle list
    std::vector<t_float4w> m_pos4[3];   // x, y, z of each position four times
    std::vector<t_float4w> m_norm4[3];  // x, y, z of each normal four times
    std::vector<uint16_t> m_link_no;    // links per vertex
    std::vector<uint32_t> m_link_first; // first link of each vertex in the link tables
    std::vector<uint16_t> m_link_bone;  // bone of each link
    std::vector<float> m_link_weight;   // weight of each link
    uint32_t m_max_link_bone = 0;       // highest link bone + 1 (0 without links)
    cSkinTexture m_texture;             // the one texture
    bool m_warned = false;              // a refused skinning was logged
};

// Names of the six part slots.
extern const char* const g_body_parts_sz[6];

// Play modes: once holding the last frame, or looped.
enum E_PLAY_ANIMATION : int32_t
{
    E_PLAY_ONCE = 0,
    E_PLAY_LOOP = 1
};

// Kind 3: an animated character with six part slots.
class cSkCharacter : public cSkElem
{
  public:
    cSkCharacter();
    // Frees the matrices and pose arrays (the skeleton, skins and animation belong to the registry).
    ~cSkCharacter() override;
    E_SK_ELEM GetType() const override { return E_SK_CHARACTER; }
    const char* GetTypeSz() const override { return "SkCharacter1.00"; }
    // Character files hold nothing: these read or write nothing and succeed.
    int Load(const char*) { return 0; }
    int Load(const char*, cCharSys&) { return 0; }
    int _Load(const char*) { return 0; }
    int _Load(const char*, cCharSys&) { return 0; }
    int _Load(FILE*) override { return 0; }
    int _Save(FILE*) override { return 0; }
    int Save(FILE* f) override { return _Save(f); }
    using cSkElem::Save;

    // Binds a skeleton (null unbinds); the same skeleton again keeps the bone states.
    int SetSkeleton(cSkeleton* s);
    // Starts anim (null: none) in mode at start (-1: next update) with a cross-fade of fade seconds.
    int PlayAnimation(cSkAnimation* anim, E_PLAY_ANIMATION mode, float start, float fade);
    // Samples the animation at now, builds the bone matrices and skins every slot.
    void ProcessAnimation(float now);
    // Deletes the skeleton, current animation and slot skins from the registry; last code.
    int DeleteAllSkeletalElements();

    // Skins every slot on the plain path.
    void _UpdateSkinning();
    // Skins every slot on the SSE path.
    void _UpdateSkinning_SSE();
    // out = B^-1 M for a rigid B (row-vector convention); writes the twelve non-constant elements.
    static void _MakeBoneMat(t_float4x4& out, const t_float4x4& B, const t_float4x4& M);

    // One part slot.
    struct sPart
    {
        cSkin* skin;    // not owned, or null
        float color[4]; // red, green, blue, alpha (unused)
    };

    uint8_t m_ended = 0;                   // a once-played animation ended, or a loop wrapped this frame
    cSkeleton* m_skeleton = nullptr;       // bound skeleton, not owned
    t_array<sChBone> m_states;             // current pose per bone
    t_float4x4* m_matrices = nullptr;      // two per bone: [0] skin matrix, [1] bone matrix
    sPart m_parts[6];                      // part slots
    cSkAnimation* m_anim = nullptr;        // current animation, not owned
    E_PLAY_ANIMATION m_mode = E_PLAY_ONCE; // play mode
    float m_start = -1.0f;                 // start time (-1: next update)
    float m_fps = 0.0f;                    // frames per second of the current animation
    t_array<sChBone> m_blend_target;       // the new animation's pose at the fade's end
    t_array<sChBone> m_blend_snapshot;     // the pose when the fade began
    int32_t m_blend_pending = 0;           // target and snapshot still to be taken
    float m_blend_len = 0.0f;              // fade length
    float m_blend_end = 0.0f;              // fade end time (0: none)

  private:
    // Samples m_anim at local time t into states; with main set, applies the end and wrap logic.
    void _Sample(float t, t_array<sChBone>& states, bool main);
    // Whether a slot's skin can be skinned against the bound skeleton (logs a refusal once).
    bool _SkinUsable(cSkin* skin);
};
