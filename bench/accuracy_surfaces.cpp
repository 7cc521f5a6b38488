/*
 * Builds test meshes whose curvatures are known from formulas, so that an estimator can be
 * compared with the truth. makeAccuracySurface picks a builder by name; the builder fills the mesh
 * and adds a normal, a curvature record and a boundary distance per vertex, all in vertex order,
 * so one index serves every array. The signs are the same throughout: k1 + k2 = -2 H and |k1| <=
 * |k2|, which gives the unit sphere H = -1 and k1 = k2 = 1. addNormalNoise may afterwards move the
 * vertices, but the truth stays that of the smooth surface.
 */
#include "bench/accuracy_surfaces.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <unordered_map>

using namespace velmora;

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kMajor = 1.0;
constexpr double kMinor = 0.4;
constexpr std::uint32_t kTorusAround = 128;  // 2 x 128 x 80 = 20,480 triangles
constexpr std::uint32_t kTorusAcross = 80;
constexpr std::array<double, 3> kAxes = {1.0, 0.8, 0.6};

using vec3 = std::array<double, 3>;

vec3 sub(const vec3& a, const vec3& b) {
    return {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
}
vec3 cross(const vec3& a, const vec3& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
double dot(const vec3& a, const vec3& b) {
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}
double norm(const vec3& a) {
    return std::sqrt(dot(a, a));
}
vec3 unit(const vec3& a) {
    const double n = norm(a);
    return {a[0] / n, a[1] / n, a[2] / n};
}

// The principal curvatures from K and H (one-ring signs: k1 + k2 = -2 H), |k1| <= |k2|.
exactCurvature fromGaussMean(double K, double H) {
    // Rounding can push H * H - K just below zero where both curvatures are equal, and the square
    // root would then be NaN. For K = -1 and H = 0 the root is 1 and the pair is 1 and -1.
    const double root = std::sqrt(std::max(0.0, H * H - K));
    double a = -H + root;
    double b = -H - root;
    if (std::abs(a) > std::abs(b))
        std::swap(a, b);
    return {K, H, a, b};
}

void closedSurface(analyticSurface& s) {
    // No rim means an infinite distance to it. The positions must be in place first, as their
    // count sets the length.
    s.boundaryDistance.assign(s.mesh.positions.size(), std::numeric_limits<double>::infinity());
}

// Torus truth at a point on it: v is the angle around the minor circle (0 outside).
void torusTruth(analyticSurface& s) {
    for (const auto& p : s.mesh.positions) {
        const double u = std::atan2(p[1], p[0]);
        // The second argument is the offset from the tube's centre circle: the point (1.4, 0, 0)
        // gives 0.4 and v = 0, while (0.6, 0, 0) gives -0.4 and v = pi.
        const double v = std::atan2(p[2], std::hypot(p[0], p[1]) - kMajor);
        s.normals.push_back({std::cos(v) * std::cos(u), std::cos(v) * std::sin(u), std::sin(v)});
        const double across = 1.0 / kMinor;
        // Positive on the outer half and negative on the inner one. At v = 0 it is 1 / 1.4 = 0.71,
        // so K = 2.5 * 0.71 = 1.79; at v = pi it is -1 / 0.6 = -1.67 and K = -4.17.
        const double around = std::cos(v) / (kMajor + kMinor * std::cos(v));
        exactCurvature c{across * around, -(across + around) / 2, around, across};
        // With the radii 1 and 0.4 the order already holds, since 1.67 < 2.5; the swap matters
        // once the minor radius exceeds half the major one.
        if (std::abs(c.k1) > std::abs(c.k2))
            std::swap(c.k1, c.k2);
        s.truth.push_back(c);
    }
    closedSurface(s);
}

analyticSurface sphere() {
    analyticSurface s;
    s.mesh = makeIcosphere(5);
    for (const auto& p : s.mesh.positions) {
        s.normals.push_back(unit(p));
        // These constants hold for radius 1 with the one-ring sign of H.
        s.truth.push_back({1.0, -1.0, 1.0, 1.0});
    }
    closedSurface(s);
    return s;
}

analyticSurface torus() {
    analyticSurface s;
    s.mesh = makeTorusGrid(kMajor, kMinor, kTorusAround, kTorusAcross, false);
    torusTruth(s);
    return s;
}

// Row j (around the minor circle) is shifted by half a step along the major circle when j is
// odd; kTorusAcross is even, so the rows still close up.
analyticSurface staggeredTorus() {
    analyticSurface s;
    const std::uint32_t n = kTorusAround;
    const std::uint32_t m = kTorusAcross;
    for (std::uint32_t j = 0; j < m; ++j) {
        const double v = 2.0 * kPi * j / m;
        for (std::uint32_t i = 0; i < n; ++i) {
            const double u = 2.0 * kPi * (i + 0.5 * (j % 2)) / n;
            const double ring = kMajor + kMinor * std::cos(v);
            s.mesh.positions.push_back(
                {ring * std::cos(u), ring * std::sin(u), kMinor * std::sin(v)});
        }
    }
    // Wraps both ways, so the last column and row join the first: at(128, 80) is vertex 0.
    auto at = [&](std::uint32_t i, std::uint32_t j) { return (j % m) * n + (i % n); };
    for (std::uint32_t j = 0; j < m; ++j) {
        for (std::uint32_t i = 0; i < n; ++i) {
            // Counter-clockwise in (u, v), which is outward.
            const std::array<std::uint32_t, 6> even = {
                at(i, j), at(i + 1, j), at(i, j + 1), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1)};
            const std::array<std::uint32_t, 6> odd = {at(i, j), at(i + 1, j),     at(i + 1, j + 1),
                                                      at(i, j), at(i + 1, j + 1), at(i, j + 1)};
            // The diagonal follows the half-step shift, so that each quad is cut along its shorter
            // one. Above an even row the next vertex i lies between i and i + 1; above an odd row
            // it is vertex i + 1 that does.
            const auto& corners = (j % 2 == 0) ? even : odd;
            s.mesh.corners.insert(s.mesh.corners.end(), corners.begin(), corners.end());
        }
    }
    torusTruth(s);
    return s;
}

// The key is directed: a to b and b to a differ, so on a consistently oriented mesh each belongs
// to one triangle.
std::uint64_t edgeKey(std::uint32_t a, std::uint32_t b) {
    return (std::uint64_t{a} << 32) | b;
}

double smallestAngle(const vec3& a, const vec3& b, const vec3& c) {
    const vec3 p[3] = {a, b, c};
    double smallest = kPi;
    for (int k = 0; k < 3; ++k) {
        const vec3 u = sub(p[(k + 1) % 3], p[k]);
        const vec3 w = sub(p[(k + 2) % 3], p[k]);
        // The clamp keeps a cosine such as 1.0000000000000002 from turning acos into NaN. The
        // three points must be distinct, or a norm is zero.
        smallest =
            std::min(smallest, std::acos(std::clamp(dot(u, w) / (norm(u) * norm(w)), -1.0, 1.0)));
    }
    return smallest;
}

// Flips about a quarter of the edges of a triangle mesh on the unit sphere at random, keeping
// every valence in [4, 9], every triangle facing outwards and no angle below 15 degrees.
void flipEdges(generatedMesh& mesh, std::mt19937_64& random) {
    const std::size_t faces = mesh.faceCount();
    std::vector<std::uint32_t>& f = mesh.corners;
    // Maps each directed edge to its triangle. The mesh must be closed and consistently oriented,
    // or the lookup of the opposite edge below throws.
    std::unordered_map<std::uint64_t, std::uint32_t> faceOf;
    std::vector<int> valence(mesh.positions.size(), 0);
    for (std::uint32_t t = 0; t < faces; ++t)
        for (int k = 0; k < 3; ++k) {
            faceOf[edgeKey(f[3 * t + k], f[3 * t + (k + 1) % 3])] = t;
            ++valence[f[3 * t + k]];
        }
    const auto& p = mesh.positions;
    const double minAngle = 15.0 * kPi / 180.0;
    std::uniform_int_distribution<std::uint32_t> pickFace(0, static_cast<std::uint32_t>(faces - 1));
    std::uniform_int_distribution<int> pickSide(0, 2);
    // Three edges per face, each shared by two, then a quarter: 20,480 faces give 7,680 tries.
    // Rejected tries are not repeated, so this is an upper limit on the flips.
    const std::size_t attempts = faces * 3 / 2 / 4;
    for (std::size_t attempt = 0; attempt < attempts; ++attempt) {
        const std::uint32_t t = pickFace(random);
        const int k = pickSide(random);
        const std::uint32_t a = f[3 * t + k];
        const std::uint32_t b = f[3 * t + (k + 1) % 3];
        const std::uint32_t c = f[3 * t + (k + 2) % 3];
        // The neighbour across the edge runs it the other way, from b to a; d becomes its third
        // corner.
        const std::uint32_t g = faceOf.at(edgeKey(b, a));
        std::uint32_t d = f[3 * g];
        for (int q = 0; q < 3; ++q)
            if (f[3 * g + q] != a && f[3 * g + q] != b)
                d = f[3 * g + q];
        // A flip takes one edge from a and b and gives one to c and d, so a valence of 5 may drop
        // to 4 but a 4 may not drop further.
        if (valence[a] <= 4 || valence[b] <= 4 || valence[c] >= 9 || valence[d] >= 9)
            continue;
        // If c and d are already joined, a second edge between them would overwrite the first
        // one's map entries.
        if (faceOf.count(edgeKey(c, d)) != 0)
            continue;
        // The new triangles (a, d, c) and (d, b, c).
        const vec3 n1 = cross(sub(p[d], p[a]), sub(p[c], p[a]));
        const vec3 n2 = cross(sub(p[b], p[d]), sub(p[c], p[d]));
        // On the unit sphere a position is also its outward normal, so a positive product means
        // the new triangle still faces out.
        if (dot(n1, p[a]) <= 0.0 || dot(n2, p[b]) <= 0.0)
            continue;
        if (smallestAngle(p[a], p[d], p[c]) < minAngle ||
            smallestAngle(p[d], p[b], p[c]) < minAngle)
            continue;
        // The map must match the corners again before the next try. Edge a-d moves from g to t and
        // b-c from t to g, d-c and c-d are new, and c-a and d-b keep their triangles.
        faceOf.erase(edgeKey(a, b));
        faceOf.erase(edgeKey(b, a));
        f[3 * t] = a, f[3 * t + 1] = d, f[3 * t + 2] = c;
        f[3 * g] = d, f[3 * g + 1] = b, f[3 * g + 2] = c;
        faceOf[edgeKey(a, d)] = t;
        faceOf[edgeKey(d, c)] = t;
        faceOf[edgeKey(c, a)] = t;
        faceOf[edgeKey(d, b)] = g;
        faceOf[edgeKey(b, c)] = g;
        faceOf[edgeKey(c, d)] = g;
        --valence[a], --valence[b], ++valence[c], ++valence[d];
    }
}

analyticSurface ellipsoid() {
    analyticSurface s;
    s.mesh = makeIcosphere(5);
    std::mt19937_64 random(20261217);
    // Each vertex moved in its tangent plane by up to a fifth of an edge, then back onto the
    // sphere.
    const double reach = 0.2 * meanEdgeLength(s.mesh);
    std::uniform_real_distribution<double> uniform(-1.0, 1.0);
    for (auto& p : s.mesh.positions) {
        const vec3 n = unit(p);
        // Picks an axis well away from n, as a nearly parallel one would leave a cross product
        // close to zero.
        const vec3 helper = std::abs(n[0]) < 0.9 ? vec3{1, 0, 0} : vec3{0, 1, 0};
        const vec3 t1 = unit(cross(n, helper));
        const vec3 t2 = cross(n, t1);
        double x = 0.0;
        double y = 0.0;
        // Draws again until the point falls in the unit disk, which keeps the directions even:
        // (0.9, 0.9) has squared length 1.62 and is rejected.
        do {
            x = uniform(random);
            y = uniform(random);
        } while (x * x + y * y > 1.0);
        for (int c = 0; c < 3; ++c)
            p[c] = n[c] + reach * (x * t1[c] + y * t2[c]);
        p = unit(p);
    }
    // Must run before the axes are applied, because its outward test takes positions as normals.
    // The angle limit therefore holds on the sphere, not on the stretched surface.
    flipEdges(s.mesh, random);
    const auto [a, b, c] = kAxes;
    for (auto& p : s.mesh.positions) {
        p = {a * p[0], b * p[1], c * p[2]};
        const vec3 g = {p[0] / (a * a), p[1] / (b * b), p[2] / (c * c)};
        s.normals.push_back(unit(g));
        // With h = |gradient / 2| of x^2/a^2 + y^2/b^2 + z^2/c^2:
        // K = 1 / ((a b c)^2 h^4), |H| = (a^2 + b^2 + c^2 - |p|^2) / (2 (a b c)^2 h^3).
        const double h = norm(g);
        const double abc2 = a * a * b * b * c * c;
        // At the tip (1, 0, 0), h = 1 and abc2 = 0.2304, so K = 4.34 and H = -2.17, which agrees
        // with the principal curvatures 1 / 0.64 and 1 / 0.36.
        const double K = 1.0 / (abc2 * std::pow(h, 4));
        const double H = -(a * a + b * b + c * c - dot(p, p)) / (2.0 * abc2 * std::pow(h, 3));
        s.truth.push_back(fromGaussMean(K, H));
    }
    closedSurface(s);
    return s;
}

// A triangular lattice over the unit disk with about 20 k triangles.
analyticSurface saddle() {
    analyticSurface s;
    // Solves pi / (h^2 * sqrt(3) / 4) = 20000, the disk's area over that of one equilateral
    // triangle, which gives h of about 0.019.
    const double h = std::sqrt(4.0 * kPi / (20000.0 * std::sqrt(3.0)));
    // Inside the disk neither lattice index exceeds about 1.155 / h, so 2 / h leaves room to
    // spare.
    const int n = static_cast<int>(std::ceil(2.0 / h));
    const int side = 2 * n + 1;
    // Maps a lattice position, offset by n to start at zero, to its vertex number; -1 marks points
    // outside the disk.
    std::vector<std::int64_t> index(static_cast<std::size_t>(side) * side, -1);
    for (int j = -n; j <= n; ++j)
        for (int i = -n; i <= n; ++i) {
            const double x = h * (i + 0.5 * j);
            const double y = h * std::sqrt(3.0) / 2.0 * j;
            const double r = std::hypot(x, y);
            if (r > 1.0)
                continue;
            index[static_cast<std::size_t>(j + n) * side + (i + n)] =
                static_cast<std::int64_t>(s.mesh.positions.size());
            s.mesh.positions.push_back({x, y, (x * x - y * y) / 2.0});
            // Measured in the xy plane, not along the surface.
            s.boundaryDistance.push_back(1.0 - r);
            const double w = std::sqrt(1.0 + x * x + y * y);
            s.normals.push_back({-x / w, y / w, 1.0 / w});
            // Gauss and mean curvature of the graph of (x^2 - y^2) / 2 with the upward normal,
            // H with the one-ring sign (that of the graph's second fundamental form).
            s.truth.push_back(
                fromGaussMean(-1.0 / std::pow(w, 4), (y * y - x * x) / (2.0 * std::pow(w, 3))));
        }
    auto at = [&](int i, int j) -> std::int64_t {
        if (i < -n || i > n || j < -n || j > n)
            return -1;
        return index[static_cast<std::size_t>(j + n) * side + (i + n)];
    };
    auto add = [&](std::int64_t a, std::int64_t b, std::int64_t c) {
        // Drops a triangle with a corner outside the disk, which leaves a jagged rim.
        if (a < 0 || b < 0 || c < 0)
            return;
        for (std::int64_t v : {a, b, c})
            s.mesh.corners.push_back(static_cast<std::uint32_t>(v));
    };
    for (int j = -n; j < n; ++j)
        for (int i = -n; i < n; ++i) {
            // Two triangles per lattice cell, counter-clockwise seen from above to agree with the
            // upward normals.
            add(at(i, j), at(i + 1, j), at(i, j + 1));
            add(at(i + 1, j), at(i + 1, j + 1), at(i, j + 1));
        }
    // Boundary vertices are the ones no inner neighbourhood can be built around: make sure the
    // rim itself is left out however the lattice meets the circle.
    std::vector<int> faceCount(s.mesh.positions.size(), 0);
    for (std::uint32_t v : s.mesh.corners)
        ++faceCount[v];
    // An inner lattice vertex has six triangles around it; with fewer it is on the rim, and zero
    // replaces its 1 - r.
    for (std::size_t v = 0; v < faceCount.size(); ++v)
        if (faceCount[v] < 6)
            s.boundaryDistance[v] = 0.0;
    return s;
}

}  // namespace

