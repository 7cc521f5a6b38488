// Whole-mesh and whole-model geometry: bounding boxes, centring and face flipping.
#pragma once

#include "math/basematrix.h"
#include "mesh/mesh_model.h"
#include "mesh/mesh_object.h"

namespace velmora {

// Row 0 = minimum x, y, z; row 1 = maximum. An empty mesh gives the all-zero box.
base_math::basematrix<double, 2, 3> boundingBox(const meshObject& mesh);
// Prepares every mesh, moves the model so that the centre of its bounding box is at the
// origin, and splits quads into triangles.
void centerModel(meshModel& model);

// While one is alive on a thread, centerModel there marks boundary vertices but computes no
// face or vertex geometry (normals, areas, one-rings, angle sums): for a caller that only
// reports counts, the box and the boundary (velmora-cli info), which then stay exactly as
// after a full load. Nothing that draws or computes curvature may load under it.
class countsOnlyScope {
public:
    countsOnlyScope();
    ~countsOnlyScope();
    countsOnlyScope(const countsOnlyScope&) = delete;
    countsOnlyScope& operator=(const countsOnlyScope&) = delete;

private:
    bool previous_;
};
// Reverses the orientation of every face in place; applying it twice restores the mesh.
void flipFaces(meshObject& mesh);
// Flip Mesh on a whole model: every face of every mesh reversed, and the curvatures marked as
// not computed (H, k1, k2 and the normals change sign).
void flipModel(meshModel& model);

}  // namespace velmora
