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

// Eigenvector of the smallest eigenvalue of a symmetric 3x3 matrix (cyclic Jacobi), and the
// middle eigenvalue, which tells points spread over a surface from points on a line.
struct planeFit {
    point3 normal;
    double middle = 0.0;
    double largest = 0.0;
};

planeFit smallestEigenvector(double a[3][3]) {
    double v[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int sweep = 0; sweep < 32; ++sweep) {
        const double off = a[0][1] * a[0][1] + a[0][2] * a[0][2] + a[1][2] * a[1][2];
        const double diag = a[0][0] * a[0][0] + a[1][1] * a[1][1] + a[2][2] * a[2][2];
        if (off <= 1e-30 * diag)
            break;
        for (int p = 0; p < 2; ++p) {
            for (int q = p + 1; q < 3; ++q) {
                if (a[p][q] == 0.0)
                    continue;
                const double theta = (a[q][q] - a[p][p]) / (2.0 * a[p][q]);
                const double t = (theta >= 0.0 ? 1.0 : -1.0) /
                                 (std::fabs(theta) + std::sqrt(theta * theta + 1.0));
                const double c = 1.0 / std::sqrt(t * t + 1.0);
                const double s = t * c;
                for (int k = 0; k < 3; ++k) {
                    const double akp = a[k][p];
                    const double akq = a[k][q];
                    a[k][p] = c * akp - s * akq;
                    a[k][q] = s * akp + c * akq;
                }
                for (int k = 0; k < 3; ++k) {
                    const double apk = a[p][k];
                    const double aqk = a[q][k];
                    a[p][k] = c * apk - s * aqk;
                    a[q][k] = s * apk + c * aqk;
                }
                for (int k = 0; k < 3; ++k) {
                    const double vkp = v[k][p];
                    const double vkq = v[k][q];
                    v[k][p] = c * vkp - s * vkq;
                    v[k][q] = s * vkp + c * vkq;
                }
            }
        }
    }
    int order[3] = {0, 1, 2};
    std::sort(order, order + 3, [&](int i, int j) { return a[i][i] < a[j][j]; });
    const int k = order[0];
    return {{v[0][k], v[1][k], v[2][k]}, a[order[1]][order[1]], a[order[2]][order[2]]};
}

// The monomials x^i y^j of total degree up to `degree`, by degree, x's power falling.
void monomials(double x, double y, int degree, double* out) {
    std::size_t n = 0;
    double xPowers[5] = {1, x, x * x, x * x * x, x * x * x * x};
    double yPowers[5] = {1, y, y * y, y * y * y, y * y * y * y};
    for (int d = 0; d <= degree; ++d)
        for (int j = 0; j <= d; ++j)
            out[n++] = xPowers[d - j] * yPowers[j];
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
    const std::size_t m = jetTermCount(top);
    // The frame: the plane of least spread through the points' centroid.
    const double count = static_cast<double>(points.size());
    point3 centroid{0, 0, 0};
    for (const point3& p : points)
        for (int c = 0; c < 3; ++c)
            centroid[c] += p[c];
    for (double& c : centroid)
        c /= count;
    double covariance[3][3] = {};
    for (const point3& p : points) {
        const double d[3] = {p[0] - centroid[0], p[1] - centroid[1], p[2] - centroid[2]};
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                covariance[r][c] += d[r] * d[c];
    }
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
    double normal[kMaxTerms][kMaxTerms] = {};
    double rhs[kMaxTerms] = {};
    double heightSquares = 0.0;
    double row[kMaxTerms];
    for (const point3& p : points) {
        const double x = dot3(p, t1) / scale;
        const double y = dot3(p, t2) / scale;
        const double h = dot3(p, n);
        monomials(x, y, top, row);
        for (std::size_t i = 0; i < m; ++i) {
            rhs[i] += row[i] * h;
            for (std::size_t j = 0; j <= i; ++j)
                normal[i][j] += row[i] * row[j];
        }
        heightSquares += h * h;
    }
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
