/*
 * Checks that formatReal prints finite doubles exactly as printf's %.17g does, over edge cases and
 * random values, and pins the text for infinities and NaN.
 */
#include "export/number_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>

namespace velmora {

TEST(NumberFormat, PrintsAsPercentPoint17g) {
    std::mt19937_64 random(7);
    std::vector<double> values{0.0,
                               -0.0,
                               1.0,
                               0.1,
                               1e-300,
                               5e-324,
                               1e21,
                               123456789012345678.0,
                               -2.5,
                               1.0 / 3.0,
                               std::numeric_limits<double>::max()};
    // Random 64-bit patterns copied into doubles reach very large and very small exponents of both
    // signs. The fixed seed repeats the same values on each run, and patterns that are infinite or
    // NaN are dropped.
    for (int k = 0; k < 2000; ++k) {
        const std::uint64_t bits = random();
        double value;
        std::memcpy(&value, &bits, sizeof value);
        if (std::isfinite(value))
            values.push_back(value);
    }
    for (double value : values) {
        char expected[64];
        std::snprintf(expected, sizeof expected, "%.17g", value);
        ASSERT_EQ(formatReal(value), expected);
    }
}

TEST(NumberFormat, NonFiniteValues) {
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(formatReal(inf), "inf");
    EXPECT_EQ(formatReal(-inf), "-inf");
    EXPECT_EQ(formatReal(std::numeric_limits<double>::quiet_NaN()), "nan");
    // The sign of a NaN must not show, although printf may write "-nan" here.
    EXPECT_EQ(formatReal(-std::numeric_limits<double>::quiet_NaN()), "nan");
    EXPECT_EQ(formatReal(1.0 / 3.0, 6), "0.333333");
}

}  // namespace velmora
