// The windowing system's side of top-level windows: each has one native window, created
// hidden, shown, sized and titled on the layer's request; events reach the layer when polled.
#pragma once

#include <string>
#include <vector>

#include "platform/icon_resource.h"
#include "platform/win_types.h"

namespace platform {

class WindowBackend {
public:
    virtual ~WindowBackend() = default;

    // Creates the hidden native window of a top-level window with the given outer size, using
    // pixel format `format` (0 means the backend's plain default). Returns false on failure.
    virtual bool createNative(HWND top, int width, int height, const std::string& title,
                              int format) = 0;
    virtual void destroyNative(HWND top) = 0;
    // One of SW_HIDE, SW_SHOW, SW_MINIMIZE, SW_MAXIMIZE, SW_RESTORE.
    virtual void showNative(HWND top, int command) = 0;
    virtual void resizeNative(HWND top, int width, int height) = 0;
    virtual void setNativeTitle(HWND top, const std::string& title) = 0;
    // The window icon of a top-level window: every image of its class icons, large first.
    virtual void setNativeIcon(HWND top, const std::vector<IconImage>& images);
    // Reports pending native events through the functions of native_input.h.
    virtual void pollEvents() = 0;
};

}  // namespace platform
