// The state of a mesh view, shared by the viewer's window and velmora-cli render: what its
// frame shows (render/mesh_draw_state.h) and the right-button pan in progress with the last
// pointer position it moved from.
#pragma once

#include "render/mesh_draw_state.h"

struct meshViewState : meshDrawState {
    bool panning = false;
    int lastMouseX = 0;
    int lastMouseY = 0;
};
