#include "mesh/model_geometry.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "mesh/face_geometry.h"
#include "mesh/vertex_geometry.h"
#include "mesh/work_progress.h"

namespace velmora {

using base_math::basematrix;
using base_math::basevector;

namespace {

constexpr double kLargest = 1.7976931348623157e308;

thread_local bool tCountsOnly = false;

}  // namespace

countsOnlyScope::countsOnlyScope() : previous_(tCountsOnly) {
    tCountsOnly = true;
}

countsOnlyScope::~countsOnlyScope() {
    tCountsOnly = previous_;
}

basematrix<double, 2, 3> boundingBox(const meshObject& mesh) {
    basematrix<double, 2, 3> box;
    if (mesh.vertices.empty())
        return box;
    for (std::size_t axis = 0; axis < 3; ++axis) {
        box(0, axis) = kLargest;
        box(1, axis) = -kLargest;
    }
    for (const auto& [id, vertex] : mesh.vertices) {
        for (std::size_t axis = 0; axis < 3; ++axis) {
            const double coordinate = vertex->position[axis + 1];
            // A NaN coordinate fails both comparisons and changes nothing.
            if (coordinate < box(0, axis))
                box(0, axis) = coordinate;
            if (coordinate > box(1, axis))
                box(1, axis) = coordinate;
        }
    }
    return box;
}

void centerModel(meshModel& model) {
    std::array<double, 3> minimum{kLargest, kLargest, kLargest};
    std::array<double, 3> maximum{-kLargest, -kLargest, -kLargest};
    // A watcher sees the faces and vertices prepared; the step is not a check point, since a
    // model half prepared must not be left to a caller outside a load.
    workProgress* progress = currentWorkProgress();
    std::uint64_t records = 0;
    for (const auto& mesh : model.meshObjects)
        records += mesh->faces.size() + mesh->vertices.size();
    beginWorkStep("preparing the mesh", records);
    std::uint64_t prepared = 0;
    for (auto& mesh : model.meshObjects) {
        if (tCountsOnly) {
            // As computeFaceGeometry sets it (NaN for a mesh without half-edges).
            mesh->meanEdgeLength =
                mesh->edgeLengthSum / static_cast<double>(mesh->halfEdges.size());
            mesh->markBoundaryVertices();
        } else {
            computeFaceGeometry(*mesh);
            if (progress != nullptr)
                progress->setDone(prepared + mesh->faces.size());
            prepareVertices(*mesh);
        }
        prepared += mesh->faces.size() + mesh->vertices.size();
        if (progress != nullptr)
            progress->setDone(prepared);
        const basematrix<double, 2, 3> box = boundingBox(*mesh);
        for (std::size_t axis = 0; axis < 3; ++axis) {
            if (box(0, axis) < minimum[axis])
                minimum[axis] = box(0, axis);
            if (box(1, axis) > maximum[axis])
                maximum[axis] = box(1, axis);
        }
    }
    // Without meshes the extremes cancel and the centre is the origin.
    basevector<double, 3> centre;
    for (std::size_t axis = 0; axis < 3; ++axis)
        centre[axis + 1] = (minimum[axis] + maximum[axis]) * 0.5;
    const basevector<double, 3> offset = -centre;
    // A model centred twice (a weld after the read) keeps the sum, the way back to the file.
    for (std::size_t axis = 0; axis < 3; ++axis)
        model.offset[axis] += centre[axis + 1];
    for (auto& mesh : model.meshObjects) {
        mesh->splitQuads();
        mesh->translate(offset);
    }
}

void flipFaces(meshObject& mesh) {
    std::vector<meshHalfEdge*> loop;
    for (auto& [id, face] : mesh.faces) {
        loop.clear();
        meshHalfEdge* h = face->halfEdge;
        // The loop of a face never holds more half-edges than the face has corners.
        while (h != nullptr && loop.size() < face->vertices.size()) {
            loop.push_back(h);
            h = h->next;
            if (h == face->halfEdge)
                break;
        }
        std::reverse(face->vertices.begin(), face->vertices.end());
        for (meshHalfEdge* edge : loop) {
            std::swap(edge->from, edge->to);
            std::swap(edge->next, edge->prev);
        }
        for (std::size_t i = 1; i <= 3; ++i)
            face->normal[i] = -face->normal[i];
    }
}

void flipModel(meshModel& model) {
    for (const auto& mesh : model.meshObjects) {
        flipFaces(*mesh);
        mesh->curvaturesComputed = false;
    }
    model.curvaturesComputed = false;
}

}  // namespace velmora
