// The backend of the real program: one GLFW window with a compatibility-profile GL context per
// top-level window, GLEW for the GL entry points, and Dear ImGui for what the layer draws
// itself (the menu strip and modal boxes) right before each buffer swap.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/backend.h"

struct GLFWwindow;
struct ImGuiContext;

namespace platform {

class GlfwBackend : public Backend {
public:
    // Connects to the display and installs the backend. Returns null, with one line saying why
    // in `error`, when there is no display to connect to.
    static std::unique_ptr<GlfwBackend> open(std::string* error);
    ~GlfwBackend() override;

    bool createNative(HWND top, int width, int height, const std::string& title,
                      int format) override;
    void destroyNative(HWND top) override;
    void showNative(HWND top, int command) override;
    void resizeNative(HWND top, int width, int height) override;
    void setNativeTitle(HWND top, const std::string& title) override;
    void pollEvents() override;
    int choosePixelFormat(const PIXELFORMATDESCRIPTOR& request) override;
    bool describePixelFormat(int format, PIXELFORMATDESCRIPTOR* out) override;
    bool makeCurrent(HWND top) override;
    void swapBuffers(HWND top) override;
    int loadGLEntryPoints() override;
    int messageBox(HWND ownerTop, const std::string& text, const std::string& caption,
                   UINT type) override;

    struct Native {
        GLFWwindow* window = nullptr;
        ImGuiContext* imgui = nullptr;
        HWND top = nullptr;
    };

private:
    GlfwBackend() = default;
    Native* nativeOf(HWND top);
    void installCallbacks(GLFWwindow* window);
    bool runModalBox(Native& native, const std::string& text, const std::string& caption,
                     bool standalone);
    void beginOverlay(Native& native);
    void endOverlay(Native& native);

    std::map<HWND, Native> natives_;
};

// Win32 virtual key code of a GLFW key; 0 for keys without one.
unsigned virtualKeyFromGlfw(int key);

}  // namespace platform
