// Tools > Mouse and Keys: a small movable, closable Dear ImGui window listing every mouse
// action and key of the viewer (the rows app/mouse_and_keys.h gives), placed at the view's top
// right, clear of the legend lines and the axes corner. Call inside an ImGui frame; `open` goes
// false when the user closes it, and nothing is drawn while it is false.
#pragma once

#include <vector>

#include "panels/input_help_row.h"

namespace velmora {

void drawMouseKeysWindow(const std::vector<inputHelpRow>& rows, bool& open, float top);

}  // namespace velmora
