// Native events turned into messages: which window receives them and how they are packed.
#include "platform/native_input.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/fake_backend.h"
#include "platform/window_api.h"

using namespace platform;

namespace {

LRESULT plainProc(HWND hwnd, UINT message, WPARAM w, LPARAM l) {
    return DefWindowProcA(hwnd, message, w, l);
}

class NativeInputTest : public ::testing::Test {
protected:
    // The frame must exist before the view, which is its child. Adding the strip's height to the
    // window leaves a client area of 800 by 600. Draining at the end throws away the messages
    // caused by creation, so tests count only their own.
    void SetUp() override {
        resetWindowSystem();
        WNDCLASSEXA frame;
        frame.lpfnWndProc = plainProc;
        frame.lpszClassName = "Frame";
        frame.lpszMenuName = MAKEINTRESOURCEA(109);
        RegisterClassExA(&frame);
        WNDCLASSA view;
        // Only the view's class asks for double clicks; the frame's does not, which the button
        // test relies on.
        view.style = CS_DBLCLKS;
        view.lpfnWndProc = plainProc;
        view.lpszClassName = "View";
        RegisterClassA(&view);
        top = CreateWindowExA(0, "Frame", "", 0, 0, 0, 800, 600 + kMenuStripHeight, nullptr,
                              nullptr, nullptr, nullptr);
        // The view covers the client area's left half.
        view_ = CreateWindowExA(0, "View", "", WS_CHILD | WS_VISIBLE, 0, 0, 400, 600, top, nullptr,
                                nullptr, nullptr);
        drain();
    }
    void TearDown() override { resetWindowSystem(); }
    // Empties the queue and returns what was in it, except paint messages. In Win32 a paint
    // message keeps coming back until the window has been painted, so it is dispatched here, and
    // leaving it out keeps the expected counts exact. Other messages are returned without being
    // dispatched.
    std::vector<MSG> drain() {
        std::vector<MSG> out;
        MSG m;
        while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
            if (m.message == WM_PAINT) {
                DispatchMessageA(&m);
                continue;
            }
            out.push_back(m);
        }
        return out;
    }
    FakeBackend backend;
    HWND top = nullptr;
    HWND view_ = nullptr;
};

