#include "text/font_glyphs.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace velmora {

namespace {

int setBits(const fontGlyph& g) {
    int n = 0;
    for (unsigned char byte : g.bits)
        for (int b = 0; b < 8; ++b)
            n += (byte >> b) & 1;
    return n;
}

}  // namespace

TEST(FontGlyphs, CodePage1252MapsItsHighControlsAndLeavesTheRestLatin1) {
    EXPECT_EQ(codePage1252ToUnicode('A'), U'A');
    EXPECT_EQ(codePage1252ToUnicode(0x80), U'\u20AC');
    EXPECT_EQ(codePage1252ToUnicode(0x9F), U'\u0178');
    EXPECT_EQ(codePage1252ToUnicode(0x81), 0u);
    EXPECT_EQ(codePage1252ToUnicode(0xE9), U'\u00E9');
}

TEST(FontGlyphs, MissingFaceFallsBackToAMonospaceFont) {
    fontGlyphSet set;
    ASSERT_TRUE(renderFontGlyphs("Consolas", 12, set));
    EXPECT_FALSE(set.file.empty());
    // Fixed pitch: letters, digits, space and the euro sign all advance alike.
    const float advance = set.glyphs['M'].advance;
    EXPECT_GT(advance, 4.f);
    EXPECT_LT(advance, 12.f);
    for (int c : {int{'i'}, int{'W'}, int{'0'}, int{' '}, 0x80}) {
        SCOPED_TRACE(c);
        EXPECT_EQ(set.glyphs[c].advance, advance);
    }
}

TEST(FontGlyphs, BitmapsAreBottomUpWithTheBaselineOrigin) {
    fontGlyphSet set;
    ASSERT_TRUE(renderFontGlyphs("Consolas", 12, set));
    const fontGlyph& space = set.glyphs[' '];
    EXPECT_EQ(setBits(space), 0);

    // 'T' has its bar at the top: in bottom-up order the last row is the fullest.
    const fontGlyph& t = set.glyphs['T'];
    ASSERT_GT(t.height, 5);
    ASSERT_LE(t.height, 12);
    const int stride = static_cast<int>(t.bits.size()) / t.height;
    EXPECT_EQ(stride % set.rowAlignment, 0);
    auto rowBits = [&](int row) {
        int n = 0;
        for (int b = 0; b < stride; ++b)
            n += __builtin_popcount(t.bits[row * stride + b]);
        return n;
    };
    EXPECT_GT(rowBits(t.height - 1), rowBits(0));
    // 'T' sits on the baseline; 'g' descends below it.
    EXPECT_EQ(t.yorig, 0.f);
    EXPECT_GT(set.glyphs['g'].yorig, 0.f);
    // Accented Latin-1 letters and the euro sign are real glyphs, not empty boxes.
    EXPECT_GT(setBits(set.glyphs[0xE9]), 0);
    EXPECT_GT(setBits(set.glyphs[0x80]), 0);
}

}  // namespace velmora
