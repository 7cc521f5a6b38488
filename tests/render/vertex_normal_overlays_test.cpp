// Vertex-normal lines: built once per model state, from each vertex along its normal for
// half the mean edge length, one red overlay per mesh; no curvatures needed.
#include "render/vertex_normal_overlays.h"

#include <gtest/gtest.h>

#include <cmath>

#include "mesh_view_fixture.h"

namespace velmora {

namespace {

using BuildVertexNormalOverlays = meshViewFixture;

TEST_F(BuildVertexNormalOverlays, FromEachVertexAlongItsNormalBuiltOnce) {
    EXPECT_FALSE(buildVertexNormalOverlays(*view));
    EXPECT_TRUE(view->scene->vertexNormals.empty());

    show({mesh_test::icosphere(10.0, 1), mesh_test::scaled(mesh_test::hexFan(), 2.0)});
    ASSERT_TRUE(buildVertexNormalOverlays(*view));
    ASSERT_EQ(view->scene->vertexNormals.size(), 2U);
    EXPECT_TRUE(view->scene->vertexNormalsBuilt);

    const meshObject& sphere = *model->meshObjects[0];
    const lineOverlay& lines = *view->scene->vertexNormals[0];
    ASSERT_EQ(lines.lines->points.size(), 2 * sphere.vertices.size());
    const float half = static_cast<float>(sphere.meanEdgeLength) * 0.5f;
    std::size_t k = 0;
    for (const auto& [id, v] : sphere.vertices) {
        SCOPED_TRACE(id);
        const auto& a = lines.lines->points[k];
        const auto& b = lines.lines->points[k + 1];
        EXPECT_EQ(a[1], static_cast<float>(v->position[1]));
        const auto d = b - a;
        EXPECT_NEAR(d.length(), half, 1e-5);
        // Outward on a sphere centred at the origin.
        EXPECT_GT(d[1] * a[1] + d[2] * a[2] + d[3] * a[3], 0.f);
        k += 2;
    }
    EXPECT_EQ(lines.prim->color[1], 1.f);
    EXPECT_EQ(lines.prim->color[3], 0.f);
    // The fan of side 2: unit normals give lines of length 1.
    const lineOverlay& fan = *view->scene->vertexNormals[1];
    EXPECT_FLOAT_EQ(fan.lines->points[1][3] - fan.lines->points[0][3], 1.f);

    view->scene->vertexNormals[0]->prim->color[2] = 0.5f;  // a rebuild would not keep it
    EXPECT_TRUE(buildVertexNormalOverlays(*view));
    EXPECT_EQ(view->scene->vertexNormals[0]->prim->color[2], 0.5f);
}

}  // namespace

}  // namespace velmora
