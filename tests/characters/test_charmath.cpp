// Character math against known values.
#include <gtest/gtest.h>

#include <cmath>

#include "characters/CharMath.h"

namespace
{

TEST(CharMath, PosQuatIdentityWithTranslation)
{
    t_float4x4 m;
    gPosQuat2Matrix({1, 2, 3}, {0, 0, 0, 1}, m);
    const float want[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1, 2, 3, 1};
    for (int i = 0; i < 16; ++i)
        EXPECT_FLOAT_EQ(m.e[i], want[i]) << i;
}

TEST(CharMath, RotationBlockIsNotTransposed)
{
    const float w = std::sqrt(0.86f);
    t_float4x4 m;
    gPosQuat2Matrix({0, 0, 0}, {0.1f, 0.2f, 0.3f, w}, m);
    EXPECT_NEAR(m.e[1], 2 * 0.1 * 0.2 - 2 * 0.3 * w, 1e-6);
    EXPECT_NEAR(m.e[1], -0.5164, 1e-4);
    EXPECT_NEAR(m.e[4], 0.5964, 1e-4);
    EXPECT_NEAR(m.e[0], 1 - (2 * 0.04 + 2 * 0.09), 1e-6);
    EXPECT_NEAR(m.e[9], 2 * 0.2 * 0.3 + 2 * 0.1 * w, 1e-6);
    EXPECT_FLOAT_EQ(m.e[15], 1.0f);
}

TEST(CharMath, RowVectorsRotateByTheConjugate)
{
    // (0, 0, sin 45, cos 45) applied to the row vector (1, 0, 0) gives (0, -1, 0).
    const float s = std::sqrt(0.5f);
    t_float4x4 m;
    gQuat2Matrix({0, 0, s, s}, m);
    const float x = 1 * m.e[0], y = 1 * m.e[1], z = 1 * m.e[2];
    EXPECT_NEAR(x, 0, 1e-6);
    EXPECT_NEAR(y, -1, 1e-6);
    EXPECT_NEAR(z, 0, 1e-6);
}

TEST(CharMath, MatrixProductComposesQuaternions)
{
    // Bone matrices chain rotations by multiplying their blocks: R(a) R(b) must be the block of the
    // Hamilton product a b, for known rotations and for arbitrary unit ones.
    auto mul = [](const t_quat& a, const t_quat& b)
    {
        return t_quat{
            a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
    };
    auto unit = [](float x, float y, float z, float w)
    {
        const float n = std::sqrt(x * x + y * y + z * z + w * w);
        return t_quat{x / n, y / n, z / n, w / n};
    };
    const float s = std::sqrt(0.5f);
    const struct
    {
        t_quat a, b;
    } cases[] = {
        {{0, 0, s, s}, {s, 0, 0, s}}, // 90 degrees about z, then about x
        {{0, s, 0, s}, {0, s, 0, s}}, // two quarter turns about y: a half turn
        {unit(0.1f, 0.2f, 0.3f, 0.9f), unit(-0.4f, 0.5f, 0.1f, 0.7f)},
        {unit(0.7f, -0.1f, 0.2f, -0.3f), unit(0.0f, 0.9f, -0.4f, 0.1f)},
    };
    for (const auto& c : cases)
    {
        t_float4x4 ma, mb, mab;
        gQuat2Matrix(c.a, ma);
        gQuat2Matrix(c.b, mb);
        gQuat2Matrix(mul(c.a, c.b), mab);
        for (int r = 0; r < 3; ++r)
            for (int col = 0; col < 3; ++col)
            {
                float v = 0;
                for (int k = 0; k < 3; ++k)
                    v += ma.e[4 * r + k] * mb.e[4 * k + col];
                EXPECT_NEAR(v, mab.e[4 * r + col], 1e-5) << r << "," << col;
            }
    }
    // The known case: a quarter turn about y twice maps the row vector (1, 0, 0) to (-1, 0, 0).
    t_float4x4 half;
    gQuat2Matrix(mul({0, s, 0, s}, {0, s, 0, s}), half);
    EXPECT_NEAR(half.e[0], -1, 1e-6);
    EXPECT_NEAR(half.e[1], 0, 1e-6);
    EXPECT_NEAR(half.e[2], 0, 1e-6);
}

TEST(CharMath, PosQuatScaleScalesColumnsAndTranslation)
{
    t_float4x4 m;
    gPosQuatScale2Matrix({1, 2, 3}, {0, 0, 0, 1}, {2, 3, 4}, m);
    EXPECT_FLOAT_EQ(m.e[0], 2);
    EXPECT_FLOAT_EQ(m.e[5], 3);
    EXPECT_FLOAT_EQ(m.e[10], 4);
    EXPECT_FLOAT_EQ(m.e[12], 2);
    EXPECT_FLOAT_EQ(m.e[13], 6);
    EXPECT_FLOAT_EQ(m.e[14], 12);
}

TEST(CharMath, SlerpEndpointsSignFlipAndLinearFallback)
{
    const float s = std::sqrt(0.5f);
    const t_quat a = {0, 0, 0, 1}, b = {0, s, 0, s};
    t_quat q;
    gQuatSlerp(a, b, 0, q);
    EXPECT_NEAR(q.w, 1, 1e-6);
    gQuatSlerp(a, b, 1, q);
    EXPECT_NEAR(q.y, s, 1e-6);
    EXPECT_NEAR(q.w, s, 1e-6);
    // Halfway is a 45-degree turn about y.
    gQuatSlerp(a, b, 0.5f, q);
    EXPECT_NEAR(q.y, std::sin(M_PI / 8), 1e-5);
    EXPECT_NEAR(q.w, std::cos(M_PI / 8), 1e-5);
    // A negative dot product takes the other sign of b.
    const t_quat nb = {0, -s, 0, -s};
    gQuatSlerp(a, nb, 1, q);
    EXPECT_NEAR(q.y, s, 1e-6);
    EXPECT_NEAR(q.w, s, 1e-6);
    // q and -q: 1 - d = 0, blended linearly back to q.
    const t_quat p = {0.5f, 0.5f, 0.5f, 0.5f}, np = {-0.5f, -0.5f, -0.5f, -0.5f};
    gQuatSlerp(p, np, 0.3f, q);
    EXPECT_NEAR(q.x, 0.5, 1e-6);
    EXPECT_NEAR(q.w, 0.5, 1e-6);
    // Nearly equal quaternions blend linearly without renormalising.
    const t_quat c = {0, 0, 0, 1}, d = {0.002f, 0, 0, 0.999998f};
    gQuatSlerp(c, d, 0.5f, q);
    EXPECT_FLOAT_EQ(q.x, 0.001f);
    EXPECT_FLOAT_EQ(q.w, 0.5f * 1 + 0.5f * 0.999998f);
}

TEST(CharMath, InverseOfScaleTranslateAndSingularAdjugate)
{
    t_float4x4 m = {{2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 4, 0, 1, 2, 3, 1}};
    const t_float4x4 r = gInvMat(m);
    EXPECT_NEAR(r.e[0], 0.5, 1e-6);
    EXPECT_NEAR(r.e[5], 0.3333333, 1e-6);
    EXPECT_NEAR(r.e[10], 0.25, 1e-6);
    EXPECT_NEAR(r.e[15], 1, 1e-6);
    EXPECT_NEAR(r.e[12], -0.5, 1e-6);
    EXPECT_NEAR(r.e[13], -0.6666667, 1e-6);
    EXPECT_NEAR(r.e[14], -0.75, 1e-6);
    // Singular: diagonal (1, 1, 0, 1); its adjugate has zeros except e10 = 1.
    t_float4x4 s = {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}};
    const t_float4x4 a = gInvMat(s);
    for (int i = 0; i < 16; ++i)
        EXPECT_FLOAT_EQ(a.e[i], i == 10 ? 1.0f : 0.0f) << i;
}

TEST(CharMath, Matrix2QuatReturnsTheConjugate)
{
    const t_quat q = {0.1f, 0.2f, 0.3f, std::sqrt(0.86f)};
    t_float4x4 m;
    gQuat2Matrix(q, m);
    t_quat r;
    gMatrix2Quat(m, r);
    EXPECT_NEAR(r.x, -q.x, 1e-5);
    EXPECT_NEAR(r.y, -q.y, 1e-5);
    EXPECT_NEAR(r.z, -q.z, 1e-5);
    EXPECT_NEAR(r.w, q.w, 1e-5);
    // Negative trace branch: a half turn about x.
    gQuat2Matrix({1, 0, 0, 0}, m);
    gMatrix2Quat(m, r);
    EXPECT_NEAR(std::fabs(r.x), 1, 1e-5);
    EXPECT_NEAR(r.w, 0, 1e-5);
}

TEST(CharMath, VectorHelpers)
{
    EXPECT_FLOAT_EQ(gVectAngle({2, 0, 0}, {1, 0, 0}), 0.0f);
    EXPECT_FLOAT_EQ(gVectAngle({1, 0, 0}, {-1, 0, 0}), 3.1415927f);
    EXPECT_NEAR(gVectAngle({1, 0, 0}, {0, 1, 0}), M_PI / 2, 1e-6);
    EXPECT_FLOAT_EQ(gVectMagnitude({3, 4, 0}), 5.0f);
    t_float3 v = {0, 3, 4};
    gNormVect(v);
    EXPECT_FLOAT_EQ(v.y, 0.6f);
    EXPECT_FLOAT_EQ(v.z, 0.8f);
    float s, c;
    gSinCosf(0.5f, s, c);
    EXPECT_FLOAT_EQ(s, std::sin(0.5f));
    EXPECT_FLOAT_EQ(c, std::cos(0.5f));
    // x onto y: the matrix maps the row vector (1, 0, 0) onto (0, 1, 0).
    t_float4x4 m;
    gVect2VectRotMat({1, 0, 0}, {0, 1, 0}, m);
    EXPECT_NEAR(m.e[0], 0, 1e-6);
    EXPECT_NEAR(m.e[1], 1, 1e-6);
    EXPECT_NEAR(m.e[2], 0, 1e-6);
}

} // namespace
