/*
 * Runs the frame's side of the parent and child pair: creating the view, resizing it with the
 * frame, and deleting it when the frame goes.
 */
#include "app/frame_window.h"

#include "app/view_window.h"
#include "platform/window_api.h"

namespace velmora {

using namespace platform;

LRESULT FrameWindow::onSize(int width, int height) {
    if (viewWindow == nullptr) {
        return 0;
    }
    if (viewWindow->hwnd != nullptr) {
        MoveWindow(viewWindow->hwnd, 0, 0, width, height, TRUE);
        // Called directly, because the WM_SIZE that a move sends is of the restored kind and is
        // dispatched to onRestore instead.
        viewWindow->onSize(width, height);
    }
    return 0;
}

LRESULT FrameWindow::onCreate(UINT, WPARAM, LPARAM) {
    viewWindow = createViewWindow();
    // The last argument becomes the creation parameter that staticWindowProc binds. The child
    // starts at 0 x 0 and gets its size from onSize.
    HWND view = CreateWindowExA(0, "ViewWindowClass", nullptr, WS_CHILD | WS_VISIBLE, 0, 0, 0, 0,
                                hwnd, nullptr, moduleInstance, viewWindow);
    if (view == nullptr) {
        MessageBoxA(hwnd, "Failed to create view window", "Error", MB_ICONERROR);
        // Makes the creation of the frame itself fail.
        return -1;
    }
    return 0;
}

LRESULT FrameWindow::onDestroy(UINT, WPARAM, LPARAM) {
    if (viewWindow != nullptr) {
        delete viewWindow;
        viewWindow = nullptr;
    }
    PostQuitMessage(0);
    return 0;
}

ViewWindow* FrameWindow::createViewWindow() {
    if (viewWindow == nullptr) {
        viewWindow = new ViewWindow();
    }
    return viewWindow;
}

}  // namespace velmora
