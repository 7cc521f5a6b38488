/*
 * Fills the per-vertex fields that follow from the faces and positions, and zeroes the curvature
 * results. prepareVertices runs the whole sequence: normals and boundary flags for the entire mesh
 * first, then one parallel loop for the rest, whose own assignments go only to the vertex of that
 * index. Face areas and normals are read here, not computed, so they must be set beforehand.
 */
#include "mesh/vertex_geometry.h"

#include "mesh/detail/record_prefetch.h"
#include "mesh/parallel_for.h"

#include "mesh/face_geometry.h"
#include "mesh/unit_length.h"

namespace velmora {

using base_math::basevector;

namespace {

double squaredDistance(const basevector<double, 3>& a, const basevector<double, 3>& b) {
    const basevector<double, 3> d = a - b;
    return dot(d, d);
}

}  // namespace

void computeVertexNormals(meshObject& mesh) {
    const auto vertices = recordsOf(mesh.vertices);
    for (meshVertex* vertex : vertices)
        vertex->normal = basevector<double, 3>();
    // Each corner sums its faces in face order, so this part stays on one thread.
    auto ahead = mesh.faces.begin();
    // This iterator stays kAhead faces in front of the loop below. On a mesh with fewer faces it
    // is already at the end, and nothing is prefetched.
    for (std::size_t k = 0; k < record_prefetch::kAhead && ahead != mesh.faces.end(); ++k)
        ++ahead;
    for (auto& [id, face] : mesh.faces) {
        if (ahead != mesh.faces.end()) {
            record_prefetch::cornerNormals(*ahead->second);
            ++ahead;
        }
        // Weighting by area lets large faces count for more: areas 3 and 1 with normals (0, 0, 1)
        // and (1, 0, 0) sum to (1, 0, 3), which is scaled to unit length afterwards.
        for (meshVertex* corner : face->vertices)
            corner->normal = corner->normal + face->area * face->normal;
    }
    parallelFor(vertices.size(), [&](std::size_t i) { toUnitLength(vertices[i]->normal); });
}

void computeMixedArea(meshVertex& vertex) {
    vertex.mixedArea = 0.0;
    for (const meshFace* face : vertex.faces) {
        const meshFace::cornerList& c = face->vertices;
        if (c.size() < 3)
            continue;
        std::size_t i = 0;
        while (i < 3 && c[i]->id != vertex.id)
            ++i;
        // A vertex in a face's list is one of its corners; a triangle never reaches i = 3.
        if (i >= c.size())
            continue;
        // P is this vertex, Q and R the next two corners with wrap-around: for i = 2 they are c[0]
        // and c[1].
        const basevector<double, 3>& P = c[i]->position;
        const basevector<double, 3>& Q = c[(i + 1) % 3]->position;
        const basevector<double, 3>& R = c[(i + 2) % 3]->position;
        const double qr = squaredDistance(Q, R);
        const double pr = squaredDistance(P, R);
        const double pq = squaredDistance(P, Q);
        const double A = face->area;
        // By the law of cosines an angle is obtuse exactly when the square of its opposite side
        // exceeds the sum of the other two squares. Sides 3, 4, 5 give 25 > 25, which is false, so
        // a right triangle adds a third. The test covers all three corners, not just the one at P.
        if (qr > pq + pr || pr > pq + qr || pq > pr + qr)
            vertex.mixedArea = vertex.mixedArea + A * 0.5;
        else
            vertex.mixedArea = vertex.mixedArea + A / 3.0;
    }
}

void prepareVertices(meshObject& mesh) {
    computeVertexNormals(mesh);
    mesh.markBoundaryVertices();
    const auto vertices = recordsOf(mesh.vertices);
    parallelFor(vertices.size(), [&](std::size_t index) {
        // Faces are asked for twice as far ahead as corners, because the corners are reached
        // through the faces. Both bounds keep the last indices inside the list.
        if (index + 2 * record_prefetch::kAhead < vertices.size())
            record_prefetch::incidentFaces(*vertices[index + 2 * record_prefetch::kAhead]);
        if (index + record_prefetch::kAhead < vertices.size())
            record_prefetch::faceCorners(*vertices[index + record_prefetch::kAhead]);
        meshVertex* vertex = vertices[index];
        computeMixedArea(*vertex);
        mesh.storeOneRing(vertex);

        vertex->angleSum = 0.0;
        for (const meshFace* face : vertex->faces) {
            const std::size_t n = face->vertices.size();
            std::size_t i = 0;
            while (i < n && face->vertices[i]->id != vertex->id)
                ++i;
            if (i == n)
                continue;
            // The corners before and after this one span the angle. Adding n before subtracting 1
            // keeps the unsigned index from wrapping below zero: i = 0 with n = 3 gives 2.
            vertex->angleSum =
                vertex->angleSum + cornerAngle(vertex->position,
                                               face->vertices[(i + n - 1) % n]->position,
                                               face->vertices[(i + 1) % n]->position);
        }

        // Results of an earlier curvature pass must not outlive a new preparation.
        vertex->k1 = 0.0;
        vertex->k2 = 0.0;
        vertex->meanCurvature = 0.0;
        vertex->gaussCurvature = 0.0;
        vertex->gaussMagnitude = 0.0;
        vertex->gaussSign = 0;
        vertex->colorClass = 0;
    });
}

}  // namespace velmora
