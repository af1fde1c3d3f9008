// Single-precision math for the character system: vectors, quaternions and row-vector matrices.
#pragma once

#include <cstdint>

// Three floats: a point, a direction or a scale.
struct t_float3
{
    float x, y, z;
};

// A rotation quaternion; w is the scalar part.
struct t_quat
{
    float x, y, z, w;
};

// Sixteen floats row by row, acting on row vectors (translation in e[12..14]).
struct alignas(16) t_float4x4
{
    float e[16];
};

// Fills out with the rotation block of rotation and the translation position.
void gPosQuat2Matrix(const t_float3& position, const t_quat& rotation, t_float4x4& out);
// Fills out with the rotation block of rotation and no translation.
void gQuat2Matrix(const t_quat& rotation, t_float4x4& out);
// Rotation block with its columns scaled, and the position scaled, into out.
void gPosQuatScale2Matrix(const t_float3& position, const t_quat& rotation, const t_float3& scale,
                          t_float4x4& out);
// Spherical interpolation from a to b at t (b negated when a.b < 0); the result is not normalised.
void gQuatSlerp(const t_quat& a, const t_quat& b, float t, t_quat& out);
// Quaternion of the upper 3x3 block by the trace method (the conjugate of what built the matrix).
void gMatrix2Quat(const t_float4x4& m, t_quat& out);
// Cofactor inverse; a singular matrix gives its undivided adjugate.
t_float4x4 gInvMat(const t_float4x4& m);
// Rotation matrix built from the angle and axis between a and b.
void gVect2VectRotMat(const t_float3& a, const t_float3& b, t_float4x4& out);
// Sine and cosine of an angle in radians.
void gSinCosf(float angle, float& s, float& c);
// Length of a vector.
float gVectMagnitude(const t_float3& v);
// Scales v to unit length in place (a zero vector becomes non-finite).
void gNormVect(t_float3& v);
// Angle in radians from the plain dot product of a and b, clamped to [0, pi].
float gVectAngle(const t_float3& a, const t_float3& b);
// Hamilton product a b of two quaternions (x, y, z, w).
t_quat gMultQuat(const t_quat& a, const t_quat& b);
// v rotated by q as q (v, 0) q*, q* being q with x, y and z negated.
t_float3 gQuatRotate(const t_quat& q, const t_float3& v);
// Row-major 4x4 product: out[i][j] = sum over k of a[i][k] b[k][j]; out may be a or b.
void gMultMat(t_float4x4& out, const t_float4x4& a, const t_float4x4& b);
