// What the viewer tells the user over its view, drawn with Dear ImGui in the window's overlay
// (platform/overlay_panel.h): the status line, the notice line and the load report panel.
//
// The status line sits at the top-left of the view, below the menu strip: the model's counts
// and the picked vertex's numbers (app/status_line.h), its parts wrapped between parts to the
// view's width. The notice line runs across the view below it: one line after a load that did
// not go cleanly (the reason it failed, or what the reader skipped with a "Details" button that
// opens the report), after a fit the load made, or after Save Image. It stays until the next
// command, a click in the view or its own close button; a clean load shows none. Its text
// wraps to the width left of its buttons, which stay at its top-right corner whatever the
// window's size. The report panel opens inside the window and wraps its text to its width.
// None of them reaches the legend lines or the axes glyph at the bottom of the view, nor the
// colour bar at its right when the notice is short.
#pragma once

#include <string>
#include <vector>

namespace velmora {

// One drawn element, in window pixels from the top-left corner.
struct overlayBox {
    std::string what;  // "status", "notice", "Details", "close", "report"
    float left = 0.f, top = 0.f, right = 0.f, bottom = 0.f;
};

struct viewerOverlay {
    // The status line's parts; none draws no status line.
    std::vector<std::string> status;
    // The notice line; empty when none is shown.
    std::string notice;
    // The reader's report of the last load, for the panel; empty when it has none.
    std::string report;
    bool reportOpen = false;

    // What the last frame drew, and the lowest edge of the status and notice lines (the view's
    // top when neither is shown): a docked panel starts there.
    std::vector<overlayBox> boxes;
    float linesBottom = 0.f;

    void clearNotice() { notice.clear(); }
};

// Draws the status line, the notice and the report panel inside the overlay frame; `top` is the
// view's top edge in window pixels (the menu strip's height). Fills `boxes` and `linesBottom`.
void drawViewerOverlay(viewerOverlay& overlay, float top);

}  // namespace velmora
