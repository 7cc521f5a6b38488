// Modal dialog boxes from dialog templates, the way a resource script describes them: a caption,
// a size in dialog units and controls placed in dialog units. DialogBoxParamA sends
// WM_INITDIALOG to the dialog procedure, then runs a nested loop in which the backend draws the
// box over its owner (input to the windows is withheld, the main loop renders nothing) and
// reports what the user did as WM_COMMAND: a button's identifier, IDOK for Enter on the default
// button, IDCANCEL for Escape or the close box. The loop ends when the procedure calls EndDialog.
#pragma once

#include <string>
#include <vector>

#include "platform/win_types.h"

namespace platform {

struct DialogControl {
    enum class Kind { icon, text, button };
    Kind kind = Kind::text;
    std::string text;  // text or button label ("&" marks an access key); unused for icons
    int iconId = 0;    // icon resource number, for Kind::icon
    int id = -1;       // control identifier; -1 for static controls
    DWORD style = 0;   // SS_* or BS_* (BS_DEFPUSHBUTTON marks the default button)
    int x = 0;         // position and size in dialog units
    int y = 0;
    int cx = 0;
    int cy = 0;
};

struct DialogTemplate {
    std::string caption;
    DWORD style = 0;  // WS_* | DS_*; WS_SYSMENU gives the box a close box
    int cx = 0;       // client size in dialog units
    int cy = 0;
    std::string font;
    int pointSize = 0;
    std::vector<DialogControl> controls;
};

// Makes a template loadable by its resource number.
void registerDialogResource(int id, DialogTemplate dialog);
// The template of a resource name (MAKEINTRESOURCEA); null if none was registered.
const DialogTemplate* findDialogResource(const char* name);

// Runs the modal dialog `name` owned by `owner`'s top-level window (null: no owner). Returns
// the value given to EndDialog, or -1 when the template is unknown, the procedure is null or
// no backend can show the box.
INT_PTR DialogBoxParamA(HINSTANCE instance, const char* name, HWND owner, DLGPROC proc,
                        LPARAM param);
// Ends the running dialog `dialog` with `result`; FALSE if no such dialog is running.
BOOL EndDialog(HWND dialog, INT_PTR result);

}  // namespace platform
