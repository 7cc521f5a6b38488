#include "mesh/jet_fit.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace velmora {

namespace {

constexpr std::size_t kMaxTerms = 15;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

double dot3(const point3& a, const point3& b) {
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

point3 cross3(const point3& a, const point3& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

bool normalize3(point3& a) {
    const double length = std::sqrt(dot3(a, a));
    if (!(length > 0.0) || !std::isfinite(length))
        return false;
    for (double& c : a)
        c /= length;
    return true;
}

// Two doubles added and multiplied lane by lane (SSE2 on x86-64, NEON on ARM).
using lanePair = double __attribute__((vector_size(16)));

// The covariance of the points (not divided by their count), from their centroid. Even and
// odd points are summed in separate lanes, which halves the chains of additions.
void spreadAroundCentroid(std::span<const point3> points, double (&covariance)[3][3]) {
    const std::size_t size = points.size();
    const std::size_t pairs = size / 2;
    lanePair sum[3] = {};
    for (std::size_t i = 0; i < pairs; ++i)
        for (int c = 0; c < 3; ++c)
            sum[c] += lanePair{points[2 * i][c], points[2 * i + 1][c]};
    double centroid[3];
    for (int c = 0; c < 3; ++c)
        centroid[c] = (sum[c][0] + sum[c][1] + (size % 2 ? points[size - 1][c] : 0.0)) /
                      static_cast<double>(size);
    // Only the upper triangle: d[r] * d[c] and d[c] * d[r] are the same number.
    lanePair xx = {}, xy = {}, xz = {}, yy = {}, yz = {}, zz = {};
    for (std::size_t i = 0; i < size; i += 2) {
        const point3& p = points[i];
        const bool pair = i + 1 < size;
        const point3& q = pair ? points[i + 1] : p;
        const double weight = pair ? 1.0 : 0.0;  // an odd last point counts once
        lanePair d[3];
        for (int c = 0; c < 3; ++c)
            d[c] = lanePair{p[c] - centroid[c], (q[c] - centroid[c]) * weight};
        xx += d[0] * d[0];
        xy += d[0] * d[1];
        xz += d[0] * d[2];
        yy += d[1] * d[1];
        yz += d[1] * d[2];
        zz += d[2] * d[2];
    }
    const auto total = [](const lanePair& v) { return v[0] + v[1]; };
    covariance[0][0] = total(xx);
    covariance[0][1] = covariance[1][0] = total(xy);
    covariance[0][2] = covariance[2][0] = total(xz);
    covariance[1][1] = total(yy);
    covariance[1][2] = covariance[2][1] = total(yz);
    covariance[2][2] = total(zz);
}

// Eigenvector of the smallest eigenvalue of a symmetric positive semi-definite 3x3 matrix,
// and the other two eigenvalues, which tell points spread over a surface from points on a
// line.
struct planeFit {
    point3 normal;
    double middle = 0.0;
    double largest = 0.0;
};

// The eigenvalues in closed form (the trigonometric solution of the characteristic cubic),
// then the eigenvector as the longest cross product of two rows of A - smallest I: those rows
// span the plane the eigenvector is normal to. A covariance of points near a surface has its
// smallest eigenvalue well apart from the other two, where this is as accurate as an
// iterative solver, and a fraction of its cost (the fit runs once per vertex).
planeFit smallestEigenvector(const double a[3][3]) {
    const double offDiagonal = a[0][1] * a[0][1] + a[0][2] * a[0][2] + a[1][2] * a[1][2];
    const double mean = (a[0][0] + a[1][1] + a[2][2]) / 3.0;
    const double d0 = a[0][0] - mean;
    const double d1 = a[1][1] - mean;
    const double d2 = a[2][2] - mean;
    const double spread = std::sqrt((d0 * d0 + d1 * d1 + d2 * d2 + 2.0 * offDiagonal) / 6.0);
    if (!(spread > 0.0) || !std::isfinite(spread))
        return {{1.0, 0.0, 0.0}, mean, mean};  // a multiple of the identity: no direction
    // det((A - mean I) / spread) / 2, the cosine of three times the angle of the roots.
    const double b00 = d0 / spread, b11 = d1 / spread, b22 = d2 / spread;
    const double b01 = a[0][1] / spread, b02 = a[0][2] / spread, b12 = a[1][2] / spread;
    const double det = b00 * (b11 * b22 - b12 * b12) - b01 * (b01 * b22 - b12 * b02) +
                       b02 * (b01 * b12 - b11 * b02);
    const double angle = std::acos(std::clamp(det / 2.0, -1.0, 1.0)) / 3.0;
    constexpr double kThird = 2.0943951023931954923;  // 2 pi / 3
    const double largest = mean + 2.0 * spread * std::cos(angle);
    const double smallest = mean + 2.0 * spread * std::cos(angle + kThird);
    const double middle = 3.0 * mean - largest - smallest;

    const point3 r0 = {a[0][0] - smallest, a[0][1], a[0][2]};
    const point3 r1 = {a[0][1], a[1][1] - smallest, a[1][2]};
    const point3 r2 = {a[0][2], a[1][2], a[2][2] - smallest};
    const point3 candidates[3] = {cross3(r0, r1), cross3(r0, r2), cross3(r1, r2)};
    std::size_t best = 0;
    double bestLength = dot3(candidates[0], candidates[0]);
    for (std::size_t k = 1; k < 3; ++k) {
        const double length = dot3(candidates[k], candidates[k]);
        if (length > bestLength) {
            best = k;
            bestLength = length;
        }
    }
    return {candidates[best], middle, largest};
}

// In-place Cholesky factor of the symmetric positive definite m x m matrix (lower triangle
// used). False when a pivot falls below `relative` times the largest diagonal entry.
bool choleskyFactor(double a[kMaxTerms][kMaxTerms], std::size_t m, double relative) {
    double largest = 0.0;
    for (std::size_t i = 0; i < m; ++i)
        largest = std::max(largest, a[i][i]);
    if (!(largest > 0.0) || !std::isfinite(largest))
        return false;
    for (std::size_t j = 0; j < m; ++j) {
        double d = a[j][j];
        for (std::size_t k = 0; k < j; ++k)
            d -= a[j][k] * a[j][k];
        if (!(d > relative * largest))
            return false;
        const double root = std::sqrt(d);
        a[j][j] = root;
        for (std::size_t i = j + 1; i < m; ++i) {
            double s = a[i][j];
            for (std::size_t k = 0; k < j; ++k)
                s -= a[i][k] * a[j][k];
            a[i][j] = s / root;
        }
    }
    return true;
}

void choleskySolve(const double l[kMaxTerms][kMaxTerms], std::size_t m, double* x) {
    for (std::size_t i = 0; i < m; ++i) {
        double s = x[i];
        for (std::size_t k = 0; k < i; ++k)
            s -= l[i][k] * x[k];
        x[i] = s / l[i][i];
    }
    for (std::size_t i = m; i-- > 0;) {
        double s = x[i];
        for (std::size_t k = i + 1; k < m; ++k)
            s -= l[k][i] * x[k];
        x[i] = s / l[i][i];
    }
}

jetFit failed(jetFitStatus status) {
    jetFit fit;
    fit.status = status;
    fit.k1 = fit.k2 = kNaN;
    fit.normal = fit.dir1 = {kNaN, kNaN, kNaN};
    fit.residualRms = fit.meanCurvatureSpread = kNaN;
    return fit;
}

}  // namespace

std::size_t jetTermCount(int degree) {
    return static_cast<std::size_t>((degree + 1) * (degree + 2) / 2);
}

namespace {

// The fit of one degree from the normal system that fitJets accumulated for the highest one:
// the monomials run by degree, so a lower degree's system is the leading block, summed in the
// same order, and its fit the same to the bit as a fit of that degree alone.
jetFit solveDegree(const double (&full)[kMaxTerms][kMaxTerms], const double (&fullRhs)[kMaxTerms],
                   double heightSquares, double count, std::size_t m, double scale, const point3& n,
                   const point3& t1, const point3& t2) {
    double normal[kMaxTerms][kMaxTerms];
    for (std::size_t i = 0; i < m; ++i)
        for (std::size_t j = 0; j <= i; ++j)
            normal[i][j] = full[i][j];
    if (!choleskyFactor(normal, m, 1e-13))
        return failed(jetFitStatus::degenerate);
    double coef[kMaxTerms];
    std::copy(fullRhs, fullRhs + m, coef);
    choleskySolve(normal, m, coef);

    jetFit fit;
    fit.status = jetFitStatus::fitted;
    double explained = 0.0;
    for (std::size_t i = 0; i < m; ++i)
        explained += coef[i] * fullRhs[i];
    fit.residualRms = std::sqrt(std::max(0.0, heightSquares - explained) / (count - m));
    // The spread of (c_xx + c_yy) / scale^2, the mean of the two second derivatives.
    double meanRow[kMaxTerms] = {};
    meanRow[3] = 1.0;
    meanRow[5] = 1.0;
    choleskySolve(normal, m, meanRow);
    fit.meanCurvatureSpread = std::sqrt(std::max(0.0, meanRow[3] + meanRow[5])) / (scale * scale);

    // The fitted graph at the origin: gradient, first and second fundamental forms.
    const double fx = coef[1] / scale;
    const double fy = coef[2] / scale;
    const double fxx = 2.0 * coef[3] / (scale * scale);
    const double fxy = coef[4] / (scale * scale);
    const double fyy = 2.0 * coef[5] / (scale * scale);
    const double w2 = 1.0 + fx * fx + fy * fy;
    const double w = std::sqrt(w2);
    const double E = 1.0 + fx * fx;
    const double F = fx * fy;
    const double G = 1.0 + fy * fy;
    const double L = fxx / w;
    const double M = fxy / w;
    const double N = fyy / w;
    // Shape operator of the normal along +z: I^-1 II.
    const double s00 = (G * L - F * M) / w2;
    const double s01 = (G * M - F * N) / w2;
    const double s10 = (E * M - F * L) / w2;
    const double s11 = (E * N - F * M) / w2;
    const double half = 0.5 * (s00 + s11);
    const double det = s00 * s11 - s01 * s10;
    const double root = std::sqrt(std::max(0.0, half * half - det));
    // Principal curvatures are minus the shape operator's eigenvalues (outward normals give a
    // sphere positive curvature).
    // kA >= kB; k1 is the one of smaller magnitude, the larger value on a tie.
    const double kA = -(half - root);
    const double kB = -(half + root);
    const bool aFirst = std::fabs(kA) <= std::fabs(kB);
    fit.k1 = aFirst ? kA : kB;
    fit.k2 = aFirst ? kB : kA;
    const double lambda1 = -fit.k1;

    // Eigenvector of k1 in the tangent coordinates, from the row of S - lambda1 that is not
    // (nearly) zero; an umbilic takes the frame's first axis.
    const double r0[2] = {s00 - lambda1, s01};
    const double r1[2] = {s10, s11 - lambda1};
    const double n0 = r0[0] * r0[0] + r0[1] * r0[1];
    const double n1 = r1[0] * r1[0] + r1[1] * r1[1];
    double ex = 1.0;
    double ey = 0.0;
    const double tiny = 1e-24 * std::max(1.0, s00 * s00 + s01 * s01 + s10 * s10 + s11 * s11);
    if (std::max(n0, n1) > tiny) {
        const double* r = n0 >= n1 ? r0 : r1;
        ex = -r[1];
        ey = r[0];
    }
    for (int c = 0; c < 3; ++c) {
        fit.dir1[c] = ex * (t1[c] + fx * n[c]) + ey * (t2[c] + fy * n[c]);
        fit.normal[c] = (n[c] - fx * t1[c] - fy * t2[c]) / w;
    }
    if (!normalize3(fit.dir1) || !std::isfinite(fit.k1) || !std::isfinite(fit.k2))
        return failed(jetFitStatus::degenerate);
    return fit;
}

// The sums of the least-squares normal system over the points: the lower triangle of
// sum(row row^T), sum(row h) and sum(h^2), row the monomials of a point's tangent coordinates
// and h its height.
struct normalSystem {
    double normal[kMaxTerms][kMaxTerms];
    double rhs[kMaxTerms];
    double heightSquares;
};

// Position of the moment sum(x^a y^b) among the moments ordered by degree, y's power rising.
constexpr std::size_t momentIndex(int a, int b) {
    const int d = a + b;
    return static_cast<std::size_t>(d * (d + 1) / 2 + b);
}

// The normal system is made of the moments sum(x^a y^b) up to twice the degree: an entry
// row_i row_j is x^(a_i + a_j) y^(b_i + b_j), so 15 sums make the 21 entries of a quadric's
// system (45 the 120 of a quartic's). The points go through two at a time, one in each lane,
// and the lanes are added at the end. A moment does not depend on the degree being fitted, so
// the leading block of a higher degree's system is the system of a lower degree, to the bit.
template <int Degree>
void accumulate(std::span<const point3> points, const point3& n, const point3& t1, const point3& t2,
                double scale, normalSystem& system) {
    constexpr int top = 2 * Degree;
    constexpr std::size_t momentCount = momentIndex(0, top) + 1;
    constexpr std::size_t m = momentIndex(0, Degree) + 1;
    lanePair moments[momentCount] = {};
    lanePair rhs[m] = {};
    lanePair heightSquares = {};
    constexpr point3 origin = {0.0, 0.0, 0.0};  // pads an odd count; adds only to sum(1)
    const std::size_t size = points.size();
    for (std::size_t i = 0; i < size; i += 2) {
        const point3& p = points[i];
        const point3& q = i + 1 < size ? points[i + 1] : origin;
        const lanePair x = {dot3(p, t1) / scale, dot3(q, t1) / scale};
        const lanePair y = {dot3(p, t2) / scale, dot3(q, t2) / scale};
        const lanePair h = {dot3(p, n), dot3(q, n)};
        lanePair xPowers[top + 1];
        lanePair yPowers[top + 1];
        xPowers[0] = yPowers[0] = lanePair{1.0, 1.0};
#pragma GCC unroll 16
        for (int a = 1; a <= top; ++a) {
            xPowers[a] = xPowers[a - 1] * x;
            yPowers[a] = yPowers[a - 1] * y;
        }
        std::size_t k = 0;
#pragma GCC unroll 16
        for (int d = 0; d <= top; ++d) {
#pragma GCC unroll 16
            for (int b = 0; b <= d; ++b, ++k) {
                const lanePair term = xPowers[d - b] * yPowers[b];
                moments[k] += term;
                if (d <= Degree)
                    rhs[k] += term * h;
            }
        }
        heightSquares += h * h;
    }
    double moment[momentCount];
    for (std::size_t k = 0; k < momentCount; ++k)
        moment[k] = moments[k][0] + moments[k][1];
    moment[0] = static_cast<double>(size);
    // The monomials in the fit's order: by degree, x's power falling.
    int powerOfX[m];
    int powerOfY[m];
    for (int d = 0, i = 0; d <= Degree; ++d)
        for (int b = 0; b <= d; ++b, ++i) {
            powerOfX[i] = d - b;
            powerOfY[i] = b;
        }
    for (std::size_t i = 0; i < m; ++i) {
        system.rhs[i] = rhs[i][0] + rhs[i][1];
        for (std::size_t j = 0; j <= i; ++j)
            system.normal[i][j] =
                moment[momentIndex(powerOfX[i] + powerOfX[j], powerOfY[i] + powerOfY[j])];
    }
    system.heightSquares = heightSquares[0] + heightSquares[1];
}

}  // namespace

void fitJets(std::span<const point3> points, const point3& orientation,
             std::span<const int> degrees, double scale, std::span<jetFit> fits) {
    // The degrees with enough points, and the highest of them, whose sums serve them all.
    int top = 0;
    for (std::size_t k = 0; k < degrees.size(); ++k) {
        fits[k] = failed(jetFitStatus::tooFewPoints);
        if (points.size() >= jetTermCount(degrees[k]) + kMinExtraPoints)
            top = std::max(top, degrees[k]);
    }
    if (top == 0)
        return;
    const auto giveUp = [&] {
        for (std::size_t k = 0; k < degrees.size(); ++k)
            if (degrees[k] <= top)
                fits[k] = failed(jetFitStatus::degenerate);
    };
    point3 towards = orientation;
    if (!(scale > 0.0) || !normalize3(towards))
        return giveUp();
    // The frame: the plane of least spread through the points' centroid.
    const double count = static_cast<double>(points.size());
    double covariance[3][3];
    spreadAroundCentroid(points, covariance);
    const planeFit plane = smallestEigenvector(covariance);
    point3 n = plane.normal;
    if (!(plane.middle > 1e-12 * plane.largest) || !normalize3(n))
        return giveUp();
    if (dot3(n, towards) < 0.0)
        n = {-n[0], -n[1], -n[2]};
    point3 t1 = cross3(n, std::fabs(n[0]) < 0.9 ? point3{1, 0, 0} : point3{0, 1, 0});
    normalize3(t1);
    const point3 t2 = cross3(n, t1);

    // Least squares of the heights over the monomials of the scaled tangent coordinates.
    normalSystem system;
    switch (top) {
        case 2:
            accumulate<2>(points, n, t1, t2, scale, system);
            break;
        case 3:
            accumulate<3>(points, n, t1, t2, scale, system);
            break;
        case 4:
            accumulate<4>(points, n, t1, t2, scale, system);
            break;
        default:
            return giveUp();  // no polynomial of another degree is fitted
    }
    const auto& [normal, rhs, heightSquares] = system;
    for (std::size_t k = 0; k < degrees.size(); ++k)
        if (degrees[k] <= top)
            fits[k] = solveDegree(normal, rhs, heightSquares, count, jetTermCount(degrees[k]),
                                  scale, n, t1, t2);
}

jetFit fitJet(std::span<const point3> points, const point3& orientation, int degree, double scale) {
    jetFit fit;
    fitJets(points, orientation, {&degree, 1}, scale, {&fit, 1});
    return fit;
}

}  // namespace velmora
