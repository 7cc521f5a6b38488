// The score of one curvature estimator on an analytic surface: for K, |H|, k1 and k2 the mean
// relative error, mean |estimate - truth| / mean |truth|, over the vertices chosen.
//
// The principal curvatures are compared as a pair of values, not by label: the estimate's two
// values are matched to the exact two in order of signed value (the matching with the least
// total error), and each error is filed under k1 or k2 by the exact value it was matched to
// (|k1| <= |k2|). Comparing by label would count a swap as an error wherever |k1| and |k2| are
// nearly equal (all over a sphere, along a saddle's diagonals). A vertex with a value that is
// not finite is left out and counted as missing.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "bench/accuracy_surfaces.h"

struct curvatureEstimate {
    std::vector<double> K, H, k1, k2;  // per vertex, in the surface's vertex order
};

struct relativeErrors {
    double K = 0.0;
    double H = 0.0;
    double k1 = 0.0;
    double k2 = 0.0;
    std::size_t scored = 0;
    std::size_t missing = 0;
};

inline relativeErrors scoreEstimate(const std::vector<exactCurvature>& truth,
                                    const curvatureEstimate& estimate,
                                    const std::vector<bool>& counted) {
    double error[4] = {0, 0, 0, 0};
    double size[4] = {0, 0, 0, 0};
    relativeErrors result;
    for (std::size_t v = 0; v < truth.size(); ++v) {
        if (!counted[v])
            continue;
        const double K = estimate.K[v];
        const double H = estimate.H[v];
        double lo = estimate.k1[v];
        double hi = estimate.k2[v];
        if (!std::isfinite(K) || !std::isfinite(H) || !std::isfinite(lo) || !std::isfinite(hi)) {
            ++result.missing;
            continue;
        }
        const exactCurvature& t = truth[v];
        if (lo > hi)
            std::swap(lo, hi);
        // The estimate matched to k1 is the lower value exactly when k1 is the lower exact one.
        const bool k1Lower = t.k1 <= t.k2;
        const double e1 = std::abs((k1Lower ? lo : hi) - t.k1);
        const double e2 = std::abs((k1Lower ? hi : lo) - t.k2);
        error[0] += std::abs(K - t.K);
        error[1] += std::abs(std::abs(H) - std::abs(t.H));
        error[2] += e1;
        error[3] += e2;
        size[0] += std::abs(t.K);
        size[1] += std::abs(t.H);
        size[2] += std::abs(t.k1);
        size[3] += std::abs(t.k2);
        ++result.scored;
    }
    auto ratio = [](double e, double s) { return s > 0.0 ? e / s : NAN; };
    result.K = ratio(error[0], size[0]);
    result.H = ratio(error[1], size[1]);
    result.k1 = ratio(error[2], size[2]);
    result.k2 = ratio(error[3], size[3]);
    return result;
}
