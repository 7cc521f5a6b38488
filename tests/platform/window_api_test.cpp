// Window records and the message queue, against the scripted backend.
#include "platform/window_api.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/fake_backend.h"

using namespace platform;

namespace {

// One call of the window procedure, in the order received.
struct Seen {
    HWND hwnd;
    UINT message;
    WPARAM w;
    LPARAM l;
};

// A window procedure is a plain function and cannot reach the fixture, so these globals connect
// the two. A null g_seen turns recording off.
std::vector<Seen>* g_seen = nullptr;
// What the procedure answers to WM_CREATE; -1 makes the creation fail.
LRESULT g_createResult = 0;
void* g_createParam = nullptr;

// Records before it handles anything, so a creation that is about to fail still leaves its
// messages behind. The long parameter is read as a CREATESTRUCTA only for the two creation
// messages, where it points to one.
LRESULT recordingProc(HWND hwnd, UINT message, WPARAM w, LPARAM l) {
    if (g_seen != nullptr) {
        g_seen->push_back(Seen{hwnd, message, w, l});
    }
    if (message == WM_NCCREATE || message == WM_CREATE) {
        g_createParam = reinterpret_cast<const CREATESTRUCTA*>(l)->lpCreateParams;
    }
    if (message == WM_CREATE) {
        return g_createResult;
    }
    // WM_NCCREATE also ends up here, so the default procedure decides whether creation goes on;
    // for WM_PAINT it does the validating.
    return DefWindowProcA(hwnd, message, w, l);
}

class WindowApiTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Windows, classes and the queue live outside the fixture, so they are reset before and
        // after each test to keep one from affecting the next.
        resetWindowSystem();
        g_seen = &seen;
        g_createResult = 0;
        WNDCLASSEXA frame;
        frame.lpfnWndProc = recordingProc;
        frame.lpszClassName = "Frame";
        // A menu given as a resource number in place of a name. It is what makes "Frame" windows
        // lose a strip of their client area.
        frame.lpszMenuName = MAKEINTRESOURCEA(109);
        ASSERT_NE(RegisterClassExA(&frame), 0);
        WNDCLASSA child;
        child.lpfnWndProc = recordingProc;
        child.lpszClassName = "Child";
        ASSERT_NE(RegisterClassA(&child), 0);
    }
    void TearDown() override {
        // Cleared first, so that a message sent during the reset is not recorded and no pointer to
        // the fixture's vector outlives it.
        g_seen = nullptr;
        resetWindowSystem();
    }
    std::vector<UINT> messagesFor(HWND h) const {
        std::vector<UINT> out;
        for (const Seen& s : seen) {
            if (s.hwnd == h) {
                out.push_back(s.message);
            }
        }
        return out;
    }
    // Members are constructed before SetUp runs, so the backend exists before the first window is
    // created.
    FakeBackend backend;
    std::vector<Seen> seen;
};

TEST_F(WindowApiTest, CreationDeliversNcCreateThenCreateWithTheParameter) {
    int param = 0;
    HWND h = CreateWindowExA(0, "Frame", "Velmora", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                             CW_USEDEFAULT, 800, 619, nullptr, nullptr, nullptr, &param);
    ASSERT_NE(h, nullptr);
    ASSERT_GE(seen.size(), 2U);
    EXPECT_EQ(seen[0].message, WM_NCCREATE);
    EXPECT_EQ(seen[1].message, WM_CREATE);
    EXPECT_EQ(g_createParam, &param);
    EXPECT_EQ(RegisterClassA(nullptr), 0);
    char title[32];
    // The returned length leaves out the terminator: 7 for "Velmora".
    EXPECT_EQ(GetWindowTextA(h, title, sizeof title), 7);
    EXPECT_STREQ(title, "Velmora");
    // The class menu reserves the strip: the client area is the window minus the strip.
    RECT rc;
    ASSERT_TRUE(GetClientRect(h, &rc));
    EXPECT_EQ(rc.right, 800);
    EXPECT_EQ(rc.bottom, 619 - kMenuStripHeight);
    // The reverse calculation: from a wanted client height of 600 to the outer height, with TRUE
    // saying that there is a menu.
    RECT outer{0, 0, 800, 600};
    AdjustWindowRectEx(&outer, WS_OVERLAPPEDWINDOW, TRUE, WS_EX_APPWINDOW);
    EXPECT_EQ(outer.bottom - outer.top, 600 + kMenuStripHeight);
}

