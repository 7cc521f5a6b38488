#include "app/c_window.h"

#include "app/win_application.h"
#include "platform/window_api.h"

using namespace platform;

cWindow::~cWindow() {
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
        window = reinterpret_cast<cWindow*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
    }
    if (window != nullptr && window->hwnd == hwnd) {
        return window->windowProc(message, wParam, lParam);
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

LRESULT cWindow::windowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    const int x = LOWORD(static_cast<std::uintptr_t>(lParam));
    const int y = HIWORD(static_cast<std::uintptr_t>(lParam));
    const UINT keys = static_cast<UINT>(wParam & 0x7f);
    switch (message) {
        case WM_CREATE:
            return onCreate(message, wParam, lParam);
        case WM_DESTROY:
            return onDestroy(message, wParam, lParam);
        case WM_PAINT:
            return onPaint(message, wParam, lParam);
        case WM_SIZE:
            switch (wParam) {
                case SIZE_RESTORED:
                    onRestore(x, y);
                    break;
                case SIZE_MINIMIZED:
                    onMinimize(x, y);
                    break;
                case SIZE_MAXIMIZED:
                    onMaximize(x, y);
                    break;
                default:
                    onSize(x, y);
                    break;
            }
            return 0;
        case WM_KEYDOWN:
            if (wParam > 255) {
                return DefWindowProcA(hwnd, message, wParam, lParam);
            }
            onKeyDown(static_cast<UINT>(wParam), wParam, lParam);
            return 0;
        case WM_KEYUP:
            if (wParam > 255) {
                return DefWindowProcA(hwnd, message, wParam, lParam);
            }
            onKeyUp(static_cast<UINT>(wParam), wParam, lParam);
            return 0;
        case WM_COMMAND: {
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
        switch (message) {
            case WM_MOUSEMOVE:
                onMouseMove(x, y, keys);
                break;
            case WM_LBUTTONDOWN:
                onLButtonDown(x, y, keys);
                break;
            case WM_LBUTTONUP:
                onLButtonUp(x, y, keys);
                break;
            case WM_LBUTTONDBLCLK:
                onLButtonDblClk(x, y, keys);
                break;
            case WM_RBUTTONDOWN:
                onRButtonDown(x, y, keys);
                break;
            case WM_RBUTTONUP:
                onRButtonUp(x, y, keys);
                break;
            case WM_RBUTTONDBLCLK:
                onRButtonDblClk(x, y, keys);
                break;
            case WM_MBUTTONDOWN:
                onMButtonDown(x, y, keys);
                break;
            case WM_MBUTTONUP:
                onMButtonUp(x, y, keys);
                break;
            case WM_MBUTTONDBLCLK:
                onMButtonDblClk(x, y, keys);
                break;
            case WM_MOUSEWHEEL:
                onMouseWheel(GET_WHEEL_DELTA_WPARAM(wParam), keys, lParam);
                break;
            default:
                break;  // extra buttons and the horizontal wheel are consumed
        }
        return 0;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

LRESULT cWindow::onPaint(UINT, WPARAM, LPARAM) {
    PAINTSTRUCT ps;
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
