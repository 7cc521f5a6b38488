#include "render/text_wrap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velmora {

namespace {

// A monospace font of 7 pixels a character, as the legend font nearly is.
int sevenEach(std::string_view text) {
    return 7 * static_cast<int>(text.size());
}

TEST(TextWrap, BreaksAtSpacesCutsLongWordsAndKeepsEveryCharacter) {
    // At 7 pixels a character, "Mean curvature" takes 98 of 100 pixels, so "map" moves down; 35
    // pixels cut the path every 5 characters.
    const struct {
        const char* name;
        std::string text;
        int width;
        std::vector<std::string> lines;
    } cases[] = {
        {"fits", "Mean curvature map", 200, {"Mean curvature map"}},
        {"exactly fits", "abc def", 49, {"abc def"}},
        {"at spaces",
         "Mean curvature map (red=convex)",
         100,
         {"Mean curvature", "map", "(red=convex)"}},
        {"long word cut", "/a/very/long/path", 35, {"/a/ve", "ry/lo", "ng/pa", "th"}},
        {"runs of spaces", "one   two", 28, {"one", "two"}},
        {"narrower than a character", "ab", 3, {"a", "b"}},
        {"empty", "", 50, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::string> lines = wrapText(c.text, c.width, sevenEach);
        EXPECT_EQ(lines, c.lines);
        for (const std::string& line : lines) {
            // A single character may exceed the width, as in the 3-pixel case.
            if (line.size() > 1) {
                EXPECT_LE(sevenEach(line), c.width) << line;
            }
        }
    }
}

}  // namespace

}  // namespace velmora
