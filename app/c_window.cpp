/*
 * Routes the messages of a window to the C++ object bound to it. staticWindowProc finds the object
 * in the window's user data, stored there at WM_NCCREATE, and calls its virtual windowProc, which
 * decodes the parameters and picks a handler. Commands take another way: they go to the
 * application object, not to the window's own handler. The handlers here do next to nothing, so a
 * subclass overrides just those it needs. The binding has two ends, the user data and `hwnd`, and
 * a message reaches the object only while both agree.
 */
#include "app/c_window.h"

#include "app/win_application.h"
#include "platform/window_api.h"

namespace velmora {

using namespace platform;

cWindow::~cWindow() {
    // Clears the user data only where it still points to this object: the window may be gone
    // already, or may be bound to another object by now.
    if (hwnd != nullptr && IsWindow(hwnd) &&
        GetWindowLongPtrA(hwnd, GWLP_USERDATA) == reinterpret_cast<LONG_PTR>(this)) {
        SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
    }
}

LRESULT staticWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    cWindow* window = nullptr;
    if (message == WM_NCCREATE) {
        const auto* cs = reinterpret_cast<const CREATESTRUCTA*>(lParam);
        window = static_cast<cWindow*>(cs->lpCreateParams);
        SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(window));
        if (window != nullptr) {
            window->hwnd = hwnd;
        }
    } else {
        // Messages sent before WM_NCCREATE find no object here and go to the default procedure.
        window = reinterpret_cast<cWindow*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
    }
    if (window != nullptr && window->hwnd == hwnd) {
        return window->windowProc(message, wParam, lParam);
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

namespace {

// WM_SIZE by its kind; the long parameter's words are the client size.
void dispatchSize(cWindow& window, WPARAM kind, int width, int height) {
    switch (kind) {
        // onSize is reached only for the remaining kinds. Restored, minimised and maximised sizes
        // have handlers of their own, and the base versions of those do not forward to onSize.
        case SIZE_RESTORED:
            window.onRestore(width, height);
            break;
        case SIZE_MINIMIZED:
            window.onMinimize(width, height);
            break;
        case SIZE_MAXIMIZED:
            window.onMaximize(width, height);
            break;
        default:
            window.onSize(width, height);
            break;
    }
}

// A mouse message (WM_MOUSEMOVE up to WM_MOUSEHWHEEL); extra buttons and the horizontal wheel
// are consumed without a call.
void dispatchMouse(cWindow& window, UINT message, WPARAM wParam, LPARAM lParam) {
    // The words are taken as unsigned: a captured mouse one pixel left of the window arrives as x
    // = 65535, not -1.
    const int x = LOWORD(static_cast<std::uintptr_t>(lParam));
    const int y = HIWORD(static_cast<std::uintptr_t>(lParam));
    // The low seven bits hold the button, Shift and Ctrl flags. For the wheel the mask also drops
    // the turn, which sits in the high word.
    const UINT keys = static_cast<UINT>(wParam & 0x7f);
    using Handler = void (cWindow::*)(int, int, UINT);
    Handler handler = nullptr;
    switch (message) {
        case WM_MOUSEMOVE:
            handler = &cWindow::onMouseMove;
            break;
        case WM_LBUTTONDOWN:
            handler = &cWindow::onLButtonDown;
            break;
        case WM_LBUTTONUP:
            handler = &cWindow::onLButtonUp;
            break;
        case WM_LBUTTONDBLCLK:
            handler = &cWindow::onLButtonDblClk;
            break;
        case WM_RBUTTONDOWN:
            handler = &cWindow::onRButtonDown;
            break;
        case WM_RBUTTONUP:
            handler = &cWindow::onRButtonUp;
            break;
        case WM_RBUTTONDBLCLK:
            handler = &cWindow::onRButtonDblClk;
            break;
        case WM_MBUTTONDOWN:
            handler = &cWindow::onMButtonDown;
            break;
        case WM_MBUTTONUP:
            handler = &cWindow::onMButtonUp;
            break;
        case WM_MBUTTONDBLCLK:
            handler = &cWindow::onMButtonDblClk;
            break;
        case WM_MOUSEWHEEL:
            window.onMouseWheel(GET_WHEEL_DELTA_WPARAM(wParam), keys, lParam);
            return;
        default:
            return;
    }
    (window.*handler)(x, y, keys);
}

}  // namespace

LRESULT cWindow::windowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE:
            return onCreate(message, wParam, lParam);
        case WM_DESTROY:
            return onDestroy(message, wParam, lParam);
        case WM_PAINT:
            return onPaint(message, wParam, lParam);
        case WM_SIZE:
            dispatchSize(*this, wParam, LOWORD(static_cast<std::uintptr_t>(lParam)),
                         HIWORD(static_cast<std::uintptr_t>(lParam)));
            return 0;
        case WM_KEYDOWN:
        case WM_KEYUP:
            // Virtual key codes fit in one byte, so the key handlers see 0 to 255; larger values
            // are left to the default procedure.
            if (wParam > 255) {
                return DefWindowProcA(hwnd, message, wParam, lParam);
            }
            if (message == WM_KEYDOWN) {
                onKeyDown(static_cast<UINT>(wParam), wParam, lParam);
            } else {
                onKeyUp(static_cast<UINT>(wParam), wParam, lParam);
            }
            return 0;
        case WM_COMMAND: {
            // The low word is the command's identifier; the application gets it whichever window
            // received the message. Before an application object exists the command is swallowed.
            winApplication* app = winApplication::instance;
            if (app == nullptr) {
                return 0;
            }
            return static_cast<LRESULT>(app->onCommand(LOWORD(wParam), wParam, lParam));
        }
        default:
            break;
    }
    if (message >= WM_MOUSEMOVE && message <= WM_MOUSEHWHEEL) {
        dispatchMouse(*this, message, wParam, lParam);
        return 0;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

LRESULT cWindow::onPaint(UINT, WPARAM, LPARAM) {
    PAINTSTRUCT ps;
    // The empty pair validates the update region. Without it the system would go on sending
    // WM_PAINT for the same area.
    BeginPaint(hwnd, &ps);
    EndPaint(hwnd, &ps);
    return 0;
}

LRESULT cWindow::onSize(int, int) {
    return 0;
}
LRESULT cWindow::onCreate(UINT, WPARAM, LPARAM) {
    return 0;
}

LRESULT cWindow::onDestroy(UINT, WPARAM, LPARAM) {
    // From here on the test in staticWindowProc fails, so the messages that follow WM_DESTROY go
    // to the default procedure.
    hwnd = nullptr;
    return 0;
}

LRESULT cWindow::onMinimize(int, int) {
    return 0;
}
LRESULT cWindow::onMaximize(int, int) {
    return 0;
}
LRESULT cWindow::onRestore(int, int) {
    return 0;
}
LRESULT cWindow::onCommand(int) {
    return 0;
}
void cWindow::renderFrame() {}
void cWindow::onMouseMove(int, int, UINT) {}
void cWindow::onLButtonDown(int, int, UINT) {}
void cWindow::onLButtonUp(int, int, UINT) {}
void cWindow::onLButtonDblClk(int, int, UINT) {}
void cWindow::onRButtonDown(int, int, UINT) {}
void cWindow::onRButtonUp(int, int, UINT) {}
void cWindow::onRButtonDblClk(int, int, UINT) {}
void cWindow::onMButtonDown(int, int, UINT) {}
void cWindow::onMButtonUp(int, int, UINT) {}
void cWindow::onMButtonDblClk(int, int, UINT) {}
void cWindow::onMouseWheel(short, UINT, LPARAM) {}
void cWindow::onKeyDown(UINT, WPARAM, LPARAM) {}
void cWindow::onKeyUp(UINT, WPARAM, LPARAM) {}

}  // namespace velmora
