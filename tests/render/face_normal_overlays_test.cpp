// Face-normal lines: built once per model state, from the centroid along the normal for half
// the mean edge length, one blue overlay per mesh.
#include "render/face_normal_overlays.h"

#include <gtest/gtest.h>

#include "mesh/model_geometry.h"
#include "mesh_view_fixture.h"

namespace velmora {

namespace {

using BuildFaceNormalOverlays = meshViewFixture;

TEST_F(BuildFaceNormalOverlays, HalfTheMeanEdgeLengthFromEachCentroidOneOverlayPerMesh) {
    // Equilateral fan of side 2 (mean edge length 2) and a second mesh.
    show({mesh_test::scaled(mesh_test::hexFan(), 2.0), mesh_test::icosphere(5.0, 0)});
    ASSERT_TRUE(buildFaceNormalOverlays(*view));
    const auto& overlays = view->scene->faceNormals;
    ASSERT_EQ(overlays.size(), 2U);
    const meshObject& fan = *model->meshObjects[0];
    const lineOverlay& first = *overlays[0];
    ASSERT_EQ(first.lines->points.size(), 2 * fan.faces.size());
    EXPECT_EQ(first.lines->indices.size(), 2 * fan.faces.size());
    std::size_t k = 0;
    for (const auto& [id, face] : fan.faces) {
        SCOPED_TRACE(id);
        const auto& a = first.lines->points[k];
        const auto& b = first.lines->points[k + 1];
        EXPECT_EQ(first.lines->indices[k], k);
        EXPECT_EQ(first.lines->indices[k + 1], k + 1);
        EXPECT_FLOAT_EQ(a[1], static_cast<float>(face->centroid[1]));
        EXPECT_FLOAT_EQ(a[2], static_cast<float>(face->centroid[2]));
        // The fan lies in z = 0 and faces +z: the line is (0, 0, 1) long.
        EXPECT_FLOAT_EQ(b[3] - a[3], 1.f);
        EXPECT_FLOAT_EQ(b[1], a[1]);
        k += 2;
    }
    for (const auto& overlay : overlays) {
        ASSERT_NE(overlay->prim, nullptr);
        EXPECT_EQ(overlay->prim->primitive, static_cast<GLenum>(GL_LINES));
        EXPECT_EQ(overlay->prim->color[3], 1.f);
        EXPECT_EQ(overlay->prim->color[1], 0.f);
        EXPECT_NE(overlay->prim->vao, 0U);
    }
    EXPECT_EQ(overlays[1]->lines->points.size(), 40U);
}

TEST_F(BuildFaceNormalOverlays, BuiltOnceUntilTheFlagIsClearedThenFromTheFlippedFaces) {
    EXPECT_FALSE(buildFaceNormalOverlays(*view));  // no model
    EXPECT_FALSE(view->scene->faceNormalsBuilt);

    show({mesh_test::hexFan()});
    ASSERT_TRUE(buildFaceNormalOverlays(*view));
    const lineOverlay& built = *view->scene->faceNormals.at(0);
    const float up = built.lines->points[1][3] - built.lines->points[0][3];
    EXPECT_GT(up, 0.f);
    built.prim->color[2] = 0.5f;  // a mark that a rebuild would not keep
    EXPECT_TRUE(buildFaceNormalOverlays(*view));
    EXPECT_EQ(view->scene->faceNormals.at(0)->prim->color[2], 0.5f);

    flipFaces(*model->meshObjects[0]);
    view->scene->faceNormalsBuilt = false;
    ASSERT_TRUE(buildFaceNormalOverlays(*view));
    ASSERT_EQ(view->scene->faceNormals.size(), 1U);
    const lineOverlay& rebuilt = *view->scene->faceNormals[0];
    EXPECT_FLOAT_EQ(rebuilt.lines->points[1][3] - rebuilt.lines->points[0][3], -up);
}

}  // namespace

}  // namespace velmora
