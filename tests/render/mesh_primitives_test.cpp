// One shaded primitive per mesh of the shown model, in model order, replaced on every build.
#include "render/mesh_primitives.h"

#include <gtest/gtest.h>

#include "mesh/curvature.h"
#include "mesh_view_fixture.h"

using namespace velmora;

namespace {

using BuildMeshPrimitives = meshViewFixture;

TEST_F(BuildMeshPrimitives, OnePrimitivePerMeshInModelOrder) {
    // 20 faces, then 2 x 2 x 2 = 8 faces, then an empty mesh.
    show({mesh_test::icosphere(1.0, 0), mesh_test::flatGrid(2), {}});
    buildMeshPrimitives(*view);
    const auto& meshes = view->scene->meshes;
    ASSERT_EQ(meshes.size(), 3U);
    EXPECT_EQ(meshes[0]->vertex_data.index_count, 60U);
    EXPECT_EQ(meshes[1]->vertex_data.index_count, 24U);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(meshes[i]->primitive, static_cast<GLenum>(GL_TRIANGLES));
        EXPECT_EQ(meshes[i]->polygon_mode, static_cast<GLenum>(GL_FILL));
        EXPECT_NE(meshes[i]->vao, 0U);
        EXPECT_EQ(meshes[i]->vertex_data.color_count, 0U);
        EXPECT_EQ(meshes[i]->color[1], 0.8f);
    }
    // The empty mesh still has its place in the list; it draws nothing.
    EXPECT_EQ(meshes[2]->vao, 0U);

    // With curvatures the rebuilt primitives carry colours (used only under a colour map).
    computeModelCurvatures(*model);
    buildMeshPrimitives(*view);
    ASSERT_EQ(meshes.size(), 3U);
    EXPECT_EQ(meshes[0]->vertex_data.color_count, 180U);
    EXPECT_EQ(meshes[0]->vertex_colors, 1);
}

TEST_F(BuildMeshPrimitives, WithoutAModelOrBeforeSetUpTheListIsEmpty) {
    show({mesh_test::flatGrid(1)});
    buildMeshPrimitives(*view);
    ASSERT_EQ(view->scene->meshes.size(), 1U);
    view->model = nullptr;
    buildMeshPrimitives(*view);
    EXPECT_TRUE(view->scene->meshes.empty());

    meshDrawState fresh;  // no set-up: no GL objects may be made for it
    fresh.model = model.get();
    buildMeshPrimitives(fresh);
    EXPECT_TRUE(fresh.scene->meshes.empty());
}

}  // namespace
