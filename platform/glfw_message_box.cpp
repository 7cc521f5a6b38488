// MessageBoxA on the GLFW backend: a modal ImGui pop-up with one OK button, in the owner's
// window or in a small window of its own.
#include <GL/glew.h>
#include <GLFW/glfw3.h>
#include <backends/imgui_impl_opengl3.h>
#include <imgui.h>

#include <algorithm>

#include "platform/glfw_backend.h"
#include "platform/glfw_imgui_context.h"
#include "platform/glfw_input_callbacks.h"
#include "platform/glfw_modal.h"
#include "platform/menu_bar.h"
#include "platform/window_registry.h"

namespace platform {

namespace {

// One frame of the box's pop-up; returns true once the user has dismissed it.
bool drawBoxPopup(const std::string& id, const std::string& text, bool firstFrame) {
    // Opened once only: doing so on each frame would keep restarting the pop-up.
    if (firstFrame) {
        ImGui::OpenPopup(id.c_str());
    }
    bool dismissed = false;
    const ImVec2 centre = ImGui::GetMainViewport()->GetCenter();
    // The pivot of 0.5, 0.5 puts the box's middle, not its corner, on the centre, whatever size
    // the text gives it.
    ImGui::SetNextWindowPos(centre, ImGuiCond_Always, ImVec2(0.5F, 0.5F));
    if (ImGui::BeginPopupModal(id.c_str(), nullptr, ImGuiWindowFlags_AlwaysAutoResize)) {
        ImGui::TextUnformatted(text.c_str());
        ImGui::Separator();
        // Escape arrives here as an ordinary key, because escapableLevel returns -1 when the top
        // pop-up is a modal one.
        if (ImGui::Button("OK", ImVec2(120, 0)) ||
            ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Enter)) ||
            ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Escape))) {
            ImGui::CloseCurrentPopup();
            dismissed = true;
        }
        ImGui::EndPopup();
    }
    return dismissed;
}

}  // namespace

bool GlfwBackend::runModalBox(Native& n, const std::string& text, const std::string& caption,
                              bool standalone) {
    // Restores the caller's ImGui context on return; the GL context has no such guard and is put
    // back by hand at the end.
    ImGuiScope scope(n.imgui);
    GLFWwindow* previous = glfwGetCurrentContext();
    glfwMakeContextCurrent(n.window);
    glfwShowWindow(n.window);
    // From here the callbacks run by glfwPollEvents keep input from the window layer. It must be
    // paired with the leaveModal below, since the depth is a shared count.
    enterModal();
    // ImGui shows only what precedes the ## but uses the whole string as the ID, so an empty
    // caption still gives a non-empty one.
    const std::string id = caption + "##box";
    bool done = false;
    int frames = 0;
    while (!done) {
        glfwPollEvents();
        if (glfwWindowShouldClose(n.window) == GLFW_TRUE) {
            // The request closes the box, not the owner's window, so the flag is cleared; the
            // current frame is still drawn to its end.
            glfwSetWindowShouldClose(n.window, GLFW_FALSE);
            done = true;
        }
        int fw = 0;
        int fh = 0;
        glfwGetFramebufferSize(n.window, &fw, &fh);
        glViewport(0, 0, fw, fh);
        glClearColor(0.25F, 0.25F, 0.25F, 1.0F);
        glClear(GL_COLOR_BUFFER_BIT);
        newImGuiFrame(n.window);
        if (!standalone) {
            // Looked up anew in each frame, so no record pointer is held across glfwPollEvents.
            const WindowRecord* w = findWindow(n.top);
            if (w != nullptr && w->hasMenu) {
                drawMenuBar(n.top);
            }
        }
        if (drawBoxPopup(id, text, frames++ == 0)) {
            done = true;
        }
        ImGui::Render();
        ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
        glfwSwapBuffers(n.window);
    }
    leaveModal();
    glfwMakeContextCurrent(previous);
    return true;
}

int GlfwBackend::messageBox(HWND ownerTop, const std::string& text, const std::string& caption,
                            UINT) {
    Native* owner = nativeOf(ownerTop);
    if (owner != nullptr) {
        runModalBox(*owner, text, caption, false);
        return IDOK;
    }
    // No window to be modal in: a small window of its own.
    const int width = std::clamp(static_cast<int>(text.size()) * 8 + 60, 240, 720);
    // The width allows 8 per byte of text plus 60, within limits: 40 bytes give 380, 10 give 140
    // raised to 240, and 100 give 860 cut to 720.
    GLFWwindow* w = createStandaloneWindow(width, 110, caption);
    if (w == nullptr) {
        return IDOK;
    }
    GLFWwindow* previous = glfwGetCurrentContext();
    glfwMakeContextCurrent(w);
    // Saved before attachImGui, which leaves the new context current.
    ImGuiContext* previousImgui = ImGui::GetCurrentContext();
    ImGuiContext* imgui = attachImGui(w);
    installInputCallbacks(w);
    Native box{w, imgui, nullptr};
    runModalBox(box, text, caption, true);
    glfwMakeContextCurrent(w);
    // Must come before glfwDestroyWindow, which takes the GL context with it, and needs that
    // context current to release the ImGui backend's GL objects.
    detachImGui(w, imgui);
    // detachImGui leaves no ImGui context current, so the caller's is set again.
    ImGui::SetCurrentContext(previousImgui);
    glfwDestroyWindow(w);
    glfwMakeContextCurrent(previous);
    return IDOK;
}

}  // namespace platform
