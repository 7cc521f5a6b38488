/*
 * Flattens collected points into three floats each; vector components are numbered from 1.
 */
#include "render/gl_line_set.h"

namespace velmora {

void gl_line_set::to_prim_data(gl_prim_data& out) const {
    out.positions.reserve(out.positions.size() + 3 * points.size());
    for (const auto& p : points) {
        out.positions.push_back(p[1]);
        out.positions.push_back(p[2]);
        out.positions.push_back(p[3]);
    }
    // Indices go in unshifted, so they fit the points only when `out` held no positions.
    out.indices.insert(out.indices.end(), indices.begin(), indices.end());
    out.position_count = out.positions.size();
    out.index_count = out.indices.size();
    out.normal_count = 0;
    out.color_count = 0;
}

}  // namespace velmora
