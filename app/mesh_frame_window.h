// The tool's frame: every size change of the frame, including minimising (0 x 0), resizes the
// view; its view object is a meshViewWindow.
#pragma once

#include "app/frame_window.h"

class meshFrameWindow : public FrameWindow {
public:
    explicit meshFrameWindow(platform::HINSTANCE module) : FrameWindow(module) {}

    platform::LRESULT onMinimize(int width, int height) override;
    platform::LRESULT onMaximize(int width, int height) override;
    platform::LRESULT onRestore(int width, int height) override;
    ViewWindow* createViewWindow() override;
};
