/*
 * Checks the bounding box, the centring of a model and the flipping of faces on small meshes whose
 * results can be worked out by hand. Models made by loadModel have been centred once already, so a
 * test calls centerModel itself only for an empty model or to see a second shift add up. The flip
 * tests change a mesh in place, with validate returning an empty string as long as the links
 * agree. Exact comparison works for the centred coordinates because they are small multiples of a
 * quarter.
 */
#include "mesh/model_geometry.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include "mesh/face_geometry.h"
#include "mesh_test_meshes.h"

namespace velmora {

using mesh_test::meshShape;
using mesh_test::vec3;

namespace {

const double kPi = 3.141592653589793;

meshShape segmentAlongX(double from, double to) {
    return {{{from, 0, 0}, {to, 0, 0}, {from, 1, 0}}, {{1, 2, 3}}};
}

}  // namespace

TEST(ModelGeometry, BoundingBox) {
    meshObject empty;
    const auto zero = boundingBox(empty);
    for (int c = 0; c < 3; ++c) {
        EXPECT_EQ(zero(0, c), 0.0);
        EXPECT_EQ(zero(1, c), 0.0);
    }

    meshObject mesh;
    mesh.addVertex(1, {1, -2, 3});
    mesh.addVertex(2, {-1, 5, std::numeric_limits<double>::quiet_NaN()});
    mesh.addVertex(3, {0.5, 0, -4});
    // Row 0 holds the minima and row 1 the maxima. The minima come from three different vertices:
    // x from 2, y from 1 and z from 3.
    const auto box = boundingBox(mesh);
    EXPECT_EQ(box(0, 0), -1.0);
    EXPECT_EQ(box(0, 1), -2.0);
    EXPECT_EQ(box(0, 2), -4.0);
    EXPECT_EQ(box(1, 0), 1.0);
    EXPECT_EQ(box(1, 1), 5.0);
    EXPECT_EQ(box(1, 2), 3.0);  // the NaN changes nothing
}

TEST(ModelGeometry, CenterModelMovesTheBoxCentreToTheOrigin) {
    struct row {
        const char* name;
        std::vector<meshShape> meshes;
        std::vector<std::pair<double, double>> xRanges;  // per mesh, after centring
    };
    // One box spans all meshes and one shift moves them together. Two meshes at 0..2 and 8..10
    // have the centre 5 and land on -5..-3 and 3..5. With the empty mesh the box is 0..12 and not
    // 10..12, so the shift is 6.
    const std::vector<row> rows = {
        {"one mesh", {segmentAlongX(10, 12)}, {{-1, 1}}},
        {"two meshes", {segmentAlongX(0, 2), segmentAlongX(8, 10)}, {{-5, -3}, {3, 5}}},
        // An empty mesh contributes its all-zero box.
        {"with an empty mesh", {segmentAlongX(10, 12), meshShape{}}, {{4, 6}, {0, 0}}},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        auto model = mesh_test::loadModel(r.meshes);
        for (std::size_t m = 0; m < r.meshes.size(); ++m) {
            const auto box = boundingBox(*model->meshObjects[m]);
            EXPECT_EQ(box(0, 0), r.xRanges[m].first) << m;
            EXPECT_EQ(box(1, 0), r.xRanges[m].second) << m;
        }
    }
    meshModel none;
    centerModel(none);
    EXPECT_TRUE(none.meshObjects.empty());
}

TEST(ModelGeometry, CenterModelKeepsTheWayBackToTheFileCoordinates) {
    // Two meshes with the box x 0..12, y -5..1, z 0..0.5 between them.
    meshShape a = segmentAlongX(0, 2);
    meshShape b = segmentAlongX(8, 12);
    for (auto& p : b.positions)
        p = vec3(p.x(), p.y() - 5.0, 0.5);
    auto model = mesh_test::loadModel({a, b});
    const std::array<double, 3> centre{6.0, -2.0, 0.25};
    EXPECT_EQ(model->offset, centre);
    for (std::size_t m = 0; m < 2; ++m)
        for (const auto& [id, v] : model->meshObjects[m]->vertices) {
            const vec3& file = (m == 0 ? a : b).positions[id - 1];
            EXPECT_EQ(v->position + vec3(centre[0], centre[1], centre[2]), file) << m << id;
        }
    // A second centring (a weld after the read) adds its shift to the first.
    model->meshObjects[1]->translate(vec3(0, 0, 1));
    // The first centring left the meshes at z -0.25 and 0.25. Raising the second by 1 gives the
    // box -0.25..1.25, so this call shifts by 0.5 and the z offset becomes 0.25 + 0.5 = 0.75.
    centerModel(*model);
    EXPECT_EQ(model->offset, (std::array<double, 3>{6.0, -2.0, 0.75}));
    meshModel none;
    centerModel(none);
    EXPECT_EQ(none.offset, (std::array<double, 3>{0.0, 0.0, 0.0}));
}

// Vertex data must be computed before the split, since a diagonal at the centre would add
// neighbours. The edge sum counts each face's own sides: 16 unit sides from the quads, then 16
// unit sides and 8 diagonals from the triangles, which makes 32 + 8 sqrt(2).
TEST(ModelGeometry, CenterModelSplitsQuadsAfterPreparingVertices) {
    // A 2 x 2 grid of unit quads around the centre vertex 5.
    meshShape grid;
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i)
            grid.positions.push_back({double(i), double(j), 0});
    grid.faces = {{1, 2, 5, 4}, {2, 3, 6, 5}, {4, 5, 8, 7}, {5, 6, 9, 8}};
    auto model = mesh_test::loadModel({grid});
    const meshObject& mesh = *model->meshObjects[0];
    EXPECT_EQ(mesh.validate(), "");
    EXPECT_EQ(mesh.faces.size(), 8u);
    for (const auto& [id, face] : mesh.faces)
        EXPECT_EQ(face->vertices.size(), 3u) << id;

