// Character math: quaternion-to-matrix blocks, slerp, inverse and vector helpers.
#include "characters/CharMath.h"

#include <cmath>

// Writes the rotation block R(q) into elements 0-10 and clears the rest of the matrix to identity form.
static void RotationBlock(const t_quat& q, t_float4x4& m)
{
    // Applied to row vectors, this block turns them by the conjugate of q. With z = w = 0.7071,
    // e[1] is -1 and e[4] is 1, so (1, 0, 0) goes to (0, -1, 0), while gQuatRotate gives (0, 1,
    // 0). The result is a pure rotation only for a q of unit length.
    const float x = q.x, y = q.y, z = q.z, w = q.w;
    m.e[0] = 1.0f - (2.0f * y * y + 2.0f * z * z);
    m.e[1] = 2.0f * x * y - 2.0f * z * w;
    m.e[2] = 2.0f * x * z + 2.0f * y * w;
    m.e[3] = 0.0f;
    m.e[4] = 2.0f * x * y + 2.0f * z * w;
    m.e[5] = 1.0f - (2.0f * z * z + 2.0f * x * x);
    m.e[6] = 2.0f * y * z - 2.0f * x * w;
    m.e[7] = 0.0f;
    m.e[8] = 2.0f * x * z - 2.0f * y * w;
    m.e[9] = 2.0f * y * z + 2.0f * x * w;
    m.e[10] = 1.0f - (2.0f * x * x + 2.0f * y * y);
    m.e[11] = 0.0f;
    m.e[12] = m.e[13] = m.e[14] = 0.0f;
    m.e[15] = 1.0f;
}

void gPosQuat2Matrix(const t_float3& position, const t_quat& rotation, t_float4x4& out)
{
    RotationBlock(rotation, out);
    // Has to come after RotationBlock, which zeroes these three elements.
    out.e[12] = position.x;
    out.e[13] = position.y;
    out.e[14] = position.z;
}

void gQuat2Matrix(const t_quat& rotation, t_float4x4& out)
{
    RotationBlock(rotation, out);
}

void gPosQuatScale2Matrix(const t_float3& position, const t_quat& rotation, const t_float3& scale,
                          t_float4x4& out)
{
    RotationBlock(rotation, out);
    const float s[3] = {scale.x, scale.y, scale.z};
    // Scaling columns applies the scale after the rotation for row vectors. With the position
    // scaled below as well, a point v ends as (v R + position) * scale; position.x = 3 and scale.x
    // = 2 give e[12] = 6.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            out.e[4 * r + c] *= s[c];
    out.e[12] = position.x * scale.x;
    out.e[13] = position.y * scale.y;
    out.e[14] = position.z * scale.z;
}

void gQuatSlerp(const t_quat& a, const t_quat& b0, float t, t_quat& out)
{
    t_quat b = b0;
    float d = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    // b and -b are the same rotation, so the flip makes the blend take the shorter arc.
    if (d < 0.0f)
    {
        b.x = -b.x;
        b.y = -b.y;
        b.z = -b.z;
        b.w = -b.w;
        d = -d;
    }
    float k0, k1;
    // Close to d = 1 the sine in the divisor nears 0, so linear weights take over; a d rounded
    // above 1 lands there too and never reaches acos. For d = 0 and t = 0.5 both weights are
    // 0.7071.
    if (1.0f - d > 0.00001f)
    {
        const float omega = std::acos(d);
        const float s = std::sin(omega);
        k0 = std::sin((1.0f - t) * omega) / s;
        k1 = std::sin(t * omega) / s;
    }
    else
    {
        k0 = 1.0f - t;
        k1 = t;
    }
    out.x = k0 * a.x + k1 * b.x;
    out.y = k0 * a.y + k1 * b.y;
    out.z = k0 * a.z + k1 * b.z;
    out.w = k0 * a.w + k1 * b.w;
}

void gMatrix2Quat(const t_float4x4& m, t_quat& out)
{
    const float* e = m.e;
    const float trace = e[0] + e[5] + e[10];
    // For a unit quaternion trace + 1 equals 4 w w, so a positive trace means |w| is above 0.5 and
    // the division by s below is well conditioned.
    if (trace > 0.0f)
    {
        float s = std::sqrt(trace + 1.0f);
        out.w = 0.5f * s;
        s = 0.5f / s;
        out.x = (e[6] - e[9]) * s;
        out.y = (e[8] - e[2]) * s;
        out.z = (e[1] - e[4]) * s;
        return;
    }
    static const int next[3] = {1, 2, 0};
    int i = 0;
    // Picks the largest diagonal element, so that the root is taken for the largest of x, y and z.
    // A half turn about x has the diagonal 1, -1, -1: i stays 0, s is 2 and out.x becomes 1.
    if (e[5] > e[0]) i = 1;
    if (e[10] > e[4 * i + i]) i = 2;
    const int j = next[i], k = next[j];
    auto at = [&](int r, int c) { return e[4 * r + c]; };
    float s = std::sqrt(at(i, i) - (at(j, j) + at(k, k)) + 1.0f);
    float q[3];
    q[i] = 0.5f * s;
    s = (s != 0.0f) ? 0.5f / s : 0.0f;
    out.w = (at(j, k) - at(k, j)) * s;
    q[j] = (at(i, j) + at(j, i)) * s;
    q[k] = (at(i, k) + at(k, i)) * s;
    out.x = q[0];
    out.y = q[1];
    out.z = q[2];
}

