// Window classes and the life of a window: creation with WM_NCCREATE and WM_CREATE,
// destruction of a window tree with WM_DESTROY and WM_NCDESTROY, and the default procedure.
#include <algorithm>
#include <memory>

#include "platform/file_drop.h"
#include "platform/window_api.h"
#include "platform/window_state.h"

namespace platform {

namespace {

HDC dcOf(HWND hwnd) {
    // A window has one device context for its whole life: the handle is derived from the window.
    return reinterpret_cast<HDC>(reinterpret_cast<std::uintptr_t>(hwnd));
}

ATOM registerClass(const WindowClassRecord& cls) {
    if (cls.name.empty() || cls.proc == nullptr) {
        return 0;
    }
    auto& classes = windowState().classes;
    if (classes.count(cls.name) != 0) {
        return 0;
    }
    classes.emplace(cls.name, cls);
    return static_cast<ATOM>(0xC000 + classes.size());
}

// Where CreateWindowExA was asked to put a window.
struct Placement {
    int x;
    int y;
    int width;
    int height;
};

// The record of a new window (not yet registered): a child's rectangle as given, a top-level
// window's with the defaults filled in.
std::unique_ptr<WindowRecord> newWindowRecord(const WindowClassRecord& cls, DWORD exStyle,
                                              const char* windowName, DWORD style, Placement place,
                                              HWND parent, HMENU menu) {
    const bool child = (style & WS_CHILD) != 0;
    auto record = std::make_unique<WindowRecord>();
    record->handle = newHandle<HWND>();
    record->cls = cls;
    record->style = style;
    record->exStyle = exStyle;
    record->title = windowName != nullptr ? windowName : "";
    record->parent = child ? parent : nullptr;
    const auto [x, y, width, height] = place;
    if (!child) {
        // Without a window manager's say, a default position is the origin and a default
        // size a modest window.
        record->x = x == CW_USEDEFAULT ? 0 : x;
        record->y = x == CW_USEDEFAULT ? 0 : y;
        record->width = width == CW_USEDEFAULT ? 640 : std::max(0, width);
        record->height = width == CW_USEDEFAULT ? 480 : std::max(0, height);
        record->hasMenu = menu != nullptr || cls.menuName != nullptr;
        record->menu = menu;
    } else {
        record->x = x;
        record->y = y;
        record->width = std::max(0, width);
        record->height = std::max(0, height);
    }
    record->dc = dcOf(record->handle);
    return record;
}

// WM_NCCREATE, then WM_CREATE; false when either refused the window or it was destroyed
// meanwhile (the window is gone then).
bool deliverCreation(HWND hwnd, const CREATESTRUCTA& cs) {
    const LPARAM csParam = reinterpret_cast<LPARAM>(&cs);
    if (callProc(hwnd, WM_NCCREATE, 0, csParam) == 0) {
        callProc(hwnd, WM_NCDESTROY, 0, 0);
        eraseWindowRecord(hwnd);
        return false;
    }
    if (findWindow(hwnd) == nullptr) {
        return false;
    }
    if (callProc(hwnd, WM_CREATE, 0, csParam) == -1) {
        DestroyWindow(hwnd);
        return false;
    }
    return findWindow(hwnd) != nullptr;
}

// The GL context records bound to a top-level window go with it.
void dropContextsOf(HWND top) {
    auto& s = windowState();
    for (auto it = s.contexts.begin(); it != s.contexts.end();) {
        if (it->second.top == top) {
            if (s.current == it->first) {
                s.current = nullptr;
            }
            it = s.contexts.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace

ATOM RegisterClassExA(const WNDCLASSEXA* cls) {
    if (cls == nullptr || cls->lpszClassName == nullptr) {
        return 0;
    }
    return registerClass(WindowClassRecord{cls->lpszClassName, cls->style, cls->lpfnWndProc,
                                           cls->hInstance, cls->hbrBackground, cls->lpszMenuName,
                                           cls->hIcon, cls->hIconSm});
}

ATOM RegisterClassA(const WNDCLASSA* cls) {
    if (cls == nullptr || cls->lpszClassName == nullptr) {
        return 0;
    }
    return registerClass(WindowClassRecord{cls->lpszClassName, cls->style, cls->lpfnWndProc,
                                           cls->hInstance, cls->hbrBackground, cls->lpszMenuName,
                                           cls->hIcon, cls->hIcon});
}

BOOL UnregisterClassA(const char* className, HINSTANCE) {
    if (className == nullptr) {
        return FALSE;
    }
    return windowState().classes.erase(className) != 0 ? TRUE : FALSE;
}

HWND CreateWindowExA(DWORD exStyle, const char* className, const char* windowName, DWORD style,
                     int x, int y, int width, int height, HWND parent, HMENU menu,
                     HINSTANCE instance, void* param) {
    auto& s = windowState();
    if (className == nullptr) {
        return nullptr;
    }
    auto cls = s.classes.find(className);
    if (cls == s.classes.end()) {
        return nullptr;
    }
    const bool child = (style & WS_CHILD) != 0;
    if (child && findWindow(parent) == nullptr) {
        return nullptr;
    }
    std::unique_ptr<WindowRecord> record = newWindowRecord(
        cls->second, exStyle, windowName, style, Placement{x, y, width, height}, parent, menu);
    const HWND hwnd = record->handle;
    s.windows.emplace(hwnd, std::move(record));
    if (child) {
        findWindow(parent)->children.push_back(hwnd);
    }

    CREATESTRUCTA cs;
    cs.lpCreateParams = param;
    cs.hInstance = instance;
    cs.hMenu = menu;
    cs.hwndParent = parent;
    cs.cx = width;
    cs.cy = height;
    cs.x = x;
    cs.y = y;
    cs.style = static_cast<LONG>(style);
    cs.lpszName = windowName;
    cs.lpszClass = className;
    cs.dwExStyle = exStyle;
    if (!deliverCreation(hwnd, cs)) {
        return nullptr;
    }
    if (!child && !realise(hwnd, findWindow(hwnd)->pixelFormat)) {
        DestroyWindow(hwnd);
        return nullptr;
    }
    if ((style & WS_VISIBLE) != 0) {
        findWindow(hwnd)->style &= ~WS_VISIBLE;
        ShowWindow(hwnd, SW_SHOW);
    } else if (child) {
        sendSize(hwnd, SIZE_RESTORED);
    }
    return findWindow(hwnd) != nullptr ? hwnd : nullptr;
}

BOOL DestroyWindow(HWND hwnd) {
    WindowRecord* w = findWindow(hwnd);
    if (w == nullptr || w->destroying) {
        return FALSE;
    }
    const bool top = w->parent == nullptr;
    std::vector<HWND> tree;
    collectTree(hwnd, &tree);
    for (HWND h : tree) {
        findWindow(h)->destroying = true;
    }
    WindowBackend* backend = windowBackend();
    if (top && w->realised && backend != nullptr) {
        backend->showNative(hwnd, SW_HIDE);
    }
    // WM_DESTROY reaches a window before its children, WM_NCDESTROY after them.
    for (HWND h : tree) {
        if (findWindow(h) != nullptr) {
            callProc(h, WM_DESTROY, 0, 0);
        }
    }
    for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
        if (findWindow(*it) != nullptr) {
            callProc(*it, WM_NCDESTROY, 0, 0);
        }
    }
    dropContextsOf(hwnd);
    WindowRecord* topRecord = findWindow(hwnd);
    const bool realised = top && topRecord != nullptr && topRecord->realised;
    for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
        eraseWindowRecord(*it);
    }
    backend = windowBackend();
    if (realised && backend != nullptr) {
        backend->destroyNative(hwnd);
    }
    return TRUE;
}

void destroyAllWindows() {
    std::vector<HWND> tops;
    for (const auto& [h, w] : windowState().windows) {
        if (w->parent == nullptr) {
            tops.push_back(h);
        }
    }
    for (HWND h : tops) {
        DestroyWindow(h);
    }
}

LRESULT DefWindowProcA(HWND hwnd, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
        case WM_DROPFILES:
            // Windows that do not handle drops themselves pass them to the program's handler.
            deliverDroppedFiles(hwnd, reinterpret_cast<HDROP>(wParam));
            return 0;
        case WM_NCCREATE:
            return TRUE;
        case WM_CLOSE:
            DestroyWindow(hwnd);
            return 0;
        case WM_PAINT: {
            // Validates, like an empty BeginPaint/EndPaint pair.
            WindowRecord* w = findWindow(hwnd);
            if (w != nullptr) {
                w->invalid = false;
            }
            return 0;
        }
        default:
            return 0;
    }
}

}  // namespace platform
