/*
 * Expands indexed faces into separate corners, because a flat normal belongs to a face and cannot
 * be shared by the vertices around it. One walk, forEachCorner, serves both the full build and the
 * two colour-only refills, and that shared order is what lets new colours line up with positions
 * already built. Changing the walk for one of them would put colours on the wrong corners.
 */
#include "render/fill_prim_data.h"

#include <algorithm>
#include <cstdint>

#include "color/color_palette.h"

namespace velmora {

namespace {

// Calls visit(face, vertex) for the first three corners of every face in id order, with the
// vertex the mesh holds under the corner's id. Unless an id was ever replaced that is the
// corner's own record, so the lookup is skipped.
template <typename Visit>
void forEachCorner(const meshObject& mesh, Visit&& visit) {
    const bool lookUp = mesh.hasReplacedVertices();
    for (const auto& [faceId, face] : mesh.faces) {
        // A face with more than three vertices contributes only its first triangle.
        const std::size_t corners = std::min<std::size_t>(3, face->vertices.size());
        for (std::size_t corner = 0; corner < corners; ++corner) {
            const meshVertex* v = face->vertices[corner];
            if (lookUp) {
                // When the mesh no longer holds the id, the corner's own record is used.
                const auto found = mesh.vertices.find(v->id);
                if (found != mesh.vertices.end())
                    v = found->second.get();
            }
            visit(*face, *v);
        }
    }
}

// Must count by the same rule as forEachCorner, since the reservations rest on it.
std::size_t cornerCount(const meshObject& mesh) {
    std::size_t count = 0;
    for (const auto& [faceId, face] : mesh.faces)
        count += std::min<std::size_t>(3, face->vertices.size());
    return count;
}

// Room for `extra` more entries, growing geometrically so that repeated appends stay linear.
template <typename T>
void reserveMore(std::vector<T>& values, std::size_t extra) {
    // With 900 entries in a capacity of 900 and 90 more to come, 990 are needed and 1800 are
    // reserved, so the next appends do not reallocate.
    const std::size_t needed = values.size() + extra;
    if (needed > values.capacity())
        values.reserve(std::max(needed, 2 * values.capacity()));
}

}  // namespace

bool fillPrimData(const meshObject& mesh, gl_prim_data& data) {
    const std::size_t corners = cornerCount(mesh);
    reserveMore(data.positions, 3 * corners);
    reserveMore(data.normals, 3 * corners);
    reserveMore(data.indices, corners);
    if (mesh.curvaturesComputed)
        reserveMore(data.colors, 3 * corners);

    // Taken before anything is appended: 36 floats already present are 12 vertices, so this mesh
    // starts at index 12.
    auto n = static_cast<std::uint32_t>(data.positions.size() / 3);
    forEachCorner(mesh, [&](const meshFace& face, const meshVertex& v) {
        data.positions.push_back(static_cast<float>(v.position[1]));
        data.positions.push_back(static_cast<float>(v.position[2]));
        data.positions.push_back(static_cast<float>(v.position[3]));
        data.normals.push_back(static_cast<float>(face.normal[1]));
        data.normals.push_back(static_cast<float>(face.normal[2]));
        data.normals.push_back(static_cast<float>(face.normal[3]));
        data.indices.push_back(n++);
        if (mesh.curvaturesComputed) {
            const float* rgb = colorPalette[v.colorClass];
            data.colors.insert(data.colors.end(), rgb, rgb + 3);
        }
    });
    // These are numbers of floats, not of vertices, except index_count: one triangle adds 9
    // positions, 9 normals and 3 indices.
    data.position_count = data.positions.size();
    data.normal_count = data.normals.size();
    data.index_count = data.indices.size();
    data.color_count = data.colors.size();
    return true;
}

void fillPrimColors(const meshObject& mesh, std::vector<float>& colors) {
    colors.clear();
    colors.reserve(3 * cornerCount(mesh));
    forEachCorner(mesh, [&](const meshFace&, const meshVertex& v) {
        const float* rgb = colorPalette[v.colorClass];
        colors.insert(colors.end(), rgb, rgb + 3);
    });
}

void fillPrimColors(const meshObject& mesh,
                    const std::function<std::array<float, 3>(const meshVertex&)>& colorOf,
                    std::vector<float>& colors) {
    colors.clear();
    colors.reserve(3 * cornerCount(mesh));
    forEachCorner(mesh, [&](const meshFace&, const meshVertex& v) {
        // Called once per corner, so a vertex shared by six triangles is evaluated six times;
        // colorOf should give the same answer each time.
        const std::array<float, 3> rgb = colorOf(v);
        colors.insert(colors.end(), rgb.begin(), rgb.end());
    });
}

}  // namespace velmora
