/*
 * Reduces a list of values to order statistics, a display range and a histogram. The summary from
 * summarizeValues feeds robustRange, and a range then serves both histogramOf and scalePosition,
 * which treat zero width alike by choosing the middle.
 */
#include "color/scalar_statistics.h"

#include <algorithm>
#include <cmath>

namespace velmora {

namespace {

// Linear interpolation between the sorted values around position p (n - 1).
double percentile(const std::vector<double>& sorted, double p) {
    // The list must not be empty, or size() - 1 wraps round. With five values and p = 0.98 the
    // position is 3.92, so the result lies 92 % of the way from sorted[3] to sorted[4].
    const double position = p * static_cast<double>(sorted.size() - 1);
    const auto below = static_cast<std::size_t>(std::floor(position));
    const std::size_t above = std::min(below + 1, sorted.size() - 1);
    const double t = position - static_cast<double>(below);
    return sorted[below] + t * (sorted[above] - sorted[below]);
}

}  // namespace

valueSummary summarizeValues(std::vector<double> values) {
    valueSummary s;
    // NaN has no place in an order and would break what std::sort requires, so the finite values
    // are moved to the front and the rest is cut off after counting.
    const auto finiteEnd =
        std::partition(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
    s.finite = static_cast<std::size_t>(finiteEnd - values.begin());
    s.nonFinite = values.size() - s.finite;
    values.resize(s.finite);
    if (values.empty())
        return s;
    std::sort(values.begin(), values.end());
    s.min = values.front();
    s.max = values.back();
    s.p2 = percentile(values, 0.02);
    s.median = percentile(values, 0.5);
    s.p98 = percentile(values, 0.98);
    return s;
}

valueRange robustRange(const valueSummary& summary, bool symmetric) {
    if (summary.finite == 0)
        return {};
    if (!symmetric)
        return {summary.p2, summary.p98};
    // For example, p2 = -3 and p98 = 1 give [-3, 3], which keeps 0 at the middle of the scale.
    const double m = std::max(std::fabs(summary.p2), std::fabs(summary.p98));
    return {-m, m};
}

valueHistogram histogramOf(const std::vector<double>& values, const valueRange& range) {
    valueHistogram h;
    const double width = range.hi - range.lo;
    for (const double v : values) {
        // Tested first because NaN compares false with both ends and would otherwise reach the bin
        // computation.
        if (!std::isfinite(v)) {
            ++h.nonFinite;
        } else if (v < range.lo) {
            ++h.below;
        } else if (v > range.hi) {
            ++h.above;
        } else if (!(width > 0.0)) {
            ++h.bins[valueHistogram::kBins / 2];
        } else {
            const auto bin = static_cast<std::size_t>((v - range.lo) / width *
                                                      static_cast<double>(valueHistogram::kBins));
            // v = hi computes bin 64, one past the end, and is pulled back to 63.
            ++h.bins[std::min(bin, valueHistogram::kBins - 1)];
        }
    }
    return h;
}

double scalePosition(double value, const valueRange& range) {
    const double width = range.hi - range.lo;
    // Written as a negation so that a NaN width also ends here.
    if (!(width > 0.0))
        return 0.5;
    return std::clamp((value - range.lo) / width, 0.0, 1.0);
}

}  // namespace velmora