std::vector<std::string> accuracySurfaceNames() {
    return {"sphere", "torus", "torus-staggered", "ellipsoid", "saddle"};
}

// An unknown name gives a surface without vertices that still carries the name.
analyticSurface makeAccuracySurface(const std::string& name) {
    analyticSurface s;
    if (name == "sphere")
        s = sphere();
    else if (name == "torus")
        s = torus();
    else if (name == "torus-staggered")
        s = staggeredTorus();
    else if (name == "ellipsoid")
        s = ellipsoid();
    else if (name == "saddle")
        s = saddle();
    s.name = name;
    return s;
}

double meanEdgeLength(const generatedMesh& mesh) {
    double sum = 0.0;
    std::size_t count = 0;
    mesh.forEachFace([&](const std::uint32_t* c, std::size_t n) {
        for (std::size_t k = 0; k < n; ++k) {
            // An edge shared by two faces is counted twice, which leaves the mean of a closed mesh
            // unchanged; a boundary edge counts once.
            sum += norm(sub(mesh.positions[c[(k + 1) % n]], mesh.positions[c[k]]));
            ++count;
        }
    });
    return count > 0 ? sum / count : 0.0;
}

void addNormalNoise(analyticSurface& surface, double sigma, std::uint64_t seed) {
    // Zero or negative sigma leaves the mesh exactly as it was.
    if (sigma <= 0.0)
        return;
    std::mt19937_64 random(seed);
    std::normal_distribution<double> noise(0.0, sigma);
    for (std::size_t v = 0; v < surface.mesh.positions.size(); ++v) {
        // One draw per vertex, in units of length, moves it along the exact normal. The same seed
        // with twice the sigma gives the same pattern at twice the height.
        const double d = noise(random);
        for (int c = 0; c < 3; ++c)
            surface.mesh.positions[v][c] += d * surface.normals[v][c];
    }
}
