// A view that owns the window's device context and an OpenGL rendering context. The context
// is made current on creation and stays current on the GUI thread; painting only validates,
// drawing happens in the main loop. Never instantiated on its own.
#pragma once

#include "app/view_window.h"

namespace velmora {

class glViewWindow : public ViewWindow {
public:
    // Releases the contexts if the window's WM_DESTROY has not done so yet (the frame deletes
    // the view object before the view window is destroyed).
    ~glViewWindow() override;

    platform::LRESULT onPaint(platform::UINT message, platform::WPARAM wParam,
                              platform::LPARAM lParam) override;
    // Requests double buffering, RGBA 32, depth 32 and stencil 32; the closest offered format
    // is taken. Returns -1 when no format matches or it cannot be set.
    platform::LRESULT onCreate(platform::UINT message, platform::WPARAM wParam,
                               platform::LPARAM lParam) override;
    // Releases the rendering and device contexts; `hwnd` stays set.
    platform::LRESULT onDestroy(platform::UINT message, platform::WPARAM wParam,
                                platform::LPARAM lParam) override;

    platform::HGLRC renderContext = nullptr;
    platform::HDC deviceContext = nullptr;

protected:
    glViewWindow() = default;
    // Makes the rendering context current; false once it has been released.
    bool makeContextCurrent();

private:
    void releaseContexts();
};

}  // namespace velmora
