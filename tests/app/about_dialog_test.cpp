// The About box and the open-file dialog as the application uses them, against the scripted
// backend: the dialog procedure, the template, and commands 104 and 32771.
#include "app/about_dialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/desktop_resources.h"
#include "app/mesh_application.h"
#include "app/resource_ids.h"
#include "platform/fake_backend.h"
#include "platform/window_api.h"

namespace velmora {

using namespace platform;

namespace {

TEST(AboutDialog, ProcedureEndsOnOkAndCancelOnly) {
    FakeBackend backend;
    registerDialogResource(IDD_ABOUTBOX, aboutDialogTemplate());
    struct Row {
        const char* name;
        std::vector<int> user;  // what the user does, frame by frame
        INT_PTR result;
        int frames;
    };
    const Row rows[] = {
        {"OK", {0, IDOK}, IDOK, 2},
        {"Escape or the close box", {IDCANCEL}, IDCANCEL, 1},
        {"another control is ignored", {9, 0, IDOK}, IDOK, 3},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        backend.dialogs.clear();
        backend.dialogScript = row.user;
        EXPECT_EQ(
            DialogBoxParamA(nullptr, MAKEINTRESOURCEA(IDD_ABOUTBOX), nullptr, aboutDialogProc, 0),
            row.result);
        ASSERT_EQ(backend.dialogs.size(), 1u);
        EXPECT_EQ(backend.dialogs[0].frames, row.frames);
    }
    // Outside a running dialog: the answers alone.
    const HWND none = nullptr;
    EXPECT_EQ(aboutDialogProc(none, WM_INITDIALOG, 0, 0), TRUE);
    EXPECT_EQ(aboutDialogProc(none, WM_COMMAND, MAKEWPARAM(0, IDOK), 0), FALSE);
    EXPECT_EQ(aboutDialogProc(none, WM_PAINT, IDOK, 0), FALSE);
    EXPECT_EQ(aboutDialogProc(none, WM_COMMAND, MAKEWPARAM(IDCANCEL, 0), 0), TRUE);
}

TEST(AboutDialog, TemplateHasTheCaptionSizeAndControls) {
    const DialogTemplate t = aboutDialogTemplate();
    EXPECT_EQ(t.caption, "About Velmora");
    EXPECT_EQ(t.cx, 170);
    EXPECT_EQ(t.cy, 62);
    EXPECT_EQ(t.style & (WS_CAPTION | WS_SYSMENU | DS_MODALFRAME),
              WS_CAPTION | WS_SYSMENU | DS_MODALFRAME);
    ASSERT_EQ(t.controls.size(), 4u);
    EXPECT_EQ(t.controls[0].kind, DialogControl::Kind::icon);
    EXPECT_EQ(t.controls[0].iconId, IDI_VELMORA);
    EXPECT_EQ(t.controls[1].text, "Velmora, Version 1.0");
    EXPECT_EQ(t.controls[1].x, 42);
    EXPECT_EQ(t.controls[2].y, 26);
    // The second line fits its 114 units at four units per average character.
    EXPECT_LE(t.controls[2].text.size() * 4, 114u);
    EXPECT_EQ(t.controls[3].text, "OK");
    EXPECT_EQ(t.controls[3].id, IDOK);
    EXPECT_EQ(t.controls[3].style & BS_DEFPUSHBUTTON, BS_DEFPUSHBUTTON);
    EXPECT_EQ(t.controls[3].x, 113);
    EXPECT_EQ(t.controls[3].cx, 50);
}

// Commands 104 and 32771 of the application object, without windows.
TEST(AboutDialog, ApplicationCommandsUseThePlatformDialogs) {
    resetWindowSystem();
    FakeBackend backend;
    registerDesktopResources();
    meshApplication app;

    backend.dialogScript = {0, IDOK};
    EXPECT_EQ(app.onCommand(IDM_ABOUT, IDM_ABOUT, 0), 1);
    ASSERT_EQ(backend.dialogs.size(), 1u);
    EXPECT_EQ(backend.dialogs[0].caption, "About Velmora");
    EXPECT_EQ(backend.dialogs[0].frames, 2);

    backend.fileDialog.cancel();
    EXPECT_EQ(app.onCommand(IDM_LOAD_MODEL, IDM_LOAD_MODEL, 0), 1);
    EXPECT_EQ(app.model, nullptr);
    ASSERT_EQ(backend.fileDialog.requests.size(), 1u);
    const OpenFileRequest& r = backend.fileDialog.requests[0];
    // All files, one filter per format, then all mesh files.
    ASSERT_EQ(r.filters.size(), 7u);
    EXPECT_EQ(r.filters[0].name, "All Files");
    EXPECT_EQ(r.filters[1].patterns, std::vector<std::string>{"*.obj"});
    EXPECT_EQ(r.filters[2].name, "NURBS Files");
    EXPECT_EQ(r.filters[6].name, "Mesh Files");
    EXPECT_EQ(r.filterIndex, 6u);  // all mesh files shown first
    EXPECT_TRUE(r.pathMustExist && r.fileMustExist);

    backend.fileDialog.choosePath(VELMORA_SAMPLES_DIR "/torus_quads.obj");
    app.onCommand(IDM_LOAD_MODEL, IDM_LOAD_MODEL, 0);
    ASSERT_NE(app.model, nullptr);
    EXPECT_FALSE(app.model->meshObjects.empty());
    resetWindowSystem();
}

}  // namespace

}  // namespace velmora
