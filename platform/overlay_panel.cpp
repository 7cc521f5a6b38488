#include "platform/overlay_panel.h"

#include <map>

namespace platform {

namespace {

std::map<HWND, OverlayPanel>& panels() {
    static std::map<HWND, OverlayPanel> all;
    return all;
}

}  // namespace

void setOverlayPanel(HWND top, OverlayPanel draw) {
    if (draw)
        panels()[top] = std::move(draw);
    else
        panels().erase(top);
}

void drawOverlayPanel(HWND top) {
    const auto found = panels().find(top);
    if (found == panels().end())
        return;
    // A copy: the content may replace itself while it draws.
    const OverlayPanel draw = found->second;
    draw();
}

void forgetOverlayPanel(HWND top) {
    panels().erase(top);
}

}  // namespace platform
