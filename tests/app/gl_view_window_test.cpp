// The view's GL context on the real backend: the pixel format request, the context version the
// renderer needs, and frames rendered while the loop is idle.
#include "app/gl_view_window.h"

#include <GL/glew.h>
#include <gtest/gtest.h>

#include <string>

#include "app/frame_window.h"
#include "app/mesh_application.h"
#include "app/mesh_view_window.h"
#include "app/win_main.h"
#include "gl_required.h"
#include "platform/glfw_backend.h"
#include "platform/window_api.h"

namespace velmora {

using namespace platform;

namespace {

// Scripts the run from inside the loop: the first update inspects the context, the tenth asks the
// frame to close, and the render count is compared after WinMain returns.
class CountingApp : public meshApplication {
public:
    void update(float) override {
        if (++frames == 1) {
            check();
        }
        if (frames == 10) {
            // Posted, not sent, so the close waits in the queue while the tenth frame is still
            // rendered; the test relies on this for its count of 10.
            PostMessageA(frameWindow->hwnd, WM_CLOSE, 0, 0);
        }
    }
    void render() override {
        ++renders;
        meshApplication::render();
    }
    void check() {
        auto* view = dynamic_cast<meshViewWindow*>(getViewWindow());
        // A fatal assertion only leaves check(); the frames go on counting, so the loop still ends
        // at the tenth.
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(wglGetCurrentContext(), view->renderContext);
        PIXELFORMATDESCRIPTOR pfd;
        const int format = GetPixelFormat(view->deviceContext);
        ASSERT_NE(DescribePixelFormat(view->deviceContext, format, sizeof pfd, &pfd), 0);
        EXPECT_NE(pfd.dwFlags & PFD_DOUBLEBUFFER, 0U);
        EXPECT_EQ(pfd.cDepthBits, 24);  // the closest to the 32 requested
        EXPECT_EQ(pfd.cStencilBits, 8);
        GLint depth = 0;
        GLint stencil = 0;
        glGetIntegerv(GL_DEPTH_BITS, &depth);
        glGetIntegerv(GL_STENCIL_BITS, &stencil);
        EXPECT_GE(depth, 24);
        EXPECT_GE(stencil, 8);
        GLint major = 0;
        GLint minor = 0;
        GLint profile = 0;
        glGetIntegerv(GL_MAJOR_VERSION, &major);
        glGetIntegerv(GL_MINOR_VERSION, &minor);
        glGetIntegerv(GL_CONTEXT_PROFILE_MASK, &profile);
        // Puts the version in one number: 3.3 gives 33 and 4.6 gives 46.
        EXPECT_GE(major * 10 + minor, 33) << glGetString(GL_VERSION);
        // A core profile would not do: glWindowPos2i, checked below, exists only in the
        // compatibility profile.
        EXPECT_NE(profile & GL_CONTEXT_COMPATIBILITY_PROFILE_BIT, 0);
        // Entry points the renderer takes from the loader.
        EXPECT_NE(glCreateShader, nullptr);
        // GLEW's names for these are function pointers, null until it has loaded them from the
        // driver.
        EXPECT_NE(glGenVertexArrays, nullptr);
        EXPECT_NE(glWindowPos2i, nullptr);
        EXPECT_EQ(view->viewWidth, 800);
        EXPECT_EQ(view->viewHeight, 600);
    }
    int frames = 0;
    int renders = 0;
};

TEST(GlViewWindow, ContextIsCurrentWithTheNeededVersionAndIdleFramesRender) {
    std::string error;
    auto backend = openDisplayWithRetries([&] { return GlfwBackend::open(&error); });
    if (!backend) {
        VELMORA_GL_UNAVAILABLE(error);
    }
    resetWindowSystem();
    // Declared after the backend, so it is destroyed while the backend still exists.
    CountingApp app;
    EXPECT_EQ(WinMain(currentModule(), nullptr, "", SW_SHOWDEFAULT), 0);
    EXPECT_EQ(app.renders, 10);
    EXPECT_EQ(wglGetCurrentContext(), nullptr);
    destroyAllWindows();
    resetWindowSystem();
}

}  // namespace

}  // namespace velmora
