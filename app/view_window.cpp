/*
 * Answers a paint message with one centred line of text, drawn between the BeginPaint and EndPaint
 * pair that validates the window.
 */
#include "app/view_window.h"

#include "platform/window_api.h"

namespace velmora {

using namespace platform;

LRESULT ViewWindow::onPaint(UINT, WPARAM, LPARAM) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    RECT rect;
    GetClientRect(hwnd, &rect);
    DrawTextA(dc, "SDI View", -1, &rect, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
    EndPaint(hwnd, &ps);
    return 0;
}

}  // namespace velmora
