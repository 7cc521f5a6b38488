// Principal-direction lines: only with computed curvatures, k1 red and k2 green, from each
// vertex along its direction for half the mean edge length, built once per model state.
#include "render/direction_overlays.h"

#include <gtest/gtest.h>

#include "mesh/curvature.h"
#include "mesh_view_fixture.h"

namespace velmora {

namespace {

using BuildDirectionOverlays = meshViewFixture;

TEST_F(BuildDirectionOverlays, NeedCurvaturesThenTwoOverlaysPerMesh) {
    show({mesh_test::cylinder(5.0, 10.0, 16, 4), mesh_test::icosphere(3.0, 1)});
    EXPECT_FALSE(buildDirectionOverlays(*view));
    EXPECT_FALSE(view->scene->directionsBuilt);

    computeModelCurvatures(*model);
    ASSERT_TRUE(buildDirectionOverlays(*view));
    const meshScene& scene = *view->scene;
    ASSERT_EQ(scene.k1Directions.size(), 2U);
    ASSERT_EQ(scene.k2Directions.size(), 2U);
    EXPECT_EQ(scene.k1Directions[0]->prim->color[1], 1.f);
    EXPECT_EQ(scene.k1Directions[0]->prim->color[2], 0.f);
    EXPECT_EQ(scene.k2Directions[0]->prim->color[1], 0.f);
    EXPECT_EQ(scene.k2Directions[0]->prim->color[2], 1.f);

    const meshObject& cylinder = *model->meshObjects[0];
    const double u = cylinder.meanEdgeLength * 0.5;
    std::size_t k = 0;
    for (const auto& [id, v] : cylinder.vertices) {
        SCOPED_TRACE(id);
        const auto& p1 = scene.k1Directions[0]->lines->points;
        const auto& p2 = scene.k2Directions[0]->lines->points;
        for (std::size_t i = 1; i <= 3; ++i) {
            EXPECT_EQ(p1[k][i], static_cast<float>(v->position[i]));
            EXPECT_EQ(p1[k + 1][i], static_cast<float>(v->position[i] + u * v->principalDir1[i]));
            EXPECT_EQ(p2[k + 1][i], static_cast<float>(v->position[i] + u * v->principalDir2[i]));
        }
        k += 2;
    }

    scene.k1Directions[0]->prim->color[3] = 0.5f;  // a rebuild would not keep it
    EXPECT_TRUE(buildDirectionOverlays(*view));
    EXPECT_EQ(scene.k1Directions[0]->prim->color[3], 0.5f);
}

}  // namespace

}  // namespace velmora
