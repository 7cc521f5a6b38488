// Message dispatch of the window framework, with synthetic messages.
#include "app/c_window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/win_application.h"
#include "platform/fake_backend.h"
#include "platform/window_api.h"

namespace velmora {

using namespace platform;

namespace {

// One recorded handler call. Arguments that a handler does not log stay 0, so comparing whole
// calls also checks which handler ran and how often.
struct Call {
    std::string name;
    long a = 0;
    long b = 0;
    long c = 0;
    bool operator==(const Call&) const = default;
};

// Records the handler calls that the window procedure makes. The handlers with a result return 5,
// a value the tests never expect from SendMessageA, so a result passed through by mistake would
// show.
class Probe : public cWindow {
public:
    std::vector<Call> calls;
    LRESULT onSize(int w, int h) override { return log("onSize", w, h), 5; }
    LRESULT onMinimize(int w, int h) override { return log("onMinimize", w, h), 5; }
    LRESULT onMaximize(int w, int h) override { return log("onMaximize", w, h), 5; }
    LRESULT onRestore(int w, int h) override { return log("onRestore", w, h), 5; }
    LRESULT onCommand(int id) override { return log("onCommand", id), 5; }
    void onMouseMove(int x, int y, UINT k) override { log("onMouseMove", x, y, k); }
    void onLButtonDown(int x, int y, UINT k) override { log("onLButtonDown", x, y, k); }
    void onLButtonUp(int x, int y, UINT k) override { log("onLButtonUp", x, y, k); }
    void onLButtonDblClk(int x, int y, UINT k) override { log("onLButtonDblClk", x, y, k); }
    void onRButtonDown(int x, int y, UINT k) override { log("onRButtonDown", x, y, k); }
    void onRButtonUp(int x, int y, UINT k) override { log("onRButtonUp", x, y, k); }
    void onRButtonDblClk(int x, int y, UINT k) override { log("onRButtonDblClk", x, y, k); }
    void onMButtonDown(int x, int y, UINT k) override { log("onMButtonDown", x, y, k); }
    void onMButtonUp(int x, int y, UINT k) override { log("onMButtonUp", x, y, k); }
    void onMButtonDblClk(int x, int y, UINT k) override { log("onMButtonDblClk", x, y, k); }
    void onMouseWheel(short d, UINT k, LPARAM l) override {
        log("onMouseWheel", d, k, static_cast<long>(l));
    }
    void onKeyDown(UINT key, WPARAM, LPARAM) override { log("onKeyDown", key); }
    void onKeyUp(UINT key, WPARAM, LPARAM) override { log("onKeyUp", key); }

private:
    void log(const char* n, long a = 0, long b = 0, long c = 0) {
        calls.push_back(Call{n, a, b, c});
    }
};

// Stands in for the application and answers with a result that the test chooses. Its entries are
// named "app" to tell them from the probe's.
class CommandApp : public winApplication {
public:
    std::vector<Call> commands;
    int result = 1;
    int onCommand(int id, WPARAM w, LPARAM l) override {
        commands.push_back(Call{"app", id, static_cast<long>(w), static_cast<long>(l)});
        return result;
    }
};

// Gives each test a real window of the framework, bound to probe through the last argument of
// CreateWindowExA, with staticWindowProc as the code under test.
class CWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Windows refuses a class name registered twice, so every test begins with a reset window
        // system.
        resetWindowSystem();
        WNDCLASSA cls;
        cls.lpfnWndProc = staticWindowProc;
        cls.lpszClassName = "ProbeClass";
        ASSERT_NE(RegisterClassA(&cls), 0);
        hwnd = CreateWindowExA(0, "ProbeClass", "", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                               &probe);
        ASSERT_NE(hwnd, nullptr);
        // Forgets any handler calls made during creation, so the tests see only their own
        // messages.
        probe.calls.clear();
    }
    // Runs before the fixture's members are destroyed, so probe, app and backend still exist
    // during the reset.
    void TearDown() override { resetWindowSystem(); }
    FakeBackend backend;
    CommandApp app;
    Probe probe;
    HWND hwnd = nullptr;
};

TEST_F(CWindowTest, CreationBindsTheObject) {
    EXPECT_EQ(probe.hwnd, hwnd);
    EXPECT_EQ(GetWindowLongPtrA(hwnd, GWLP_USERDATA), reinterpret_cast<LONG_PTR>(&probe));
}

TEST_F(CWindowTest, SizeKindsGoToTheirHandlersAndReturnZero) {
    struct Row {
        WPARAM kind;
        const char* handler;
    };
    // The two kinds without a handler of their own fall to onSize.
    const Row rows[] = {{SIZE_RESTORED, "onRestore"},
                        {SIZE_MINIMIZED, "onMinimize"},
                        {SIZE_MAXIMIZED, "onMaximize"},
                        {SIZE_MAXSHOW, "onSize"},
                        {SIZE_MAXHIDE, "onSize"}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.handler);
        probe.calls.clear();
        // A width of 40000 read as a signed word would arrive as -25536. The result must be 0
        // although the handlers return 5.
        EXPECT_EQ(SendMessageA(hwnd, WM_SIZE, r.kind, MAKELPARAM(40000, 300)), 0);
        EXPECT_EQ(probe.calls, std::vector<Call>{(Call{r.handler, 40000, 300})});
    }
}

