// The layer's state and the records' lookups and shared steps.
#include "platform/window_state.h"

#include <algorithm>

#include "platform/icon_resource.h"
#include "platform/window_api.h"

namespace platform {

namespace {

// The class icons of a top-level window as images, large icon first.
std::vector<IconImage> classIconImages(const WindowClassRecord& cls) {
    // Icons without an image set add nothing, so the list can be empty; realise then sets no
    // native icon.
    std::vector<IconImage> images;
    for (HICON icon : {cls.icon, cls.iconSmall}) {
        const std::vector<IconImage>* set = iconImages(icon);
        if (set != nullptr) {
            images.insert(images.end(), set->begin(), set->end());
        }
    }
    return images;
}

}  // namespace

WindowState& windowState() {
    static WindowState s;
    return s;
}

WindowBackend* windowBackend() {
    return windowState().backend;
}
GraphicsBackend* graphicsBackend() {
    return windowState().backend;
}
ModalBackend* modalBackend() {
    return windowState().backend;
}
ClockBackend* clockBackend() {
    return windowState().backend;
}

void setBackend(Backend* backend) {
    windowState().backend = backend;
}
Backend* currentBackend() {
    return windowState().backend;
}

std::uintptr_t newHandleValue() {
    return windowState().nextHandle++;
}

// Forgets the records without sending WM_DESTROY or closing native windows; destroyAllWindows does
// that. The backend stays installed, and nextHandle is not set back, so handles from before the
// reset match no later window.
void resetWindowSystem() {
    WindowState& s = windowState();
    Backend* b = s.backend;
    s.classes.clear();
    s.windows.clear();
    s.contexts.clear();
    s.current = nullptr;
    s.queue.clear();
    s.quitPending = false;
    s.quitCode = 0;
    s.backend = b;
}

// The pointer stays good while other windows are added, as the map owns each record through a
// unique_ptr, but it dangles once eraseWindowRecord has run for this handle.
WindowRecord* findWindow(HWND hwnd) {
    if (hwnd == nullptr) {
        return nullptr;
    }
    auto& windows = windowState().windows;
    auto it = windows.find(hwnd);
    return it == windows.end() ? nullptr : it->second.get();
}

HWND topLevelOf(HWND hwnd) {
    WindowRecord* w = findWindow(hwnd);
    while (w != nullptr && (w->style & WS_CHILD) != 0 && w->parent != nullptr) {
        w = findWindow(w->parent);
    }
    return w == nullptr ? nullptr : w->handle;
}

void clientSize(const WindowRecord& w, int* width, int* height) {
    *width = std::max(0, w.width);
    int strip = 0;
    // Only a top-level window loses height to the menu strip; one shorter than the strip gets a
    // client height of 0.
    if (w.parent == nullptr && w.hasMenu) {
        strip = kMenuStripHeight;
    }
    *height = std::max(0, w.height - strip);
}

std::int64_t tickCountMs() {
    std::int64_t f = 0;
    std::int64_t c = 0;
    if (!QueryPerformanceFrequency(&f) || !QueryPerformanceCounter(&c) || f <= 0) {
        return 0;
    }
    // A count of 25,000,000 at 10,000,000 per second gives 2500 ms. Multiplying in floating point
    // avoids overflowing 64 bits when the count is large.
    return static_cast<std::int64_t>(static_cast<long double>(c) * 1000.0L /
                                     static_cast<long double>(f));
}

LRESULT callProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    WindowRecord* w = findWindow(hwnd);
    if (w == nullptr) {
        return 0;
    }
    // Copied out of the record first, because the procedure may destroy its own window and the
    // record with it.
    WNDPROC proc = w->cls.proc;
    return proc(hwnd, message, wParam, lParam);
}

void sendSize(HWND hwnd, WPARAM kind) {
    WindowRecord* w = findWindow(hwnd);
    if (w == nullptr) {
        return;
    }
    int cw = 0;
    int ch = 0;
    if (kind != SIZE_MINIMIZED) {
        clientSize(*w, &cw, &ch);
    }
    // The width goes into the low 16 bits and the height into the high ones: 640 x 480 is sent as
    // 0x01E00280.
    callProc(hwnd, WM_SIZE, kind,
             MAKELPARAM(static_cast<WORD>(cw & 0xffff), static_cast<WORD>(ch & 0xffff)));
}

void invalidateTree(HWND hwnd) {
    WindowRecord* w = findWindow(hwnd);
    if (w == nullptr) {
        return;
    }
    w->invalid = true;
    for (HWND c : w->children) {
        invalidateTree(c);
    }
}

// DestroyWindow depends on this order: walked forwards it reaches parents first, walked backwards
// children first. An unknown handle adds nothing.
void collectTree(HWND hwnd, std::vector<HWND>* out) {
    WindowRecord* w = findWindow(hwnd);
    if (w == nullptr) {
        return;
    }
    out->push_back(hwnd);
    const std::vector<HWND> children = w->children;
    for (HWND c : children) {
        collectTree(c, out);
    }
}

bool realise(HWND top, int format) {
    WindowRecord* w = findWindow(top);
    if (w == nullptr) {
        return false;
    }
    // The format is fixed by the first success. CreateWindowExA passes the record's own format, so
    // a window already realised during WM_CREATE passes here.
    if (w->realised) {
        return w->pixelFormat == format;
    }
    WindowBackend* backend = windowBackend();
    if (backend != nullptr && !backend->createNative(top, w->width, w->height, w->title, format)) {
        return false;
    }
    // createNative may have led to the window's destruction, so the old pointer is not used again.
    // Without a backend the record is still marked as realised.
    w = findWindow(top);
    if (w == nullptr) {
        return false;
    }
    w->realised = true;
    w->pixelFormat = format;
    if (backend != nullptr && w->parent == nullptr) {
        const std::vector<IconImage> icons = classIconImages(w->cls);
        if (!icons.empty()) {
            backend->setNativeIcon(top, icons);
        }
    }
    return true;
}

void eraseWindowRecord(HWND hwnd) {
    auto& s = windowState();
    auto it = s.windows.find(hwnd);
    if (it == s.windows.end()) {
        return;
    }
    // The parent's list is updated while the record still exists, since the parent's handle is
    // read from it.
    if (it->second->parent != nullptr) {
        WindowRecord* p = findWindow(it->second->parent);
        if (p != nullptr) {
            std::erase(p->children, hwnd);
        }
    }
    s.windows.erase(it);
    // Messages still queued for this window would otherwise outlive it.
    std::erase_if(s.queue, [hwnd](const MSG& m) { return m.hwnd == hwnd; });
}

}  // namespace platform
