// The tool's frame: every size change of the frame, including minimising (0 x 0), resizes the
// view; its view object is a meshViewWindow. It holds the keyboard, so the Tools commands'
// shortcut keys arrive here.
#pragma once

#include "app/frame_window.h"

namespace velmora {

class meshFrameWindow : public FrameWindow {
public:
    explicit meshFrameWindow(platform::HINSTANCE module) : FrameWindow(module) {}

    platform::LRESULT onMinimize(int width, int height) override;
    platform::LRESULT onMaximize(int width, int height) override;
    platform::LRESULT onRestore(int width, int height) override;
    ViewWindow* createViewWindow() override;
    // The Tools commands' keys: F Fit Model, R Reset View, Ctrl+S Save Image, F5 Reload; each
    // is sent as its menu command.
    void onKeyDown(platform::UINT keyCode, platform::WPARAM wParam,
                   platform::LPARAM lParam) override;
};

}  // namespace velmora
