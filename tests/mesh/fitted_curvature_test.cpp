#include "mesh/fitted_curvature.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <random>
#include <string>

#include "mesh/curvature.h"
#include "mesh/curvature_scale.h"
#include "mesh/face_geometry.h"
#include "mesh/fitted_model.h"
#include "mesh/model_geometry.h"
#include "mesh/parallel_for.h"
#include "mesh/vertex_geometry.h"
#include "tests/mesh/mesh_test_meshes.h"

namespace velmora {
namespace {

using mesh_test::meshShape;

using mesh_test::vec3;

// Moves every vertex along the sphere's normal (its own direction) by a normal deviate of
// standard deviation sigma: the noise of a scan, with a fixed seed.
meshShape noisySphere(int levels, double sigma) {
    meshShape shape = mesh_test::icosphere(1.0, levels);
    std::mt19937 random(7);
    std::normal_distribution<double> deviate(0.0, sigma);
    for (auto& p : shape.positions) {
        const double length = std::sqrt(p.x() * p.x() + p.y() * p.y() + p.z() * p.z());
        p = p * ((length + deviate(random)) / length);
    }
    return shape;
}

// As a load and Mesh Curvatures leave it: the fit walks the one-ring lists that the vertex
// pass builds.
std::unique_ptr<meshObject> meshWithGeometry(const meshShape& shape) {
    auto mesh = mesh_test::buildMesh(shape);
    computeFaceGeometry(*mesh);
    prepareVertices(*mesh);
    return mesh;
}

struct analyticCase {
    std::string name;
    meshShape shape;
    double radius;
    // Which vertices to judge (inner ones, away from a boundary by more than the radius), and
    // the true principal curvatures there, |k1| <= |k2|.
    std::function<bool(const vec3&)> judged;
    double k1, k2;
    double tolerance;
};

TEST(FittedCurvature, AnalyticSurfacesAtSeveralRadii) {
    const auto everywhere = [](const vec3&) { return true; };
    const auto cylinderMiddle = [](const vec3& p) { return p.z() > 0.8 && p.z() < 1.2; };
    const auto saddleCentre = [](const vec3& p) { return p.x() * p.x() + p.y() * p.y() < 1e-12; };
    meshShape flipped = mesh_test::icosphere(2.0, 4);
    for (auto& face : flipped.faces)
        std::swap(face[1], face[2]);

    const analyticCase cases[] = {
        {"unit sphere, 2e", mesh_test::icosphere(1.0, 4), 0.16, everywhere, 1.0, 1.0, 0.01},
        {"unit sphere, 5e", mesh_test::icosphere(1.0, 4), 0.38, everywhere, 1.0, 1.0, 0.05},
        {"sphere of radius 2, flipped", flipped, 0.5, everywhere, -0.5, -0.5, 0.02},
        {"cylinder of radius 1", mesh_test::cylinder(1.0, 2.0, 96, 64), 0.2, cylinderMiddle, 0.0,
         1.0, 0.02},
        {"saddle z = 0.5 (x^2 - y^2)", mesh_test::saddle(0.02, 20, 0.5), 0.1, saddleCentre, 1.0,
         -1.0, 0.02},
    };
    for (const analyticCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto mesh = meshWithGeometry(c.shape);
        const fittedCurvatures fitted = computeFittedCurvatures(*mesh, c.radius);
        ASSERT_EQ(fitted.size(), mesh->vertices.size());
        EXPECT_EQ(fitted.tooFewNeighbours, 0u);
        EXPECT_EQ(fitted.degenerate, 0u);
        const auto vertices = verticesInIdOrder(*mesh);
        std::size_t judged = 0;
        for (std::size_t i = 0; i < vertices.size(); ++i) {
            if (!c.judged(vertices[i]->position))
                continue;
            ++judged;
            const curvatureSample s = fitted.sample(i);
            // A saddle's two curvatures have equal size; which one is k1 is then arbitrary.
            if (c.k1 == -c.k2) {
                EXPECT_NEAR(std::fabs(s.k1), std::fabs(c.k1), c.tolerance);
                EXPECT_NEAR(s.k1 * s.k2, c.k1 * c.k2, 2 * c.tolerance);
            } else {
                ASSERT_NEAR(s.k1, c.k1, c.tolerance) << "vertex " << i;
                ASSERT_NEAR(s.k2, c.k2, c.tolerance) << "vertex " << i;
            }
            EXPECT_NEAR(s.K, c.k1 * c.k2, 2 * c.tolerance);
            EXPECT_NEAR(s.H, -(c.k1 + c.k2) / 2, c.tolerance);
        }
        EXPECT_GT(judged, 0u);
    }
}

TEST(FittedCurvature, DirectionsAreTheCylindersAxisAndCircle) {
    const auto mesh = meshWithGeometry(mesh_test::cylinder(1.0, 2.0, 96, 64));
    const fittedCurvatures fitted = computeFittedCurvatures(*mesh, 0.2);
    const auto vertices = verticesInIdOrder(*mesh);
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const auto& p = vertices[i]->position;
        if (p.z() < 0.8 || p.z() > 1.2)
            continue;
        const double radial = std::hypot(p.x(), p.y());
        // k1 (zero) runs along the axis; the normal points outwards.
        EXPECT_NEAR(std::fabs(fitted.dir1[i][2]), 1.0, 1e-3);
        EXPECT_NEAR(fitted.normal[i][0] * p.x() / radial + fitted.normal[i][1] * p.y() / radial,
                    1.0, 1e-3);
        const auto d2 = fitted.dir2(i);
        EXPECT_NEAR(d2[2], 0.0, 1e-3);
    }
}

// On a noisy sphere the one-ring numbers measure the noise; a fit over a few edge lengths
// measures the sphere.
TEST(FittedCurvature, AFitOverABallSeesThroughNoiseThatSwampsTheOneRing) {
    const double e = meshWithGeometry(mesh_test::icosphere(1.0, 4))->meanEdgeLength;
    const auto model = mesh_test::loadModel({noisySphere(4, 0.1 * e)});
    computeModelCurvatures(*model);
    const meshObject* mesh = model->meshObjects.front().get();
    const fittedCurvatures fitted = computeFittedCurvatures(*mesh, 5 * e);
    double oneRing = 0.0, fit = 0.0;
    const auto vertices = verticesInIdOrder(*mesh);
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        oneRing += std::fabs(vertices[i]->meanCurvature + 1.0);
        fit += std::fabs(fitted.sample(i).H + 1.0);
    }
    oneRing /= static_cast<double>(vertices.size());
    fit /= static_cast<double>(vertices.size());
    EXPECT_GT(oneRing, 0.5);
    EXPECT_LT(fit, 0.1);
}

