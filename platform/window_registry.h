// The layer's own records of classes and windows, shared by the operations and the backends.
// Records are looked up by handle on every use, because any call into a window procedure may
// destroy windows.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/click_tracker.h"
#include "platform/win_types.h"

namespace platform {

struct WindowClassRecord {
    std::string name;
    UINT style = 0;
    WNDPROC proc = nullptr;
    HINSTANCE instance = nullptr;
    HBRUSH background = nullptr;
    const char* menuName = nullptr;  // integer resource id or null
    HICON icon = nullptr;            // large and small class icons (resource numbers)
    HICON iconSmall = nullptr;
};

struct PaintedText {
    std::string text;
    RECT rect;
    UINT format = 0;
};

struct WindowRecord {
    HWND handle = nullptr;
    WindowClassRecord cls;
    DWORD style = 0;
    DWORD exStyle = 0;
    std::string title;
    HWND parent = nullptr;
    std::vector<HWND> children;  // in creation order; the last one is on top
    // Top-level: position and outer size. Child: place in the parent's client area.
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool hasMenu = false;
    HMENU menu = nullptr;
    LONG_PTR userData = 0;
    bool visible = false;
    bool shownOnce = false;
    bool minimized = false;
    bool maximized = false;
    bool invalid = false;
    bool destroying = false;
    // Top-level only.
    bool realised = false;
    int pixelFormat = 0;
    ClickTracker clicks;
    unsigned buttons = 0;  // MK_* bits of the buttons held
    // What DrawTextA put into this window at the last paint.
    std::vector<PaintedText> texts;
    HDC dc = nullptr;
};

WindowRecord* findWindow(HWND hwnd);
// The top-level window a window belongs to (itself for a top-level window).
HWND topLevelOf(HWND hwnd);
// The client rectangle's size.
void clientSize(const WindowRecord& w, int* width, int* height);
// A fresh handle from the layer's one counter, for records that are not windows (dialogs,
// dropped file sets), so that no two live objects ever share a handle value.
std::uintptr_t newHandleValue();
// PostMessageA for a key message, with the modifier state GetKeyState reports while the
// message is dispatched.
void postKeyMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, unsigned modifiers);
// Set by DispatchMessageA from a key message's modifiers (native_input.cpp keeps them).
void setDispatchedKeyModifiers(unsigned modifiers);
// Milliseconds of the layer's clock, for message times and double clicks.
std::int64_t tickCountMs();

}  // namespace platform
