/*
 * Checks the evaluation of NURBS surfaces, from single basis functions up to the triangulated
 * grid. basisFunction is held against a plain recursion, while tessellate is tested on small
 * surfaces whose positions can be worked out by hand. The fields degree_u and degree_v hold the
 * order, which is the polynomial degree plus one, so n control points need n + order knots in a
 * direction. The last test breaks one condition at a time and expects no grid and a matching
 * reason.
 */
#include "io/nurbs_tessellation.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <random>

namespace velmora {

namespace {

// The Cox-de Boor recursion written out literally, as the reference for basisFunction.
double recursiveBasis(int i, int p, double x, const std::vector<double>& U) {
    // The span is half open, so a knot belongs to the span that starts there and neighbouring
    // functions never both count it. A span between two equal knots is empty and gives 0.
    if (p == 0)
        return (U[i] <= x && x < U[i + 1]) ? 1.0 : 0.0;
    double left = 0.0;
    // Repeated knots make this width zero; the term then counts as 0 instead of dividing by it.
    // The right-hand term has the same guard.
    if (U[i + p] - U[i] > 1e-14)
        left = recursiveBasis(i, p - 1, x, U) * (x - U[i]) / (U[i + p] - U[i]);
    double right = 0.0;
    // This term divides before it multiplies, the left one multiplies first. Rounding depends on
    // that order, and the test compares bits, so rearranging either expression can break it.
    if (U[i + p + 1] - U[i + 1] > 1e-14)
        right = (U[i + p + 1] - x) / (U[i + p + 1] - U[i + 1]) * recursiveBasis(i + 1, p - 1, x, U);
    return right + left;
}

// A surface with order k in both directions, n x n control points (i, j, 0) of weight 1 and
// the given knot vector in both directions.
nurbsSurface gridSurface(int k, int n, const std::vector<double>& knots) {
    nurbsSurface s;
    s.degree_u = s.degree_v = k;
    s.num_ctrl_pts_u = s.num_ctrl_pts_v = n;
    s.knots_u = s.knots_v = knots;
    // The v index runs fastest: control point (i, j) is stored at i * n + j.
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            base_math::basevector<double, 4> p;
            p[1] = i;
            // p[3] is not set here; the tests that expect a flat surface rely on it starting at 0.
            p[2] = j;
            p[4] = 1.0;
            s.control_points.push_back(p);
        }
    return s;
}

}  // namespace

TEST(NurbsTessellation, BasisFunctionMatchesTheRecursionBitForBit) {
    std::mt19937 random(12345);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int trial = 0; trial < 200; ++trial) {
        SCOPED_TRACE(trial);
        // Sorted knots with repeats, occasionally a shuffled (unsorted) vector.
        std::vector<double> knots(12);
        // Knots fall on the seven values 0, 0.25 up to 1.5, so twelve of them must contain
        // repeats.
        for (double& k : knots)
            k = std::round(unit(random) * 6.0) / 4.0;
        if (trial % 5 != 0)
            std::sort(knots.begin(), knots.end());
        for (int p = 0; p <= 6; ++p) {
            // The recursion reads knots up to index i + p + 1, which has to stay inside the
            // vector.
            for (int i = 0; i + p + 1 < static_cast<int>(knots.size()); ++i) {
                // The samples include exact knots, where the half-open spans decide the result,
                // and points below and above the knot range.
                for (double x : {unit(random) * 1.6 - 0.05, knots[i], knots[i + p], 0.75, -1.0}) {
                    const double expected = recursiveBasis(i, p, x, knots);
                    const double actual = basisFunction(i, p, x, knots);
                    ASSERT_EQ(std::bit_cast<std::uint64_t>(actual),
                              std::bit_cast<std::uint64_t>(expected))
                        << "i " << i << " p " << p << " x " << x;
                }
            }
        }
    }
}

TEST(NurbsTessellation, BasisFunctionOutsideItsKnotsIsZero) {
    // Function 0 of degree 1 uses knots 0, 0, 1. Its left term has zero width, and the right one
    // gives (1 - 0.5) / 1 = 0.5. The last two calls would need a knot at index 4, one past the
    // end.
    const std::vector<double> knots{0, 0, 1, 1};
    EXPECT_EQ(basisFunction(0, 1, 0.5, knots), 0.5);
    EXPECT_EQ(basisFunction(-1, 1, 0.5, knots), 0.0);
    EXPECT_EQ(basisFunction(0, -1, 0.5, knots), 0.0);
    EXPECT_EQ(basisFunction(2, 1, 0.5, knots), 0.0);
    EXPECT_EQ(basisFunction(0, 3, 0.5, knots), 0.0);
}