TEST(FittedCurvature, TooSmallNeighbourhoodsGiveNaNAndAReason) {
    // A lone triangle, and a vertex that no face uses.
    meshShape shape;
    shape.positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {5, 5, 5}};
    shape.faces = {{1, 2, 3}};
    const auto mesh = meshWithGeometry(shape);
    const fittedCurvatures fitted = computeFittedCurvatures(*mesh, 10.0);
    EXPECT_EQ(fitted.tooFewNeighbours, 4u);
    for (std::size_t i = 0; i < fitted.size(); ++i) {
        EXPECT_TRUE(std::isnan(fitted.sample(i).K));
        EXPECT_TRUE(std::isnan(fitted.sample(i).H));
        EXPECT_TRUE(std::isnan(fitted.normal[i][0]));
    }
}

TEST(FittedCurvature, ResultsDoNotDependOnTheNumberOfThreads) {
    const auto mesh = meshWithGeometry(noisySphere(4, 0.02));
    for (const int degree : {2, 4}) {
        SCOPED_TRACE(degree);
        setParallelThreads(1);
        const fittedCurvatures one = computeFittedCurvatures(*mesh, 0.3, degree);
        setParallelThreads(2);
        const fittedCurvatures two = computeFittedCurvatures(*mesh, 0.3, degree);
        setParallelThreads(0);
        ASSERT_EQ(one.size(), two.size());
        EXPECT_EQ(std::memcmp(one.k1.data(), two.k1.data(), one.size() * sizeof(double)), 0);
        EXPECT_EQ(std::memcmp(one.k2.data(), two.k2.data(), one.size() * sizeof(double)), 0);
        EXPECT_EQ(std::memcmp(one.dir1.data(), two.dir1.data(), one.size() * sizeof(one.dir1[0])),
                  0);
    }
}

