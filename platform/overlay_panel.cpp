#include "platform/overlay_panel.h"

#include <map>

namespace platform {

namespace {

std::map<HWND, std::function<void()>>& drawers() {
    static std::map<HWND, std::function<void()>> map;
    return map;
}

}  // namespace

void setOverlayPanel(HWND top, std::function<void()> draw) {
    if (draw)
        drawers()[top] = std::move(draw);
    else
        drawers().erase(top);
}

void drawOverlayPanel(HWND top) {
    const auto found = drawers().find(top);
    if (found != drawers().end())
        found->second();
}

void forgetOverlayPanel(HWND top) {
    drawers().erase(top);
}

}  // namespace platform
