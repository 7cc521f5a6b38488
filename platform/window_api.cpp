// Window classes, windows, the message queue, painting, device and GL contexts.
#include "platform/window_api.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <deque>
#include <functional>
#include <map>
#include <memory>

#include "platform/backend.h"
#include "platform/file_drop.h"
#include "platform/icon_resource.h"
#include "platform/window_registry.h"

namespace platform {

namespace {

// Ties a context to the top-level window it was created for. wglMakeCurrent compares against this
// handle, and DestroyWindow uses it to find the contexts that end with a window.
struct ContextRecord {
    HWND top = nullptr;
};

// The one instance behind every function here, reached through state(). It holds plain containers
// without a lock, so all calls have to come from the GUI thread.
struct State {
    Backend* backend = nullptr;
    std::map<std::string, WindowClassRecord> classes;
    // Owns the records. A pointer from findWindow stays valid until that window is erased, which
    // any window procedure can cause, so code that calls one looks the handle up again afterwards.
    std::map<HWND, std::unique_ptr<WindowRecord>> windows;
    std::map<HGLRC, ContextRecord> contexts;
    HGLRC current = nullptr;
    std::deque<MSG> queue;
    // Quit is a flag and not a queue entry, so PeekMessageA can hold WM_QUIT back until no
    // matching posted message is left.
    bool quitPending = false;
    int quitCode = 0;
    // One counter serves windows, contexts and newHandleValue, so no two of them share a value.
    // resetWindowSystem leaves it running.
    std::uintptr_t nextHandle = 0x1000;
};

State& state() {
    static State s;
    return s;
}

template <typename H>
H newHandle() {
    // Handles count up and are never reused, so a stale one matches nothing.
    return reinterpret_cast<H>(state().nextHandle++);
}

// The class icons of a top-level window as images, large icon first.
std::vector<IconImage> classIconImages(const WindowClassRecord& cls) {
    std::vector<IconImage> images;
    for (HICON icon : {cls.icon, cls.iconSmall}) {
        const std::vector<IconImage>* set = iconImages(icon);
        if (set != nullptr) {
            images.insert(images.end(), set->begin(), set->end());
        }
    }
    return images;
}

HDC dcOf(HWND hwnd) {
    // A window has one device context for its whole life: the handle is derived from the window.
    return reinterpret_cast<HDC>(reinterpret_cast<std::uintptr_t>(hwnd));
}

// Returns 0 for an empty name, a missing procedure or a name already taken; the first registration
// under a name stays in force. The atom is 0xC000 plus the number of classes after insertion, so
// the first class gets 0xC001.
ATOM registerClass(const WindowClassRecord& cls) {
    if (cls.name.empty() || cls.proc == nullptr) {
        return 0;
    }
    auto& classes = state().classes;
    if (classes.count(cls.name) != 0) {
        return 0;
    }
    classes.emplace(cls.name, cls);
    return static_cast<ATOM>(0xC000 + classes.size());
}

// Every message reaches a window procedure through this call. The record is not touched once the
// procedure runs, because the procedure may destroy its own window. An unknown handle yields 0.
LRESULT callProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    WindowRecord* w = findWindow(hwnd);
    if (w == nullptr) {
        return 0;
    }
    WNDPROC proc = w->cls.proc;
    return proc(hwnd, message, wParam, lParam);
}

// Packs the client size into the LPARAM, width in the low word and height in the high word: a
// client area of 800 by 600 arrives as 0x02580320. The menu strip is already taken off by
// clientSize.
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
    callProc(hwnd, WM_SIZE, kind,
             MAKELPARAM(static_cast<WORD>(cw & 0xffff), static_cast<WORD>(ch & 0xffff)));
}

// Runs no window procedure, so the child lists cannot change during the walk. The paint messages
// come later, from PeekMessageA or UpdateWindow.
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

// The depth-first order of a window and its descendants, parents first.
void collectTree(HWND hwnd, std::vector<HWND>* out) {
    WindowRecord* w = findWindow(hwnd);
    if (w == nullptr) {
        return;
    }
    // If A has children B and C, and B has child D, the result is A, B, D, C. Read backwards, it
    // gives every child before its parent, which DestroyWindow relies on. An unknown handle adds
    // nothing.
    out->push_back(hwnd);
    const std::vector<HWND> children = w->children;
    for (HWND c : children) {
        collectTree(c, out);
    }
}

