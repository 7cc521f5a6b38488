// What Tools > Mouse and Keys lists: every mouse action and key the viewer answers, as pairs
// of the input and what it does, grouped under headings (rows whose action is empty). Kept
// beside the handlers' code it describes: app/mesh_frame_window.cpp (keys), view/
// view_navigation.h and app/mesh_view_window.cpp (mouse), platform/menu_keyboard.h (menus).
#pragma once

#include <vector>

#include "panels/input_help_row.h"

namespace velmora {

const std::vector<inputHelpRow>& mouseAndKeysRows();

}  // namespace velmora
