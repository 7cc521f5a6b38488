/*
 * Scans a model's meshes for vertices and for the absence of faces.
 */
#include "app/model_contents.h"

#include <algorithm>

namespace velmora {

using velmora::meshModel;

bool hasVertices(const meshModel& model) {
    return std::any_of(model.meshObjects.begin(), model.meshObjects.end(),
                       [](const auto& mesh) { return !mesh->vertices.empty(); });
}

std::size_t pointCloudSize(const meshModel& model) {
    std::size_t points = 0;
    for (const auto& mesh : model.meshObjects) {
        // One face anywhere settles it: 10 points already summed from an earlier mesh are dropped
        // and the result is 0.
        if (!mesh->faces.empty()) {
            return 0;
        }
        points += mesh->vertices.size();
    }
    return points;
}

}  // namespace velmora
