// Reading a drawn picture back from the GPU: the one place that calls glReadPixels.
#pragma once

#include <cstdint>
#include <vector>

namespace velmora {

enum class pixelRows { topDown, bottomUp };

// The RGB pixels (8 bits each, rows packed) of the rectangle at (x, y) of the current
// context's read buffer, after the drawing before it has finished. Top-down rows are what
// image files hold; bottom-up rows are GL's own order, row 0 at y. `backBuffer` reads the
// back buffer of a double-buffered window before its swap.
std::vector<std::uint8_t> readPixels(int x, int y, int width, int height, pixelRows rows,
                                     bool backBuffer = false);

}  // namespace velmora
