#include "render/line_overlay.h"

#include <cstdint>

void lineOverlay::addSegment(const base_math::basevector<float, 3>& a,
                             const base_math::basevector<float, 3>& b) {
    const auto k = static_cast<std::uint32_t>(lines->points.size());
    lines->points.push_back(a);
    lines->points.push_back(b);
    lines->indices.push_back(k);
    lines->indices.push_back(k + 1);
}

void lineOverlay::createPrim() {
    gl_prim_data data;
    lines->to_prim_data(data);
    auto line = std::make_unique<base_opengl::gl_prim>();
    line->primitive = GL_LINES;
    line->upload(data, GL_LINE);
    prim = std::move(line);
}
