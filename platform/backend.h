// What the window layer needs from a windowing system: native top-level windows with a GL
// context, event polling, buffer swaps, modal boxes and a clock. One backend is installed per
// process: the GLFW one in the program, the scripted fake in tests.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/dialog_box.h"
#include "platform/icon_resource.h"
#include "platform/open_file_dialog.h"
#include "platform/win_types.h"

namespace platform {

class Backend {
public:
    virtual ~Backend() = default;

    // Creates the hidden native window of a top-level window with the given outer size, using
    // pixel format `format` (0 means the backend's plain default). Returns false on failure.
    virtual bool createNative(HWND top, int width, int height, const std::string& title,
                              int format) = 0;
    virtual void destroyNative(HWND top) = 0;
    // One of SW_HIDE, SW_SHOW, SW_MINIMIZE, SW_MAXIMIZE, SW_RESTORE.
    virtual void showNative(HWND top, int command) = 0;
    virtual void resizeNative(HWND top, int width, int height) = 0;
    virtual void setNativeTitle(HWND top, const std::string& title) = 0;
    // Reports pending native events through the functions of native_input.h.
    virtual void pollEvents() = 0;

    // Index (from 1) of the closest format the system offers for the request; 0 if none.
    virtual int choosePixelFormat(const PIXELFORMATDESCRIPTOR& request) = 0;
    virtual bool describePixelFormat(int format, PIXELFORMATDESCRIPTOR* out) = 0;
    // Makes the GL context of `top` current on this thread; null releases the current one.
    virtual bool makeCurrent(HWND top) = 0;
    // Draws the layer's overlay (menu strip, open modal boxes) and presents the back buffer.
    virtual void swapBuffers(HWND top) = 0;
    virtual int loadGLEntryPoints() = 0;

    // Shows a box with one OK button; `ownerTop` is the owner's top-level window or null.
    // The text has already gone to stderr.
    virtual int messageBox(HWND ownerTop, const std::string& text, const std::string& caption,
                           UINT type) = 0;

    // The window icon of a top-level window: every image of its class icons, large first.
    virtual void setNativeIcon(HWND top, const std::vector<IconImage>& images);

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

    virtual bool queryFrequency(std::int64_t* frequency);
    virtual bool queryCounter(std::int64_t* counter);
};

// Installs `backend` (not owned; null removes it). Without a backend windows exist only as
// records: nothing is drawn and message boxes only reach stderr.
void setBackend(Backend* backend);
Backend* currentBackend();

// Forgets every class, window, queued message and context; for tests that run many programs
// in one process.
void resetWindowSystem();

}  // namespace platform
