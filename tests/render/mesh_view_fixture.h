// A mesh view's state over a hidden GL window, set up the way the viewer sets it up (shaders
// read from the source tree), with small models built as the readers build them.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "../app/gl_required.h"
#include "../mesh/mesh_test_meshes.h"
#include "camera/view_navigation.h"
#include "gl_test_context.h"
#include "render/mesh_draw_state.h"
#include "render/setup_scene.h"

namespace velmora {

// The colours the GPU holds for a primitive: the buffer bound to its colour attribute.
inline std::vector<float> gpuColors(const base_opengl::gl_prim& prim) {
    glBindVertexArray(prim.vao);
    GLint buffer = 0;
    glGetVertexAttribiv(2, GL_VERTEX_ATTRIB_ARRAY_BUFFER_BINDING, &buffer);
    glBindVertexArray(0);
    if (buffer == 0)
        return {};
    glBindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(buffer));
    GLint bytes = 0;
    glGetBufferParameteriv(GL_ARRAY_BUFFER, GL_BUFFER_SIZE, &bytes);
    std::vector<float> colors(static_cast<std::size_t>(bytes) / sizeof(float));
    glGetBufferSubData(GL_ARRAY_BUFFER, 0, bytes, colors.data());
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    return colors;
}

class meshViewFixture : public ::testing::Test {
protected:
    static constexpr int kWidth = 400;
    static constexpr int kHeight = 300;

    void SetUp() override {
        previousDir = std::filesystem::current_path();
        if (!context.ok()) {
            VELMORA_GL_UNAVAILABLE(context.error());
        }
        std::filesystem::current_path(VELMORA_SOURCE_DIR);
        view = std::make_unique<meshDrawState>();
        setupScene(*view);
        ASSERT_TRUE(view->sceneReady);
        meshScene& scene = *view->scene;
        navigationResize(*scene.trackball, *scene.camera, scene.axes->camera.get(), kWidth,
                         kHeight);
    }
    void TearDown() override {
        view.reset();  // its GL objects go while the context is still there
        std::filesystem::current_path(previousDir);
    }

    // Shows `shapes` as one centred model, one mesh per shape.
    void show(const std::vector<velmora::mesh_test::meshShape>& shapes) {
        model = velmora::mesh_test::loadModel(shapes);
        view->model = model.get();
    }

    glTestContext context{kWidth, kHeight};
    std::filesystem::path previousDir;
    std::unique_ptr<velmora::meshModel> model;
    std::unique_ptr<meshDrawState> view;
};

}  // namespace velmora