// Creates the native window at most once, with its pixel format fixed from then on. If a WM_CREATE
// handler sets format 7, the later call from CreateWindowExA passes 7 and succeeds without work,
// while a request for 9 fails. Without a backend the window still counts as realised.
bool realise(HWND top, int format) {
    WindowRecord* w = findWindow(top);
    if (w == nullptr) {
        return false;
    }
    if (w->realised) {
        return w->pixelFormat == format;
    }
    if (state().backend != nullptr &&
        !state().backend->createNative(top, w->width, w->height, w->title, format)) {
        return false;
    }
    // The backend has run in between, so the record is fetched afresh before it is written to.
    w = findWindow(top);
    if (w == nullptr) {
        return false;
    }
    w->realised = true;
    w->pixelFormat = format;
    if (state().backend != nullptr && w->parent == nullptr) {
        const std::vector<IconImage> icons = classIconImages(w->cls);
        if (!icons.empty()) {
            state().backend->setNativeIcon(top, icons);
        }
    }
    return true;
}

// Removes one record only, not its children, so callers erase descendants first. No message is
// sent from here.
void eraseWindowRecord(HWND hwnd) {
    auto& s = state();
    auto it = s.windows.find(hwnd);
    if (it == s.windows.end()) {
        return;
    }
    // Takes the handle out of the parent's child list, which would otherwise keep naming a window
    // that no longer exists.
    if (it->second->parent != nullptr) {
        WindowRecord* p = findWindow(it->second->parent);
        if (p != nullptr) {
            std::erase(p->children, hwnd);
        }
    }
    s.windows.erase(it);
    // Messages still queued for the window go with it, so the loop never fetches one for an erased
    // handle.
    std::erase_if(s.queue, [hwnd](const MSG& m) { return m.hwnd == hwnd; });
}

// A null hwnd accepts every target, and a range of 0 to 0 accepts every message. Otherwise both
// ends count: with 10 to 20, messages 10 and 20 match and 21 does not. A message posted without a
// window fails any window filter.
bool messageMatches(HWND target, UINT message, HWND hwnd, UINT lo, UINT hi) {
    if (hwnd != nullptr && target != hwnd) {
        return false;
    }
    if (lo == 0 && hi == 0) {
        return true;
    }
    return message >= lo && message <= hi;
}

}  // namespace

// --- registry ---

WindowRecord* findWindow(HWND hwnd) {
    if (hwnd == nullptr) {
        return nullptr;
    }
    auto& windows = state().windows;
    auto it = windows.find(hwnd);
    return it == windows.end() ? nullptr : it->second.get();
}

// Climbs while the window has WS_CHILD and a parent; a top-level window returns itself. An unknown
// handle, or a chain with a missing record, gives null, which callers can pass straight to
// findWindow.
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
    // Only a top-level window gives up height to the menu strip. A window shorter than the strip
    // reports a client height of 0, not a negative one.
    if (w.parent == nullptr && w.hasMenu) {
        strip = kMenuStripHeight;
    }
    *height = std::max(0, w.height - strip);
}

std::int64_t tickCountMs() {
    std::int64_t f = 0;
    std::int64_t c = 0;
    // A failing clock or a frequency of 0 or less gives 0, which also keeps the division below
    // from dividing by zero.
    if (!QueryPerformanceFrequency(&f) || !QueryPerformanceCounter(&c) || f <= 0) {
        return 0;
    }
    // Counter times 1000 could overflow 64 bits on a nanosecond clock, hence the long double. With
    // 10,000,000 ticks a second, a count of 25,000,000 becomes 2500 ms.
    return static_cast<std::int64_t>(static_cast<long double>(c) * 1000.0L /
                                     static_cast<long double>(f));
}

// Stores the pointer without taking ownership, so the backend has to outlive its use here. Null is
// allowed, and the functions below then work on the records alone.
void setBackend(Backend* backend) {
    state().backend = backend;
}
Backend* currentBackend() {
    return state().backend;
}

std::uintptr_t newHandleValue() {
    return state().nextHandle++;
}

// Drops everything at once: no WM_DESTROY is sent and no native window is destroyed. Use
// destroyAllWindows first when those are wanted. The backend stays installed, and handles from
// before the reset still match nothing.
void resetWindowSystem() {
    Backend* b = state().backend;
    State& s = state();
    s.classes.clear();
    s.windows.clear();
    s.contexts.clear();
    s.current = nullptr;
    s.queue.clear();
    s.quitPending = false;
    s.quitCode = 0;
    s.backend = b;
}

namespace {

// The monotonic clock stands in for the performance counter.
bool steadyFrequency(std::int64_t* frequency) {
    *frequency = std::chrono::steady_clock::period::den / std::chrono::steady_clock::period::num;
    // A clock with a period of 1/1,000,000,000 second gives 1,000,000,000 ticks a second, the unit
    // in which steadyCounter counts.
    return true;
}

bool steadyCounter(std::int64_t* counter) {
    *counter = std::chrono::steady_clock::now().time_since_epoch().count();
    return true;
}

}  // namespace

