// The top-level window: owns exactly one child view window and keeps it filling its client
// area. Destroying the frame deletes the view object and asks the main loop to quit.
#pragma once

#include "app/c_window.h"

namespace velmora {

class ViewWindow;

class FrameWindow : public cWindow {
public:
    explicit FrameWindow(platform::HINSTANCE module) : moduleInstance(module) {}
    // Does not delete the view object: the frame's WM_DESTROY does.
    ~FrameWindow() override = default;

    platform::LRESULT onSize(int width, int height) override;
    platform::LRESULT onCreate(platform::UINT message, platform::WPARAM wParam,
                               platform::LPARAM lParam) override;
    platform::LRESULT onDestroy(platform::UINT message, platform::WPARAM wParam,
                                platform::LPARAM lParam) override;
    // Creates the view object on first call; later calls return the same object.
    virtual ViewWindow* createViewWindow();

    platform::HINSTANCE moduleInstance = nullptr;
    ViewWindow* viewWindow = nullptr;
};

}  // namespace velmora
