/*
 * Checks the vector template: component access, normalize and the arithmetic operators. Components
 * are numbered from 1, so an index taken from ordinary zero-based code reads the wrong slot.
 */
#include "math/basevector.h"

#include <gtest/gtest.h>

#include <cmath>

using base_math::basevector;

TEST(BaseVector, ComponentsAreOneBasedAndSlotZeroStaysZero) {
    basevector<double, 3> v(1.0, 2.0, 3.0);
    EXPECT_EQ(v[0], 0.0);
    EXPECT_EQ(v[1], 1.0);
    EXPECT_EQ(v.z(), 3.0);
    basevector<double, 3> copy(v);
    EXPECT_EQ(copy[0], 0.0);
    EXPECT_TRUE(copy == v);
}

TEST(BaseVector, NormalizeLeavesShortVectorsUnchanged) {
    struct Case {
        const char* name;
        basevector<double, 3> in;
        bool scaled;
    };
    // The length must be greater than 1e-4 for scaling; a length of exactly 1e-4 is left alone.
    // The third case has length 5e-5, from 3e-5 and 4e-5.
    const Case cases[] = {
        {"zero", {0, 0, 0}, false},
        {"exactly 1e-4", {0, 0, 1e-4}, false},
        {"below threshold", {3e-5, 4e-5, 0}, false},
        {"just above", {0, 0, 1.0001e-4}, true},
        {"3-4-5", {3, 4, 0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        basevector<double, 3> v = c.in;
        v.normalize();
        if (c.scaled) {
            EXPECT_NEAR(v.length(), 1.0, 1e-15);
        } else {
            EXPECT_TRUE(v == c.in);
        }
    }
}

TEST(BaseVector, NormalizeReturnsTheSameObjectForChaining) {
    basevector<float, 3> v(0.f, 3.f, 4.f);
    basevector<float, 3>& r = v.normalize();
    EXPECT_EQ(&r, &v);
    // normalize() returns a reference to the temporary, which dies at the end of this statement,
    // so the result is copied into out.
    basevector<float, 3> out = basevector<float, 3>(0.f, 0.f, 2.f).normalize();
    EXPECT_EQ(out[3], 1.f);
}

TEST(BaseVector, FloatNormalizeScalesInDoublePrecision) {
    basevector<float, 3> v(1.f, 1.f, 1.f);
    v.normalize();
    // The root is taken in float but the reciprocal in double; rounding to float earlier could
    // change the last bit.
    const double inv = 1.0 / static_cast<double>(std::sqrt(3.f));
    EXPECT_EQ(v[1], static_cast<float>(1.0 * inv));
}

TEST(BaseVector, DotCrossAndArithmetic) {
    basevector<double, 3> a(1, 2, 3), b(4, 5, 6);
    EXPECT_EQ(dot(a, b), 32.0);
    EXPECT_TRUE(cross(a, b) == (basevector<double, 3>(-3, 6, -3)));
    EXPECT_TRUE((a + b) == (basevector<double, 3>(5, 7, 9)));
    EXPECT_TRUE((b - a) == (basevector<double, 3>(3, 3, 3)));
    EXPECT_TRUE((a * 2.0) == (basevector<double, 3>(2, 4, 6)));
    EXPECT_DOUBLE_EQ((basevector<double, 3>(2, 3, 6).length()), 7.0);
}
