// Frames of the mesh view read back from the GL window: the clear colour around the model,
// the colour map on it, black wireframe lines, the axes glyph in its 150 x 150 corner and the
// white legend lines stacked from the bottom-left corner. Colour classes by region, not
// exact images.
#include "render/draw_scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "camera/view_rays.h"
#include "mesh/curvature.h"
#include "mesh_view_fixture.h"
#include "render/color_map.h"
#include "render/direction_overlays.h"
#include "render/mesh_primitives.h"

namespace velmora {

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
    toggleColorMap(*view, velmora::colorMode::mean);
    drawFrame(*view);
    EXPECT_TRUE(dominant(context.pixel(kWidth / 2, kHeight / 2), 0));
    const int modelBox[4] = {kWidth / 2 - 60, kHeight / 2 - 60, kWidth / 2 + 60, kHeight / 2 + 60};
    const auto inModel = [&](const std::function<bool(rgb)>& test) {
        return count(modelBox[0], modelBox[1], modelBox[2], modelBox[3], test);
    };
    EXPECT_EQ(inModel(isBlack), 0);
    // The legend is wider than the view: wrapped at a space into two lines, the first on top,
    // nothing of it at the right edge.
    EXPECT_GT(legendPixels(35), 100);
    EXPECT_GT(count(5, 18, 150, 31, isWhite), 30);
    EXPECT_EQ(legendPixels(50), 0);
    EXPECT_EQ(count(kWidth - 4, 17, kWidth, 100, isWhite), 0);

    // Wireframe over the map: black lines, red between them.
    view->showMesh = true;
    drawFrame(*view);
    EXPECT_GT(inModel(isBlack), 500);
    EXPECT_GT(inModel([](rgb c) { return dominant(c, 0); }), 2000);

    // Directions with the Gauss map: the path at 5, the directions at 20, the legend wrapped
    // at 50 and 35.
    view->showMesh = false;
    toggleColorMap(*view, velmora::colorMode::gauss);
    ASSERT_TRUE(view->showGaussMap());
    view->showPrincipalDirections = true;
    drawFrame(*view);
    EXPECT_GT(legendPixels(5), 100);
    EXPECT_GT(legendPixels(20), 100);
    EXPECT_GT(legendPixels(35), 100);
    EXPECT_GT(legendPixels(50), 100);
    EXPECT_EQ(count(0, 65, kWidth, kHeight, isWhite), 0);
    // K = 0.01 is "near zero": blue.
    EXPECT_TRUE(dominant(context.pixel(kWidth / 2, kHeight / 2), 2));
}

TEST_F(DrawScene, WithAMapOnEveryMeshUsesVertexColours) {
    // The second mesh has no computed curvatures and so no colours of its own.
    show({mesh_test::icosphere(4.0, 2)});
    computeModelCurvatures(*model);
    model->meshObjects.push_back(
        std::move(mesh_test::loadModel({mesh_test::flatGrid(4)})->meshObjects[0]));
    view->colors = velmora::colorMode::mean;
    buildMeshPrimitives(*view);
    ASSERT_EQ(view->scene->meshes.size(), 2U);
    EXPECT_EQ(view->scene->meshes[1]->vertex_data.color_count, 0U);
    drawFrame(*view);
    for (const auto& prim : view->scene->meshes)
        EXPECT_EQ(prim->vertex_colors, 1);
}

// Principal-direction lines are drawn whole: a line lies in the tangent plane at its vertex, so
// it touches the faces there and the depth test cut it into dashes. Read from the picture along
// every line that starts where the sphere faces the eye, at three distances: no run of more
// than one pixel without a line's colour.
TEST_F(DrawScene, DirectionLinesAreWholeOnASphereAtEveryDistance) {
    show({mesh_test::icosphere(1.0, 3)});
    computeModelCurvatures(*model);
    buildMeshPrimitives(*view);
    ASSERT_TRUE(buildDirectionOverlays(*view));
    view->showPrincipalDirections = true;
    const meshObject& mesh = *model->meshObjects[0];
    const double length = mesh.meanEdgeLength * 0.5;
    gl_camera& camera = *view->scene->camera;
    for (const float distance : {8.f, 4.f, 2.5f}) {
        SCOPED_TRACE(distance);
        camera.eye = base_math::basevector<float, 3>(0.f, 0.f, distance);
        drawFrame(*view);
        const std::vector<unsigned char> pixels = context.readPixels();
        // Grey is the lit surface; red and green the lines. (x, y) from the top-left.
        const auto tinted = [&](int x, int y) {
            if (x < 0 || y < 0 || x >= kWidth || y >= kHeight)
                return false;
            const std::size_t i = (static_cast<std::size_t>(kHeight - 1 - y) * kWidth + x) * 3;
            const int r = pixels[i];
            const int g = pixels[i + 1];
            const int b = pixels[i + 2];
            return std::max({r, g, b}) - std::min({r, g, b}) > 40;
        };
        int lines = 0;
        int broken = 0;
        int longestGap = 0;
        for (const auto& [id, v] : mesh.vertices) {
            // Away from the outline, where a line may rightly pass behind the surface.
            base_math::basevector<double, 3> toEye =
                base_math::basevector<double, 3>(0.0, 0.0, distance) - v->position;
            toEye.normalize();
            if (v->normal[1] * toEye[1] + v->normal[2] * toEye[2] + v->normal[3] * toEye[3] < 0.5)
                continue;
            for (const auto* direction : {&v->principalDir1, &v->principalDir2}) {
                double x0 = 0;
                double y0 = 0;
                double x1 = 0;
                double y1 = 0;
                const auto& orientation = view->scene->trackball->orientation;
                if (!projectModelPoint(camera, orientation, v->position, x0, y0) ||
                    !projectModelPoint(camera, orientation, v->position + *direction * length, x1,
                                       y1))
                    continue;
                const double pixelsLong = std::hypot(x1 - x0, y1 - y0);
                const bool inside = std::min({x0, x1, y0, y1}) > 2 &&
                                    std::max(x0, x1) < kWidth - 3 && std::max(y0, y1) < kHeight - 3;
                // The axes glyph and the legend line are drawn over the model.
                const bool underText = std::max(y0, y1) > kHeight - 25 ||
                                       (std::min(x0, x1) < 152 && std::max(y0, y1) > kHeight - 152);
                if (!inside || underText || pixelsLong < 4)
                    continue;
                // One sample per pixel of length, the ends left out; the pixel the line crosses
                // or one beside it across the line (where the rasteriser may have put it).
                const bool xMajor = std::fabs(x1 - x0) >= std::fabs(y1 - y0);
                int gap = 0;
                int longest = 0;
                for (int step = 1; step < static_cast<int>(pixelsLong); ++step) {
                    const double t = step / pixelsLong;
                    const int x = static_cast<int>(std::floor(x0 + t * (x1 - x0)));
                    const int y = static_cast<int>(std::floor(y0 + t * (y1 - y0)));
                    bool on = false;
                    for (int side = -1; side <= 1; ++side)
                        on = on || (xMajor ? tinted(x, y + side) : tinted(x + side, y));
                    gap = on ? 0 : gap + 1;
                    longest = std::max(longest, gap);
                }
                ++lines;
                broken += longest > 1 ? 1 : 0;
                longestGap = std::max(longestGap, longest);
            }
        }
        EXPECT_GT(lines, 50);
        EXPECT_EQ(broken, 0) << "of " << lines << " lines; longest gap " << longestGap << " px";
    }
}

}  // namespace

}  // namespace velmora
