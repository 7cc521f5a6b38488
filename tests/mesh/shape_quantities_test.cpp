// kmax, kmin, shape index and curvedness: exact values on chosen principal curvatures, and
// the values the curvature pass leads to on analytic surfaces, with the sign convention
// (k1, k2 positive on a sphere with outward normals while H is negative there).
#include "mesh/shape_quantities.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "mesh/curvature.h"
#include "mesh/model_geometry.h"
#include "mesh_test_meshes.h"

namespace velmora {
namespace {

TEST(ShapeQuantities, ExactValues) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct row {
        const char* name;
        double k1, k2, kmax, kmin, shapeIndex, curvedness;
    };
    const row rows[] = {
        {"convex umbilic", 2.0, 2.0, 2.0, 2.0, 1.0, 2.0},
        {"concave umbilic", -0.5, -0.5, -0.5, -0.5, -1.0, 0.5},
        {"flat", 0.0, 0.0, 0.0, 0.0, 0.0, 0.0},
        {"symmetric saddle", -3.0, 3.0, 3.0, -3.0, 0.0, 3.0},
        {"convex cylinder", 0.0, 1.0, 1.0, 0.0, 0.5, std::sqrt(0.5)},
        {"concave cylinder", -1.0, 0.0, 0.0, -1.0, -0.5, std::sqrt(0.5)},
        {"order does not matter", 1.0, 0.0, 1.0, 0.0, 0.5, std::sqrt(0.5)},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        const auto q = computeShapeQuantities(r.k1, r.k2);
        EXPECT_EQ(q.kmax, r.kmax);
        EXPECT_EQ(q.kmin, r.kmin);
        EXPECT_NEAR(q.shapeIndex, r.shapeIndex, 1e-15);
        EXPECT_NEAR(q.curvedness, r.curvedness, 1e-15);
    }
    const auto q = computeShapeQuantities(nan, 1.0);
    EXPECT_TRUE(std::isnan(q.kmax) && std::isnan(q.kmin) && std::isnan(q.shapeIndex) &&
                std::isnan(q.curvedness));
}

// One vertex of each surface, away from any border, after the curvature pass.
struct surfaceCase {
    const char* name;
    mesh_test::meshShape shape;
    bool flip;
    mesh_test::vec3 at;  // the vertex nearest to this point is checked
    // The shape index changes fast near an umbilic: a sphere gets a wider tolerance.
    double kmax, kmin, shapeIndex, curvedness, tolerance;
};

mesh_test::meshShape saddle() {
    // z = (x^2 - y^2) / 2 about the grid's centre: principal curvatures +1 and -1 there.
    mesh_test::meshShape shape = mesh_test::scaled(mesh_test::flatGrid(20), 0.02);
    for (auto& p : shape.positions) {
        const double x = p.x() - 0.2, y = p.y() - 0.2;
        p = mesh_test::vec3(p.x(), p.y(), (x * x - y * y) / 2.0);
    }
    return shape;
}

const meshVertex& vertexNearest(const meshObject& mesh, const mesh_test::vec3& at) {
    const meshVertex* best = nullptr;
    double bestDistance = std::numeric_limits<double>::infinity();
    for (const auto& [id, v] : mesh.vertices) {
        const double d = (v->position - at).length();
        if (d < bestDistance) {
            bestDistance = d;
            best = v.get();
        }
    }
    return *best;
}

TEST(ShapeQuantities, AnalyticSurfacesThroughTheCurvaturePass) {
    const double r = 2.0;
    const surfaceCase cases[] = {
        // clang-format off
        {"sphere", mesh_test::icosphere(r, 4), false, {0.0, 0.0, r},
         1 / r, 1 / r, 1.0, 1 / r, 0.05},
        {"flipped sphere", mesh_test::icosphere(r, 4), true, {0.0, 0.0, r},
         -1 / r, -1 / r, -1.0, 1 / r, 0.05},
        {"cylinder", mesh_test::cylinder(r, 3.0, 64, 8), false, {r, 0.0, 0.0},
         1 / r, 0.0, 0.5, 1 / (r * std::sqrt(2.0)), 1e-9},
        {"saddle", saddle(), false, {0.0, 0.0, 0.0},
         1.0, -1.0, 0.0, 1.0, 0.02},
        // clang-format on
    };
    for (const surfaceCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto model = mesh_test::loadModel({c.shape});
        if (c.flip)
            flipFaces(*model->meshObjects[0]);
        computeModelCurvatures(*model);
        const meshVertex& v = vertexNearest(*model->meshObjects[0], c.at);
        const auto q = computeShapeQuantities(v.k1, v.k2);
        EXPECT_NEAR(q.kmax, c.kmax, c.tolerance);
        EXPECT_NEAR(q.kmin, c.kmin, c.tolerance);
        EXPECT_NEAR(q.shapeIndex, c.shapeIndex, c.tolerance);
        EXPECT_NEAR(q.curvedness, c.curvedness, c.tolerance);
        // The convention the header documents: H has the opposite sign of kmax + kmin.
        if (c.shapeIndex != 0.0) {
            EXPECT_LT(v.meanCurvature * (q.kmax + q.kmin), 0.0);
        }
    }
}

}  // namespace
}  // namespace velmora
