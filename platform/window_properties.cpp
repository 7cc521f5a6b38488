// A window's properties: parent, user data, place and size, visibility and title.
#include <algorithm>
#include <cstring>

#include "platform/window_api.h"
#include "platform/window_state.h"

namespace platform {

namespace {

// The native window's share of a ShowWindow command.
int nativeShowCommand(int command) {
    switch (command) {
        case SW_HIDE:
            return SW_HIDE;
        case SW_SHOWMINIMIZED:
        case SW_MINIMIZE:
            return SW_MINIMIZE;
        case SW_MAXIMIZE:
            return SW_MAXIMIZE;
        case SW_RESTORE:
            return SW_RESTORE;
        default:
            return SW_SHOW;
    }
}

// A top-level window with a native window of its own, which follows its record.
bool hasNative(const WindowRecord& w) {
    // A true result also guarantees a backend, which is why the callers below use windowBackend()
    // without a null check.
    return w.parent == nullptr && w.realised && windowBackend() != nullptr;
}

}  // namespace

BOOL IsWindow(HWND hwnd) {
    return findWindow(hwnd) != nullptr ? TRUE : FALSE;
}

HWND GetParent(HWND hwnd) {
    WindowRecord* w = findWindow(hwnd);
    return w == nullptr ? nullptr : w->parent;
}

// Only GWLP_USERDATA is kept. A result of 0 can mean an unknown window, another index or a
// previous value of 0.
LONG_PTR SetWindowLongPtrA(HWND hwnd, int index, LONG_PTR value) {
    WindowRecord* w = findWindow(hwnd);
    if (w == nullptr || index != GWLP_USERDATA) {
        return 0;
    }
    const LONG_PTR previous = w->userData;
    w->userData = value;
    return previous;
}

LONG_PTR GetWindowLongPtrA(HWND hwnd, int index) {
    WindowRecord* w = findWindow(hwnd);
    if (w == nullptr || index != GWLP_USERDATA) {
        return 0;
    }
    return w->userData;
}

// The record changes first, then the native window, then the window procedure hears of it, so a
// WM_SIZE handler that asks for the client rectangle already gets the new size. Negative sizes
// become 0.
BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
    WindowRecord* w = findWindow(hwnd);
    if (w == nullptr) {
        return FALSE;
    }
    w->x = x;
    w->y = y;
    w->width = std::max(0, width);
    w->height = std::max(0, height);
    if (hasNative(*w)) {
        windowBackend()->resizeNative(hwnd, w->width, w->height);
    }
    if (repaint) {
        invalidateTree(hwnd);
    }
    // Comes last because the handler may destroy the window; `w` must not be used after it.
    sendSize(hwnd, SIZE_RESTORED);
    return TRUE;
}

BOOL GetClientRect(HWND hwnd, RECT* rect) {
    WindowRecord* w = findWindow(hwnd);
    if (w == nullptr || rect == nullptr) {
        return FALSE;
    }
    int cw = 0;
    int ch = 0;
    clientSize(*w, &cw, &ch);
    // clientSize ignores the minimised state, so it is applied here: the call still succeeds, with
    // an empty rectangle.
    if (w->minimized) {
        cw = 0;
        ch = 0;
    }
    *rect = RECT{0, 0, cw, ch};
    return TRUE;
}

BOOL GetWindowRect(HWND hwnd, RECT* rect) {
    WindowRecord* w = findWindow(hwnd);
    if (w == nullptr || rect == nullptr) {
        return FALSE;
    }
    *rect = RECT{w->x, w->y, w->x + w->width, w->y + w->height};
    return TRUE;
}

BOOL AdjustWindowRectEx(RECT* rect, DWORD, BOOL menu, DWORD) {
    if (rect == nullptr) {
        return FALSE;
    }
    // Makes room above the client area for the strip that clientSize takes off again. The style
    // arguments play no part, and without a menu the rectangle stays as it is.
    if (menu) {
        rect->top -= kMenuStripHeight;
    }
    return TRUE;
}

BOOL ShowWindow(HWND hwnd, int command) {
    WindowRecord* w = findWindow(hwnd);
    if (w == nullptr) {
        return FALSE;
    }
    // Read before the style changes, since the result is the earlier visibility and not success.
    const BOOL wasVisible = (w->style & WS_VISIBLE) != 0 ? TRUE : FALSE;
    // The first command other than SW_HIDE also brings a repaint and a WM_SIZE; later shows change
    // only the style and the native window.
    const bool firstShow = command != SW_HIDE && !w->shownOnce;
    if (command == SW_HIDE) {
        w->style &= ~WS_VISIBLE;
    } else {
        w->style |= WS_VISIBLE;
        w->shownOnce = true;
    }
    if (hasNative(*w)) {
        windowBackend()->showNative(hwnd, nativeShowCommand(command));
    }
    // Looked up again because the backend call may have led to the window's destruction.
    w = findWindow(hwnd);
    if (w != nullptr && firstShow) {
        invalidateTree(hwnd);
        sendSize(hwnd, SIZE_RESTORED);
    }
    return wasVisible;
}

// A window counts as visible only when it and all its ancestors have WS_VISIBLE. The climb ends
// with TRUE at a window without a parent, and with FALSE at a hidden or missing one.
BOOL IsWindowVisible(HWND hwnd) {
    WindowRecord* w = findWindow(hwnd);
    while (w != nullptr) {
        if ((w->style & WS_VISIBLE) == 0) {
            return FALSE;
        }
        if (w->parent == nullptr) {
            return TRUE;
        }
        w = findWindow(w->parent);
    }
    return FALSE;
}

BOOL SetWindowTextA(HWND hwnd, const char* text) {
    WindowRecord* w = findWindow(hwnd);
    if (w == nullptr) {
        return FALSE;
    }
    w->title = text != nullptr ? text : "";
    if (hasNative(*w)) {
        windowBackend()->setNativeTitle(hwnd, w->title);
    }
    return TRUE;
}

int GetWindowTextA(HWND hwnd, char* buffer, int size) {
    WindowRecord* w = findWindow(hwnd);
    if (w == nullptr || buffer == nullptr || size <= 0) {
        return 0;
    }
    // One place is kept for the terminator: with size 5, the title "Window" gives n = 4 and the
    // buffer holds "Wind". The result does not count the terminator.
    const int n = std::min<int>(size - 1, static_cast<int>(w->title.size()));
    std::memcpy(buffer, w->title.data(), static_cast<std::size_t>(n));
    buffer[n] = '\0';
    return n;
}

}  // namespace platform
