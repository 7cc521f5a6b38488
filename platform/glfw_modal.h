// A modal session of the GLFW backend: the window it runs in (the owner's, or a small one of
// its own), the caller's GL and ImGui state to restore, and the picture kept behind the box.
// Internal to the backend.
#pragma once

#include <GL/glew.h>
#include <imgui.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/glfw_backend.h"
#include "platform/imgui_dialog.h"

struct GLFWwindow;
struct ImGuiContext;

namespace platform {

struct GlfwBackend::Modal {
    Native native;
    bool ownWindow = false;
    GLFWwindow* previousContext = nullptr;
    ImGuiContext* previousImgui = nullptr;
    GLuint background = 0;
    int backgroundWidth = 0;
    int backgroundHeight = 0;
    std::vector<GLuint> textures;
    DialogDrawState dialog;
    GLint viewport[4] = {0, 0, 0, 0};
    GLfloat clearColour[4] = {0, 0, 0, 0};
};

// A GL texture as ImGui's texture identifier (the OpenGL 3 backend's convention).
inline ImTextureID imguiTexture(GLuint t) {
    return reinterpret_cast<ImTextureID>(static_cast<std::intptr_t>(t));
}

// A small visible window with a 3.3 compatibility context, for a box that has no window to be
// modal in. Null when it cannot be created.
GLFWwindow* createStandaloneWindow(int width, int height, const std::string& title);

}  // namespace platform
