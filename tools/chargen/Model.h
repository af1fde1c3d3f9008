// The avatar generator's model: skeleton layout, forward kinematics, meshes and animations.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace chargen
{

// A small 3-vector for modelling.
struct V3
{
    double x = 0, y = 0, z = 0;
    V3() = default;
    V3(double a, double b, double c) : x(a), y(b), z(c) {}
    V3 operator+(const V3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    V3 operator-(const V3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    V3 operator*(double k) const { return {x * k, y * k, z * k}; }
    double dot(const V3& o) const { return x * o.x + y * o.y + z * o.z; }
    V3 cross(const V3& o) const { return {y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x}; }
    double len() const { return std::sqrt(dot(*this)); }
    V3 norm() const
    {
        double l = len();
        return l > 0 ? *this * (1.0 / l) : V3(0, 0, 0);
    }
};

// A Hamilton quaternion (column-vector convention) for modelling.
struct Q
{
    double x = 0, y = 0, z = 0, w = 1;
    Q() = default;
    Q(double a, double b, double c, double d) : x(a), y(b), z(c), w(d) {}
    Q operator*(const Q& b) const
    {
        return {w * b.x + x * b.w + y * b.z - z * b.y, w * b.y - x * b.z + y * b.w + z * b.x,
                w * b.z + x * b.y - y * b.x + z * b.w, w * b.w - x * b.x - y * b.y - z * b.z};
    }
    Q conj() const { return {-x, -y, -z, w}; }
    V3 rotate(const V3& v) const
    {
        Q p(v.x, v.y, v.z, 0);
        Q r = (*this) * p * conj();
        return {r.x, r.y, r.z};
    }
    static Q axis(const V3& a, double deg)
    {
        const double h = deg * M_PI / 360.0;
        V3 n = a.norm();
        return {n.x * std::sin(h), n.y * std::sin(h), n.z * std::sin(h), std::cos(h)};
    }
    // Rotation by euler angles in degrees, applied x then y then z (q = Rz Ry Rx).
    static Q euler(double ax, double ay, double az)
    {
        return axis({0, 0, 1}, az) * axis({0, 1, 0}, ay) * axis({1, 0, 0}, ax);
    }
};

// Bone numbers of the shared skeleton.
enum Bone
{
    PELVIS,
    SPINE,
    CHEST,
    NECK,
    HEAD,
    L_CLAV,
    L_UPARM,
    L_FOREARM,
    L_HAND,
    R_CLAV,
    R_UPARM,
    R_FOREARM,
    R_HAND,
    L_THIGH,
    L_SHIN,
    L_FOOT,
    R_THIGH,
    R_SHIN,
    R_FOOT,
    BONE_COUNT
};

// Parent of each bone (-1 for the root).
extern const int kParent[BONE_COUNT];
// Names of the bones (for diagnostics).
extern const char* const kBoneName[BONE_COUNT];

// One animated pose: a local rotation per bone (on top of the bind pose) and a root offset.
struct Pose
{
    std::array<Q, BONE_COUNT> local; // local rotations
    V3 root;                         // offset of the pelvis
};

// World transform of every bone.
struct World
{
    std::array<V3, BONE_COUNT> pos; // model-space position
    std::array<Q, BONE_COUNT> rot;  // model-space rotation
};

// Rest offsets of each bone from its parent in the T-pose (root: absolute).
V3 RestOffset(int bone);
// The bind pose's own local rotations (arms lowered).
Q BindLocal(int bone);
// Forward kinematics of a pose on top of the bind pose.
World Solve(const Pose& p);
// The bind pose (identity animation).
World BindWorld();

// One skinned vertex.
struct Vert
{
    V3 pos, normal;
    double u = 0, t = 0;                       // texture coordinates, t = 0 at the image's top
    std::vector<std::pair<int, double>> links; // bone, weight
};

// One skin element: mesh, texture name and element name.
struct Mesh
{
    std::string name;
    std::string texture;
    std::vector<Vert> verts;
    std::vector<uint32_t> idx;
};

// Appends a grid surface: pos(u, v) for u, v in [0, 1]; normals are recomputed; keep(u, v) masks cells.
void AddGrid(Mesh& m, int nu, int nv, const std::function<V3(double, double)>& pos,
             const std::function<V3(double, double)>& inside,
             const std::function<void(double, double, const V3&, Vert&)>& fill,
             const std::function<bool(double, double)>& keep = nullptr);

// Sex and per-sex proportions.
struct Body
{
    int sex = 0;         // 0 male, 1 female
    double shoulder = 1; // shoulder width factor
    double hip = 1;      // hip width factor
    double height = 1;   // overall scale
};

// Builds every skin of one sex.
std::vector<Mesh> BuildSkins(int sex);
// The head ellipsoid of a sex (center in bind pose, radii), shared with hair, glasses and textures.
void HeadShape(int sex, V3& center, V3& radii);

// One animation: name, duration, looped, sampled poses at 30 frames per second.
struct Anim
{
    std::string name;
    double duration = 1;
    bool loop = false;
    std::vector<Pose> frames;
};

// Builds the fifteen animations, indexed by their game ids.
std::vector<Anim> BuildAnimations();

} // namespace chargen