TEST_F(CWindowTest, MouseMessagesDecodeUnsignedWordsAndMaskTheKeyState) {
    // Both words have their top bit set: read as signed they would be -1 and -32768 instead of
    // 65535 and 32768.
    const LPARAM far = MAKELPARAM(0xFFFF, 0x8000);
    struct Row {
        UINT message;
        const char* handler;
    };
    const Row rows[] = {
        {WM_MOUSEMOVE, "onMouseMove"},         {WM_LBUTTONDOWN, "onLButtonDown"},
        {WM_LBUTTONUP, "onLButtonUp"},         {WM_LBUTTONDBLCLK, "onLButtonDblClk"},
        {WM_RBUTTONDOWN, "onRButtonDown"},     {WM_RBUTTONUP, "onRButtonUp"},
        {WM_RBUTTONDBLCLK, "onRButtonDblClk"}, {WM_MBUTTONDOWN, "onMButtonDown"},
        {WM_MBUTTONUP, "onMButtonUp"},         {WM_MBUTTONDBLCLK, "onMButtonDblClk"}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.handler);
        probe.calls.clear();
        EXPECT_EQ(SendMessageA(hwnd, r.message, 0xFFFF, far), 0);
        // Of the key state 0xFFFF only the low seven bits may arrive. The parentheses keep the
        // commas inside the braces from splitting the macro's arguments.
        EXPECT_EQ(probe.calls, std::vector<Call>{(Call{r.handler, 65535, 32768, 0x7f})});
    }
}

TEST_F(CWindowTest, WheelDeltaIsSignedAndExtraMouseMessagesAreConsumed) {
    const WPARAM forward = MAKEWPARAM(MK_LBUTTON, 120);
    // The delta sits in the high word, where -120 is stored as 65416; the handler must get -120
    // back, with only the low word as key state.
    const WPARAM backward = MAKEWPARAM(MK_SHIFT, static_cast<WORD>(-120));
    EXPECT_EQ(SendMessageA(hwnd, WM_MOUSEWHEEL, forward, 77), 0);
    EXPECT_EQ(SendMessageA(hwnd, WM_MOUSEWHEEL, backward, 78), 0);
    EXPECT_EQ(probe.calls, (std::vector<Call>{{"onMouseWheel", 120, MK_LBUTTON, 77},
                                              {"onMouseWheel", -120, MK_SHIFT, 78}}));
    probe.calls.clear();
    // Covers the three X button messages and the horizontal wheel, which must return 0 without
    // reaching a handler.
    for (UINT m = WM_XBUTTONDOWN; m <= WM_MOUSEHWHEEL; ++m) {
        EXPECT_EQ(SendMessageA(hwnd, m, 0x10000, 0), 0);
    }
    EXPECT_TRUE(probe.calls.empty());
}

TEST_F(CWindowTest, KeyCodesAbove255GoToTheDefaultProcedure) {
    // 255 is the last code that reaches a handler and 256 the first that does not, tried for both
    // key down and key up.
    SendMessageA(hwnd, WM_KEYDOWN, 'A', 1);
    SendMessageA(hwnd, WM_KEYUP, 255, 1);
    SendMessageA(hwnd, WM_KEYDOWN, 256, 1);
    SendMessageA(hwnd, WM_KEYUP, 0x1000, 1);
    EXPECT_EQ(probe.calls, (std::vector<Call>{{"onKeyDown", 'A'}, {"onKeyUp", 255}}));
}

TEST_F(CWindowTest, CommandsGoToTheApplicationWithTheirResultSignExtended) {
    // Widening the int without its sign would give 4294967291 in a 64-bit result.
    app.result = -5;
    // The value is 65536 + 32774 = 98310: the application gets the low word as the id and the
    // whole value beside it.
    const WPARAM w = MAKEWPARAM(32774, 1);
    EXPECT_EQ(SendMessageA(hwnd, WM_COMMAND, w, 9), -5);
    EXPECT_EQ(app.commands, std::vector<Call>{(Call{"app", 32774, static_cast<long>(w), 9})});
    EXPECT_TRUE(probe.calls.empty());  // never the window's own onCommand
}

TEST_F(CWindowTest, UnboundWindowsAndForeignObjectsGetTheDefaultProcedure) {
    // A window whose slot is empty: as for messages before WM_NCCREATE.
    SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
    SendMessageA(hwnd, WM_KEYDOWN, 'A', 1);
    // An object bound to another window.
    SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&probe));
    // The slot still points to the probe, but the probe now names another window, so the message
    // must not reach it.
    probe.hwnd = reinterpret_cast<HWND>(0x1);
    SendMessageA(hwnd, WM_KEYDOWN, 'A', 1);
    EXPECT_TRUE(probe.calls.empty());
    // The default procedure handles WM_CLOSE by destroying the window.
    SendMessageA(hwnd, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(hwnd));
    // Destroying a probe unbinds the window it names, so the made-up handle is taken out first.
    probe.hwnd = nullptr;
}

TEST_F(CWindowTest, DeletingTheObjectUnbindsItsWindow) {
    // On the heap, so that the object can go while its window lives on.
    auto* other = new Probe();
    HWND h =
        CreateWindowExA(0, "ProbeClass", "", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, other);
    delete other;
    EXPECT_EQ(GetWindowLongPtrA(h, GWLP_USERDATA), 0);
    // The window procedure still runs for this window, and must manage without the deleted object.
    EXPECT_EQ(SendMessageA(h, WM_KEYDOWN, 'A', 1), 0);
    DestroyWindow(h);
}

}  // namespace

}  // namespace velmora
