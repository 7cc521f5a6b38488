// The nine vertex colours (r, g, b) indexed by a vertex's colorClass. The colour maps use
// classes 0 to 5: red, blue, green, yellow, magenta, cyan.
#pragma once

namespace velmora {

inline constexpr float colorPalette[9][3] = {
    {1.f, 0.f, 0.f},     // 0 red
    {0.f, 0.f, 1.f},     // 1 blue
    {0.f, 1.f, 0.f},     // 2 green
    {1.f, 1.f, 0.f},     // 3 yellow
    {1.f, 0.f, 1.f},     // 4 magenta
    {0.f, 1.f, 1.f},     // 5 cyan
    {1.f, 1.f, 1.f},     // 6 white
    {0.f, 0.f, 0.f},     // 7 black
    {0.5f, 0.5f, 0.5f},  // 8 grey
};

}  // namespace velmora
