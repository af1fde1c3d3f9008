// The avatars' skins: head, hands, clothed body, hair styles, facial hair and glasses.
#include <algorithm>

#include "Model.h"

namespace chargen
{

static double Smooth(double e0, double e1, double x)
{
    // e0 must differ from e1, as their difference is the divisor. Values outside the range give 0
    // or 1, so callers can use the result directly as a weight.
    double t = std::clamp((x - e0) / (e1 - e0), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

// Shared builder for the surfaces in these skins. pos maps u and v from 0 to 1 onto the surface,
// and inside returns a point behind it from which the normal points away. fill sets texture
// coordinates and bone links, and keep, when given, can leave out cells.
void AddGrid(Mesh& m, int nu, int nv, const std::function<V3(double, double)>& pos,
             const std::function<V3(double, double)>& inside,
             const std::function<void(double, double, const V3&, Vert&)>& fill,
             const std::function<bool(double, double)>& keep)
{
    // The grid is appended to whatever the mesh already holds, so its indices have to start after
    // the existing vertices.
    const uint32_t base = static_cast<uint32_t>(m.verts.size());
    for (int j = 0; j <= nv; ++j)
        for (int i = 0; i <= nu; ++i)
        {
            // Each row has nu + 1 vertices, so a closed shape gets two at the same place along its
            // seam, one with u = 0 and one with u = 1. Sharing them would squeeze the whole
            // texture backwards into the last column. A 48 by 32 grid makes 49 * 33 = 1617
            // vertices.
            const double u = double(i) / nu, v = double(j) / nv;
            Vert vt;
            vt.pos = pos(u, v);
            vt.normal = (vt.pos - inside(u, v)).norm();
            // fill runs last, so it sees the finished position and could replace the normal.
            fill(u, v, vt.pos, vt);
            m.verts.push_back(vt);
        }
    auto id = [&](int i, int j) { return base + static_cast<uint32_t>(j * (nu + 1) + i); };
    auto tri = [&](uint32_t a, uint32_t b, uint32_t c)
    {
        const V3 &pa = m.verts[a].pos, &pb = m.verts[b].pos, &pc = m.verts[c].pos;
        const V3 n = (pb - pa).cross(pc - pa);
        // Where a row shrinks to a point, as at the crown of the head, one triangle of each cell
        // has no area; it is dropped because it has no usable facing.
        if (n.len() < 1e-12) return;
        const V3 out = m.verts[a].normal + m.verts[b].normal + m.verts[c].normal;
        // The winding is chosen by comparing the face with its vertex normals, not by the
        // direction of u and v. Callers can therefore run a grid up or down, left or right, and
        // still get triangles that face away from inside.
        if (n.dot(out) >= 0)
        {
            m.idx.push_back(a);
            m.idx.push_back(b);
            m.idx.push_back(c);
        }
        else
        {
            m.idx.push_back(a);
            m.idx.push_back(c);
            m.idx.push_back(b);
        }
    };
    for (int j = 0; j < nv; ++j)
        for (int i = 0; i < nu; ++i)
        {
            // The test uses the middle of the cell, so a cell is kept or dropped whole, with both
            // its triangles. Its vertices stay in the mesh either way.
            if (keep && !keep((i + 0.5) / nu, (j + 0.5) / nv)) continue;
            tri(id(i, j), id(i + 1, j), id(i + 1, j + 1));
            tri(id(i, j), id(i + 1, j + 1), id(i, j + 1));
        }
}

// ----------------------------------------------------------------------------------------------
// Head shape and its sphere coordinates (u = 0.5 is the face, t = 0 the crown).

void HeadShape(int sex, V3& center, V3& radii)
{
    const World w = BindWorld();
    // The head's centre sits above its joint. Skin, hair, facial hair and glasses all derive from
    // this centre and these radii, so a change here moves them together.
    center = w.pos[HEAD] + V3(0, 0.118, -0.004);
    radii = sex == 0 ? V3(0.128, 0.138, 0.124) : V3(0.124, 0.134, 0.12);
}

// Unit direction of head coordinates (u, t); u grows towards the viewer's right (the figure's left).
static V3 HeadDir(double u, double t)
{
    // The minus sign makes u grow towards -x: u = 0.5 looks along -z, u = 0.75 along -x, and u = 0
    // and 1 meet at the back, where the seam is least visible.
    const double phi = -(u - 0.5) * 2 * M_PI;
    const double th = t * M_PI;
    return {std::sin(th) * std::sin(phi), std::cos(th), -std::sin(th) * std::cos(phi)};
}

// Point on the head surface scaled by k.
static V3 HeadPoint(int sex, double u, double t, double k)
{
    V3 c, r;
    HeadShape(sex, c, r);
    V3 d = HeadDir(u, t);
    // The jaw narrows a little for a friendly, rounded face.
    const double jaw = 1.0 - 0.10 * Smooth(0.55, 1.0, t);
    // k scales about the head's centre: 1 is the skin, and larger values lie above it. With a side
    // radius of 0.128, k = 1.05 is about 0.006 outside the skin. Since the jaw narrowing is
    // included, pieces placed this way follow the face at any height.
    return c + V3(d.x * r.x * jaw, d.y * r.y, d.z * r.z * jaw) * k;
}

// A single link to one bone.
static void Rigid(Vert& v, int bone)
{
    // Links are pairs of bone and weight, and the weights of a vertex add up to 1 here and
    // wherever they are set below.
    v.links = {{bone, 1.0}};
}

// ----------------------------------------------------------------------------------------------
// Tubes along bone chains with rounded ends.

struct TubeJoint
{
    V3 p;      // joint position
    double rx; // radius across (side)
    double rz; // radius front-back
};

// Adds a tube through joints; segment i belongs to bones[i]. UVs cover [u0,u1] x [t0,t1].
static void AddTube(Mesh& m, const std::vector<TubeJoint>& j, const std::vector<int>& bones, double u0,
                    double u1, double t0, double t1, int nu, int nv, bool cap0 = true, bool cap1 = true,
                    int start_blend_bone = -1, V3 front_ref = V3(0, 0, -1), double cap0_scale = 0.9)
{
    // Needs at least two joints and one bone for each gap between them; three arm joints take two
    // bones.
    const int segs = static_cast<int>(j.size()) - 1;
    std::vector<double> len(segs);
    double total = 0;
    for (int i = 0; i < segs; ++i)
    {
        len[i] = (j[i + 1].p - j[i].p).len();
        total += len[i];
    }
    // A cap extends beyond its end joint by a share of the larger radius, so the tube becomes
    // longer than its joints. cap0_scale flattens the first cap: the trunk uses 0.35 to avoid a
    // deep dome between the legs.
    const double c0 = cap0 ? std::max(j.front().rx, j.front().rz) * cap0_scale : 0;
    const double c1 = cap1 ? std::max(j.back().rx, j.back().rz) * 0.9 : 0;
    // v is spread over this full length, so rows are evenly spaced along the tube however unequal
    // the segments are.
    const double all = c0 + total + c1;
    // Center, radii, tangent, segment and fraction at arc position s.
    struct At
    {
        V3 c, d;
        double rx, rz;
        int seg;
        double f;
    };
    auto at = [&](double s)
    {
        At a;
        double k = 1;
        // Without a first cap c0 is 0 and this branch is not entered, which also keeps the
        // division by c0 below from happening.
        if (s < c0)
        {
            a.seg = 0;
            a.f = 0;
            a.d = (j[1].p - j[0].p).norm();
            a.c = j[0].p - a.d * (c0 - s);
            // q falls from 1 at the tip to 0 at the joint, and the root of 1 - q * q turns that
            // into a rounded end: at q = 0.6 the radius is 0.8 of the full one. max guards the
            // root against rounding below zero.
            const double q = (c0 - s) / c0;
            k = std::sqrt(std::max(0.0, 1 - q * q));
            a.rx = j[0].rx * k;
            a.rz = j[0].rz * k;
            return a;
        }
        // From here on s counts from the first joint.
        s -= c0;
        if (s > total)
        {
            a.seg = segs - 1;
            a.f = 1;
            a.d = (j[segs].p - j[segs - 1].p).norm();
            const double e = s - total;
            a.c = j[segs].p + a.d * e;
            const double q = c1 > 0 ? e / c1 : 1;
            k = std::sqrt(std::max(0.0, 1 - q * q));
            a.rx = j[segs].rx * k;
            a.rz = j[segs].rz * k;
            return a;
        }
        int i = 0;
        // Takes off whole segments until s lies within one. A point exactly on a joint stays in
        // the earlier segment with f = 1.
        while (i < segs - 1 && s > len[i])
        {
            s -= len[i];
            ++i;
        }
        const double f = len[i] > 0 ? std::clamp(s / len[i], 0.0, 1.0) : 0;
        a.seg = i;
        a.f = f;
        a.c = j[i].p + (j[i + 1].p - j[i].p) * f;
        // Tangents blend at joints so the cross-sections turn smoothly.
        V3 d0 = (j[i + 1].p - j[i].p).norm();
        // At a joint both neighbours count half, and by the middle of the segment just its own
        // direction is left. The segment before reaches the same half and half mix at f = 1, so
        // the ring does not flip its angle in crossing a joint.
        if (f < 0.5 && i > 0) d0 = (d0 * (0.5 + f) + (j[i].p - j[i - 1].p).norm() * (0.5 - f)).norm();
        if (f > 0.5 && i < segs - 1)
            d0 = (d0 * (1.5 - f) + (j[i + 2].p - j[i + 1].p).norm() * (f - 0.5)).norm();
        a.d = d0;
        // The eased fraction makes the radius level out at each joint, which avoids a visible
        // crease where the taper changes.
        const double sm = f * f * (3 - 2 * f);
        a.rx = j[i].rx + (j[i + 1].rx - j[i].rx) * sm;
        a.rz = j[i].rz + (j[i + 1].rz - j[i].rz) * sm;
        return a;
    };
    auto frame = [&](const V3& d, V3& front, V3& side)
    {
        // Removing the part of front_ref along the tube leaves a front at right angles to it, and
        // side completes the ring's plane. When the tube runs nearly along front_ref and no front
        // remains, the up axis takes its place.
        front = (front_ref - d * front_ref.dot(d)).norm();
        if (front.len() < 0.5) front = (V3(0, 1, 0) - d * d.y).norm();
        side = d.cross(front).norm();
    };
    AddGrid(
        m, nu, nv,
        [&](double u, double v)
        {
            At a = at(v * all);
            V3 front, side;
            frame(a.d, front, side);
            // u = 0.5 lies on the front_ref side and the seam, u = 0 and 1, on the opposite one,
            // so front_ref decides where the seam is hidden.
            const double ang = (u - 0.5) * 2 * M_PI;
            return a.c + front * (std::cos(ang) * a.rz) + side * (std::sin(ang) * a.rx);
        },
        [&](double, double v) { return at(v * all).c; },
        [&](double u, double v, const V3&, Vert& vt)
        {
            vt.u = u0 + (u1 - u0) * u;
            vt.t = t0 + (t1 - t0) * v;
            At a = at(v * all);
            const int b = bones[a.seg];
            // Within 22 percent of a joint, vertices share their weight with the next bone. The
            // share is 0.5 at the joint from both sides, so the skin bends without a tear; at f =
            // 0.11 it is 0.25.
            const double blend = 0.22;
            int other = -1;
            double ow = 0;
            if (a.f < blend)
            {
                // The first segment has no earlier bone, so the caller can name one: sleeves blend
                // into the clavicle and legs into the pelvis. With -1 the start stays rigid.
                other = a.seg > 0 ? bones[a.seg - 1] : start_blend_bone;
                ow = 0.5 * (1 - a.f / blend);
            }
            else if (a.f > 1 - blend && a.seg < segs - 1)
            {
                other = bones[a.seg + 1];
                ow = 0.5 * (1 - (1 - a.f) / blend);
            }
            // Equal neighbours, such as the two PELVIS segments of the trunk, collapse into one
            // link instead of listing the same bone twice.
            if (other >= 0 && other != b && ow > 0.001)
                vt.links = {{b, 1 - ow}, {other, ow}};
            else
                vt.links = {{b, 1.0}};
        });
}

// Adds an ellipsoid rigid on one bone; UVs constant or spread over a rectangle.
static void AddBlob(Mesh& m, V3 c, V3 r, const Q& rot, int bone, double u0, double u1, double t0, double t1,
                    int nu = 16, int nv = 10)
{
    AddGrid(
        m, nu, nv,
        [&](double u, double v)
        {
            // u runs the other way round than in HeadDir, towards +x; AddGrid sorts out the
            // winding. The radii are applied before rot, so they are measured along the blob's own
            // axes.
            const double phi = (u - 0.5) * 2 * M_PI, th = v * M_PI;
            V3 d(std::sin(th) * std::sin(phi) * r.x, std::cos(th) * r.y, -std::sin(th) * std::cos(phi) * r.z);
            return c + rot.rotate(d);
        },
        [&](double, double) { return c; },
        [&](double u, double v, const V3&, Vert& vt)
        {
            vt.u = u0 + (u1 - u0) * u;
            vt.t = t0 + (t1 - t0) * v;
            Rigid(vt, bone);
        });
}

// ----------------------------------------------------------------------------------------------
// Head, with neck, ears and nose (texture: the face sheet).

static Mesh BuildHead(int sex)
{
    Mesh m;
    m.name = sex ? "hi_f_body_head" : "hi_m_body_head";
    m.texture = sex ? "hi_f_body_head.png" : "hi_m_body_head.png";
    // The texture coordinates are the head coordinates themselves, so a place on the face sheet
    // corresponds directly to a u and t used for ears, nose or hairline.
    AddGrid(
        m, 48, 32, [&](double u, double t) { return HeadPoint(sex, u, t, 1.0); },
        [&](double, double)
        {
            V3 c, r;
            HeadShape(sex, c, r);
            return c;
        },
        [&](double u, double t, const V3&, Vert& vt)
        {
            vt.u = u;
            vt.t = t;
            Rigid(vt, HEAD);
        });
    // Neck: skin-coloured tube from the collar up into the head.
    const World w = BindWorld();
    const double nr = sex ? 0.040 : 0.047;
    // Both ends stay open because they are hidden, the lower one in the collar and the upper one
    // in the head. The small rectangle at the bottom of the sheet supplies plain skin.
    AddTube(m, {{w.pos[NECK] + V3(0, -0.045, 0.004), nr, nr}, {w.pos[HEAD] + V3(0, 0.05, 0.004), nr, nr}},
            {NECK}, 0.02, 0.10, 0.96, 0.99, 12, 4, false, false);
    // Replaces the neck's rigid links with a gradual change from NECK to HEAD. The lowest rows of
    // the head also have t of 0.96 or more, so the test on the bone is what leaves them alone.
    // This has to come after the tube has been added.
    for (auto& v : m.verts)
        if (v.t >= 0.96 && v.links.size() == 1 && v.links[0].first == NECK)
        {
            const double k = Smooth(w.pos[NECK].y, w.pos[HEAD].y + 0.04, v.pos.y);
            v.links = {{NECK, 1 - k}, {HEAD, k}};
        }
    // Ears and nose take plain skin from the sheet.
    for (int s = -1; s <= 1; s += 2)
    {
        // u = 0.25 and 0.75 are the two sides of the head. The factor 0.97 sinks the ear's centre
        // just below the skin so that no gap shows behind it.
        V3 e = HeadPoint(sex, 0.5 + s * 0.25, 0.54, 0.97);
        AddBlob(m, e, V3(0.018, 0.032, 0.022), Q(), HEAD, 0.03, 0.05, 0.90, 0.92, 10, 8);
    }
    AddBlob(m, HeadPoint(sex, 0.5, 0.585, 0.985), sex ? V3(0.016, 0.014, 0.014) : V3(0.019, 0.017, 0.017),
            Q(), HEAD, 0.06, 0.08, 0.90, 0.92, 10, 8);
    return m;
}

// ----------------------------------------------------------------------------------------------
// Hands: rounded mittens with a thumb, rigid on the hand bones.

static Mesh BuildHands(int sex)
{
    Mesh m;
    m.name = sex ? "hi_f_body_hands" : "hi_m_body_hands";
    m.texture = sex ? "hi_f_body_hands.png" : "hi_m_body_hands.png";
    const World w = BindWorld();
    const double k = sex ? 0.9 : 1.0;
    for (int s = -1; s <= 1; s += 2)
    {
        const int hb = s < 0 ? L_HAND : R_HAND;
        const Q& r = w.rot[hb];
        // The hand's own x axis points away from the arm on the right and towards it on the left,
        // so the sign s gives the direction to the fingertips on both sides.
        const V3 out = r.rotate(V3(s, 0, 0));
        // The palm reaches back past the wrist: its centre is 0.034 out and its half length 0.054,
        // so it begins 0.020 before the joint. That covers the open sleeve, which stops 0.012
        // before it.
        const V3 c = w.pos[hb] + out * (0.034 * k);
        // Palm: long along the arm, wide front to back, chunky across.
        AddBlob(m, c, V3(0.054 * k, 0.029 * k, 0.040 * k), r, hb, 0.0, 1.0, 0.0, 1.0, 16, 10);
        // Thumb towards the front.
        const V3 tc = w.pos[hb] + out * (0.026 * k) + r.rotate(V3(0, 0.004, -0.040 * k));
        // The extra turn spreads the thumb from the palm and is mirrored by s. It is multiplied on
        // the right, so it acts in the hand's own frame.
        AddBlob(m, tc, V3(0.024 * k, 0.013 * k, 0.013 * k), r * Q::euler(0, -s * 30, 0), hb, 0.0, 1.0, 0.0,
                1.0, 10, 8);
    }
    return m;
}

// ----------------------------------------------------------------------------------------------
// Clothed body: trunk, sleeves, legs and shoes (texture: the clothing sheet).
// Sheet layout (t from the top): trunk 0-0.42, sleeves 0.42-0.58 (left half, right half),
// legs 0.58-0.88 (left, right), shoes 0.88-1.

static Mesh BuildTorso(int sex)
{
    Mesh m;
    m.name = sex ? "hi_f_body_torso" : "hi_m_body_torso";
    m.texture = sex ? "hi_f_body_torso.png" : "hi_m_body_torso.png";
    const World w = BindWorld();
    const bool f = sex == 1;
    // Trunk from below the hips to the shoulders.
    std::vector<TubeJoint> trunk = {
        {w.pos[PELVIS] + V3(0, -0.05, 0), f ? 0.118 : 0.112, f ? 0.080 : 0.078},
        {w.pos[PELVIS] + V3(0, 0.0, 0), f ? 0.122 : 0.112, f ? 0.082 : 0.080},
        {w.pos[SPINE], f ? 0.098 : 0.110, f ? 0.072 : 0.078},
        {w.pos[CHEST], f ? 0.112 : 0.128, f ? 0.082 : 0.084},
        {w.pos[CHEST] + V3(0, 0.07, 0), f ? 0.100 : 0.118, f ? 0.066 : 0.070},
    };
    // The tube runs upwards while t counts from the top of the sheet, hence 0.42 first and 0.0
    // last. PELVIS appears twice because the first two joints both belong to it.
    AddTube(m, trunk, {PELVIS, PELVIS, SPINE, CHEST}, 0.0, 1.0, 0.42, 0.0, 32, 20, true, true, -1,
            V3(0, 0, -1), 0.35);
    // Shoulder/neck weights: the top of the trunk follows the chest, with a little neck.
    // Sleeves from the shoulder to the wrist.
    for (int s = -1; s <= 1; s += 2)
    {
        const int clav = s < 0 ? L_CLAV : R_CLAV, up = s < 0 ? L_UPARM : R_UPARM,
                  fo = s < 0 ? L_FOREARM : R_FOREARM, ha = s < 0 ? L_HAND : R_HAND;
        const double r0 = f ? 0.040 : 0.046;
        // The sleeve starts 0.02 back towards the clavicle, inside the trunk, so that no gap opens
        // at the shoulder. It ends shortly before the wrist, where the palm fills the opening.
        std::vector<TubeJoint> arm = {
            {w.pos[up] + (w.pos[up] - w.pos[clav]).norm() * -0.02, r0, r0},
            {w.pos[fo], r0 * 0.86, r0 * 0.86},
            {w.pos[ha] - (w.pos[ha] - w.pos[fo]).norm() * 0.012, r0 * 0.74, r0 * 0.74}};
        const double u0 = s < 0 ? 0.0 : 0.5;
        AddTube(m, arm, {up, fo}, u0, u0 + 0.5, 0.42, 0.58, 16, 14, true, false, clav);
        // The wrist gets a cuff-end cap so the sleeve looks closed towards the hand.
        const int th = s < 0 ? L_THIGH : R_THIGH, sh = s < 0 ? L_SHIN : R_SHIN, ft = s < 0 ? L_FOOT : R_FOOT;
        const double lr = f ? 0.052 : 0.056;
        // Both ends are left open but covered: the top begins 0.03 above the hip joint, inside the
        // trunk, and the bottom ends 0.02 above the foot joint. The shoe reaches just that height,
        // its centre at -0.012 plus a radius of 0.032.
        std::vector<TubeJoint> leg = {{w.pos[th] + V3(0, 0.03, 0), lr * 1.05, lr * 1.05},
                                      {w.pos[sh], lr * 0.86, lr * 0.86},
                                      {w.pos[ft] + V3(0, 0.02, 0), lr * 0.72, lr * 0.72}};
        AddTube(m, leg, {th, sh}, u0, u0 + 0.5, 0.58, 0.88, 16, 16, false, false, PELVIS);
        // Shoes: rounded blobs on the feet, toes forward.
        AddBlob(m, w.pos[ft] + V3(0, -0.012, -0.03), V3(0.044, 0.032, 0.075), Q(), ft, u0, u0 + 0.5, 0.88,
                1.0, 16, 10);
    }
    // The top of the trunk, near the shoulders, half follows the clavicles so raised arms pull it.
    for (auto& v : m.verts)
    {
        // Legs and shoes are excluded by t. Sleeves begin at exactly 0.42 and would pass that
        // test, but they have other bones. Vertices already shared with the spine have two links
        // and keep them.
        if (v.t > 0.42 || v.links.size() != 1 || v.links[0].first != CHEST) continue;
        const double up = Smooth(w.pos[CHEST].y + 0.01, w.pos[CHEST].y + 0.06, v.pos.y);
        const double side = Smooth(0.05, 0.11, std::fabs(v.pos.x));
        // Both factors have to be high, so the middle of the chest and the neck stay with the
        // chest. At |x| = 0.08 the side factor is 0.5, which gives the clavicle 0.225 at full
        // height and 0.45 from |x| = 0.11 outwards.
        const double k = 0.45 * up * side;
        if (k > 0.01) v.links = {{CHEST, 1 - k}, {v.pos.x < 0 ? L_CLAV : R_CLAV, k}};
    }
    return m;
}

// ----------------------------------------------------------------------------------------------
// Hair: shells over the head that end at a hairline, plus extra pieces per style.

// Adds a shell from the crown down to the hairline tmax(u), thickness th tapering at the edge.
static void AddShell(Mesh& m, int sex, const std::function<double(double)>& tmax, double th,
                     const std::function<double(double, double)>& bump = nullptr, double ulo = 0,
                     double uhi = 1)
{
    AddGrid(
        m, 56, 18,
        [&](double u0, double v)
        {
            const double u = ulo + (uhi - ulo) * u0;
            // v is a share of the way from the crown to the hairline, so the rows crowd together
            // over the forehead and spread out at the back, and the last row always lies on the
            // hairline.
            const double t = v * tmax(u);
            // The sixth power keeps the hair nearly full until close to the edge: 98 percent of th
            // at v = 0.5, 74 at 0.8 and none at 1. The constant 0.006 holds the edge just off the
            // skin, where the two surfaces would otherwise flicker through each other.
            double k = 1.0 + th * (1 - std::pow(v, 6)) + 0.006;
            if (bump) k += bump(u, t);
            return HeadPoint(sex, u, t, k);
        },
        [&](double, double)
        {
            V3 c, r;
            HeadShape(sex, c, r);
            return c;
        },
        [&](double u0, double v, const V3&, Vert& vt)
        {
            const double u = ulo + (uhi - ulo) * u0;
            // Hair uses head coordinates for its texture, so strands line up with the head
            // whatever the hairline is.
            vt.u = u;
            vt.t = v * tmax(u);
            Rigid(vt, HEAD);
        });
}

// Distance of u from the face's middle (0 front, 0.5 back).
static double Around(double u)
{
    return std::fabs(u - 0.5);
}

// A basic hairline: forehead at the front, down past the ears at the sides, nape at the back.
static double Hairline(double u, double front, double side, double back)
{
    const double d = Around(u);
    // Both branches give side at d = 0.25, so the line has no step there. With 0.27, 0.42 and
    // 0.66, it is 0.27 at the forehead, 0.42 above the ears and 0.66 at the nape from d = 0.45 on.
    if (d < 0.25) return front + (side - front) * Smooth(0.06, 0.25, d);
    return side + (back - side) * Smooth(0.25, 0.45, d);
}

static Mesh BuildHair(int sex, int style)
{
    Mesh m;
    const char* sx = sex ? "hi_f_" : "hi_m_";
    m.name = std::string(sx) + "hair" + std::to_string(style);
    m.texture = std::string(sx) + "hair.png";
    V3 c, r;
    HeadShape(sex, c, r);
    const World w = BindWorld();
    if (sex == 0)
    {
        // BuildSkins passes 1 to 4, so default is style 4 here and in the second switch.
        switch (style)
        {
        case 1: // short crop
            AddShell(
                m, sex, [](double u) { return Hairline(u, 0.27, 0.42, 0.66); }, 0.05);
            break;
        case 2: // side parting with a quiff
            AddShell(
                m, sex, [](double u) { return Hairline(u, 0.25 + 0.05 * (u - 0.5), 0.43, 0.66); }, 0.07,
                [](double u, double t) {
                    // A single soft bump, 0.06 high, centred slightly beside the middle of the
                    // forehead at u = 0.45, t = 0.2. It has dropped to about a third at a distance
                    // of 0.08.
                    return 0.06 * std::exp(-std::pow((u - 0.45) / 0.08, 2)) *
                           std::exp(-std::pow((t - 0.2) / 0.08, 2));
                });
            break;
        case 3: // spiky
            AddShell(
                m, sex, [](double u) { return Hairline(u, 0.28, 0.40, 0.64); }, 0.05,
                [](double u, double t)
                {
                    // Nine whole waves around the head make the spikes meet at the seam. Negative
                    // values are cut to flat hair, the cube narrows what remains to points, and
                    // the last factor ends the spikes before the hairline.
                    const double s = std::max(0.0, std::sin(u * 2 * M_PI * 9) * std::sin(t * M_PI * 7));
                    return 0.10 * std::pow(s, 3) * (1 - Smooth(0.22, 0.36, t));
                });
            break;
        default: // curly and full
            AddShell(
                m, sex, [](double u) { return Hairline(u, 0.25, 0.44, 0.68); }, 0.16,
                [](double u, double t)
                { return 0.025 * std::sin(u * 2 * M_PI * 14) * std::sin(t * M_PI * 12); });
            break;
        }
        return m;
    }
    switch (style)
    {
    case 1:
    { // long and straight, with a fringe
        // The extra thickness appears low on the head and away from the face, so the sides fall
        // fuller while the fringe stays close to the forehead.
        AddShell(
            m, sex, [](double u) { return Hairline(u, 0.26, 0.62, 0.70); }, 0.10,
            [](double u, double t) { return 0.05 * Smooth(0.35, 0.6, t) * Smooth(0.1, 0.3, Around(u)); });
        // A curtain from the back and sides of the head down to the shoulders.
        const double y0 = c.y + r.y * std::cos(0.58 * M_PI);
        // The curtain starts at the height of t = 0.58, within the shell's reach at the sides, so
        // the two overlap without a gap. It hangs on the head bone alone and swings with the head,
        // not with the shoulders.
        AddGrid(
            m, 30, 10,
            [&](double u, double v)
            {
                // Here a = 0 is the back, +z, and the range is 135 degrees to either side, which
                // leaves a quarter of the circle open for the face.
                const double a = (u - 0.5) * 1.5 * M_PI; // around the back
                // The curtain widens from 1.16 to 1.38 times the head radius on its way down, to
                // stay clear of the neck.
                const double rr = 1.16 + 0.22 * v;
                return V3(c.x + std::sin(a) * r.x * rr, y0 - v * 0.17, c.z + std::cos(a) * r.z * rr);
            },
            [&](double, double v) { return V3(c.x, y0 - v * 0.17, c.z); },
            [&](double u, double v, const V3&, Vert& vt)
            {
                vt.u = u;
                vt.t = 0.45 + 0.3 * v;
                Rigid(vt, HEAD);
            });
        break;
    }
    case 2:
    { // ponytail
        AddShell(
            m, sex, [](double u) { return Hairline(u, 0.27, 0.44, 0.64); }, 0.05);
        // u = 0 is the back of the head. The tail's first joint sits slightly above the skin and
        // its cap closes the root.
        const V3 a = HeadPoint(sex, 0.0, 0.34, 1.05);
        // Both segments hang on the head, so the tail is stiff. Front points backwards here, which
        // turns the seam towards the neck.
        AddTube(
            m,
            {{a, 0.035, 0.035}, {a + V3(0, -0.07, 0.05), 0.042, 0.042}, {a + V3(0, -0.20, 0.06), 0.02, 0.02}},
            {HEAD, HEAD}, 0.0, 1.0, 0.3, 0.9, 12, 10, true, true, -1, V3(0, 0, 1));
        AddBlob(m, a + V3(0, 0, 0.006), V3(0.024, 0.024, 0.02), Q(), HEAD, 0.0, 1.0, 0.95, 1.0, 10, 6);
        break;
    }
    case 3: // bob
        AddShell(
            m, sex, [](double u) { return Hairline(u, 0.25, 0.66, 0.72); }, 0.11,
            [](double u, double t) { return 0.04 * Smooth(0.35, 0.6, t) * Smooth(0.1, 0.3, Around(u)); });
        break;
    default:
    { // two buns
        AddShell(
            m, sex, [](double u) { return Hairline(u, 0.27, 0.44, 0.64); }, 0.05);
        // u = 0.33 and 0.67 near the crown place the buns left and right of the middle, and the
        // factor 1.12 lets them rest partly in the shell.
        for (int s = -1; s <= 1; s += 2)
            AddBlob(m, HeadPoint(sex, 0.5 + s * 0.17, 0.12, 1.12), V3(0.05, 0.05, 0.05), Q(), HEAD, 0.0, 1.0,
                    0.0, 0.5, 14, 10);
        break;
    }
    }
    (void)w;
    return m;
}

// ----------------------------------------------------------------------------------------------
// Facial hair (men): beard, moustache and goatee.

static void AddPatch(Mesh& m, int sex, double u0, double u1, const std::function<double(double)>& ttop,
                     const std::function<double(double)>& tbot, double th)
{
    AddGrid(
        m, 24, 10,
        [&](double a, double v)
        {
            const double u = u0 + (u1 - u0) * a;
            const double t = ttop(u) + (tbot(u) - ttop(u)) * v;
            // The thickness drops to zero at the left and right ends, but at the top and bottom
            // the second sine is still 0.71, so those edges keep about 84 percent after the root
            // is taken. The root also makes the patch rise quickly from its ends.
            const double edge =
                std::sin(a * M_PI) * std::sin(std::clamp(v, 0.0, 1.0) * M_PI * 0.5 + M_PI * 0.25);
            return HeadPoint(sex, u, t, 1.0 + th * std::pow(std::max(0.0, edge), 0.5) + 0.004);
        },
        [&](double, double)
        {
            V3 c, r;
            HeadShape(sex, c, r);
            return c;
        },
        [&](double a, double v, const V3&, Vert& vt)
        {
            const double u = u0 + (u1 - u0) * a;
            vt.u = u;
            // The sheet's rows follow the patch from its top to its bottom edge, not the height on
            // the head, so a narrow moustache and a full beard use the same range.
            vt.t = 0.5 + 0.4 * v;
            Rigid(vt, HEAD);
        });
}

static Mesh BuildFaceHair(int style)
{
    Mesh m;
    m.name = "hi_m_facehair" + std::to_string(style);
    m.texture = "hi_m_facehair.png";
    // Shared by the three styles. Its lower edge curves more than its upper one, so it grows
    // slightly thicker and droops towards the ends.
    auto moustache = [&]()
    {
        AddPatch(
            m, 0, 0.43, 0.57, [](double u) { return 0.615 + 0.4 * std::pow(u - 0.5, 2); },
            [](double u) { return 0.645 + 1.2 * std::pow(u - 0.5, 2); }, 0.05);
    };
    switch (style)
    {
    case 1: // full beard with moustache
        // The upper edge is at 0.70 below the mouth and climbs to 0.52 at the sides, once u is 0.2
        // from the middle, which forms the sideburns.
        AddPatch(
            m, 0, 0.27, 0.73, [](double u) { return 0.70 - 0.18 * Smooth(0.05, 0.2, Around(u)); },
            [](double) { return 0.93; }, 0.06);
        moustache();
        break;
    case 2:
        moustache();
        break;
    default: // goatee
        AddPatch(
            m, 0, 0.45, 0.55, [](double) { return 0.71; }, [](double) { return 0.86; }, 0.05);
        moustache();
        break;
    }
    return m;
}

// ----------------------------------------------------------------------------------------------
// Glasses: a curved front with alpha-cut frames (round or square half of the sheet) and two arms.

static Mesh BuildGlasses(int sex, int style)
{
    Mesh m;
    const char* sx = sex ? "hi_f_" : "hi_m_";
    m.name = std::string(sx) + "glasses" + std::to_string(style);
    m.texture = std::string(sx) + "glasses.png";
    const double ua = 0.5 - 0.14, ub = 0.5 + 0.14, ta = 0.46, tb = 0.58;
    // Style 1 takes the left half of the sheet and other styles the right one; both the front and
    // the arms add this offset.
    const double half = style == 1 ? 0.0 : 0.5;
    // The front is a piece of the head's own surface enlarged to 1.07, so it curves round the face
    // at an even distance. Its rows use the upper three quarters of the sheet, and the arms take a
    // strip below that.
    AddGrid(
        m, 24, 8,
        [&](double a, double v) { return HeadPoint(sex, ua + (ub - ua) * a, ta + (tb - ta) * v, 1.07); },
        [&](double, double)
        {
            V3 c, r;
            HeadShape(sex, c, r);
            return c;
        },
        [&](double a, double v, const V3&, Vert& vt)
        {
            vt.u = half + 0.5 * a;
            vt.t = 0.75 * v;
            Rigid(vt, HEAD);
        });
    for (int s = -1; s <= 1; s += 2)
    {
        // Each arm starts slightly inside the edge of the front so that they join, and runs to u =
        // 0.26 or 0.74, right beside the ears at 0.25 and 0.75. The factor falls from 1.07 to
        // 1.03, bringing it closer to the head.
        const double us = s < 0 ? ua + 0.004 : ub - 0.004;
        const V3 p0 = HeadPoint(sex, us, 0.5, 1.07);
        const V3 p1 = HeadPoint(sex, 0.5 + s * 0.24, 0.5, 1.03);
        AddTube(m, {{p0, 0.005, 0.005}, {p1, 0.005, 0.005}}, {HEAD}, half + 0.2, half + 0.3, 0.86, 0.95, 6, 4,
                true, true, -1, V3(0, 1, 0));
    }
    return m;
}

std::vector<Mesh> BuildSkins(int sex)
{
    std::vector<Mesh> out;
    out.push_back(BuildHead(sex));
    out.push_back(BuildHands(sex));
    out.push_back(BuildTorso(sex));
    // The style numbers start at 1 and become part of the mesh names. Sex 0 yields 12 meshes and
    // the other 9, as facial hair is built for sex 0 alone; positions after the hair therefore
    // differ between the two lists.
    for (int s = 1; s <= 4; ++s)
        out.push_back(BuildHair(sex, s));
    if (sex == 0)
        for (int s = 1; s <= 3; ++s)
            out.push_back(BuildFaceHair(s));
    for (int s = 1; s <= 2; ++s)
        out.push_back(BuildGlasses(sex, s));
    return out;
}

} // namespace chargen
