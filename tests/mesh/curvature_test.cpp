#include "mesh/curvature.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "fp_traps.h"
#include "mesh/face_geometry.h"
#include "mesh/model_geometry.h"
#include "mesh/vertex_geometry.h"
#include "mesh/work_progress.h"
#include "mesh_test_meshes.h"

namespace velmora {

using mesh_test::meshShape;
using mesh_test::vec3;

namespace {

const double kPi = 3.141592653589793;
const double kTwoPi = 6.283185307179586;

struct result {
    double K, H, k1, k2;
    int sign;
};

std::vector<result> curvaturesOf(meshModel& model) {
    computeModelCurvatures(model);
    std::vector<result> out;
    for (const auto& mesh : model.meshObjects)
        for (const auto& [id, v] : mesh->vertices)
            out.push_back({v->gaussCurvature, v->meanCurvature, v->k1, v->k2, v->gaussSign});
    return out;
}

// A vertex at the origin with normal (0, 0, 1) whose one-ring is set directly: neighbours at
// `offsets` carry the normals n + S (u1, u2) for the shape operator S = [[a, b], [b, c]] in the
// frame t1 = (0, -1, 0), t2 = (1, 0, 0) that such a normal gets.
struct fitFixture {
    fitFixture(const std::vector<vec3>& offsets, double a, double b, double c) {
        centre = mesh.addVertex(1, {0, 0, 0});
        centre->normal = vec3(0, 0, 1);
        std::uint64_t id = 2;
        for (const vec3& d : offsets) {
            meshVertex* q = mesh.addVertex(id++, d);
            const double u1 = -d.y(), u2 = d.x();
            const double m1 = a * u1 + b * u2, m2 = b * u1 + c * u2;
            q->normal = vec3(m2, -m1, 1);  // n + m1 t1 + m2 t2
            centre->neighbours.push_back(q);
        }
    }
    meshObject mesh;
    meshVertex* centre;
};

const std::vector<vec3> kRing = {{1, 0, 0},    {0.5, 0.8, 0},   {-0.5, 0.9, 0},
                                 {-1, 0.1, 0}, {-0.4, -0.8, 0}, {0.6, -0.9, 0}};

}  // namespace

TEST(Curvature, TangentFrameFollowsTheNormal) {
    struct row {
        const char* name;
        vec3 normal, t1, t2;
    };
    const double h = std::sqrt(0.5);
    const std::vector<row> rows = {
        {"normal +z", {0, 0, 1}, {0, -1, 0}, {1, 0, 0}},
        {"normal +x", {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
        // |n.x| equals |n.z|: the second form of t1.
        {"tie between x and z", {h, 0, h}, {0, -1, 0}, {h, 0, -h}},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        meshObject mesh;
        meshVertex* v = mesh.addVertex(1, {0, 0, 0});
        v->normal = r.normal;
        fitPrincipalCurvatures(*v);  // no neighbours: the frame itself is stored
        EXPECT_EQ(v->k1, 0.0);
        EXPECT_EQ(v->k2, 0.0);
        for (int i = 1; i <= 3; ++i) {
            EXPECT_NEAR(v->principalDir1[i], r.t1[i], 1e-15) << i;
            EXPECT_NEAR(v->principalDir2[i], r.t2[i], 1e-15) << i;
        }
    }
}

TEST(Curvature, GaussSignClasses) {
    struct row {
        const char* name;
        double angleSum, mixedArea;
        double K;
        int sign;
    };
    // With the angle sum 2 pi - 1 the deficit is exactly 1, so K = 1 / mixedArea.
    const double unitDeficit = kTwoPi - 1.0;
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::vector<row> rows = {
        {"K = 0.019", unitDeficit, 1.0 / 0.019, 0.019, 0},
        {"K = 0.02", unitDeficit, 50.0, 0.02, 1},
        {"K = -0.02", unitDeficit, -50.0, -0.02, -1},
        {"K not a number", kTwoPi, 0.0, nan, 0},
        {"K = +inf", unitDeficit, 0.0, inf, 1},
        {"K = -inf", unitDeficit, -0.0, -inf, -1},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        meshObject mesh;
        meshVertex* v = mesh.addVertex(1, {0, 0, 0});
        v->angleSum = r.angleSum;
        v->mixedArea = r.mixedArea;
        computeCurvatures(mesh);
        if (std::isnan(r.K)) {
            EXPECT_TRUE(std::isnan(v->gaussCurvature)) << v->gaussCurvature;
            EXPECT_TRUE(std::isnan(v->gaussMagnitude)) << v->gaussMagnitude;
        } else {
            EXPECT_DOUBLE_EQ(v->gaussCurvature, r.K);
            EXPECT_DOUBLE_EQ(v->gaussMagnitude, std::fabs(r.K));
        }
        EXPECT_EQ(v->gaussSign, r.sign);
    }
}

TEST(Curvature, FlatMeshHasNoCurvature) {
    const fpTraps traps;
    auto model = mesh_test::loadModel({mesh_test::flatGrid(4)});
    computeModelCurvatures(*model);
    for (const auto& [id, v] : model->meshObjects[0]->vertices) {
        SCOPED_TRACE(id);
        const bool corner = id == 1 || id == 5 || id == 21 || id == 25;
        if (!corner) {
            EXPECT_NEAR(v->gaussCurvature, 0.0, 1e-14);
            EXPECT_EQ(v->gaussSign, 0);
        }
        EXPECT_NEAR(v->meanCurvature, 0.0, 1e-14);
        EXPECT_NEAR(v->k1, 0.0, 1e-14);
        EXPECT_NEAR(v->k2, 0.0, 1e-14);
        EXPECT_EQ(v->meanCurvatureNormal, vec3(0, 0, 0) + v->normal * (v->meanCurvature * 2.0));
    }
    // A straight-border vertex measures against pi; a grid corner keeps its real deficit.
    const meshObject& mesh = *model->meshObjects[0];
    EXPECT_TRUE(mesh.vertices.at(3)->boundary);
    EXPECT_NEAR(mesh.vertices.at(3)->angleSum, kPi, 1e-15);
    EXPECT_NEAR(mesh.vertices.at(1)->gaussCurvature, (kPi - kPi / 2.0) / (1.0 / 3.0), 1e-14);
}

TEST(Curvature, CotanWeightOnTheHexagonalFan) {
    auto closed = mesh_test::buildMesh(mesh_test::hexFan());
    const meshVertex& centre = *closed->vertices.at(1);
    for (std::uint64_t rim = 2; rim <= 7; ++rim)
        EXPECT_NEAR(cotanWeight(centre, *closed->vertices.at(rim)), 1.0 / std::sqrt(3.0), 1e-15)
            << rim;

    meshShape openFan = mesh_test::hexFan();
    openFan.faces.pop_back();  // drops (centre, 7, 2): the edges to 7 and 2 are boundary
    auto open = mesh_test::buildMesh(openFan);
    const meshVertex& c = *open->vertices.at(1);
    EXPECT_NEAR(cotanWeight(c, *open->vertices.at(2)), 0.5 / std::sqrt(3.0), 1e-15);
    EXPECT_NEAR(cotanWeight(c, *open->vertices.at(7)), 0.5 / std::sqrt(3.0), 1e-15);
    EXPECT_NEAR(cotanWeight(c, *open->vertices.at(4)), 1.0 / std::sqrt(3.0), 1e-15);
    EXPECT_EQ(cotanWeight(*open->vertices.at(2), *open->vertices.at(5)), 0.0);  // no face
}

// Around a vertex of high valence the weights are summed per distinct neighbour over its own
// faces; H must come out exactly as cotanWeight per neighbour gives it, also with repeated
// neighbours, non-manifold edges and degenerate faces.
TEST(Curvature, MeanCurvatureOfHighValenceVerticesMatchesCotanWeightPerNeighbour) {
    std::mt19937_64 random(5);
    for (int trial = 0; trial < 40; ++trial) {
        meshShape fan;
        const std::size_t rim = 3 + random() % 40;
        fan.positions.push_back({0, 0, 0.3});
        for (std::size_t k = 0; k < rim; ++k)
            fan.positions.push_back(
                {std::cos(double(k)), std::sin(double(k)), double(k % 3) * 0.1});
        const std::size_t faceCount = 17 + random() % 80;
        for (std::size_t f = 0; f < faceCount; ++f) {
            const std::uint64_t a = 2 + random() % rim, b = 2 + random() % rim;
            fan.faces.push_back({1, a, b});
        }
        auto model = mesh_test::loadModel({fan});
        computeModelCurvatures(*model);
        SCOPED_TRACE("trial " + std::to_string(trial));
        for (const auto& [id, vertex] : model->meshObjects[0]->vertices) {
            const meshVertex& v = *vertex;
            vec3 s;
            for (const meshVertex* w : v.neighbours)
                s = s + cotanWeight(v, *w) * (w->position - v.position);
            const double H = dot(s, v.normal) * 0.5 / v.mixedArea;
            if (std::isnan(H))
                EXPECT_TRUE(std::isnan(v.meanCurvature)) << id;
            else
                EXPECT_EQ(v.meanCurvature, H) << id;
        }
    }
}

TEST(Curvature, CotanWeightDoesNotDependOnTheModelsUnits) {
    // Edges of 1e-4 and shorter: the cotangent is that of the angle, as for long edges (an
    // absolute length threshold would multiply it by the edge lengths).
    for (const double scale : {1.0, 1e-4, 1e-7}) {
        SCOPED_TRACE(scale);
        meshObject mesh;
        mesh.addVertex(1, {0, 0, 0});
        mesh.addVertex(2, {scale, scale, 0});
        mesh.addVertex(3, {0, scale, 0});
        mesh.addFace(1, 2, 3);
        // 90 degrees at the third corner, then 45 degrees at corner 2.
        EXPECT_NEAR(cotanWeight(*mesh.vertices.at(1), *mesh.vertices.at(2)), 0.0, 1e-15);
        EXPECT_NEAR(cotanWeight(*mesh.vertices.at(1), *mesh.vertices.at(3)), 0.5, 1e-15);
    }
}

TEST(Curvature, PrincipalFitRecoversAnExactShapeOperator) {
    struct row {
        const char* name;
        double a, b, c;
        double k1, k2;
        vec3 dir1;  // up to sign
    };
    const double h = std::sqrt(0.5);
    const std::vector<row> rows = {
        // Eigenvalues 3 and 1 along t1 +- t2; k1 is the one of smaller magnitude.
        {"mixed", 2, 1, 2, 1, 3, {h, h, 0}},
        {"opposite signs", -1, 2, -1, 1, -3, {-h, h, 0}},
        {"umbilic", 0.5, 0, 0.5, 0.5, 0.5, {0, -1, 0}},
        // b = 0 with a < c: the eigenvector of the larger eigenvalue is taken as t1 anyway,
        // so k1 = 1 (which belongs to t1) is paired with t2.
        {"diagonal fall-back pairs k1 with t2", 1, 0, 3, 1, 3, {1, 0, 0}},
        {"diagonal larger first", 3, 0, 1, 1, 3, {1, 0, 0}},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        fitFixture f(kRing, r.a, r.b, r.c);
        fitPrincipalCurvatures(*f.centre);
        EXPECT_NEAR(f.centre->k1, r.k1, 1e-12);
        EXPECT_NEAR(f.centre->k2, r.k2, 1e-12);
        EXPECT_NEAR(std::fabs(dot(f.centre->principalDir1, r.dir1)), 1.0, 1e-12);
        EXPECT_NEAR(dot(f.centre->principalDir1, f.centre->principalDir2), 0.0, 1e-12);
        EXPECT_NEAR(f.centre->principalDir2.length(), 1.0, 1e-15);
    }
}

TEST(Curvature, PrincipalFitFallsBackOnDegenerateRings) {
    struct row {
        const char* name;
        std::vector<vec3> offsets;
    };
    const std::vector<row> rows = {
        {"two neighbours", {{1, 0, 0}, {0, 1, 0}}},
        // Every neighbour on the t1 axis: u2 = 0, so the third pivot is 0.
        {"neighbours on one line", {{0, 1, 0}, {0, -1, 0}, {0, 2, 0}}},
        {"neighbours on the vertex", {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        fitFixture f(r.offsets, 2, 0.5, 1);
        f.centre->k1 = f.centre->k2 = 7;
        fitPrincipalCurvatures(*f.centre);
        EXPECT_EQ(f.centre->k1, 0.0);
        EXPECT_EQ(f.centre->k2, 0.0);
        EXPECT_EQ(f.centre->principalDir1, vec3(0, -1, 0));
        EXPECT_EQ(f.centre->principalDir2, vec3(1, 0, 0));
    }
}

TEST(Curvature, CornerOfASingleTriangle) {
    auto model = mesh_test::loadModel({{{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{1, 2, 3}}}});
    computeModelCurvatures(*model);
    const meshVertex& v = *model->meshObjects[0]->vertices.at(1);
    EXPECT_EQ(v.neighbours.size(), 2u);
    EXPECT_EQ(v.k1, 0.0);
    EXPECT_EQ(v.k2, 0.0);
    EXPECT_EQ(v.principalDir1, vec3(0, -1, 0));
    EXPECT_EQ(v.principalDir2, vec3(1, 0, 0));
    // Boundary corner of angle pi/2 with a third of the area 0.5.
    EXPECT_NEAR(v.gaussCurvature, (kPi / 2.0) / (0.5 / 3.0), 1e-13);
    EXPECT_EQ(v.gaussMagnitude, std::fabs(v.gaussCurvature));
}

// Sphere of radius 2 from a subdivided icosahedron. The twelve valence-5 vertices and their
// surroundings keep a fixed error of up to about 15 % in K and H (7 % in k1, k2) under
// refinement, so the convergence is checked on the mean error and the maximum is bounded.
TEST(Curvature, SphereConverges) {
    const fpTraps traps;
    const double r = 2.0;
    double previousK = 1.0, previousH = 1.0;
    for (int level = 2; level <= 4; ++level) {
        SCOPED_TRACE(level);
        auto model = mesh_test::loadModel({mesh_test::icosphere(r, level)});
        const std::vector<result> values = curvaturesOf(*model);
        double sumK = 0, sumH = 0, sumK1 = 0, sumK2 = 0, maxK = 0, maxH = 0, maxk = 0;
        for (const result& v : values) {
            ASSERT_EQ(v.sign, 1);
            ASSERT_GT(v.k1, 0.0);
            ASSERT_LT(v.H, 0.0);
            const double eK = std::fabs(v.K * r * r - 1.0), eH = std::fabs(v.H * r + 1.0);
            const double e1 = std::fabs(v.k1 * r - 1.0), e2 = std::fabs(v.k2 * r - 1.0);
            sumK += eK;
            sumH += eH;
            sumK1 += e1;
            sumK2 += e2;
            maxK = std::max(maxK, eK);
            maxH = std::max(maxH, eH);
            maxk = std::max({maxk, e1, e2});
        }
        const double n = static_cast<double>(values.size());
        // Relative errors, against 1/r² for K and 1/r for H, k1 and k2.
        EXPECT_LT(sumK / n, previousK / 3.0);
        EXPECT_LT(sumH / n, previousH / 3.0);
        EXPECT_LT(sumK1 / n, 0.03);
        EXPECT_LT(sumK2 / n, 0.03);
        EXPECT_LT(maxK, 0.16);
        EXPECT_LT(maxH, 0.16);
        EXPECT_LT(maxk, 0.075);
        previousK = sumK / n;
        previousH = sumH / n;
        if (level == 4) {
            EXPECT_LT(sumK / n, 0.002);
            EXPECT_LT(sumH / n, 0.002);
            EXPECT_LT(sumK1 / n, 0.02);
            EXPECT_LT(sumK2 / n, 0.02);
        }
    }
}

// Regular grid on a cylinder: exact up to rounding at vertices one ring away from the borders.
// (Next to a border the neighbours' normals come from one side only and tilt by about 2 %.)
TEST(Curvature, CylinderHasOneVanishingPrincipalCurvature) {
    const fpTraps traps;
    const double r = 1.5;
    auto model = mesh_test::loadModel({mesh_test::cylinder(r, 3.0, 32, 8)});
    computeModelCurvatures(*model);
    int inner = 0, swapped = 0;
    for (const auto& [id, v] : model->meshObjects[0]->vertices) {
        const bool nearBorder = std::any_of(v->neighbours.begin(), v->neighbours.end(),
                                            [](const meshVertex* q) { return q->boundary; });
        if (v->boundary || nearBorder)
            continue;
        SCOPED_TRACE(id);
        ++inner;
        EXPECT_NEAR(v->gaussCurvature, 0.0, 1e-12);
        EXPECT_EQ(v->gaussSign, 0);
        EXPECT_NEAR(v->meanCurvature, -0.5 / r, 1e-12);
        EXPECT_NEAR(v->k1, 0.0, 1e-12);
        EXPECT_NEAR(v->k2, 1.0 / r, 1e-12);
        // The frame is aligned with the principal axes, so the fitted b is about 0 and the
        // eigenvector falls back to t1. Where t1 is the axis itself (|n.x| <= |n.z|, normal
        // along y) that pairs k1 with the circumferential direction instead of the axis.
        const bool t1IsAxis = !(std::fabs(v->normal.x()) > std::fabs(v->normal.z()));
        swapped += t1IsAxis;
        EXPECT_NEAR(std::fabs(v->principalDir1.z()), t1IsAxis ? 0.0 : 1.0, 1e-12);
        EXPECT_NEAR(std::fabs(v->principalDir2.z()), t1IsAxis ? 1.0 : 0.0, 1e-12);
    }
    EXPECT_EQ(inner, 32 * 5);
    EXPECT_GT(swapped, 0);
}

TEST(Curvature, TorusHasBothSigns) {
    const fpTraps traps;
    // Tube radius 1 around a circle of radius 3: principal curvatures 1/4 and 1 on the outer
    // equator, -1/2 and 1 on the inner one. K and H only keep their signs here: the grid's
    // near-right triangles turn slightly obtuse on the curved surface and then count half
    // instead of a third in the mixed area (K and H come out at 6/7 and 3/4 of the true values).
    auto model = mesh_test::loadModel({mesh_test::torus(3.0, 1.0, 96, 48)});
    computeModelCurvatures(*model);
    const meshObject& mesh = *model->meshObjects[0];
    const meshVertex& outer = *mesh.vertices.at(1);       // (4, 0, 0)
    const meshVertex& inner = *mesh.vertices.at(1 + 24);  // (2, 0, 0)
    EXPECT_EQ(outer.gaussSign, 1);
    EXPECT_EQ(inner.gaussSign, -1);
    EXPECT_LT(outer.meanCurvature, 0.0);
    EXPECT_LT(inner.meanCurvature, 0.0);
    EXPECT_NEAR(outer.k1, 0.25, 0.005);
    EXPECT_NEAR(outer.k2, 1.0, 0.005);
    EXPECT_NEAR(inner.k1, -0.5, 0.005);
    EXPECT_NEAR(inner.k2, 1.0, 0.005);
}

// z = x^2 - y^2 at the origin: K = -4, H = 0, principal curvatures +2 and -2 (along x the
// surface bends towards its +z normal, along y away from it). On a regular lattice of acute
// triangles the errors at the centre fall as h^2: about 7 h^2 for K, 4 h^2 for k1 and k2
// and h^2 / 3 for H.
TEST(Curvature, SaddleAtTheOriginConvergesWithTheSpacing) {
    const fpTraps traps;
    const int n = 4;
    double previousError = 1.0;
    for (const double h : {0.1, 0.05, 0.025}) {
        SCOPED_TRACE(h);
        auto model = mesh_test::loadModel({mesh_test::saddle(h, n, 1.0)});
        computeModelCurvatures(*model);
        const meshVertex& o = *model->meshObjects[0]->vertices.at(
            static_cast<std::uint64_t>(n * (2 * n + 1) + n + 1));
        ASSERT_NEAR(o.position.x(), 0.0, 1e-15);
        ASSERT_NEAR(o.position.y(), 0.0, 1e-15);
        EXPECT_EQ(o.gaussSign, -1);
        EXPECT_NEAR(o.gaussCurvature, -4.0, 10.0 * h * h);
        EXPECT_NEAR(o.meanCurvature, 0.0, h * h);
        EXPECT_NEAR(std::max(o.k1, o.k2), 2.0, 5.0 * h * h);
        EXPECT_NEAR(std::min(o.k1, o.k2), -2.0, 5.0 * h * h);
        const double error = std::fabs(o.gaussCurvature + 4.0);
        EXPECT_LT(error, previousError / 3.5);  // second order: a quarter per halving
        previousError = error;
    }
}

TEST(Curvature, GaussBonnetOnClosedMeshes) {
    const fpTraps traps;
    struct row {
        const char* name;
        meshShape shape;
        double chi;
    };
    const std::vector<row> rows = {
        {"icosphere", mesh_test::icosphere(1.0, 3), 2.0},
        {"torus", mesh_test::torus(3.0, 1.0, 24, 12), 0.0},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        auto model = mesh_test::loadModel({r.shape});
        computeModelCurvatures(*model);
        double deficit = 0.0, integrated = 0.0;
        for (const auto& [id, v] : model->meshObjects[0]->vertices) {
            ASSERT_FALSE(v->boundary);
            deficit += kTwoPi - v->angleSum;
            integrated += v->gaussCurvature * v->mixedArea;
        }
        EXPECT_NEAR(deficit, kTwoPi * r.chi, 1e-11);
        EXPECT_NEAR(integrated, kTwoPi * r.chi, 1e-11);
    }
}

TEST(Curvature, ScalingByTwoScalesCurvatureExactly) {
    const fpTraps traps;
    // Scaling by a power of two is exact in floating point, so every result follows exactly;
    // other factors follow up to rounding. The small factors give normals and edges far
    // shorter than 1e-4, as in a fine scan stored in metres.
    const meshShape base = mesh_test::torus(3.0, 1.0, 24, 12);
    auto unit = mesh_test::loadModel({base});
    const std::vector<result> reference = curvaturesOf(*unit);
    for (const double s : {2.0, 0.5, 1.0 / 1024, 1.0 / 16384, 3.0, 1e-3}) {
        SCOPED_TRACE(s);
        auto model = mesh_test::loadModel({mesh_test::scaled(base, s)});
        const std::vector<result> values = curvaturesOf(*model);
        ASSERT_EQ(values.size(), reference.size());
        const bool exact = s != 3.0 && s != 1e-3;
        for (std::size_t i = 0; i < values.size(); ++i) {
            const result& v = values[i];
            const result& ref = reference[i];
            if (exact) {
                EXPECT_EQ(v.K, ref.K / (s * s)) << i;
                EXPECT_EQ(v.H, ref.H / s) << i;
                EXPECT_EQ(v.k1, ref.k1 / s) << i;
                EXPECT_EQ(v.k2, ref.k2 / s) << i;
            } else {
                EXPECT_NEAR(v.K * s * s, ref.K, 1e-9) << i;
                EXPECT_NEAR(v.H * s, ref.H, 1e-9) << i;
                EXPECT_NEAR(v.k1 * s, ref.k1, 1e-9) << i;
                EXPECT_NEAR(v.k2 * s, ref.k2, 1e-9) << i;
            }
        }
    }
}

TEST(Curvature, FlipKeepsGaussAndNegatesTheRest) {
    auto model = mesh_test::loadModel({mesh_test::torus(3.0, 1.0, 24, 12)});
    const std::vector<result> before = curvaturesOf(*model);
    for (auto& mesh : model->meshObjects)
        flipFaces(*mesh);
    model->curvaturesComputed = false;
    const std::vector<result> after = curvaturesOf(*model);
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < after.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(after[i].K, before[i].K);
        EXPECT_EQ(after[i].sign, before[i].sign);
        EXPECT_NEAR(after[i].H, -before[i].H, 1e-12);
        EXPECT_NEAR(after[i].k1, -before[i].k1, 1e-12);
        EXPECT_NEAR(after[i].k2, -before[i].k2, 1e-12);
    }
}

TEST(Curvature, ModelPassIsRepeatableAndSetsFlags) {
    auto model = mesh_test::loadModel({mesh_test::icosphere(1.0, 2), meshShape{}});
    const std::vector<result> first = curvaturesOf(*model);
    EXPECT_TRUE(model->curvaturesComputed);
    for (const auto& mesh : model->meshObjects)
        EXPECT_TRUE(mesh->curvaturesComputed);
    EXPECT_TRUE(std::isnan(model->meshObjects[1]->meanEdgeLength));

    const std::vector<result> second = curvaturesOf(*model);
    ASSERT_EQ(second.size(), first.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(second[i].K, first[i].K);
        EXPECT_EQ(second[i].H, first[i].H);
        EXPECT_EQ(second[i].k1, first[i].k1);
        EXPECT_EQ(second[i].k2, first[i].k2);
    }
}

}  // namespace velmora

namespace velmora {
namespace {

// Under a watcher the pass tells the share of the vertices done, ends at the whole, and gives
// the same bits as without one; asked to stop, it throws and leaves no curvature flag set.
TEST(CurvaturePass, AWatcherSeesItsProgressAndMayStopIt) {
    auto watched = mesh_test::loadModel({mesh_test::icosphere(1.0, 5), mesh_test::flatGrid(40)});
    auto plain = mesh_test::loadModel({mesh_test::icosphere(1.0, 5), mesh_test::flatGrid(40)});
    workProgress progress;
    {
        workProgressScope scope(&progress);
        computeModelCurvatures(*watched);
    }
    computeModelCurvatures(*plain);
    EXPECT_EQ(progress.fraction(), 1.0);
    EXPECT_STREQ(progress.step(), "curvatures");
    for (std::size_t m = 0; m < plain->meshObjects.size(); ++m)
        for (const auto& [id, vertex] : plain->meshObjects[m]->vertices) {
            const meshVertex& other = *watched->meshObjects[m]->vertices.at(id);
            ASSERT_EQ(vertex->meanCurvature, other.meanCurvature) << id;
            ASSERT_EQ(vertex->k2, other.k2) << id;
        }

    workProgress stopped;
    stopped.requestCancel();
    workProgressScope scope(&stopped);
    EXPECT_THROW(computeModelCurvatures(*watched), workCancelled);
    EXPECT_FALSE(watched->curvaturesComputed);
    EXPECT_FALSE(watched->meshObjects[0]->curvaturesComputed);
}

}  // namespace
}  // namespace velmora
