// Model archives, meshes, animations and 3D objects.
#include <GL/gl.h>
#include <cstring>
#include <vector>

#include "engine/FileSys.h"
#include "engine/Res.h"
#include "engine/Txt.h"

namespace
{

// Heap copy of the first n bytes of s, terminated (new[]).
char* DupN(const char* s, size_t n)
{
    // The extra byte holds the terminator, so s itself need not be terminated within n bytes. The
    // caller frees the copy with delete[].
    char* r = new char[n + 1];
    memcpy(r, s, n);
    r[n] = 0;
    return r;
}

// Bounded little-endian reader over a byte block; every read fails once past the end.
struct Reader
{
    const unsigned char* p; // block start
    size_t size;            // block size
    size_t at;              // read offset
    bool ok;                // no read went past the end

    // Bytes left to read.
    size_t Left() const { return ok && at <= size ? size - at : 0; }
    // Takes n bytes, or null when fewer are left.
    const unsigned char* Take(size_t n)
    {
        // The first failed read clears ok for good, so later reads fail too and callers may read a
        // run of values and test ok once at the end. n is compared with what is left rather than
        // added to at, so the test cannot overflow.
        if (!ok || n > Left())
        {
            ok = false;
            return nullptr;
        }
        const unsigned char* r = p + at;
        at += n;
        return r;
    }
    // Little-endian 32-bit number (0 past the end).
    uint32_t U32()
    {
        const unsigned char* b = Take(4);
        return b ? (uint32_t)b[0] | ((uint32_t)b[1] << 8) | ((uint32_t)b[2] << 16) | ((uint32_t)b[3] << 24)
                 : 0;
    }
    // Little-endian 16-bit number (0 past the end).
    uint16_t U16()
    {
        const unsigned char* b = Take(2);
        return b ? (uint16_t)(b[0] | (b[1] << 8)) : 0;
    }
    // IEEE-754 32-bit float (0 past the end).
    float F32()
    {
        uint32_t u = U32();
        float f;
        // The bytes are copied because reading a uint32_t through a float pointer is undefined
        // behaviour in C++.
        memcpy(&f, &u, 4);
        return f;
    }
    // True when n items of item bytes each are still there (without reading them).
    bool Has(uint32_t n, size_t item) const { return ok && (size_t)n <= Left() / item; }
};

// Reads one mesh; prev is the mesh before it in the animation (null for the first).
bool ReadMesh(Reader& r, mesh& m, const mesh* prev, unsigned& pos_n, unsigned& coord_n, unsigned prev_pos_n,
              unsigned prev_coord_n)
{
    // Positions and coordinates each come as a value table plus 16-bit triangle indices, and are
    // unrolled here to three entries per triangle for glDrawArrays. A count of 0 borrows the
    // previous mesh's array instead. On false, the arrays made so far are marked in owns, so the
    // mesh's destructor frees them.
    m.primitive = MESH_TRIANGLES;
    uint32_t V = r.U32();
    uint32_t T = 0, T2 = 0;
    if (V > 0)
    {
        // Checked before the vector is sized, so a count larger than the data cannot cause a huge
        // allocation.
        if (!r.Has(V, 12)) return false;
        std::vector<vertex> src(V);
        for (uint32_t i = 0; i < V; ++i)
        {
            src[i].x = r.F32();
            src[i].y = r.F32();
            src[i].z = r.F32();
        }
        T = r.U32();
        if (!r.Has(T, 6)) return false;
        m.positions = new vertex[(size_t)T * 3 + 1];
        m.owns |= MESH_OWNS_POSITIONS;
        for (size_t i = 0; i < (size_t)T * 3; ++i)
        {
            uint16_t k = r.U16();
            if (k >= V) return false;
            m.positions[i] = src[k];
        }
        pos_n = T * 3;
    }
    else
    {
        // The owns flag stays unset, because the array belongs to an earlier mesh of the same
        // animation. That mesh must not be cleared while this one uses its array.
        if (!prev) return false;
        m.positions = prev->positions;
        pos_n = prev_pos_n;
    }
    uint32_t U = r.U32();
    if (U > 0)
    {
        if (!r.Has(U, 8)) return false;
        std::vector<vertex2D> src(U);
        for (uint32_t i = 0; i < U; ++i)
        {
            src[i].x = r.F32();
            src[i].y = r.F32();
        }
        T2 = r.U32();
        if (!r.Has(T2, 6)) return false;
        m.coords = new vertex2D[(size_t)T2 * 3 + 1];
        m.owns |= MESH_OWNS_COORDS;
        for (size_t i = 0; i < (size_t)T2 * 3; ++i)
        {
            uint16_t k = r.U16();
            if (k >= U) return false;
            m.coords[i] = src[k];
        }
        // With 4 position triangles and 2 coordinate triangles, pos_n is 12 and coord_n is 6. The
        // mesh then draws 6 vertices, so neither array is read past its end.
        coord_n = T2 * 3;
    }
    else
    {
        if (!prev) return false;
        m.coords = prev->coords;
        coord_n = prev_coord_n;
    }
    // Neither array given: the frame shows the previous mesh.
    if (V == 0 && U == 0)
        m.count = prev->count;
    else
        m.count = pos_n < coord_n ? pos_n : coord_n;
    return r.ok;
}

// Reads one animation.
bool ReadAnimation(Reader& r, animation& a)
{
    const unsigned char* nm = r.Take(64);
    if (!nm) return false;
    // The name field is 64 bytes wide and needs no terminator when it is full.
    a.name = DupN((const char*)nm, strnlen((const char*)nm, 64));
    uint32_t frames = r.U32();
    // Kept at 1 or more, since object3D takes frames - 1 as the last frame.
    a.frames = frames ? frames : 1;
    uint32_t M = r.U32();
    // Each mesh takes at least 8 bytes.
    if (M == 0 || !r.Has(M, 8)) return false;
    a.meshes.New(M);
    unsigned pn = 0, cn = 0;
    for (uint32_t i = 0; i < M; ++i)
    {
        // The array lengths travel beside the meshes because a mesh stores only the smaller of the
        // two, while the next one may borrow either array at its full length.
        unsigned npn = 0, ncn = 0;
        if (!ReadMesh(r, a.meshes[i], i ? &a.meshes[i - 1] : nullptr, npn, ncn, pn, cn)) return false;
        pn = npn;
        cn = ncn;
    }
    uint32_t NT = r.U32();
    // None of the three motion tables may be empty, as Clamp falls back on the last entry. One
    // entry is enough and then applies to every frame.
    if (NT == 0 || !r.Has(NT, 12)) return false;
    a.translations.New(NT);
    for (uint32_t i = 0; i < NT; ++i)
    {
        a.translations[i].x = r.F32();
        a.translations[i].y = r.F32();
        a.translations[i].z = r.F32();
    }
    uint32_t NR = r.U32();
    if (NR == 0 || !r.Has(NR, 16)) return false;
    a.rotations.New(NR);
    for (uint32_t i = 0; i < NR; ++i)
    {
        a.rotations[i].angle = r.F32();
        a.rotations[i].axis.x = r.F32();
        a.rotations[i].axis.y = r.F32();
        a.rotations[i].axis.z = r.F32();
    }
    uint32_t NS = r.U32();
    if (NS == 0 || !r.Has(NS, 12)) return false;
    a.scales.New(NS);
    for (uint32_t i = 0; i < NS; ++i)
    {
        a.scales[i].x = r.F32();
        a.scales[i].y = r.F32();
        a.scales[i].z = r.F32();
    }
    return r.ok;
}

// Index into a table of n entries for frame f: the last entry beyond its end.
inline unsigned Clamp(unsigned f, unsigned n)
{
    // With n of 3, frame 5 gives entry 2. n must not be 0, since n - 1 would wrap round to the
    // largest unsigned number.
    return f < n ? f : n - 1;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// mesh
// ---------------------------------------------------------------------------------------------

mesh::mesh()
    : texture(nullptr), coords(nullptr), positions(nullptr), count(0), primitive(MESH_TRIANGLES), owns(0),
      capacity(0)
{
}

mesh::~mesh()
{
    Clear();
}

// Frees only the arrays this mesh owns; borrowed ones are just forgotten. The pointers and flags
// are reset, so a second call frees nothing again. Texture and primitive are kept.
void mesh::Clear()
{
    if (owns & MESH_OWNS_COORDS) delete[] coords;
    if (owns & MESH_OWNS_POSITIONS) delete[] positions;
    coords = nullptr;
    positions = nullptr;
    owns = 0;
    count = capacity = 0;
}

// Makes room for n primitives, to be filled by AddVertex: 2 quads give a capacity of 8, 2
// triangles 6, and for other primitive types n counts vertices. The texture is only pointed to;
// Clear does not delete it.
void mesh::Init(unsigned n, unsigned prim, tex2D* tex)
{
    Clear();
    primitive = prim;
    texture = tex;
    capacity = prim == MESH_TRIANGLES ? 3 * n : prim == MESH_QUADS ? 4 * n : n;
    positions = new vertex[capacity + 1];
    coords = new vertex2D[capacity + 1];
    owns = MESH_OWNS_COORDS | MESH_OWNS_POSITIONS;
    count = 0;
}

void mesh::AddVertex(const vertex& p, const vertex2D& c)
{
    // Vertices beyond the capacity are dropped silently, as are those for a mesh with a borrowed
    // array. Meshes read from an archive have a capacity of 0 and so take none.
    if (count >= capacity || !(owns & MESH_OWNS_POSITIONS) || !(owns & MESH_OWNS_COORDS)) return;
    positions[count] = p;
    coords[count] = c;
    ++count;
}

// A given tex takes precedence over the mesh's own texture; with neither, nothing is drawn.
void mesh::Draw(tex2D* tex)
{
    if (!tex) tex = texture;
    if (!tex || !positions || !coords || count == 0) return;
    glBindTexture(GL_TEXTURE_2D, tex->id);
    // The coordinates are scaled by the texture's s and t through the texture matrix. That matrix
    // has to be popped while GL_TEXTURE is still the current mode, or another stack would lose an
    // entry. GL_MODELVIEW is current on return, whatever was current before.
    glMatrixMode(GL_TEXTURE);
    glPushMatrix();
    glScalef(tex->s, tex->t, 1.0f);
    // The avatar leaves colour and normal arrays on; only positions and coordinates are ours.
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, positions);
    glTexCoordPointer(2, GL_FLOAT, 0, coords);
    glDrawArrays(primitive == MESH_QUADS       ? GL_QUADS
                 : primitive == MESH_TRIANGLES ? GL_TRIANGLES
                                               : primitive,
                 0, (GLsizei)count);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
}

// ---------------------------------------------------------------------------------------------
// animation and model3D
// ---------------------------------------------------------------------------------------------

animation::animation() : name(nullptr), frames(1) {}
animation::~animation()
{
    delete[] name;
}

// Applies the frame's motion to the current matrix and then draws its mesh, so the caller must
// push and pop the matrix. Rotation and scale work about the point -p, which is why each stands
// between a shift by -p and one by p.
void animation::Draw(unsigned f, tex2D* tex, vertex p)
{
    if (!meshes.count || !translations.count || !rotations.count || !scales.count) return;
    const vertex& tr = translations[Clamp(f, translations.count)];
    const rotation& ro = rotations[Clamp(f, rotations.count)];
    const vertex& sc = scales[Clamp(f, scales.count)];
    glTranslatef(tr.x, tr.y, tr.z);
    glTranslatef(-p.x, -p.y, -p.z);
    glRotatef(ro.angle, ro.axis.x, ro.axis.y, ro.axis.z);
    glTranslatef(p.x, p.y, p.z);
    glTranslatef(-p.x, -p.y, -p.z);
    glScalef(sc.x, sc.y, sc.z);
    glTranslatef(p.x, p.y, p.z);
    meshes[Clamp(f, meshes.count)].Draw(tex);
}

model3D::model3D(const char* n) : resnode(RES_MODEL, n), bbox(nullptr) {}
model3D::~model3D()
{
    delete bbox;
}

// Names are compared with case and the first match wins. The pointer leads into the model's own
// array, so it is valid only while the model lives.
animation* model3D::FindAnimation(const char* n)
{
    if (!n) return nullptr;
    for (uint32_t i = 0; i < animations.count; ++i)
        if (animations[i].name && strcmp(animations[i].name, n) == 0) return &animations[i];
    return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Model archive
// ---------------------------------------------------------------------------------------------

model3D* Resource::LoadDMA(const char* label, const char* name)
{
    if (!label || !name) return nullptr;
    unsigned long id = FILESYS.GetFileId(label);
    if (!id)
    {
        snprintf(error, sizeof error, "%s", FILESYS.GetError());
        return nullptr;
    }
    const char* path = FILESYS.GetPath(id);
    // The controls load many parts of one archive in a row: its bytes are read once (while the
    // file keeps its path and size).
    FileHandle* h = FILESYS.Open(id);
    long now = FILESYS.GetLength(h);
    FILESYS.Close(h);
    // One archive is cached at a time, so loading parts from two archives in turn reads a file at
    // each change.
    if (!path || dma_path != path || dma_bytes.empty() || now != (long)dma_bytes.size())
    {
        long size = 0;
        char* data = FILESYS.Load((int)id, nullptr, &size);
        if (!data)
        {
            snprintf(error, sizeof error, "%s", FILESYS.GetError());
            return nullptr;
        }
        dma_bytes.assign((unsigned char*)data, (unsigned char*)data + size);
        dma_path = path ? path : "";
        delete[] data;
    }
    char key[1024];
    // Parts of one archive share the label, so the part name is added to tell their keys apart.
    snprintf(key, sizeof key, "%s|%s", label, name);
    return LoadDMAFromMemory(dma_bytes.data(), dma_bytes.size(), name, key);
}

// Finds a named part and builds its model. The last 4 bytes give the offset of a directory: a
// count, then 68-byte records with the name in bytes 0 to 62, a flag in byte 63 and the part's
// offset in bytes 64 to 67.
model3D* Resource::LoadDMAFromMemory(const unsigned char* data, size_t size, const char* name,
                                     const char* key)
{
    if (!data || !name || size < 8) return nullptr;
    Reader tail{data + size - 4, 4, 0, true};
    uint32_t dir = tail.U32();
    // The directory's count needs 4 bytes ahead of the 4 closing ones: with a size of 200 the
    // offset may be 192 at most.
    if ((size_t)dir > size - 8) return nullptr;
    Reader d{data, size - 4, dir, true};
    uint32_t n = d.U32();
    if (!d.Has(n, 68)) return nullptr;
    const unsigned char* rec = nullptr;
    size_t nlen = strlen(name);
    for (uint32_t i = 0; i < n; ++i)
    {
        const unsigned char* r = d.Take(68);
        // A name that fills all 63 bytes has no terminator, hence the bounded length. A longer
        // name cannot match any record.
        size_t l = strnlen((const char*)r, 63);
        if (l == nlen && memcmp(r, name, l) == 0)
        {
            rec = r;
            break;
        }
    }
    if (!rec) return nullptr;
    uint32_t off =
        (uint32_t)rec[64] | ((uint32_t)rec[65] << 8) | ((uint32_t)rec[66] << 16) | ((uint32_t)rec[67] << 24);
    if ((size_t)off >= size - 4) return nullptr;
    Reader r{data, size - 4, off, true};
    model3D* m = new model3D(key ? key : name);
    bool ok = true;
    // The flag '#' says that the six floats of a bounding box come before the animation count.
    // Data that ends too early gives zeros here and is caught by the later test of r.ok.
    if (rec[63] == '#')
    {
        m->bbox = new area;
        m->bbox->min.x = r.F32();
        m->bbox->min.y = r.F32();
        m->bbox->min.z = r.F32();
        m->bbox->max.x = r.F32();
        m->bbox->max.y = r.F32();
        m->bbox->max.z = r.F32();
    }
    uint32_t A = r.U32();
    // An animation takes at least 64 + 4 * 6 bytes.
    if (A == 0 || !r.Has(A, 88)) ok = false;
    if (ok)
    {
        m->animations.New(A);
        for (uint32_t i = 0; i < A && ok; ++i)
            ok = ReadAnimation(r, m->animations[i]);
    }
    if (!ok || !r.ok)
    {
        delete m;
        return nullptr;
    }
    // Linked only once it is complete, so a failed read can simply delete the model.
    Link(m);
    return m;
}

// ---------------------------------------------------------------------------------------------
// object3D
// ---------------------------------------------------------------------------------------------

object3D::object3D()
    : kind(OBJ_EMPTY), model(nullptr), texture(nullptr), pos(), scale(1, 1, 1), rot(), pivot(nullptr),
      world(), anim(nullptr), mode(0), stopped(true), frame(0), target(0), time(0),
      period(ANIM_CLOCK.ref_time), last_frame(0)
{
}

object3D::object3D(const char* modelLabel, const char* modelName, const char* textureLabel) : object3D()
{
    Load(modelLabel, modelName, textureLabel);
}

// Shares the model and texture but has a pivot and an animation state of its own. It takes over
// the animation and mode, yet stands stopped at frame 0 until playback is started on it.
object3D::object3D(object3D* o) : object3D()
{
    if (!o) return;
    kind = OBJ_COPY;
    model = o->model;
    texture = o->texture;
    // The copy holds references of its own, so the original may go first.
    if (model) ++model->refs;
    if (texture) ++texture->refs;
    pos = o->pos;
    if (o->pivot) pivot = new vertex(*o->pivot);
    rot = o->rot;
    scale = o->scale;
    world = o->world;
    anim = o->anim;
    mode = o->mode;
    period = o->period;
    stopped = true;
    frame = 0;
}

// Builds a model with a single one-frame animation, "idle". Mesh data and box are copied, so the
// caller may free them; the texture is only borrowed and the destructor leaves it alone. Nothing
// is drawn until SetAnimation selects "idle", because anim is still null.
object3D::object3D(mesh* m, tex2D* tex, area* box) : object3D()
{
    kind = OBJ_PRIVATE;
    model = new model3D("");
    if (box) model->bbox = new area(*box);
    model->animations.New(1);
    animation& a = model->animations[0];
    a.name = DupN("idle", 4);
    a.frames = 1;
    a.meshes.New(1);
    a.translations.New(1);
    a.rotations.New(1);
    a.scales.New(1);
    a.scales[0] = vertex(1, 1, 1);
    if (m)
    {
        mesh& c = a.meshes[0];
        c.primitive = m->primitive;
        c.texture = m->texture;
        c.count = m->count;
        c.capacity = m->count;
        c.positions = new vertex[m->count + 1];
        c.coords = new vertex2D[m->count + 1];
        c.owns = MESH_OWNS_COORDS | MESH_OWNS_POSITIONS;
        if (m->positions) memcpy(c.positions, m->positions, sizeof(vertex) * m->count);
        if (m->coords) memcpy(c.coords, m->coords, sizeof(vertex2D) * m->count);
    }
    texture = tex;
    UpdateWorld();
}

object3D::~object3D()
{
    delete pivot;
    // kind records what the object obtained and therefore what it has to give back.
    switch (kind)
    {
    case OBJ_MODEL:
        RES.Free(model);
        break;
    case OBJ_MODEL_TEXTURE:
    case OBJ_COPY:
        RES.Free(model);
        RES.Free(texture);
        break;
    // Copies of a private object hold references to its model too: the last one deletes it.
    case OBJ_PRIVATE:
        // With refs at 2 the count drops to 1 and a copy keeps the model; at 1 or 0 this object is
        // the last user and deletes it.
        if (model && (model->refs <= 1 || --model->refs == 0)) delete model;
        break;
    default:
        break;
    }
}

void object3D::Load(const char* modelLabel, const char* modelName, const char* textureLabel)
{
    // kind advances with each successful load, so the destructor frees just what was loaded. If
    // the texture fails, the object keeps its model and stays OBJ_MODEL.
    kind = OBJ_EMPTY;
    model = (model3D*)RES.Load(modelLabel, RES_MODEL, (void*)modelName);
    if (!model) return;
    kind = OBJ_MODEL;
    texture = (tex2D*)RES.Load(textureLabel, RES_TEXTURE);
    if (!texture) return;
    kind = OBJ_MODEL_TEXTURE;
    UpdateWorld();
}

void object3D::UpdateWorld()
{
    if (!model || !model->bbox) return;
    // The object's rotation and the animation's motion are not included. A box corner at -1 with
    // scale 2 and position 10 lands at 8.
    world.min = model->bbox->min * scale + pos;
    world.max = model->bbox->max * scale + pos;
}

// Refreshes world, which CheckCollision tests against. The pivot is not moved along.
void object3D::SetPosition(const vertex& p)
{
    pos = p;
    UpdateWorld();
}

void object3D::SetScale(const vertex& s)
{
    scale = s;
    UpdateWorld();
}

void object3D::SetScale(float s)
{
    SetScale(vertex(s, s, s));
}

// The pivot is given in the same space as pos, not relative to it. It is allocated on first use;
// until then ApplyTransform takes pos as the pivot.
void object3D::SetPivot(const vertex& p)
{
    if (!pivot) pivot = new vertex;
    *pivot = p;
}

// Starts an animation from its beginning. A null name leaves no mesh to draw, while an unknown
// name only stops playback and keeps the former animation showing. Mode 0 stands still, 1 plays
// once and stays on the last frame, 2 plays once and disappears, 3 plays once and keeps the final
// motion, 4 loops and 5 plays backwards.
void object3D::SetAnimation(const char* name, unsigned m, float fps)
{
    if (!name || !model)
    {
        anim = nullptr;
        stopped = true;
        return;
    }
    animation* a = model->FindAnimation(name);
    if (!a)
    {
        stopped = true;
        return;
    }
    anim = a;
    mode = m;
    stopped = false;
    time = 0;
    period = fps != 0 ? 1.0f / fps : ANIM_CLOCK.ref_time;
    // Set to one less than the current clock frame, so that UpdateAnimation counts time even if
    // the object is drawn in this same frame.
    last_frame = ANIM_CLOCK.frame - 1;
    unsigned last = a->frames ? a->frames - 1 : 0;
    if (m == 0)
    {
        frame = 0;
        stopped = true;
    }
    else if (m == 5)
    {
        frame = last;
        target = 0;
    }
    else
    {
        frame = 0;
        target = last;
    }
}

// Leaves frame as it is, so playback goes on from where it stands, and mode 0 freezes the frame
// now showing. Without an animation only the mode is stored.
void object3D::SetAnimMode(unsigned m)
{
    mode = m;
    if (!anim) return;
    unsigned last = anim->frames ? anim->frames - 1 : 0;
    if (m >= 1 && m <= 4)
    {
        target = last;
        stopped = false;
    }
    else if (m == 5)
    {
        target = 0;
        stopped = false;
    }
    else if (m == 0)
    {
        stopped = true;
    }
}

void object3D::SetAnimFPS(float fps)
{
    period = fps != 0 ? 1.0f / fps : ANIM_CLOCK.ref_time;
}

void object3D::SetAnimFrame(float f)
{
    if (!anim || mode == 4) return;
    // f is a share of the whole animation. Holding it below 1 keeps k inside: with 10 frames, 0.5
    // gives frame 5, and 1 becomes 0.99, giving 9.9 and so frame 9.
    if (f >= 1) f = 0.99f;
    if (f < 0) f = 0;
    unsigned k = (unsigned)(f * (float)anim->frames);
    if (mode == 0)
    {
        target = k;
        return;
    }
    // A frame beyond the target is refused. UpdateAnimation ends when frame equals target, and
    // playback that starts past the target would move away from it.
    if (mode == 5 ? k < target : k > target) return;
    frame = k;
    stopped = false;
}

void object3D::SetAnimTarget(float f, bool restart)
{
    if (!anim || mode == 4) return;
    if (f >= 1) f = 0.99f;
    if (f < 0) f = 0;
    unsigned k = (unsigned)(f * (float)anim->frames);
    if (mode == 0)
    {
        frame = k;
        return;
    }
    // A restart goes back to where playback begins, which is the last frame in mode 5, so the new
    // target cannot lie behind it. Without a restart, a target that playback has already passed is
    // refused.
    if (restart) frame = mode == 5 ? anim->frames - 1 : 0;
    if (mode == 5 ? k > frame : k < frame) return;
    target = k;
    stopped = false;
}

// Changes the current matrix, so the caller pushes it first. The result is the way from pivot to
// pos in the object's own units: position 10, pivot 14 and scale 2 give -2, and the drawing code
// turns about the negated value, 2. Without a pivot it is 0 and the object turns about its own
// origin.
vertex object3D::ApplyTransform()
{
    glTranslatef(pos.x, pos.y, pos.z);
    glRotatef(rot.angle, rot.axis.x, rot.axis.y, rot.axis.z);
    glScalef(scale.x, scale.y, scale.z);
    vertex pv = pivot ? *pivot : pos;
    return (pos - pv) / scale;
}

// Draws the current frame and advances only afterwards, so a new animation shows its first frame
// before any step. Returns 0 when there is no animation, otherwise the code from UpdateAnimation.
int object3D::Draw()
{
    if (!anim) return 0;
    glPushMatrix();
    vertex p = ApplyTransform();
    anim->Draw(frame, texture, p);
    glPopMatrix();
    return UpdateAnimation();
}

// Works without an animation too: the text then simply takes the object's position, rotation and
// scale. It is printed at the origin because the matrix already holds the position.
int object3D::Draw(text* t, font* f, text_format* fmt)
{
    if (!t || !fmt) return 0;
    glPushMatrix();
    vertex p = ApplyTransform();
    if (anim)
    {
        // The frame's motion without its mesh.
        const vertex& tr = anim->translations[Clamp(frame, anim->translations.count)];
        const rotation& ro = anim->rotations[Clamp(frame, anim->rotations.count)];
        const vertex& sc = anim->scales[Clamp(frame, anim->scales.count)];
        glTranslatef(tr.x, tr.y, tr.z);
        glTranslatef(-p.x, -p.y, -p.z);
        glRotatef(ro.angle, ro.axis.x, ro.axis.y, ro.axis.z);
        glTranslatef(p.x, p.y, p.z);
        glTranslatef(-p.x, -p.y, -p.z);
        glScalef(sc.x, sc.y, sc.z);
        glTranslatef(p.x, p.y, p.z);
    }
    TXT.PrintText(t, vertex(0, 0, 0), f, *fmt);
    glPopMatrix();
    return UpdateAnimation();
}

// Takes the same path as the text version for a plain string; align is cut down to one byte.
int object3D::Draw(const char* s, font* f, unsigned align)
{
    if (!s) return 0;
    glPushMatrix();
    vertex p = ApplyTransform();
    if (anim)
    {
        const vertex& tr = anim->translations[Clamp(frame, anim->translations.count)];
        const rotation& ro = anim->rotations[Clamp(frame, anim->rotations.count)];
        const vertex& sc = anim->scales[Clamp(frame, anim->scales.count)];
        glTranslatef(tr.x, tr.y, tr.z);
        glTranslatef(-p.x, -p.y, -p.z);
        glRotatef(ro.angle, ro.axis.x, ro.axis.y, ro.axis.z);
        glTranslatef(p.x, p.y, p.z);
        glTranslatef(-p.x, -p.y, -p.z);
        glScalef(sc.x, sc.y, sc.z);
        glTranslatef(p.x, p.y, p.z);
    }
    TXT.PrintLine(s, vertex(0, 0, 0), f, (unsigned char)align, 1.0f);
    glPopMatrix();
    return UpdateAnimation();
}

// Advances by at most one frame and tells what happened: 1 when the first frame was left, 2 when
// playback has ended or a loop wrapped, 3 when nothing was due, 4 otherwise.
int object3D::UpdateAnimation()
{
    if (mode == 0) return 3;
    if (stopped || !anim) return 2;
    // An object drawn twice in one clock frame, say as mesh and as text, counts the time only
    // once.
    if (ANIM_CLOCK.frame == last_frame) return 3;
    last_frame = ANIM_CLOCK.frame;
    time += ANIM_CLOCK.frame_time;
    if (time < period) return 3;
    // Time beyond the period is dropped, so a slow frame does not skip animation frames. With a
    // period of 0.04 and frame times of 0.016, the step comes on the third call, at 0.048.
    time = 0;
    // The end is tested before stepping, so the target frame stays up for a full period before 2
    // is returned.
    if ((mode == 1 || mode == 3) && frame == target)
    {
        stopped = true;
        if (mode == 1) return 2;
        frame = 0;
        // Mode 3 moves the final motion into the object itself, as frame 0 no longer shows it. A
        // table with a single entry is left out because that entry still applies at frame 0 and
        // would count twice.
        if (anim->translations.count > 1) SetPosition(pos + anim->translations[anim->translations.count - 1]);
        if (anim->scales.count > 1) SetScale(scale * anim->scales[anim->scales.count - 1]);
        if (anim->rotations.count > 1) rot *= anim->rotations[anim->rotations.count - 1];
        return 2;
    }
    if (mode == 2 && frame == target)
    {
        stopped = true;
        // With anim null, the mesh version of Draw shows nothing from now on.
        anim = nullptr;
        return 2;
    }
    if (mode == 4 && frame == target)
    {
        // stopped stays false, so the 2 only marks the wrap and the loop goes on.
        frame = 0;
        return 2;
    }
    if (mode == 5)
    {
        // Tested before the decrement, so the unsigned frame is not taken below a target of 0.
        if (frame == target)
        {
            stopped = true;
            return 2;
        }
        bool first = anim->frames && frame == anim->frames - 1;
        --frame;
        return first ? 1 : 4;
    }
    if (mode >= 1 && mode <= 4)
    {
        bool first = frame == 0;
        ++frame;
        return first ? 1 : 4;
    }
    return 4;
}

// Only x and y decide, and a point on the edge counts as outside. relative is filled on a miss
// too: with world x from 100 to 300, 150 gives 0.25 and 350 gives 1.25.
bool object3D::CheckCollision(vertex p, vertex* relative)
{
    // Without a box, UpdateWorld does not bring pos and scale into world, so the point is
    // converted to the object's own units instead.
    if (!model || !model->bbox) p = (p - pos) / scale;
    if (relative) *relative = (p - world.min) / (world.max - world.min);
    return world.min.x < p.x && p.x < world.max.x && world.min.y < p.y && p.y < world.max.y;
}
