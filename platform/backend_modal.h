// What the windowing system shows modally over a window while the caller waits: message
// boxes, dialog boxes, the open-file dialog and progress during long work. All but the message
// box are optional: the defaults show nothing and answer as a user who cancels would.
#pragma once

#include <functional>
#include <string>

#include "platform/dialog_box.h"
#include "platform/open_file_dialog.h"
#include "platform/win_types.h"

namespace platform {

class ModalBackend {
public:
    virtual ~ModalBackend() = default;

    // Shows a box with one OK button; `ownerTop` is the owner's top-level window or null.
    // The text has already gone to stderr.
    virtual int messageBox(HWND ownerTop, const std::string& text, const std::string& caption,
                           UINT type) = 0;

    // A modal dialog box over `ownerTop` (null: a window of its own): begin, then one frame
    // per call until end. A frame returns the identifier the user activated (a button, IDOK
    // for Enter, IDCANCEL for Escape or the close box) or 0. Input to the windows is withheld
    // from begin to end. `beginDialog` returns false when the box cannot be shown.
    virtual bool beginDialog(HWND ownerTop, const DialogTemplate& dialog);
    virtual int dialogFrame(HWND ownerTop, const DialogTemplate& dialog);
    virtual void endDialog(HWND ownerTop);

    // The backend's own open-file dialog, used when no provider is installed.
    virtual OpenFileAnswer openFileDialog(const OpenFileRequest& request);

    // Long work on the GUI thread's behalf (a load, the curvature pass): begin draws the
    // caller's frame once with `scene` (no swap) and keeps it as the picture; each frame then
    // services the window with input to the windows withheld, draws that picture, the menu
    // strip greyed and `content` (ImGui, the progress), and swaps. A frame returns IDCANCEL
    // once Escape was pressed, IDCLOSE when the window's close box was, else 0. `beginProgress`
    // returns false when the backend shows no progress (the caller then just waits).
    virtual bool beginProgress(HWND top, const std::function<void()>& scene);
    virtual int progressFrame(HWND top, const std::function<void()>& content);
    virtual void endProgress(HWND top);
};

}  // namespace platform
