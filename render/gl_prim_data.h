// Vertex data handed to a render primitive's upload: flat float arrays, three floats per
// vertex, and 32-bit indices (three per triangle or two per line segment).
//
// The counts are the numbers of entries in the matching vectors; the filler keeps them
// equal to the vector sizes, and upload trusts them for the byte sizes it gives OpenGL.
#pragma once

#include <cstdint>
#include <vector>

namespace velmora {

struct gl_prim_data {
    std::uint64_t position_count = 0;
    std::uint64_t normal_count = 0;
    std::uint64_t index_count = 0;
    std::uint64_t color_count = 0;
    std::vector<float> positions;  // x, y, z per vertex
    std::vector<float> normals;    // x, y, z per vertex, in vertex order
    std::vector<std::uint32_t> indices;
    std::vector<float> colors;  // r, g, b per vertex, in vertex order
};

}  // namespace velmora