// Native positions are measured from the top of the whole window, so the strip's height is taken
// off: s + 45.7 becomes 45.7 and is cut to 45. Positions in the strip or outside the window give
// no message at all.
TEST_F(NativeInputTest, MouseGoesToTheWindowUnderThePointerInItsOwnCoordinates) {
    const int s = kMenuStripHeight;
    struct Row {
        const char* name;
        double x, y;
        HWND expected;
        int ex, ey;
    };
    const Row rows[] = {
        {"view, top-left corner", 0, s, view_, 0, 0},
        {"view, inside", 123, s + 45.7, view_, 123, 45},
        {"frame client, right of the view", 500, s + 10, top, 500, 10},
        {"menu strip", 100, 5, nullptr, 0, 0},
        {"outside the window", 900, 50, nullptr, 0, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        nativeMouseMove(top, r.x, r.y, 0);
        const std::vector<MSG> got = drain();
        if (r.expected == nullptr) {
            EXPECT_TRUE(got.empty());
            continue;
        }
        ASSERT_EQ(got.size(), 1U);
        EXPECT_EQ(got[0].hwnd, r.expected);
        EXPECT_EQ(got[0].message, WM_MOUSEMOVE);
        EXPECT_EQ(LOWORD(got[0].lParam), r.ex);
        EXPECT_EQ(HIWORD(got[0].lParam), r.ey);
    }
}

TEST_F(NativeInputTest, ButtonsCarryTheKeyStateAndDoubleClicksNeedTheClassStyle) {
    const double y = kMenuStripHeight + 10;
    nativeMouseButton(top, MouseButton::left, true, 10, y, kModShift);
    // The fake counter runs in microseconds. The next press is soon after the first but with
    // another button, so it is no double click.
    backend.counter += 100000;  // 0.1 s later
    nativeMouseButton(top, MouseButton::right, true, 10, y, kModControl);
    nativeMouseButton(top, MouseButton::right, false, 10, y, 0);
    nativeMouseButton(top, MouseButton::left, false, 10, y, 0);
    std::vector<MSG> got = drain();
    ASSERT_EQ(got.size(), 4U);
    EXPECT_EQ(got[0].message, WM_LBUTTONDOWN);
    // Shift comes from the modifiers passed with this event, while held buttons are remembered
    // from one event to the next. The button just pressed is already included.
    EXPECT_EQ(got[0].wParam, MK_LBUTTON | MK_SHIFT);
    EXPECT_EQ(got[1].message, WM_RBUTTONDOWN);
    EXPECT_EQ(got[1].wParam, MK_LBUTTON | MK_RBUTTON | MK_CONTROL);
    EXPECT_EQ(got[2].message, WM_RBUTTONUP);
    // On release the right button is no longer counted, so only the left one, still held, remains.
    EXPECT_EQ(got[2].wParam, MK_LBUTTON);
    EXPECT_EQ(got[3].message, WM_LBUTTONUP);

    // Two quick left clicks in the view: the second press is a double click; the same on the
    // frame (no CS_DBLCLKS) stays two presses; a slow second click is a press.
    struct Row {
        const char* name;
        double x;
        std::int64_t gapMicros;
        UINT second;
    };
    const Row rows[] = {
        {"view, quick", 50, 200000, WM_LBUTTONDBLCLK},
        {"view, slow", 50, 600000, WM_LBUTTONDOWN},
        {"frame, quick", 600, 200000, WM_LBUTTONDOWN},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Two seconds pass between rows; otherwise the first press could pair with the last click
        // before it and become a double click itself.
        backend.counter += 2000000;
        nativeMouseButton(top, MouseButton::left, true, r.x, y, 0);
        nativeMouseButton(top, MouseButton::left, false, r.x, y, 0);
        backend.counter += r.gapMicros;
        // The second click lands one pixel away, which still counts as the same place.
        nativeMouseButton(top, MouseButton::left, true, r.x + 1, y, 0);
        nativeMouseButton(top, MouseButton::left, false, r.x + 1, y, 0);
        got = drain();
        ASSERT_EQ(got.size(), 4U);
        EXPECT_EQ(got[0].message, WM_LBUTTONDOWN);
        // Messages come as press, release, press, release, so index 2 is the second press.
        EXPECT_EQ(got[2].message, r.second);
    }
}

// Two notches in one event give one message: -2 * 120 = -240. Sideways scrolling uses its own
// message, and the low word of wParam carries the key state.
TEST_F(NativeInputTest, WheelNotchesAre120WithTheirSign) {
    const double y = kMenuStripHeight + 10;
    nativeScroll(top, 0, 1, 20, y, 0);
    nativeScroll(top, 0, -2, 20, y, kModControl);
    nativeScroll(top, 1, 0, 20, y, 0);
    const std::vector<MSG> got = drain();
    ASSERT_EQ(got.size(), 3U);
    EXPECT_EQ(got[0].hwnd, view_);
    EXPECT_EQ(got[0].message, WM_MOUSEWHEEL);
    EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(got[0].wParam), 120);
    EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(got[1].wParam), -240);
    EXPECT_EQ(LOWORD(got[1].wParam), MK_CONTROL);
    EXPECT_EQ(got[2].message, WM_MOUSEHWHEEL);
}

