// Order statistics, robust display range and histogram of one scalar per vertex, for the
// continuous colour maps, their colour bar and `velmora-cli curvature --stats`.
//
// Only finite values take part; NaN and +-inf are counted apart (`nonFinite`), never
// dropped silently. Percentiles interpolate linearly between the sorted values (the value
// at p is x[p (n - 1)]), so p2 of one value is that value.
#pragma once

#include <array>
#include <cstddef>
#include <vector>

namespace velmora {

struct valueRange {
    double lo = 0.0;
    double hi = 0.0;
};

struct valueSummary {
    // All zero when there is no finite value (`finite` says so).
    double min = 0.0, p2 = 0.0, median = 0.0, p98 = 0.0, max = 0.0;
    std::size_t finite = 0;
    std::size_t nonFinite = 0;
};

valueSummary summarizeValues(std::vector<double> values);

// The 2nd to 98th percentile of the finite values; symmetric: +-max(|p2|, |p98|). Without
// any finite value the range is [0, 0]. A range of zero width is kept as it is: every finite
// value then gets the middle of the scale.
valueRange robustRange(const valueSummary& summary, bool symmetric);

struct valueHistogram {
    static constexpr std::size_t kBins = 64;
    // Bins of equal width over [lo, hi]; hi itself falls in the last bin. A range of zero
    // width puts every value equal to lo in the middle bin.
    std::array<std::size_t, kBins> bins{};
    std::size_t below = 0;  // finite values < lo
    std::size_t above = 0;  // finite values > hi
    std::size_t nonFinite = 0;
};

valueHistogram histogramOf(const std::vector<double>& values, const valueRange& range);

// The position of `value` on the scale of `range`, clamped to [0, 1]; 0.5 on a range of zero
// width. The caller handles non-finite values (they have no position).
double scalePosition(double value, const valueRange& range);

}  // namespace velmora
