// Dialog 103, the About box: its template and its dialog procedure.
#pragma once

#include "platform/dialog_box.h"

namespace velmora {

// The template: caption "About Velmora", 170 x 62 dialog units, icon 107, two lines of text and
// the default OK button (IDOK).
platform::DialogTemplate aboutDialogTemplate();
// Makes the template loadable as dialog 103.
void registerAboutDialog();

// WM_INITDIALOG: TRUE (focus to the first control that takes it, the OK button). WM_COMMAND
// with IDOK or IDCANCEL in the low word: ends the dialog with that identifier, TRUE. Anything
// else: FALSE.
platform::INT_PTR aboutDialogProc(platform::HWND dialog, platform::UINT message,
                                  platform::WPARAM wParam, platform::LPARAM lParam);

}  // namespace velmora
