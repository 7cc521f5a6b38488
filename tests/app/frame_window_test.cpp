// The tool's frame and view windows run through the entry point on the scripted backend:
// the view fills the client area and follows size changes, teardown reaches the frame first,
// and no message reaches a deleted view object.
#include "app/frame_window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/mesh_application.h"
#include "app/mesh_frame_window.h"
#include "app/mesh_view_window.h"
#include "app/win_main.h"
#include "platform/fake_backend.h"
#include "platform/native_input.h"
#include "platform/window_api.h"

namespace velmora {

using namespace platform;

namespace {

// Global because the view writes its last entry from its destructor, and the tests read the log
// after the object is gone. SetUp clears both globals, so no test sees another's entries.
std::vector<std::string> g_log;
bool g_viewDeleted = false;

class ProbeView : public meshViewWindow {
public:
    ~ProbeView() override {
        // A derived destructor runs before its bases' destructors, so this sees the context as it
        // was when deletion began.
        g_log.push_back(renderContext != nullptr ? "view deleted, context held" : "view deleted");
        g_viewDeleted = true;
    }
    LRESULT windowProc(UINT message, WPARAM w, LPARAM l) override {
        if (message == WM_DESTROY) {
            // The teardown test expects this entry to be absent: its presence would mean the
            // message still reached the view object.
            g_log.push_back("view WM_DESTROY");
        }
        return meshViewWindow::windowProc(message, w, l);
    }
    LRESULT onCommand(int id) override {
        commands.push_back(id);
        return 0;
    }
    std::vector<int> commands;
};

class ProbeFrame : public meshFrameWindow {
public:
    using meshFrameWindow::meshFrameWindow;
    // Stores the probe in the frame's own member, which is what makes the cast in view() valid.
    // Creating only when the member is null keeps repeated calls from replacing, and leaking, the
    // first view.
    ViewWindow* createViewWindow() override {
        if (viewWindow == nullptr) {
            viewWindow = new ProbeView();
        }
        return viewWindow;
    }
    LRESULT onDestroy(UINT m, WPARAM w, LPARAM l) override {
        // Logged before the base handler, so a deletion done by that handler appears after it in
        // the log.
        g_log.push_back("frame WM_DESTROY");
        return meshFrameWindow::onDestroy(m, w, l);
    }
};

class ProbeApp : public meshApplication {
public:
    FrameWindow* createFrameWindow(HINSTANCE module) override {
        if (frameWindow == nullptr) {
            frameWindow = new ProbeFrame(module);
        }
        return frameWindow;
    }
};

class FrameWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetWindowSystem();
        g_log.clear();
        g_viewDeleted = false;
    }
    void TearDown() override { resetWindowSystem(); }
    // Usable only while the view exists: after the close `viewWindow` is null, and after a failed
    // creation too.
    ProbeView* view() { return static_cast<ProbeView*>(app.frameWindow->viewWindow); }
    void expectViewSize(int w, int h) {
        RECT r;
        ASSERT_TRUE(GetWindowRect(view()->hwnd, &r));
        EXPECT_EQ(r.left, 0);
        EXPECT_EQ(r.top, 0);
        EXPECT_EQ(r.right, w);
        EXPECT_EQ(r.bottom, h);
        EXPECT_EQ(view()->viewWidth, w);
        EXPECT_EQ(view()->viewHeight, h);
    }
    // Declared before `app`, so the backend is constructed first and destroyed last, and outlives
    // the application that runs on it.
    FakeBackend backend;
    ProbeApp app;
};

