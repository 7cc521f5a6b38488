// Device contexts (one per window for its whole life), pixel formats, GL context records bound
// to a top-level window, and presenting frames.
#include <cstdint>

#include "platform/window_api.h"
#include "platform/window_state.h"

namespace platform {

HDC GetDC(HWND hwnd) {
    WindowRecord* w = findWindow(hwnd);
    return w == nullptr ? nullptr : w->dc;
}

// Frees nothing, as the device context lasts as long as its window; the result only says whether
// `dc` belongs to `hwnd`.
int ReleaseDC(HWND hwnd, HDC dc) {
    WindowRecord* w = findWindow(hwnd);
    return w != nullptr && w->dc == dc ? 1 : 0;
}

// A device context carries the same value as its window's handle, so a cast converts it back. The
// lookup then rejects values that match no existing window.
HWND WindowFromDC(HDC dc) {
    HWND hwnd = reinterpret_cast<HWND>(reinterpret_cast<std::uintptr_t>(dc));
    return findWindow(hwnd) != nullptr ? hwnd : nullptr;
}

int ChoosePixelFormat(HDC dc, const PIXELFORMATDESCRIPTOR* request) {
    GraphicsBackend* graphics = graphicsBackend();
    if (WindowFromDC(dc) == nullptr || request == nullptr || graphics == nullptr) {
        return 0;
    }
    return graphics->choosePixelFormat(*request);
}

BOOL SetPixelFormat(HDC dc, int format, const PIXELFORMATDESCRIPTOR*) {
    HWND hwnd = WindowFromDC(dc);
    GraphicsBackend* graphics = graphicsBackend();
    if (hwnd == nullptr || format <= 0 || graphics == nullptr) {
        return FALSE;
    }
    PIXELFORMATDESCRIPTOR probe;
    // Called only to refuse a format the backend cannot describe; the description itself is not
    // used.
    if (!graphics->describePixelFormat(format, &probe)) {
        return FALSE;
    }
    // Every window of one top-level window draws into its native window's single framebuffer.
    return realise(topLevelOf(hwnd), format) ? TRUE : FALSE;
}

// The format is kept on the top-level record, so a child window's device context reports its
// top-level window's format, or 0 when none is set.
int GetPixelFormat(HDC dc) {
    WindowRecord* top = findWindow(topLevelOf(WindowFromDC(dc)));
    return top == nullptr ? 0 : top->pixelFormat;
}

int DescribePixelFormat(HDC dc, int format, UINT size, PIXELFORMATDESCRIPTOR* out) {
    GraphicsBackend* graphics = graphicsBackend();
    if (WindowFromDC(dc) == nullptr || graphics == nullptr) {
        return 0;
    }
    PIXELFORMATDESCRIPTOR pfd;
    if (!graphics->describePixelFormat(format, &pfd)) {
        return 0;
    }
    // Filled only when the caller's buffer can hold the whole structure; with a smaller size or
    // null the call still returns 1, meaning the format exists.
    if (out != nullptr && size >= sizeof(PIXELFORMATDESCRIPTOR)) {
        *out = pfd;
    }
    return 1;
}

HGLRC wglCreateContext(HDC dc) {
    HWND top = topLevelOf(WindowFromDC(dc));
    WindowRecord* t = findWindow(top);
    // SetPixelFormat has to succeed first: a context needs a realised top-level window with a
    // format.
    if (t == nullptr || t->pixelFormat == 0 || !t->realised) {
        return nullptr;
    }
    HGLRC rc = newHandle<HGLRC>();
    // The record only ties the new handle to its top-level window, which is what the backend is
    // later asked to make current.
    windowState().contexts.emplace(rc, ContextRecord{top});
    return rc;
}

BOOL wglMakeCurrent(HDC dc, HGLRC context) {
    auto& s = windowState();
    GraphicsBackend* graphics = graphicsBackend();
    // Releasing ignores `dc` and succeeds even without a backend.
    if (context == nullptr) {
        if (graphics != nullptr) {
            graphics->makeCurrent(nullptr);
        }
        s.current = nullptr;
        return TRUE;
    }
    auto it = s.contexts.find(context);
    // Any window under the context's own top-level window will do, so a context made for one child
    // also works with its siblings. A refusal leaves the recorded current context as it was.
    if (it == s.contexts.end() || topLevelOf(WindowFromDC(dc)) != it->second.top) {
        return FALSE;
    }
    // The record changes only after the backend agrees, so both name the same context; without a
    // backend only the record is kept.
    if (graphics != nullptr && !graphics->makeCurrent(it->second.top)) {
        return FALSE;
    }
    s.current = context;
    return TRUE;
}

BOOL wglDeleteContext(HGLRC context) {
    auto& s = windowState();
    auto it = s.contexts.find(context);
    if (it == s.contexts.end()) {
        return FALSE;
    }
    // Released before the record is erased, so that `current` never names a deleted context.
    if (s.current == context) {
        if (GraphicsBackend* graphics = graphicsBackend(); graphics != nullptr) {
            graphics->makeCurrent(nullptr);
        }
        s.current = nullptr;
    }
    s.contexts.erase(it);
    return TRUE;
}

HGLRC wglGetCurrentContext() {
    return windowState().current;
}

// Presents the whole top-level window, even when `dc` belongs to a child. Without a backend there
// is nothing to present and the call still succeeds.
BOOL SwapBuffers(HDC dc) {
    HWND top = topLevelOf(WindowFromDC(dc));
    WindowRecord* t = findWindow(top);
    if (t == nullptr || !t->realised || t->pixelFormat == 0) {
        return FALSE;
    }
    if (GraphicsBackend* graphics = graphicsBackend(); graphics != nullptr) {
        graphics->swapBuffers(top);
    }
    return TRUE;
}

int loadGLEntryPoints() {
    GraphicsBackend* graphics = graphicsBackend();
    // -1 tells the caller that no backend is installed.
    return graphics != nullptr ? graphics->loadGLEntryPoints() : -1;
}

}  // namespace platform
