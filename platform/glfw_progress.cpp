// Progress over a window on the GLFW backend, while long work runs on the GUI thread's
// behalf: the frame as it stood stays behind, the menu strip greyed, input withheld.
#include <GL/glew.h>
#include <GLFW/glfw3.h>
#include <imgui.h>

#include "platform/glfw_backend.h"
#include "platform/glfw_imgui_context.h"
#include "platform/glfw_modal.h"

namespace platform {

bool GlfwBackend::beginProgress(HWND top, const std::function<void()>& scene) {
    Native* n = nativeOf(top);
    if (n == nullptr) {
        return false;
    }
    {
        // The frame as it stands is the picture behind the progress: drawing the scene again
        // for every progress frame could take longer than the frame itself.
        ImGuiScope scope(n->imgui);
        GLFWwindow* previous = glfwGetCurrentContext();
        glfwMakeContextCurrent(n->window);
        if (scene) {
            scene();
        }
        copyScene(*n);
        glfwMakeContextCurrent(previous);
    }
    return openModal(top, 0, 0, "", true) != nullptr;
}

int GlfwBackend::progressFrame(HWND, const std::function<void()>& content) {
    if (modals_.empty()) {
        return 0;
    }
    Modal& m = *modals_.back();
    glfwPollEvents();
    int answer = 0;
    if (glfwWindowShouldClose(m.native.window) == GLFW_TRUE) {
        glfwSetWindowShouldClose(m.native.window, GLFW_FALSE);
        answer = IDCLOSE;
    }
    modalFrame(m, [&] {
        if (answer == 0 && ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Escape))) {
            answer = IDCANCEL;
        }
        if (content) {
            content();
        }
    });
    return answer;
}

void GlfwBackend::endProgress(HWND) {
    closeModal();
}

}  // namespace platform
