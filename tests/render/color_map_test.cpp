// The three colour maps: class boundaries, and what switching a map on and off does to the
// flags, the vertex classes and the shaded primitives.
#include "render/color_map.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "color/color_classes.h"
#include "mesh/curvature.h"
#include "mesh_view_fixture.h"
#include "render/fill_prim_data.h"
#include "render/mesh_primitives.h"

namespace velmora {

namespace {

enum { red, blue, green, yellow, magenta, cyan };

TEST(ColorMapClasses, BoundaryValues) {
    struct gaussRow {
        double K;
        int sign;
        int expected;
    };
    // The sign comes from the curvature pass: +1 only from K >= 0.02, -1 from K <= -0.02.
    const gaussRow gauss[] = {{-0.02, -1, red}, {-0.0100001, 0, red},   {-0.01, 0, blue},
                              {0.015, 0, blue}, {0.0199, 0, blue},      {0.02, 1, green},
                              {5.0, 1, green},  {std::nan(""), 0, blue}};
    for (const gaussRow& row : gauss) {
        SCOPED_TRACE(row.K);
        EXPECT_EQ(gaussColorClass(row.K, row.sign), row.expected);
    }

    const double mean[][2] = {{-0.02, red},   {-0.01, blue}, {0.0, blue},
                              {0.0099, blue}, {0.01, green}, {0.3, green}};
    for (const auto& row : mean) {
        SCOPED_TRACE(row[0]);
        EXPECT_EQ(meanColorClass(row[0]), static_cast<int>(row[1]));
    }

    const double k1k2[][3] = {{0.005, -0.5, blue},  {0.02, 0.5, cyan},      {-0.02, 0.3, green},
                              {-0.5, -0.5, red},    {-0.01, -0.01, yellow}, {0.0, 0.0, yellow},
                              {0.01, 0.0, magenta}, {0.0, 0.01, magenta},   {0.3, -0.02, green},
                              {-0.3, 0.0, blue}};
    for (const auto& row : k1k2) {
        SCOPED_TRACE(testing::Message() << row[0] << ", " << row[1]);
        EXPECT_EQ(k1k2ColorClass(row[0], row[1]), static_cast<int>(row[2]));
    }
}

using ToggleColorMap = meshViewFixture;

// The primitive holds, on the CPU and on the GPU, exactly what a full rebuild would give.
void expectSameAsRebuilt(const meshObject& mesh, const base_opengl::gl_prim& prim) {
    gl_prim_data fresh;
    fillPrimData(mesh, fresh);
    const gl_prim_data& d = prim.vertex_data;
    EXPECT_EQ(d.positions, fresh.positions);
    EXPECT_EQ(d.normals, fresh.normals);
    EXPECT_EQ(d.indices, fresh.indices);
    EXPECT_EQ(d.colors, fresh.colors);
    EXPECT_EQ(d.color_count, fresh.color_count);
    EXPECT_EQ(gpuColors(prim), fresh.colors);
    EXPECT_EQ(prim.vertex_colors, 1);
}

TEST_F(ToggleColorMap, NeedsCurvaturesThenRecoloursAsAFullRebuildWould) {
    show({mesh_test::icosphere(10.0, 2)});
    buildMeshPrimitives(*view);
    // A mark on the primitive tells whether it has been replaced since.
    const auto mark = [&] { view->scene->meshes.at(0)->translation[1] = 7.f; };
    const auto rebuilt = [&] { return view->scene->meshes.at(0)->translation[1] != 7.f; };
    const auto prim = [&]() -> const base_opengl::gl_prim& { return *view->scene->meshes.at(0); };
    mark();

    // Without curvatures nothing changes.
    toggleColorMap(*view, velmora::colorMode::gauss);
    EXPECT_FALSE(view->anyColorMap());
    EXPECT_FALSE(rebuilt());

    // The primitive was built before the curvatures, without colours: the new one has them.
    computeModelCurvatures(*model);
    toggleColorMap(*view, velmora::colorMode::gauss);
    EXPECT_TRUE(view->showGaussMap());
    ASSERT_EQ(view->scene->meshes.size(), 1U);
    EXPECT_TRUE(rebuilt());
    const meshObject& mesh = *model->meshObjects[0];
    expectSameAsRebuilt(mesh, prim());
    // A sphere of radius 10 has K = 0.01: near zero, so blue everywhere.
    for (const auto& [id, v] : mesh.vertices)
        EXPECT_EQ(v->colorClass, blue) << id << " K " << v->gaussCurvature;

    // Mean while Gauss is on: switches over and recolours (H = -0.1 on this sphere: red).
    mark();
    toggleColorMap(*view, velmora::colorMode::mean);
    EXPECT_FALSE(view->showGaussMap());
    EXPECT_TRUE(view->showMeanMap());
    EXPECT_FALSE(view->showK1K2Map());
    EXPECT_TRUE(rebuilt());
    EXPECT_EQ(mesh.vertices.begin()->second->colorClass, red);
    EXPECT_EQ(prim().vertex_data.colors[0], 1.f);
    expectSameAsRebuilt(mesh, prim());

    // Pressing it again only switches it off.
    mark();
    toggleColorMap(*view, velmora::colorMode::mean);
    EXPECT_FALSE(view->anyColorMap());
    EXPECT_FALSE(rebuilt());

    // k1 and k2 both about 0.1 with outward normals: cyan.
    toggleColorMap(*view, velmora::colorMode::k1k2);
    EXPECT_TRUE(view->showK1K2Map());
    EXPECT_EQ(mesh.vertices.begin()->second->colorClass, cyan);
    expectSameAsRebuilt(mesh, prim());
}

TEST_F(ToggleColorMap, RebuildsPrimitivesThatDoNotMatchTheModel) {
    show({mesh_test::icosphere(10.0, 1), mesh_test::flatGrid(2)});
    computeModelCurvatures(*model);
    // No primitives yet (as before the first build): switching a map on builds them.
    toggleColorMap(*view, velmora::colorMode::mean);
    ASSERT_EQ(view->scene->meshes.size(), 2U);
    for (std::size_t i = 0; i < 2; ++i)
        expectSameAsRebuilt(*model->meshObjects[i], *view->scene->meshes[i]);
}

TEST_F(ToggleColorMap, WithoutAModelOnlySwitchesOffAMapThatIsOn) {
    toggleColorMap(*view, velmora::colorMode::k1k2);
    EXPECT_FALSE(view->showK1K2Map());
    view->colors = velmora::colorMode::k1k2;
    toggleColorMap(*view, velmora::colorMode::k1k2);
    EXPECT_FALSE(view->showK1K2Map());
    EXPECT_TRUE(view->scene->meshes.empty());
}

}  // namespace

}  // namespace velmora
