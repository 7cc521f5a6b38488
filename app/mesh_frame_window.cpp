#include "app/mesh_frame_window.h"

#include "app/mesh_view_window.h"

using namespace platform;

LRESULT meshFrameWindow::onMinimize(int width, int height) {
    onSize(width, height);
    return 0;
}

LRESULT meshFrameWindow::onMaximize(int width, int height) {
    onSize(width, height);
    return 0;
}

LRESULT meshFrameWindow::onRestore(int width, int height) {
    onSize(width, height);
    return 0;
}

ViewWindow* meshFrameWindow::createViewWindow() {
    if (viewWindow == nullptr) {
        viewWindow = new meshViewWindow();
    }
    return viewWindow;
}
