/*
 * Uploads small triangles and a line through gl_prim, draws them, and checks pixels, GL state and
 * the model matrix that reaches the program. Set-up builds the mesh program and begins a pass,
 * which supplies the camera and light; draw then adds what belongs to the object. With an identity
 * camera and model matrix, positions are already normalized device coordinates, so expected pixels
 * follow directly from the vertex data.
 */
#include "render/gl_prim.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "gl_test_context.h"
#include "tests/support/test_temp_dir.h"

namespace velmora {

using base_math::basematrix;
using base_math::basevector;
using base_opengl::gl_prim;

namespace {

// A 64 x 64 view, the mesh program with an identity camera and a light that leaves every
// colour as it is (ambient 1, no diffuse or specular), so pixels show the raw colour.
struct GlPrim : testing::Test {
    void SetUp() override {
        ASSERT_TRUE(context.ok()) << context.error();
        program.add_shader(GL_VERTEX_SHADER, shaderPath("mesh_tools_VertexShader.glsl"));
        program.add_shader(GL_FRAGMENT_SHADER, shaderPath("mesh_tools_FragmentShader.glsl"));
        program.build();
        beginPass(program);
    }

    // Uniform values belong to one program object, so a test that brings its own program has to
    // run this again for it. The program must be in use before its uniforms are set.
    static void beginPass(gl_program& p) {
        glClearColor(0.25f, 0.25f, 0.25f, 1.f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        p.use();
        basematrix<float, 4, 4> identity;
        identity.identity();
        p.set_uniform("camera", identity);
        p.set_uniform("light.type", 1);
        p.set_uniform("light.pos_or_dir", basevector<float, 3>(0.f, 0.f, 10.f));
        p.set_uniform("light.ambient", basevector<float, 3>(1.f, 1.f, 1.f));
        p.set_uniform("light.diffuse", basevector<float, 3>(0.f, 0.f, 0.f));
        p.set_uniform("light.specular", basevector<float, 3>(0.f, 0.f, 0.f));
    }

    // A triangle around the centre of the view, optionally with normals and colours.
    static gl_prim_data triangle(bool normals, bool colors) {
        // The counts are numbers of floats, so three vertices give a position_count of 9. All
        // corners share one red, which makes interpolation irrelevant: any covered pixel shows the
        // same vertex colour.
        gl_prim_data d;
        d.positions = {-0.8f, -0.8f, 0.f, 0.8f, -0.8f, 0.f, 0.f, 0.8f, 0.f};
        if (normals)
            d.normals = {0.f, 0.f, 1.f, 0.f, 0.f, 1.f, 0.f, 0.f, 1.f};
        if (colors)
            d.colors = {1.f, 0.f, 0.f, 1.f, 0.f, 0.f, 1.f, 0.f, 0.f};
        d.indices = {0, 1, 2};
        d.position_count = d.positions.size();
        d.normal_count = d.normals.size();
        d.color_count = d.colors.size();
        d.index_count = d.indices.size();
        return d;
    }

    // Allows a difference of 2 per channel for rounding between float colours and bytes.
    static bool near(std::array<int, 3> got, std::array<int, 3> want) {
        for (int i = 0; i < 3; ++i)
            if (std::abs(got[i] - want[i]) > 2)
                return false;
        return true;
    }
    // Reads the vertex array that is currently bound, so the caller binds prim.vao first.
    static GLint attribEnabled(GLuint location) {
        GLint enabled = 0;
        glGetVertexAttribiv(location, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &enabled);
        return enabled;
    }

    // The clear value 0.25 * 255 = 63.75 rounds to 64.
    static constexpr std::array<int, 3> clearColor{64, 64, 64};
    // Declared before the program, so that it is constructed first and destroyed last: the program
    // needs a live context at both ends.
    glTestContext context{64, 64};
    gl_program program;
};

}  // namespace

TEST_F(GlPrim, ObjectColourFillsTheTriangle) {
    gl_prim prim;
    prim.upload(triangle(true, false), GL_FILL);
    prim.color = basevector<float, 3>(0.2f, 0.6f, 0.4f);
    prim.draw(program);
    EXPECT_EQ(prim.vertex_colors, 0);
    // 0.2, 0.6 and 0.4 times 255 give 51, 153 and 102. The other pixel, (2, 60), lies at about x =
    // -0.92, left of the triangle.
    EXPECT_TRUE(near(context.pixel(32, 32), {51, 153, 102}));
    EXPECT_TRUE(near(context.pixel(2, 60), clearColor));
    GLint mode[2] = {0, 0};
    glGetIntegerv(GL_POLYGON_MODE, mode);
    EXPECT_EQ(mode[0], GL_FILL);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(GlPrim, VertexColoursWithNormalsComeFromLocationTwo) {
    gl_prim prim;
    prim.upload(triangle(true, true), GL_FILL);
    EXPECT_EQ(prim.vertex_colors, 1);
    // Green must not appear: a red pixel shows that the vertex colours took precedence over the
    // object colour.
    prim.color = basevector<float, 3>(0.f, 1.f, 0.f);
    prim.draw(program);
    EXPECT_TRUE(near(context.pixel(32, 32), {255, 0, 0}));

    glBindVertexArray(prim.vao);
    EXPECT_TRUE(attribEnabled(0));
    EXPECT_TRUE(attribEnabled(1));
    EXPECT_TRUE(attribEnabled(2));
    glBindVertexArray(0);
}

// The mesh program reads location 1 as a normal, so a small program that reads it as a
// colour shows where colours without normals go.
TEST_F(GlPrim, VertexColoursWithoutNormalsComeFromLocationOne) {
    testTempDir files;
    gl_program colours;
    colours.add_shader(GL_VERTEX_SHADER,
                       files.write("v.glsl",
                                   "#version 330 compatibility\n"
                                   "layout(location = 0) in vec3 position;\n"
                                   "layout(location = 1) in vec3 colour;\n"
                                   "uniform mat4 camera; uniform mat4 model;\n"
                                   "out vec3 c;\n"
                                   "void main() { c = colour;"
                                   " gl_Position = camera * model * vec4(position, 1.0); }\n"));
    colours.add_shader(
        GL_FRAGMENT_SHADER,
        files.write("f.glsl",
                    "#version 330 compatibility\n"
                    "uniform vec4 object_color; uniform int object_or_vertex_color;\n"
                    "in vec3 c; out vec4 o;\n"
                    "void main() { o = object_or_vertex_color == 1 ?"
                    " vec4(c, 1.0) : object_color; }\n"));
    colours.build();
    // Set-up left the mesh program's pass open, so it is ended before the other program begins its
    // own.
    program.restore();
    beginPass(colours);

    gl_prim prim;
    prim.upload(triangle(false, true), GL_FILL);
    EXPECT_EQ(prim.vertex_colors, 1);
    prim.draw(colours);
    EXPECT_TRUE(near(context.pixel(32, 32), {255, 0, 0}));

    glBindVertexArray(prim.vao);
    EXPECT_TRUE(attribEnabled(1));
    EXPECT_FALSE(attribEnabled(2));
    glBindVertexArray(0);
}

TEST_F(GlPrim, OutlineDrawsBlackEdgesAndLeavesTheInside) {
    gl_prim prim;
    prim.upload(triangle(true, false), GL_LINE);
    prim.color = basevector<float, 3>(1.f, 0.f, 0.f);
    prim.outline = true;
    prim.draw(program);
    // Bottom edge at NDC y = -0.8, pixel row 6.4.
    bool black = false;
    // A few rows around 6.4 are searched, so the test doesn't depend on which row the line is
    // rasterized to.
    for (int y = 4; y <= 8; ++y)
        black = black || near(context.pixel(32, y), {0, 0, 0});
    EXPECT_TRUE(black);
    EXPECT_TRUE(near(context.pixel(32, 30), clearColor));
    // Column 32 crosses the outline and the inside; the red object colour must not show in the
    // sampled rows of either.
    for (int y = 0; y < 64; y += 3)
        EXPECT_FALSE(near(context.pixel(32, y), {255, 0, 0})) << "row " << y;
}

TEST_F(GlPrim, DataWithoutPositionsCreatesNothingAndDrawsNothing) {
    gl_prim prim;
    gl_prim_data empty;
    prim.upload(empty, GL_LINE);
    EXPECT_EQ(prim.vao, 0u);
    // GL_LINE was passed, yet the mode keeps its default: an upload without positions leaves the
    // object as it was.
    EXPECT_EQ(prim.polygon_mode, static_cast<GLenum>(GL_FILL));
    // GL_POINT serves as a marker: if draw set a polygon mode before noticing that there is
    // nothing to draw, the query below would show it.
    glPolygonMode(GL_FRONT_AND_BACK, GL_POINT);
    prim.draw(program);
    GLint mode[2] = {0, 0};
    glGetIntegerv(GL_POLYGON_MODE, mode);
    EXPECT_EQ(mode[0], GL_POINT);
    const auto pixels = context.readPixels();
    // One value fits every byte because the clear colour is the same grey in all three channels.
    for (std::size_t i = 0; i < pixels.size(); ++i)
        ASSERT_EQ(pixels[i], 64) << "byte " << i;
}

TEST_F(GlPrim, NoIndicesStillUploadsAndDrawsZeroElements) {
    gl_prim_data d = triangle(true, false);
    d.indices.clear();
    d.index_count = 0;
    gl_prim prim;
    prim.upload(d, GL_FILL);
    EXPECT_NE(prim.vao, 0u);
    // The element buffer binding is part of the vertex array's state, so binding the array brings
    // back the buffer attached during upload.
    glBindVertexArray(prim.vao);
    GLint elementBuffer = 0;
    glGetIntegerv(GL_ELEMENT_ARRAY_BUFFER_BINDING, &elementBuffer);
    EXPECT_NE(elementBuffer, 0);
    glBindVertexArray(0);
    prim.draw(program);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_TRUE(near(context.pixel(32, 32), clearColor));
}

TEST_F(GlPrim, OnlyTrianglesSetFrontFaceAndPolygonMode) {
    gl_prim_data d;
    d.positions = {-0.8f, 0.f, 0.f, 0.8f, 0.f, 0.f};
    d.indices = {0, 1};
    d.position_count = 6;
    d.index_count = 2;
    gl_prim line;
    line.primitive = GL_LINES;
    line.upload(d, GL_LINE);
    line.color = basevector<float, 3>(0.f, 0.f, 1.f);

    // Clockwise and GL_POINT differ from what a triangle draw sets, so they survive only if the
    // line draw leaves both states alone.
    glFrontFace(GL_CW);
    glPolygonMode(GL_FRONT_AND_BACK, GL_POINT);
    line.draw(program);
    GLint mode[2] = {0, 0}, front = 0;
    glGetIntegerv(GL_POLYGON_MODE, mode);
    glGetIntegerv(GL_FRONT_FACE, &front);
    EXPECT_EQ(mode[0], GL_POINT);
    EXPECT_EQ(front, GL_CW);
    // Lines carry no normal and are drawn unlit in their colour.
    bool blue = false;
    // y = 0 falls on the boundary between rows 31 and 32, so either side is accepted.
    for (int y = 30; y <= 34; ++y)
        blue = blue || near(context.pixel(32, y), {0, 0, 255});
    EXPECT_TRUE(blue);

    // The same states are now expected to change: the triangle applies its own polygon mode and
    // counter-clockwise front faces.
    gl_prim tri;
    tri.upload(triangle(true, false), GL_LINE);
    tri.draw(program);
    glGetIntegerv(GL_POLYGON_MODE, mode);
    glGetIntegerv(GL_FRONT_FACE, &front);
    EXPECT_EQ(mode[0], GL_LINE);
    EXPECT_EQ(front, GL_CCW);
}

TEST_F(GlPrim, ModelMatrixIsSentRowMajorUntransposed) {
    gl_prim prim;
    prim.upload(triangle(true, false), GL_FILL);
    prim.set_translation(basevector<float, 3>(1.f, 2.f, 3.f));
    // The matrix reaches the program during draw, so each reading draws first. The query returns
    // the 16 floats in the order they are stored, which exposes the layout.
    auto sentModel = [&] {
        prim.draw(program);
        float m[16] = {};
        glGetUniformfv(program.id, glGetUniformLocation(program.id, "model"), m);
        return std::vector<float>(m, m + 16);
    };
    // The translation is in the fourth row, floats 12 to 14. GL reads the untransposed floats
    // column by column, so the shader sees it as the fourth column, where a column vector needs
    // it.
    EXPECT_EQ(sentModel(), (std::vector<float>{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1, 2, 3, 1}));

    // The base matrix multiplies from the left: it does not scale the translation.
    prim.base_matrix(0, 0) = 2.f;
    prim.base_matrix(1, 1) = 2.f;
    prim.base_matrix(2, 2) = 2.f;
    // In the opposite order the translation would be doubled to 2, 4, 6.
    EXPECT_EQ(sentModel(), (std::vector<float>{2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 1, 2, 3, 1}));

    // Rotation angles compose as Rx x Ry x Rz; a quarter turn about z alone.
    prim.base_matrix.identity();
    prim.set_translation(basevector<float, 3>(0.f, 0.f, 0.f));
    prim.set_rotation(basevector<float, 3>(0.f, 0.f, 1.5707964f));
    // With c = 0 and s = 1 the first row is (0, 1, 0, 0) and the second (-1, 0, 0, 0). The angle
    // is only a float close to a quarter turn, hence the tolerance.
    const auto m = sentModel();
    EXPECT_NEAR(m[1], 1.f, 1e-6f);  // transpose of axis_rotation's row 0 (c, -s)
    EXPECT_NEAR(m[4], -1.f, 1e-6f);
}

}  // namespace velmora
