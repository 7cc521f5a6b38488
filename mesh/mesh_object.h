// A half-edge mesh over triangles and quads.
//
// Every pass visits vertices in ascending id, faces in ascending id and half-edges in
// ascending (from id, to id) order; floating-point sums depend on that order. The mesh
// owns its vertices, half-edges and faces.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "math/basevector.h"
#include "mesh/mesh_face.h"
#include "mesh/mesh_half_edge.h"
#include "mesh/mesh_vertex.h"

struct meshObject {
    using edgeKey = std::pair<std::uint64_t, std::uint64_t>;

    meshObject() = default;
    meshObject(const meshObject&) = delete;
    meshObject& operator=(const meshObject&) = delete;
    ~meshObject() { clear(); }

    // Building (used by the readers).
    meshVertex* addVertex(std::uint64_t id, const base_math::basevector<double, 3>& position);
    // Adds a triangle or quad, reversed (first vertex kept) if one of its directed edges
    // already exists. An id that names no vertex of this mesh adds nothing.
    void addFace(std::uint64_t a, std::uint64_t b, std::uint64_t c);
    void addFace(std::uint64_t a, std::uint64_t b, std::uint64_t c, std::uint64_t d);
    bool hasHalfEdge(std::uint64_t from, std::uint64_t to) const;
    void translate(const base_math::basevector<double, 3>& offset);

    // Structure.
    void linkFace(meshFace* face);
    void removeFace(std::uint64_t faceId);
    void splitQuads();
    void markBoundaryVertices();
    std::vector<std::uint64_t> buildOneRing(meshVertex* vertex);
    void clear();

    std::uint64_t nextFaceId = 0;
    double meanEdgeLength = 0.0;
    double edgeLengthSum = 0.0;
    bool curvaturesComputed = false;
    std::map<std::uint64_t, std::unique_ptr<meshVertex>> vertices;
    std::map<edgeKey, std::unique_ptr<meshHalfEdge>> halfEdges;
    std::map<std::uint64_t, std::unique_ptr<meshFace>> faces;
};
