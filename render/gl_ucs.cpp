/*
 * Builds one line primitive for three arrows and draws it as three index runs, so that each gets
 * its own colour from a uniform instead of from vertex data. The order of the index list and the
 * split in draw() depend on each other.
 */
#include "render/gl_ucs.h"

#include <cstdint>

#include "render/gl_line_set.h"

namespace velmora {

using base_math::basevector;

namespace base_opengl {

std::unique_ptr<gl_ucs> gl_ucs::create() {
    gl_line_set lines;
    const float points[10][3] = {{0.f, 0.f, 0.f},    {1.f, 0.f, 0.f}, {0.8f, 0.2f, 0.f},
                                 {0.8f, -0.2f, 0.f}, {0.f, 1.f, 0.f}, {0.2f, 0.8f, 0.f},
                                 {-0.2f, 0.8f, 0.f}, {0.f, 0.f, 1.f}, {0.f, 0.2f, 0.8f},
                                 {0.f, -0.2f, 0.8f}};
    for (const auto& p : points)
        lines.points.emplace_back(p[0], p[1], p[2]);
    // Six indices per arrow: the shaft from the origin to the tip, then two barbs from the tip.
    // The runs must stay equal in length and in x, y, z order.
    lines.indices = {0, 1, 1, 2, 1, 3, 0, 4, 4, 5, 4, 6, 0, 7, 7, 8, 7, 9};

    gl_prim_data data;
    lines.to_prim_data(data);
    auto glyph = std::make_unique<gl_ucs>();
    glyph->upload(data, GL_LINE);
    glyph->set_translation(basevector<float, 3>(0.f, 0.f, 0.f));
    glyph->set_rotation(basevector<float, 3>(0.f, 0.f, 0.f));
    glyph->set_scale(basevector<float, 3>(6.f, 6.f, 6.f));
    return glyph;
}

void gl_ucs::draw(const gl_program& program) {
    if (vao == 0)
        return;
    program.set_uniform("object_or_vertex_color", 0);
    program.set_uniform("model", model_matrix());
    glBindVertexArray(vao);
    // 18 indices give 6 per axis, so the runs start at bytes 0, 24 and 48.
    const auto n = static_cast<GLsizei>(vertex_data.index_count / 3);
    const basevector<float, 4> colors[3] = {
        {1.f, 0.f, 0.f, 1.f}, {0.f, 1.f, 0.f, 1.f}, {0.f, 0.f, 1.f, 1.f}};
    for (int axis = 0; axis < 3; ++axis) {
        program.set_uniform("object_color", colors[axis]);
        // Byte offset of the run into the bound index buffer.
        const auto offset = static_cast<std::uintptr_t>(axis) * 4u * static_cast<std::uintptr_t>(n);
        glDrawElements(GL_LINES, n, GL_UNSIGNED_INT, reinterpret_cast<const void*>(offset));
    }
    glBindVertexArray(0);
}

}  // namespace base_opengl

}  // namespace velmora
