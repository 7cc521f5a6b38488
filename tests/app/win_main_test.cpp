// The entry point's order of hooks and its loop: one message per iteration, a frame only when
// the queue is empty, update before render, and the exit code carried by WM_QUIT.
#include "app/win_main.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/frame_window.h"
#include "app/win_application.h"
#include "platform/fake_backend.h"
#include "platform/window_api.h"

namespace velmora {

using namespace platform;

namespace {

// Shared by the frame and the application, so window messages and hooks land in one sequence whose
// order can be compared.
std::vector<std::string> g_log;

class LoggingFrame : public FrameWindow {
public:
    using FrameWindow::FrameWindow;
    LRESULT windowProc(UINT message, WPARAM w, LPARAM l) override {
        // Only messages from WM_USER upward are logged, as their offset: WM_USER + 2 becomes
        // "message 2". Those the system sends while a window is created or shown would otherwise
        // clutter the expected list.
        if (message >= WM_USER) {
            g_log.push_back("message " + std::to_string(message - WM_USER));
        }
        return FrameWindow::windowProc(message, w, l);
    }
};

class LoggingApp : public winApplication {
public:
    void initWindowClass(HINSTANCE, WNDCLASSEXA*) override { g_log.push_back("initWindowClass"); }
    FrameWindow* createFrameWindow(HINSTANCE module) override {
        g_log.push_back("createFrameWindow");
        // The window is made on the first call only; a later call is logged too but returns the
        // same window.
        if (frameWindow == nullptr) {
            frameWindow = new LoggingFrame(module);
        }
        return frameWindow;
    }
    void initScene() override { g_log.push_back("initScene"); }
    void update(float dt) override {
        g_log.push_back("update");
        times.push_back(dt);
    }
    void render() override { g_log.push_back("render"); }
    void onExit() override { g_log.push_back("onExit"); }
    std::vector<float> times;
};

TEST(WinMain, HooksInOrderOneMessagePerIterationAndFramesOnlyWhenIdle) {
    resetWindowSystem();
    g_log.clear();
    FakeBackend backend;
    LoggingApp app;
    backend.onNextPoll([&] {
        for (UINT i = 1; i <= 3; ++i) {
            PostMessageA(app.frameWindow->hwnd, WM_USER + i, 0, 0);
        }
    });
    // The counter runs at a million counts per second: 16000 counts come out as the 0.016 s
    // expected below.
    backend.onNextPoll([&] { backend.counter += 16000; });
    backend.onNextPoll([&] { backend.counter += 4000; });
    // The quit message ends the loop without another frame, so after the second render only onExit
    // follows.
    backend.onNextPoll([] { PostQuitMessage(3); });
    EXPECT_EQ(WinMain(currentModule(), nullptr, "", SW_SHOWDEFAULT), 3);
    EXPECT_EQ(g_log, (std::vector<std::string>{"initWindowClass", "createFrameWindow", "initScene",
                                               "message 1", "message 2", "message 3", "update",
                                               "render", "update", "render", "onExit"}));
    ASSERT_EQ(app.times.size(), 2U);
    EXPECT_FLOAT_EQ(app.times[0], 0.016F);  // measured from the reset before the loop
    // Measured from the previous frame: 4000 counts, not the 20000 since the start.
    EXPECT_FLOAT_EQ(app.times[1], 0.004F);
    // The windows stay until the caller tears them down: quitting does not destroy them.
    EXPECT_TRUE(IsWindow(app.frameWindow->hwnd));
    destroyAllWindows();
    // The frame object outlives its window, so its handle can still be asked about here.
    EXPECT_FALSE(IsWindow(app.frameWindow->hwnd));
    resetWindowSystem();
}

TEST(WinMain, ClassRegistrationFailureShowsAnErrorAndReturnsZero) {
    resetWindowSystem();
    FakeBackend backend;
    LoggingApp app;
    WNDCLASSA taken;
    taken.lpfnWndProc = DefWindowProcA;
    // Takes the class name first, so that the registration inside WinMain meets a duplicate and
    // fails.
    taken.lpszClassName = "ViewWindowClass";
    RegisterClassA(&taken);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(WinMain(currentModule(), nullptr, "", SW_SHOWDEFAULT), 0);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "Error: Failed to register window classes\n");
    ASSERT_EQ(backend.boxes.size(), 1U);
    EXPECT_EQ(backend.boxes[0].ownerTop, nullptr);
    resetWindowSystem();
}

TEST(WinApplicationDeathTest, SecondInstanceEndsTheProcessWithCodeOne) {
    // The statement runs in a child process, so the exit does not end the test program. Both the
    // exit code and the text on stderr must match.
    EXPECT_EXIT(
        {
            winApplication first;
            winApplication second;
        },
        ::testing::ExitedWithCode(1), "Error: Application instance already exists!");
}

}  // namespace

}  // namespace velmora
