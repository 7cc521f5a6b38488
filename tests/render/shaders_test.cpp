// The four shader files against the attribute and uniform contract of the renderer.
#include <gtest/gtest.h>

#include <cstdlib>

#include "gl_test_context.h"
#include "render/gl_prim.h"
#include "render/gl_program.h"

namespace velmora {

using base_math::basematrix;
using base_math::basevector;
using base_opengl::gl_prim;

namespace {

// Each test gets its own fixture object, so the context below is a fresh one; SetUp stops the test
// before its body when that context failed, since every later GL call needs it.
struct Shaders : testing::Test {
    void SetUp() override { ASSERT_TRUE(context.ok()) << context.error(); }

    // Stderr is captured around the build so that anything printed while compiling or linking
    // fails the check, even if the program still links. The link status is asked for separately,
    // which also catches a failure that prints nothing. Both are EXPECTs, so the test carries on
    // after a bad build.
    static void build(gl_program& program, const std::string& name) {
        program.add_shader(GL_VERTEX_SHADER, shaderPath(name + "_VertexShader.glsl"));
        program.add_shader(GL_FRAGMENT_SHADER, shaderPath(name + "_FragmentShader.glsl"));
        testing::internal::CaptureStderr();
        program.build();
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << name;
        GLint status = GL_FALSE;
        glGetProgramiv(program.id, GL_LINK_STATUS, &status);
        EXPECT_EQ(status, GL_TRUE) << name;
    }

    // A triangle facing +z or -z in the middle of the view.
    static gl_prim_data triangle(float nz, bool colours) {
        gl_prim_data d;
        d.positions = {-0.8f, -0.8f, 0.f, 0.8f, -0.8f, 0.f, 0.f, 0.8f, 0.f};
        d.normals = {0.f, 0.f, nz, 0.f, 0.f, nz, 0.f, 0.f, nz};
        if (colours)
            d.colors = {0.f, 1.f, 0.f, 0.f, 1.f, 0.f, 0.f, 1.f, 0.f};
        d.indices = {0, 1, 2};
        // Counts are in floats, not vertices: 3 corners times 3 components give 9. Without colours
        // the vector stays empty and color_count is 0.
        d.position_count = 9;
        d.normal_count = 9;
        d.color_count = d.colors.size();
        d.index_count = 3;
        return d;
    }

    glTestContext context{64, 64};
};

}  // namespace

TEST_F(Shaders, ProgramsLinkWithTheContractsAttributesAndUniforms) {
    gl_program mesh, generic;
    build(mesh, "mesh_tools");
    build(generic, "generic");
    // A location is -1 for a name the linked program doesn't actively use, so a uniform that is
    // declared but has no effect fails here too.
    for (const char* name :
         {"use_vertex_color", "light.type", "light.pos_or_dir", "light.ambient", "light.diffuse",
          "light.specular", "camera", "model", "object_color", "object_or_vertex_color"}) {
        SCOPED_TRACE(name);
        EXPECT_GE(glGetUniformLocation(mesh.id, name), 0);
    }
    for (const char* name : {"camera", "model", "object_color", "object_or_vertex_color"}) {
        SCOPED_TRACE(name);
        EXPECT_GE(glGetUniformLocation(generic.id, name), 0);
    }
    EXPECT_EQ(glGetAttribLocation(mesh.id, "position"), 0);
    EXPECT_EQ(glGetAttribLocation(mesh.id, "normal"), 1);
    EXPECT_EQ(glGetAttribLocation(mesh.id, "vertex_color"), 2);
    EXPECT_EQ(glGetAttribLocation(generic.id, "position"), 0);
}

// Ambient 0.2 and diffuse 0.8 from a point light straight in front: a face turned to the
// light is fully lit, one turned away keeps the ambient part; vertex colours are lit alike.
TEST_F(Shaders, MeshProgramLightsWithTheNormalAndTheLight) {
    gl_program mesh;
    build(mesh, "mesh_tools");
    // With an identity camera the triangle's coordinates stay within the -1 to 1 view, so it
    // covers the centre pixel that is read back.
    basematrix<float, 4, 4> identity;
    identity.identity();
    auto shade = [&](float nz, bool colours, int lightType) {
        glClearColor(0.f, 0.f, 0.f, 1.f);
        glClear(GL_COLOR_BUFFER_BIT);
        mesh.use();
        mesh.set_uniform("camera", identity);
        mesh.set_uniform("light.type", lightType);
        // The same vector serves both light types: a position 100 units up z for type 1, a
        // direction along z for type 0.
        mesh.set_uniform("light.pos_or_dir", basevector<float, 3>(0.f, 0.f, 100.f));
        mesh.set_uniform("light.ambient", basevector<float, 3>(0.2f, 0.2f, 0.2f));
        mesh.set_uniform("light.diffuse", basevector<float, 3>(0.8f, 0.8f, 0.8f));
        // Without a specular part the expected colours follow from ambient and diffuse alone.
        mesh.set_uniform("light.specular", basevector<float, 3>(0.f, 0.f, 0.f));
        gl_prim prim;
        prim.upload(triangle(nz, colours), GL_FILL);
        prim.color = basevector<float, 3>(1.f, 1.f, 1.f);
        prim.draw(mesh);
        mesh.restore();
        return context.pixel(32, 32);
    };
    struct row {
        const char* name;
        float nz;
        bool colours;
        int lightType;
        std::array<int, 3> expected;
    };
    // Facing the light, white gets 0.2 + 0.8 = 1, or 255; facing away, 0.2 * 255 = 51. The green
    // corner colours replace the white object colour, so only the green channel keeps 51.
    const row rows[] = {
        {"facing a point light", 1.f, false, 1, {255, 255, 255}},
        {"facing away", -1.f, false, 1, {51, 51, 51}},
        {"vertex colours facing away", -1.f, true, 1, {0, 51, 0}},
        {"directional light from +z", 1.f, false, 0, {255, 255, 255}},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        const auto got = shade(r.nz, r.colours, r.lightType);
        // The tolerance of 2 steps out of 255 absorbs rounding and the slight slant of the point
        // light's rays.
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(got[i], r.expected[i], 2);
    }
}

}  // namespace velmora
