/*
 * Writes the model as a text header followed by two binary blocks, vertices and then triangles.
 * The counts, property order and value types in the header have to agree exactly with the bytes
 * put afterwards, because a reader finds each value by its offset alone. Colours come either from
 * the continuous map or from the classes already stored on the vertices.
 */
#include "export/ply_export.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <unordered_map>

#include "color/color_palette.h"

namespace velmora {

namespace {

static_assert(std::endian::native == std::endian::little,
              "the PLY body is written in the machine's byte order");

// Appends the raw bytes of `value`. T alone decides how many, so the argument must have the type
// the header declares: double for "double", int32_t for "int", uint8_t for "uchar".
template <typename T>
void put(std::string& buffer, T value) {
    char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    buffer.append(bytes, sizeof(T));
}

// Expects a value in [0, 1]. Adding 0.5 rounds to nearest: 0.5 becomes 128, and 1 becomes 255.5,
// cut to 255.
std::uint8_t channel(float value) {
    return static_cast<std::uint8_t>(value * 255.f + 0.5f);
}

}  // namespace

void writePly(const meshModel& model, const colorChoice& colors, std::ostream& out) {
    const bool scalar = colors.mode == colorMode::scalar;
    const bool classes = isClassMap(colors.mode);
    // Worked out once over all meshes, before any vertex is coloured.
    const valueRange range =
        scalar ? computeScalarMapping(model, colors.scalar).range : valueRange{};
    std::size_t vertexCount = 0, triangleCount = 0;
    for (const auto& mesh : model.meshObjects) {
        vertexCount += mesh->vertices.size();
        // Must count just what the face loop below writes: two for a quad, one for a triangle,
        // none for any other size.
        for (const auto& [id, face] : mesh->faces)
            triangleCount += face->vertices.size() == 4 ? 2 : face->vertices.size() == 3 ? 1 : 0;
    }
    std::string header = "ply\nformat binary_little_endian 1.0\ncomment written by velmora-cli\n";
    header += "element vertex " + std::to_string(vertexCount) + "\n";
    for (const char* name : {"x", "y", "z", "K", "H", "k1", "k2"})
        header += std::string("property double ") + name + "\n";
    if (scalar || classes)
        header += "property uchar red\nproperty uchar green\nproperty uchar blue\n";
    header += "element face " + std::to_string(triangleCount) + "\n";
    header += "property list uchar int vertex_indices\nend_header\n";
    out << header;

    std::string body;
    for (const auto& mesh : model.meshObjects)
        for (const auto& [id, v] : mesh->vertices) {
            for (std::size_t k = 1; k <= 3; ++k)
                put(body, v->position[k]);
            put(body, v->gaussCurvature);
            put(body, v->meanCurvature);
            put(body, v->k1);
            put(body, v->k2);
            if (scalar) {
                for (const float value : vertexMapColor(*v, colors.scalar, range))
                    put(body, channel(value));
            } else if (classes) {
                // A class outside the palette is drawn in its last colour, grey.
                const int c = v->colorClass >= 0 && v->colorClass < 9 ? v->colorClass : 8;
                for (int k = 0; k < 3; ++k)
                    put(body, channel(colorPalette[c][k]));
            }
        }
    out.write(body.data(), static_cast<std::streamsize>(body.size()));

    // Vertex numbers run on through all meshes. If the first mesh has 4 vertices and the second 3,
    // they get 0 to 3 and 4 to 6, so `base` is 0 and then 4.
    std::int32_t base = 0;
    for (const auto& mesh : model.meshObjects) {
        std::unordered_map<const meshVertex*, std::int32_t> index;
        std::int32_t next = base;
        // This must visit the vertices in the same order as the loop that wrote them, since a
        // vertex's number is its place in that block.
        for (const auto& [id, v] : mesh->vertices)
            index[v.get()] = next++;
        // The buffer still holds the vertex block or the previous mesh's faces, which are already
        // written.
        body.clear();
        // Each triangle is a corner count and three indices. at() throws when a corner is not
        // among this mesh's own vertices.
        auto triangle = [&](const meshVertex* a, const meshVertex* b, const meshVertex* c) {
            put(body, std::uint8_t{3});
            put(body, index.at(a));
            put(body, index.at(b));
            put(body, index.at(c));
        };
        for (const auto& [id, face] : mesh->faces) {
            const auto& c = face->vertices;
            if (c.size() == 3) {
                triangle(c[0], c[1], c[2]);
            } else if (c.size() == 4) {
                // Corners 0, 1, 2, 3 become 0, 1, 2 and 0, 2, 3, both with the quad's orientation.
                triangle(c[0], c[1], c[2]);
                triangle(c[0], c[2], c[3]);
            }
        }
        out.write(body.data(), static_cast<std::streamsize>(body.size()));
        base = next;
    }
}

}  // namespace velmora
