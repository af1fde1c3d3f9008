// Model-archive writer, reader, validator and text description parser.
#include "ModelKit.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <sstream>

namespace modelkit
{

namespace
{

const float kPi = 3.14159265358979f;

// Appends one vertex to both arrays and returns its index.
uint16_t Vert(Mesh& m, Vec3 p, Vec2 t)
{
    // Positions and coordinates are added in pairs, so one index serves both arrays. It has 16
    // bits, which is enough for 65536 vertices; Parse and Validate refuse a larger mesh.
    m.pos.push_back(p);
    m.uv.push_back(t);
    return (uint16_t)(m.pos.size() - 1);
}

// Appends a triangle over indices a, b, c to both triangle lists.
void Face(Mesh& m, uint16_t a, uint16_t b, uint16_t c)
{
    // The two lists are equal here but stay separate, because the archive stores them apart and a
    // mesh can share one of them with an earlier mesh.
    m.pos_tris.push_back({a, b, c});
    m.uv_tris.push_back({a, b, c});
}

// Planar mapping of (x, y) in [x0, x1] x [y0, y1] onto uv, top left to (u0, v0).
Vec2 Planar(float x, float y, float x0, float y0, float x1, float y1, const UVRect& uv)
{
    // A box without width or height maps to the start of the uv range instead of dividing by zero.
    // In a box from 0 to 4 with uv 0 to 1, the point (1, 3) gets u 0.25 and v 0.25, as v grows
    // downwards while y grows upwards.
    float fx = x1 != x0 ? (x - x0) / (x1 - x0) : 0;
    float fy = y1 != y0 ? (y1 - y) / (y1 - y0) : 0;
    return {uv.u0 + fx * (uv.u1 - uv.u0), uv.v0 + fy * (uv.v1 - uv.v0)};
}

// A quad a (top left), b (bottom left), c (bottom right), d (top right) as seen from outside.
void QuadFace(Mesh& m, Vec3 a, Vec3 b, Vec3 c, Vec3 d, const UVRect& uv)
{
    // The corners run counter-clockwise as seen from outside, and both triangles keep that order,
    // split along the diagonal from a to c.
    uint16_t ia = Vert(m, a, {uv.u0, uv.v0});
    uint16_t ib = Vert(m, b, {uv.u0, uv.v1});
    uint16_t ic = Vert(m, c, {uv.u1, uv.v1});
    uint16_t id = Vert(m, d, {uv.u1, uv.v0});
    Face(m, ia, ib, ic);
    Face(m, ia, ic, id);
}

// A fan from the centre over an outline given counter-clockwise.
void Fan(Mesh& m, Vec3 c, const std::vector<Vec3>& ring, float x0, float y0, float x1, float y1,
         const UVRect& uv, bool closed, bool reverse)
{
    // The centre is added first and shared by every triangle. Ring points and centre use the same
    // mapping box, so the texture runs across the fan without a break.
    uint16_t ic = Vert(m, c, Planar(c.x, c.y, x0, y0, x1, y1, uv));
    std::vector<uint16_t> idx;
    for (const Vec3& p : ring)
        idx.push_back(Vert(m, p, Planar(p.x, p.y, x0, y0, x1, y1, uv)));
    size_t n = idx.size();
    // A closed ring gets one more triangle, from its last point back to the first; an open one
    // ends at the last point.
    size_t last = closed ? n : n - 1;
    for (size_t i = 0; i < last; ++i)
    {
        uint16_t a = idx[i], b = idx[(i + 1) % n];
        // Swapping the two ring points turns the triangle to face the other way, so one ring order
        // serves both front and back faces.
        if (reverse)
            Face(m, ic, b, a);
        else
            Face(m, ic, a, b);
    }
}

// Little-endian writers: 32-bit, 16-bit, float.
void Put32(std::vector<uint8_t>& o, uint32_t v)
{
    // Shifting instead of copying memory makes the bytes the same on any host: 0x01020304 is
    // written as 04 03 02 01.
    for (int i = 0; i < 4; ++i)
        o.push_back((uint8_t)(v >> (8 * i)));
}
void Put16(std::vector<uint8_t>& o, uint16_t v)
{
    o.push_back((uint8_t)v);
    o.push_back((uint8_t)(v >> 8));
}
void PutF(std::vector<uint8_t>& o, float f)
{
    uint32_t u;
    // Copies the bit pattern of the float, not its value converted to an integer.
    memcpy(&u, &f, 4);
    Put32(o, u);
}

// Bounded little-endian reader.
struct In
{
    const uint8_t* p; // block start
    // The offset must not pass n, since n - at is unsigned. Take keeps to this, and whoever sets a
    // starting offset has to check it first.
    size_t n, at = 0; // block size and read offset
    // Once false it stays false, so a caller can read many fields in a row and test it once at the
    // end.
    bool ok = true;   // no read went past the end
    // n bytes, or null when fewer are left.
    const uint8_t* Take(size_t k)
    {
        // Comparing with the bytes left, rather than adding k to the offset, means a huge k cannot
        // overflow the sum.
        if (!ok || k > n - at)
        {
            ok = false;
            return nullptr;
        }
        const uint8_t* r = p + at;
        at += k;
        return r;
    }
    // Little-endian 32-bit number.
    uint32_t U32()
    {
        const uint8_t* b = Take(4);
        // A failed read gives 0. The top byte is widened before its shift so that it does not land
        // in the sign bit of an int.
        return b ? (uint32_t)b[0] | (uint32_t)b[1] << 8 | (uint32_t)b[2] << 16 | (uint32_t)b[3] << 24 : 0;
    }
    // Little-endian 16-bit number.
    uint16_t U16()
    {
        const uint8_t* b = Take(2);
        return b ? (uint16_t)(b[0] | b[1] << 8) : 0;
    }
    // 32-bit float.
    float F()
    {
        // After a failed read the bits are 0, so the result is 0.0.
        uint32_t u = U32();
        float f;
        memcpy(&f, &u, 4);
        return f;
    }
    // True when k items of item bytes are still there.
    bool Has(uint64_t k, size_t item) const { return ok && k <= (n - at) / item; }
};

} // namespace

// Expects x0 below x1 and y0 below y1: the quad then faces +z, and swapping one pair turns it
// round. The edge at y1 gets v0, the top of the uv rectangle.
void AddQuad(Mesh& m, float x0, float y0, float x1, float y1, float z, UVRect uv)
{
    QuadFace(m, {x0, y1, z}, {x0, y0, z}, {x1, y0, z}, {x1, y1, z}, uv);
}

// Builds the outline from four corner arcs and fills it with a fan from the middle. With 6
// segments a corner has 7 points, so the panel has 28 ring points plus the centre and 28
// triangles.
void AddPanel(Mesh& m, float x0, float y0, float x1, float y1, float r, float z, int seg, UVRect uv)
{
    float hw = std::fabs(x1 - x0) / 2, hh = std::fabs(y1 - y0) / 2;
    // A radius above half of either side would make the corners overlap. A 4 by 2 panel with
    // radius 3 is cut to 2 and then to 1, which leaves round ends.
    if (r > hw) r = hw;
    if (r > hh) r = hh;
    // Without a usable radius each corner would collapse into repeated points, so a plain quad
    // takes its place.
    if (r <= 0 || seg < 1)
    {
        AddQuad(m, x0, y0, x1, y1, z, uv);
        return;
    }
    // Arc centres with their starting angles, counter-clockwise from the bottom right corner. Each
    // arc turns a quarter and ends where the next straight edge begins; changing this order would
    // cross the outline.
    struct Corner
    {
        float cx, cy, a0;
    } corners[4] = {
        {x1 - r, y0 + r, -kPi / 2}, {x1 - r, y1 - r, 0}, {x0 + r, y1 - r, kPi / 2}, {x0 + r, y0 + r, kPi}};
    std::vector<Vec3> ring;
    for (const Corner& c : corners)
        for (int i = 0; i <= seg; ++i)
        {
            // Both ends of the arc are included, so the fan draws the straight edges between
            // neighbouring corners by itself.
            float a = c.a0 + (kPi / 2) * (float)i / (float)seg;
            ring.push_back({c.cx + r * std::cos(a), c.cy + r * std::sin(a), z});
        }
    // Mapping over the full rectangle shows the texture as on a quad of the same size, just with
    // the corners cut off.
    Fan(m, {(x0 + x1) / 2, (y0 + y1) / 2, z}, ring, x0, y0, x1, y1, uv, true, false);
}

void AddDisc(Mesh& m, float cx, float cy, float r, float z, int seg, UVRect uv)
{
    // Fewer than three points enclose no area, so smaller values are raised.
    if (seg < 3) seg = 3;
    std::vector<Vec3> ring;
    for (int i = 0; i < seg; ++i)
    {
        // The first point is not repeated at the full turn, because the closed fan joins the last
        // point to it. The disc has seg + 1 vertices and seg triangles.
        float a = 2 * kPi * (float)i / (float)seg;
        ring.push_back({cx + r * std::cos(a), cy + r * std::sin(a), z});
    }
    Fan(m, {cx, cy, z}, ring, cx - r, cy - r, cx + r, cy + r, uv, true, false);
}

// Makes a flat band from pairs of points at the same angle, one on each radius. It faces +z when
// r0 is the smaller radius.
void AddRing(Mesh& m, float cx, float cy, float r0, float r1, float z, int seg, UVRect uv)
{
    if (seg < 3) seg = 3;
    std::vector<uint16_t> in, out;
    for (int i = 0; i < seg; ++i)
    {
        float a = 2 * kPi * (float)i / (float)seg;
        float c = std::cos(a), s = std::sin(a);
        Vec3 pi{cx + r0 * c, cy + r0 * s, z}, po{cx + r1 * c, cy + r1 * s, z};
        // Both edges are mapped over the square around the outer radius, so the band shows what a
        // full disc would show there. For r0 1 and r1 2 with u from 0 to 1, the inner point at
        // angle 0 gets u 0.75 and the outer one gets 1.
        in.push_back(Vert(m, pi, Planar(pi.x, pi.y, cx - r1, cy - r1, cx + r1, cy + r1, uv)));
        out.push_back(Vert(m, po, Planar(po.x, po.y, cx - r1, cy - r1, cx + r1, cy + r1, uv)));
    }
    for (int i = 0; i < seg; ++i)
    {
        // Wraps to the first pair, so the last of the seg pieces closes the band. Each piece is
        // two triangles.
        int j = (i + 1) % seg;
        Face(m, in[i], out[i], out[j]);
        Face(m, in[i], out[j], in[j]);
    }
}

// Each side gets its own four vertices, because a corner needs different coordinates on the three
// sides that meet there. That makes 24 vertices and 12 triangles, with the whole uv rectangle on
// each side. The sides face outwards when every first coordinate is below its second.
void AddBox(Mesh& m, float x0, float y0, float z0, float x1, float y1, float z1, UVRect uv)
{
    QuadFace(m, {x0, y1, z1}, {x0, y0, z1}, {x1, y0, z1}, {x1, y1, z1}, uv); // front (+z)
    QuadFace(m, {x1, y1, z0}, {x1, y0, z0}, {x0, y0, z0}, {x0, y1, z0}, uv); // back
    QuadFace(m, {x1, y1, z1}, {x1, y0, z1}, {x1, y0, z0}, {x1, y1, z0}, uv); // right
    QuadFace(m, {x0, y1, z0}, {x0, y0, z0}, {x0, y0, z1}, {x0, y1, z1}, uv); // left
    QuadFace(m, {x0, y1, z0}, {x0, y1, z1}, {x1, y1, z1}, {x1, y1, z0}, uv); // top
    QuadFace(m, {x0, y0, z1}, {x0, y0, z0}, {x1, y0, z0}, {x1, y0, z1}, uv); // bottom
}

// The axis runs along z, from z0 at the back to z1 at the front. The wall has four vertices per
// segment and each cap has seg + 1, so 32 segments make 194 vertices and 128 triangles.
void AddCylinder(Mesh& m, float cx, float cy, float r, float z0, float z1, int seg, UVRect uv)
{
    if (seg < 3) seg = 3;
    for (int i = 0; i < seg; ++i)
    {
        // The second angle runs to the full turn without wrapping. The last segment therefore ends
        // at u1: with 4 segments it covers 0.75 to 1 of the range, where sharing the first
        // vertices would squeeze the whole texture backwards into it.
        float a = 2 * kPi * (float)i / (float)seg, b = 2 * kPi * (float)(i + 1) / (float)seg;
        // Only x and y of these points are used; the depth comes from z0 and z1 below.
        Vec3 p{cx + r * std::cos(a), cy + r * std::sin(a), 0},
            q{cx + r * std::cos(b), cy + r * std::sin(b), 0};
        float ua = uv.u0 + (uv.u1 - uv.u0) * (float)i / (float)seg;
        float ub = uv.u0 + (uv.u1 - uv.u0) * (float)(i + 1) / (float)seg;
        uint16_t ia = Vert(m, {p.x, p.y, z1}, {ua, uv.v0});
        uint16_t ib = Vert(m, {p.x, p.y, z0}, {ua, uv.v1});
        uint16_t ic = Vert(m, {q.x, q.y, z0}, {ub, uv.v1});
        uint16_t id = Vert(m, {q.x, q.y, z1}, {ub, uv.v0});
        Face(m, ia, ib, ic);
        Face(m, ia, ic, id);
    }
    // Both caps list their points in the same order, counter-clockwise as seen from +z.
    std::vector<Vec3> front, back;
    for (int i = 0; i < seg; ++i)
    {
        float a = 2 * kPi * (float)i / (float)seg;
        front.push_back({cx + r * std::cos(a), cy + r * std::sin(a), z1});
        back.push_back({cx + r * std::cos(a), cy + r * std::sin(a), z0});
    }
    Fan(m, {cx, cy, z1}, front, cx - r, cy - r, cx + r, cy + r, uv, true, false);
    // The reversed fan makes the back cap face -z. Its mapping equals that of the front, so the
    // picture looks mirrored from behind.
    Fan(m, {cx, cy, z0}, back, cx - r, cy - r, cx + r, cy + r, uv, true, true);
}

// The caller's order decides which way the triangle faces: counter-clockwise points face the
// viewer.
void AddTriangle(Mesh& m, Vec3 a, Vec2 ta, Vec3 b, Vec2 tb, Vec3 c, Vec2 tc)
{
    uint16_t ia = Vert(m, a, ta), ib = Vert(m, b, tb), ic = Vert(m, c, tc);
    Face(m, ia, ib, ic);
}

// Measures the first mesh of the first animation and nothing else, so later frames or transforms
// that reach further do not widen the box. The result is min x, y, z and then max x, y, z; on
// failure out is left alone.
bool ComputeBBox(const Model& m, float out[6])
{
    if (m.anims.empty() || m.anims[0].meshes.empty() || m.anims[0].meshes[0].pos.empty()) return false;
    const Mesh& me = m.anims[0].meshes[0];
    // Starting from a real vertex avoids made-up limits, and a mesh with one vertex gives a box of
    // zero size.
    out[0] = out[3] = me.pos[0].x;
    out[1] = out[4] = me.pos[0].y;
    out[2] = out[5] = me.pos[0].z;
    for (const Vec3& p : me.pos)
    {
        out[0] = std::fmin(out[0], p.x);
        out[1] = std::fmin(out[1], p.y);
        out[2] = std::fmin(out[2], p.z);
        out[3] = std::fmax(out[3], p.x);
        out[4] = std::fmax(out[4], p.y);
        out[5] = std::fmax(out[5], p.z);
    }
    return true;
}

// Stops at the first problem and names its place in err. Write depends on these checks for its
// fixed name fields and 16-bit indices, and Parse ends with them.
bool Validate(const std::vector<Model>& models, std::string& err)
{
    std::set<std::string> names;
    if (models.empty())
    {
        err = "no models";
        return false;
    }
    for (const Model& m : models)
    {
        std::string where = "model <" + m.name + ">";
        // The directory has 63 bytes for the name, so 62 characters leave room for a closing zero.
        if (m.name.empty() || m.name.size() > 62)
        {
            err = where + ": name must have 1 to 62 characters";
            return false;
        }
        if (!names.insert(m.name).second)
        {
            err = where + ": name used twice";
            return false;
        }
        if (m.anims.empty())
        {
            err = where + ": no animations";
            return false;
        }
        // This set is new for each model, so different models may use the same animation names.
        std::set<std::string> anames;
        for (const Anim& a : m.anims)
        {
            std::string aw = where + " animation <" + a.name + ">";
            // The name field of an animation has 64 bytes, one of them for the closing zero.
            if (a.name.empty() || a.name.size() > 63)
            {
                err = aw + ": name must have 1 to 63 characters";
                return false;
            }
            if (!anames.insert(a.name).second)
            {
                err = aw + ": name used twice";
                return false;
            }
            if (a.frames < 1)
            {
                err = aw + ": frame count below 1";
                return false;
            }
            if (a.meshes.empty())
            {
                err = aw + ": no meshes";
                return false;
            }
            for (size_t i = 0; i < a.meshes.size(); ++i)
            {
                const Mesh& me = a.meshes[i];
                std::string mw = aw + " mesh " + std::to_string(i);
                // Sharing refers to an earlier mesh, and the first one has none before it.
                if (i == 0 && (me.share_pos || me.share_uv))
                {
                    err = mw + ": the first mesh must carry positions and coordinates";
                    return false;
                }
                // A count of 0 is the archive's mark for shared positions, so a truly empty mesh
                // would be read back as a shared one. The same holds for the coordinates below.
                if (!me.share_pos && me.pos.empty())
                {
                    err = mw + ": no positions (use 'same' to repeat a mesh)";
                    return false;
                }
                if (!me.share_uv && me.uv.empty())
                {
                    err = mw + ": no coordinates";
                    return false;
                }
                // Triangle corners are 16-bit numbers, so 65535 is the highest vertex they can
                // name.
                if (me.pos.size() > 65536 || me.uv.size() > 65536)
                {
                    err = mw + ": more than 65536 vertices";
                    return false;
                }
                // The counts are compared only when the mesh carries both lists itself.
                if (!me.share_pos && !me.share_uv && me.pos_tris.size() != me.uv_tris.size())
                {
                    err = mw + ": position and coordinate triangle counts differ";
                    return false;
                }
                for (const Tri& t : me.pos_tris)
                    if (!me.share_pos &&
                        (t.a >= me.pos.size() || t.b >= me.pos.size() || t.c >= me.pos.size()))
                    {
                        err = mw + ": position index out of range";
                        return false;
                    }
                for (const Tri& t : me.uv_tris)
                    if (!me.share_uv && (t.a >= me.uv.size() || t.b >= me.uv.size() || t.c >= me.uv.size()))
                    {
                        err = mw + ": coordinate index out of range";
                        return false;
                    }
            }
            for (const Rot& r : a.rotations)
            {
                float l = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z);
                // With angle 0 the axis has no effect, so any axis passes. Otherwise its length
                // may differ from 1 by at most 0.001: the axis 1, 1, 0 has length 1.414 and is
                // refused.
                if (r.angle != 0 && std::fabs(l - 1) > 1e-3f)
                {
                    err = aw + ": rotation axis is not a unit vector";
                    return false;
                }
            }
        }
    }
    return true;
}

