// A mesh's content as text, for comparing what two readers built: every vertex (id and
// exact coordinates) and every face (id and corner ids in loop order), in ascending id.
#pragma once

#include <cstdio>
#include <string>

#include "mesh/mesh_model.h"

namespace velmora {

inline std::string meshSignature(const meshModel& model) {
    std::string text;
    char buffer[128];
    for (const auto& mesh : model.meshObjects) {
        text += "mesh\n";
        for (const auto& [id, vertex] : mesh->vertices) {
            const auto& p = vertex->position;
            std::snprintf(buffer, sizeof buffer, "v %llu %a %a %a\n",
                          static_cast<unsigned long long>(id), p[1], p[2], p[3]);
            text += buffer;
        }
        for (const auto& [id, face] : mesh->faces) {
            text += "f " + std::to_string(id) + ":";
            for (const meshVertex* corner : face->vertices)
                text += " " + std::to_string(corner->id);
            text += "\n";
        }
    }
    return text;
}

}  // namespace velmora
