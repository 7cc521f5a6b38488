// Flat-shaded vertex data of a mesh: one vertex per face corner with the face normal, indices
// continuing from the data already there, and palette colours once curvatures are computed.
#include "render/fill_prim_data.h"

#include <gtest/gtest.h>

#include <vector>

#include "../mesh/mesh_test_meshes.h"
#include "color/color_palette.h"
#include "mesh/face_geometry.h"

namespace velmora {

namespace {

TEST(FillPrimData, SingleTriangleGivesThreeFlatShadedVerticesWithoutColours) {
    auto mesh = mesh_test::buildMesh({{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{1, 2, 3}}});
    computeFaceGeometry(*mesh);
    gl_prim_data data;
    fillPrimData(*mesh, data);
    EXPECT_EQ(data.positions, (std::vector<float>{0, 0, 0, 1, 0, 0, 0, 1, 0}));
    EXPECT_EQ(data.normals, (std::vector<float>{0, 0, 1, 0, 0, 1, 0, 0, 1}));
    EXPECT_EQ(data.indices, (std::vector<std::uint32_t>{0, 1, 2}));
    EXPECT_TRUE(data.colors.empty());
    EXPECT_EQ(data.position_count, 9U);
    EXPECT_EQ(data.normal_count, 9U);
    EXPECT_EQ(data.index_count, 3U);
    EXPECT_EQ(data.color_count, 0U);
}

TEST(FillPrimData, CornersAreNotSharedIndicesContinueAndClassesBecomeColours) {
    // Two triangles sharing an edge: four vertices become six.
    auto mesh = mesh_test::buildMesh(
        {{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, {{1, 2, 3}, {1, 3, 4}}});
    computeFaceGeometry(*mesh);
    mesh->curvaturesComputed = true;
    const int classes[4] = {3, 4, 5, 8};
    for (int i = 0; i < 4; ++i)
        mesh->vertices.at(static_cast<std::uint64_t>(i + 1))->colorClass = classes[i];

    gl_prim_data data;
    data.positions = {9, 9, 9};  // one vertex already there
    fillPrimData(*mesh, data);
    EXPECT_EQ(data.indices, (std::vector<std::uint32_t>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(data.position_count, 21U);
    EXPECT_EQ(data.normal_count, 18U);
    ASSERT_EQ(data.color_count, 18U);
    // Face order 0 then 1; corners in face order: 1 2 3 and 1 3 4.
    const int corners[6] = {1, 2, 3, 1, 3, 4};
    for (int k = 0; k < 6; ++k) {
        SCOPED_TRACE(k);
        const float* rgb = colorPalette[classes[corners[k] - 1]];
        EXPECT_EQ(data.colors[3 * k], rgb[0]);
        EXPECT_EQ(data.colors[3 * k + 1], rgb[1]);
        EXPECT_EQ(data.colors[3 * k + 2], rgb[2]);
        EXPECT_EQ(data.normals[3 * k + 2], 1.f);
    }
    // The fifth new vertex (after the one already there) is vertex 3 = (1, 1, 0).
    EXPECT_EQ(data.positions[3 * 5], 1.f);
    EXPECT_EQ(data.positions[3 * 5 + 1], 1.f);
}

TEST(FillPrimData, ACornerWhoseIdWasReusedShowsTheVertexNowUnderThatId) {
    auto mesh = mesh_test::buildMesh({{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{1, 2, 3}}});
    computeFaceGeometry(*mesh);
    mesh->curvaturesComputed = true;
    // The face still points at the first vertex 2; the mesh now holds another under id 2.
    mesh->addVertex(2, {5, 6, 7})->colorClass = 4;
    ASSERT_TRUE(mesh->hasReplacedVertices());

    gl_prim_data data;
    fillPrimData(*mesh, data);
    EXPECT_EQ(data.positions, (std::vector<float>{0, 0, 0, 5, 6, 7, 0, 1, 0}));
    std::vector<float> colors;
    fillPrimColors(*mesh, colors);
    EXPECT_EQ(colors, data.colors);
    EXPECT_EQ(colors[3], colorPalette[4][0]);
    EXPECT_EQ(colors[5], colorPalette[4][2]);
}

}  // namespace

}  // namespace velmora