// The mouse-free events go to the frame itself, not to its child view. In lParam the low word is
// the repeat count and the scan code starts at bit 16, so scan code 38 gives 1 + 38 * 65536 =
// 2490369. Bit 30 says that the key was already down and bit 31 that it is being released.
TEST_F(NativeInputTest, KeysGoToTheTopLevelWindowAndAltMakesThemSystemKeys) {
    nativeKey(top, 'A', 38, true, false, 0);
    nativeKey(top, 'A', 38, true, true, 0);
    nativeKey(top, 'A', 38, false, false, 0);
    nativeKey(top, 'F', 41, true, false, kModAlt);
    const std::vector<MSG> got = drain();
    ASSERT_EQ(got.size(), 4U);
    EXPECT_EQ(got[0].hwnd, top);
    EXPECT_EQ(got[0].message, WM_KEYDOWN);
    EXPECT_EQ(got[0].wParam, WPARAM{'A'});
    EXPECT_EQ(got[0].lParam, 1 | (38 << 16));
    EXPECT_NE(got[1].lParam & (LPARAM{1} << 30), 0);  // repeat: key was down
    EXPECT_EQ(got[2].message, WM_KEYUP);
    EXPECT_NE(got[2].lParam & (LPARAM{1} << 31), 0);
    EXPECT_EQ(got[3].message, WM_SYSKEYDOWN);
}

// Ctrl+S pressed and let go before the program looks at its queue: while the S is handled,
// Ctrl still reads as held, as it was when S went down.
TEST_F(NativeInputTest, KeyStateIsTheOneOfTheMessageBeingHandled) {
    nativeKey(top, VK_CONTROL, 37, true, false, 0);
    nativeKey(top, 'S', 39, true, false, kModControl);
    nativeKey(top, 'S', 39, false, false, kModControl);
    nativeKey(top, VK_CONTROL, 37, false, false, kModControl);
    nativeKey(top, 'S', 39, true, false, 0);
    std::vector<bool> controlAtS;
    // drain() has removed all five messages before the first is dispatched. The key state must
    // therefore follow the message being dispatched, not the latest native event or the last one
    // removed.
    for (const MSG& m : drain()) {
        DispatchMessageA(&m);
        if (m.message == WM_KEYDOWN && m.wParam == 'S') {
            // GetKeyState sets the top bit for a held key, which makes its result negative.
            controlAtS.push_back(GetKeyState(static_cast<int>(VK_CONTROL)) < 0);
        }
    }
    EXPECT_EQ(controlAtS, (std::vector<bool>{true, false}));
}

TEST_F(NativeInputTest, ResizeMinimiseMaximiseAndCloseBecomeMessages) {
    nativeResize(top, 1000, 700 + kMenuStripHeight);
    nativeIconify(top, true);
    nativeResize(top, 1000, 700 + kMenuStripHeight);  // ignored while minimised
    nativeIconify(top, false);
    nativeMaximize(top, true);
    nativeClose(top);
    const std::vector<MSG> got = drain();
    // Six native events give five messages, since the resize while minimised is swallowed.
    ASSERT_EQ(got.size(), 5U);
    EXPECT_EQ(got[0].message, WM_SIZE);
    EXPECT_EQ(got[0].wParam, SIZE_RESTORED);
    EXPECT_EQ(got[0].lParam, MAKELPARAM(1000, 700));
    EXPECT_EQ(got[1].wParam, SIZE_MINIMIZED);
    // A minimised window reports a size of zero; restoring it reports 1000 by 700 again.
    EXPECT_EQ(got[1].lParam, 0);
    EXPECT_EQ(got[2].wParam, SIZE_RESTORED);
    EXPECT_EQ(got[2].lParam, MAKELPARAM(1000, 700));
    EXPECT_EQ(got[3].wParam, SIZE_MAXIMIZED);
    EXPECT_EQ(got[4].message, WM_CLOSE);
    // The default procedure closes by destroying the window.
    DispatchMessageA(&got[4]);
    EXPECT_FALSE(IsWindow(top));
    // Destroying the frame destroys its child view too.
    EXPECT_FALSE(IsWindow(view_));
}

}  // namespace
