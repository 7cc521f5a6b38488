// The progress box of long work: the step's title, a bar with the step and its percentage
// (or a block running along it when no total is known) and, for work that can stop, the
// "Esc cancels" hint. Centred in the window, drawn with Dear ImGui in the progress frame.
#pragma once

#include <string>

#include "mesh/work_progress.h"

namespace velmora {

// `frame` counts the progress frames shown, for the running block's place.
void drawProgressBox(const std::string& title, const velmora::workProgress& progress,
                     bool cancellable, int frame);

}  // namespace velmora
