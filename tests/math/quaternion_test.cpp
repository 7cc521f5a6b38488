/*
 * Checks the quaternion's product, matrix conversion and normalize. Components are numbered from 1
 * with the scalar part last, in slot 4, and a default-constructed quaternion is the identity.
 */
#include "math/quaternion.h"

#include <gtest/gtest.h>

#include <cmath>

using base_math::basematrix;
using base_math::basevector;
using base_math::quaternion;

TEST(Quaternion, IdentityIsNeutralAndMapsToIdentityMatrix) {
    const quaternion<float> id;
    EXPECT_EQ(id[4], 1.f);
    const quaternion<float> q(0.1f, -0.2f, 0.3f, 0.9f);
    EXPECT_TRUE((id * q) == q);
    EXPECT_TRUE((q * id) == q);
    basematrix<float, 4, 4> m = id.to_matrix();
    basematrix<float, 4, 4> expected;
    expected.identity();
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(m.data[i], expected.data[i]);
}

TEST(Quaternion, HamiltonProductOrder) {
    // i * j = k, j * i = -k
    const quaternion<float> i(1, 0, 0, 0), j(0, 1, 0, 0);
    EXPECT_TRUE((i * j) == (quaternion<float>(0, 0, 1, 0)));
    EXPECT_TRUE((j * i) == (quaternion<float>(0, 0, -1, 0)));
}

// The two conversions turn in opposite senses for the same angle: qm(0, 1) is +sin where
// axis_rotation has -sin. Mixing them needs a transpose.
TEST(Quaternion, ToMatrixIsTransposeOfAxisRotation) {
    const float theta = 0.6f;
    const auto q = quaternion<float>::from_axis_angle(basevector<float, 3>(0, 0, 1), theta);
    const auto qm = q.to_matrix();
    const auto am = basematrix<float, 4, 4>::axis_rotation(theta, 0, 0, 1);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(qm(r, c), am(c, r), 1e-6) << r << "," << c;
    EXPECT_NEAR(qm(0, 1), std::sin(theta), 1e-6);
}

TEST(Quaternion, NormalizeUsesAllFourComponents) {
    // Only the scalar part is set, so a length taken from the first three components would be
    // zero.
    quaternion<float> q(0, 0, 0, 2);
    q.normalize();
    EXPECT_EQ(q[4], 1.f);
}
