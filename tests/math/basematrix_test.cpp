/*
 * Checks the matrix template's storage, identity, transpose, product and axis rotation on small
 * matrices. Most comparisons are exact, because the inputs are values that float or double holds
 * without rounding. Only the sine and cosine entries allow a tolerance.
 */
#include "math/basematrix.h"

#include <gtest/gtest.h>

#include <cmath>

using base_math::basematrix;
using Mat4 = basematrix<float, 4, 4>;

namespace {
// Gives sixteen distinct values from -3 to 19.5, so a swapped or misplaced element shows up.
Mat4 sample() {
    Mat4 m;
    for (int i = 0; i < 16; ++i)
        m.data[i] = static_cast<float>(i * 1.5 - 3);
    return m;
}
void expectEqual(const Mat4& a, const Mat4& b) {
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(a.data[i], b.data[i]) << "element " << i;
}
}  // namespace

TEST(BaseMatrix, StorageIsRowMajorAndCopiesAreDeep) {
    basematrix<double, 2, 3> box{1, 2, 3, 4, 5, 6, 7};  // the seventh value is dropped
    EXPECT_EQ(box(0, 2), 3.0);
    EXPECT_EQ(box(1, 0), 4.0);
    EXPECT_EQ(box.count, 6u);
    basematrix<double, 2, 3> copy(box);
    copy(0, 0) = 42;
    EXPECT_EQ(box(0, 0), 1.0);
    basematrix<double, 2, 3> assigned;
    assigned = box;
    EXPECT_NE(assigned.data.get(), box.data.get());
    EXPECT_EQ(assigned(1, 2), 6.0);
}

TEST(BaseMatrix, IdentityOnNonSquare) {
    // Filled with nines so that identity() has to write the zeros as well as the ones.
    basematrix<double, 2, 3> m{9, 9, 9, 9, 9, 9};
    m.identity();
    const double expected[6] = {1, 0, 0, 0, 1, 0};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(m.data[i], expected[i]);
}

TEST(BaseMatrix, IdentityIsNeutralOnBothSidesAndTransposeSwaps) {
    Mat4 id;
    id.identity();
    const Mat4 m = sample();
    expectEqual(id * m, m);
    expectEqual(m * id, m);
    const Mat4 t = m.transpose();
    EXPECT_EQ(t(1, 3), m(3, 1));
    EXPECT_EQ(m(0, 0), sample()(0, 0));  // unchanged
}

// With column vectors, a * b scales first and then moves, so the 5 stays. In b * a the scale also
// acts on the translation: 2 * 5 = 10.
TEST(BaseMatrix, ProductUsesLeftOperandRows) {
    Mat4 a, b;
    a.identity();
    b.identity();
    a(0, 3) = 5;  // translation in x
    b(0, 0) = 2;  // scale in x
    const Mat4 ab = a * b;
    EXPECT_EQ(ab(0, 0), 2.f);
    EXPECT_EQ(ab(0, 3), 5.f);
    const Mat4 ba = b * a;
    EXPECT_EQ(ba(0, 3), 10.f);
}

// A zero axis gives the identity whatever the angle, and the axis length has no effect.
TEST(BaseMatrix, AxisRotation) {
    Mat4 id;
    id.identity();
    expectEqual(Mat4::axis_rotation(1.234f, 0, 0, 0), id);
    expectEqual(Mat4::axis_rotation(0.7f, 0, 0, 2), Mat4::axis_rotation(0.7f, 0, 0, 1));

    const float theta = 0.5f;
    const Mat4 rz = Mat4::axis_rotation(theta, 0, 0, 1);
    EXPECT_FLOAT_EQ(rz(0, 0), std::cos(theta));
    EXPECT_FLOAT_EQ(rz(0, 1), -std::sin(theta));
    EXPECT_FLOAT_EQ(rz(1, 0), std::sin(theta));
    EXPECT_EQ(rz(3, 3), 1.f);
    EXPECT_EQ(rz(0, 3), 0.f);
}
