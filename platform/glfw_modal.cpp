// Modal sessions of the GLFW backend: opening one over a window (or in a window of its own),
// drawing its frames over the kept picture with the menu strip greyed, and closing it.
#include "platform/glfw_modal.h"

#include <GLFW/glfw3.h>
#include <backends/imgui_impl_opengl3.h>
#include <imgui.h>

#include <cstdint>
#include <memory>

#include "gl_count/gl_object_count.h"
#include "platform/glfw_imgui_context.h"
#include "platform/glfw_input_callbacks.h"
#include "platform/menu_bar.h"
#include "platform/window_registry.h"

namespace platform {

GLFWwindow* createStandaloneWindow(int width, int height, const std::string& title) {
    glfwDefaultWindowHints();
    glfwWindowHint(GLFW_RESIZABLE, GLFW_FALSE);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
    glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_COMPAT_PROFILE);
    return glfwCreateWindow(width, height, title.c_str(), nullptr, nullptr);
}

GlfwBackend::Modal* GlfwBackend::openModal(HWND ownerTop, int width, int height,
                                           const std::string& title, bool keepPicture) {
    auto m = std::make_unique<Modal>();
    m->previousContext = glfwGetCurrentContext();
    m->previousImgui = ImGui::GetCurrentContext();
    Native* owner = nativeOf(ownerTop);
    if (owner != nullptr) {
        m->native = *owner;
    } else {
        // No window to be modal in: a small window of its own.
        GLFWwindow* w = createStandaloneWindow(width, height, title);
        if (w == nullptr) {
            return nullptr;
        }
        glfwMakeContextCurrent(w);
        ImGuiContext* imgui = attachImGui(w);
        installInputCallbacks(w);
        m->native = Native{w, imgui, nullptr};
        m->ownWindow = true;
        keepPicture = false;
    }
    glfwMakeContextCurrent(m->native.window);
    ImGui::SetCurrentContext(m->native.imgui);
    glfwShowWindow(m->native.window);
    glGetIntegerv(GL_VIEWPORT, m->viewport);
    glGetFloatv(GL_COLOR_CLEAR_VALUE, m->clearColour);
    if (keepPicture && m->native.sceneCopy != 0) {
        // The scene as last drawn stays behind the box: the main loop draws nothing meanwhile.
        int fw = 0;
        int fh = 0;
        glfwGetFramebufferSize(m->native.window, &fw, &fh);
        if (fw == m->native.sceneWidth && fh == m->native.sceneHeight) {
            m->background = m->native.sceneCopy;
            m->backgroundWidth = fw;
            m->backgroundHeight = fh;
        }
    }
    enterModal();
    modals_.push_back(std::move(m));
    return modals_.back().get();
}

void GlfwBackend::modalFrame(Modal& m, const std::function<void()>& content) {
    int fw = 0;
    int fh = 0;
    glfwGetFramebufferSize(m.native.window, &fw, &fh);
    glViewport(0, 0, fw, fh);
    glClearColor(0.25F, 0.25F, 0.25F, 1.0F);
    glClear(GL_COLOR_BUFFER_BIT);
    newImGuiFrame(m.native.window);
    if (m.background != 0) {
        // GL rows run bottom-up: the texture is drawn flipped.
        ImGui::GetBackgroundDrawList()->AddImage(
            imguiTexture(m.background), ImVec2(0, 0),
            ImVec2(static_cast<float>(m.backgroundWidth), static_cast<float>(m.backgroundHeight)),
            ImVec2(0, 1), ImVec2(1, 0));
    }
    const WindowRecord* owner = m.ownWindow ? nullptr : findWindow(m.native.top);
    if (owner != nullptr && owner->hasMenu) {
        // The menu stays in view but cannot be used until the box is closed.
        ImGui::BeginDisabled();
        drawMenuBar(m.native.top);
        ImGui::EndDisabled();
    }
    if (content) {
        content();
    }
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    glfwSwapBuffers(m.native.window);
}

void GlfwBackend::closeModal() {
    if (modals_.empty()) {
        return;
    }
    std::unique_ptr<Modal> m = std::move(modals_.back());
    modals_.pop_back();
    glfwMakeContextCurrent(m->native.window);
    if (!m->textures.empty()) {
        glDeleteTextures(static_cast<GLsizei>(m->textures.size()), m->textures.data());
        velmora::countGlObjects(velmora::glObjectKind::texture,
                                -static_cast<std::int64_t>(m->textures.size()));
    }
    glViewport(m->viewport[0], m->viewport[1], m->viewport[2], m->viewport[3]);
    glClearColor(m->clearColour[0], m->clearColour[1], m->clearColour[2], m->clearColour[3]);
    leaveModal();
    if (m->ownWindow) {
        detachImGui(m->native.window, m->native.imgui);
        glfwDestroyWindow(m->native.window);
    }
    ImGui::SetCurrentContext(m->previousImgui);
    glfwMakeContextCurrent(m->previousContext);
}

}  // namespace platform