// This and queryCounter read the same clock. A backend that replaces one has to replace the other,
// or tickCountMs would divide by the wrong unit.
bool Backend::queryFrequency(std::int64_t* frequency) {
    return steadyFrequency(frequency);
}
bool Backend::queryCounter(std::int64_t* counter) {
    return steadyCounter(counter);
}
void Backend::setNativeIcon(HWND, const std::vector<IconImage>&) {}
// The base class shows no dialog: beginning one answers false, and a frame answers IDCANCEL, so a
// caller that runs frames anyway sees a cancelled dialog.
bool Backend::beginDialog(HWND, const DialogTemplate&) {
    return false;
}
int Backend::dialogFrame(HWND, const DialogTemplate&) {
    return IDCANCEL;
}
void Backend::endDialog(HWND) {}
bool Backend::beginProgress(HWND, const std::function<void()>&) {
    return false;
}
int Backend::progressFrame(HWND, const std::function<void()>&) {
    return 0;
}
void Backend::endProgress(HWND) {}
// Reports failure with an empty answer, which is a different outcome from a user who picked
// nothing.
OpenFileAnswer Backend::openFileDialog(const OpenFileRequest&) {
    return OpenFileAnswer{OpenFileOutcome::failed, {}};
}

// --- classes and windows ---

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
    // WNDCLASSA has no small icon field, so the one icon fills both slots of the record.
    return registerClass(WindowClassRecord{cls->lpszClassName, cls->style, cls->lpfnWndProc,
                                           cls->hInstance, cls->hbrBackground, cls->lpszMenuName,
                                           cls->hIcon, cls->hIcon});
}

// Windows already created keep working, because each record holds its own copy of the class. Only
// later CreateWindowExA calls stop finding the name.
BOOL UnregisterClassA(const char* className, HINSTANCE) {
    if (className == nullptr) {
        return FALSE;
    }
    return state().classes.erase(className) != 0 ? TRUE : FALSE;
}

// Stores the record, sends WM_NCCREATE and WM_CREATE, creates the native window for a top-level
// one, then shows it if asked. A procedure can refuse or destroy the window at each stage, so the
// handle is checked again after each message.
HWND CreateWindowExA(DWORD exStyle, const char* className, const char* windowName, DWORD style,
                     int x, int y, int width, int height, HWND parent, HMENU menu,
                     HINSTANCE instance, void* param) {
    auto& s = state();
    if (className == nullptr) {
        return nullptr;
    }
    auto cls = s.classes.find(className);
    if (cls == s.classes.end()) {
        return nullptr;
    }
    const bool child = (style & WS_CHILD) != 0;
    // A child needs a living parent. Checking before the record is made means there is nothing to
    // undo on failure.
    if (child && findWindow(parent) == nullptr) {
        return nullptr;
    }
    auto record = std::make_unique<WindowRecord>();
    HWND hwnd = newHandle<HWND>();
    record->handle = hwnd;
    record->cls = cls->second;
    record->style = style;
    record->exStyle = exStyle;
    record->title = windowName != nullptr ? windowName : "";
    // A parent passed for a window without WS_CHILD is not recorded, so GetParent returns null for
    // it and it counts as top-level.
    record->parent = child ? parent : nullptr;
    if (!child) {
        // Without a window manager's say, a default position is the origin and a default
        // size a modest window.
        record->x = x == CW_USEDEFAULT ? 0 : x;
        // The x argument decides for both coordinates, and width decides for both sizes: a default
        // width with height 100 still gives 640 by 480.
        record->y = x == CW_USEDEFAULT ? 0 : y;
        record->width = width == CW_USEDEFAULT ? 640 : std::max(0, width);
        record->height = width == CW_USEDEFAULT ? 480 : std::max(0, height);
        record->hasMenu = menu != nullptr || cls->second.menuName != nullptr;
        record->menu = menu;
    } else {
        record->x = x;
        record->y = y;
        record->width = std::max(0, width);
        record->height = std::max(0, height);
    }
    record->dc = dcOf(hwnd);
    // The record has to be in the map, and in the parent's child list, before the first message,
    // so that the procedure can already use the handle, for example to store its user data.
    s.windows.emplace(hwnd, std::move(record));
    if (child) {
        findWindow(parent)->children.push_back(hwnd);
    }

    // Carries the caller's arguments as given, so CW_USEDEFAULT arrives unresolved. The struct
    // lives on this stack frame: a procedure may read it during the two creation messages but must
    // not keep the pointer.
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
    const LPARAM csParam = reinterpret_cast<LPARAM>(&cs);

    // A result of 0 refuses the window. It then gets WM_NCDESTROY but no WM_DESTROY, since
    // WM_CREATE was never sent.
    if (callProc(hwnd, WM_NCCREATE, 0, csParam) == 0) {
        callProc(hwnd, WM_NCDESTROY, 0, 0);
        eraseWindowRecord(hwnd);
        return nullptr;
    }
    if (findWindow(hwnd) == nullptr) {
        return nullptr;
    }
    // Only -1 refuses here. By now the window may have children and resources, so it goes through
    // the full destroy sequence.
    if (callProc(hwnd, WM_CREATE, 0, csParam) == -1) {
        DestroyWindow(hwnd);
        return nullptr;
    }
    if (findWindow(hwnd) == nullptr) {
        return nullptr;
    }
    // Comes after WM_CREATE so that the procedure can choose the pixel format first; the native
    // window is created with whatever format the record then holds.
    if (!child && !realise(hwnd, findWindow(hwnd)->pixelFormat)) {
        DestroyWindow(hwnd);
        return nullptr;
    }
    if ((style & WS_VISIBLE) != 0) {
        // The flag is taken off and put back by ShowWindow, so a window created visible takes the
        // same path as one shown later: native show, invalidation, then WM_SIZE.
        findWindow(hwnd)->style &= ~WS_VISIBLE;
        ShowWindow(hwnd, SW_SHOW);
    } else if (child) {
        // A child created hidden learns its size now. A hidden top-level window gets its WM_SIZE
        // at its first show.
        sendSize(hwnd, SIZE_RESTORED);
    }
    // The WM_SIZE handler may have destroyed the window, in which case the caller must not receive
    // a dead handle.
    return findWindow(hwnd) != nullptr ? hwnd : nullptr;
}

