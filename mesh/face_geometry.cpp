/*
 * Derives each face's normal, centroid and area from its corner positions, then the mesh's mean
 * edge length. The per-face functions run in parallel: they read vertex positions that faces share
 * and write only to their own face, so positions must not change meanwhile. The mean relies on the
 * edge length sum already stored in the mesh.
 */
#include "mesh/face_geometry.h"

#include "mesh/detail/record_prefetch.h"
#include "mesh/parallel_for.h"

#include <algorithm>
#include <cmath>

#include "mesh/unit_length.h"

namespace velmora {

using base_math::basevector;

void computeFaceNormal(meshFace& face) {
    if (face.vertices.size() < 3)
        return;
    const basevector<double, 3>& p0 = face.vertices[0]->position;
    const basevector<double, 3>& p1 = face.vertices[1]->position;
    const basevector<double, 3>& p2 = face.vertices[2]->position;
    const basevector<double, 3> e1 = p1 - p0;
    const basevector<double, 3> e2 = p2 - p0;
    basevector<double, 3> raw = cross(e1, e2);
    face.normal = toUnitLength(raw);
}

void computeCentroidAndArea(meshFace& face) {
    const std::size_t n = face.vertices.size();
    if (n < 3)
        return;
    const basevector<double, 3>& p0 = face.vertices[0]->position;
    const basevector<double, 3>& p1 = face.vertices[1]->position;
    const basevector<double, 3>& p2 = face.vertices[2]->position;

    // The centroid is the plain mean of the corners, not weighted by area: (0,0), (4,0), (4,1),
    // (0,3) give (8,4) / 4 = (2,1).
    basevector<double, 3> sum = p0 + p1;
    sum = sum + p2;
    double divisor = 3.0;
    if (n == 4) {
        sum = sum + face.vertices[3]->position;
        divisor = 4.0;
    }
    for (std::size_t i = 1; i <= 3; ++i)
        face.centroid[i] = sum[i] / divisor;

    double area = 0.5 * cross(p2 - p0, p1 - p0).length();
    if (n == 4)
        area = area + 0.5 * cross(p2 - p0, face.vertices[3]->position - p0).length();
    face.area = area;
}

double cornerAngle(const basevector<double, 3>& corner, const basevector<double, 3>& previous,
                   const basevector<double, 3>& next) {
    const basevector<double, 3> a = next - corner;
    const basevector<double, 3> b = previous - corner;
    const double la = a.length();
    const double lb = b.length();
    if (lb == 0.0 || la == 0.0)
        return 0.0;
    // Rounding can push the quotient just past 1 or -1, where acos returns NaN, hence the clamp
    // below.
    const double q = dot(a, b) / (la * lb);
    // A NaN cosine fails q < 1 and so becomes 1.
    const double clamped = std::max(q < 1.0 ? q : 1.0, -1.0);
    return std::acos(clamped);
}

double computeFaceGeometry(meshObject& mesh) {
    const auto faces = recordsOf(mesh.faces);
    parallelFor(faces.size(), [&](std::size_t i) {
        // With 10 faces, i = 5 requests face 9 and later elements request nothing, which keeps the
        // index in range.
        if (i + record_prefetch::kAhead < faces.size())
            record_prefetch::cornerPositions(*faces[i + record_prefetch::kAhead]);
        computeFaceNormal(*faces[i]);
        computeCentroidAndArea(*faces[i]);
    });
    mesh.meanEdgeLength = mesh.edgeLengthSum / static_cast<double>(mesh.halfEdges.size());
    return mesh.meanEdgeLength;
}

}  // namespace velmora
