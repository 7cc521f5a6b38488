// The tool's icon, drawn from code at any size: a dark rounded tile holding a shaded sphere
// coloured with the curvature colour ramp (blue, cyan, green, yellow, red), a wireframe of
// meridians and parallels over it from 32 px up, and the axes glyph's red, green and blue
// strokes in the lower-left corner from 48 px up. The small variant (the window's small icon)
// keeps the tile and the sphere only, with a darker rim, so it stays legible at 16 px.
// Pixels are RGBA, 8 bits per channel, straight alpha, rows top to bottom; edges are
// antialiased with 4 x 4 samples per pixel (2 x 2 from 96 px up).
#pragma once

#include <cstdint>
#include <vector>

namespace velmora {

std::vector<std::uint8_t> drawVelmoraIcon(int size, bool small);

// The sizes every icon resource carries.
inline constexpr int kVelmoraIconSizes[] = {16, 24, 32, 48, 64, 96, 128, 256};

}  // namespace velmora