// Lays out the data of each model in turn, then the directory, and last the directory's offset in
// the final four bytes. Read starts from that end, so both functions must change together.
bool Write(const std::vector<Model>& models, std::vector<uint8_t>& o, std::string& err)
{
    // Must come first, because the name copies below rely on the checked lengths. A refused set
    // also leaves o as it was.
    if (!Validate(models, err)) return false;
    o.clear();
    std::vector<uint32_t> offsets;
    for (const Model& m : models)
    {
        // Taken before any data of this model goes out, as the directory has to point at its first
        // byte.
        offsets.push_back((uint32_t)o.size());
        // Nothing in the data tells whether a box is there; the mark in the directory record does.
        if (m.has_bbox)
            for (float f : m.bbox)
                PutF(o, f);
        Put32(o, (uint32_t)m.anims.size());
        for (const Anim& a : m.anims)
        {
            // The zeroed buffer pads the name to the full 64 bytes, so the same models give the
            // same file.
            char name[64] = {0};
            memcpy(name, a.name.data(), a.name.size());
            o.insert(o.end(), name, name + 64);
            Put32(o, a.frames);
            Put32(o, (uint32_t)a.meshes.size());
            for (const Mesh& me : a.meshes)
            {
                if (me.share_pos)
                {
                    // A shared mesh stores this 0 alone, without a triangle count after it. Read
                    // skips the triangles in the same way.
                    Put32(o, 0);
                }
                else
                {
                    Put32(o, (uint32_t)me.pos.size());
                    for (const Vec3& p : me.pos)
                    {
                        PutF(o, p.x);
                        PutF(o, p.y);
                        PutF(o, p.z);
                    }
                    Put32(o, (uint32_t)me.pos_tris.size());
                    for (const Tri& t : me.pos_tris)
                    {
                        Put16(o, t.a);
                        Put16(o, t.b);
                        Put16(o, t.c);
                    }
                }
                if (me.share_uv)
                {
                    // Same rule as for positions, so a mesh that shares both takes just eight
                    // bytes.
                    Put32(o, 0);
                }
                else
                {
                    Put32(o, (uint32_t)me.uv.size());
                    for (const Vec2& t : me.uv)
                    {
                        PutF(o, t.u);
                        PutF(o, t.v);
                    }
                    Put32(o, (uint32_t)me.uv_tris.size());
                    for (const Tri& t : me.uv_tris)
                    {
                        Put16(o, t.a);
                        Put16(o, t.b);
                        Put16(o, t.c);
                    }
                }
            }
            // An animation without transforms still gets one entry of each kind, so its lists are
            // not empty after reading back. The scale has to be 1, 1, 1, since zeros would shrink
            // the model to a point.
            std::vector<Vec3> tr = a.translations.empty() ? std::vector<Vec3>{Vec3{}} : a.translations;
            std::vector<Rot> ro = a.rotations.empty() ? std::vector<Rot>{Rot{}} : a.rotations;
            std::vector<Vec3> sc = a.scales.empty() ? std::vector<Vec3>{Vec3{1, 1, 1}} : a.scales;
            Put32(o, (uint32_t)tr.size());
            for (const Vec3& v : tr)
            {
                PutF(o, v.x);
                PutF(o, v.y);
                PutF(o, v.z);
            }
            Put32(o, (uint32_t)ro.size());
            for (const Rot& r : ro)
            {
                PutF(o, r.angle);
                PutF(o, r.x);
                PutF(o, r.y);
                PutF(o, r.z);
            }
            Put32(o, (uint32_t)sc.size());
            for (const Vec3& v : sc)
            {
                PutF(o, v.x);
                PutF(o, v.y);
                PutF(o, v.z);
            }
        }
    }
    // The data is complete here, so the directory starts at the current size.
    uint32_t dir = (uint32_t)o.size();
    Put32(o, (uint32_t)models.size());
    for (size_t i = 0; i < models.size(); ++i)
    {
        // A record is 63 bytes of name, one mark and a 4-byte offset, the 68 bytes that Read takes
        // at a time.
        char rec[63] = {0};
        memcpy(rec, models[i].name.data(), models[i].name.size());
        o.insert(o.end(), rec, rec + 63);
        o.push_back(models[i].has_bbox ? '#' : 0);
        Put32(o, offsets[i]);
    }
    // With one model of 200 data bytes, the directory starts at 200, the count and record take 4 +
    // 68 bytes, and this number fills bytes 272 to 275.
    Put32(o, dir);
    return true;
}