TEST(NurbsTessellation, HighDegreeStaysFastAndSumsToOne) {
    // Order 60: the recursion would need about 2^59 calls per value.
    const int k = 60, n = 64;
    std::vector<double> knots;
    for (int i = 0; i < k; ++i)
        knots.push_back(0.0);
    // With 60 zeros before and 60 end knots after, these four inner knots make 124, exactly n + k.
    for (int i = 1; i <= n - k; ++i)
        knots.push_back(i);
    for (int i = 0; i < k; ++i)
        knots.push_back(n - k + 1);
    nurbsSurface s = gridSurface(k, n, knots);
    // All control points coincide, so any weighted mean of them is (1, 1, 2) and a deviation can
    // only come from the evaluation.
    for (auto& p : s.control_points)
        p[1] = p[2] = 1.0, p[3] = 2.0;
    const auto grid = tessellate(s);
    ASSERT_TRUE(grid);
    for (const auto& p : grid->positions) {
        EXPECT_NEAR(p[1], 1.0, 1e-9);
        EXPECT_NEAR(p[3], 2.0, 1e-9);
    }
}

TEST(NurbsTessellation, SamplesCoverTheParameterRange) {
    // Order 2 (linear basis), range [0, 0.5]: control points with index 2 are never reached.
    const nurbsSurface s = gridSurface(2, 3, {0, 0, 0.5, 1, 1});
    const auto grid = tessellate(s);
    ASSERT_TRUE(grid);
    ASSERT_EQ(grid->positions.size(), 256u);
    for (int i = 0; i < 16; ++i)
        for (int j = 0; j < 16; ++j) {
            SCOPED_TRACE(::testing::Message() << "sample " << i << ", " << j);
            // Samples are stored with u as the outer index, 16 per row. Sample 3 lies at parameter
            // 0.5 * 3 / 15 = 0.1, a fifth of the way from control point 0 to 1, hence 3 / 15. The
            // last sample is expected just inside the end of the range.
            const auto& p = grid->positions[16 * i + j];
            EXPECT_NEAR(p[1], i < 15 ? i / 15.0 : 0.999999, 1e-12);
            EXPECT_NEAR(p[2], j < 15 ? j / 15.0 : 0.999999, 1e-12);
            EXPECT_EQ(p[3], 0.0);
            // evaluatePoint takes fractions of the range from 0 to 1, not knot values, and must
            // agree with the grid exactly.
            const auto direct = evaluatePoint(s, i / 15.0, j / 15.0);
            EXPECT_EQ(direct[1], p[1]);
            EXPECT_EQ(direct[2], p[2]);
        }
}

TEST(NurbsTessellation, EmptyRangeGivesTheFirstControlPointEverywhere) {
    // The range ends at the knot with index 4 - 2 - 1 = 1, which is 0 and equals its start.
    nurbsSurface s = gridSurface(2, 2, {0, 0, 1, 1});
    s.control_points[0][1] = 0.25;
    s.control_points[0][3] = -3.0;
    const auto grid = tessellate(s);
    ASSERT_TRUE(grid);
    for (const auto& p : grid->positions) {
        EXPECT_EQ(p[1], 0.25);
        EXPECT_EQ(p[2], 0.0);
        EXPECT_EQ(p[3], -3.0);
    }
}

TEST(NurbsTessellation, TriangleListIsFixed) {
    const auto grid = tessellate(gridSurface(2, 3, {0, 0, 0.5, 1, 1}));
    ASSERT_TRUE(grid);
    const auto& t = grid->triangles;
    // 15 x 15 cells with two triangles of three indices each make 1350. Cell 0 has the corners 0,
    // 16, 17 and 1 and is split along the diagonal from 0 to 17.
    ASSERT_EQ(t.size(), 1350u);
    EXPECT_EQ(std::vector<std::int32_t>(t.begin(), t.begin() + 6),
              (std::vector<std::int32_t>{0, 16, 17, 0, 17, 1}));
    EXPECT_EQ(std::vector<std::int32_t>(t.end() - 6, t.end()),
              (std::vector<std::int32_t>{238, 254, 255, 238, 255, 239}));
}

