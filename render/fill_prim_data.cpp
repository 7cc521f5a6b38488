#include "render/fill_prim_data.h"

#include <cstdint>

#include "render/color_palette.h"

bool fillPrimData(const meshObject& mesh, gl_prim_data& data) {
    auto n = static_cast<std::uint32_t>(data.positions.size() / 3);
    for (const auto& [faceId, face] : mesh.faces) {
        const auto nx = static_cast<float>(face->normal[1]);
        const auto ny = static_cast<float>(face->normal[2]);
        const auto nz = static_cast<float>(face->normal[3]);
        for (std::size_t corner = 0; corner < 3 && corner < face->vertices.size(); ++corner) {
            const auto found = mesh.vertices.find(face->vertices[corner]->id);
            const meshVertex& v =
                found != mesh.vertices.end() ? *found->second : *face->vertices[corner];
            data.positions.push_back(static_cast<float>(v.position[1]));
            data.positions.push_back(static_cast<float>(v.position[2]));
            data.positions.push_back(static_cast<float>(v.position[3]));
            data.normals.push_back(nx);
            data.normals.push_back(ny);
            data.normals.push_back(nz);
            data.indices.push_back(n);
            if (mesh.curvaturesComputed) {
                const float* rgb = colorPalette[v.colorClass];
                data.colors.push_back(rgb[0]);
                data.colors.push_back(rgb[1]);
                data.colors.push_back(rgb[2]);
            }
            ++n;
        }
    }
    data.position_count = data.positions.size();
    data.normal_count = data.normals.size();
    data.index_count = data.indices.size();
    data.color_count = data.colors.size();
    return true;
}
