// The tool's OpenGL view. Its handlers are the hooks the viewer's navigation and commands
// override; until a scene is set up a frame is the clear colour (0.25 grey) and a swap.
// The view's size is kept for the viewport: the view fills the frame's client area below the
// menu strip, so its viewport (0, 0, width, height) is the lower part of the native window.
#pragma once

#include "app/gl_view_window.h"

class meshViewWindow : public glViewWindow {
public:
    meshViewWindow() = default;

    platform::LRESULT onPaint(platform::UINT message, platform::WPARAM wParam,
                              platform::LPARAM lParam) override;
    platform::LRESULT onSize(int width, int height) override;
    platform::LRESULT onCommand(int commandId) override;
    void renderFrame() override;

    int viewWidth = 0;
    int viewHeight = 0;
};