    // One-ring, angle sum and mixed area still describe the quads.
    const meshVertex& centre = *mesh.vertices.at(5);
    EXPECT_EQ(centre.position, vec3(0, 0, 0));
    EXPECT_EQ(centre.neighbours.size(), 4u);
    EXPECT_NEAR(centre.angleSum, 2.0 * kPi, 1e-15);
    EXPECT_DOUBLE_EQ(centre.mixedArea, 4.0 / 3.0);
    EXPECT_EQ(centre.normal, vec3(0, 0, 1));
    // Two of the quads are cut through vertex 5 and give it two triangles each, the other two give
    // one each.
    EXPECT_EQ(centre.faces.size(), 6u);  // the triangles now
    // The removed quads' edges stay in the sum.
    EXPECT_DOUBLE_EQ(mesh.edgeLengthSum, 32.0 + 8.0 * std::sqrt(2.0));
}

TEST(ModelGeometry, FlipFacesReversesLoopsAndTwiceRestores) {
    meshObject mesh;
    mesh.addVertex(1, {0, 0, 0});
    mesh.addVertex(2, {1, 0, 0});
    mesh.addVertex(3, {0, 1, 0});
    mesh.addFace(1, 2, 3);
    computeFaceGeometry(mesh);
    meshFace& face = *mesh.faces.at(0);
    // These pointers are taken before the flip, which must reuse the same half-edge objects and
    // only swap their ends and links.
    meshHalfEdge* ab = face.halfEdge;
    meshHalfEdge* bc = ab->next;
    meshHalfEdge* ca = ab->prev;

    flipFaces(mesh);
    EXPECT_EQ(mesh.validate(), "");
    EXPECT_EQ(face.vertices[0]->id, 3u);
    EXPECT_EQ(face.vertices[2]->id, 1u);
    EXPECT_EQ(face.normal, vec3(-0.0, -0.0, -1));
    // The comparison above treats 0.0 and -0.0 as equal, so the sign bit shows that each component
    // was really negated.
    EXPECT_TRUE(std::signbit(face.normal.x()));
    // The loop now runs 1 -> 3 -> 2 -> 1; the map keys stay.
    EXPECT_EQ(ca->from->id, 1u);
    EXPECT_EQ(ca->to->id, 3u);
    EXPECT_EQ(ca->next, bc);
    EXPECT_EQ(bc->from->id, 3u);
    EXPECT_EQ(bc->next, ab);
    EXPECT_EQ(ab->next, ca);
    // The key still names the direction before the flip: {1, 2} finds the half-edge that now runs
    // 2 -> 1.
    EXPECT_EQ(mesh.halfEdges.at({1, 2}).get(), ab);
    EXPECT_EQ(ab->from->id, 2u);

    flipFaces(mesh);
    EXPECT_EQ(face.vertices[0]->id, 1u);
    EXPECT_EQ(face.vertices[1]->id, 2u);
    EXPECT_EQ(face.normal, vec3(0, 0, 1));
    EXPECT_FALSE(std::signbit(face.normal.x()));
    EXPECT_EQ(ab->from->id, 1u);
    EXPECT_EQ(ab->next, bc);
    EXPECT_EQ(ab->prev, ca);
    EXPECT_EQ(bc->next, ca);
}

TEST(ModelGeometry, FlipFacesOnAClosedMeshKeepsItValid) {
    auto model = mesh_test::loadModel({mesh_test::icosphere(1.0, 1)});
    meshObject& mesh = *model->meshObjects[0];
    flipFaces(mesh);
    EXPECT_EQ(mesh.validate(), "");
    // Recomputing takes the normals from the reversed loops instead of the negated values. The
    // centred sphere surrounds the origin, so an inward normal points against the centroid.
    computeFaceGeometry(mesh);
    for (const auto& [id, face] : mesh.faces)
        EXPECT_LT(dot(face->normal, face->centroid), 0.0) << id;
    for (const auto& [key, h] : mesh.halfEdges) {
        ASSERT_NE(h->twin, nullptr);
        EXPECT_EQ(h->twin->twin, h.get());
    }
}

}  // namespace velmora
