/*
 * Routes GLFW events to two receivers: the window's ImGui context, and the native* functions,
 * which get the HWND kept in the window's user pointer. Mouse buttons and scrolling go to ImGui at
 * once, whereas keys and characters are queued for newImGuiFrame to feed in. ImGui's share comes
 * before the inputBlocked() check, so a modal box still gets its clicks and keys while the window
 * layer gets none. Resize, move, iconify, maximize and refresh events skip that check and go
 * through during a modal session too.
 */
#include "platform/glfw_input_callbacks.h"

// clang-format off
#include <GL/glew.h>
#include <GLFW/glfw3.h>
// clang-format on
#include <backends/imgui_impl_glfw.h>
#include <imgui.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/file_drop.h"
#include "platform/glfw_imgui_context.h"
#include "platform/glfw_key_table.h"
#include "platform/menu_bar.h"
#include "platform/native_input.h"

namespace platform {

namespace {

unsigned modifiersOf(int mods) {
    unsigned m = 0;
    if ((mods & GLFW_MOD_SHIFT) != 0) {
        m |= kModShift;
    }
    if ((mods & GLFW_MOD_CONTROL) != 0) {
        m |= kModControl;
    }
    if ((mods & GLFW_MOD_ALT) != 0) {
        m |= kModAlt;
    }
    return m;
}

// GLFW's cursor and scroll callbacks carry no modifier bits, so they are read from the key state
// here; only Shift and Control are looked up.
unsigned currentModifiers(GLFWwindow* w) {
    unsigned m = 0;
    if (glfwGetKey(w, GLFW_KEY_LEFT_SHIFT) == GLFW_PRESS ||
        glfwGetKey(w, GLFW_KEY_RIGHT_SHIFT) == GLFW_PRESS) {
        m |= kModShift;
    }
    if (glfwGetKey(w, GLFW_KEY_LEFT_CONTROL) == GLFW_PRESS ||
        glfwGetKey(w, GLFW_KEY_RIGHT_CONTROL) == GLFW_PRESS) {
        m |= kModControl;
    }
    return m;
}

// Null for a window whose user pointer was not set, such as one from createStandaloneWindow;
// onDrop and onClose test for that before passing it on.
HWND topOf(GLFWwindow* w) {
    return static_cast<HWND>(glfwGetWindowUserPointer(w));
}

bool imguiWantsMouse(GLFWwindow* w) {
    ImGuiContext* c = imguiOf(w);
    if (c == nullptr) {
        return false;
    }
    // WantCaptureMouse belongs to a context, so this window's own must be current for the read,
    // whichever one the caller had.
    ImGuiScope scope(c);
    return ImGui::GetIO().WantCaptureMouse;
}

std::optional<MouseButton> mouseButtonOf(int button) {
    switch (button) {
        case GLFW_MOUSE_BUTTON_LEFT:
            return MouseButton::left;
        case GLFW_MOUSE_BUTTON_RIGHT:
            return MouseButton::right;
        case GLFW_MOUSE_BUTTON_MIDDLE:
            return MouseButton::middle;
        case GLFW_MOUSE_BUTTON_4:
            return MouseButton::x1;
        case GLFW_MOUSE_BUTTON_5:
            return MouseButton::x2;
        default:
            return std::nullopt;
    }
}

void onDrop(GLFWwindow* w, int count, const char** paths) {
    if (inputBlocked() || topOf(w) == nullptr || count <= 0) {
        return;
    }
    // GLFW's path array is valid only until the callback returns, so the names are copied into
    // strings.
    nativeDrop(topOf(w), std::vector<std::string>(paths, paths + count));
}

// GLFW has already set the close flag when this runs. The early return leaves it set, which is how
// runModalBox and runFileBrowser see the request in their loops.
void onClose(GLFWwindow* w) {
    if (inputBlocked() || topOf(w) == nullptr) {
        return;  // a modal box handles its own close request
    }
    // Whether to close is the window procedure's decision (WM_CLOSE).
    glfwSetWindowShouldClose(w, GLFW_FALSE);
    nativeClose(topOf(w));
}

void onCursorPos(GLFWwindow* w, double x, double y) {
    if (inputBlocked() || imguiWantsMouse(w)) {
        return;
    }
    nativeMouseMove(topOf(w), x, y, currentModifiers(w));
}

void onMouseButton(GLFWwindow* w, int button, int action, int mods) {
    {
        ImGuiScope scope(imguiOf(w));
        // attachImGui tells the ImGui backend to install no callbacks of its own, so the event has
        // to be handed over here.
        if (imguiOf(w) != nullptr) {
            ImGui_ImplGlfw_MouseButtonCallback(w, button, action, mods);
        }
    }
    menuBarOtherInput(topOf(w));
    // A release always reaches the windows, so a drag never sticks on the menu strip.
    if (inputBlocked() || (action == GLFW_PRESS && imguiWantsMouse(w))) {
        return;
    }
    const std::optional<MouseButton> b = mouseButtonOf(button);
    if (!b) {
        return;
    }
    double x = 0;
    double y = 0;
    // The button callback brings no position, so the cursor is asked for it.
    glfwGetCursorPos(w, &x, &y);
    nativeMouseButton(topOf(w), *b, action == GLFW_PRESS, x, y, modifiersOf(mods));
}

void onScroll(GLFWwindow* w, double dx, double dy) {
    {
        ImGuiScope scope(imguiOf(w));
        if (imguiOf(w) != nullptr) {
            ImGui_ImplGlfw_ScrollCallback(w, dx, dy);
        }
    }
    if (inputBlocked() || imguiWantsMouse(w)) {
        return;
    }
    double x = 0;
    double y = 0;
    glfwGetCursorPos(w, &x, &y);
    nativeScroll(topOf(w), dx, dy, x, y, currentModifiers(w));
}

// Queues the key for the window's ImGui frames; returns whether a menu or list is open there.
bool queueKeyForImGui(GLFWwindow* w, int key, int scancode, int action, int mods) {
    // Without a context there is no ImGui frame to take the entry out of the queue again.
    if (imguiOf(w) == nullptr) {
        return false;
    }
    QueuedInput e;
    e.key = key;
    e.scancode = scancode;
    // A repeat counts as down: GLFW_REPEAT sets both down and repeat, GLFW_RELEASE neither.
    e.down = action != GLFW_RELEASE;
    e.repeat = action == GLFW_REPEAT;
    e.action = action;
    e.mods = mods;
    queueInput(w, e);
    ImGuiScope scope(imguiOf(w));
    // Read as the key arrives, before a frame feeds the queue and closes the pop-up; after that
    // frame an Escape would no longer seem to belong to the menu.
    return escapableLevel() >= 0;
}

void onKey(GLFWwindow* w, int key, int scancode, int action, int mods) {
    // ImGui sees keys only at its frames: they wait in the queue for one each.
    const bool popupOpen = queueKeyForImGui(w, key, scancode, action, mods);
    if (inputBlocked()) {
        return;
    }
    const unsigned vk = virtualKeyFromGlfw(key);
    if (vk == 0) {
        return;
    }
    // A release always reaches the window too, so that no key sticks there.
    if (menuBarKey(topOf(w), vk, action != GLFW_RELEASE, modifiersOf(mods)) &&
        action != GLFW_RELEASE) {
        return;
    }
    if (key == GLFW_KEY_ESCAPE && action != GLFW_RELEASE && popupOpen) {
        return;  // it closes the open menu or list, nothing else
    }
    nativeKey(topOf(w), vk, scancode, action != GLFW_RELEASE, action == GLFW_REPEAT,
              modifiersOf(mods));
}

void onChar(GLFWwindow* w, unsigned int codePoint) {
    if (imguiOf(w) != nullptr) {
        QueuedInput e;
        e.what = QueuedInput::kind::character;
        e.codePoint = codePoint;
        queueInput(w, e);
    }
    if (!inputBlocked()) {
        nativeChar(topOf(w), codePoint);
    }
}

}  // namespace

// The handlers look up the ImGui context and the HWND at each event, so neither has to be set
// before this call.
void installInputCallbacks(GLFWwindow* window) {
    glfwSetDropCallback(window, onDrop);
    glfwSetWindowSizeCallback(window, [](GLFWwindow* w, int width, int height) {
        nativeResize(topOf(w), width, height);
    });
    glfwSetWindowIconifyCallback(
        window, [](GLFWwindow* w, int iconified) { nativeIconify(topOf(w), iconified != 0); });
    glfwSetWindowMaximizeCallback(
        window, [](GLFWwindow* w, int maximized) { nativeMaximize(topOf(w), maximized != 0); });
    glfwSetWindowPosCallback(window,
                             [](GLFWwindow* w, int x, int y) { nativeMove(topOf(w), x, y); });
    glfwSetWindowRefreshCallback(window, [](GLFWwindow* w) { nativeExpose(topOf(w)); });
    glfwSetWindowCloseCallback(window, onClose);
    glfwSetCursorPosCallback(window, onCursorPos);
    glfwSetMouseButtonCallback(window, onMouseButton);
    glfwSetScrollCallback(window, onScroll);
    glfwSetKeyCallback(window, onKey);
    glfwSetCharCallback(window, onChar);
}

}  // namespace platform
