// The check marks of menu 109 as the view stands: the View toggles (Mesh, Face Normals, Vertex
// Normals, Principal Curvatures and the three class maps), the continuous quantity shown,
// Colour Bar, the two overlay windows (Analysis Panel, Mouse and Keys) and Weld Vertices. Set
// after every command and load and at every frame, so that no way of changing the view (the
// Analysis panel, a Reload, a load that clears the flags) leaves a stale mark.
#pragma once

#include "platform/win_types.h"
#include "render/mesh_draw_state.h"

namespace velmora {

struct menuToggles {
    bool analysisPanel = false;
    bool mouseAndKeys = false;
    bool weld = false;
};

void showMenuChecks(platform::HMENU menu, const meshDrawState& view, const menuToggles& toggles);

}  // namespace velmora
