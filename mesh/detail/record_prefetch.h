// Cache hints for the passes that visit every face or vertex and read the records around it.
// In a mesh of several hundred megabytes those reads land anywhere; requesting them a few
// elements ahead lets their cache misses overlap with the work on the current element. The
// hints change no memory. On the 1.3 M-face icosphere they take the one-ring curvature pass
// from 0.44 s to 0.32 s and the load from 1.75 s to 1.57 s (mesh/detail/README.md).
#pragma once

#include <cstddef>

#include "mesh/detail/cache_hint.h"
#include "mesh/mesh_face.h"
#include "mesh/mesh_vertex.h"

namespace velmora {

namespace record_prefetch {

// How many elements ahead the records are requested.
inline constexpr std::size_t kAhead = 4;

// x, y and z of a vector may straddle two cache lines.
inline void coordinates(const base_math::basevector<double, 3>& v) {
    prefetchLine(&v[1]);
    prefetchLine(&v[3]);
}

inline void cornerPositions(const meshFace& face) {
    for (const meshVertex* corner : face.vertices)
        coordinates(corner->position);
}

inline void cornerNormals(const meshFace& face) {
    for (const meshVertex* corner : face.vertices)
        coordinates(corner->normal);
}

// What linking a face touches at a corner: its list of faces and its position.
inline void linkedCorner(const meshVertex& vertex) {
    prefetchLine(&vertex.faces);
    prefetchLine(reinterpret_cast<const char*>(&vertex.faces) + 64);
    coordinates(vertex.position);
}

// A vertex's faces: their corner lists and areas.
inline void incidentFaces(const meshVertex& vertex) {
    for (const meshFace* face : vertex.faces) {
        prefetchLine(&face->vertices);
        prefetchLine(&face->area);
    }
}

// The corners of a vertex's faces: ids and positions. Reads the corner lists, so it pays
// once incidentFaces has brought them in.
inline void faceCorners(const meshVertex& vertex) {
    for (const meshFace* face : vertex.faces)
        for (const meshVertex* corner : face->vertices) {
            prefetchLine(&corner->id);
            coordinates(corner->position);
        }
}

// The one-ring's positions and normals.
inline void neighbours(const meshVertex& vertex) {
    for (const meshVertex* neighbour : vertex.neighbours) {
        coordinates(neighbour->position);
        coordinates(neighbour->normal);
    }
}

}  // namespace record_prefetch

}  // namespace velmora
