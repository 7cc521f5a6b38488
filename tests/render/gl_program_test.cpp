/*
 * Runs gl_program against a real GL context and checks what it prints to stderr, what GL reports
 * about the built program and which program is current. Every test registers shader paths first;
 * those that build then read results back through GL queries or the captured log, so they see the
 * driver's state and not only the object's fields. Failures in build() are expected to leave a
 * usable, non-zero program id behind. The final test covers use() and restore() as a pair that
 * must hand the current program back.
 */
#include "render/gl_program.h"

#include <gtest/gtest.h>

#include "gl_test_context.h"
#include "tests/support/test_temp_dir.h"

namespace velmora {

namespace {

struct GlProgram : testing::Test {
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no GL call runs without a
    // context.
    void SetUp() override { ASSERT_TRUE(context.ok()) << context.error(); }

    static GLint linkStatus(GLuint program) {
        GLint status = GL_FALSE;
        glGetProgramiv(program, GL_LINK_STATUS, &status);
        return status;
    }
    static GLint attachedShaders(GLuint program) {
        GLint count = 0;
        glGetProgramiv(program, GL_ATTACHED_SHADERS, &count);
        return count;
    }

    // Built with the fixture and destroyed after the test body, so programs that are locals of a
    // test go away while the context still exists.
    glTestContext context{32, 32};
    testTempDir files;
};

}  // namespace

TEST_F(GlProgram, AddShaderCountsEntriesAndReadsNothing) {
    gl_program program;
    testing::internal::CaptureStderr();
    // Neither path exists, so a silent stderr and the returned counts 1 and 2 show that files are
    // left alone until build().
    EXPECT_EQ(program.add_shader(GL_VERTEX_SHADER, "no/such/vertex.glsl"), 1u);
    EXPECT_EQ(program.add_shader(GL_FRAGMENT_SHADER, "no/such/fragment.glsl"), 2u);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(program.id, 0u);
    ASSERT_EQ(program.shaders.size(), 2u);
    EXPECT_EQ(program.shaders[0].type, static_cast<GLenum>(GL_VERTEX_SHADER));
    EXPECT_EQ(program.shaders[1].path, "no/such/fragment.glsl");
}

TEST_F(GlProgram, MissingFileGivesTheTwoDebugStringsAndTheRestStillLinks) {
    const std::string missing = files.file("mesh_tools_VertexShader.glsl");
    gl_program program;
    program.add_shader(GL_VERTEX_SHADER, missing);
    program.add_shader(GL_FRAGMENT_SHADER, shaderPath("mesh_tools_FragmentShader.glsl"));
    testing::internal::CaptureStderr();
    const GLuint id = program.build();
    // Compares the whole output, so a link message after the two expected lines would fail the
    // test as well.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "error\n" + missing + "\n");
    EXPECT_NE(id, 0u);
    EXPECT_EQ(program.id, id);
    EXPECT_EQ(attachedShaders(id), 1);
    // Only the fragment shader is attached. A compatibility-profile context can still link that,
    // with fixed-function vertex processing in place of the absent stage.
    EXPECT_EQ(linkStatus(id), GL_TRUE);
}

TEST_F(GlProgram, CompileAndLinkFailuresWriteTheInfoLogAndKeepTheProgram) {
    // The version line and main() are valid; only the undeclared identifier stops compilation, so
    // its name can be looked for in the driver's log.
    const std::string broken = files.write(
        "broken.glsl", "#version 330 compatibility\nvoid main() { undeclared_name; }\n");
    gl_program program;
    program.add_shader(GL_VERTEX_SHADER, shaderPath("mesh_tools_VertexShader.glsl"));
    program.add_shader(GL_FRAGMENT_SHADER, broken);
    testing::internal::CaptureStderr();
    const GLuint id = program.build();
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("shader compile failed: " + broken), std::string::npos) << log;
    EXPECT_NE(log.find("undeclared_name"), std::string::npos) << log;
    EXPECT_NE(log.find("program link failed"), std::string::npos) << log;
    // This is the marker of an unreadable file; its absence separates a compile failure from a
    // read failure.
    EXPECT_EQ(log.find("error\n"), std::string::npos) << log;
    EXPECT_NE(id, 0u);
    EXPECT_EQ(attachedShaders(id), 2);
}

TEST_F(GlProgram, EmptyFileIsCompiledAsAnEmptySource) {
    const std::string empty = files.write("empty.glsl", "");
    gl_program program;
    program.add_shader(GL_VERTEX_SHADER, empty);
    program.add_shader(GL_FRAGMENT_SHADER, shaderPath("generic_FragmentShader.glsl"));
    testing::internal::CaptureStderr();
    const GLuint id = program.build();
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(log.find("error\n"), std::string::npos) << log;
    GLuint shaders[2] = {0, 0};
    GLsizei count = 0;
    glGetAttachedShaders(id, 2, &count, shaders);
    ASSERT_EQ(count, 2);
    GLint sourceLength = -1;
    // GL counts the terminator in this length but reports 0 for a shader with no source, so both 0
    // and 1 are accepted.
    glGetShaderiv(shaders[0], GL_SHADER_SOURCE_LENGTH, &sourceLength);
    EXPECT_LE(sourceLength, 1);  // nothing but the terminating NUL
}

TEST_F(GlProgram, UseAndRestoreSwapTheCurrentProgram) {
    gl_program outer, inner;
    for (gl_program* p : {&outer, &inner}) {
        p->add_shader(GL_VERTEX_SHADER, shaderPath("mesh_tools_VertexShader.glsl"));
        p->add_shader(GL_FRAGMENT_SHADER, shaderPath("mesh_tools_FragmentShader.glsl"));
        p->build();
    }
    // Uniform values belong to the program object, so the 1 stored in inner survives the switch to
    // outer. The 0 read back later therefore shows that use() reset the flag.
    glUseProgram(inner.id);
    inner.set_uniform("use_vertex_color", 1);
    glUseProgram(outer.id);

    inner.use();
    GLint current = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &current);
    EXPECT_EQ(static_cast<GLuint>(current), inner.id);
    EXPECT_EQ(static_cast<GLuint>(inner.previous), outer.id);
    GLint flag = -1;
    glGetUniformiv(inner.id, glGetUniformLocation(inner.id, "use_vertex_color"), &flag);
    EXPECT_EQ(flag, 0);

    inner.restore();
    glGetIntegerv(GL_CURRENT_PROGRAM, &current);
    EXPECT_EQ(static_cast<GLuint>(current), outer.id);

    // On a first frame nothing was current, and nothing is again afterwards.
    glUseProgram(0);
    outer.use();
    outer.restore();
    glGetIntegerv(GL_CURRENT_PROGRAM, &current);
    EXPECT_EQ(current, 0);
}

}  // namespace velmora
