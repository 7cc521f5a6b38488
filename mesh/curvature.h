// Per-vertex curvature estimates: Gaussian curvature from the angle deficit, mean curvature
// from cotangent weights, and principal curvatures with directions from a least-squares fit
// of the shape operator to the change of the vertex normals across the one-ring.
//
// Units: K in 1/length², H, k1 and k2 in 1/length of the mesh coordinates; directions are
// unit vectors. Signs: on a finely triangulated convex surface with outward normals, K, k1
// and k2 come out positive and H negative; reversing every face keeps K and negates H, k1
// and k2. |k1| <= |k2| (k1 is the smaller magnitude; on a tie k1 is the larger value).
//
// Angle sums, mixed areas, one-rings and boundary flags are those of load time; face data and
// vertex normals are recomputed by computeModelCurvatures. A boundary vertex measures its
// deficit against pi instead of 2 pi. gaussSign is 0 for |K| < 0.02 and for a NaN K.
//
// Degenerate input is not guarded: a zero mixed area gives an infinite or NaN K and H, and a
// face whose third corner lies on the edge makes the cotangent infinite. A vertex with fewer
// than three neighbours, or a fit whose pivot falls below 1e-12, gets k1 = k2 = 0 with the
// tangent frame as directions. When the fitted off-diagonal |b| <= 1e-12 the eigenvector of
// the first eigenvalue is taken as the frame's first axis even when that eigenvalue belongs
// to the second one; the direction paired with k1 is then the other principal direction.
#pragma once

#include <cstdint>

#include "mesh/mesh_model.h"
#include "mesh/mesh_object.h"
#include "mesh/mesh_vertex.h"

namespace velmora {

// Face geometry, vertex normals and the curvature pass of every mesh; sets the flags. Under a
// watcher (mesh/work_progress.h) it tells the share of the vertices done and throws
// workCancelled when asked to stop, with the flags of the unfinished meshes and the model unset.
void computeModelCurvatures(meshModel& model);
// K, |K|, its sign class, H, the mean-curvature normal 2 H n and the principal fit of every
// vertex in id order. Always returns true. `doneBefore`: vertices of earlier meshes, for the
// watcher's count.
bool computeCurvatures(meshObject& mesh, std::uint64_t doneBefore = 0);
// The one-ring results of one vertex, from its angle sum, mixed area, normal and one-ring: the
// step computeCurvatures runs for every vertex.
void computeVertexCurvature(meshVertex& v);
// A copy of `v` with its one-ring results computed afresh, to the bit as the pass gives them:
// for showing them beside another family that the record holds. The principal fit reads the
// neighbours' normals, so that holds while the records keep the mesh's own normals.
meshVertex oneRingCurvatureOf(const meshVertex& v);
// The sign class of a Gaussian curvature: 0 for |K| below 0.02 or NaN, else its sign.
std::int32_t gaussSignClass(double K);
// Half the sum of the cotangents of the angles opposite the edge v-w over v's faces (a face
// listed twice counts twice); a boundary edge gets half a cotangent.
double cotanWeight(const meshVertex& v, const meshVertex& w);
// k1, k2 and principalDir1/2 of one vertex from its normal and its one-ring.
void fitPrincipalCurvatures(meshVertex& v);

}  // namespace velmora
