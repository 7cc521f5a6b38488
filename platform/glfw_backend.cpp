// The GLFW backend's native windows: connecting to the display, creating and destroying a
// top-level window's GLFW window (with its GL context and ImGui overlay), showing, sizing,
// titling and the GL context.
#include "platform/glfw_backend.h"

// clang-format off
#include <GL/glew.h>
#include <GLFW/glfw3.h>
// clang-format on
#include <imgui.h>

#include <algorithm>

#include "gl_count/gl_object_count.h"
#include "platform/glfw_imgui_context.h"
#include "platform/glfw_input_callbacks.h"
#include "platform/glfw_modal.h"
#include "platform/glfw_pixel_formats.h"
#include "platform/menu_bar.h"
#include "platform/overlay_panel.h"

namespace platform {

namespace {

// Text of the latest GLFW error, kept so open can add the reason to its own message when glfwInit
// fails.
std::string& lastGlfwError() {
    static std::string e;
    return e;
}

void onGlfwError(int, const char* description) {
    lastGlfwError() = description != nullptr ? description : "";
}

// Hints for a hidden, double-buffered RGBA 8-8-8-8 window with a 3.3 compatibility context.
void hintTopLevelWindow(int format) {
    // GLFW keeps hints from one window creation to the next, so they are reset before these are
    // set.
    glfwDefaultWindowHints();
    glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
    glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_COMPAT_PROFILE);
    glfwWindowHint(GLFW_DOUBLEBUFFER, GLFW_TRUE);
    glfwWindowHint(GLFW_RED_BITS, 8);
    glfwWindowHint(GLFW_GREEN_BITS, 8);
    glfwWindowHint(GLFW_BLUE_BITS, 8);
    glfwWindowHint(GLFW_ALPHA_BITS, 8);
    // The format number decides depth and stencil alone; the colour bits are the same for each
    // format.
    const FramebufferBits f = framebufferBitsOf(format);
    glfwWindowHint(GLFW_DEPTH_BITS, f.depth);
    glfwWindowHint(GLFW_STENCIL_BITS, f.stencil);
}

}  // namespace

std::unique_ptr<GlfwBackend> GlfwBackend::open(std::string* error) {
    // Set before glfwInit, which GLFW permits, so that errors raised during initialization are
    // caught too.
    glfwSetErrorCallback(onGlfwError);
    if (glfwInit() != GLFW_TRUE) {
        if (error != nullptr) {
            *error = "cannot open a display (no X server or Wayland compositor";
            if (!lastGlfwError().empty()) {
                *error += ": " + lastGlfwError();
            }
            *error += ")";
        }
        return nullptr;
    }
    // The constructor is private, which rules out make_unique. The caller owns the result, and the
    // destructor uninstalls it.
    std::unique_ptr<GlfwBackend> b(new GlfwBackend());
    setBackend(b.get());
    return b;
}

GlfwBackend::~GlfwBackend() {
    // Each call erases its entry, which ends the loop. It has to run before glfwTerminate, which
    // destroys remaining windows and their contexts, because the GL objects are deleted with their
    // context current.
    while (!natives_.empty()) {
        destroyNative(natives_.begin()->first);
    }
    if (currentBackend() == this) {
        setBackend(nullptr);
    }
    glfwTerminate();
}

// Null for an unknown handle. Map entries do not move, so the pointer stays valid while other
// windows come and go, until its own entry is erased.
GlfwBackend::Native* GlfwBackend::nativeOf(HWND top) {
    auto it = natives_.find(top);
    return it == natives_.end() ? nullptr : &it->second;
}

bool GlfwBackend::createNative(HWND top, int width, int height, const std::string& title,
                               int format) {
    hintTopLevelWindow(format);
    // GLFW rejects sizes below 1, so a request for 0 by 300 becomes 1 by 300.
    GLFWwindow* w =
        glfwCreateWindow(std::max(1, width), std::max(1, height), title.c_str(), nullptr, nullptr);
    if (w == nullptr) {
        return false;
    }
    glfwSetWindowUserPointer(w, top);
    // The caller's GL and ImGui contexts are remembered and put back, so creating a window does
    // not redirect drawing in progress.
    GLFWwindow* previous = glfwGetCurrentContext();
    glfwMakeContextCurrent(w);
    ImGuiContext* previousImgui = ImGui::GetCurrentContext();
    ImGuiContext* imgui = attachImGui(w);
    ImGui::SetCurrentContext(previousImgui);
    glfwMakeContextCurrent(previous);
    natives_[top] = Native{w, imgui, top};
    installInputCallbacks(w);
    return true;
}

