// What the layer draws over a top-level window with Dear ImGui before each swap: the menu bar
// of its menu table (a chosen item posts WM_COMMAND with its identifier) and text that plain
// windows painted. Called only by the GLFW backend, inside an ImGui frame.
#pragma once

#include "platform/win_types.h"

namespace platform {

void drawMenuBar(HWND top);
void drawOverlayExtras(HWND top);
// A key for the menu strip (see menu_keyboard.h); returns true if the menu used it, in which
// case the window must not see the key.
bool menuBarKey(HWND top, UINT virtualKey, bool down, unsigned modifiers);
// A mouse button: Alt held with it is a modifier, and its release does not enter the strip.
void menuBarOtherInput(HWND top);
// The window is gone: its keyboard state goes with it.
void forgetMenuBar(HWND top);

}  // namespace platform