TEST_F(FrameWindowTest, ViewFillsTheClientAreaFollowsSizeChangesAndGoesFirstOnClose) {
    HWND top = nullptr;
    // Each queued callback belongs to one poll of the message loop. A change made at the end of
    // one is therefore checked at the start of the next, once the loop has handled the resulting
    // messages.
    backend.onNextPoll([&] {
        top = app.frameWindow->hwnd;
        RECT client;
        GetClientRect(top, &client);
        EXPECT_EQ(client.right, 800);
        EXPECT_EQ(client.bottom, 600);
        expectViewSize(800, 600);
        // The native window also holds the menu strip, so it is taller than the 600 of the client
        // area; the resize below adds the strip for the same reason, to leave the view 700.
        EXPECT_EQ(backend.natives[top].height, 600 + kMenuStripHeight);
        EXPECT_EQ(backend.natives[top].title, "Velmora");
        EXPECT_EQ(backend.natives[top].format, 1);
        EXPECT_NE(view()->renderContext, nullptr);
        EXPECT_EQ(wglGetCurrentContext(), view()->renderContext);
        EXPECT_EQ(backend.current, top);
        nativeResize(top, 1000, 700 + kMenuStripHeight);
    });
    backend.onNextPoll([&] {
        expectViewSize(1000, 700);
        nativeIconify(top, true);
    });
    backend.onNextPoll([&] {
        // Iconifying shrinks the view to nothing, and restoring must bring back 1000 x 700, not
        // the initial 800 x 600.
        expectViewSize(0, 0);
        nativeIconify(top, false);
    });
    backend.onNextPoll([&] {
        expectViewSize(1000, 700);
        // Commands other than the application's own go to the view; the result is 1.
        EXPECT_EQ(SendMessageA(top, WM_COMMAND, 32774, 0), 1);
        // The probe returned 0 for this command, so the 1 above does not come from the view.
        EXPECT_EQ(view()->commands, std::vector<int>{32774});
    });
    // Idle iterations render (after the pending paints).
    for (int i = 0; i < 4; ++i) {
        backend.onNextPoll([] {});
    }
    backend.onNextPoll([&] { nativeClose(top); });
    EXPECT_EQ(WinMain(currentModule(), nullptr, "", SW_SHOWDEFAULT), 0);
    EXPECT_GT(backend.swaps, 0);
    EXPECT_FALSE(IsWindow(top));
    EXPECT_EQ(app.frameWindow->viewWindow, nullptr);
    // The frame first; the view object is deleted with its context still held (so its GL
    // objects can go first), and its window's WM_DESTROY no longer reaches it.
    EXPECT_EQ(g_log, (std::vector<std::string>{"frame WM_DESTROY", "view deleted, context held"}));
    EXPECT_EQ(wglGetCurrentContext(), nullptr);
    EXPECT_EQ(backend.current, nullptr);
    // One native window is destroyed although the view had a window handle as well.
    EXPECT_EQ(backend.destroyed, std::vector<HWND>{top});
}

TEST_F(FrameWindowTest, MissingPixelFormatFailsTheViewAndThenTheFrame) {
    backend.failPixelFormat = true;
    ::testing::internal::CaptureStderr();
    // The failure shows in the messages and boxes, not in the exit status, which is still 0.
    EXPECT_EQ(WinMain(currentModule(), nullptr, "", SW_SHOWDEFAULT), 0);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, "Error: Failed to create view window\nError: Failed to create frame window\n");
    ASSERT_EQ(backend.boxes.size(), 2U);
    // The frame object outlives its window and keeps the old handle, so it can still be compared
    // here, while IsWindow below reports it gone. The inner failure is told first, owned by the
    // frame; the second box has no owner.
    EXPECT_EQ(backend.boxes[0].ownerTop, app.frameWindow->hwnd);
    EXPECT_EQ(backend.boxes[1].ownerTop, nullptr);
    EXPECT_EQ(backend.boxes[1].type, MB_ICONERROR);
    EXPECT_FALSE(IsWindow(app.frameWindow->hwnd));
    EXPECT_EQ(app.frameWindow->viewWindow, nullptr);
    EXPECT_TRUE(g_viewDeleted);
    EXPECT_EQ(backend.swaps, 0);
}

TEST_F(FrameWindowTest, CreateViewWindowTwiceReturnsTheSameObject) {
    meshFrameWindow frame(currentModule());
    ViewWindow* first = frame.createViewWindow();
    EXPECT_NE(dynamic_cast<meshViewWindow*>(first), nullptr);
    EXPECT_EQ(frame.createViewWindow(), first);
    // This frame never gets a window, so no teardown message frees the view and the test must. The
    // frame is left with a stale pointer until it goes out of scope.
    delete first;
}

}  // namespace

}  // namespace velmora
