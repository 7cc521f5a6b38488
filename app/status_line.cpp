/*
 * Composes the status line as separate texts: totals over the model's meshes, then the picked
 * vertex and, once computed, its curvatures. Without a model the list is empty; without a pick it
 * ends after the totals.
 */
#include "app/status_line.h"

#include <cstdio>

#include "view/vertex_picking.h"

namespace velmora {

namespace {

// Zero takes the plural: 0 gives "0 faces", 1 gives "1 face".
std::string counted(std::size_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

std::string named(const char* name, double value) {
    // Four significant digits: a K of 0.0123456 reads "K 0.01235". A longer text would be cut at
    // the buffer's end, not overrun it.
    char text[48];
    std::snprintf(text, sizeof text, "%s %.4g", name, value);
    return text;
}

}  // namespace

std::vector<std::string> statusLineParts(const meshViewState& view) {
    if (view.model == nullptr)
        return {};
    std::size_t vertices = 0, faces = 0;
    for (const auto& mesh : view.model->meshObjects) {
        vertices += mesh->vertices.size();
        faces += mesh->faces.size();
    }
    std::vector<std::string> parts = {counted(view.model->meshObjects.size(), "mesh", "meshes"),
                                      counted(vertices, "vertex", "vertices"),
                                      counted(faces, "face", "faces")};
    const velmora::meshVertex* v = pickedVertexRecord(view);
    if (v == nullptr)
        return parts;
    std::string vertex = "vertex " + std::to_string(v->id);
    // With a single mesh the index would tell nothing, so it is left out.
    if (view.model->meshObjects.size() > 1)
        vertex += " of mesh " + std::to_string(view.picked.mesh);
    parts.push_back(vertex);
    if (view.model->curvaturesComputed) {
        parts.push_back(named("K", v->gaussCurvature));
        parts.push_back(named("H", v->meanCurvature));
        parts.push_back(named("k1", v->k1));
        parts.push_back(named("k2", v->k2));
    }
    return parts;
}

}  // namespace velmora
