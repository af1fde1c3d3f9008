// Model-archive writer: builds the engine's model archives from primitives or a text description,
// validates them, writes them, and dumps an archive back as readable text.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace modelkit
{

// A position.
struct Vec3
{
    float x = 0, y = 0, z = 0;
};
// A texture coordinate (v = 0 at the image's top row).
struct Vec2
{
    float u = 0, v = 0;
};
// Three indices.
struct Tri
{
    uint16_t a = 0, b = 0, c = 0;
};
// A frame rotation: angle in degrees about a unit axis.
struct Rot
{
    float angle = 0, x = 0, y = 0, z = 1;
};
// A rectangle of texture space mapped onto a primitive: (u0, v0) at its top left.
struct UVRect
{
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
};

// One frame's mesh: indexed positions and indexed coordinates with the same number of triangles.
struct Mesh
{
    std::vector<Vec3> pos;     // positions
    std::vector<Tri> pos_tris; // triangles over pos
    std::vector<Vec2> uv;      // texture coordinates
    std::vector<Tri> uv_tris;  // triangles over uv (same count and order as pos_tris)
    bool share_pos = false;    // written with V = 0: the previous mesh's positions
    bool share_uv = false;     // written with U = 0: the previous mesh's coordinates
};

// A named animation: frame count and four per-frame tables (the last entry serves later frames).
struct Anim
{
    std::string name;               // e.g. "idle", "open", "close", "hover"
    uint32_t frames = 1;            // frames played
    std::vector<Mesh> meshes;       // per-frame meshes (at least one)
    std::vector<Vec3> translations; // per-frame translations (empty: one zero entry is written)
    std::vector<Rot> rotations;     // per-frame rotations (empty: one identity entry is written)
    std::vector<Vec3> scales;       // per-frame scales (empty: one unit entry is written)
};

// A named model (a part such as "body" or "highlight").
struct Model
{
    std::string name;                   // record name (at most 62 characters)
    bool has_bbox = false;              // written with '#': the part is pickable
    float bbox[6] = {0, 0, 0, 0, 0, 0}; // min x, y, z, max x, y, z in model units
    std::vector<Anim> anims;            // animations
};

// Primitives appended to a mesh. Triangles are counter-clockwise as seen on screen (x right, y up,
// +z towards the viewer). uv maps the primitive's x-y extent, top left to (u0, v0).
void AddQuad(Mesh& m, float x0, float y0, float x1, float y1, float z, UVRect uv = {});
// A rectangle with rounded corners of radius r, seg segments per corner.
void AddPanel(Mesh& m, float x0, float y0, float x1, float y1, float r, float z, int seg = 6, UVRect uv = {});
// A filled circle.
void AddDisc(Mesh& m, float cx, float cy, float r, float z, int seg = 32, UVRect uv = {});
// An annulus between radii r0 < r1.
void AddRing(Mesh& m, float cx, float cy, float r0, float r1, float z, int seg = 32, UVRect uv = {});
// An axis-aligned box (all six faces outward); every face maps the whole uv rectangle.
void AddBox(Mesh& m, float x0, float y0, float z0, float x1, float y1, float z1, UVRect uv = {});
// A cylinder along z from z0 to z1 with both caps; the side wraps u across uv, caps map planar.
void AddCylinder(Mesh& m, float cx, float cy, float r, float z0, float z1, int seg = 32, UVRect uv = {});
// One raw triangle given by three positions and their coordinates.
void AddTriangle(Mesh& m, Vec3 a, Vec2 ta, Vec3 b, Vec2 tb, Vec3 c, Vec2 tc);

// Bounding area of the positions of mesh 0 of the model's first animation (for pickable parts).
bool ComputeBBox(const Model& m, float out[6]);

// Checks the authoring rules: names, counts, indices, first meshes, equal triangle counts, tables.
bool Validate(const std::vector<Model>& models, std::string& err);
// Serialises the models (after Validate) into an archive image.
bool Write(const std::vector<Model>& models, std::vector<uint8_t>& out, std::string& err);
// Writes the archive to a file (atomically: a temporary file, then a rename).
bool WriteFile(const std::vector<Model>& models, const std::string& path, std::string& err);

// Parses the text description (see tools/README.md) into models.
bool Parse(const std::string& text, std::vector<Model>& models, std::string& err);
// Reads an archive image back into models (meshes stay indexed as stored).
bool Read(const uint8_t* data, size_t size, std::vector<Model>& models, std::string& err);
// Readable listing of an archive image: models, areas, animations, tables and mesh sizes;
// with verbose also every position, coordinate and triangle.
bool Dump(const uint8_t* data, size_t size, std::string& out, std::string& err, bool verbose = false);

} // namespace modelkit
