// A scripted backend for tests without a display: native windows are records, events are
// whatever the test queues, message boxes are recorded, and the clock only moves when told to.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/scripted_file_dialog.h"

namespace platform {

class FakeBackend : public Backend {
public:
    struct NativeWindow {
        int width = 0;
        int height = 0;
        std::string title;
        int format = 0;
        int lastShow = -1;
        int swaps = 0;
    };
    struct Box {
        HWND ownerTop = nullptr;
        std::string text;
        std::string caption;
        UINT type = 0;
    };

    FakeBackend();
    ~FakeBackend() override;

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
    OpenFileAnswer openFileDialog(const OpenFileRequest& request) override;
    bool queryFrequency(std::int64_t* frequency) override;
    bool queryCounter(std::int64_t* counter) override;

    // Script: run at the next poll of the message queue, one step per poll.
    void onNextPoll(std::function<void()> step) { steps_.push_back(std::move(step)); }
    // Every later pixel format request fails.
    bool failPixelFormat = false;
    // The clock: counts of 1 / frequency seconds; no counter at all when unavailable.
    std::int64_t frequency = 1000000;
    std::int64_t counter = 1;
    bool counterAvailable = true;

    // Dialog boxes: what the user does, one entry per frame (0: nothing that frame). With the
    // script used up the user presses Escape (IDCANCEL).
    std::vector<int> dialogScript;
    struct ShownDialog {
        HWND ownerTop = nullptr;
        std::string caption;
        int frames = 0;
        bool ended = false;
    };
    std::vector<ShownDialog> dialogs;
    // Open-file dialogs answer from this script.
    ScriptedFileDialog fileDialog;
    // Window icons as set: top-level window -> sizes of its images.
    std::map<HWND, std::vector<int>> iconSizes;

    std::map<HWND, NativeWindow> natives;
    std::vector<HWND> destroyed;
    std::vector<Box> boxes;
    HWND current = nullptr;
    int polls = 0;
    int swaps = 0;

private:
    std::vector<std::function<void()>> steps_;
};

}  // namespace platform