BOOL DestroyWindow(HWND hwnd) {
    WindowRecord* w = findWindow(hwnd);
    // Stops re-entry: a WM_DESTROY handler that calls DestroyWindow on its own window gets FALSE
    // and does not start a second round.
    if (w == nullptr || w->destroying) {
        return FALSE;
    }
    const bool top = w->parent == nullptr;
    std::vector<HWND> tree;
    collectTree(hwnd, &tree);
    // The whole tree is marked before any message goes out, so a handler cannot start a separate
    // destroy of a descendant, and DispatchMessageA drops further messages for these windows.
    for (HWND h : tree) {
        findWindow(h)->destroying = true;
    }
    if (top && w->realised && state().backend != nullptr) {
        state().backend->showNative(hwnd, SW_HIDE);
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
    auto& s = state();
    // Contexts end with their top-level window. Destroying a child matches none of them, because a
    // context records the top-level handle even when it was made from a child's device context.
    for (auto it = s.contexts.begin(); it != s.contexts.end();) {
        if (it->second.top == hwnd) {
            if (s.current == it->first) {
                s.current = nullptr;
            }
            it = s.contexts.erase(it);
        } else {
            ++it;
        }
    }
    // Read now because the record is about to be erased, and read afresh because the handlers
    // above have run since the first check.
    WindowRecord* topRecord = findWindow(hwnd);
    const bool realised = top && topRecord != nullptr && topRecord->realised;
    // Children go first, so each still finds its parent's record to detach from.
    for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
        eraseWindowRecord(*it);
    }
    // The native window goes last, so it still exists while the handlers release what they hold.
    if (realised && s.backend != nullptr) {
        s.backend->destroyNative(hwnd);
    }
    return TRUE;
}

BOOL IsWindow(HWND hwnd) {
    return findWindow(hwnd) != nullptr ? TRUE : FALSE;
}

HWND GetParent(HWND hwnd) {
    WindowRecord* w = findWindow(hwnd);
    return w == nullptr ? nullptr : w->parent;
}

LRESULT DefWindowProcA(HWND hwnd, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
        case WM_DROPFILES:
            // Windows that do not handle drops themselves pass them to the program's handler.
            deliverDroppedFiles(hwnd, reinterpret_cast<HDROP>(wParam));
            return 0;
        // Anything but 0 lets creation go on. A procedure that handles this message itself has to
        // return non-zero too, or CreateWindowExA fails.
        case WM_NCCREATE:
            return TRUE;
        // Closing destroys by default. A window that wants to ask first handles WM_CLOSE and does
        // not pass it on here.
        case WM_CLOSE:
            DestroyWindow(hwnd);
            return 0;
        case WM_PAINT: {
            // Validates, like an empty BeginPaint/EndPaint pair.
            WindowRecord* w = findWindow(hwnd);
            if (w != nullptr) {
                // If the flag stayed set, PeekMessageA would report WM_PAINT for this window again
                // and again.
                w->invalid = false;
            }
            return 0;
        }
        default:
            return 0;
    }
}