// Auto weighs several degrees over the same points with one sum: each fit must be the one its
// degree gives alone, to the bit, and a degree without enough points must fail alone.
TEST(JetFit, SeveralDegreesAtOnceAreEachDegreeAlone) {
    std::mt19937 random(11);
    std::uniform_real_distribution<double> across(-1.0, 1.0);
    std::normal_distribution<double> noise(0.0, 0.01);
    const auto patch = [&](std::size_t count) {
        std::vector<point3> points{{0, 0, 0}};
        while (points.size() < count) {
            const double x = across(random), y = across(random);
            points.push_back({x, y, 0.4 * x * x - 0.2 * y * y + 0.1 * x * x * x + noise(random)});
        }
        return points;
    };
    const int degrees[] = {2, 3, 4};
    // 40 points fit every degree, 14 the quadric and the cubic, 12 the quadric only.
    for (const std::size_t count : {40u, 14u, 12u}) {
        SCOPED_TRACE(count);
        const std::vector<point3> points = patch(count);
        jetFit together[3];
        fitJets(points, {0, 0, 1}, degrees, 1.0, together);
        for (std::size_t k = 0; k < 3; ++k) {
            const jetFit alone = fitJet(points, {0, 0, 1}, degrees[k], 1.0);
            EXPECT_EQ(together[k].status, alone.status) << "degree " << degrees[k];
            EXPECT_EQ(together[k].status == jetFitStatus::fitted,
                      points.size() >= jetTermCount(degrees[k]) + kMinExtraPoints);
            const double a[] = {together[k].k1,          together[k].k2,
                                together[k].residualRms, together[k].meanCurvatureSpread,
                                together[k].normal[0],   together[k].normal[2],
                                together[k].dir1[1]};
            const double b[] = {
                alone.k1,        alone.k2,        alone.residualRms, alone.meanCurvatureSpread,
                alone.normal[0], alone.normal[2], alone.dir1[1]};
            EXPECT_EQ(std::memcmp(a, b, sizeof a), 0) << "degree " << degrees[k];
        }
    }
}

TEST(CurvatureScale, SpellingsReadBackAndMeanTheSameRadius) {
    using kind = curvatureScale::kind;
    const struct {
        const char* text;
        kind unit;
        double value;
    } good[] = {{"one-ring", kind::oneRing, 0},   {"auto", kind::automatic, 0},
                {"0.25", kind::modelUnits, 0.25}, {"1e-3", kind::modelUnits, 1e-3},
                {"3e", kind::edgeLengths, 3},     {"2.5e", kind::edgeLengths, 2.5},
                {"1%", kind::diagonalPercent, 1}, {"100%", kind::diagonalPercent, 100}};
    for (const auto& g : good) {
        SCOPED_TRACE(g.text);
        const auto scale = parseCurvatureScale(g.text);
        ASSERT_TRUE(scale.has_value());
        EXPECT_EQ(scale->unit, g.unit);
        EXPECT_EQ(scale->value, g.value);
        EXPECT_EQ(parseCurvatureScale(curvatureScaleText(*scale)), scale);
    }
    for (const char* bad :
         {"", "0", "-1", "nan", "inf", "101%", "e", "%", "3x", " 3", "3 e", "0e", "one ring"})
        EXPECT_FALSE(parseCurvatureScale(bad).has_value()) << '"' << bad << '"';

    // 0.3 model units on the unit icosphere, in its other two spellings.
    const auto mesh = meshWithGeometry(mesh_test::icosphere(1.0, 3));
    const meshLengthUnits units = lengthUnitsOf(*mesh);
    const double inEdges = 0.3 / units.meanEdge;
    const double inPercent = 30.0 / units.diagonal;
    EXPECT_DOUBLE_EQ(radiusFor({kind::edgeLengths, inEdges}, *mesh), 0.3);
    EXPECT_DOUBLE_EQ(radiusFor({kind::diagonalPercent, inPercent}, *mesh), 0.3);
    EXPECT_EQ(radiusFor({kind::modelUnits, 0.3}, *mesh), 0.3);
    EXPECT_EQ(describeRadius(0.3, {0.1, 2.0}), "0.3 (3.0e, 15% of the diagonal)");
    EXPECT_EQ(describeRadius(0.3, {0.0, 2.0}), "0.3 (15% of the diagonal)");
}

