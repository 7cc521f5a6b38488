// What a reader leaves of a file's faces that no surface can have: edges shared by more than
// two faces (non-manifold) and faces whose winding disagrees with a neighbour's. The mesh
// turns a face around when one of its directed edges is taken already (mesh_object.h); what
// that could not settle, two faces that run along their shared edge the same way, is left.
#pragma once

#include <cstdint>

#include "io/load_report.h"
#include "mesh/mesh_model.h"
#include "mesh/mesh_object.h"

namespace velmora {

struct edgeProblems {
    // Edges with more than two faces.
    std::uint64_t nonManifold = 0;
    // Edges with exactly two faces that run along them in the same direction.
    std::uint64_t windingConflicts = 0;
};

// One pass over the corners of every vertex: O(corners log degree), no memory per edge.
edgeProblems findEdgeProblems(const meshObject& mesh);

// Sums the problems of every mesh, and the faces the meshes turned around, into `report`.
void reportEdgeProblems(const meshModel& model, loadReport& report);

}  // namespace velmora
