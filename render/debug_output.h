// The debugger output channel of the renderer: stderr on this platform. Each call is one
// message and ends up on a line of its own.
#pragma once

#include <string_view>

namespace velmora {

void debugOutput(std::string_view message);

}  // namespace velmora
