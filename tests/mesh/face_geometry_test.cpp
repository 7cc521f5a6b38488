/*
 * Checks the per-face geometry on tiny meshes whose results can be worked out by hand. Rows of
 * corners go through a one-face mesh to test the normal, centroid and area, while corner angles
 * are computed from bare points without a mesh. A last test runs the pass over a whole mesh and
 * reads back both its return value and what it stored. Degenerate input has fixed results here: a
 * zero normal, a zero angle, or NaN for a mesh without faces.
 */
#include "mesh/face_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "mesh_test_meshes.h"

namespace velmora {

using mesh_test::vec3;

namespace {

// One face over the given corners, linked into its own mesh.
struct singleFace {
    // Expects three or four corners in winding order, since their order decides which way the
    // normal points.
    explicit singleFace(const std::vector<vec3>& corners) {
        for (std::size_t i = 0; i < corners.size(); ++i)
            mesh.addVertex(i + 1, corners[i]);
        // Any count other than three takes the quad call, which names vertex 4, so four corners
        // must have been added.
        if (corners.size() == 3)
            mesh.addFace(1, 2, 3);
        else
            mesh.addFace(1, 2, 3, 4);
    }
    // Face ids count from 0, while the vertex ids above count from 1.
    meshFace& face() { return *mesh.faces.at(0); }
    meshObject mesh;
};

}  // namespace

TEST(FaceGeometry, NormalCentroidAndArea) {
    struct row {
        const char* name;
        std::vector<vec3> corners;
        vec3 normal;
        vec3 centroid;
        double area;
    };
    const double third = 1.0 / 3.0;
    const std::vector<row> rows = {
        {"unit right triangle",
         {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}},
         {0, 0, 1},
         {third, third, 0},
         0.5},
        {"clockwise seen from +z",
         {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}},
         {0, 0, -1},
         {third, third, 0},
         0.5},
        // A raw normal of length 1e-4 and below is still scaled: the unit normal does not
        // depend on the model's units.
        {"tiny triangle",
         {{0, 0, 0}, {0.01, 0, 0}, {0, 0.01, 0}},
         {0, 0, 1},
         {0.01 / 3.0, 0.01 / 3.0, 0},
         0.00005},
        {"collinear corners", {{0, 0, 0}, {1, 1, 1}, {2, 2, 2}}, {0, 0, 0}, {1, 1, 1}, 0.0},
        {"unit square quad",
         {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}},
         {0, 0, 1},
         {0.5, 0.5, 0},
         1.0},
        // Non-planar: normal from the first three corners, area of (p0,p1,p2) + (p0,p2,p3).
        {"non-planar quad",
         {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 2}},
         {0, 0, 1},
         {1, 1, 0.5},
         2.0 + 0.5 * std::sqrt(48.0)},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        singleFace f(r.corners);
        computeFaceNormal(f.face());
        computeCentroidAndArea(f.face());
        EXPECT_EQ(f.face().normal, r.normal);
        // Components of vec3 are indexed from 1, so the loop runs 1 to 3.
        for (int i = 1; i <= 3; ++i)
            EXPECT_DOUBLE_EQ(f.face().centroid[i], r.centroid[i]) << i;
        EXPECT_DOUBLE_EQ(f.face().area, r.area);
    }
}

TEST(FaceGeometry, CornerAngle) {
    struct row {
        const char* name;
        vec3 corner, previous, next;
        double angle;
    };
    const double pi = 3.141592653589793;
    // Parallel edges whose cosine rounds to 1.0000000000000002.
    const vec3 v(-0.097570192310923676, -0.72718592726760556, -0.73224671197493452);
    // The two rows with a coinciding point have an edge of length zero and must give 0. In the
    // last row an unclamped cosine above 1 would turn acos into NaN.
    const std::vector<row> rows = {
        {"perpendicular", {1, 1, 1}, {1, 3, 1}, {4, 1, 1}, 1.5707963267948966},
        {"opposite", {0, 0, 0}, {-2, 0, 0}, {1, 0, 0}, pi},
        {"equilateral", {0, 0, 0}, {1, 0, 0}, {0.5, std::sqrt(3.0) / 2.0, 0}, pi / 3.0},
        {"next equals corner", {1, 2, 3}, {0, 0, 0}, {1, 2, 3}, 0.0},
        {"previous equals corner", {1, 2, 3}, {1, 2, 3}, {0, 0, 0}, 0.0},
        {"cosine above one", {0, 0, 0}, v * 3.0, v, 0.0},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        const double angle = cornerAngle(r.corner, r.previous, r.next);
        EXPECT_FALSE(std::isnan(angle));
        EXPECT_NEAR(angle, r.angle, 1e-15);
    }
    // These two must match to the bit, which the tolerance in the loop would not show.
    EXPECT_EQ(cornerAngle({1, 1, 1}, {1, 3, 1}, {4, 1, 1}), 1.5707963267948966);
    EXPECT_EQ(cornerAngle({0, 0, 0}, v * 3.0, v), 0.0);
}

TEST(FaceGeometry, FaceGeometryPassSetsMeanEdgeLength) {
    // A 3-4-5 right triangle: mean edge (3 + 4 + 5) / 3 = 4 and area 3 * 4 / 2 = 6.
    singleFace f({{0, 0, 0}, {3, 0, 0}, {0, 4, 0}});
    EXPECT_EQ(computeFaceGeometry(f.mesh), 4.0);
    EXPECT_EQ(f.mesh.meanEdgeLength, 4.0);
    EXPECT_EQ(f.face().area, 6.0);

    // With no edges to average, the mean is NaN, not 0, both returned and stored.
    meshObject empty;
    EXPECT_TRUE(std::isnan(computeFaceGeometry(empty)));
    EXPECT_TRUE(std::isnan(empty.meanEdgeLength));
}

}  // namespace velmora
