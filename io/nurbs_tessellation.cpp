/*
 * Turns a rational B-spline surface into points: basis values are built per direction, multiplied
 * with the weighted control points, and the sums divided by the total weight. Both evaluatePoint
 * and tessellate first pass checkSurface, because the helpers that follow index knots and control
 * points without bounds tests of their own. After that each direction is reduced to a count, a
 * degree and a parameter range, from which basisRow makes one row per parameter value and
 * accumulate combines a u row with a v row. No state is kept between calls.
 */
#include "io/nurbs_tessellation.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace velmora {

namespace {

constexpr int samples = 16;
// Spans at or below this drop their term, so repeated knots never cause a division by zero. The
// limit is absolute, not relative to the knot range.
constexpr double spanThreshold = 1e-14;

// Degree-q entries from degree-(q - 1) entries, in place: work[j] becomes N(j, q) for
// j = first .. last, reading work[j] = N(j, q - 1) and work[j + 1] = N(j + 1, q - 1).
// The arithmetic is that of the recursion, term for term.
void raiseDegree(std::vector<double>& work, std::size_t count, int q, double x,
                 const std::vector<double>& knots, std::size_t offset) {
    const auto uq = static_cast<std::size_t>(q);
    // Ascending order matters: work[j + 1] must still hold the lower degree when entry j is
    // written. The last pass reads work[count] and knots[offset + count + q], so the caller must
    // have both.
    for (std::size_t j = 0; j < count; ++j) {
        const std::size_t i = offset + j;
        double left = 0.0;
        const double leftSpan = knots[i + uq] - knots[i];
        if (leftSpan > spanThreshold)
            left = work[j] * (x - knots[i]) / leftSpan;
        double right = 0.0;
        const double rightSpan = knots[i + uq + 1] - knots[i + 1];
        if (rightSpan > spanThreshold)
            right = (knots[i + uq + 1] - x) / rightSpan * work[j + 1];
        work[j] = right + left;
    }
}

void degreeZero(std::vector<double>& work, std::size_t count, double x,
                const std::vector<double>& knots, std::size_t offset) {
    for (std::size_t j = 0; j < count; ++j) {
        const std::size_t i = offset + j;
        // Repeated knots make an empty span that yields 0. With knots 0, 0, 1, 1 and x = 0, only
        // the span starting at index 1 yields 1.
        work[j] = (knots[i] <= x && x < knots[i + 1]) ? 1.0 : 0.0;
    }
}

// N(i, p) at x for every i = 0 .. n - 1 from one shared table; needs n + p + 1 knots.
std::vector<double> basisRow(std::size_t n, int p, double x, const std::vector<double>& knots) {
    const auto up = static_cast<std::size_t>(p);
    // Each degree uses up one entry at the end, so p extra ones are needed at the start. With n =
    // 2, p = 1, knots 0, 0, 1, 1 and x = 0.25 the table goes from 0, 1, 0 to 0.75, 0.25.
    std::vector<double> work(n + up);
    degreeZero(work, n + up, x, knots, 0);
    for (int q = 1; q <= p; ++q)
        raiseDegree(work, n + up - static_cast<std::size_t>(q), q, x, knots, 0);
    // The p entries past n are leftovers of lower degrees. The row length must be exactly n, as
    // accumulate takes its loop bounds and stride from it.
    work.resize(n);
    return work;
}

struct direction {
    std::size_t n;  // control points
    int p;          // basis degree (file value - 1)
    double lo, hi;  // parameter range
};

// Call only after checkSurface: order >= 1, count >= 1 and m >= count + order keep both knot
// indices from wrapping below zero and inside the array.
direction directionOf(std::int32_t order, std::int32_t count, const std::vector<double>& knots) {
    const std::size_t m = knots.size();
    const auto k = static_cast<std::size_t>(order);
    return {static_cast<std::size_t>(count), order - 1, knots[k - 1], knots[m - k - 1]};
}

double parameter(const direction& d, double s) {
    s = s < 0.0 ? 0.0 : (s > 1.0 ? 1.0 : s);
    double u = d.lo + s * (d.hi - d.lo);
    // Degree-0 spans are half-open, so hi itself belongs to the next span, or to none if it is the
    // last knot. For the range 0 to 2, s = 1 gives 1.999998.
    if (u >= d.hi)
        u = d.hi - 1e-6 * (d.hi - d.lo);
    return std::max(d.lo, u);
}

struct weightedSum {
    double x = 0.0, y = 0.0, z = 0.0, w = 0.0;
};

// The rational sum over all control points, in the order i (u) then j (v).
weightedSum accumulate(const nurbsSurface& surface, const std::vector<double>& a,
                       const std::vector<double>& b) {
    weightedSum sum;
    const std::size_t nv = b.size();
    for (std::size_t i = 0; i < a.size(); ++i) {
        const double basisU = a[i];
        for (std::size_t j = 0; j < nv; ++j) {
            const base_math::basevector<double, 4>& point = surface.control_points[i * nv + j];
            // Positions are stored Cartesian, so the weight is multiplied in here and divided out
            // by the callers. Vector components count from 1, which makes the weight component 4.
            const double g = b[j] * basisU * point[4];
            sum.w += g;
            sum.x += g * point[1];
            sum.y += g * point[2];
            sum.z += g * point[3];
        }
    }
    return sum;
}

bool checkDirection(std::int32_t order, std::int32_t count, const std::vector<double>& knots,
                    skipReason* reason) {
    auto fail = [reason](skipReason why) {
        if (reason)
            *reason = why;
        return false;
    };
    if (order < 1)
        return fail(skipReason::surfaceDegreeBelowOne);
    if (count < 1)
        return fail(skipReason::surfaceNoControlPoints);
    // Added in 64 bits so that two large 32-bit values cannot overflow. The sign tests above must
    // come first, since a negative value would convert to a huge unsigned one.
    const std::uint64_t needed = std::uint64_t(count) + std::uint64_t(order);
    if (knots.size() < needed)
        return fail(skipReason::surfaceTooFewKnots);
    if (order > maxSurfaceOrder)
        return fail(skipReason::surfaceTooLarge);
    return true;
}

}  // namespace

