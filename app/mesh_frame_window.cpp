/*
 * Creates the frame's view window on demand, hands minimize, maximize and restore to onSize like
 * any other size change, and turns shortcut keys into the WM_COMMAND message a menu item sends.
 */
#include "app/mesh_frame_window.h"

#include "app/mesh_view_window.h"
#include "app/resource_ids.h"
#include "platform/window_api.h"

namespace velmora {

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
    // A repeated call returns the view already held instead of replacing it.
    if (viewWindow == nullptr) {
        viewWindow = new meshViewWindow();
    }
    return viewWindow;
}

void meshFrameWindow::onKeyDown(UINT keyCode, WPARAM, LPARAM lParam) {
    // A held key repeats: one command per press.
    if ((lParam & (LPARAM{1} << 30)) != 0)
        return;
    // The high bit of the signed result means the key is down, hence the test for negative.
    const bool control = GetKeyState(static_cast<int>(VK_CONTROL)) < 0;
    int command = 0;
    // Letter key codes equal the capital's ASCII value, so Shift makes no difference; Ctrl+F
    // matches nothing and leaves command 0.
    if (keyCode == 'F' && !control)
        command = IDM_FIT_MODEL;
    else if (keyCode == 'R' && !control)
        command = IDM_RESET_VIEW;
    else if (keyCode == 'S' && control)
        command = IDM_SAVE_IMAGE;
    else if (keyCode == 0x74)  // F5
        command = IDM_RELOAD;
    // SendMessageA returns only after the command has been handled.
    if (command != 0)
        SendMessageA(hwnd, WM_COMMAND, static_cast<WPARAM>(command), 0);
}

}  // namespace velmora
