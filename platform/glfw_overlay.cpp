// Presenting a top-level window: the overlay the layer draws itself (menu strip, painted
// texts) goes over the caller's frame with ImGui, then the buffers swap. While ImGui has the
// input, a copy of the scene is kept for a modal box to show behind itself.
#include <GL/glew.h>
#include <GLFW/glfw3.h>
#include <backends/imgui_impl_opengl3.h>
#include <imgui.h>

#include "gl_count/gl_object_count.h"
#include "platform/glfw_backend.h"
#include "platform/glfw_imgui_context.h"
#include "platform/menu_bar.h"
#include "platform/overlay_panel.h"
#include "platform/window_registry.h"

namespace platform {

namespace {

// Reads from the default framebuffer for a scope; the read framebuffer, read buffer and 2D
// texture bindings of the caller come back at its end.
struct ReadStateScope {
    ReadStateScope() {
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
        glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &readFramebuffer);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        glGetIntegerv(GL_READ_BUFFER, &readBuffer);
    }
    ~ReadStateScope() {
        glReadBuffer(static_cast<GLenum>(readBuffer));
        glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(readFramebuffer));
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(texture));
    }
    ReadStateScope(const ReadStateScope&) = delete;
    ReadStateScope& operator=(const ReadStateScope&) = delete;
    GLint texture = 0;
    GLint readBuffer = 0;
    GLint readFramebuffer = 0;
};

}  // namespace

void GlfwBackend::copyScene(Native& n) {
    int fw = 0;
    int fh = 0;
    glfwGetFramebufferSize(n.window, &fw, &fh);
    if (fw <= 0 || fh <= 0) {
        return;
    }
    ReadStateScope restore;
    glReadBuffer(GL_BACK);
    if (n.sceneCopy == 0) {
        glGenTextures(1, &n.sceneCopy);
        velmora::countGlObjects(velmora::glObjectKind::texture, 1);
    }
    glBindTexture(GL_TEXTURE_2D, n.sceneCopy);
    if (fw != n.sceneWidth || fh != n.sceneHeight) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glCopyTexImage2D(GL_TEXTURE_2D, 0, GL_RGB8, 0, 0, fw, fh, 0);
        n.sceneWidth = fw;
        n.sceneHeight = fh;
    } else {
        glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, fw, fh);
    }
}

void GlfwBackend::beginOverlay(Native& n) {
    ImGui::SetCurrentContext(n.imgui);
    newImGuiFrame(n.window);
    const WindowRecord* w = findWindow(n.top);
    if (w != nullptr && w->hasMenu) {
        drawMenuBar(n.top);
    }
    drawOverlayExtras(n.top);
}

void GlfwBackend::endOverlay(Native& n) {
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    glfwSwapBuffers(n.window);
}

void GlfwBackend::swapBuffers(HWND top) {
    Native* n = nativeOf(top);
    if (n == nullptr) {
        return;
    }
    ImGuiScope scope(n->imgui);
    GLFWwindow* previous = glfwGetCurrentContext();
    if (previous != n->window) {
        glfwMakeContextCurrent(n->window);
    }
    // Modal boxes are opened from the menus: while ImGui has the input, the scene (without the
    // overlay) is kept so that a box can show it behind itself. The front buffer cannot be
    // read back on every system.
    if (ImGui::GetIO().WantCaptureMouse || ImGui::GetIO().WantCaptureKeyboard) {
        copyScene(*n);
    }
    beginOverlay(*n);
    endOverlay(*n);
    if (previous != n->window) {
        glfwMakeContextCurrent(previous);
    }
}

}  // namespace platform
