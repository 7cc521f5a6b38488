// A half-edge mesh over triangles and quads.
//
// Every pass visits vertices in ascending id, faces in ascending id and half-edges in
// ascending (from id, to id) order; floating-point sums depend on that order. The mesh
// owns its vertices, half-edges and faces.
//
// A repeated vertex id or directed edge replaces the earlier map entry. The replaced record
// may still be referenced by a face (a vertex) or sit in a face loop (a half-edge), so the
// mesh keeps it alive, outside the maps, until clear(); passes over the maps never see it.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "math/basevector.h"
#include "mesh/detail/record_map.h"
#include "mesh/mesh_face.h"
#include "mesh/mesh_half_edge.h"
#include "mesh/mesh_vertex.h"

namespace velmora {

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
    // A triangle (count 3) or quad (count 4) for addFaces.
    struct faceCorners {
        std::array<std::uint64_t, 4> ids{};
        std::uint32_t count = 3;
    };
    // Adds the faces one after another exactly as addFace does, while the records and table
    // slots that the next few faces will touch are fetched into the cache. With `repeats`, a
    // face over the same corners as a face already in the mesh (in either winding or order)
    // is left out and its place in `batch` appended: it adds no surface, and linking it
    // would give each of its edges a third and fourth face. The corners must be distinct.
    void addFaces(std::span<const faceCorners> batch, std::vector<std::size_t>* repeats = nullptr);
    bool hasHalfEdge(std::uint64_t from, std::uint64_t to) const;
    void translate(const base_math::basevector<double, 3>& offset);

    // Structure.
    // Creates the face's half-edge loop, matches twins and adds its edge lengths.
    void linkFace(meshFace* face);
    // Deletes a face and its half-edges; an unknown id does nothing. Vertices stay.
    void removeFace(std::uint64_t faceId);
    // Cuts every quad along its shorter diagonal (A-C on a tie) into two new triangles.
    void splitQuads();
    // Flags both ends of every half-edge without a twin; never clears a flag.
    void markBoundaryVertices();
    // Stores the one-ring in fan order in vertex->neighbours and returns the same ids; a
    // boundary vertex gets one neighbour more than it has faces, a vertex without faces none.
    std::vector<std::uint64_t> buildOneRing(meshVertex* vertex);
    // buildOneRing without the list of ids, for the passes that only need the neighbours.
    void storeOneRing(meshVertex* vertex);
    void clear();

    // Checks the mesh's own invariants (loops, links, twins, incidence lists, corners
    // stored in this mesh) and returns the first violation found, or "" when there is none.
    std::string validate() const;

    // True once addVertex has replaced a vertex whose id was in use: only then can a face
    // corner point at a record that is not the one `vertices` holds under its id.
    bool hasReplacedVertices() const { return !detachedVertices_.empty(); }

    std::uint64_t nextFaceId = 0;
    // Faces addFace turned around because one of their directed edges was taken.
    std::uint64_t facesReversed = 0;
    double meanEdgeLength = 0.0;
    double edgeLengthSum = 0.0;
    bool curvaturesComputed = false;
    recordMap<std::uint64_t, meshVertex> vertices;
    recordMap<edgeKey, meshHalfEdge> halfEdges;
    recordMap<std::uint64_t, meshFace> faces;

private:
    // addFace for a triangle or quad; with `leaveRepeats`, false (nothing added) for a face
    // over the corners of a face in the mesh.
    bool addCorners(const faceCorners& face, bool leaveRepeats);
    // Whether a face of n corners over exactly these vertices is in the mesh.
    bool repeatsLinkedFace(const std::array<meshVertex*, 4>& corners, std::uint32_t n) const;

    // removeFace without touching the incidence lists: returns the unlinked face (null for an
    // unknown id), whose entries the caller erases.
    std::unique_ptr<meshFace> detachFace(std::uint64_t faceId);

    // Vertices replaced in `vertices` by a later addVertex with the same id.
    std::vector<std::unique_ptr<meshVertex>> detachedVertices_;
    // Half-edges still in a face loop whose map entry was replaced or erased.
    std::unordered_map<const meshHalfEdge*, std::unique_ptr<meshHalfEdge>> detachedHalfEdges_;
    // Set once a twin link is moved to a newer half-edge (an edge shared by more than two
    // faces): a removed half-edge may then still be some other half-edge's twin, so
    // removeFace parks it in retiredHalfEdges_ instead of freeing it.
    bool twinRelinked_ = false;
    std::vector<std::unique_ptr<meshHalfEdge>> retiredHalfEdges_;
};

}  // namespace velmora
