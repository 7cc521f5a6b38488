// A GL context for tests: a hidden GLFW window with a compatibility-profile context, a
// single-sample default framebuffer and GLEW initialised. Needs an X display (Xvfb).
#pragma once

#include <GL/glew.h>

#include <array>
#include <string>
#include <vector>

struct GLFWwindow;

namespace velmora {

class glTestContext {
public:
    glTestContext(int width, int height);
    ~glTestContext();
    glTestContext(const glTestContext&) = delete;
    glTestContext& operator=(const glTestContext&) = delete;

    bool ok() const { return window_ != nullptr; }
    const std::string& error() const { return error_; }
    int width() const { return width_; }
    int height() const { return height_; }

    // The back buffer as RGB bytes, rows bottom-up (glReadPixels order).
    std::vector<unsigned char> readPixels() const;
    // One pixel of the back buffer, (0, 0) at the lower-left corner.
    std::array<int, 3> pixel(int x, int y) const;

private:
    GLFWwindow* window_ = nullptr;
    int width_;
    int height_;
    std::string error_;
};

// Absolute path of a shader file of the source tree.
std::string shaderPath(const std::string& name);

}  // namespace velmora
