// Draws a dialog template as a modal Dear ImGui window, one frame per call, inside an ImGui
// frame. Dialog units follow the usual definition: a horizontal unit is a quarter of the
// font's average character width (over A-Z and a-z), a vertical unit an eighth of its height.
// The box is centred on the window; WS_SYSMENU gives it a close box. Called only by the GLFW
// backend.
#pragma once

#include <imgui.h>

#include <map>

#include "platform/dialog_box.h"

namespace platform {

struct DialogDrawState {
    bool opened = false;
    std::map<int, ImTextureID> icons;  // icon resource number -> texture of its image
    int iconPixels = 32;               // size at which icons are drawn
};

// Pixels per dialog unit with the current font.
ImVec2 dialogUnitPixels();

// Returns the identifier the user activated this frame: a button's, the default button's for
// Enter (IDOK when there is none), IDCANCEL for Escape or the close box; otherwise 0.
int drawDialogTemplate(const DialogTemplate& dialog, DialogDrawState& state);

}  // namespace platform
