// Frames of the mesh view read back from the GL window: the clear colour around the model,
// the colour map on it, black wireframe lines, the axes glyph in its 150 x 150 corner and the
// white legend lines stacked from the bottom-left corner. Colour classes by region, not
// exact images.
#include "render/draw_scene.h"

#include <gtest/gtest.h>

#include <functional>

#include "mesh/curvature.h"
#include "mesh_view_fixture.h"
#include "render/color_map.h"
#include "render/mesh_primitives.h"

using namespace velmora;

namespace {

using rgb = std::array<int, 3>;

bool isClear(rgb c) {
    return c[0] == 64 && c[1] == 64 && c[2] == 64;
}
bool isWhite(rgb c) {
    return c[0] > 200 && c[1] > 200 && c[2] > 200;
}
bool isBlack(rgb c) {
    return c[0] < 30 && c[1] < 30 && c[2] < 30;
}
// The channel clearly stronger than the other two.
bool dominant(rgb c, int channel) {
    return c[channel] > c[(channel + 1) % 3] + 60 && c[channel] > c[(channel + 2) % 3] + 60;
}

class DrawScene : public meshViewFixture {
protected:
    // Pixels of the rectangle [x0, x1) x [y0, y1) (origin lower-left) that pass `test`.
    int count(int x0, int y0, int x1, int y1, const std::function<bool(rgb)>& test) {
        const std::vector<unsigned char> pixels = context.readPixels();
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const std::size_t i = (static_cast<std::size_t>(y) * kWidth + x) * 3;
                n += test({pixels[i], pixels[i + 1], pixels[i + 2]}) ? 1 : 0;
            }
        return n;
    }
    // White text in the legend line whose baseline is at `y`, right of the glyph's corner.
    int legendPixels(int y) { return count(160, y - 2, kWidth, y + 11, isWhite); }
};

TEST_F(DrawScene, WithoutAModelTheClearColourTheGlyphAndNoModelLoaded) {
    drawFrame(*view);
    EXPECT_TRUE(isClear(context.pixel(kWidth / 2, kHeight / 2)));
    EXPECT_TRUE(isClear(context.pixel(kWidth - 1, kHeight - 1)));
    // Glyph: red and green arms inside the corner, nothing of it outside.
    EXPECT_GT(count(0, 0, 150, 150, [](rgb c) { return dominant(c, 0); }), 20);
    EXPECT_GT(count(0, 0, 150, 150, [](rgb c) { return dominant(c, 1); }), 20);
    EXPECT_EQ(count(150, 0, kWidth, kHeight, [](rgb c) { return !isClear(c); }), 0);
    // "No model loaded" is the only legend line.
    EXPECT_GT(count(5, 2, 150, 16, isWhite), 30);
    EXPECT_EQ(count(0, 17, kWidth, kHeight, isWhite), 0);
}

TEST_F(DrawScene, ColourMapWireframeAndLegendLines) {
    show({mesh_test::icosphere(10.0, 3)});
    model->sourcePath = std::string(60, 'M') + "%s%d";  // printed as it is, past the corner
    computeModelCurvatures(*model);
    buildMeshPrimitives(*view);

    // Shaded: light grey, not the clear colour, and no legend beyond the path.
    drawFrame(*view);
    const rgb centre = context.pixel(kWidth / 2, kHeight / 2);
    EXPECT_FALSE(isClear(centre));
    EXPECT_NEAR(centre[0], centre[2], 2);
    EXPECT_GT(centre[0], 100);
    EXPECT_GT(legendPixels(5), 100);
    EXPECT_EQ(legendPixels(20), 0);

    // Mean curvature map: H < 0 on this sphere, so red; the legend's second line appears.
    toggleColorMap(*view, 2);
    drawFrame(*view);
    EXPECT_TRUE(dominant(context.pixel(kWidth / 2, kHeight / 2), 0));
    const int modelBox[4] = {kWidth / 2 - 60, kHeight / 2 - 60, kWidth / 2 + 60, kHeight / 2 + 60};
    const auto inModel = [&](const std::function<bool(rgb)>& test) {
        return count(modelBox[0], modelBox[1], modelBox[2], modelBox[3], test);
    };
    EXPECT_EQ(inModel(isBlack), 0);
    EXPECT_GT(legendPixels(20), 100);
    EXPECT_EQ(legendPixels(35), 0);

    // Wireframe over the map: black lines, red between them.
    view->showMesh = true;
    drawFrame(*view);
    EXPECT_GT(inModel(isBlack), 500);
    EXPECT_GT(inModel([](rgb c) { return dominant(c, 0); }), 2000);

    // Directions with the Gauss map: three legend lines at 5, 20 and 35.
    view->showMesh = false;
    toggleColorMap(*view, 1);
    ASSERT_TRUE(view->showGaussMap);
    view->showPrincipalDirections = true;
    drawFrame(*view);
    EXPECT_GT(legendPixels(5), 100);
    EXPECT_GT(legendPixels(20), 100);
    EXPECT_GT(legendPixels(35), 100);
    EXPECT_EQ(count(0, 50, kWidth, kHeight, isWhite), 0);
    // K = 0.01 is "near zero": blue.
    EXPECT_TRUE(dominant(context.pixel(kWidth / 2, kHeight / 2), 2));
}

TEST_F(DrawScene, WithAMapOnEveryMeshUsesVertexColours) {
    // The second mesh has no computed curvatures and so no colours of its own.
    show({mesh_test::icosphere(4.0, 2)});
    computeModelCurvatures(*model);
    model->meshObjects.push_back(
        std::move(mesh_test::loadModel({mesh_test::flatGrid(4)})->meshObjects[0]));
    view->showMeanMap = true;
    buildMeshPrimitives(*view);
    ASSERT_EQ(view->scene->meshes.size(), 2U);
    EXPECT_EQ(view->scene->meshes[1]->vertex_data.color_count, 0U);
    drawFrame(*view);
    for (const auto& prim : view->scene->meshes)
        EXPECT_EQ(prim->vertex_colors, 1);
}

}  // namespace
