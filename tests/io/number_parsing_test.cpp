/*
 * Checks that text converts to numbers by the C library's rules, for reals, unsigned integers and
 * mesh vertex references. Three tests run tables of text and expected result, and the last
 * compares parseReal with strtod over random and hand-picked texts. Reals and references are read
 * both from a terminated string and from a view cut out of a longer line, where reading must end
 * with the view.
 */
#include "io/number_parsing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <limits>
#include <random>
#include <string>
#include <string_view>

namespace velmora {

TEST(NumberParsing, RealsConvertLikeAtof) {
    const double inf = std::numeric_limits<double>::infinity();
    struct row {
        const char* text;
        double value;
    };
    // Reading stops at the first character that cannot continue the number: 3.1+e2 gives 3.1 and
    // 1,5 gives 1. Hexadecimal is accepted, so 0x1p3 is 1 times 2^3, or 8.
    const row rows[] = {
        {"1.5", 1.5},        {"  -2", -2.0}, {"+1", 1.0},     {"2.", 2.0},     {"1e2", 100.0},
        {"2.e1", 20.0},      {"1E2", 100.0}, {"3.1+e2", 3.1}, {"3.1-e2", 3.1}, {"1.5abc", 1.5},
        {"abc", 0.0},        {"", 0.0},      {"0x1p3", 8.0},  {"0x1.8", 1.5},  {"inf", inf},
        {"-Infinity", -inf}, {"1e999", inf}, {".5", 0.5},     {"1,5", 1.0},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(std::string("text \"") + r.text + "\"");
        EXPECT_EQ(parseReal(r.text), r.value);
        // The field form reads only the field, here followed by more digits.
        const std::string line = std::string(r.text) + "7 8";
        // Reading past the field would show: 1e2 stands in the line as 1e27 and must still give
        // 100.
        EXPECT_EQ(parseReal(std::string_view(line).substr(0, std::strlen(r.text))), r.value);
    }
    // NaN compares unequal to itself, so it cannot be a row of the table.
    EXPECT_TRUE(std::isnan(parseReal("nan")));
    EXPECT_TRUE(std::isnan(parseReal("NaN(123)")));
}

TEST(NumberParsing, UnsignedIntegersWrapAndSaturateLikeStrtoul) {
    struct row {
        const char* text;
        std::uint32_t value32;
        std::uint64_t value64;
    };
    const std::uint64_t max64 = std::numeric_limits<std::uint64_t>::max();
    // Saturation depends on the magnitude before the sign is applied. In 32 bits -4294967295 fits
    // and wraps to 1, while -4294967296 is one too large and gives 0xFFFFFFFF; in 64 bits both fit
    // and wrap.
    const row rows[] = {
        {"7", 7u, 7u},
        {" +3x", 3u, 3u},
        {"-1", 0xFFFFFFFFu, max64},
        {"4294967296", 0xFFFFFFFFu, 4294967296u},
        {"-4294967295", 1u, max64 - 4294967294u},
        {"-4294967296", 0xFFFFFFFFu, max64 - 4294967295u},
        {"18446744073709551616", 0xFFFFFFFFu, max64},
        {"abc", 0u, 0u},
        {"--1", 0u, 0u},
        {"", 0u, 0u},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(std::string("text \"") + r.text + "\"");
        EXPECT_EQ(parseUnsigned32(r.text), r.value32);
        EXPECT_EQ(parseUnsigned64(r.text), r.value64);
    }
}

TEST(NumberParsing, VertexReferencesResolveAgainstTheVerticesReadSoFar) {
    // Four vertices read: the next vertex number is 5.
    struct row {
        const char* text;
        std::uint64_t id;
        referenceOutcome outcome;
    };
    // A negative reference counts back from the next number: -1 is 5 - 1 = 4, -4 is 1, and -5
    // would be 0, before the first vertex. A failed reference yields id 0 and the outcome tells
    // why.
    const row rows[] = {
        {"1", 1, referenceOutcome::valid},
        {"4", 4, referenceOutcome::valid},
        {"+2", 2, referenceOutcome::valid},
        {"3abc", 3, referenceOutcome::valid},
        {"-1", 4, referenceOutcome::valid},
        {"-4", 1, referenceOutcome::valid},
        {"5", 0, referenceOutcome::notYetRead},
        {"99999999999999999999", 0, referenceOutcome::notYetRead},
        {"-5", 0, referenceOutcome::beforeFirst},
        {"-99999999999999999999", 0, referenceOutcome::beforeFirst},
        {"0", 0, referenceOutcome::zero},
        {"-0", 0, referenceOutcome::zero},
        {"", 0, referenceOutcome::notANumber},
        {"x1", 0, referenceOutcome::notANumber},
        {"+-1", 0, referenceOutcome::notANumber},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(std::string("text \"") + r.text + "\"");
        referenceOutcome outcome = referenceOutcome::valid;
        EXPECT_EQ(parseVertexReference(r.text, 5, &outcome), r.id);
        EXPECT_EQ(outcome, r.outcome);
        const std::string line = std::string(r.text) + "1/2";
        outcome = referenceOutcome::valid;
        EXPECT_EQ(parseVertexReference(std::string_view(line).substr(0, std::strlen(r.text)), 5,
                                       &outcome),
                  r.id);
        EXPECT_EQ(outcome, r.outcome);
    }
}

// The fast decimal path must give strtod's bits for every way an exporter prints a double,
// including denormals, values that round at a tie, and ones beyond the range.
TEST(NumberParsing, FieldRealsMatchStrtodBitForBit) {
    std::mt19937_64 random(7);
    const char* formats[] = {"%.17g", "%.9g", "%.6f", "%.3e", "%.25e", "%.0f", "%g"};
    char text[128];
    for (int i = 0; i < 200000; ++i) {
        double value = 0.0;
        // Random bits reach the whole exponent range, denormals included; infinities and NaNs are
        // dropped.
        const std::uint64_t bits = random();
        std::memcpy(&value, &bits, sizeof value);
        if (!std::isfinite(value))
            continue;
        if (i % 3 == 0)
            value = std::ldexp(static_cast<double>(random() % 100000) - 50000.0,
                               static_cast<int>(random() % 40) - 20);
        // Large values in %.0f or %.6f exceed the buffer and are cut to 127 characters. Both
        // parsers then read the same shortened text, so the comparison still holds.
        std::snprintf(text, sizeof text, formats[i % std::size(formats)], value);
        const double expected = std::strtod(text, nullptr);
        const double parsed = parseReal(std::string_view(text));
        // Comparing bytes tells -0 from 0, which == would not.
        ASSERT_EQ(std::memcmp(&expected, &parsed, sizeof parsed), 0) << text;
    }
    // 9007199254740993 is 2^53 + 1, halfway between two doubles, and rounds to the even
    // 9007199254740992.
    for (const char* text : {"1e-400", "-1e-320", "2.4703282292062327e-324", "1e309", "-0", "0.",
                             ".", "-", "-.e1", "1e", "1e+", "9007199254740993"}) {
        const double expected = std::strtod(text, nullptr);
        const double parsed = parseReal(std::string_view(text));
        EXPECT_EQ(std::memcmp(&expected, &parsed, sizeof parsed), 0) << text;
    }
}

}  // namespace velmora