// Determinant of the 3x3 minor of m without row r and column c.
static float Minor3(const float* e, int r, int c)
{
    int rows[3], cols[3];
    for (int i = 0, n = 0; i < 4; ++i)
        if (i != r) rows[n++] = i;
    for (int i = 0, n = 0; i < 4; ++i)
        if (i != c) cols[n++] = i;
    auto a = [&](int i, int j) { return e[4 * rows[i] + cols[j]]; };
    return a(0, 0) * (a(1, 1) * a(2, 2) - a(1, 2) * a(2, 1)) -
           a(0, 1) * (a(1, 0) * a(2, 2) - a(1, 2) * a(2, 0)) +
           a(0, 2) * (a(1, 0) * a(2, 1) - a(1, 1) * a(2, 0));
}

t_float4x4 gInvMat(const t_float4x4& m)
{
    float cof[16];
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            cof[4 * r + c] = (((r + c) & 1) ? -1.0f : 1.0f) * Minor3(m.e, r, c);
    t_float4x4 adj;
    // The adjugate is the transposed cofactor matrix, hence the swapped indices.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            adj.e[4 * r + c] = cof[4 * c + r];
    const float det = m.e[0] * cof[0] + m.e[1] * cof[1] + m.e[2] * cof[2] + m.e[3] * cof[3];
    // Only an exact zero stops here; a tiny determinant is still divided by.
    if (det == 0.0f) return adj;
    const float inv = 1.0f / det;
    for (float& v : adj.e)
        v *= inv;
    return adj;
}

// Expects a and b of unit length, because gVectAngle works on their plain dot product.
void gVect2VectRotMat(const t_float3& a, const t_float3& b, t_float4x4& out)
{
    t_float3 axis = {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    gNormVect(axis);
    const float theta = gVectAngle(a, b);
    float s, c;
    // The half angle is negated because the rotation block turns row vectors by the conjugate. For
    // a = (1, 0, 0) and b = (0, 1, 0) this gives z = -0.7071 and e[1] = 1, so a times the matrix
    // is b.
    gSinCosf(-theta / 2.0f, s, c);
    const t_quat q = {axis.x * s, axis.y * s, axis.z * s, c};
    gQuat2Matrix(q, out);
}

void gSinCosf(float angle, float& s, float& c)
{
    s = std::sin(angle);
    c = std::cos(angle);
}

float gVectMagnitude(const t_float3& v)
{
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

void gNormVect(t_float3& v)
{
    const float k = 1.0f / gVectMagnitude(v);
    v.x *= k;
    v.y *= k;
    v.z *= k;
}

float gVectAngle(const t_float3& a, const t_float3& b)
{
    const float d = a.x * b.x + a.y * b.y + a.z * b.z;
    // The two limits keep a dot product that rounding pushed past +-1 out of the domain where acos
    // gives NaN.
    if (d <= -1.0f) return 3.1415927f;
    if (d >= 1.0f) return 0.0f;
    return std::acos(d);
}

t_quat gMultQuat(const t_quat& a, const t_quat& b)
{
    // Eight-multiplication form of the Hamilton product: four shared products, then sums.
    const float t0 = (a.z - a.y) * (b.y - b.z);
    const float t1 = (a.w + a.x) * (b.w + b.x);
    const float t2 = (a.w - a.x) * (b.y + b.z);
    const float t3 = (a.y + a.z) * (b.w - b.x);
    const float t4 = (a.z - a.x) * (b.x - b.y);
    const float t5 = (a.z + a.x) * (b.x + b.y);
    const float t6 = (a.w + a.y) * (b.w - b.z);
    const float t7 = (a.w - a.y) * (b.w + b.z);
    const float t8 = t5 + t6 + t7;
    const float t9 = 0.5f * (t4 + t8);
    return {t1 + t9 - t8, t2 + t9 - t7, t3 + t9 - t6, t0 + t9 - t5};
}

t_float3 gQuatRotate(const t_quat& q, const t_float3& v)
{
    // The vector travels as a quaternion with w = 0. A q that is not of unit length also scales
    // the result by its squared length.
    const t_quat p = {v.x, v.y, v.z, 0.0f};
    const t_quat conj = {-q.x, -q.y, -q.z, q.w};
    const t_quat r = gMultQuat(gMultQuat(q, p), conj);
    return {r.x, r.y, r.z};
}

// With row vectors the product applies a first, then b.
void gMultMat(t_float4x4& out, const t_float4x4& a, const t_float4x4& b)
{
    // Built in a temporary so that out may share storage with a or b.
    t_float4x4 r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
        {
            float s = 0.0f;
            for (int k = 0; k < 4; ++k)
                s += a.e[i * 4 + k] * b.e[k * 4 + j];
            r.e[i * 4 + j] = s;
        }
    out = r;
}
