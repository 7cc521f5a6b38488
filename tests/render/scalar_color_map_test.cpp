// The continuous map in the mesh view: the colours the GPU holds for each corner, the
// boundary left grey, switching against the class maps, and the picked vertex's marker and
// the colour bar in the frame.
#include "render/scalar_color_map.h"
#include "render/read_pixels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "mesh/curvature.h"
#include "mesh/model_geometry.h"
#include "mesh_view_fixture.h"
#include "render/color_bar.h"
#include "render/color_map.h"
#include "render/draw_scene.h"
#include "render/mesh_primitives.h"
#include "view/vertex_picking.h"

namespace velmora {

namespace {

using ScalarColorMap = meshViewFixture;

// Calls check(corner index, vertex) for the first three corners of every face, in the
// order the primitive holds them.
template <typename Check>
void forEachCorner(const meshObject& mesh, Check&& check) {
    std::size_t corner = 0;
    for (const auto& [id, face] : mesh.faces)
        for (std::size_t k = 0; k < 3; ++k)
            check(corner++, *face->vertices[k]);
}

TEST_F(ScalarColorMap, KnownVertexColoursOnTheGpu) {
    const double r = 2.0;
    show({mesh_test::icosphere(r, 2)});
    buildMeshPrimitives(*view);
    EXPECT_FALSE(applyScalarMap(*view));  // no curvatures yet
    EXPECT_FALSE(view->showScalarMap());
    computeModelCurvatures(*model);

    // H = -1/r = -0.5 on [-1, 1]: a quarter of the way up the cool-warm scale.
    view->scalarMap = defaultScalarMapSettings(vertexQuantity::H);
    view->scalarMap.autoRange = false;
    view->scalarMap.manualRange = {-1.0, 1.0};
    ASSERT_TRUE(applyScalarMap(*view));
    const meshObject& mesh = *model->meshObjects[0];
    const std::vector<float> gpu = gpuColors(*view->scene->meshes.at(0));
    ASSERT_EQ(gpu.size(), 9 * mesh.faces.size());
    const std::uint64_t pole = [&] {
        std::uint64_t id = 0;
        for (const auto& [vid, v] : mesh.vertices)
            if (v->position[3] > r - 1e-9)
                id = vid;
        return id;
    }();
    int poleCorners = 0;
    forEachCorner(mesh, [&](std::size_t c, const meshVertex& v) {
        const auto expected = scaleColor(colorScale::coolWarm, (v.meanCurvature + 1.0) / 2.0);
        for (std::size_t k = 0; k < 3; ++k)
            ASSERT_EQ(gpu[3 * c + k], expected[k]) << "corner " << c;
        if (v.id == pole) {
            ++poleCorners;
            const unsigned char* entry = kCoolWarmTable[64];  // round(0.25 * 255)
            EXPECT_NEAR(v.meanCurvature, -0.5, 0.01);
            for (std::size_t k = 0; k < 3; ++k)
                EXPECT_EQ(gpu[3 * c + k], entry[k] / 255.f);
        }
    });
    EXPECT_EQ(poleCorners, 6);  // the pole is an edge midpoint of the icosahedron: six faces

    // A class map replaces it, and the quantity's menu item brings it back.
    toggleColorMap(*view, velmora::colorMode::mean);
    EXPECT_FALSE(view->showScalarMap());
    EXPECT_EQ(gpuColors(*view->scene->meshes.at(0))[0], 1.f);  // palette red
    toggleScalarMap(*view, vertexQuantity::curvedness);
    EXPECT_TRUE(view->showScalarMap());
    EXPECT_FALSE(view->showMeanMap());
    EXPECT_EQ(view->scalarMap.scale, colorScale::viridis);
    toggleScalarMap(*view, vertexQuantity::curvedness);
    EXPECT_FALSE(view->showScalarMap());
}

TEST_F(ScalarColorMap, BoundaryVerticesStayGreyUnlessIncluded) {
    // An open cylinder: its two rims are boundary vertices.
    show({mesh_test::cylinder(2.0, 3.0, 32, 6)});
    computeModelCurvatures(*model);
    buildMeshPrimitives(*view);
    view->scalarMap = defaultScalarMapSettings(vertexQuantity::curvedness);
    ASSERT_TRUE(applyScalarMap(*view));
    EXPECT_EQ(view->scalarMapping.leftOut, 64u);
    const meshObject& mesh = *model->meshObjects[0];
    std::vector<float> gpu = gpuColors(*view->scene->meshes.at(0));
    forEachCorner(mesh, [&](std::size_t c, const meshVertex& v) {
        const bool grey = gpu[3 * c] == 0.5f && gpu[3 * c + 1] == 0.5f && gpu[3 * c + 2] == 0.5f;
        EXPECT_EQ(grey, v.boundary) << "corner " << c;
    });
    view->scalarMap.includeBoundary = true;
    ASSERT_TRUE(applyScalarMap(*view));
    EXPECT_EQ(view->scalarMapping.leftOut, 0u);
    gpu = gpuColors(*view->scene->meshes.at(0));
    forEachCorner(mesh, [&](std::size_t c, const meshVertex&) {
        EXPECT_FALSE(gpu[3 * c] == 0.5f && gpu[3 * c + 1] == 0.5f && gpu[3 * c + 2] == 0.5f);
    });
}

// Pixels of the frame, bottom-up rows.
std::vector<std::uint8_t> framePixels(int width, int height) {
    return readPixels(0, 0, width, height, pixelRows::bottomUp);
}

TEST_F(ScalarColorMap, MarkerAtThePickedVertexAndBarAfterAResize) {
    show({mesh_test::icosphere(5.0, 3)});
    computeModelCurvatures(*model);
    buildMeshPrimitives(*view);
    view->scalarMap = defaultScalarMapSettings(vertexQuantity::H);
    ASSERT_TRUE(applyScalarMap(*view));
    // The centre pixel picks the pole facing the eye.
    ASSERT_TRUE(pickVertexAt(*view, kWidth / 2, kHeight / 2).hit);
    const meshVertex* picked = pickedVertexRecord(*view);
    ASSERT_NE(picked, nullptr);
    EXPECT_NEAR(picked->position[3], 5.0, 1e-9);
    drawFrame(*view);
    auto rgb = framePixels(kWidth, kHeight);
    // The marker's white ring, 6 pixels right of the centre (the sphere is light there).
    const auto at = [&](int x, int yFromTop) {
        return &rgb[3 * static_cast<std::size_t>((kHeight - 1 - yFromTop) * kWidth + x)];
    };
    int whiteOrBlack = 0;
    for (int dx = 4; dx <= 8; ++dx) {
        const std::uint8_t* p = at(kWidth / 2 + dx, kHeight / 2);
        whiteOrBlack += (p[0] == 255 && p[1] == 255 && p[2] == 255) || (p[0] + p[1] + p[2] == 0);
    }
    EXPECT_GE(whiteOrBlack, 2);
    // A click on the background clears the pick.
    EXPECT_FALSE(pickVertexAt(*view, 3, 3).hit);
    EXPECT_EQ(pickedVertexRecord(*view), nullptr);

    // The bar follows the viewport: after a resize it sits at the new right edge.
    for (const auto& [w, h] : {std::pair{kWidth, kHeight}, std::pair{300, 200}}) {
        SCOPED_TRACE(w);
        meshScene& scene = *view->scene;
        navigationResize(*scene.trackball, *scene.camera, scene.axes->camera.get(), w, h);
        drawFrame(*view);
        rgb = framePixels(kWidth, kHeight);
        const colorBarLayout l = colorBarLayoutFor(w, h);
        ASSERT_TRUE(l.visible);
        const int x = l.left + l.width / 2;
        const std::uint8_t* low = &rgb[3 * static_cast<std::size_t>((l.bottom + 2) * kWidth + x)];
        const std::uint8_t* high =
            &rgb[3 * static_cast<std::size_t>((l.bottom + l.height - 3) * kWidth + x)];
        EXPECT_GT(low[2], low[0]);    // blue at the bottom
        EXPECT_GT(high[0], high[2]);  // red at the top
    }

    // The count of vertices with no finite value, wider than the room right of the bar's left
    // edge, is moved left to end inside the view instead of running off its edge.
    constexpr int w = 300, h = 200;
    view->scalarMapping.summary.nonFinite = 198;
    drawFrame(*view);
    rgb = framePixels(kWidth, kHeight);
    const colorBarLayout l = colorBarLayoutFor(w, h);
    int leftmost = w, rightmost = 0;
    for (int y = l.bottom - 24; y < l.bottom - 6; ++y)
        for (int x = l.left - 40; x < w; ++x) {
            const std::uint8_t* p = &rgb[3 * static_cast<std::size_t>(y * kWidth + x)];
            if (p[0] > 200 && p[1] > 200 && p[2] > 200) {
                leftmost = std::min(leftmost, x);
                rightmost = std::max(rightmost, x);
            }
        }
    EXPECT_LT(leftmost, l.left);
    EXPECT_GT(rightmost, w - 20);
    EXPECT_LE(rightmost, w - 4);
}

}  // namespace

}  // namespace velmora
