/*
 * Collects segments as points and indices, then turns them into one GL_LINES primitive; segments
 * added later show only after another createPrim().
 */
#include "render/line_overlay.h"

#include <cstdint>

namespace velmora {

void lineOverlay::addSegment(const base_math::basevector<float, 3>& a,
                             const base_math::basevector<float, 3>& b) {
    // Taken before the points go in: the third segment gets indices 4 and 5.
    const auto k = static_cast<std::uint32_t>(lines->points.size());
    lines->points.push_back(a);
    lines->points.push_back(b);
    lines->indices.push_back(k);
    lines->indices.push_back(k + 1);
}

void lineOverlay::reserveSegments(std::size_t count) {
    lines->points.reserve(lines->points.size() + 2 * count);
    lines->indices.reserve(lines->indices.size() + 2 * count);
}

void lineOverlay::createPrim() {
    auto line = std::make_unique<base_opengl::gl_prim>();
    line->primitive = GL_LINES;
    // Filled in place: upload keeps this as the primitive's own copy without copying.
    lines->to_prim_data(line->vertex_data);
    line->upload(line->vertex_data, GL_LINE);
    // The earlier primitive is destroyed here, after the new upload.
    prim = std::move(line);
}

}  // namespace velmora
