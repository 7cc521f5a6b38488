// Per-face geometry: unit normal, centroid and area, and the corner angle helper.
//
// Degenerate faces give defined values: collinear corners give area 0 and keep the zero
// raw normal. Any other finite raw normal, however short, is scaled to unit length
// (mesh/unit_length.h), so the result does not depend on the model's units.
#pragma once

#include "math/basevector.h"
#include "mesh/mesh_face.h"
#include "mesh/mesh_object.h"

namespace velmora {

// Normal from the first three corners, pointing to the side from which they run
// counter-clockwise.
void computeFaceNormal(meshFace& face);
// Centroid and area of a triangle, or of a quad taken as (p0, p1, p2) + (p0, p2, p3).
void computeCentroidAndArea(meshFace& face);
// Angle in radians at `corner` between the edges towards `previous` and `next`; 0 when an
// edge has zero length.
double cornerAngle(const base_math::basevector<double, 3>& corner,
                   const base_math::basevector<double, 3>& previous,
                   const base_math::basevector<double, 3>& next);
// Normals, centroids and areas of every face; sets and returns meanEdgeLength (NaN for a
// mesh without half-edges).
double computeFaceGeometry(meshObject& mesh);

}  // namespace velmora
