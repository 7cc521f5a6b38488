// Tools > Mouse and Keys: a small movable, closable Dear ImGui window listing every mouse
// action and key of the viewer (app/mouse_and_keys.h), placed at the view's top right, clear of
// the legend lines and the axes corner. Call inside an ImGui frame; `open` goes false when the
// user closes it, and nothing is drawn while it is false.
#pragma once

#include <vector>

#include "panels/mouse_and_keys.h"

void drawMouseKeysWindow(const std::vector<inputHelpRow>& rows, bool& open, float top);
