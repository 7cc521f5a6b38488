// The backend of the real program: one GLFW window with a compatibility-profile GL context per
// top-level window, GLEW for the GL entry points, and Dear ImGui for what the layer draws
// itself (the menu strip and modal boxes) right before each buffer swap.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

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
    void setNativeIcon(HWND top, const std::vector<IconImage>& images) override;
    bool beginDialog(HWND ownerTop, const DialogTemplate& dialog) override;
    int dialogFrame(HWND ownerTop, const DialogTemplate& dialog) override;
    void endDialog(HWND ownerTop) override;
    // zenity or kdialog when one is on PATH (the window keeps being serviced, input withheld),
    // else the in-app browser.
    OpenFileAnswer openFileDialog(const OpenFileRequest& request) override;
    bool beginProgress(HWND top, const std::function<void()>& scene) override;
    int progressFrame(HWND top, const std::function<void()>& content) override;
    void endProgress(HWND top) override;

    struct Native {
        GLFWwindow* window = nullptr;
        ImGuiContext* imgui = nullptr;
        HWND top = nullptr;
        // The scene as drawn before the overlay of a frame in which ImGui had the input.
        unsigned sceneCopy = 0;
        int sceneWidth = 0;
        int sceneHeight = 0;
    };

private:
    GlfwBackend() = default;
    Native* nativeOf(HWND top);
    bool runModalBox(Native& native, const std::string& text, const std::string& caption,
                     bool standalone);
    void copyScene(Native& native);
    void beginOverlay(Native& native);
    void endOverlay(Native& native);

    // A modal session over a window: input withheld, the window's last picture kept as the
    // background, GL and ImGui state of the caller restored at the end.
    struct Modal;
    Modal* openModal(HWND ownerTop, int width, int height, const std::string& title,
                     bool keepPicture);
    void modalFrame(Modal& modal, const std::function<void()>& content);
    void closeModal();
    // zenity or kdialog over `host`; nothing when neither is found or the program fails.
    std::optional<OpenFileAnswer> runExternalFileDialog(HWND host, const OpenFileRequest& request);
    OpenFileAnswer runFileBrowser(HWND host, const OpenFileRequest& request);

    std::map<HWND, Native> natives_;
    std::vector<std::unique_ptr<Modal>> modals_;
};

}  // namespace platform
