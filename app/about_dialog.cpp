/*
 * Describes the About box as a dialog template built in code, registers it under its dialog number
 * and handles its messages. The template has to be registered before the box is opened by that
 * number.
 */
#include "app/about_dialog.h"

#include "app/resource_ids.h"

namespace velmora {

using namespace platform;

DialogTemplate aboutDialogTemplate() {
    using Kind = DialogControl::Kind;
    DialogTemplate t;
    t.caption = "About Velmora";
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_FIXEDSYS | DS_SETFONT;
    t.cx = 170;
    t.cy = 62;
    t.font = "MS Shell Dlg";
    t.pointSize = 8;
    t.controls = {
        {Kind::icon, "", IDI_VELMORA, -1, SS_ICON, 14, 14, 21, 20},
        {Kind::text, "Velmora, Version 1.0", 0, -1, SS_LEFT, 42, 14, 114, 8},
        {Kind::text, "Mesh curvature viewer", 0, -1, SS_LEFT, 42, 26, 114, 8},
        {Kind::button, "OK", 0, IDOK, BS_DEFPUSHBUTTON, 113, 41, 50, 14},
    };
    return t;
}

void registerAboutDialog() {
    registerDialogResource(IDD_ABOUTBOX, aboutDialogTemplate());
}

INT_PTR aboutDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
        case WM_INITDIALOG:
            return TRUE;
        case WM_COMMAND:
            // The identifier is the low word; the high word carries a notification code and is
            // left out of the comparison. No control here has IDCANCEL: it is what a dialog sends
            // for Escape.
            if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
                EndDialog(dialog, LOWORD(wParam));
                return TRUE;
            }
            break;
        default:
            break;
    }
    return FALSE;
}

}  // namespace velmora