// A clean mesh needs no averaging: the smallest radius. Noise pushes the choice out, and the
// result at the chosen radius is close to the truth. A sphere keeps the quadric. (Fine enough that
// 10 % of the diagonal, the largest radius auto takes, is well beyond what the noise asks for.)
TEST(CurvatureScale, AutomaticRadiusGrowsWithTheNoise) {
    const auto clean = meshWithGeometry(mesh_test::icosphere(1.0, 5));
    const double e = clean->meanEdgeLength;
    const autoRadiusChoice quiet = chooseAutoRadius(*clean);
    EXPECT_LE(quiet.radius, 2.5 * e);
    EXPECT_EQ(quiet.degree, 2);
    EXPECT_LT(quiet.noise, 0.01 * e);

    const auto noisy = meshWithGeometry(noisySphere(5, 0.3 * e));
    const autoRadiusChoice loud = chooseAutoRadius(*noisy);
    EXPECT_GE(loud.radius, 5 * noisy->meanEdgeLength);
    // One curvature everywhere: nothing for a quartic's extra terms to follow.
    EXPECT_EQ(loud.degree, 2);
    EXPECT_NEAR(loud.noise, 0.3 * e, 0.1 * e);
    const fittedCurvatures fitted = computeFittedCurvatures(*noisy, loud.radius, loud.degree);
    double error = 0.0;
    for (std::size_t i = 0; i < fitted.size(); ++i)
        error += std::fabs(fitted.sample(i).H + 1.0);
    EXPECT_LT(error / static_cast<double>(fitted.size()), 0.1);
}

// On a torus the curvature changes across the ball, so a quadric's bias grows fast with the
// radius that the noise asks for; auto takes a quartic at a wider radius, reports it, stores
// what that fit gives, and does better than a quadric at any radius.
TEST(CurvatureScale, AutomaticScaleTakesAQuarticOnANoisyTorus) {
    constexpr double kMajor = 1.0, kMinor = 0.4;
    meshShape shape = mesh_test::torus(kMajor, kMinor, 128, 80);
    const double e = meshWithGeometry(shape)->meanEdgeLength;
    std::mt19937 random(5);
    std::normal_distribution<double> deviate(0.0, 0.1 * e);
    std::vector<double> trueH;
    for (auto& p : shape.positions) {
        const double ring = std::hypot(p.x(), p.y());
        const vec3 centre(kMajor * p.x() / ring, kMajor * p.y() / ring, 0.0);
        const vec3 outward = (p - centre) * (1.0 / kMinor);
        trueH.push_back(-0.5 * (1.0 / kMinor + (ring - kMajor) / (kMinor * ring)));
        p = p + outward * deviate(random);
    }
    const auto model = mesh_test::loadModel({shape});
    computeModelCurvatures(*model);
    const meshObject& mesh = *model->meshObjects.front();
    const auto reports = applyCurvatureScale(*model, {curvatureScale::kind::automatic, 0}, false);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].degree, 4);
    EXPECT_NE(describeFit(reports[0]).find("), quartic fit, chosen automatically"),
              std::string::npos)
        << describeFit(reports[0]);

    const fittedCurvatures chosen = computeFittedCurvatures(mesh, reports[0].radius, 4);
    const auto error = [&](const fittedCurvatures& fitted) {
        double sum = 0.0, size = 0.0;
        for (std::size_t i = 0; i < fitted.size(); ++i) {
            sum += std::fabs(std::fabs(fitted.sample(i).H) - std::fabs(trueH[i]));
            size += std::fabs(trueH[i]);
        }
        return sum / size;
    };
    std::size_t i = 0;
    for (const auto& [id, v] : mesh.vertices) {
        ASSERT_EQ(v->meanCurvature, chosen.sample(i).H);
        ++i;
    }
    const double chosenError = error(chosen);
    for (const double edges : {3.0, 4.0, 5.0, 6.0, 8.0}) {
        SCOPED_TRACE(edges);
        EXPECT_LT(chosenError, error(computeFittedCurvatures(mesh, edges * mesh.meanEdgeLength)));
    }
}