// GWLP_USERDATA is the only index supported. A result of 0 can mean a failure or a previous value
// of 0.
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

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
    WindowRecord* w = findWindow(hwnd);
    if (w == nullptr) {
        return FALSE;
    }
    // The record is updated before WM_SIZE is sent, so a handler that calls GetClientRect or moves
    // its children already sees the new size. Negative sizes become 0.
    w->x = x;
    w->y = y;
    w->width = std::max(0, width);
    w->height = std::max(0, height);
    // A child has no native window of its own, so only a realised top-level window is passed to
    // the backend.
    if (w->parent == nullptr && w->realised && state().backend != nullptr) {
        state().backend->resizeNative(hwnd, w->width, w->height);
    }
    if (repaint) {
        invalidateTree(hwnd);
    }
    // Sent even when only the position changed, so handlers have to cope with an unchanged size.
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
    // A minimised window reports an empty client area while its record keeps the real size.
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

// Returns whether the window was visible before, not whether the call worked, so FALSE is normal
// for a first show.
BOOL ShowWindow(HWND hwnd, int command) {
    WindowRecord* w = findWindow(hwnd);
    if (w == nullptr) {
        return FALSE;
    }
    const BOOL wasVisible = (w->style & WS_VISIBLE) != 0 ? TRUE : FALSE;
    const bool top = w->parent == nullptr;
    // The first command other than SW_HIDE counts as the first show, even a minimising one. It
    // happens once per window and brings the initial paint and WM_SIZE.
    const bool firstShow = command != SW_HIDE && !w->shownOnce;
    if (command == SW_HIDE) {
        w->style &= ~WS_VISIBLE;
    } else {
        w->style |= WS_VISIBLE;
        w->shownOnce = true;
    }
    // Reduces the commands to five native ones; both minimise commands become SW_MINIMIZE, and
    // those not listed become SW_SHOW.
    if (top && w->realised && state().backend != nullptr) {
        int native = SW_SHOW;
        switch (command) {
            case SW_HIDE:
                native = SW_HIDE;
                break;
            case SW_SHOWMINIMIZED:
            case SW_MINIMIZE:
                native = SW_MINIMIZE;
                break;
            case SW_MAXIMIZE:
                native = SW_MAXIMIZE;
                break;
            case SW_RESTORE:
                native = SW_RESTORE;
                break;
            default:
                native = SW_SHOW;
                break;
        }
        state().backend->showNative(hwnd, native);
    }
    w = findWindow(hwnd);
    if (w != nullptr && firstShow) {
        invalidateTree(hwnd);
        sendSize(hwnd, SIZE_RESTORED);
    }
    return wasVisible;
}

// Every ancestor has to be visible as well: a child with WS_VISIBLE inside a hidden parent gives
// FALSE.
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

// Sends WM_PAINT at once without going through the queue, parents before children, so that
// children paint over their parent.
BOOL UpdateWindow(HWND hwnd) {
    std::vector<HWND> tree;
    collectTree(hwnd, &tree);
    if (tree.empty()) {
        return FALSE;
    }
    for (HWND h : tree) {
        // Looked up per step, because an earlier paint handler may have destroyed or already
        // validated this window.
        WindowRecord* w = findWindow(h);
        if (w != nullptr && w->invalid) {
            callProc(h, WM_PAINT, 0, 0);
        }
    }
    return TRUE;
}

// The whole window is marked whatever rectangle is given, and children are left alone. Several
// calls before the next paint result in one WM_PAINT.
BOOL InvalidateRect(HWND hwnd, const RECT*, BOOL) {
    WindowRecord* w = findWindow(hwnd);
    if (w == nullptr) {
        return FALSE;
    }
    w->invalid = true;
    return TRUE;
}

BOOL SetWindowTextA(HWND hwnd, const char* text) {
    WindowRecord* w = findWindow(hwnd);
    if (w == nullptr) {
        return FALSE;
    }
    // The title is kept even before the native window exists, since realise passes it on at
    // creation.
    w->title = text != nullptr ? text : "";
    if (w->parent == nullptr && w->realised && state().backend != nullptr) {
        state().backend->setNativeTitle(hwnd, w->title);
    }
    return TRUE;
}

int GetWindowTextA(HWND hwnd, char* buffer, int size) {
    WindowRecord* w = findWindow(hwnd);
    if (w == nullptr || buffer == nullptr || size <= 0) {
        return 0;
    }
    // The size includes the terminator: the title "Editor" with size 4 copies "Edi" and returns 3.
    const int n = std::min<int>(size - 1, static_cast<int>(w->title.size()));
    std::memcpy(buffer, w->title.data(), static_cast<std::size_t>(n));
    buffer[n] = '\0';
    return n;
}

