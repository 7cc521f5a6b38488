// One shaded primitive per mesh of the shown model, in model order, replaced on every build.
#include "render/mesh_primitives.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "gl_count/gl_object_count.h"
#include "mesh/curvature.h"
#include "mesh_view_fixture.h"
#include "render/direction_overlays.h"
#include "render/draw_scene.h"
#include "render/face_normal_overlays.h"
#include "render/vertex_normal_overlays.h"

namespace velmora {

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
    // The empty mesh keeps its place in the list, with no primitive.
    EXPECT_EQ(meshes[2], nullptr);

    // With curvatures the rebuilt primitives carry colours (used only under a colour map).
    computeModelCurvatures(*model);
    buildMeshPrimitives(*view);
    ASSERT_EQ(meshes.size(), 3U);
    EXPECT_EQ(meshes[0]->vertex_data.color_count, 180U);
    EXPECT_EQ(meshes[0]->vertex_colors, 1);
}

// Many meshes without faces (a file of many "o" lines, points only) cost no primitive, no GL
// object and no overlay: the scene holds what the one mesh with faces needs, no more.
TEST_F(BuildMeshPrimitives, MeshesWithoutFacesCostNothing) {
    auto buildAll = [&] {
        buildMeshPrimitives(*view);
        computeModelCurvatures(*model);
        recolorMeshPrimitives(*view);
        meshScene& scene = *view->scene;
        scene.faceNormalsBuilt = scene.vertexNormalsBuilt = scene.directionsBuilt = false;
        EXPECT_TRUE(buildFaceNormalOverlays(*view));
        EXPECT_TRUE(buildVertexNormalOverlays(*view));
        EXPECT_TRUE(buildDirectionOverlays(*view));
    };
    const std::int64_t before = liveGlObjects();
    show({mesh_test::flatGrid(2)});
    buildAll();
    const std::int64_t forTheGrid = liveGlObjects() - before;
    EXPECT_GT(forTheGrid, 0);

    mesh_test::meshShape points;
    points.positions = {{0, 0, 1}, {1, 0, 1}, {0, 1, 1}};
    std::vector<mesh_test::meshShape> shapes(500, points);
    shapes.insert(shapes.begin() + 250, mesh_test::flatGrid(2));
    shapes.push_back({});
    show(shapes);
    buildAll();
    EXPECT_EQ(liveGlObjects() - before, forTheGrid);
    const meshScene& scene = *view->scene;
    ASSERT_EQ(scene.meshes.size(), 502U);
    EXPECT_EQ(std::count(scene.meshes.begin(), scene.meshes.end(), nullptr), 501);
    ASSERT_NE(scene.meshes[250], nullptr);
    EXPECT_EQ(scene.meshes[250]->vertex_data.index_count, 24U);
    EXPECT_EQ(scene.faceNormals.size(), 1U);
    EXPECT_EQ(scene.vertexNormals.size(), 1U);
    EXPECT_EQ(scene.k1Directions.size(), 1U);
    EXPECT_EQ(scene.k2Directions.size(), 1U);
    view->showMesh = view->showFaceNormals = view->showVertexNormals = true;
    view->showPrincipalDirections = true;
    view->colors = velmora::colorMode::gauss;
    drawFrame(*view);
}

// A model of vertices only, in two meshes and an empty one, is one primitive of points; the
// same vertices beside a mesh with faces are not drawn.
TEST_F(BuildMeshPrimitives, APointCloudIsOnePrimitiveOfItsVertices) {
    mesh_test::meshShape points;
    points.positions = {{0, 0, 1}, {1, 0, 1}, {0, 1, 1}};
    show({points, points, {}});
    buildMeshPrimitives(*view);
    const meshScene& scene = *view->scene;
    EXPECT_EQ(std::count(scene.meshes.begin(), scene.meshes.end(), nullptr), 3);
    ASSERT_EQ(scene.points.size(), 1U);
    EXPECT_EQ(scene.points[0]->primitive, static_cast<GLenum>(GL_POINTS));
    EXPECT_EQ(scene.points[0]->vertex_data.index_count, 6U);
    EXPECT_EQ(scene.points[0]->vertex_data.position_count, 18U);
    EXPECT_NE(scene.points[0]->vao, 0U);

    show({points, mesh_test::flatGrid(1)});
    buildMeshPrimitives(*view);
    EXPECT_TRUE(view->scene->points.empty());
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

}  // namespace velmora
