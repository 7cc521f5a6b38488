// Native events become queued messages with Win32 packing: mouse positions as unsigned 16-bit
// words relative to the receiving window, the key state in the word parameter, wheel notches
// as multiples of 120 in the high word.
#include "platform/native_input.h"

#include <cmath>

#include "platform/window_api.h"
#include "platform/window_registry.h"

namespace platform {

namespace {

WPARAM buttonBit(MouseButton b) {
    switch (b) {
        case MouseButton::left:
            return MK_LBUTTON;
        case MouseButton::right:
            return MK_RBUTTON;
        case MouseButton::middle:
            return MK_MBUTTON;
        case MouseButton::x1:
            return MK_XBUTTON1;
        case MouseButton::x2:
            return MK_XBUTTON2;
    }
    return 0;
}

// The held buttons are kept on the top-level record, so they stay the same when the pointer
// crosses from one child to another.
WPARAM keyState(const WindowRecord& top, unsigned modifiers) {
    WPARAM k = top.buttons;
    if ((modifiers & kModShift) != 0) {
        k |= MK_SHIFT;
    }
    if ((modifiers & kModControl) != 0) {
        k |= MK_CONTROL;
    }
    return k;
}

struct Target {
    HWND hwnd = nullptr;
    int x = 0;
    int y = 0;
};

// The window under a point of the native window: the topmost visible child whose rectangle
// holds it, else the top-level window's client area; nothing over the menu strip.
Target hitTest(const WindowRecord& top, double wx, double wy) {
    // floor, not a plain cast: -0.5 must become -1 and count as outside, where a cast would give 0
    // and count as inside.
    const int x = static_cast<int>(std::floor(wx));
    int y = static_cast<int>(std::floor(wy));
    if (top.hasMenu) {
        y -= kMenuStripHeight;
    }
    int cw = 0;
    int ch = 0;
    clientSize(top, &cw, &ch);
    if (x < 0 || y < 0 || x >= cw || y >= ch) {
        return {};
    }
    // Children are walked from the back of the list, which holds the topmost one.
    for (auto it = top.children.rbegin(); it != top.children.rend(); ++it) {
        const WindowRecord* c = findWindow(*it);
        if (c == nullptr || (c->style & WS_VISIBLE) == 0) {
            continue;
        }
        // The right and bottom edges are excluded, so children that touch never both claim a
        // point. For a child at (10, 20), the client point (15, 26) gives (5, 6).
        if (x >= c->x && x < c->x + c->width && y >= c->y && y < c->y + c->height) {
            return Target{c->handle, x - c->x, y - c->y};
        }
    }
    return Target{top.handle, x, y};
}

// Masking keeps the low 16 bits of a negative value: -5 is packed as 0xFFFB, which a receiver
// reads back by treating the word as signed.
LPARAM packPoint(int x, int y) {
    return MAKELPARAM(static_cast<WORD>(x & 0xffff), static_cast<WORD>(y & 0xffff));
}

UINT buttonMessage(MouseButton b, bool pressed, bool doubleClick) {
    UINT base = WM_LBUTTONDOWN;
    switch (b) {
        case MouseButton::left:
            base = WM_LBUTTONDOWN;
            break;
        case MouseButton::right:
            base = WM_RBUTTONDOWN;
            break;
        case MouseButton::middle:
            base = WM_MBUTTONDOWN;
            break;
        case MouseButton::x1:
        case MouseButton::x2:
            base = WM_XBUTTONDOWN;
            break;
    }
    if (!pressed) {
        // Win32 numbers each button's messages in a row as down, up, double click, so the offsets
        // 1 and 2 hold for all of these bases.
        return base + 1;
    }
    return doubleClick ? base + 2 : base;
}

// The gate for the native events below: an unknown handle, a child window or a window being
// destroyed gives null, and the event is dropped.
WindowRecord* liveTop(HWND top) {
    WindowRecord* t = findWindow(top);
    if (t == nullptr || t->parent != nullptr || t->destroying) {
        return nullptr;
    }
    return t;
}

}  // namespace

void nativeMouseMove(HWND top, double x, double y, unsigned modifiers) {
    WindowRecord* t = liveTop(top);
    if (t == nullptr) {
        return;
    }
    const Target target = hitTest(*t, x, y);
    // Over the menu strip or outside the client area there is no target, and the move is not
    // posted.
    if (target.hwnd != nullptr) {
        PostMessageA(target.hwnd, WM_MOUSEMOVE, keyState(*t, modifiers),
                     packPoint(target.x, target.y));
    }
}

void nativeMouseButton(HWND top, MouseButton button, bool pressed, double x, double y,
                       unsigned modifiers) {
    WindowRecord* t = liveTop(top);
    if (t == nullptr) {
        return;
    }
    // The button state is updated before the hit test, so a release over the menu strip or outside
    // the client area still clears its bit, though no message is posted for it.
    if (pressed) {
        t->buttons |= buttonBit(button);
    } else {
        t->buttons &= ~buttonBit(button);
    }
    const Target target = hitTest(*t, x, y);
    if (target.hwnd == nullptr) {
        return;
    }
    bool doubleClick = false;
    if (pressed) {
        const WindowRecord* w = findWindow(target.hwnd);
        const bool wantsDouble = w != nullptr && (w->cls.style & CS_DBLCLKS) != 0;
        // The press is recorded even when the window class does not ask for double clicks; the
        // class style only decides which message goes out.
        const bool isDouble = t->clicks.press(target.hwnd, static_cast<int>(button), target.x,
                                              target.y, tickCountMs());
        doubleClick = wantsDouble && isDouble;
    }
    WPARAM w = keyState(*t, modifiers);
    if (button == MouseButton::x1 || button == MouseButton::x2) {
        // The high word tells the two extra buttons apart, since they share one message. Pressing
        // x2 with Shift held gives 0x20044: 2 in the high word, MK_XBUTTON2 (0x40) and MK_SHIFT
        // (0x04) in the low word.
        w |= static_cast<WPARAM>(button == MouseButton::x1 ? 1 : 2) << 16;
    }
    PostMessageA(target.hwnd, buttonMessage(button, pressed, doubleClick), w,
                 packPoint(target.x, target.y));
}

void nativeScroll(HWND top, double dx, double dy, double x, double y, unsigned modifiers) {
    WindowRecord* t = liveTop(top);
    if (t == nullptr) {
        return;
    }
    const Target target = hitTest(*t, x, y);
    if (target.hwnd == nullptr) {
        return;
    }
    // The long parameter carries the pointer in screen coordinates.
    const LPARAM screen = packPoint(t->x + static_cast<int>(x), t->y + static_cast<int>(y));
    const WPARAM keys = keyState(*t, modifiers);
    auto post = [&](UINT message, double notches) {
        // Half a notch gives 60. A movement of 0.004 notches rounds to 0 and is dropped, and the
        // remainder is not carried over to the next event.
        const long delta = std::lround(notches * WHEEL_DELTA);
        if (delta == 0) {
            return;
        }
        // The delta must fit a signed 16-bit word; without the clamp a very large scroll could
        // change its sign. One notch back is -120, sent as 0xFF88 in the high word.
        const short clamped =
            static_cast<short>(delta > 32767 ? 32767 : (delta < -32768 ? -32768 : delta));
        PostMessageA(target.hwnd, message, MAKEWPARAM(LOWORD(keys), static_cast<WORD>(clamped)),
                     screen);
    };
    // Both axes may post for one event, the vertical one first.
    post(WM_MOUSEWHEEL, dy);
    post(WM_MOUSEHWHEEL, dx);
}

namespace {

unsigned& keyModifiers() {
    static unsigned modifiers = 0;
    return modifiers;
}

}  // namespace

// Reports the state stored at the last dispatched key message, not the live keyboard. Only Shift,
// Control and Alt are known; for other keys `bit` stays 0 and so does the result. A held key sets
// the top bit, which makes the short negative.
short GetKeyState(int virtualKey) {
    unsigned bit = 0;
    if (virtualKey == static_cast<int>(VK_SHIFT))
        bit = kModShift;
    else if (virtualKey == static_cast<int>(VK_CONTROL))
        bit = kModControl;
    else if (virtualKey == static_cast<int>(VK_MENU))
        bit = kModAlt;
    return (keyModifiers() & bit) != 0 ? static_cast<short>(0x8000) : short{0};
}

void setDispatchedKeyModifiers(unsigned modifiers) {
    keyModifiers() = modifiers;
}

void nativeKey(HWND top, UINT virtualKey, int scanCode, bool pressed, bool repeat,
               unsigned modifiers) {
    WindowRecord* t = liveTop(top);
    if (t == nullptr) {
        return;
    }
    // Keys go to the top-level window, which holds the keyboard focus; with Alt held they are
    // system keys, as the menu's access keys expect.
    const bool system = (modifiers & kModAlt) != 0 || virtualKey == VK_MENU;
    // Alt itself counts as a system key even when the modifiers no longer include it, as can
    // happen at its release.
    UINT message = pressed ? WM_KEYDOWN : WM_KEYUP;
    if (system) {
        message = pressed ? WM_SYSKEYDOWN : WM_SYSKEYUP;
    }
    // Win32 layout: repeat count 1 in the low word, scan code in bits 16 to 23, Alt held in bit
    // 29, key down before in bit 30, release in bit 31. Releasing scan code 0x1E without Alt gives
    // 0xC01E0001.
    LPARAM l = 1 | (static_cast<LPARAM>(scanCode & 0xff) << 16);
    if ((modifiers & kModAlt) != 0) {
        l |= LPARAM{1} << 29;
    }
    if (!pressed || repeat) {
        l |= LPARAM{1} << 30;
    }
    if (!pressed) {
        l |= LPARAM{1} << 31;
    }
    postKeyMessage(top, message, virtualKey, l, modifiers);
}

void nativeChar(HWND top, unsigned codePoint) {
    if (liveTop(top) != nullptr) {
        PostMessageA(top, WM_CHAR, codePoint, 1);
    }
}

void nativeResize(HWND top, int width, int height) {
    WindowRecord* t = liveTop(top);
    // Sizes reported while the window is minimized, or without any area, are ignored, so the
    // record keeps its last real size for the restore.
    if (t == nullptr || t->minimized || width <= 0 || height <= 0) {
        return;
    }
    if (t->width == width && t->height == height) {
        return;
    }
    // The new size is stored before clientSize is called, so that WM_SIZE carries the client area
    // that results from it.
    t->width = width;
    t->height = height;
    t->invalid = true;
    int cw = 0;
    int ch = 0;
    clientSize(*t, &cw, &ch);
    PostMessageA(top, WM_SIZE, t->maximized ? SIZE_MAXIMIZED : SIZE_RESTORED, packPoint(cw, ch));
}

void nativeIconify(HWND top, bool iconified) {
    WindowRecord* t = liveTop(top);
    // A repeated report of the same state posts nothing.
    if (t == nullptr || t->minimized == iconified) {
        return;
    }
    t->minimized = iconified;
    if (iconified) {
        PostMessageA(top, WM_SIZE, SIZE_MINIMIZED, 0);
        return;
    }
    // Coming back needs a repaint and a WM_SIZE with the real client size, because minimizing
    // announced a size of 0.
    t->invalid = true;
    int cw = 0;
    int ch = 0;
    clientSize(*t, &cw, &ch);
    PostMessageA(top, WM_SIZE, t->maximized ? SIZE_MAXIMIZED : SIZE_RESTORED, packPoint(cw, ch));
}

void nativeMaximize(HWND top, bool maximized) {
    WindowRecord* t = liveTop(top);
    if (t == nullptr || t->maximized == maximized) {
        return;
    }
    t->maximized = maximized;
    int cw = 0;
    int ch = 0;
    clientSize(*t, &cw, &ch);
    PostMessageA(top, WM_SIZE, maximized ? SIZE_MAXIMIZED : SIZE_RESTORED, packPoint(cw, ch));
}

// Posts no message; the stored position is what nativeScroll adds to get screen coordinates.
void nativeMove(HWND top, int x, int y) {
    WindowRecord* t = liveTop(top);
    if (t != nullptr) {
        t->x = x;
        t->y = y;
    }
}

// Only asks: the window stays until its procedure has handled WM_CLOSE.
void nativeClose(HWND top) {
    if (liveTop(top) != nullptr) {
        PostMessageA(top, WM_CLOSE, 0, 0);
    }
}

void nativeExpose(HWND top) {
    WindowRecord* t = liveTop(top);
    if (t != nullptr) {
        InvalidateRect(top, nullptr, FALSE);
    }
}

}  // namespace platform
