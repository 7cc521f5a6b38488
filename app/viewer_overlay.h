// What the viewer tells the user over its view, drawn with Dear ImGui in the window's overlay
// (platform/overlay_panel.h): the notice line and the load report panel.
//
// The notice line runs along the top of the view, below the menu strip: one line after a load
// that did not go cleanly (the reason it failed, or what the reader skipped with a "Details"
// button that opens the report), after a fit the load made, or after Save Image. It stays until
// the next command, a click in the view or its own close button; a clean load shows none. It
// never reaches the legend lines or the axes glyph, which sit at the bottom of the view.
#pragma once

#include <string>

struct viewerOverlay {
    // The notice line; empty when none is shown.
    std::string notice;
    // The reader's report of the last load, for the panel; empty when it has none.
    std::string report;
    bool reportOpen = false;

    void clearNotice() { notice.clear(); }
};

// Draws the notice and the report panel inside the overlay frame; `top` is the view's top edge
// in window pixels (the menu strip's height).
void drawViewerOverlay(viewerOverlay& overlay, float top);