bool WriteFile(const std::vector<Model>& models, const std::string& path, std::string& err)
{
    std::vector<uint8_t> data;
    // The archive is built in memory first, so models that fail the checks do not touch the disk.
    if (!Write(models, data, err)) return false;
    // Writing beside the target and renaming at the end keeps an existing archive whole if the
    // write fails.
    std::string tmp = path + ".tmp";
    FILE* f = fopen(tmp.c_str(), "wb");
    if (!f)
    {
        err = "cannot write " + tmp;
        return false;
    }
    bool ok = fwrite(data.data(), 1, data.size(), f) == data.size();
    // The close stands first in the expression so that it runs even after a failed write. It also
    // flushes, so its own failure can mean lost data.
    ok = (fclose(f) == 0) && ok;
    if (!ok || rename(tmp.c_str(), path.c_str()) != 0)
    {
        // Removes the partial file so that a failure does not leave it beside the target.
        remove(tmp.c_str());
        err = "cannot write " + path;
        return false;
    }
    return true;
}

// Finds the directory through the last four bytes, then follows each record to its data. When it
// fails, models may already hold the records read before the bad one.
bool Read(const uint8_t* data, size_t size, std::vector<Model>& models, std::string& err)
{
    models.clear();
    // The smallest archive is a directory count of 0 and the offset that points to it, eight bytes
    // together.
    if (!data || size < 8)
    {
        err = "file too short";
        return false;
    }
    In t{data + size - 4, 4};
    uint32_t dir = t.U32();
    // Leaves at least four bytes for the model count in front of the closing offset. The
    // subtraction cannot wrap because size is at least 8 here.
    if (dir > size - 8)
    {
        err = "directory offset outside the file";
        return false;
    }
    // The block ends before the closing offset, so directory data cannot run into it.
    In d{data, size - 4, dir};
    uint32_t n = d.U32();
    // Has divides the bytes left by the record size, so a huge count cannot overflow a product.
    // After this test the Take in the loop cannot return null.
    if (!d.Has(n, 68))
    {
        err = "directory larger than the file";
        return false;
    }
    for (uint32_t i = 0; i < n; ++i)
    {
        const uint8_t* rec = d.Take(68);
        Model m;
        // A field filled to its last byte has no closing zero, so the search stops after 63 bytes.
        m.name.assign((const char*)rec, strnlen((const char*)rec, 63));
        m.has_bbox = rec[63] == '#';
        uint32_t off = rec[64] | rec[65] << 8 | rec[66] << 16 | (uint32_t)rec[67] << 24;
        std::string where = "model <" + m.name + ">";
        // The reader made below needs an offset inside its block, since it subtracts the offset
        // from the block size.
        if (off >= size - 4)
        {
            err = where + ": data offset outside the file";
            return false;
        }
        // Each model gets its own reader at its own offset, so the data blocks need not follow the
        // order of the directory.
        In r{data, size - 4, off};
        if (m.has_bbox)
            for (float& f : m.bbox)
                f = r.F();
        uint32_t A = r.U32();
        // Checks the count against the bytes left, so a damaged number is reported here instead of
        // driving a very long loop.
        if (!r.Has(A, 88))
        {
            err = where + ": animation count larger than the file";
            return false;
        }
        for (uint32_t k = 0; k < A && r.ok; ++k)
        {
            Anim a;
            const uint8_t* nm = r.Take(64);
            // The reader is already marked as failed here, so the test after the loop turns this
            // into an error.
            if (!nm) break;
            a.name.assign((const char*)nm, strnlen((const char*)nm, 64));
            a.frames = r.U32();
            uint32_t M = r.U32();
            // Eight bytes is the smallest mesh: two counts of 0, with both parts shared.
            if (!r.Has(M, 8))
            {
                err = where + ": mesh count larger than the file";
                return false;
            }
            for (uint32_t j = 0; j < M && r.ok; ++j)
            {
                Mesh me;
                uint32_t V = r.U32();
                // No triangle count follows in this case, so the next number is already the
                // coordinate count.
                if (V == 0)
                    me.share_pos = true;
                else
                {
                    // Must stand before the resize: it ties the memory asked for to the size of
                    // the file. A position takes three floats, 12 bytes.
                    if (!r.Has(V, 12))
                    {
                        err = where + ": position count larger than the file";
                        return false;
                    }
                    me.pos.resize(V);
                    for (Vec3& p : me.pos)
                    {
                        p.x = r.F();
                        p.y = r.F();
                        p.z = r.F();
                    }
                    uint32_t T = r.U32();
                    // Three 16-bit corners make 6 bytes for a triangle.
                    if (!r.Has(T, 6))
                    {
                        err = where + ": triangle count larger than the file";
                        return false;
                    }
                    me.pos_tris.resize(T);
                    for (Tri& q : me.pos_tris)
                    {
                        q.a = r.U16();
                        q.b = r.U16();
                        q.c = r.U16();
                    }
                }
                uint32_t U = r.U32();
                if (U == 0)
                    me.share_uv = true;
                else
                {
                    // A coordinate pair takes two floats, 8 bytes.
                    if (!r.Has(U, 8))
                    {
                        err = where + ": coordinate count larger than the file";
                        return false;
                    }
                    me.uv.resize(U);
                    for (Vec2& p : me.uv)
                    {
                        p.u = r.F();
                        p.v = r.F();
                    }
                    uint32_t T = r.U32();
                    if (!r.Has(T, 6))
                    {
                        err = where + ": triangle count larger than the file";
                        return false;
                    }
                    me.uv_tris.resize(T);
                    for (Tri& q : me.uv_tris)
                    {
                        q.a = r.U16();
                        q.b = r.U16();
                        q.c = r.U16();
                    }
                }
                a.meshes.push_back(std::move(me));
            }
            uint32_t NT = r.U32();
            // The three transform lists follow in the order Write uses: translations, rotations,
            // scales. Each count is tested before its list is resized.
            if (!r.Has(NT, 12))
            {
                err = where + ": translation count larger than the file";
                return false;
            }
            a.translations.resize(NT);
            for (Vec3& v : a.translations)
            {
                v.x = r.F();
                v.y = r.F();
                v.z = r.F();
            }
            uint32_t NR = r.U32();
            // A rotation takes 16 bytes: the angle first, then the three parts of the axis.
            if (!r.Has(NR, 16))
            {
                err = where + ": rotation count larger than the file";
                return false;
            }
            a.rotations.resize(NR);
            for (Rot& v : a.rotations)
            {
                v.angle = r.F();
                v.x = r.F();
                v.y = r.F();
                v.z = r.F();
            }
            uint32_t NS = r.U32();
            if (!r.Has(NS, 12))
            {
                err = where + ": scale count larger than the file";
                return false;
            }
            a.scales.resize(NS);
            for (Vec3& v : a.scales)
            {
                v.x = r.F();
                v.y = r.F();
                v.z = r.F();
            }
            m.anims.push_back(std::move(a));
        }
        // One test covers the whole block, because a failed read leaves the mark set and later
        // reads give zeros. A model cut off by the end of the file is therefore not added.
        if (!r.ok)
        {
            err = where + ": data runs past the end of the file";
            return false;
        }
        models.push_back(std::move(m));
    }
    return true;
}

