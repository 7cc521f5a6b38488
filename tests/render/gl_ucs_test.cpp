#include "render/gl_ucs.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "camera/gl_camera.h"
#include "gl_test_context.h"

namespace velmora {

using base_math::basematrix;
using base_math::basevector;
using base_opengl::gl_ucs;

namespace {

struct GlUcs : testing::Test {
    void SetUp() override { ASSERT_TRUE(context.ok()) << context.error(); }
    glTestContext context{150, 150};
};

// True when some pixel within `radius` of (x, y) has exactly the colour.
bool colourNear(const glTestContext& c, int x, int y, std::array<int, 3> colour, int radius = 2) {
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx)
            if (c.pixel(x + dx, y + dy) == colour)
                return true;
    return false;
}

}  // namespace

TEST_F(GlUcs, CreateUploadsTenPointsNineSegmentsScaledBySix) {
    const auto glyph = gl_ucs::create();
    EXPECT_NE(glyph->vao, 0u);
    EXPECT_EQ(glyph->vertex_data.position_count, 30u);
    EXPECT_EQ(glyph->vertex_data.index_count, 18u);
    EXPECT_EQ(glyph->vertex_data.normal_count, 0u);
    EXPECT_EQ(glyph->vertex_data.color_count, 0u);
    EXPECT_EQ(glyph->polygon_mode, static_cast<GLenum>(GL_LINE));
    EXPECT_EQ(glyph->primitive, static_cast<GLenum>(GL_TRIANGLES));
    const auto m = glyph->model_matrix();
    const float diagonal[16] = {6, 0, 0, 0, 0, 6, 0, 0, 0, 0, 6, 0, 0, 0, 0, 1};
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(m.data[i], diagonal[i]) << i;
}

// The axes pass: generic program, axes camera at (0, 0, 30), 150 x 150 viewport. The
// x arrow ends at pixel column 131, the y arrow at row 131, and the z arrow's head points
// at the viewer with its lower barb down to row 62.
TEST_F(GlUcs, DrawsTheThreeRunsInRedGreenBlue) {
    gl_program program;
    program.add_shader(GL_VERTEX_SHADER, shaderPath("generic_VertexShader.glsl"));
    program.add_shader(GL_FRAGMENT_SHADER, shaderPath("generic_FragmentShader.glsl"));
    program.build();
    gl_camera camera(basevector<float, 3>(0.f, 0.f, 30.f));
    auto glyph = gl_ucs::create();
    glyph->color = basevector<float, 3>(1.f, 1.f, 1.f);  // not used by the glyph
    glyph->outline = true;

    glClearColor(0.f, 0.f, 0.f, 1.f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    program.use();
    program.set_uniform("camera", camera.view_projection());
    glyph->draw(program);
    program.restore();

    const std::array<int, 3> red{255, 0, 0}, green{0, 255, 0}, blue{0, 0, 255};
    EXPECT_TRUE(colourNear(context, 110, 75, red));
    EXPECT_TRUE(colourNear(context, 125, 78, red));  // upper barb of the x head
    EXPECT_TRUE(colourNear(context, 75, 110, green));
    EXPECT_TRUE(colourNear(context, 72, 125, green));  // left barb of the y head
    EXPECT_TRUE(colourNear(context, 75, 66, blue));
    EXPECT_FALSE(colourNear(context, 75, 110, red, 3));
    EXPECT_FALSE(colourNear(context, 110, 75, green, 3));
    EXPECT_FALSE(colourNear(context, 40, 40, red, 3));  // nothing along negative axes
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace velmora
