// Finding the shader files: under the working directory when it has resources/shaders,
// otherwise in the installed data directory or next to the executable (the build copies
// them next to this test).
#include "render/shader_directory.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "tests/support/test_temp_dir.h"

namespace velmora {

namespace fs = std::filesystem;

namespace {

class ShaderDirectory : public ::testing::Test {
protected:
    void SetUp() override {
        previous = fs::current_path();
        fs::current_path(temp.path());
    }
    void TearDown() override { fs::current_path(previous); }
    testTempDir temp;
    fs::path previous;
};

TEST_F(ShaderDirectory, RelativeWhenTheWorkingDirectoryHasThem) {
    fs::create_directories("resources/shaders");
    EXPECT_EQ(shaderDirectory(), "resources/shaders");
}

TEST_F(ShaderDirectory, ElsewhereAnAbsoluteDirectoryThatHoldsThem) {
    const fs::path dir = shaderDirectory();
    EXPECT_TRUE(dir.is_absolute()) << dir;
    EXPECT_TRUE(fs::is_regular_file(dir / "mesh_tools_FragmentShader.glsl")) << dir;
    EXPECT_TRUE(fs::is_regular_file(dir / "generic_VertexShader.glsl")) << dir;
}

}  // namespace

}  // namespace velmora