TEST(FittedCurvature, TheReportNamesAnythingButAQuadric) {
    const meshLengthUnits units{0.1, 2.0};
    const struct {
        int degree;
        bool automatic;
        std::size_t tooFew;
        const char* text;
    } cases[] = {
        {2, false, 0, "radius 0.3 (3.0e, 15% of the diagonal)"},
        {2, true, 0, "radius 0.3 (3.0e, 15% of the diagonal), chosen automatically"},
        {4, true, 0, "radius 0.3 (3.0e, 15% of the diagonal), quartic fit, chosen automatically"},
        {3, false, 2,
         "radius 0.3 (3.0e, 15% of the diagonal), cubic fit; no value at 2 vertices (2 with too "
         "few neighbours within the radius)"},
    };
    for (const auto& c : cases) {
        fittedMeshReport report;
        report.radius = 0.3;
        report.units = units;
        report.degree = c.degree;
        report.automatic = c.automatic;
        report.tooFewNeighbours = c.tooFew;
        EXPECT_EQ(describeFit(report), c.text);
    }
}

}  // namespace
}  // namespace velmora

namespace velmora {
namespace {

// The exports write the fitted family into the records; the one-ring numbers of any vertex
// can still be had, to the bit, for showing both.
TEST(FittedCurvature, StoredFitLeavesTheOneRingNumbersRecoverable) {
    const auto model = mesh_test::loadModel({noisySphere(3, 0.01)});
    computeModelCurvatures(*model);
    meshObject& mesh = *model->meshObjects.front();
    std::vector<std::array<double, 4>> oneRing;
    for (const auto& [id, v] : mesh.vertices)
        oneRing.push_back({v->gaussCurvature, v->meanCurvature, v->k1, v->k2});
    const auto reports = applyCurvatureScale(*model, {curvatureScale::kind::edgeLengths, 4}, false);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_DOUBLE_EQ(reports[0].radius, 4 * mesh.meanEdgeLength);
    const fittedCurvatures fitted = computeFittedCurvatures(mesh, reports[0].radius);
    std::size_t i = 0;
    for (const auto& [id, v] : mesh.vertices) {
        EXPECT_EQ(v->gaussCurvature, fitted.sample(i).K);
        EXPECT_EQ(v->k2, fitted.k2[i]);
        const meshVertex again = oneRingCurvatureOf(*v);
        EXPECT_EQ(again.gaussCurvature, oneRing[i][0]);
        EXPECT_EQ(again.meanCurvature, oneRing[i][1]);
        EXPECT_EQ(again.k1, oneRing[i][2]);
        EXPECT_EQ(again.k2, oneRing[i][3]);
        ++i;
    }
}

}  // namespace
}  // namespace velmora
