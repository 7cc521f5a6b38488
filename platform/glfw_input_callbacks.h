// The GLFW callbacks of a native window: window-manager events and input, passed on to the
// window layer (native_input.h) and, for keys and the mouse, to the window's ImGui context.
// Internal to the GLFW backend.
#pragma once

struct GLFWwindow;

namespace platform {

void installInputCallbacks(GLFWwindow* window);

}  // namespace platform
