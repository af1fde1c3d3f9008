// Resource cache (textures and models, shared by reference count), meshes, animations and 3D objects.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/Types.h"

struct FileHandle;
class font;
class text;
struct text_format;

// Resource types held by the cache.
#define RES_TEXTURE 0
#define RES_MODEL 1
#define RES_TYPES 3
// Largest texture side the engine accepts (also bounded by GL_MAX_TEXTURE_SIZE).
#define RES_MAX_TEXTURE_SIDE 4096

// Header of every cached resource.
class resnode
{
  public:
    resnode(unsigned t, const char* n);
    virtual ~resnode();
    unsigned type; // RES_TEXTURE or RES_MODEL
    char* name;    // cache key: texture label, or "label|model"
    unsigned refs; // reference count
    resnode* next; // next node of the same type
    resnode* prev; // previous node of the same type
  private:
    resnode(const resnode&) = delete;
    resnode& operator=(const resnode&) = delete;
};

// A GL texture made from a PNG or JPEG image padded to power-of-two sides.
class tex2D : public resnode
{
  public:
    explicit tex2D(const char* n);
    ~tex2D() override;
    unsigned id;           // GL texture name (0 before upload)
    unsigned width;        // GL texture width (power of two)
    unsigned height;       // GL texture height (power of two)
    float s;               // image width / GL width
    float t;               // image height / GL height
    unsigned format;       // GL_RGB or GL_RGBA
    unsigned bpp;          // bytes per pixel (3 or 4)
    unsigned char* pixels; // padded image while loading, null after upload
    unsigned image_width;  // image width in pixels
    unsigned image_height; // image height in pixels
};

// GL primitive of a mesh drawn as triangles.
#define MESH_TRIANGLES 4
// GL primitive of a mesh drawn as quads (glyphs).
#define MESH_QUADS 7
// Ownership bit: the mesh owns its texture coordinates.
#define MESH_OWNS_COORDS 1
// Ownership bit: the mesh owns its positions.
#define MESH_OWNS_POSITIONS 2

// One frame's geometry: plain (unindexed) positions and texture coordinates drawn with one texture.
class mesh
{
  public:
    mesh();
    ~mesh();
    // Room for n primitives (3n vertices for triangles, 4n for quads, n otherwise); owns both arrays.
    void Init(unsigned n, unsigned primitive, tex2D* texture);
    // Appends one vertex (ignored when the room is full).
    void AddVertex(const vertex& p, const vertex2D& c);
    // Draws with texture, else the mesh's own; nothing without either.
    void Draw(tex2D* texture = nullptr);
    // Frees owned arrays and empties the mesh.
    void Clear();

    tex2D* texture;     // own texture (may be null)
    vertex2D* coords;   // texture coordinates (v = 0 at the image's top)
    vertex* positions;  // positions
    unsigned count;     // vertices drawn
    unsigned primitive; // MESH_TRIANGLES or MESH_QUADS
    unsigned owns;      // MESH_OWNS_* bits
    unsigned capacity;  // room made by Init
  private:
    mesh(const mesh&) = delete;
    mesh& operator=(const mesh&) = delete;
};

// A named sequence of frames: per frame a mesh, a translation, a rotation and a scale.
class animation
{
  public:
    animation();
    ~animation();
    // Draws frame (each table clamped to its last entry) turning about pivot p.
    void Draw(unsigned frame, tex2D* texture, vertex p);
    char* name;                 // animation name
    array<mesh> meshes;         // one mesh per frame
    array<vertex> translations; // per-frame translation
    array<rotation> rotations;  // per-frame rotation
    array<vertex> scales;       // per-frame scale
    unsigned frames;            // frame count played (at least 1)
  private:
    animation(const animation&) = delete;
    animation& operator=(const animation&) = delete;
};

// A model of a model archive: optional bounding area and named animations.
class model3D : public resnode
{
  public:
    explicit model3D(const char* n);
    ~model3D() override;
    // First animation with exactly that name, or null.
    animation* FindAnimation(const char* name);
    area* bbox;                  // bounding area in model units, null when none
    array<animation> animations; // animations in file order
};

// The resource cache.
class Resource
{
  public:
    Resource();
    ~Resource();
    // Creates the list heads; true.
    bool Init();
    // The cached texture (type 0) or model (type 1, sub = model name), loading it on first use.
    resnode* Load(const char* name, unsigned type, void* sub = nullptr);
    // Drops one reference; deletes the resource at 0. Null is ignored.
    void Free(resnode* r);
    // Deletes a resource now (GL texture, node and name).
    void Delete(resnode* r);
    // Appends a new texture or model node with one reference; null for other types.
    resnode* New(const char* name, unsigned type);
    // First node of that type named name, or null.
    resnode* Find(const char* name, unsigned type);
    // Deletes everything.
    void Release();
    // Decodes a PNG into a new cached texture with its pixel buffer, or null.
    tex2D* ReadPNG(const char* label);
    // Decodes a 3-component JPEG into a new cached texture with its pixel buffer, or null.
    tex2D* ReadJPG(const char* label);
    // Reads model name of the model archive label into a new cached model, or null.
    model3D* LoadDMA(const char* label, const char* name);
    // Same from an archive image in memory (key is the cache key to give the model).
    model3D* LoadDMAFromMemory(const unsigned char* data, size_t size, const char* name, const char* key);
    // Decodes the PNG textures of these labels at once on worker threads, ahead of their loads (the
    // fonts of the text table: start-up waits for each otherwise); Load then only uploads them.
    // Labels already cached, missing or not a decodable PNG are left to Load as usual.
    void DecodeTexturesAhead(const std::vector<const char*>& labels);
    // Uploads t's pixel buffer to GL and frees it.
    void Upload(tex2D* t);
    // Reason for the last failure.
    const char* GetError() const { return error; }