bool checkSurface(const nurbsSurface& surface, skipReason* reason) {
    if (!checkDirection(surface.degree_u, surface.num_ctrl_pts_u, surface.knots_u, reason))
        return false;
    if (!checkDirection(surface.degree_v, surface.num_ctrl_pts_v, surface.knots_v, reason))
        return false;
    const std::uint64_t points =
        std::uint64_t(surface.num_ctrl_pts_u) * std::uint64_t(surface.num_ctrl_pts_v);
    if (surface.control_points.size() < points) {
        if (reason)
            *reason = skipReason::surfaceTooFewControlPoints;
        return false;
    }
    return true;
}

double basisFunction(int i, int p, double x, const std::vector<double>& knots) {
    if (i < 0 || p < 0)
        return 0.0;
    const auto first = static_cast<std::size_t>(i);
    const auto up = static_cast<std::size_t>(p);
    // The function's support ends at knots[i + p + 1], the highest index the table below reads.
    if (first + up + 1 >= knots.size())
        return 0.0;
    // One function needs only the p + 1 spans it covers. Each pass shortens the table by one until
    // work[0] alone is left.
    std::vector<double> work(up + 1);
    degreeZero(work, up + 1, x, knots, first);
    for (int q = 1; q <= p; ++q)
        raiseDegree(work, up + 1 - static_cast<std::size_t>(q), q, x, knots, first);
    return work[0];
}

base_math::basevector<double, 3> evaluatePoint(const nurbsSurface& surface, double s, double t) {
    base_math::basevector<double, 3> result;
    if (!checkSurface(surface)) {
        const double nan = std::numeric_limits<double>::quiet_NaN();
        result[1] = result[2] = result[3] = nan;
        return result;
    }
    const direction du = directionOf(surface.degree_u, surface.num_ctrl_pts_u, surface.knots_u);
    const direction dv = directionOf(surface.degree_v, surface.num_ctrl_pts_v, surface.knots_v);
    const std::vector<double> a = basisRow(du.n, du.p, parameter(du, s), surface.knots_u);
    const std::vector<double> b = basisRow(dv.n, dv.p, parameter(dv, t), surface.knots_v);
    const weightedSum sum = accumulate(surface, a, b);
    result[1] = sum.x / sum.w;
    result[2] = sum.y / sum.w;
    result[3] = sum.z / sum.w;
    return result;
}

std::unique_ptr<nurbsTessellation> tessellate(const nurbsSurface& surface, skipReason* reason) {
    if (!checkSurface(surface, reason))
        return nullptr;
    const direction du = directionOf(surface.degree_u, surface.num_ctrl_pts_u, surface.knots_u);
    const direction dv = directionOf(surface.degree_v, surface.num_ctrl_pts_v, surface.knots_v);
    // Rows depend on s alone and columns on t alone: 16 basis rows per direction serve
    // all 256 samples with the values a per-sample evaluation would compute.
    std::vector<std::vector<double>> rowsU, rowsV;
    for (int k = 0; k < samples; ++k) {
        // The divisor is samples - 1, so k = 15 gives exactly 1. It has to change together with
        // samples, as do the offsets 16 and 17 in the triangles below.
        const double s = static_cast<double>(k) / 15.0;
        rowsU.push_back(basisRow(du.n, du.p, parameter(du, s), surface.knots_u));
        rowsV.push_back(basisRow(dv.n, dv.p, parameter(dv, s), surface.knots_v));
    }
    auto result = std::make_unique<nurbsTessellation>();
    result->positions.reserve(samples * samples);
    for (int i = 0; i < samples; ++i) {
        for (int j = 0; j < samples; ++j) {
            const weightedSum sum = accumulate(surface, rowsU[i], rowsV[j]);
            // Tested before dividing; a single bad sample gives up the whole surface, so a
            // returned grid always has all its entries and the triangle indices stay valid.
            if (sum.w == 0.0 || !std::isfinite(sum.w)) {
                if (reason)
                    *reason = skipReason::surfaceWeightZeroOrNotFinite;
                return nullptr;
            }
            base_math::basevector<double, 3> point;
            point[1] = sum.x / sum.w;
            point[2] = sum.y / sum.w;
            point[3] = sum.z / sum.w;
            result->positions.push_back(point);
        }
    }
    result->triangles.reserve(3 * 2 * (samples - 1) * (samples - 1));
    for (int i = 0; i < samples - 1; ++i) {
        for (int j = 0; j < samples - 1; ++j) {
            const std::int32_t a = samples * i + j;
            // One step in u adds 16 to the index and one in v adds 1. For i = 1, j = 2 the cell
            // starts at 18 and gives 18, 34, 35 and 18, 35, 19, which share the diagonal 18 to 35.
            result->triangles.insert(result->triangles.end(),
                                     {a, a + 16, a + 17, a, a + 17, a + 1});
        }
    }
    return result;
}

}  // namespace velmora