// Prints what Read returns, one line per model, animation, mesh and transform. The text is built
// aside, so out keeps its old content when reading fails.
bool Dump(const uint8_t* data, size_t size, std::string& out, std::string& err, bool verbose)
{
    std::vector<Model> models;
    if (!Read(data, size, models, err)) return false;
    std::ostringstream s;
    s << "archive: " << size << " bytes, " << models.size() << " models\n";
    for (const Model& m : models)
    {
        s << "model " << m.name;
        if (m.has_bbox)
            s << "  bbox " << m.bbox[0] << " " << m.bbox[1] << " " << m.bbox[2] << "  " << m.bbox[3] << " "
              << m.bbox[4] << " " << m.bbox[5];
        else
            s << "  (not pickable)";
        s << "\n";
        for (const Anim& a : m.anims)
        {
            s << "  anim " << a.name << "  frames " << a.frames << "  meshes " << a.meshes.size()
              << "  translations " << a.translations.size() << "  rotations " << a.rotations.size()
              << "  scales " << a.scales.size() << "\n";
            for (size_t i = 0; i < a.meshes.size(); ++i)
            {
                const Mesh& me = a.meshes[i];
                s << "    mesh " << i << ": ";
                // Read sets this mark when the stored count is 0.
                if (me.share_pos)
                    s << "positions shared";
                else
                    s << me.pos.size() << " positions, " << me.pos_tris.size() << " triangles";
                s << "; ";
                if (me.share_uv)
                    s << "coordinates shared";
                else
                    s << me.uv.size() << " coordinates, " << me.uv_tris.size() << " triangles";
                s << "\n";
                // Full lists can be long, so vertices and triangles appear only on request; the
                // transforms below are printed in both cases.
                if (verbose)
                {
                    for (const Vec3& p : me.pos)
                        s << "      v " << p.x << " " << p.y << " " << p.z << "\n";
                    for (const Tri& t : me.pos_tris)
                        s << "      t " << t.a << " " << t.b << " " << t.c << "\n";
                    for (const Vec2& p : me.uv)
                        s << "      uv " << p.u << " " << p.v << "\n";
                    for (const Tri& t : me.uv_tris)
                        s << "      ut " << t.a << " " << t.b << " " << t.c << "\n";
                }
            }
            for (const Vec3& v : a.translations)
                s << "    translate " << v.x << " " << v.y << " " << v.z << "\n";
            for (const Rot& r : a.rotations)
                s << "    rotate " << r.angle << " " << r.x << " " << r.y << " " << r.z << "\n";
            for (const Vec3& v : a.scales)
                s << "    scale " << v.x << " " << v.y << " " << v.z << "\n";
        }
    }
    out = s.str();
    return true;
}

