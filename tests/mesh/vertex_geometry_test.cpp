/*
 * Checks the values that the vertex passes derive from the faces around a vertex: normal, mixed
 * area, angle sum, border flag and neighbours. The meshes are small enough to work out by hand,
 * and face geometry is computed before any vertex pass runs on them. Some tests call a single pass
 * to isolate one quantity, others run the whole preparation.
 */
#include "mesh/vertex_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "mesh/face_geometry.h"
#include "mesh_test_meshes.h"

namespace velmora {

using mesh_test::vec3;

namespace {

// Written with enough digits to give the double nearest to pi, since some angle sums below are
// compared with it exactly.
const double kPi = 3.141592653589793;

void prepare(meshObject& mesh) {
    computeFaceGeometry(mesh);
    prepareVertices(mesh);
}

}  // namespace

TEST(VertexGeometry, NormalsAreAreaWeighted) {
    meshObject mesh;
    mesh.addVertex(1, {0, 0, 0});
    mesh.addVertex(2, {2, 0, 0});
    mesh.addVertex(3, {0, 2, 0});
    mesh.addVertex(4, {0, 1, 0});
    mesh.addVertex(5, {0, 0, 2});
    mesh.addVertex(6, {5, 5, 5});
    // At vertex 1 the faces add up to 2 * (0, 0, 1) + 1 * (1, 0, 0) = (1, 0, 2); without the
    // weights it would be (1, 0, 1).
    mesh.addFace(1, 2, 3);  // area 2, normal (0, 0, 1)
    mesh.addFace(1, 4, 5);  // area 1, normal (1, 0, 0)
    computeFaceGeometry(mesh);
    // A stale value, so that a pass that merely skips vertices without faces would be caught.
    mesh.vertices.at(6)->normal = vec3(1, 1, 1);
    computeVertexNormals(mesh);
    vec3 expected(1, 0, 2);
    EXPECT_EQ(mesh.vertices.at(1)->normal, expected.normalize());
    EXPECT_EQ(mesh.vertices.at(2)->normal, vec3(0, 0, 1));
    EXPECT_EQ(mesh.vertices.at(5)->normal, vec3(1, 0, 0));
    EXPECT_EQ(mesh.vertices.at(6)->normal, vec3(0, 0, 0));  // no face: reset, stays zero
}

TEST(VertexGeometry, MixedAreaTakesAThirdOrHalfOfEachFace) {
    struct row {
        const char* name;
        std::vector<vec3> corners;
        double share;  // of the face area, the same at every corner
    };
    // An obtuse triangle gives half its area to each corner, not just to the obtuse one, so its
    // shares add up to 1.5 times the area; otherwise the thirds add up to exactly the face.
    const std::vector<row> rows = {
        {"equilateral", {{0, 0, 0}, {2, 0, 0}, {1, std::sqrt(3.0), 0}}, 1.0 / 3.0},
        {"right angle is not obtuse", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, 1.0 / 3.0},
        {"obtuse at the first corner", {{0, 0, 0}, {2, 0.1, 0}, {-2, 0.1, 0}}, 0.5},
        {"obtuse at the last corner", {{0, 0, 0}, {4, 0, 0}, {2, 0.2, 0}}, 0.5},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        meshObject mesh;
        for (std::size_t i = 0; i < 3; ++i)
            mesh.addVertex(i + 1, r.corners[i]);
        mesh.addFace(1, 2, 3);
        computeFaceGeometry(mesh);
        const double area = mesh.faces.at(0)->area;
        for (auto& [id, v] : mesh.vertices) {
            computeMixedArea(*v);
            EXPECT_DOUBLE_EQ(v->mixedArea, area * r.share) << id;
        }
    }
}

TEST(VertexGeometry, MixedAreaOfAQuadCornerUsesTheWholeQuad) {
    meshObject mesh;
    mesh.addVertex(1, {0, 0, 0});
    mesh.addVertex(2, {1, 0, 0});
    mesh.addVertex(3, {1, 1, 0});
    mesh.addVertex(4, {0, 1, 0});
    mesh.addFace(1, 2, 3, 4);
    computeFaceGeometry(mesh);
    // The fourth corner is tested with the triangle (c[3], c[1], c[2]): right-angled at c[2].
    for (auto& [id, v] : mesh.vertices) {
        computeMixedArea(*v);
        // The quad has area 1. Taking only one half of it, split along a diagonal, would give 1/6.
        EXPECT_EQ(v->mixedArea, 1.0 / 3.0) << id;
    }
}

TEST(VertexGeometry, AngleSums) {
    auto fan = mesh_test::buildMesh(mesh_test::hexFan());
    prepare(*fan);
    // Six 60 degree corners meet at the centre and close the full turn; a rim vertex has two of
    // them, 120 degrees.
    EXPECT_NEAR(fan->vertices.at(1)->angleSum, 2.0 * kPi, 1e-14);
    EXPECT_NEAR(fan->vertices.at(2)->angleSum, 2.0 * kPi / 3.0, 1e-14);
    EXPECT_FALSE(fan->vertices.at(1)->boundary);
    EXPECT_TRUE(fan->vertices.at(2)->boundary);
    EXPECT_EQ(fan->vertices.at(1)->neighbours.size(), 6u);

    meshObject triangle;
    triangle.addVertex(1, {0, 0, 0});
    triangle.addVertex(2, {1, 0, 0});
    triangle.addVertex(3, {0, 1, 0});
    triangle.addFace(1, 2, 3);
    prepare(triangle);
    EXPECT_EQ(triangle.vertices.at(1)->angleSum, kPi / 2.0);
    EXPECT_NEAR(triangle.vertices.at(2)->angleSum, kPi / 4.0, 1e-15);
}

TEST(VertexGeometry, PrepareResetsCurvatureResultsButKeepsDirections) {
    meshObject mesh;
    mesh.addVertex(1, {0, 0, 0});
    mesh.addVertex(2, {1, 0, 0});
    mesh.addVertex(3, {0, 1, 0});
    mesh.addVertex(4, {9, 9, 9});
    mesh.addFace(1, 2, 3);
    meshVertex& v = *mesh.vertices.at(1);
    // Stale results from an earlier curvature run: preparing must zero the scalars but leave the
    // three vectors set below.
    v.k1 = v.k2 = v.meanCurvature = v.gaussCurvature = v.gaussMagnitude = 3.0;
    v.gaussSign = 1;
    v.colorClass = 4;
    v.principalDir1 = vec3(1, 0, 0);
    v.principalDir2 = vec3(0, 1, 0);
    v.meanCurvatureNormal = vec3(0, 0, 2);
    prepare(mesh);
    EXPECT_EQ(v.k1, 0.0);
    EXPECT_EQ(v.k2, 0.0);
    EXPECT_EQ(v.meanCurvature, 0.0);
    EXPECT_EQ(v.gaussCurvature, 0.0);
    EXPECT_EQ(v.gaussMagnitude, 0.0);
    EXPECT_EQ(v.gaussSign, 0);
    EXPECT_EQ(v.colorClass, 0);
    EXPECT_EQ(v.principalDir1, vec3(1, 0, 0));
    EXPECT_EQ(v.principalDir2, vec3(0, 1, 0));
    EXPECT_EQ(v.meanCurvatureNormal, vec3(0, 0, 2));
    EXPECT_EQ(v.angleSum, kPi / 2.0);
    EXPECT_EQ(v.mixedArea, 0.5 / 3.0);
    EXPECT_TRUE(v.boundary);

    // A vertex without faces has no border edge either, so it does not count as boundary.
    const meshVertex& lonely = *mesh.vertices.at(4);
    EXPECT_EQ(lonely.mixedArea, 0.0);
    EXPECT_EQ(lonely.angleSum, 0.0);
    EXPECT_TRUE(lonely.neighbours.empty());
    EXPECT_FALSE(lonely.boundary);
}

}  // namespace velmora
