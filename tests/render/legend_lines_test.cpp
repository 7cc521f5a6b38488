#include "render/legend_lines.h"

#include <gtest/gtest.h>

#include <string>

#include "mesh/mesh_model.h"

namespace velmora {

namespace {

int sevenEach(std::string_view text) {
    return 7 * static_cast<int>(text.size());
}

// Every legend reads whole inside a window of any width down to 400: lines within 5 pixels of
// each side, first part on top, and together the whole legend; the source path line stays as
// it was, unbacked, at (5, 5).
TEST(LegendLines, WrapInsideTheViewWithTheSourcePathUnchanged) {
    velmora::meshModel model;
    model.sourcePath = "/data/torus.obj";
    meshDrawState view;
    view.model = &model;
    view.showPrincipalDirections = true;
    using velmora::colorMode;
    for (const colorMode map : {colorMode::gauss, colorMode::mean, colorMode::k1k2}) {
        view.colors = map;
        for (const int width : {400, 500, 800, 1280}) {
            SCOPED_TRACE(testing::Message()
                         << "map " << static_cast<int>(map) << ", width " << width);
            const std::vector<legendLine> lines = legendLines(view, width, sevenEach);
            ASSERT_GE(lines.size(), 3U);
            EXPECT_EQ(lines[0].text, model.sourcePath);
            EXPECT_EQ(lines[0].y, 5);
            EXPECT_FALSE(lines[0].backed);
            std::string legend;
            int previousY = 0;
            for (std::size_t i = 1; i < lines.size(); ++i) {
                const legendLine& line = lines[i];
                EXPECT_TRUE(line.backed);
                EXPECT_GE(line.x, 5);
                EXPECT_LE(line.x + sevenEach(line.text), width - 5) << line.text;
                if (i >= 2) {
                    legend += (legend.empty() ? "" : " ") + line.text;
                    // Reading order: each part below the one before it.
                    if (i > 2) {
                        EXPECT_EQ(line.y, previousY - kLegendLinePitch);
                    }
                }
                previousY = line.y;
            }
            EXPECT_EQ(lines[1].text, "Red: k1 direction, Green: k2 direction");
            const std::string whole = map == colorMode::gauss  ? "Gaussian curvature map"
                                      : map == colorMode::mean ? "Mean curvature map"
                                                               : "K1/K2 preview";
            EXPECT_EQ(legend.rfind(whole, 0), 0U) << legend;
            EXPECT_EQ(legend.back(), ')');
            EXPECT_EQ(legendTop(lines), lines[2].y + kLegendAscent);
        }
    }
}

}  // namespace

}  // namespace velmora
