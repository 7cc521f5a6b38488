// Native events of a top-level window, as a backend reports them, turned into queued window
// messages. Coordinates are pixels of the native window (origin top-left, menu strip included).
// Mouse events inside a child's rectangle go to the child in its own coordinates, the rest of
// the client area to the top-level window; events over the menu strip go nowhere.
#pragma once

#include "platform/win_types.h"

namespace platform {

enum class MouseButton { left, right, middle, x1, x2 };

// Modifier bits a backend passes along with input.
constexpr unsigned kModShift = 1;
constexpr unsigned kModControl = 2;
constexpr unsigned kModAlt = 4;

void nativeMouseMove(HWND top, double x, double y, unsigned modifiers);
void nativeMouseButton(HWND top, MouseButton button, bool pressed, double x, double y,
                       unsigned modifiers);
// Wheel offsets in notches: positive `dy` is away from the user, positive `dx` to the right.
void nativeScroll(HWND top, double dx, double dy, double x, double y, unsigned modifiers);
// `virtualKey` is the Win32 key code; `scanCode` the native one.
void nativeKey(HWND top, UINT virtualKey, int scanCode, bool pressed, bool repeat,
               unsigned modifiers);
void nativeChar(HWND top, unsigned codePoint);
// New outer size of the native window (menu strip included).
void nativeResize(HWND top, int width, int height);
void nativeIconify(HWND top, bool iconified);
void nativeMaximize(HWND top, bool maximized);
void nativeMove(HWND top, int x, int y);
// The close box or the window manager asked the window to close.
void nativeClose(HWND top);
// The native window's contents were lost and need repainting.
void nativeExpose(HWND top);

}  // namespace platform