// ------------------------------------------------------------------------------------------------
// Text description
// ------------------------------------------------------------------------------------------------

namespace
{

// The words of one line with the parser's position for messages.
struct Line
{
    std::vector<std::string> w; // words
    int row;                    // 1-based line number
};

// Parses a whole word as a number.
bool Num(const std::string& s, float& f)
{
    char* end = nullptr;
    // strtof reads as far as it can, and the next line demands that it reached the end. So 1e2 is
    // a number, while 3x and an empty word are not. After a failure f still holds whatever was
    // read.
    f = strtof(s.c_str(), &end);
    return end && *end == 0 && !s.empty();
}

} // namespace

// Reads one command per line and adds to the latest model, animation and mesh. Missing frame
// counts and automatic boxes are settled after the last line, when all meshes are known, and
// Validate has the final word.
bool Parse(const std::string& src, std::vector<Model>& models, std::string& err)
{
    models.clear();
    std::istringstream in(src);
    std::string text;
    int row = 0;
    // These point at the last element of their vectors. Adding an element can move the others, so
    // both are set again whenever a model or animation is added.
    Model* model = nullptr;
    Anim* anim = nullptr;
    bool auto_bbox = false;
    // One entry per model in the same order, true when its box is to be computed at the end.
    std::vector<bool> autos;
    std::vector<bool> frames_given;
    // Always returns false, so a command can report and leave Parse in one statement. It sees row
    // by reference and so names the current line.
    auto fail = [&](const std::string& m)
    {
        err = "line " + std::to_string(row) + ": " + m;
        return false;
    };
    // Makes the first mesh on demand, which lets a shape follow anim directly without a mesh line.
    // An animation must be open before it is called.
    auto cur_mesh = [&]() -> Mesh&
    {
        if (anim->meshes.empty()) anim->meshes.emplace_back();
        return anim->meshes.back();
    };
    while (std::getline(in, text))
    {
        ++row;
        // Cuts the line at the first //, wherever it stands, so a name cannot contain it.
        size_t hash = text.find("//");
        if (hash != std::string::npos) text.erase(hash);
        std::istringstream ls(text);
        std::vector<std::string> w;
        std::string t;
        while (ls >> t)
            w.push_back(t);
        if (w.empty()) continue;
        // A reference into w, which must not be changed for the rest of this pass.
        const std::string& cmd = w[0];
        // Numbers of the line after the command, with keyword options split off.
        std::vector<float> num;
        UVRect uv;
        float z = 0;
        // Negative means not given, so each shape can choose its own default.
        int seg = -1;
        bool has_z = false;
        // Options may stand anywhere after the command. The line quad 0 0 2 1 z 3 leaves 0, 0, 2,
        // 1 in num and 3 in z, so the commands can check their count of plain numbers.
        for (size_t i = 1; i < w.size(); ++i)
        {
            float f;
            // With fewer than four words after it, uv is not taken as an option and ends up as an
            // unexpected word for the shapes.
            if (w[i] == "uv" && i + 4 < w.size())
            {
                if (!Num(w[i + 1], uv.u0) || !Num(w[i + 2], uv.v0) || !Num(w[i + 3], uv.u1) ||
                    !Num(w[i + 4], uv.v1))
                    return fail("uv takes four numbers");
                // Skips the four values, which would otherwise be collected again as plain
                // numbers.
                i += 4;
            }
            else if (w[i] == "z" && i + 1 < w.size())
            {
                if (!Num(w[++i], z)) return fail("z takes a number");
                has_z = true;
            }
            else if (w[i] == "seg" && i + 1 < w.size())
            {
                if (!Num(w[++i], f) || f < 1) return fail("seg takes a positive number");
                // The fraction is dropped, so seg 8.9 means 8.
                seg = (int)f;
            }
            else if (Num(w[i], f))
            {
                // A name made of digits lands here too, which does no harm because model, anim and
                // copy read their names from w.
                num.push_back(f);
            }
            else if (cmd != "model" && cmd != "anim" && cmd != "bbox" && cmd != "copy" && cmd != "ramp")
            {
                // The five commands named above take names or keywords and look at w themselves.
                // For the others a stray word is an error, so a mistyped option is not quietly
                // ignored.
                return fail("unexpected word <" + w[i] + ">");
            }
        }
        (void)has_z;
        auto need_anim = [&]() { return anim != nullptr; };
        if (cmd == "model")
        {
            if (w.size() < 2) return fail("model needs a name");
            models.emplace_back();
            model = &models.back();
            model->name = w[1];
            // Closes the animation of the previous model, so a shape placed before the first anim
            // of this one is refused.
            anim = nullptr;
            autos.push_back(false);
            for (size_t i = 2; i < w.size(); ++i)
                if (w[i] == "pickable") autos.back() = true;
            auto_bbox = autos.back();
        }
        else if (cmd == "bbox")
        {
            if (!model) return fail("bbox outside a model");
            if (w.size() == 2 && w[1] == "auto")
            {
                // Only noted here, since the meshes to be measured normally come later in the
                // text.
                autos.back() = true;
            }
            else if (w.size() == 2 && w[1] == "none")
            {
                autos.back() = false;
                model->has_bbox = false;
            }
            else if (num.size() == 6)
            {
                // Clearing the note keeps the final pass from replacing the given numbers. Of
                // several bbox lines in a model the last one counts.
                autos.back() = false;
                model->has_bbox = true;
                for (int i = 0; i < 6; ++i)
                    model->bbox[i] = num[i];
            }
            else
            {
                return fail("bbox takes auto, none or six numbers");
            }
        }
        else if (cmd == "anim")
        {
            if (!model) return fail("anim outside a model");
            if (w.size() < 2) return fail("anim needs a name");
            model->anims.emplace_back();
            anim = &model->anims.back();
            anim->name = w[1];
            // 0 stands for not given and is replaced after the last line.
            anim->frames = 0;
            if (w.size() >= 3)
            {
                float f;
                if (!Num(w[2], f) || f < 1) return fail("frame count must be at least 1");
                anim->frames = (uint32_t)f;
            }
        }
        else if (cmd == "frames")
        {
            if (!need_anim()) return fail("frames outside an animation");
            if (num.size() != 1 || num[0] < 1) return fail("frames takes a number of at least 1");
            // Replaces a count given on the anim line.
            anim->frames = (uint32_t)num[0];
        }
        else if (cmd == "mesh")
        {
            if (!need_anim()) return fail("mesh outside an animation");
            // Shapes go into the latest mesh, so they collect here until the next mesh, same, copy
            // or anim line. If nothing is added, Validate refuses the empty mesh.
            anim->meshes.emplace_back();
        }
        else if (cmd == "same")
        {
            if (!need_anim()) return fail("same outside an animation");
            if (anim->meshes.empty()) return fail("same needs a mesh before it");
            Mesh m;
            // Repeats the mesh before it without storing its data again.
            m.share_pos = m.share_uv = true;
            anim->meshes.push_back(m);
        }
        else if (cmd == "copy")
        {
            if (!need_anim() || w.size() < 2) return fail("copy needs an animation name");
            const Anim* from = nullptr;
            for (const Anim& a : model->anims)
                if (a.name == w[1] && &a != anim) from = &a;
            if (!from) return fail("copy: no animation <" + w[1] + "> before this one");
            // Meshes are added after those already present. Transforms and the frame count are not
            // copied, so the new animation can move the same shapes differently.
            for (const Mesh& m : from->meshes)
                anim->meshes.push_back(m);
        }
        else if (cmd == "quad" || cmd == "panel" || cmd == "disc" || cmd == "ring" || cmd == "box" ||
                 cmd == "cylinder" || cmd == "tri")
        {
            if (!need_anim()) return fail(cmd + " outside an animation");
            Mesh& m = cur_mesh();
            // A shared mesh is written as a bare 0, so a shape added to it would be lost in the
            // archive.
            if (m.share_pos || m.share_uv) return fail(cmd + " on a 'same' mesh; start a new mesh");
            size_t before = m.pos.size();
            if (cmd == "quad")
            {
                if (num.size() != 4) return fail("quad takes x0 y0 x1 y1");
                // The z option sets the depth of the flat shapes quad, panel, disc and ring; the
                // others take their depth from their own numbers.
                AddQuad(m, num[0], num[1], num[2], num[3], z, uv);
            }
            else if (cmd == "panel")
            {
                if (num.size() != 5) return fail("panel takes x0 y0 x1 y1 radius");
                // The segments of a panel count for one corner, so the default of 6 gives 24 for
                // the full turn. The round shapes count the whole circle and start from 32.
                AddPanel(m, num[0], num[1], num[2], num[3], num[4], z, seg > 0 ? seg : 6, uv);
            }
            else if (cmd == "disc")
            {
                if (num.size() != 3) return fail("disc takes cx cy radius");
                AddDisc(m, num[0], num[1], num[2], z, seg > 0 ? seg : 32, uv);
            }
            else if (cmd == "ring")
            {
                if (num.size() != 4) return fail("ring takes cx cy r0 r1");
                AddRing(m, num[0], num[1], num[2], num[3], z, seg > 0 ? seg : 32, uv);
            }
            else if (cmd == "box")
            {
                if (num.size() != 6) return fail("box takes x0 y0 z0 x1 y1 z1");
                AddBox(m, num[0], num[1], num[2], num[3], num[4], num[5], uv);
            }
            else if (cmd == "cylinder")
            {
                if (num.size() != 5) return fail("cylinder takes cx cy radius z0 z1");
                AddCylinder(m, num[0], num[1], num[2], num[3], num[4], seg > 0 ? seg : 32, uv);
            }
            else
            {
                // Five numbers for each of the three corners: position first, then its
                // coordinates.
                if (num.size() != 15) return fail("tri takes three times x y z u v");
                AddTriangle(m, {num[0], num[1], num[2]}, {num[3], num[4]}, {num[5], num[6], num[7]},
                            {num[8], num[9]}, {num[10], num[11], num[12]}, {num[13], num[14]});
            }
            // Tested after each shape, so the message names the line that went over the limit.
            if (m.pos.size() > 65536) return fail("mesh has more than 65536 vertices");
            (void)before;
        }
        else if (cmd == "translate")
        {
            if (!need_anim() || num.size() != 3) return fail("translate takes x y z inside an animation");
            // Each line adds one entry, so repeated lines build a sequence; rotate and scale work
            // the same way.
            anim->translations.push_back({num[0], num[1], num[2]});
        }
        else if (cmd == "rotate")
        {
            if (!need_anim() || num.size() != 4)
                return fail("rotate takes angle ax ay az inside an animation");
            // The axis is not normalised here; Validate refuses one whose length is not 1.
            anim->rotations.push_back({num[0], num[1], num[2], num[3]});
        }
        else if (cmd == "scale")
        {
            if (!need_anim() || (num.size() != 3 && num.size() != 1))
                return fail("scale takes s or sx sy sz inside an animation");
            // A single number scales all three axes alike.
            if (num.size() == 1)
                anim->scales.push_back({num[0], num[0], num[0]});
            else
                anim->scales.push_back({num[0], num[1], num[2]});
        }
        else if (cmd == "ramp")
        {
            if (!need_anim() || w.size() < 2)
                return fail("ramp takes translate, scale or rotate inside an animation");
            const std::string& what = w[1];
            if (what == "translate" || what == "scale")
            {
                // The word after ramp is not a number, so num holds just the six end values and
                // the step count. At least two steps are needed, because n - 1 is the divisor
                // below.
                if (num.size() != 7 || num[6] < 2)
                    return fail("ramp " + what + " takes x0 y0 z0 x1 y1 z1 steps (steps >= 2)");
                int n = (int)num[6];
                for (int i = 0; i < n; ++i)
                {
                    // Runs from 0 to exactly 1, so both end values are part of the list. From 0 to
                    // 10 in 5 steps gives 0, 2.5, 5, 7.5 and 10.
                    float f = (float)i / (float)(n - 1);
                    Vec3 v{num[0] + (num[3] - num[0]) * f, num[1] + (num[4] - num[1]) * f,
                           num[2] + (num[5] - num[2]) * f};
                    (what == "translate" ? anim->translations : anim->scales).push_back(v);
                }
            }
            else if (what == "rotate")
            {
                if (num.size() != 6 || num[5] < 2)
                    return fail("ramp rotate takes a0 a1 ax ay az steps (steps >= 2)");
                int n = (int)num[5];
                for (int i = 0; i < n; ++i)
                {
                    float f = (float)i / (float)(n - 1);
                    // The axis stays fixed and only the angle moves: 0 to 360 in 5 steps gives 0,
                    // 90, 180, 270 and 360.
                    anim->rotations.push_back({num[0] + (num[1] - num[0]) * f, num[2], num[3], num[4]});
                }
            }
            else
            {
                return fail("ramp takes translate, scale or rotate");
            }
        }
        else
        {
            return fail("unknown command <" + cmd + ">");
        }
    }
    // Runs after the last line, because later lines can still add meshes or transforms and change
    // the box setting.
    for (size_t i = 0; i < models.size(); ++i)
    {
        Model& m = models[i];
        for (Anim& a : m.anims)
        {
            if (a.frames == 0)
            {
                // The longest list sets the length: one mesh with 24 rotations gets 24 frames. An
                // animation with nothing in it gets 1 here and is then refused by Validate for its
                // missing meshes.
                size_t n = std::max(std::max(a.meshes.size(), a.translations.size()),
                                    std::max(a.rotations.size(), a.scales.size()));
                a.frames = (uint32_t)(n ? n : 1);
            }
        }
        if (autos[i])
        {
            // Fails when the first animation is missing, has no meshes, or starts with an empty
            // one. The message names the model instead of a line, since the text has been read to
            // its end.
            if (!ComputeBBox(m, m.bbox))
            {
                err = "model <" + m.name + ">: bbox auto needs a first mesh";
                return false;
            }
            m.has_bbox = true;
        }
    }
    (void)auto_bbox;
    // Finds what single lines cannot show, such as names used twice, empty meshes or an axis of
    // the wrong length. These messages name the model and animation, not a line.
    return Validate(models, err);
}

} // namespace modelkit