    resnode* head[RES_TYPES]; // first node per type
    resnode* tail[RES_TYPES]; // last node per type
    char error[1024];         // reason for the last failure
  private:
    // Links r at the tail of its type's list with one reference.
    void Link(resnode* r);
    // Unlinks r from its list.
    void Unlink(resnode* r);
    bool ready;                           // Init was called
    std::string dma_path;                 // path of the model archive whose bytes are kept
    std::vector<unsigned char> dma_bytes; // those bytes, so the parts of one archive read it once
    std::map<std::string, tex2D*> ahead;  // textures decoded ahead of their load, by label
};

// The one resource cache.
extern Resource RES;

// libpng read callback: reads on the file system's current handle.
void PNG_ReadFunction(void* png, unsigned char* buffer, size_t n);
// JPEG source read: up to n bytes from handle (a FileHandle*).
unsigned long JPEG_ReadFunction(void* buffer, unsigned long n, void* handle);

// Largest texture side accepted now: GL_MAX_TEXTURE_SIZE, 4096 without a context, never above 4096.
unsigned MaxTextureSide();

// The clock 3D objects animate by; the video front end keeps it up to date every drawn frame.
struct anim_clock
{
    unsigned frame;   // drawn-frame counter
    float frame_time; // duration of the last frame in seconds
    float ref_time;   // reference frame time (1/35 s)
};
extern anim_clock ANIM_CLOCK;

// Object kinds.
#define OBJ_EMPTY 0
#define OBJ_MODEL 1
#define OBJ_MODEL_TEXTURE 2
#define OBJ_PRIVATE 3
#define OBJ_COPY 5

// A placed, pickable, animated instance of a model drawn with one texture.
class object3D
{
  public:
    // Kind 0: nothing loaded.
    object3D();
    // Model modelName of archive modelLabel with texture textureLabel, both through the cache.
    object3D(const char* modelLabel, const char* modelName, const char* textureLabel);
    // Kind 5: shares o's model and texture (taking its own references).
    explicit object3D(object3D* o);
    // Kind 3: a private one-frame "idle" model built from a copy of m.
    object3D(mesh* m, tex2D* texture, area* bbox);
    ~object3D();

    // Loads the model and texture (kind 0, 1 or 2 as far as it gets).
    void Load(const char* modelLabel, const char* modelName, const char* textureLabel);
    // Stores the position and updates the world area.
    void SetPosition(const vertex& p);
    // Stores the scale and updates the world area.
    void SetScale(const vertex& s);
    void SetScale(float s);
    // Gives the object a private pivot.
    void SetPivot(const vertex& p);
    // Starts animation name in mode (0 static .. 5 backwards) at fps (0: the reference frame time).
    void SetAnimation(const char* name, unsigned mode, float fps);
    // Changes the mode of the current animation without moving its frame.
    void SetAnimMode(unsigned mode);
    // Frame period 1/fps (0: the reference frame time).
    void SetAnimFPS(float fps);
    // Jumps to a fraction of the animation.
    void SetAnimFrame(float f);
    // Plays to a fraction of the animation.
    void SetAnimTarget(float f, bool restart);
    // Draws the current frame; returns UpdateAnimation's result, 0 without an animation.
    int Draw();
    // Prints t with f inside the object's transform.
    int Draw(text* t, font* f, text_format* fmt);
    // Prints one line s with f inside the object's transform.
    int Draw(const char* s, font* f, unsigned align);
    // Advances at most one frame per drawn frame: 1 first step, 4 stepped, 2 ended, 3 nothing.
    int UpdateAnimation();
    // True when p lies strictly inside the world area in x and y; relative gets p within it.
    bool CheckCollision(vertex p, vertex* relative = nullptr);

    unsigned kind;       // OBJ_* kind
    model3D* model;      // the model (null when none)
    tex2D* texture;      // the texture (null when none)
    vertex pos;          // position
    vertex scale;        // scale (1,1,1)
    rotation rot;        // rotation
    vertex* pivot;       // private pivot, null: the position
    area world;          // bounding area in world coordinates
    animation* anim;     // current animation, null when none
    unsigned mode;       // animation mode
    bool stopped;        // the animation does not advance
    unsigned frame;      // current frame
    unsigned target;     // target frame
    float time;          // accumulated time in seconds
    float period;        // seconds per frame
    unsigned last_frame; // drawn-frame counter at the last advance
  private:
    object3D(const object3D&) = delete;
    object3D& operator=(const object3D&) = delete;
    // Applies the position, rotation and scale, returning the pivot in local units.
    vertex ApplyTransform();
    // World area from the model's bounding area, the position and the scale.
    void UpdateWorld();
};
