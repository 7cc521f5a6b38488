// Dropped files: queued as WM_DROPFILES, read back with DragQueryFileA, handed to the
// program's handler by DefWindowProcA.
#include "platform/file_drop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/fake_backend.h"
#include "platform/window_api.h"

using namespace platform;

namespace {

class FileDropTest : public ::testing::Test {
protected:
    // The class has to be registered before CreateWindowExA can name it. The reset comes first
    // because both tests register the same class name and assert that this succeeds.
    void SetUp() override {
        resetWindowSystem();
        WNDCLASSEXA cls;
        cls.lpfnWndProc = DefWindowProcA;
        cls.lpszClassName = "Frame";
        ASSERT_NE(RegisterClassExA(&cls), 0);
        top = CreateWindowExA(0, "Frame", "t", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr,
                              nullptr, nullptr, nullptr);
        ASSERT_NE(top, nullptr);
    }
    void TearDown() override {
        // A test's handler captures its local variables by reference, and those are gone once the
        // test body returns. Clearing the handler here keeps a later drop from reaching them.
        setFileDropHandler(nullptr);
        resetWindowSystem();
    }
    // Takes the oldest queued message. The tests expect that to be the drop, so nothing else may
    // be queued ahead of it.
    MSG next() {
        MSG m;
        EXPECT_TRUE(PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE));
        return m;
    }
    FakeBackend backend;
    HWND top = nullptr;
};

TEST_F(FileDropTest, DropIsQueuedAndReadableByteForByte) {
    // The path holds a space, a newline and the byte 0xFF, which is not valid UTF-8, so trimming,
    // splitting or re-encoding would show.
    const std::string odd = std::string("/tmp/a b\nc\xff") + ".obj";
    nativeDrop(top, {odd, "/x.nurbs"});
    const MSG m = next();
    ASSERT_EQ(m.message, WM_DROPFILES);
    EXPECT_EQ(m.hwnd, top);
    const HDROP drop = reinterpret_cast<HDROP>(m.wParam);
    // The index 0xFFFFFFFF asks for the number of files instead of a path.
    EXPECT_EQ(DragQueryFileA(drop, 0xFFFFFFFFU, nullptr, 0), 2u);
    // Without a buffer the call returns the path's length, not counting the terminator.
    EXPECT_EQ(DragQueryFileA(drop, 0, nullptr, 0), odd.size());
    // The filler makes a missing terminator visible: the string read back would run on into the z
    // characters.
    std::vector<char> buffer(64, 'z');
    EXPECT_EQ(DragQueryFileA(drop, 0, buffer.data(), 64), odd.size());
    EXPECT_EQ(std::string(buffer.data()), odd);
    // A short buffer gets a terminated prefix.
    EXPECT_EQ(DragQueryFileA(drop, 1, buffer.data(), 3), 2u);
    // Three bytes hold two characters and the terminator, so the call returns 2 and not the full
    // length of 8.
    EXPECT_STREQ(buffer.data(), "/x");
    EXPECT_EQ(DragQueryFileA(drop, 2, buffer.data(), 64), 0u);
    DragFinish(drop);
    EXPECT_EQ(DragQueryFileA(drop, 0xFFFFFFFFU, nullptr, 0), 0u);
}

TEST_F(FileDropTest, DefaultHandlingGivesThePathsToTheHandlerOnce) {
    std::vector<std::vector<std::string>> received;
    HWND receivedTop = nullptr;
    setFileDropHandler([&](HWND t, const std::vector<std::string>& paths) {
        receivedTop = t;
        received.push_back(paths);
    });
    nativeDrop(top, {"/m/one.obj", "/m/two.obj"});
    nativeDrop(top, {});  // nothing dropped: no message
    const MSG m = next();
    DispatchMessageA(&m);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0], (std::vector<std::string>{"/m/one.obj", "/m/two.obj"}));
    EXPECT_EQ(receivedTop, top);
    // The drop was freed: dispatching the same message again delivers nothing.
    DispatchMessageA(&m);
    EXPECT_EQ(received.size(), 1u);
    MSG none;
    while (PeekMessageA(&none, nullptr, 0, 0, PM_REMOVE)) {
        EXPECT_NE(none.message, WM_DROPFILES);
    }
}

}  // namespace
