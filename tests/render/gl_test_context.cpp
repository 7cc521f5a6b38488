/*
 * Creates a hidden window with a GL 3.3 compatibility context, makes it current and loads the GL
 * entry points, then reads pixels back from it. The constructor reports failure through error_ and
 * a null window_ instead of throwing, so callers must check ok() before any GL call. The
 * destructor relies on the same pointer to decide whether GLFW still has to be shut down.
 */
#include "gl_test_context.h"

#include <chrono>
#include <thread>

#include <GLFW/glfw3.h>
#include <stdlib.h>
#include "render/read_pixels.h"

#include <filesystem>
#include <fstream>

namespace velmora {

glTestContext::glTestContext(int width, int height) : width_(width), height_(height) {
    // A busy X server can refuse a connection now and then while other tests start theirs.
    bool initialised = glfwInit();
    // At most five retries 200 ms apart, so a missing display costs about one second of waiting.
    for (int attempt = 0; !initialised && attempt < 5; ++attempt) {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        initialised = glfwInit();
    }
    if (!initialised) {
        error_ = "glfwInit failed (no display?)";
        return;
    }
    glfwDefaultWindowHints();
    glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
    glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_COMPAT_PROFILE);
    glfwWindowHint(GLFW_SAMPLES, 0);
    glfwWindowHint(GLFW_DEPTH_BITS, 24);
    glfwWindowHint(GLFW_STENCIL_BITS, 8);
    window_ = glfwCreateWindow(width, height, "velmora render test", nullptr, nullptr);
    if (!window_) {
        error_ = "glfwCreateWindow failed";
        glfwTerminate();
        return;
    }
    glfwMakeContextCurrent(window_);
    glewExperimental = GL_TRUE;
    if (glewInit() != GLEW_OK) {
        error_ = "glewInit failed";
        glfwDestroyWindow(window_);
        // A null pointer makes ok() false and keeps the destructor from destroying the window and
        // terminating GLFW a second time.
        window_ = nullptr;
        glfwTerminate();
        return;
    }
    glViewport(0, 0, width, height);
    // Buffers are never swapped here, so drawing and reading both stay on the back buffer.
    glReadBuffer(GL_BACK);
    glDrawBuffer(GL_BACK);
}

glTestContext::~glTestContext() {
    if (window_) {
        glfwDestroyWindow(window_);
        glfwTerminate();
    }
}

std::vector<unsigned char> glTestContext::readPixels() const {
    return velmora::readPixels(0, 0, width_, height_, velmora::pixelRows::bottomUp);
}

std::array<int, 3> glTestContext::pixel(int x, int y) const {
    const std::vector<std::uint8_t> rgb =
        velmora::readPixels(x, y, 1, 1, velmora::pixelRows::bottomUp);
    return {rgb[0], rgb[1], rgb[2]};
}

std::string shaderPath(const std::string& name) {
    return std::string(VELMORA_SOURCE_DIR) + "/resources/shaders/" + name;
}

}  // namespace velmora
