// The tables' ends and middle against the published maps, clamping and the neutral grey.
#include "color/continuous_scales.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace velmora {
namespace {

std::array<int, 3> bytes(const std::array<float, 3>& c) {
    return {static_cast<int>(std::lround(c[0] * 255.f)),
            static_cast<int>(std::lround(c[1] * 255.f)),
            static_cast<int>(std::lround(c[2] * 255.f))};
}

TEST(ContinuousScales, PublishedAnchorColours) {
    struct row {
        const char* name;
        colorScale scale;
        double position;
        std::array<int, 3> rgb;
    };
    const row rows[] = {
        // Moreland's end points (59, 76, 192) and (180, 4, 38), light grey at the middle.
        {"cool-warm low end", colorScale::coolWarm, 0.0, {59, 76, 192}},
        {"cool-warm high end", colorScale::coolWarm, 1.0, {180, 4, 38}},
        {"viridis low end", colorScale::viridis, 0.0, {68, 1, 84}},
        {"viridis high end", colorScale::viridis, 1.0, {253, 231, 37}},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(bytes(scaleColor(r.scale, r.position)), r.rgb);
    }
    const auto middle = bytes(scaleColor(colorScale::coolWarm, 0.5));
    EXPECT_GT(middle[0], 200);
    EXPECT_NEAR(middle[0], middle[2], 25);
}

TEST(ContinuousScales, ValuesClampAndNonFiniteValuesAreGrey) {
    const valueRange range{-1.0, 1.0};
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(valueColor(colorScale::coolWarm, -50.0, range),
              scaleColor(colorScale::coolWarm, 0.0));
    EXPECT_EQ(valueColor(colorScale::coolWarm, 50.0, range), scaleColor(colorScale::coolWarm, 1.0));
    for (const double v : {nan, inf, -inf})
        EXPECT_EQ(valueColor(colorScale::viridis, v, range), kNeutralGrey);
    // The grey is on neither scale, so a left-out vertex never reads as a value.
    for (int i = 0; i < 256; ++i)
        for (const colorScale s : {colorScale::coolWarm, colorScale::viridis})
            EXPECT_NE(scaleColor(s, i / 255.0), kNeutralGrey);
}

}  // namespace
}  // namespace velmora