BOOL AdjustWindowRectEx(RECT* rect, DWORD, BOOL menu, DWORD) {
    if (rect == nullptr) {
        return FALSE;
    }
    if (menu) {
        // The inverse of clientSize: a wanted area from 0 to 600 gets a top above 0 by the strip
        // height, and taking the strip off the outer height gives 600 again.
        rect->top -= kMenuStripHeight;
    }
    return TRUE;
}

// --- messages ---

BOOL PeekMessageA(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeMessage) {
    auto& s = state();
    // Finds the oldest matching message and copies it out; without PM_REMOVE it stays queued. It
    // runs a second time after the backend has been polled, since polling may post new input.
    auto take = [&]() -> bool {
        auto it = std::find_if(s.queue.begin(), s.queue.end(), [&](const MSG& m) {
            return messageMatches(m.hwnd, m.message, hwnd, filterMin, filterMax);
        });
        if (it == s.queue.end()) {
            return false;
        }
        *msg = *it;
        if ((removeMessage & PM_REMOVE) != 0) {
            s.queue.erase(it);
        }
        return true;
    };
    if (msg == nullptr) {
        return FALSE;
    }
    if (take()) {
        return TRUE;
    }
    // The backend is polled only when nothing queued matches, so messages already waiting are
    // handed out before new native events are gathered.
    if (s.backend != nullptr) {
        s.backend->pollEvents();
        if (take()) {
            return TRUE;
        }
    }
    // The window filter is passed as null on purpose, so a loop that watches a single window still
    // sees WM_QUIT. A message range that leaves WM_QUIT out does hold it back.
    if (s.quitPending && messageMatches(nullptr, WM_QUIT, nullptr, filterMin, filterMax)) {
        *msg = MSG{};
        msg->message = WM_QUIT;
        // Widening through a signed type keeps the sign, so an exit code of -1 can be read back as
        // -1.
        msg->wParam = static_cast<WPARAM>(static_cast<std::intptr_t>(s.quitCode));
        msg->time = static_cast<DWORD>(tickCountMs());
        if ((removeMessage & PM_REMOVE) != 0) {
            s.quitPending = false;
        }
        return TRUE;
    }
    // Painting comes last: only when nothing else is waiting.
    for (auto& [h, w] : s.windows) {
        if (w->invalid && IsWindowVisible(h) &&
            messageMatches(h, WM_PAINT, hwnd, filterMin, filterMax)) {
            *msg = MSG{};
            msg->hwnd = h;
            msg->message = WM_PAINT;
            msg->time = static_cast<DWORD>(tickCountMs());
            return TRUE;
        }
    }
    return FALSE;
}

BOOL TranslateMessage(const MSG* msg) {
    // Characters arrive from the native layer as WM_CHAR already; nothing is synthesised here.
    if (msg == nullptr) {
        return FALSE;
    }
    return msg->message == WM_KEYDOWN || msg->message == WM_KEYUP ||
                   msg->message == WM_SYSKEYDOWN || msg->message == WM_SYSKEYUP
               ? TRUE
               : FALSE;
}

// Messages without a window return 0 here, so the loop has to handle those itself. Windows being
// destroyed get nothing from the queue, while SendMessageA still reaches them.
LRESULT DispatchMessageA(const MSG* msg) {
    if (msg == nullptr || msg->hwnd == nullptr) {
        return 0;
    }
    WindowRecord* w = findWindow(msg->hwnd);
    if (w == nullptr || w->destroying) {
        return 0;
    }
    // Stored before the procedure runs, so that GetKeyState inside the handler answers for the
    // moment the key was posted. The range also takes in WM_CHAR, which lies between the key
    // messages.
    if (msg->message >= WM_KEYDOWN && msg->message <= WM_SYSKEYUP) {
        setDispatchedKeyModifiers(msg->lPrivate);
    }
    return callProc(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

LRESULT SendMessageA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (findWindow(hwnd) == nullptr) {
        return 0;
    }
    return callProc(hwnd, message, wParam, lParam);
}

// A null hwnd is accepted and queues a message for the thread, which PeekMessageA returns only
// when called without a window filter.
BOOL PostMessageA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (hwnd != nullptr && findWindow(hwnd) == nullptr) {
        return FALSE;
    }
    MSG m;
    m.hwnd = hwnd;
    m.message = message;
    m.wParam = wParam;
    m.lParam = lParam;
    m.time = static_cast<DWORD>(tickCountMs());
    state().queue.push_back(m);
    return TRUE;
}

void postKeyMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, unsigned modifiers) {
    if (PostMessageA(hwnd, message, wParam, lParam) == TRUE) {
        // The message just posted is the last in the queue, so nothing may be posted between the
        // two steps. The check for TRUE matters: after a failed post, back() would be another
        // message or an empty queue.
        state().queue.back().lPrivate = modifiers;
    }
}