TEST(NurbsTessellation, WeightsAreRational) {
    // A quarter circle of radius 1 in u (order 3, weights 1, sqrt(1/2), 1), extruded in v.
    nurbsSurface s;
    s.degree_u = 3;
    s.degree_v = 2;
    s.num_ctrl_pts_u = 3;
    s.num_ctrl_pts_v = 2;
    // The range ends at U[m - k - 1], so each vector carries one knot more than a clamped one.
    s.knots_u = {0, 0, 0, 1, 1, 1, 1};
    s.knots_v = {0, 0, 1, 1, 1};
    // Each row holds x, y and the weight.
    const double corners[3][3] = {{1, 0, 1}, {1, 1, std::sqrt(0.5)}, {0, 1, 1}};
    for (const auto& c : corners)
        for (double z : {0.0, 1.0}) {
            base_math::basevector<double, 4> p;
            p[1] = c[0];
            p[2] = c[1];
            p[3] = z;
            p[4] = c[2];
            s.control_points.push_back(p);
        }
    s.control_points.push_back(s.control_points[0]);  // extra points are ignored
    // If this point were used, its x of 1e9 would throw samples far off the circle.
    s.control_points.back()[1] = 1e9;
    const auto grid = tessellate(s);
    ASSERT_TRUE(grid);
    // The division by the summed weights makes the arc exact. At u = 0.5, x is 0.6036 / 0.8536 =
    // 0.7071 and so is y, which gives radius 1; with equal weights both would be 0.75 and the
    // radius 1.06.
    for (const auto& p : grid->positions)
        EXPECT_NEAR(std::hypot(p[1], p[2]), 1.0, 1e-12);

    // Doubling every weight changes no position.
    nurbsSurface doubled = s;
    for (auto& p : doubled.control_points)
        p[4] *= 2.0;
    const auto again = tessellate(doubled);
    ASSERT_TRUE(again);
    for (std::size_t k = 0; k < grid->positions.size(); ++k)
        EXPECT_TRUE(grid->positions[k] == again->positions[k]) << "sample " << k;
}

TEST(NurbsTessellation, SurfacesThatCannotBeEvaluatedYieldNothing) {
    const nurbsSurface good = gridSurface(2, 3, {0, 0, 0.5, 1, 1});
    struct row {
        const char* name;
        void (*change)(nurbsSurface&);
        skipReason reason;
    };
    // The good surface has exactly 3 + 2 = 5 knots, so removing one is already too few. With the
    // huge count, adding the order in 32 bits would overflow.
    const row rows[] = {
        {"order 0", [](nurbsSurface& s) { s.degree_u = 0; }, skipReason::surfaceDegreeBelowOne},
        {"negative order", [](nurbsSurface& s) { s.degree_v = -1; },
         skipReason::surfaceDegreeBelowOne},
        {"no points along v", [](nurbsSurface& s) { s.num_ctrl_pts_v = 0; },
         skipReason::surfaceNoControlPoints},
        {"one knot short", [](nurbsSurface& s) { s.knots_u.pop_back(); },
         skipReason::surfaceTooFewKnots},
        {"no knots", [](nurbsSurface& s) { s.knots_v.clear(); }, skipReason::surfaceTooFewKnots},
        {"huge count", [](nurbsSurface& s) { s.num_ctrl_pts_u = 0x7FFFFFFF; },
         skipReason::surfaceTooFewKnots},
        {"one control point short", [](nurbsSurface& s) { s.control_points.pop_back(); },
         skipReason::surfaceTooFewControlPoints},
        {"order above the limit",
         [](nurbsSurface& s) {
             // Five knots would also be too few for this order, so the vector is lengthened to
             // leave the order as the reason.
             s.degree_u = maxSurfaceOrder + 1;
             s.knots_u.assign(200, 0.0);
         },
         skipReason::surfaceTooLarge},
        {"zero weights",
         [](nurbsSurface& s) {
             for (auto& p : s.control_points)
                 p[4] = 0.0;
         },
         skipReason::surfaceWeightZeroOrNotFinite},
        {"infinite weight", [](nurbsSurface& s) { s.control_points[0][4] = INFINITY; },
         skipReason::surfaceWeightZeroOrNotFinite},
        {"NaN knot", [](nurbsSurface& s) { s.knots_u[2] = NAN; },
         skipReason::surfaceWeightZeroOrNotFinite},
    };
    // The unchanged surface must succeed, or the failures below would prove nothing about the
    // changes.
    ASSERT_TRUE(tessellate(good));
    for (const row& c : rows) {
        SCOPED_TRACE(c.name);
        nurbsSurface s = good;
        c.change(s);
        // No row expects this start value, so a reason that is not written fails the comparison.
        skipReason reason = skipReason::faceTooFewReferences;
        EXPECT_FALSE(tessellate(s, &reason));
        EXPECT_EQ(reason, c.reason);
    }
    nurbsSurface broken = good;
    broken.knots_u.clear();
    // evaluatePoint has no way to report a reason; it answers with NaN.
    EXPECT_TRUE(std::isnan(evaluatePoint(broken, 0.5, 0.5)[1]));
}

}  // namespace velmora
