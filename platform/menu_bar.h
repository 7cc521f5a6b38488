// What the layer draws over a top-level window with Dear ImGui before each swap: the menu bar
// of its menu table (a chosen item posts WM_COMMAND with its identifier) and text that plain
// windows painted. Called only by the GLFW backend, inside an ImGui frame.
#pragma once

#include "platform/win_types.h"

namespace platform {

void drawMenuBar(HWND top);
void drawOverlayExtras(HWND top);
// Alt together with a pop-up's access key opens that pop-up; returns true if the key was used.
bool menuBarKey(HWND top, UINT virtualKey, unsigned modifiers);

}  // namespace platform
