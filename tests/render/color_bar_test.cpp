#include "render/color_bar.h"

#include <gtest/gtest.h>

#include <vector>

namespace velmora {

namespace {

// Round values within the range, 0 among them when the range spans it, never more than the
// bar has room for; an empty range gets one tick.
TEST(ColorBarTicks, RoundValuesWithZeroAndRoomForTheirLabels) {
    const struct {
        const char* name;
        velmora::valueRange range;
        int height;
        std::vector<double> ticks;
    } cases[] = {
        {"symmetric", {-2.08, 2.08}, 300, {-2, -1, 0, 1, 2}},
        {"asymmetric", {-0.7, 3.1}, 300, {0, 1, 2, 3}},
        {"asymmetric, quarters", {-0.35, 1.1}, 270, {-0.25, 0, 0.25, 0.5, 0.75, 1}},
        {"mostly negative", {-0.0123, 0.0031}, 300, {-0.01, -0.005, 0}},
        {"one sign", {0.13, 0.17}, 300, {0.13, 0.14, 0.15, 0.16, 0.17}},
        {"short bar", {-2.08, 2.08}, 50, {-2, 0, 2}},
        {"empty range", {1.5, 1.5}, 300, {1.5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<double> ticks = colorBarTicks(c.range, c.height);
        ASSERT_EQ(ticks.size(), c.ticks.size());
        for (std::size_t i = 0; i < ticks.size(); ++i) {
            EXPECT_NEAR(ticks[i], c.ticks[i], 1e-12);
            EXPECT_EQ(colorBarLabel(ticks[i]), colorBarLabel(c.ticks[i]));
        }
        // Labels 12 pixels high: ticks at least 24 apart leave them apart.
        if (ticks.size() > 1) {
            const double pitch = (ticks[1] - ticks[0]) / (c.range.hi - c.range.lo) * c.height;
            EXPECT_GE(pitch, 24.0 - 1e-9);
        }
    }
}

}  // namespace

}  // namespace velmora
