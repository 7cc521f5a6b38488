// Per-vertex geometry computed at load time: area-weighted normals, boundary flags, mixed
// areas, one-rings and angle sums.
#pragma once

#include "mesh/mesh_object.h"
#include "mesh/mesh_vertex.h"

namespace velmora {

// Area-weighted unit normals; a vertex without faces keeps (0, 0, 0).
void computeVertexNormals(meshObject& mesh);
// Simplified mixed area: half of every obtuse incident triangle, a third of every other.
void computeMixedArea(meshVertex& vertex);
// Normals, boundary flags, mixed areas, one-rings, angle sums, and a reset of the
// curvature results.
void prepareVertices(meshObject& mesh);

}  // namespace velmora