TEST_F(WindowApiTest, CreateFailsWhenCreateReturnsMinusOneAndTheWindowIsDestroyed) {
    g_createResult = -1;
    HWND h = CreateWindowExA(0, "Frame", "", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(h, nullptr);
    ASSERT_FALSE(seen.empty());
    // The caller gets only null, so the handle of the failed window has to come from the recorded
    // messages.
    const HWND failed = seen[0].hwnd;
    EXPECT_FALSE(IsWindow(failed));
    EXPECT_EQ(messagesFor(failed),
              (std::vector<UINT>{WM_NCCREATE, WM_CREATE, WM_DESTROY, WM_NCDESTROY}));
    EXPECT_EQ(
        CreateWindowExA(0, "NoSuchClass", "", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr),
        nullptr);
}

TEST_F(WindowApiTest, UserDataSlotStartsAtZero) {
    HWND h = CreateWindowExA(0, "Frame", "", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(GetWindowLongPtrA(h, GWLP_USERDATA), 0);
    // The setter returns the previous value, hence 0 and not 42.
    EXPECT_EQ(SetWindowLongPtrA(h, GWLP_USERDATA, 42), 0);
    EXPECT_EQ(GetWindowLongPtrA(h, GWLP_USERDATA), 42);
}

TEST_F(WindowApiTest, DestroyReachesTheParentBeforeTheChildAndDropsTheirMessages) {
    HWND top =
        CreateWindowExA(0, "Frame", "", 0, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
    HWND child = CreateWindowExA(0, "Child", "", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, top, nullptr,
                                 nullptr, nullptr);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(GetParent(child), top);
    // Left in the queue on purpose: destroying the window has to discard it, which the empty queue
    // below confirms.
    PostMessageA(child, WM_USER, 0, 0);
    seen.clear();
    ASSERT_TRUE(DestroyWindow(top));
    std::vector<std::pair<HWND, UINT>> order;
    for (const Seen& s : seen) {
        order.emplace_back(s.hwnd, s.message);
    }
    // The parent's two messages enclose the child's: the parent hears WM_DESTROY while its child
    // still exists, and WM_NCDESTROY once the child is gone.
    EXPECT_EQ(
        order,
        (std::vector<std::pair<HWND, UINT>>{
            {top, WM_DESTROY}, {child, WM_DESTROY}, {child, WM_NCDESTROY}, {top, WM_NCDESTROY}}));
    EXPECT_FALSE(IsWindow(top));
    EXPECT_FALSE(IsWindow(child));
    // The backend is told of the top-level window only; the child goes with it and gets no call of
    // its own.
    EXPECT_EQ(backend.destroyed, std::vector<HWND>{top});
    MSG m;
    EXPECT_FALSE(PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE));
    // A message for a destroyed window is never delivered.
    m.hwnd = child;
    m.message = WM_USER;
    seen.clear();
    EXPECT_EQ(DispatchMessageA(&m), 0);
    EXPECT_TRUE(seen.empty());
}

TEST_F(WindowApiTest, QueueKeepsOrderAndQuitComesAfterPostedMessages) {
    HWND h = CreateWindowExA(0, "Frame", "", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    // Posted first but delivered last: the quit waits until the ordinary messages have been taken.
    PostQuitMessage(7);
    PostMessageA(h, WM_USER, 1, 2);
    PostMessageA(h, WM_USER + 1, 3, 4);
    MSG m;
    ASSERT_TRUE(PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(m.message, WM_USER);
    EXPECT_EQ(m.wParam, 1U);
    // PM_NOREMOVE leaves the message queued, so the next call returns the same one.
    ASSERT_TRUE(PeekMessageA(&m, nullptr, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(m.message, WM_USER + 1);
    ASSERT_TRUE(PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(m.message, WM_USER + 1);
    ASSERT_TRUE(PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(m.message, WM_QUIT);
    EXPECT_EQ(m.wParam, 7U);
    // The quit is reported once and does not stay behind in the queue.
    EXPECT_FALSE(PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE));
    seen.clear();
    m.hwnd = h;
    m.message = WM_USER + 5;
    DispatchMessageA(&m);
    EXPECT_EQ(messagesFor(h), std::vector<UINT>{WM_USER + 5});
}

TEST_F(WindowApiTest, FirstShowSizesAndPaintsOnlyWhenTheQueueIsEmpty) {
    HWND h = CreateWindowExA(0, "Frame", "", 0, 0, 0, 200, 119, nullptr, nullptr, nullptr, nullptr);
    seen.clear();
    // Showing calls the procedure directly, so WM_SIZE is recorded without any message being
    // fetched.
    ShowWindow(h, SW_SHOWDEFAULT);
    ASSERT_EQ(messagesFor(h), std::vector<UINT>{WM_SIZE});
    EXPECT_EQ(seen[0].w, SIZE_RESTORED);
    EXPECT_EQ(LOWORD(seen[0].l), 200);
    // The menu strip takes 19 of the 119 rows, which leaves a client height of 100; the low word
    // holds the width.
    EXPECT_EQ(HIWORD(seen[0].l), 100);
    // Posted after the window became due for painting, yet fetched first, because WM_PAINT is
    // produced only when nothing else is waiting.
    PostMessageA(h, WM_USER, 0, 0);
    MSG m;
    ASSERT_TRUE(PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(m.message, WM_USER);
    ASSERT_TRUE(PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(m.message, WM_PAINT);
    // The default procedure validates; the paint then stops coming.
    DispatchMessageA(&m);
    EXPECT_FALSE(PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(WindowApiTest, PixelFormatRealisesTheTopLevelWindowAndContextsFollowIt) {
    HWND top =
        CreateWindowExA(0, "Frame", "", 0, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
    HWND child =
        CreateWindowExA(0, "Child", "", WS_CHILD, 0, 0, 10, 10, top, nullptr, nullptr, nullptr);
    HDC dc = GetDC(child);
    EXPECT_EQ(GetDC(child), dc);  // one device context for the window's life
    EXPECT_EQ(WindowFromDC(dc), child);
    // The top-level window was realised plainly at creation: a later format is refused.
    PIXELFORMATDESCRIPTOR pfd;
    pfd.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    pfd.cColorBits = 32;
    pfd.cDepthBits = 32;
    pfd.cStencilBits = 32;
    // Choosing a format still works; it is setting it that fails. Without a format no context can
    // be created, and swapping fails too.
    const int format = ChoosePixelFormat(dc, &pfd);
    ASSERT_EQ(format, 1);
    EXPECT_FALSE(SetPixelFormat(dc, format, &pfd));
    EXPECT_EQ(wglCreateContext(dc), nullptr);
    EXPECT_FALSE(SwapBuffers(dc));
}

TEST_F(WindowApiTest, MessageBoxAlwaysWritesToStderrAndGoesToTheOwnersTopLevelWindow) {
    HWND top =
        CreateWindowExA(0, "Frame", "", 0, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
    HWND child =
        CreateWindowExA(0, "Child", "", WS_CHILD, 0, 0, 10, 10, top, nullptr, nullptr, nullptr);
    ::testing::internal::CaptureStderr();
    // The owner is a child window, but the backend has to receive the top-level window above it.
    EXPECT_EQ(MessageBoxA(child, "Failed to create view window", "Error", MB_ICONERROR), IDOK);
    MessageBoxA(nullptr, "standalone", "Error", MB_ICONERROR);
    const std::string err = ::testing::internal::GetCapturedStderr();
    // Each box writes its caption, a colon and its text as one line, even though the backend also
    // shows it.
    EXPECT_EQ(err, "Error: Failed to create view window\nError: standalone\n");
    ASSERT_EQ(backend.boxes.size(), 2U);
    EXPECT_EQ(backend.boxes[0].ownerTop, top);
    EXPECT_EQ(backend.boxes[0].type, MB_ICONERROR);
    EXPECT_EQ(backend.boxes[1].ownerTop, nullptr);
}

}  // namespace
