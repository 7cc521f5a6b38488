// Robust range, percentiles and histogram on small tables of values, degenerate ones included.
#include "color/scalar_statistics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numeric>

namespace velmora {
namespace {

// Checks the numeric steps that turn a vertex quantity into a colour position. Values are
// summarised into counts and percentiles, the summary gives a display range, and that range then
// bins values or places one of them between 0 and 1. The inputs mix in NaN and infinities, which
// must be counted apart and never shift a percentile, and ranges of zero width, which must not end
// in a division by zero.
const double nan = std::numeric_limits<double>::quiet_NaN();
const double inf = std::numeric_limits<double>::infinity();

// 0, 1, ..., 100 shuffled by a stride, with a few non-finite values among them.
std::vector<double> ramp() {
    std::vector<double> v;
    // 101 is prime, so i * 37 modulo 101 hits each of 0 to 100 exactly once, out of order.
    // Percentiles are then whole numbers: the 2nd sits at rank 0.02 * 100 = 2.
    for (int i = 0; i <= 100; ++i)
        v.push_back((i * 37) % 101);
    v.insert(v.begin() + 10, nan);
    v.push_back(inf);
    v.push_back(-inf);
    return v;
}

TEST(ScalarStatistics, RobustRangeTable) {
    struct row {
        const char* name;
        std::vector<double> values;
        bool symmetric;
        double lo, hi;
        std::size_t finite, nonFinite;
    };
    const row rows[] = {
        {"empty", {}, false, 0.0, 0.0, 0, 0},
        {"all NaN", {nan, nan, nan}, true, 0.0, 0.0, 0, 3},
        {"only infinities", {inf, -inf}, false, 0.0, 0.0, 0, 2},
        {"one value", {3.0}, false, 3.0, 3.0, 1, 0},
        {"one value, symmetric", {-3.0}, true, -3.0, 3.0, 1, 0},
        {"all equal", {2.5, 2.5, 2.5, 2.5}, false, 2.5, 2.5, 4, 0},
        {"all zero, symmetric", {0.0, 0.0}, true, 0.0, 0.0, 2, 0},
        {"ramp: 2nd to 98th percentile", ramp(), false, 2.0, 98.0, 101, 3},
        {"ramp, symmetric about 0", ramp(), true, -98.0, 98.0, 101, 3},
        // One outlier among 100 values moves neither percentile much.
        {"outlier ignored",
         [] {
             // Sorted, this is -1, ninety-eight ones, 1e9. The percentile ranks 0.02 * 99 = 1.98
             // and 97.02 both fall among the ones, so the expected -1 comes from mirroring 1 about
             // zero, not from v[0].
             std::vector<double> v(100, 1.0);
             v[0] = -1.0;
             v[1] = 1e9;
             return v;
         }(),
         true, -1.0, 1.0, 100, 0},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        const valueSummary s = summarizeValues(r.values);
        EXPECT_EQ(s.finite, r.finite);
        EXPECT_EQ(s.nonFinite, r.nonFinite);
        const valueRange range = robustRange(s, r.symmetric);
        // A NaN bound would fail this comparison, so inputs without finite values must really
        // yield 0.
        EXPECT_DOUBLE_EQ(range.lo, r.lo);
        EXPECT_DOUBLE_EQ(range.hi, r.hi);
    }
}

TEST(ScalarStatistics, PercentilesInterpolateBetweenSortedValues) {
    const valueSummary s = summarizeValues({4.0, nan, 0.0, 1.0, 3.0, 2.0});
    EXPECT_EQ(s.min, 0.0);
    EXPECT_EQ(s.max, 4.0);
    EXPECT_DOUBLE_EQ(s.median, 2.0);
    EXPECT_DOUBLE_EQ(s.p2, 0.08);  // 0.02 * 4 of the way from 0 to 1
    EXPECT_DOUBLE_EQ(s.p98, 3.92);
    EXPECT_EQ(s.nonFinite, 1u);
}

TEST(ScalarStatistics, HistogramCountsEveryValueOnce) {
    const std::vector<double> values = {-5.0, 0.0, 0.5, 0.999, 1.0, 7.0, nan, inf};
    const valueHistogram h = histogramOf(values, {0.0, 1.0});
    EXPECT_EQ(h.below, 1u);
    EXPECT_EQ(h.above, 1u);
    EXPECT_EQ(h.nonFinite, 2u);
    EXPECT_EQ(h.bins[0], 1u);
    // With 64 bins over 0 to 1, 0.5 * 64 = 32 starts the upper half.
    EXPECT_EQ(h.bins[32], 1u);
    EXPECT_EQ(h.bins[63], 2u);  // 0.999 and the upper end itself
    EXPECT_EQ(std::accumulate(h.bins.begin(), h.bins.end(), std::size_t{0}), 4u);

    // A range of zero width: the equal values in the middle bin, the rest beside it.
    const valueHistogram flat = histogramOf({2.0, 2.0, 1.0, 3.0}, {2.0, 2.0});
    // Dividing by the width is impossible here, so equality with the bound decides.
    EXPECT_EQ(flat.bins[valueHistogram::kBins / 2], 2u);
    EXPECT_EQ(flat.below, 1u);
    EXPECT_EQ(flat.above, 1u);
}

TEST(ScalarStatistics, ScalePositionClampsAndCentresAZeroWidthRange) {
    struct row {
        const char* name;
        double value, lo, hi, position;
    };
    const row rows[] = {
        {"inside", 0.25, 0.0, 1.0, 0.25},          {"below clamps", -3.0, 0.0, 1.0, 0.0},
        {"above clamps", 30.0, -1.0, 1.0, 1.0},    {"zero width", 5.0, 2.0, 2.0, 0.5},
        {"symmetric centre", 0.0, -4.0, 4.0, 0.5},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        // For the zero width row the centre wins over clamping: 5 lies above 2, yet gives 0.5, not
        // 1.
        EXPECT_DOUBLE_EQ(scalePosition(r.value, {r.lo, r.hi}), r.position);
    }
}

}  // namespace
}  // namespace velmora
