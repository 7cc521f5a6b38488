// Modal dialogs from templates, against the scripted backend: what the dialog procedure
// receives, when the nested loop ends and what DialogBoxParamA returns.
#include "platform/dialog_box.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/fake_backend.h"
#include "platform/window_api.h"

using namespace platform;

namespace {

constexpr int kDialog = 4103;

struct Call {
    HWND dialog;
    UINT message;
    WPARAM w;
    LPARAM l;
};

// The dialog procedure is a plain function with no room for captured state, so its log and its
// switches are globals, which SetUp puts back before each test.
std::vector<Call> g_calls;
bool g_endOnInit = false;
bool g_ignoreCancel = false;

// Logs every message, then ends the box with the id of the command it got, so the return value of
// DialogBoxParamA tells which command closed it.
INT_PTR recordingProc(HWND dialog, UINT message, WPARAM w, LPARAM l) {
    g_calls.push_back(Call{dialog, message, w, l});
    if (message == WM_INITDIALOG) {
        if (g_endOnInit) {
            // 77 is the id of no control, so this result can't be mistaken for a button's.
            EndDialog(dialog, 77);
        }
        return TRUE;
    }
    if (message == WM_COMMAND) {
        const WORD id = LOWORD(w);
        if (id == IDCANCEL && g_ignoreCancel) {
            return TRUE;
        }
        EndDialog(dialog, id);
        return TRUE;
    }
    return FALSE;
}

class DialogBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetWindowSystem();
        g_calls.clear();
        g_endOnInit = false;
        g_ignoreCancel = false;
        DialogTemplate t;
        t.caption = "Box";
        t.cx = 100;
        t.cy = 40;
        // There is no Cancel button here; the tests that need IDCANCEL have the backend's script
        // send it.
        t.controls = {
            {DialogControl::Kind::button, "OK", 0, IDOK, BS_DEFPUSHBUTTON, 10, 10, 40, 14},
            {DialogControl::Kind::button, "Apply", 0, 9, BS_PUSHBUTTON, 50, 10, 40, 14}};
        registerDialogResource(kDialog, t);
    }
    void TearDown() override { resetWindowSystem(); }
    FakeBackend backend;
};

TEST_F(DialogBoxTest, InitThenCommandsUntilTheProcedureEndsIt) {
    // Two idle frames, then a button that the procedure answers by ending the box.
    backend.dialogScript = {0, 0, 9};
    const INT_PTR result =
        DialogBoxParamA(nullptr, MAKEINTRESOURCEA(kDialog), nullptr, recordingProc, 1234);
    // The result is the value given to EndDialog, here the id of the Apply button.
    EXPECT_EQ(result, 9);
    ASSERT_EQ(g_calls.size(), 2u);
    EXPECT_EQ(g_calls[0].message, WM_INITDIALOG);
    // The last argument of DialogBoxParamA arrives as the lParam of WM_INITDIALOG.
    EXPECT_EQ(g_calls[0].l, 1234);
    EXPECT_EQ(g_calls[1].message, WM_COMMAND);
    // The low word carries the control id and the high word the notification code, as for a real
    // button click.
    EXPECT_EQ(g_calls[1].w, MAKEWPARAM(9, BN_CLICKED));
    EXPECT_EQ(g_calls[1].dialog, g_calls[0].dialog);
    ASSERT_EQ(backend.dialogs.size(), 1u);
    EXPECT_EQ(backend.dialogs[0].caption, "Box");
    // One frame for each script entry: the two zeros press nothing and so produce no call, the
    // third ends the loop.
    EXPECT_EQ(backend.dialogs[0].frames, 3);
    EXPECT_TRUE(backend.dialogs[0].ended);
    // The dialog is over: its handle no longer ends anything.
    EXPECT_FALSE(EndDialog(g_calls[0].dialog, 1));
}

TEST_F(DialogBoxTest, ProcedureThatKeepsTheBoxOpenGetsFurtherCommands) {
    g_ignoreCancel = true;
    backend.dialogScript = {IDCANCEL, IDCANCEL, IDOK};
    EXPECT_EQ(DialogBoxParamA(nullptr, MAKEINTRESOURCEA(kDialog), nullptr, recordingProc, 0), IDOK);
    // One WM_INITDIALOG and three commands. Handling a command without calling EndDialog leaves
    // the nested loop running, so both cancels are followed by another frame.
    EXPECT_EQ(g_calls.size(), 4u);
}

TEST_F(DialogBoxTest, EndedDuringInitIsNeverShown) {
    g_endOnInit = true;
    EXPECT_EQ(DialogBoxParamA(nullptr, MAKEINTRESOURCEA(kDialog), nullptr, recordingProc, 0), 77);
    // The backend never saw a dialog, yet the value passed to EndDialog during initialisation is
    // still returned.
    EXPECT_TRUE(backend.dialogs.empty());
}

TEST_F(DialogBoxTest, OwnerIsTheTopLevelWindowOfTheGivenWindow) {
    WNDCLASSEXA frame;
    frame.lpfnWndProc = DefWindowProcA;
    frame.lpszClassName = "Frame";
    ASSERT_NE(RegisterClassExA(&frame), 0);
    WNDCLASSA child;
    child.lpfnWndProc = DefWindowProcA;
    child.lpszClassName = "Child";
    ASSERT_NE(RegisterClassA(&child), 0);
    HWND top = CreateWindowExA(0, "Frame", "t", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr,
                               nullptr, nullptr, nullptr);
    HWND view = CreateWindowExA(0, "Child", "", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, top, nullptr,
                                nullptr, nullptr);
    // The child view is passed as owner, but the backend must be given the frame above it.
    backend.dialogScript = {IDOK};
    EXPECT_EQ(DialogBoxParamA(nullptr, MAKEINTRESOURCEA(kDialog), view, recordingProc, 0), IDOK);
    ASSERT_EQ(backend.dialogs.size(), 1u);
    EXPECT_EQ(backend.dialogs[0].ownerTop, top);
}

TEST_F(DialogBoxTest, FailuresReturnMinusOneWithoutCallingTheProcedure) {
    // No template is registered under 4999. The next two calls use a valid template and lack a
    // procedure and a backend in turn.
    EXPECT_EQ(DialogBoxParamA(nullptr, MAKEINTRESOURCEA(4999), nullptr, recordingProc, 0), -1);
    EXPECT_EQ(DialogBoxParamA(nullptr, MAKEINTRESOURCEA(kDialog), nullptr, nullptr, 0), -1);
    setBackend(nullptr);
    EXPECT_EQ(DialogBoxParamA(nullptr, MAKEINTRESOURCEA(kDialog), nullptr, recordingProc, 0), -1);
    // Attached again so that the rest of the test and TearDown run with a backend, as in the other
    // tests.
    setBackend(&backend);
    EXPECT_TRUE(g_calls.empty());
    EXPECT_FALSE(EndDialog(reinterpret_cast<HWND>(0x1), 1));
}

}  // namespace