// Only sets the flag; windows stay open and the loop goes on until it fetches WM_QUIT. A second
// call before then replaces the exit code.
void PostQuitMessage(int exitCode) {
    state().quitPending = true;
    state().quitCode = exitCode;
}

// --- painting ---

HDC BeginPaint(HWND hwnd, PAINTSTRUCT* paint) {
    WindowRecord* w = findWindow(hwnd);
    if (w == nullptr) {
        return nullptr;
    }
    // Cleared at the start and not in EndPaint, so an InvalidateRect during painting survives and
    // leads to another WM_PAINT.
    w->invalid = false;
    // The texts belong to one paint pass. DrawTextA adds to the list, which would grow with each
    // repaint if it were not emptied here.
    w->texts.clear();
    if (paint != nullptr) {
        paint->hdc = w->dc;
        paint->fErase = TRUE;
        GetClientRect(hwnd, &paint->rcPaint);
    }
    return w->dc;
}

BOOL EndPaint(HWND hwnd, const PAINTSTRUCT*) {
    return findWindow(hwnd) != nullptr ? TRUE : FALSE;
}

// Records the text, rectangle and format with the window and draws nothing itself. A negative
// length means the text ends at its terminator; otherwise exactly that many characters are taken.
// The result is 1 for success, not a text height.
int DrawTextA(HDC dc, const char* text, int length, RECT* rect, UINT format) {
    WindowRecord* w = findWindow(WindowFromDC(dc));
    if (w == nullptr || text == nullptr || rect == nullptr) {
        return 0;
    }
    std::string s = length < 0 ? std::string(text) : std::string(text, std::size_t(length));
    w->texts.push_back(PaintedText{s, *rect, format});
    return 1;
}

// --- device context, pixel format, GL context ---

HDC GetDC(HWND hwnd) {
    WindowRecord* w = findWindow(hwnd);
    return w == nullptr ? nullptr : w->dc;
}

// GetDC reserves nothing, so there is nothing to free; the result only says whether the handle
// belongs to this window.
int ReleaseDC(HWND hwnd, HDC dc) {
    WindowRecord* w = findWindow(hwnd);
    return w != nullptr && w->dc == dc ? 1 : 0;
}

// Reverses dcOf and then checks that the window is alive, so a device context kept after
// DestroyWindow gives null and the functions built on this one fail cleanly.
HWND WindowFromDC(HDC dc) {
    HWND hwnd = reinterpret_cast<HWND>(reinterpret_cast<std::uintptr_t>(dc));
    return findWindow(hwnd) != nullptr ? hwnd : nullptr;
}

int ChoosePixelFormat(HDC dc, const PIXELFORMATDESCRIPTOR* request) {
    if (WindowFromDC(dc) == nullptr || request == nullptr || state().backend == nullptr) {
        return 0;
    }
    return state().backend->choosePixelFormat(*request);
}

BOOL SetPixelFormat(HDC dc, int format, const PIXELFORMATDESCRIPTOR*) {
    HWND hwnd = WindowFromDC(dc);
    if (hwnd == nullptr || format <= 0 || state().backend == nullptr) {
        return FALSE;
    }
    // Filled only to learn whether the backend knows this format number; its contents are not
    // used.
    PIXELFORMATDESCRIPTOR probe;
    if (!state().backend->describePixelFormat(format, &probe)) {
        return FALSE;
    }
    // Every window of one top-level window draws into its native window's single framebuffer.
    return realise(topLevelOf(hwnd), format) ? TRUE : FALSE;
}

// The format lives on the top-level window, so a child's device context reports the format shared
// by the whole tree.
int GetPixelFormat(HDC dc) {
    WindowRecord* top = findWindow(topLevelOf(WindowFromDC(dc)));
    return top == nullptr ? 0 : top->pixelFormat;
}

int DescribePixelFormat(HDC dc, int format, UINT size, PIXELFORMATDESCRIPTOR* out) {
    if (WindowFromDC(dc) == nullptr || state().backend == nullptr) {
        return 0;
    }
    PIXELFORMATDESCRIPTOR pfd;
    if (!state().backend->describePixelFormat(format, &pfd)) {
        return 0;
    }
    // A buffer declared too small is left untouched, yet the call still returns 1, which here only
    // means that the format exists.
    if (out != nullptr && size >= sizeof(PIXELFORMATDESCRIPTOR)) {
        *out = pfd;
    }
    return 1;
}

HGLRC wglCreateContext(HDC dc) {
    HWND top = topLevelOf(WindowFromDC(dc));
    WindowRecord* t = findWindow(top);
    // A pixel format has to be set first, as that is what creates the native window with a format
    // to draw in.
    if (t == nullptr || t->pixelFormat == 0 || !t->realised) {
        return nullptr;
    }
    HGLRC rc = newHandle<HGLRC>();
    state().contexts.emplace(rc, ContextRecord{top});
    return rc;
}

