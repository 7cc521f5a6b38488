/*
 * Goes over the model twice: the first pass counts vertices and gives up at the first mesh with a
 * face, the second fills one position array and one index per vertex for the upload.
 */
#include "render/point_primitives.h"

#include <cstdint>

namespace velmora {

std::unique_ptr<base_opengl::gl_prim> buildPointPrimitive(const velmora::meshModel& model) {
    std::size_t count = 0;
    for (const auto& mesh : model.meshObjects) {
        if (!mesh->faces.empty())
            return nullptr;
        count += mesh->vertices.size();
    }
    if (count == 0)
        return nullptr;
    auto prim = std::make_unique<base_opengl::gl_prim>();
    prim->primitive = GL_POINTS;
    prim->color = base_math::basevector<float, 3>(0.9f, 0.9f, 0.9f);
    gl_prim_data& data = prim->vertex_data;
    data.positions.reserve(3 * count);
    data.indices.reserve(count);
    for (const auto& mesh : model.meshObjects) {
        for (const auto& [id, v] : mesh->vertices) {
            // Taken before the three pushes, so it numbers the vertex across all meshes: with 6
            // floats stored, the next index is 2.
            data.indices.push_back(static_cast<std::uint32_t>(data.positions.size() / 3));
            // The components of position are numbered from 1.
            data.positions.push_back(static_cast<float>(v->position[1]));
            data.positions.push_back(static_cast<float>(v->position[2]));
            data.positions.push_back(static_cast<float>(v->position[3]));
        }
    }
    // Counts floats, not points: 4 vertices give 12 here and 4 indices.
    data.position_count = data.positions.size();
    data.index_count = data.indices.size();
    // Filled in place: upload keeps this as the primitive's own copy without copying.
    prim->upload(prim->vertex_data, GL_FILL);
    return prim;
}

}  // namespace velmora
