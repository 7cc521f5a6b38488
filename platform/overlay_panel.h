// Extra Dear ImGui content in a top-level window's overlay frame: the drawer set for a
// window runs on every overlay frame after the menu bar, with the window's context current
// and an ImGui frame open, so it may create ImGui windows and change GL objects of the
// scene (they are drawn from the next frame on). One drawer per window; an empty one removes
// it, and so does the window's destruction.
#pragma once

#include <functional>

#include "platform/win_types.h"

namespace platform {

void setOverlayPanel(HWND top, std::function<void()> draw);
// Runs the drawer of `top`, if it has one (the backend's overlay frame calls this).
void drawOverlayPanel(HWND top);
void forgetOverlayPanel(HWND top);

}  // namespace platform
