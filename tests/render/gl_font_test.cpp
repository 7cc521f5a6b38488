/*
 * Draws short texts with gl_font into a 240 x 60 view and checks them by reading back the pixels,
 * the current colour and the raster position. Set-up selects program 0 and clears to black before
 * each test. The ink scan depends on that black, since it treats every other pixel as text, so a
 * test that measures several texts has to clear between them.
 */
#include "render/gl_font.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "gl_test_context.h"

namespace velmora {

using base_math::basevector;
using base_opengl::gl_font;

namespace {

// Text needs the fixed-function path: program 0, as after a pass's restore.
struct GlFont : testing::Test {
    void SetUp() override {
        ASSERT_TRUE(context.ok()) << context.error();
        glUseProgram(0);
        clear();
    }
    static void clear() {
        glClearColor(0.f, 0.f, 0.f, 1.f);
        glClear(GL_COLOR_BUFFER_BIT);
    }

    // The limits start inverted, so the first text pixel sets all four. With no ink, count stays 0
    // and onlyColour stays true, so a colour check means something only together with a count
    // check.
    struct inkBox {
        int count = 0, minX = 1 << 30, maxX = -1, minY = 1 << 30, maxY = -1;
        bool onlyColour = true;
    };
    // Every pixel that is not the black background.
    inkBox ink(std::array<int, 3> colour) const {
        inkBox box;
        const auto rgb = context.readPixels();
        for (int y = 0; y < context.height(); ++y)
            for (int x = 0; x < context.width(); ++x) {
                // Rows are packed without padding, three bytes per pixel: (20, 25) starts at byte
                // (25 * 240 + 20) * 3 = 18060.
                const unsigned char* p =
                    &rgb[(static_cast<std::size_t>(y) * context.width() + x) * 3];
                if (p[0] == 0 && p[1] == 0 && p[2] == 0)
                    continue;
                ++box.count;
                box.minX = std::min(box.minX, x);
                box.maxX = std::max(box.maxX, x);
                box.minY = std::min(box.minY, y);
                box.maxY = std::max(box.maxY, y);
                if (p[0] != colour[0] || p[1] != colour[1] || p[2] != colour[2])
                    box.onlyColour = false;
            }
        return box;
    }

    glTestContext context{240, 60};
};

}  // namespace

TEST_F(GlFont, PrintSetsPixelsOfItsColourAtItsPosition) {
    gl_font font;
    EXPECT_NE(font.list_base, 0u);
    struct row {
        const char* name;
        const char* text;
    };
    // Bytes above 127 are negative where char is signed, so the second row also exercises the
    // conversion from character to glyph index.
    const row rows[] = {{"ascii", "HELLO wg"}, {"code page 1252 above 127", "\xE9\x80\xC4"}};
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        clear();
        font.color = basevector<float, 4>(1.f, 0.f, 0.f, 1.f);
        font.position = basevector<int, 2>(20, 25);
        font.print("%s", r.text);
        const inkBox box = ink({255, 0, 0});
        EXPECT_GT(box.count, 15);
        EXPECT_TRUE(box.onlyColour);
        EXPECT_GE(box.minX, 20);
        EXPECT_LE(box.maxX, 20 + 12 * static_cast<int>(std::strlen(r.text)));
        EXPECT_GE(box.minY, 25 - 4);   // descenders
        EXPECT_LE(box.maxY, 25 + 14);  // accents over capitals
    }
    // The raster position advanced past the text.
    GLint raster[4] = {0, 0, 0, 0};
    // The last text has three characters, so the bound of 32 asks for an average advance of more
    // than 4 pixels.
    glGetIntegerv(GL_CURRENT_RASTER_POSITION, raster);
    EXPECT_GT(raster[0], 20 + 3 * 4);
}

TEST_F(GlFont, TextPassedAsAnArgumentPrintsPercentSignsUnchanged) {
    gl_font font;
    font.color = basevector<float, 4>(0.f, 1.f, 0.f, 1.f);
    font.print("%s", "C:\\%d%s%n 100%");
    const auto asArgument = context.readPixels();
    const inkBox box = ink({0, 255, 0});
    // Both calls must yield the same characters, as %% formats to a single percent sign. Equal
    // pictures also require that the first print left font.position unchanged.
    clear();
    font.print("C:\\%%d%%s%%n 100%%");
    EXPECT_EQ(context.readPixels(), asArgument);
    EXPECT_GT(box.count, 30);
}

TEST_F(GlFont, NullFormatDrawsNothingAndChangesNoState) {
    gl_font font;
    font.color = basevector<float, 4>(1.f, 1.f, 1.f, 1.f);
    // These fractions are exact in binary, so they can be compared with EXPECT_EQ afterwards.
    glColor4f(0.25f, 0.5f, 0.75f, 1.f);
    glWindowPos2i(7, 9);
    const char* none = nullptr;
    font.print(none);
    GLfloat colour[4] = {0, 0, 0, 0};
    glGetFloatv(GL_CURRENT_COLOR, colour);
    EXPECT_EQ(colour[0], 0.25f);
    EXPECT_EQ(colour[2], 0.75f);
    GLint raster[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_CURRENT_RASTER_POSITION, raster);
    EXPECT_EQ(raster[0], 7);
    EXPECT_EQ(raster[1], 9);
    EXPECT_EQ(ink({0, 0, 0}).count, 0);

    // An empty text sets colour and position and draws nothing.
    font.position = basevector<int, 2>(30, 40);
    font.print("%s", "");
    glGetFloatv(GL_CURRENT_COLOR, colour);
    EXPECT_EQ(colour[0], 1.f);
    glGetIntegerv(GL_CURRENT_RASTER_POSITION, raster);
    EXPECT_EQ(raster[0], 30);
    EXPECT_EQ(raster[1], 40);
    EXPECT_EQ(ink({0, 0, 0}).count, 0);
}

}  // namespace velmora
