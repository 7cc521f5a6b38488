#include "mesh/mesh_object.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <set>
#include <sstream>
#include <unordered_set>

#include "mesh/detail/record_prefetch.h"
#include "mesh/fan_order.h"
#include "mesh/work_progress.h"

namespace velmora {

namespace {

// Square root of the squared coordinate differences summed x, y, z from zero.
double distance(const meshVertex& a, const meshVertex& b) {
    return (b.position - a.position).length();
}

void eraseFaceEntries(decltype(meshVertex::faces)& list, const meshFace* face) {
    list.erase(std::remove(list.begin(), list.end(), face), list.end());
}

}  // namespace

meshVertex* meshObject::addVertex(std::uint64_t id,
                                  const base_math::basevector<double, 3>& position) {
    auto vertex = std::make_unique<meshVertex>(id, position);
    meshVertex* raw = vertex.get();
    std::unique_ptr<meshVertex>& slot = vertices[id];
    // Faces and one-rings may still point at the replaced vertex.
    if (slot)
        detachedVertices_.push_back(std::move(slot));
    slot = std::move(vertex);
    return raw;
}

void meshObject::addFace(std::uint64_t a, std::uint64_t b, std::uint64_t c) {
    addCorners({{a, b, c, 0}, 3}, false);
}

void meshObject::addFace(std::uint64_t a, std::uint64_t b, std::uint64_t c, std::uint64_t d) {
    addCorners({{a, b, c, d}, 4}, false);
}

bool meshObject::addCorners(const faceCorners& f, bool leaveRepeats) {
    const std::uint32_t n = f.count == 4 ? 4 : 3;
    std::array<meshVertex*, 4> v{};
    for (std::uint32_t k = 0; k < n; ++k) {
        const auto found = vertices.find(f.ids[k]);
        if (found == vertices.end())
            return true;
        v[k] = found->second.get();
    }
    // In a consistently wound mesh no directed edge of a new face exists yet, so all of them
    // are looked up anyway; a repeated face has all its edges in one direction or the other.
    bool anyForward = false, allForward = true;
    for (std::uint32_t k = 0; k < n; ++k) {
        const bool has = hasHalfEdge(f.ids[k], f.ids[(k + 1) % n]);
        anyForward = anyForward || has;
        allForward = allForward && has;
    }
    if (leaveRepeats) {
        bool allReverse = !allForward;
        for (std::uint32_t k = 0; k < n && allReverse; ++k)
            allReverse = hasHalfEdge(f.ids[(k + 1) % n], f.ids[k]);
        if ((allForward || allReverse) && repeatsLinkedFace(v, n))
            return false;
    }
    meshFace::cornerList corners;
    if (anyForward) {
        corners = n == 4 ? meshFace::cornerList{v[0], v[3], v[2], v[1]}
                         : meshFace::cornerList{v[0], v[2], v[1]};
        ++facesReversed;
    } else {
        corners = n == 4 ? meshFace::cornerList{v[0], v[1], v[2], v[3]}
                         : meshFace::cornerList{v[0], v[1], v[2]};
    }
    auto face = std::make_unique<meshFace>(nextFaceId, std::move(corners));
    meshFace* raw = face.get();
    faces[nextFaceId] = std::move(face);
    linkFace(raw);
    ++nextFaceId;
    return true;
}

bool meshObject::repeatsLinkedFace(const std::array<meshVertex*, 4>& corners,
                                   std::uint32_t n) const {
    for (const meshFace* other : corners[0]->faces) {
        if (other->vertices.size() != n)
            continue;
        bool same = true;
        for (const meshVertex* corner : other->vertices)
            same = same &&
                   std::find(corners.begin(), corners.begin() + n, corner) != corners.begin() + n;
        if (same)
            return true;
    }
    return false;
}

void meshObject::addFaces(std::span<const faceCorners> batch, std::vector<std::size_t>* repeats) {
    checkWorkCancelled();
    // A face's vertex entries and edge slots are requested kFar faces ahead; kNear faces
    // ahead, with those in the cache, the vertex records and the entries of the twins.
    constexpr std::size_t kFar = 8;
    constexpr std::size_t kNear = 4;
    // A closed triangle mesh has about twice as many faces as vertices, so six half-edges per
    // vertex (also what a quad mesh has once its quads are split). Once there are as many
    // half-edges as vertices the faces are evidently a surface over them, and sizing the
    // table for all six now spares rebuilding it at every doubling on the way.
    if (halfEdges.size() >= vertices.size())
        halfEdges.reserve(6 * vertices.size());
    const auto forEachEdge = [](const faceCorners& f, auto&& visit) {
        const std::uint32_t n = std::min<std::uint32_t>(f.count, 4);
        for (std::uint32_t k = 0; k < n; ++k)
            visit(f.ids[k], f.ids[(k + 1) % n]);
    };
    for (std::size_t i = 0; i < batch.size(); ++i) {
        if (i + kFar < batch.size()) {
            forEachEdge(batch[i + kFar], [&](std::uint64_t a, std::uint64_t b) {
                vertices.prefetch(a);
                halfEdges.prefetch(edgeKey{a, b});
            });
        }
        if (i + kNear < batch.size()) {
            forEachEdge(batch[i + kNear], [&](std::uint64_t a, std::uint64_t b) {
                const auto v = vertices.find(a);
                if (v != vertices.end() && v->second)
                    record_prefetch::linkedCorner(*v->second);
                halfEdges.prefetchEntries(edgeKey{b, a});
            });
        }
        const faceCorners& f = batch[i];
        if (!addCorners(f, repeats != nullptr))
            repeats->push_back(i);
    }
}

bool meshObject::hasHalfEdge(std::uint64_t from, std::uint64_t to) const {
    return halfEdges.find(edgeKey{from, to}) != halfEdges.end();
}

void meshObject::translate(const base_math::basevector<double, 3>& offset) {
    for (auto& [id, vertex] : vertices)
        vertex->position = offset + vertex->position;
}

void meshObject::linkFace(meshFace* face) {
    const std::size_t n = face->vertices.size();
    if (n == 0)
        return;
    std::array<meshHalfEdge*, 4> small{};
    std::vector<meshHalfEdge*> large;
    meshHalfEdge** loop = small.data();
    if (n > small.size()) {
        large.resize(n);
        loop = large.data();
    }

    for (std::size_t i = 0; i < n; ++i) {
        meshVertex* a = face->vertices[i];
        meshVertex* b = face->vertices[(i + 1) % n];
        a->faces.push_back(face);

        auto edge = std::make_unique<meshHalfEdge>();
        meshHalfEdge* h = edge.get();
        h->from = a;
        h->to = b;
        edgeLengthSum = edgeLengthSum + distance(*a, *b);

        const auto reverse = halfEdges.find(edgeKey{b->id, a->id});
        if (reverse != halfEdges.end()) {
            meshHalfEdge* g = reverse->second.get();
            if (g->twin != nullptr)
                twinRelinked_ = true;
            g->twin = h;
            h->twin = g;
        }
        h->face = face;

        std::unique_ptr<meshHalfEdge>& slot = halfEdges[edgeKey{a->id, b->id}];
        // The replaced half-edge still belongs to its own face loop.
        if (slot) {
            const meshHalfEdge* key = slot.get();
            detachedHalfEdges_.emplace(key, std::move(slot));
        }
        slot = std::move(edge);
        if (face->halfEdge == nullptr)
            face->halfEdge = h;
        loop[i] = h;
    }
    for (std::size_t i = 0; i < n; ++i) {
        loop[i]->next = loop[(i + 1) % n];
        loop[i]->prev = loop[(i + n - 1) % n];
    }
}

void meshObject::removeFace(std::uint64_t faceId) {
    const std::unique_ptr<meshFace> face = detachFace(faceId);
    if (!face)
        return;
    for (meshVertex* corner : face->vertices)
        eraseFaceEntries(corner->faces, face.get());
}

std::unique_ptr<meshFace> meshObject::detachFace(std::uint64_t faceId) {
    const auto found = faces.find(faceId);
    if (found == faces.end())
        return nullptr;
    meshFace* face = found->second.get();

    meshHalfEdge* h = face->halfEdge;
    const std::size_t n = face->vertices.size();
    for (std::size_t k = 0; k < n && h != nullptr; ++k) {
        std::unique_ptr<meshHalfEdge> owned;
        const auto entry = halfEdges.find(edgeKey{h->from->id, h->to->id});
        if (entry != halfEdges.end()) {
            if (entry->second.get() == h) {
                owned = std::move(entry->second);
            } else {
                // The key now names another face's half-edge: its entry goes, the record
                // stays in that face's loop.
                const meshHalfEdge* key = entry->second.get();
                detachedHalfEdges_.emplace(key, std::move(entry->second));
            }
            halfEdges.erase(entry);
        }
        if (!owned) {
            const auto detached = detachedHalfEdges_.find(h);
            if (detached != detachedHalfEdges_.end()) {
                owned = std::move(detached->second);
                detachedHalfEdges_.erase(detached);
            } else {
                // After a flip the half-edge is stored under its reversed key; the map must
                // not keep an entry for a deleted record.
                const auto reversed = halfEdges.find(edgeKey{h->to->id, h->from->id});
                if (reversed != halfEdges.end() && reversed->second.get() == h) {
                    owned = std::move(reversed->second);
                    halfEdges.erase(reversed);
                }
            }
        }
        if (h->twin != nullptr)
            h->twin->twin = nullptr;
        meshHalfEdge* next = h->next;
        if (twinRelinked_ && owned)
            retiredHalfEdges_.push_back(std::move(owned));
        h = next;
    }
    std::unique_ptr<meshFace> detached = std::move(found->second);
    faces.erase(found);
    return detached;
}

void meshObject::splitQuads() {
    std::vector<std::uint64_t> quads;
    for (const auto& [id, face] : faces)
        if (face->vertices.size() == 4)
            quads.push_back(id);

    // Erasing each quad from its corners' incidence lists right away would shift those lists
    // once per quad, quadratic around a vertex that many quads share. The lists are compacted
    // once at the end instead (the entries left keep their order either way), and the quads
    // stay allocated until then so that no new face can reuse a removed one's address.
    std::vector<std::unique_ptr<meshFace>> removed;
    removed.reserve(quads.size());
    for (const std::uint64_t id : quads) {
        const meshFace& quad = *faces.at(id);
        const meshVertex& A = *quad.vertices[0];
        const meshVertex& B = *quad.vertices[1];
        const meshVertex& C = *quad.vertices[2];
        const meshVertex& D = *quad.vertices[3];
        const double dAC = distance(A, C);
        const double dBD = distance(B, D);
        const std::uint64_t a = A.id, b = B.id, c = C.id, d = D.id;
        removed.push_back(detachFace(id));
        if (dAC > dBD) {
            addFace(a, b, d);
            addFace(b, c, d);
        } else {
            addFace(a, b, c);
            addFace(a, c, d);
        }
    }
    if (removed.empty())
        return;
    std::unordered_set<const meshFace*> gone;
    std::vector<meshVertex*> corners;
    std::unordered_set<const meshVertex*> seen;
    for (const auto& quad : removed) {
        gone.insert(quad.get());
        for (meshVertex* corner : quad->vertices)
            if (seen.insert(corner).second)
                corners.push_back(corner);
    }
    for (meshVertex* corner : corners) {
        decltype(meshVertex::faces)& list = corner->faces;
        list.erase(std::remove_if(list.begin(), list.end(),
                                  [&](const meshFace* f) { return gone.count(f) != 0; }),
                   list.end());
    }
}

void meshObject::markBoundaryVertices() {
    // Only flags are set, so the half-edges need not be visited in key order.
    halfEdges.forEachUnordered([](const auto& entry) {
        const meshHalfEdge* h = entry.second.get();
        if (h->twin == nullptr) {
            h->from->boundary = true;
            h->to->boundary = true;
        }
    });
}

std::vector<std::uint64_t> meshObject::buildOneRing(meshVertex* vertex) {
    storeOneRing(vertex);
    std::vector<std::uint64_t> ring;
    ring.reserve(vertex->neighbours.size());
    // A neighbour is the record stored under its id, so its id is the ring's id.
    for (const meshVertex* neighbour : vertex->neighbours)
        ring.push_back(neighbour->id);
    return ring;
}

void meshObject::storeOneRing(meshVertex* vertex) {
    vertex->neighbours.clear();
    // Scratch lists sized for a usual valence live on the stack.
    smallVector<fanCorner, 16> corners;
    corners.reserve(vertex->faces.size());
    for (const meshFace* face : vertex->faces) {
        const std::size_t n = face->vertices.size();
        for (std::size_t i = 0; i < n; ++i) {
            if (face->vertices[i]->id == vertex->id) {
                meshVertex* prev = face->vertices[(i + n - 1) % n];
                meshVertex* next = face->vertices[(i + 1) % n];
                corners.push_back({prev->id, next->id, prev, next});
                break;
            }
        }
    }
    const std::size_t count = corners.size();
    smallVector<std::size_t, 16> order;
    orderFan(corners.data(), count, order);

    // A corner's own record is the one stored under its id unless an id was replaced.
    const bool lookUp = hasReplacedVertices();
    const auto append = [&](std::uint64_t id, meshVertex* corner) {
        vertex->neighbours.push_back(lookUp ? vertices.at(id).get() : corner);
    };
    for (const std::size_t k : order)
        append(corners[k].prev, corners[k].prevVertex);
    // The last face's next corner closes an open fan unless it is the ring's first vertex.
    if (count > 0 && corners[order.back()].next != corners[order[0]].prev)
        append(corners[order.back()].next, corners[order.back()].nextVertex);
}

namespace {
// From here on, giving the heap's free pages back costs little beside destroying the mesh.
constexpr std::size_t kLargeMeshHalfEdges = std::size_t{1} << 18;
}  // namespace

void meshObject::clear() {
    // A large mesh leaves the general heap (its records' lists, the geometry passes' arrays)
    // full of free chunks that the heap keeps to itself unless asked.
    const bool large = halfEdges.size() >= kLargeMeshHalfEdges;
    faces.clear();
    halfEdges.clear();
    vertices.clear();
    detachedHalfEdges_.clear();
    retiredHalfEdges_.clear();
    detachedVertices_.clear();
    twinRelinked_ = false;
    if (large)
        record_pool_detail::returnFreeHeap();
}

namespace {

// How often each vertex lists each face; counted once, so that a vertex of huge valence costs
// linear time.
class incidenceCount {
public:
    explicit incidenceCount(const meshObject& mesh) {
        for (const auto& [id, vertex] : mesh.vertices)
            for (const meshFace* face : vertex->faces)
                ++counts_[{vertex.get(), face}];
    }
    std::ptrdiff_t listed(const meshVertex* vertex, const meshFace* face) const {
        const auto found = counts_.find({vertex, face});
        return found == counts_.end() ? std::ptrdiff_t{0} : found->second;
    }

private:
    std::map<std::pair<const meshVertex*, const meshFace*>, std::ptrdiff_t> counts_;
};

// Every vertex under its own id, listing live faces as often as it is their corner.
std::string checkVertexFaceLists(const meshObject& mesh, const incidenceCount& incidence) {
    std::ostringstream out;
    std::set<const meshFace*> liveFaces;
    for (const auto& [id, face] : mesh.faces)
        liveFaces.insert(face.get());
    for (const auto& [id, vertex] : mesh.vertices) {
        if (vertex->id != id) {
            out << "vertex stored under " << id << " has id " << vertex->id;
            return out.str();
        }
        for (const meshFace* face : vertex->faces) {
            if (liveFaces.count(face) == 0) {
                out << "vertex " << id << " lists a face that is not in the mesh";
                return out.str();
            }
            const auto listed = incidence.listed(vertex.get(), face);
            const auto corners =
                std::count(face->vertices.begin(), face->vertices.end(), vertex.get());
            if (listed != corners) {
                out << "vertex " << id << " lists face " << face->id << " " << listed
                    << " times but is " << corners << " of its corners";
                return out.str();
            }
        }
    }
    return "";
}

// The face's half-edge loop joins its corners in order and closes; its half-edges are added
// to `loopEdges`.
std::string checkFaceLoop(const meshFace& face, std::set<const meshHalfEdge*>& loopEdges) {
    std::ostringstream out;
    const std::size_t n = face.vertices.size();
    const meshHalfEdge* h = face.halfEdge;
    // The loop may start at any corner: after a flip it runs over the reversed list from a
    // later one.
    std::size_t start = 0;
    while (h != nullptr && start < n && face.vertices[start] != h->from)
        ++start;
    for (std::size_t i = 0; i < n; ++i) {
        if (h == nullptr || start == n) {
            out << "face " << face.id << " loop is broken at " << i;
            return out.str();
        }
        if (h->from != face.vertices[(start + i) % n] ||
            h->to != face.vertices[(start + i + 1) % n]) {
            out << "face " << face.id << " half-edge " << i << " does not join its corners";
            return out.str();
        }
        if (h->face != &face || h->next == nullptr || h->next->prev != h) {
            out << "face " << face.id << " half-edge " << i << " has broken links";
            return out.str();
        }
        loopEdges.insert(h);
        h = h->next;
    }
    if (h != face.halfEdge) {
        out << "face " << face.id << " loop does not close after " << n << " half-edges";
        return out.str();
    }
    return "";
}

// Every face under its own id, a triangle or quad of vertices of the mesh that list it, with
// a sound loop.
std::string checkFaces(const meshObject& mesh, const incidenceCount& incidence,
                       std::set<const meshHalfEdge*>& loopEdges) {
    std::ostringstream out;
    for (const auto& [id, face] : mesh.faces) {
        const std::size_t n = face->vertices.size();
        if (face->id != id) {
            out << "face stored under " << id << " has id " << face->id;
            return out.str();
        }
        if (n != 3 && n != 4) {
            out << "face " << id << " has " << n << " corners";
            return out.str();
        }
        for (std::size_t i = 0; i < n; ++i) {
            const meshVertex* corner = face->vertices[i];
            const auto stored = mesh.vertices.find(corner->id);
            if (stored == mesh.vertices.end() || stored->second.get() != corner) {
                out << "face " << id << " corner " << i << " is not a vertex of the mesh";
                return out.str();
            }
            if (incidence.listed(corner, face.get()) == 0) {
                out << "face " << id << " missing from the list of vertex " << corner->id;
                return out.str();
            }
        }
        if (std::string loop = checkFaceLoop(*face, loopEdges); !loop.empty())
            return loop;
    }
    return "";
}

// Every stored half-edge joins the vertices of its key, lies in a face loop, and has a twin
// on the same edge if any.
std::string checkHalfEdges(const meshObject& mesh, const std::set<const meshHalfEdge*>& loopEdges) {
    std::ostringstream out;
    for (const auto& [key, h] : mesh.halfEdges) {
        const bool forward = h->from->id == key.first && h->to->id == key.second;
        const bool flipped = h->to->id == key.first && h->from->id == key.second;
        if (!forward && !flipped) {
            out << "half-edge under (" << key.first << ", " << key.second
                << ") joins other vertices";
            return out.str();
        }
        if (loopEdges.count(h.get()) == 0) {
            out << "half-edge under (" << key.first << ", " << key.second << ") is in no face loop";
            return out.str();
        }
        if (h->twin != nullptr && (h->twin->from != h->to || h->twin->to != h->from)) {
            out << "half-edge under (" << key.first << ", " << key.second
                << ") has a twin on another edge";
            return out.str();
        }
    }
    return "";
}

}  // namespace

std::string meshObject::validate() const {
    const incidenceCount incidence(*this);
    if (std::string fault = checkVertexFaceLists(*this, incidence); !fault.empty())
        return fault;
    std::set<const meshHalfEdge*> loopEdges;
    if (std::string fault = checkFaces(*this, incidence, loopEdges); !fault.empty())
        return fault;
    return checkHalfEdges(*this, loopEdges);
}

}  // namespace velmora
