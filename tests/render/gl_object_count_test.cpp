// Live GL objects of the mesh view: building everything for a model takes objects, loading
// the model again and rebuilding takes the same number (nothing of the first load stays),
// and the view's end gives everything back, the font's display lists included.
#include "gl_count/gl_object_count.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <memory>
#include <string>

#include "gl_test_context.h"
#include "io/model_loader.h"
#include "mesh/curvature.h"
#include "render/color_map.h"
#include "render/direction_overlays.h"
#include "render/face_normal_overlays.h"
#include "render/gl_program.h"
#include "render/mesh_draw_state.h"
#include "render/mesh_primitives.h"
#include "render/setup_scene.h"
#include "render/vertex_normal_overlays.h"

namespace velmora {

namespace {

constexpr std::array<glObjectKind, glObjectKindCount> kKinds = {
    glObjectKind::program,     glObjectKind::shader,      glObjectKind::vertexArray,
    glObjectKind::buffer,      glObjectKind::displayList, glObjectKind::texture,
    glObjectKind::framebuffer, glObjectKind::renderbuffer};

std::array<std::int64_t, glObjectKindCount> liveByKind() {
    std::array<std::int64_t, glObjectKindCount> live{};
    for (std::size_t i = 0; i < kKinds.size(); ++i)
        live[i] = liveGlObjects(kKinds[i]);
    return live;
}

// What a load does to the view (as the application does it), then every builder and each
// colour map in turn.
void loadAndBuildAll(meshDrawState& view, std::unique_ptr<meshModel>& model,
                     const std::string& path) {
    view.model = nullptr;
    model = loadModel(path);
    ASSERT_NE(model, nullptr) << path;
    view.model = model.get();
    meshScene& scene = *view.scene;
    scene.k1Directions.clear();
    scene.k2Directions.clear();
    view.clearViewFlags();
    scene.faceNormalsBuilt = scene.vertexNormalsBuilt = scene.directionsBuilt = false;
    buildMeshPrimitives(view);

    computeModelCurvatures(*model);
    buildMeshPrimitives(view);
    EXPECT_TRUE(buildFaceNormalOverlays(view));
    EXPECT_TRUE(buildVertexNormalOverlays(view));
    EXPECT_TRUE(buildDirectionOverlays(view));
    using velmora::colorMode;
    for (colorMode map : {colorMode::gauss, colorMode::mean, colorMode::k1k2, colorMode::k1k2}) {
        SCOPED_TRACE(static_cast<int>(map));
        toggleColorMap(view, map);
    }
}

TEST(GlObjectCount, LoadAndReloadReturnToTheSameCountAndTheViewGivesEverythingBack) {
    glTestContext context(200, 150);
    ASSERT_TRUE(context.ok()) << context.error();
    const std::filesystem::path previousDir = std::filesystem::current_path();
    std::filesystem::current_path(VELMORA_SOURCE_DIR);

    const auto beforeView = liveByKind();
    auto view = std::make_unique<meshDrawState>();
    setupScene(*view);
    ASSERT_TRUE(view->sceneReady);
    const auto afterSetup = liveByKind();
    // Two linked programs (shaders go with them), the axes glyph and the font's lists.
    EXPECT_EQ(afterSetup[0] - beforeView[0], 2);
    EXPECT_EQ(afterSetup[1] - beforeView[1], 0);
    EXPECT_EQ(afterSetup[2] - beforeView[2], 1);
    EXPECT_EQ(afterSetup[4] - beforeView[4], 256);
    // A second set-up in the same context replaces the programs and keeps the font's lists.
    setupScene(*view);
    EXPECT_EQ(liveByKind(), afterSetup);

    std::unique_ptr<meshModel> model;
    const std::string path = VELMORA_TEST_DATA_DIR "/cgal_double-torus-example.obj";
    loadAndBuildAll(*view, model, path);
    const auto loaded = liveByKind();
    EXPECT_GT(loaded[2], afterSetup[2]);
    EXPECT_GT(loaded[3], afterSetup[3]);

    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        loadAndBuildAll(*view, model, path);
        EXPECT_EQ(liveByKind(), loaded);
    }

    // A different model, then none: the lists of the earlier model go when replaced.
    loadAndBuildAll(*view, model, VELMORA_SAMPLES_DIR "/two_objects.obj");
    view->model = nullptr;
    model.reset();
    meshScene& scene = *view->scene;
    scene.faceNormals.clear();
    scene.vertexNormals.clear();
    scene.k1Directions.clear();
    scene.k2Directions.clear();
    buildMeshPrimitives(*view);
    EXPECT_EQ(liveByKind(), afterSetup);

    view.reset();
    EXPECT_EQ(liveByKind(), beforeView);
    std::filesystem::current_path(previousDir);
}

// The shaders a program is linked from go with it (they would otherwise stay alive
// unreferenced after every program deletion).
TEST(GlObjectCount, ShadersGoWithTheirProgram) {
    glTestContext context(64, 64);
    ASSERT_TRUE(context.ok()) << context.error();
    const auto before = liveByKind();
    GLuint attached[4] = {0, 0, 0, 0};
    GLsizei count = 0;
    {
        gl_program program;
        program.add_shader(GL_VERTEX_SHADER, shaderPath("generic_VertexShader.glsl"));
        program.add_shader(GL_FRAGMENT_SHADER, shaderPath("generic_FragmentShader.glsl"));
        const GLuint first = program.build();
        ASSERT_NE(program.build(), 0U);  // built again: the first program is deleted
        EXPECT_EQ(glIsProgram(first), GL_FALSE);
        glGetAttachedShaders(program.id, 4, &count, attached);
        ASSERT_EQ(count, 2);
        EXPECT_EQ(liveGlObjects(glObjectKind::program), before[0] + 1);
        EXPECT_EQ(liveGlObjects(glObjectKind::shader), before[1]);
    }
    glFinish();
    for (GLsizei i = 0; i < count; ++i)
        EXPECT_EQ(glIsShader(attached[i]), GL_FALSE) << attached[i];
    EXPECT_EQ(liveByKind(), before);
}

}  // namespace

}  // namespace velmora
