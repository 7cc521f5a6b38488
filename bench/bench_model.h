// A generated surface as a model, built as the readers build one: vertex k gets id k + 1 and
// the faces are added in order (quads kept whole when the mesh has them). Not centred.
#pragma once

#include <cstdint>
#include <memory>

#include "mesh/mesh_model.h"
#include "shapes/generated_mesh.h"

inline std::unique_ptr<velmora::meshModel> buildModel(const velmora::generatedMesh& mesh) {
    auto model = std::make_unique<velmora::meshModel>();
    auto object = std::make_unique<velmora::meshObject>();
    for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
        const auto& p = mesh.positions[i];
        object->addVertex(i + 1, base_math::basevector<double, 3>(p[0], p[1], p[2]));
    }
    const std::uint32_t* c = mesh.corners.data();
    for (std::size_t f = 0; f < mesh.corners.size(); f += mesh.cornersPerFace) {
        if (mesh.cornersPerFace == 4)
            object->addFace(c[f] + 1u, c[f + 1] + 1u, c[f + 2] + 1u, c[f + 3] + 1u);
        else
            object->addFace(c[f] + 1u, c[f + 1] + 1u, c[f + 2] + 1u);
    }
    model->meshObjects.push_back(std::move(object));
    return model;
}
