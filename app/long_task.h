// Long work of the viewer (a load, the curvature pass) run off the GUI thread, so that the
// window keeps its picture, shows how far the work got and answers Escape and its close box.
//
// The work runs on a worker thread with a workProgress watcher (mesh/work_progress.h); the GUI
// thread touches nothing the work uses until it has finished. Work done within 0.3 s shows
// nothing. After that, the window shows the frame it had, greyed menus and a progress bar with
// the step's name, about ten times a second; input to the windows is withheld meanwhile.
// Escape asks a cancellable work to stop; the close box asks it to stop too and is reported, so
// that the caller can close the window once the work has ended.
#pragma once

#include <exception>
#include <functional>
#include <string>

#include "mesh/work_progress.h"
#include "platform/win_types.h"

namespace velmora {

struct longTaskOutcome {
    // Escape or the close box stopped the work (it threw workCancelled).
    bool cancelled = false;
    // The window's close box was pressed meanwhile.
    bool closeRequested = false;
    // Progress frames shown; 0 when the work ended before the progress appeared.
    int frames = 0;
    // What the work threw, other than workCancelled; null when it returned.
    std::exception_ptr failure;
};

// For work that must run on the GUI thread (GL uploads of maps and overlays): one frame of
// the progress box with `title` and an indeterminate bar, so that a long build is never a
// frozen window without a word. The caller runs the work right after.
void showBusyFrame(platform::HWND top, const std::string& title,
                   const std::function<void()>& drawScene);

// `title` heads the progress ("Loading FILE"); `drawScene` draws the window's current frame
// without a swap (the picture kept behind the progress). `onFrame`, when set, hears every
// progress frame with the watcher (tests use it to stand in for a user).
longTaskOutcome runLongTask(platform::HWND top, const std::string& title, bool cancellable,
                            const std::function<void()>& work,
                            const std::function<void()>& drawScene,
                            const std::function<void(int, velmora::workProgress&)>& onFrame = {});

}  // namespace velmora
