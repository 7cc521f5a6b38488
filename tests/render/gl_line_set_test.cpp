/*
 * Checks that converting a line set flattens its points into floats and copies its indices,
 * leaving normals and colours empty.
 */
#include "render/gl_line_set.h"

#include <gtest/gtest.h>

namespace velmora {

TEST(GlLineSet, ToPrimDataCarriesPositionsAndIndicesOnly) {
    gl_line_set lines;
    lines.points.emplace_back(1.f, 2.f, 3.f);
    lines.points.emplace_back(4.f, 5.f, 6.f);
    lines.indices = {0, 1};
    gl_prim_data data;
    lines.to_prim_data(data);
    EXPECT_EQ(data.positions, (std::vector<float>{1.f, 2.f, 3.f, 4.f, 5.f, 6.f}));
    EXPECT_EQ(data.indices, (std::vector<std::uint32_t>{0, 1}));
    // Counts are in floats, not points: two points of three coordinates give 6.
    EXPECT_EQ(data.position_count, 6u);
    EXPECT_EQ(data.index_count, 2u);
    EXPECT_EQ(data.normal_count, 0u);
    EXPECT_EQ(data.color_count, 0u);
    EXPECT_TRUE(data.normals.empty());
    EXPECT_TRUE(data.colors.empty());
}

}  // namespace velmora
