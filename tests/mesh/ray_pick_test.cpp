// The vertex a ray picks on an icosphere: the corner of the nearest crossed face nearest to
// the crossing, from either side, and nothing when the ray misses or points away; the face
// index gives the same answers as testing every face.
#include "mesh/ray_pick.h"

#include <gtest/gtest.h>

#include "mesh/vertex_quantity.h"
#include "mesh_test_meshes.h"

namespace velmora {
namespace {

using vec3 = base_math::basevector<double, 3>;

TEST(RayPick, NearestFaceThenNearestCorner) {
    const double r = 2.0;
    auto model = mesh_test::loadModel({mesh_test::icosphere(r, 2)});
    struct row {
        const char* name;
        vec3 origin, direction;
        bool hit;
        vec3 vertexAt;    // where the picked vertex lies
        double distance;  // to the crossing
    };
    const row rows[] = {
        {"down the z axis onto the pole",
         {0.0, 0.0, 50.0},
         {0.0, 0.0, -1.0},
         true,
         {0.0, 0.0, r},
         48.0},
        {"from below, the other pole first",
         {0.0, 0.0, -50.0},
         {0.0, 0.0, 2.0},
         true,
         {0.0, 0.0, -r},
         24.0},
        {"from inside, the far side (back faces count)",
         {0.0, 0.0, 0.0},
         {0.0, 0.0, 1.0},
         true,
         {0.0, 0.0, r},
         2.0},
        {"beside the sphere", {3.0, 0.0, 50.0}, {0.0, 0.0, -1.0}, false, {}, 0.0},
        {"pointing away", {0.0, 0.0, 50.0}, {0.0, 0.0, 1.0}, false, {}, 0.0},
    };
    const facePickIndex index(*model);
    for (const row& c : rows) {
        SCOPED_TRACE(c.name);
        const rayPick pick = pickVertexAlongRay(*model, c.origin, c.direction);
        const rayPick indexed = index.pick(c.origin, c.direction);
        EXPECT_EQ(indexed.hit, pick.hit);
        EXPECT_EQ(indexed.vertex, pick.vertex);
        ASSERT_EQ(pick.hit, c.hit);
        if (!c.hit)
            continue;
        const meshVertex& v = *model->meshObjects[0]->vertices.at(pick.vertex);
        EXPECT_LT((v.position - c.vertexAt).length(), 1e-9);
        // The crossing lies on a face of the polyhedron, just inside the sphere.
        EXPECT_NEAR(pick.distance, c.distance, 0.1);
        EXPECT_LE(pick.distance, c.distance + 1e-9);
    }
    // Slightly off the pole the pole is still the nearest corner.
    const rayPick near = pickVertexAlongRay(*model, {0.05, 0.03, 50.0}, {0.0, 0.0, -1.0});
    ASSERT_TRUE(near.hit);
    EXPECT_NEAR(model->meshObjects[0]->vertices.at(near.vertex)->position[3], r, 1e-9);
}

TEST(RayPick, IndexAgreesWithEveryFaceOnAGridOfRays) {
    // A sphere and a plane through it: wherever both are crossed, the nearer wins.
    auto model = mesh_test::loadModel(
        {mesh_test::icosphere(2.0, 3), mesh_test::scaled(mesh_test::flatGrid(12), 0.4)});
    const facePickIndex index(*model);
    int hits = 0;
    for (int i = -12; i <= 12; ++i)
        for (int j = -12; j <= 12; ++j) {
            SCOPED_TRACE(testing::Message() << i << ", " << j);
            const vec3 origin(0.3, -0.2, 40.0);
            const vec3 direction(i * 0.0081, j * 0.0079, -1.0);
            const rayPick a = pickVertexAlongRay(*model, origin, direction);
            const rayPick b = index.pick(origin, direction);
            ASSERT_EQ(a.hit, b.hit);
            hits += a.hit;
            EXPECT_EQ(a.mesh, b.mesh);
            EXPECT_EQ(a.face, b.face);
            EXPECT_EQ(a.vertex, b.vertex);
            EXPECT_EQ(a.distance, b.distance);
        }
    EXPECT_GT(hits, 200);
    EXPECT_LT(hits, 625);
}

TEST(VertexQuantity, NamesAndConventionOnACapAndACup) {
    for (const vertexQuantity q : kAllVertexQuantities)
        EXPECT_EQ(quantityFromName(quantityName(q)), q);
    EXPECT_FALSE(quantityFromName("shape_index").has_value());

    // A convex cap (k1 = k2 = 1/2, H = -1/2, K = 1/4) and the same point on a cup.
    meshVertex cap(1, {0.0, 0.0, 0.0});
    cap.k1 = cap.k2 = 0.5;
    cap.meanCurvature = -0.5;
    cap.gaussCurvature = 0.25;
    meshVertex cup = cap;
    cup.k1 = cup.k2 = -0.5;
    cup.meanCurvature = 0.5;
    struct row {
        vertexQuantity q;
        double cap, cup;
        const char* unit;
    };
    const row rows[] = {
        {vertexQuantity::K, 0.25, 0.25, "1/length^2"},
        {vertexQuantity::H, -0.5, 0.5, "1/length"},
        {vertexQuantity::k1, 0.5, -0.5, "1/length"},
        {vertexQuantity::k2, 0.5, -0.5, "1/length"},
        {vertexQuantity::kmax, 0.5, -0.5, "1/length"},
        {vertexQuantity::kmin, 0.5, -0.5, "1/length"},
        {vertexQuantity::shapeIndex, 1.0, -1.0, ""},
        {vertexQuantity::curvedness, 0.5, 0.5, "1/length"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(std::string(quantityName(r.q)));
        EXPECT_DOUBLE_EQ(quantityValue(cap, r.q), r.cap);
        EXPECT_DOUBLE_EQ(quantityValue(cup, r.q), r.cup);
        EXPECT_EQ(quantityUnit(r.q), r.unit);
        EXPECT_EQ(quantityIsSigned(r.q), r.q != vertexQuantity::curvedness);
    }
}

}  // namespace
}  // namespace velmora
