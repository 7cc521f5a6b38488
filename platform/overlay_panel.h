// Content an application draws with Dear ImGui over a top-level window: panels, notices,
// progress. The layer calls it inside the overlay frame it draws before each buffer swap, after
// the menu strip, with that window's ImGui context current; coordinates are the top-level
// window's, the menu strip included. Input the panels take (ImGui wants the mouse or the
// keyboard) does not reach the windows.
#pragma once

#include <functional>

#include "platform/win_types.h"

namespace platform {

using OverlayPanel = std::function<void()>;

// Replaces the panel content of `top`; an empty function removes it. Removed with the window.
void setOverlayPanel(HWND top, OverlayPanel draw);
// Draws the panel content of `top`, if any. Called by the backend only.
void drawOverlayPanel(HWND top);
// Forgets the content of a destroyed window.
void forgetOverlayPanel(HWND top);

}  // namespace platform