void GlfwBackend::destroyNative(HWND top) {
    Native* n = nativeOf(top);
    if (n == nullptr) {
        return;
    }
    GLFWwindow* previous = glfwGetCurrentContext();
    // The overlay's GL objects go while their context is current.
    glfwMakeContextCurrent(n->window);
    ImGuiContext* previousImgui = ImGui::GetCurrentContext();
    detachImGui(n->window, n->imgui);
    // This window's own context is going away, so if it was the current one, null is set rather
    // than putting it back. The GL context below is treated alike.
    ImGui::SetCurrentContext(previousImgui == n->imgui ? nullptr : previousImgui);
    // 0 means there is no copy to delete. Deletion must precede the context switch below, as
    // texture names belong to a context.
    if (n->sceneCopy != 0) {
        glDeleteTextures(1, &n->sceneCopy);
        velmora::countGlObjects(velmora::glObjectKind::texture, -1);
    }
    glfwMakeContextCurrent(previous == n->window ? nullptr : previous);
    glfwDestroyWindow(n->window);
    forgetMenuBar(top);
    forgetOverlayPanel(top);
    // Last, because n points into this entry.
    natives_.erase(top);
}

void GlfwBackend::showNative(HWND top, int command) {
    Native* n = nativeOf(top);
    if (n == nullptr) {
        return;
    }
    // Windows start hidden, so minimize, maximize and restore show the window before changing its
    // state.
    switch (command) {
        case SW_HIDE:
            glfwHideWindow(n->window);
            break;
        case SW_MINIMIZE:
            glfwShowWindow(n->window);
            glfwIconifyWindow(n->window);
            break;
        case SW_MAXIMIZE:
            glfwShowWindow(n->window);
            glfwMaximizeWindow(n->window);
            break;
        case SW_RESTORE:
            glfwShowWindow(n->window);
            glfwRestoreWindow(n->window);
            break;
        default:
            glfwShowWindow(n->window);
            break;
    }
}

void GlfwBackend::resizeNative(HWND top, int width, int height) {
    Native* n = nativeOf(top);
    // A zero or negative size is ignored here, not raised to 1 as in createNative.
    if (n != nullptr && width > 0 && height > 0) {
        glfwSetWindowSize(n->window, width, height);
    }
}

void GlfwBackend::setNativeTitle(HWND top, const std::string& title) {
    Native* n = nativeOf(top);
    if (n != nullptr) {
        glfwSetWindowTitle(n->window, title.c_str());
    }
}

void GlfwBackend::setNativeIcon(HWND top, const std::vector<IconImage>& images) {
    Native* n = nativeOf(top);
    // An empty list would make GLFW go back to the default icon, so it is ignored.
    if (n == nullptr || images.empty()) {
        return;
    }
    std::vector<GLFWimage> list;
    for (const IconImage& i : images) {
        // GLFW copies the pixels before returning; it never writes them.
        list.push_back(GLFWimage{i.size, i.size, const_cast<unsigned char*>(i.rgba.data())});
    }
    glfwSetWindowIcon(n->window, static_cast<int>(list.size()), list.data());
}

void GlfwBackend::pollEvents() {
    glfwPollEvents();
}

bool GlfwBackend::makeCurrent(HWND top) {
    if (top == nullptr) {
        glfwMakeContextCurrent(nullptr);
        return true;
    }
    Native* n = nativeOf(top);
    if (n == nullptr) {
        return false;
    }
    if (glfwGetCurrentContext() != n->window) {
        glfwMakeContextCurrent(n->window);
    }
    return true;
}

int GlfwBackend::loadGLEntryPoints() {
    // GLEW needs a current context, so makeCurrent comes first. 0 is GLEW_OK, anything else an
    // error code.
    return static_cast<int>(glewInit());
}

}  // namespace platform