BOOL wglMakeCurrent(HDC dc, HGLRC context) {
    auto& s = state();
    if (context == nullptr) {
        if (s.backend != nullptr) {
            s.backend->makeCurrent(nullptr);
        }
        s.current = nullptr;
        return TRUE;
    }
    auto it = s.contexts.find(context);
    // Any window in the same top-level tree will do, not just the one the context was created
    // from, since they share one framebuffer.
    if (it == s.contexts.end() || topLevelOf(WindowFromDC(dc)) != it->second.top) {
        return FALSE;
    }
    // When the backend refuses, the previously current context stays recorded as current.
    if (s.backend != nullptr && !s.backend->makeCurrent(it->second.top)) {
        return FALSE;
    }
    s.current = context;
    return TRUE;
}

BOOL wglDeleteContext(HGLRC context) {
    auto& s = state();
    auto it = s.contexts.find(context);
    if (it == s.contexts.end()) {
        return FALSE;
    }
    // A current context is released in the backend before its record goes, so wglGetCurrentContext
    // never returns a deleted handle.
    if (s.current == context) {
        if (s.backend != nullptr) {
            s.backend->makeCurrent(nullptr);
        }
        s.current = nullptr;
    }
    s.contexts.erase(it);
    return TRUE;
}

HGLRC wglGetCurrentContext() {
    return state().current;
}

// Works on the top-level window, so swapping through a child's device context presents the whole
// native window. Without a backend it succeeds and does nothing.
BOOL SwapBuffers(HDC dc) {
    HWND top = topLevelOf(WindowFromDC(dc));
    WindowRecord* t = findWindow(top);
    if (t == nullptr || !t->realised || t->pixelFormat == 0) {
        return FALSE;
    }
    if (state().backend != nullptr) {
        state().backend->swapBuffers(top);
    }
    return TRUE;
}

int loadGLEntryPoints() {
    return state().backend != nullptr ? state().backend->loadGLEntryPoints() : -1;
}

// --- resources, message boxes, debug output, counters ---

HICON LoadIconA(HINSTANCE, const char* name) {
    // Icons are identified by their resource number; the backend maps them to images.
    return reinterpret_cast<HICON>(reinterpret_cast<std::uintptr_t>(name));
}

// The pointer value itself is the handle and is never read through, so integer resource
// identifiers passed as pointers are fine.
HCURSOR LoadCursorA(HINSTANCE, const char* name) {
    return reinterpret_cast<HCURSOR>(reinterpret_cast<std::uintptr_t>(name));
}

int MessageBoxA(HWND owner, const char* text, const char* caption, UINT type) {
    const std::string t = text != nullptr ? text : "";
    const std::string c = caption != nullptr ? caption : "Error";
    // Written before the backend is asked, so the text is on record even when no box can be shown.
    std::fprintf(stderr, "%s: %s\n", c.c_str(), t.c_str());
    std::fflush(stderr);
    if (state().backend == nullptr) {
        return IDOK;
    }
    return state().backend->messageBox(topLevelOf(owner), t, c, type);
}

void OutputDebugStringA(const char* text) {
    if (text != nullptr) {
        std::fputs(text, stderr);
        std::fflush(stderr);
    }
}

BOOL QueryPerformanceFrequency(std::int64_t* frequency) {
    if (frequency == nullptr) {
        return FALSE;
    }
    // Frequency and counter choose their clock by the same test. Values read before and after a
    // change of backend must not be combined.
    Backend* b = state().backend;
    if (b != nullptr) {
        return b->queryFrequency(frequency) ? TRUE : FALSE;
    }
    return steadyFrequency(frequency) ? TRUE : FALSE;
}

BOOL QueryPerformanceCounter(std::int64_t* counter) {
    if (counter == nullptr) {
        return FALSE;
    }
    Backend* b = state().backend;
    if (b != nullptr) {
        return b->queryCounter(counter) ? TRUE : FALSE;
    }
    return steadyCounter(counter) ? TRUE : FALSE;
}

void destroyAllWindows() {
    // The handles are gathered first, because DestroyWindow erases from the map being walked.
    // Children go with their top-level window, and a handle that an earlier handler already
    // destroyed is simply refused.
    std::vector<HWND> tops;
    for (const auto& [h, w] : state().windows) {
        if (w->parent == nullptr) {
            tops.push_back(h);
        }
    }
    for (HWND h : tops) {
        DestroyWindow(h);
    }
}

HINSTANCE currentModule() {
    // Only the address counts: it is not null and stays the same for the whole run.
    static int module = 0;
    return reinterpret_cast<HINSTANCE>(&module);
}

}  // namespace platform
