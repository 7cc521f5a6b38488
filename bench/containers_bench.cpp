// Each hand-written container of the mesh core against its packaged alternatives, on the
// access pattern the load of a generated icosphere puts on it (level 8: 1.3 M faces):
//
//   pool   records of the real vertex, half-edge and face sizes, made in load order (the
//          vertices, then a face and its three half-edges per face), written, then all freed;
//   map    vertex ids inserted ascending, then per face its three corners looked up, its
//          three half-edges inserted under (from, to) and their twins looked up, and the face
//          inserted; then one walk over the vertices in ascending id order;
//   small  the per-vertex face and neighbour lists and the per-face corner lists filled by
//          push_back in face order;
//   weld   every corner position of every face (as an STL file lists them) welded to a
//          number.
//
// One case and one implementation per process, so that the peak RSS it prints is its own:
//   containers_bench --case map --impl absl [--level 8]
// prints "case=map impl=absl seconds=... peak_rss_mb=... check=..." (check: a sum over the
// result, so that the work cannot be skipped and the variants can be compared).
// bench/compare_containers.sh runs every pair.
#include <sys/resource.h>

#include <algorithm>
#include <array>
#include <bit>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <memory_resource>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include <CLI/CLI.hpp>
#include <boost/container/small_vector.hpp>

#include "io/vertex_weld.h"
#include "mesh/detail/record_map.h"
#include "mesh/detail/record_pool.h"
#include "mesh/detail/small_vector.h"
#include "mesh/mesh_face.h"
#include "mesh/mesh_half_edge.h"
#include "mesh/mesh_vertex.h"
#include "shapes/generated_mesh.h"

#ifdef VELMORA_BENCH_ABSL
#include <absl/container/flat_hash_map.h>
#endif

namespace {

using velmora::generatedMesh;
using velmora::makeIcosphere;
using velmora::meshFace;
using velmora::meshHalfEdge;
using velmora::meshVertex;
using edgeKey = std::pair<std::uint64_t, std::uint64_t>;

// Linux reports ru_maxrss in KiB, so dividing by 1024 gives MiB. It is a high-water mark that
// never falls, so a reading also covers memory freed earlier.
double peakRssMb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// ---- pool ----

template <std::size_t Size, std::size_t Align>
struct poolSlots {
    static void* get() { return velmora::recordPool<Size, Align>::allocate(Size); }
    static void put(void* p) { velmora::recordPool<Size, Align>::release(p, Size); }
};

// Every block is written in full, so its pages become resident and count in the peak RSS. get must
// not return null, and put receives the same size and alignment that get was asked for.
template <typename Get, typename Put>
std::uint64_t poolPattern(const generatedMesh& mesh, Get&& get, Put&& put) {
    constexpr std::size_t kV = sizeof(meshVertex), kH = sizeof(meshHalfEdge), kF = sizeof(meshFace);
    std::vector<void*> vertices, halfEdges, faces;
    vertices.reserve(mesh.positions.size());
    halfEdges.reserve(mesh.corners.size());
    faces.reserve(mesh.faceCount());
    std::uint64_t check = 0;
    for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
        void* p = get(kV, alignof(meshVertex));
        // The low byte of the index fills the record, and its last byte is summed below: the 12
        // vertices of a level 0 icosphere give 0 + 1 + ... + 11 = 66.
        std::memset(p, static_cast<int>(i & 0xff), kV);
        vertices.push_back(p);
    }
    // Face and half-edge requests alternate, so an allocator sees two block sizes interleaved
    // rather than one long run of each.
    for (std::size_t f = 0; f < mesh.faceCount(); ++f) {
        void* p = get(kF, alignof(meshFace));
        std::memset(p, 1, kF);
        faces.push_back(p);
        for (int k = 0; k < 3; ++k) {
            void* h = get(kH, alignof(meshHalfEdge));
            std::memset(h, 2, kH);
            halfEdges.push_back(h);
        }
    }
    // Read only after all the blocks are made: a vertex record overlapped by a later one would
    // hold 1s or 2s here, which would normally change the sum.
    for (void* p : vertices)
        check += static_cast<unsigned char*>(p)[kV - 1];
    // Each kind is freed in the order it was made, not in reverse, so an allocator gets no
    // last-in, first-out pattern to profit from.
    for (void* p : halfEdges)
        put(p, kH, alignof(meshHalfEdge));
    for (void* p : faces)
        put(p, kF, alignof(meshFace));
    for (void* p : vertices)
        put(p, kV, alignof(meshVertex));
    return check;
}

std::uint64_t runPool(const generatedMesh& mesh, const std::string& impl) {
    if (impl == "velmora") {
        // The pool's size is a template argument, so the run-time size has to be matched to a
        // record type. If two types had equal sizes, the first match would serve both.
        auto get = [](std::size_t size, std::size_t) -> void* {
            if (size == sizeof(meshVertex))
                return poolSlots<sizeof(meshVertex), alignof(meshVertex)>::get();
            if (size == sizeof(meshHalfEdge))
                return poolSlots<sizeof(meshHalfEdge), alignof(meshHalfEdge)>::get();
            return poolSlots<sizeof(meshFace), alignof(meshFace)>::get();
        };
        // Tests the sizes in the same order as get, so that a block goes back to the pool it came
        // from even when two record types are equally large.
        auto put = [](void* p, std::size_t size, std::size_t) {
            if (size == sizeof(meshVertex))
                poolSlots<sizeof(meshVertex), alignof(meshVertex)>::put(p);
            else if (size == sizeof(meshHalfEdge))
                poolSlots<sizeof(meshHalfEdge), alignof(meshHalfEdge)>::put(p);
            else
                poolSlots<sizeof(meshFace), alignof(meshFace)>::put(p);
        };
        return poolPattern(mesh, get, put);
    }
    // Memory from the aligned operator new must go back through the aligned operator delete with
    // the same alignment, which is why put passes it on.
    if (impl == "new") {
        auto get = [](std::size_t size, std::size_t align) {
            return ::operator new (size, std::align_val_t{align});
        };
        auto put = [](void* p, std::size_t, std::size_t align) {
            ::operator delete (p, std::align_val_t{align});
        };
        return poolPattern(mesh, get, put);
    }
    // Both pmr variants run through the base class pointer, so each allocation costs a virtual
    // call. An unknown name throws before anything is allocated.
    std::unique_ptr<std::pmr::memory_resource> resource;
    if (impl == "pmr_pool")
        resource = std::make_unique<std::pmr::unsynchronized_pool_resource>();
    else if (impl == "pmr_monotonic")
        resource = std::make_unique<std::pmr::monotonic_buffer_resource>();
    else
        throw std::runtime_error("pool: unknown impl " + impl);
    std::pmr::memory_resource* r = resource.get();
    auto get = [r](std::size_t size, std::size_t align) { return r->allocate(size, align); };
    auto put = [r](void* p, std::size_t size, std::size_t align) { r->deallocate(p, size, align); };
    // The resource must outlive the pattern, whose records lie in its memory. Its release still
    // falls inside the time main measures.
    const std::uint64_t check = poolPattern(mesh, get, put);
    resource.reset();  // a monotonic resource gives its memory back only here
    return check;
}

// ---- map ----

struct pairHash {
    // Mixing the first id before adding the second makes the order count. A plain sum would give
    // the twins (1, 2) and (2, 1) the same value, 3, and every pair of twins would collide.
    std::size_t operator()(const edgeKey& k) const {
        return velmora::record_map_detail::mix(velmora::record_map_detail::mix(k.first) + k.second);
    }
};

// The payloads are the same for every map: a record-sized block behind a unique_ptr.
struct payload {
    // Zeroed, so reading it adds nothing to the check: the sums come from the ids and the counts
    // alone.
    std::array<std::uint64_t, 8> bytes{};
};

// The check is 3 per face for the corner lookups, 1 per twin found and the walk's sum of ids. A
// level 0 icosphere (20 faces, 12 vertices) gives 60 + 30 + 78 = 168 with every map.
template <typename VertexMap, typename EdgeMap, typename FaceMap, typename Walk>
std::uint64_t mapPattern(const generatedMesh& mesh, VertexMap& vertices, EdgeMap& halfEdges,
                         FaceMap& faces, Walk&& ascendingWalk) {
    std::uint64_t check = 0;
    for (std::size_t i = 0; i < mesh.positions.size(); ++i)
        vertices[i + 1] = std::make_unique<payload>();
    const std::uint32_t* c = mesh.corners.data();
    for (std::size_t f = 0; f < mesh.faceCount(); ++f) {
        std::array<std::uint64_t, 3> ids{c[3 * f] + 1u, c[3 * f + 1] + 1u, c[3 * f + 2] + 1u};
        // The result is dereferenced without a test for end(), which holds because the loop above
        // has inserted every id from 1 to the vertex count.
        for (std::uint64_t id : ids)
            check += vertices.find(id)->second->bytes[0] + 1;
        for (int k = 0; k < 3; ++k)
            halfEdges[edgeKey{ids[k], ids[(k + 1) % 3]}] = std::make_unique<payload>();
        // A twin belongs to the neighbouring face, so it is found only if that face came earlier.
        // On a closed mesh each edge therefore counts once, and its other lookup is a miss.
        for (int k = 0; k < 3; ++k)
            check += halfEdges.find(edgeKey{ids[(k + 1) % 3], ids[k]}) != halfEdges.end();
        faces[f + 1] = std::make_unique<payload>();
    }
    check += ascendingWalk(vertices);
    return check;
}

// Hash maps have no order: the walk in id order sorts the keys first, as a caller would have to.
template <typename Map>
std::uint64_t sortedWalk(Map& map) {
    // Copying the keys, sorting them and looking each one up again are all part of the measured
    // cost.
    std::vector<std::uint64_t> keys;
    keys.reserve(map.size());
    for (const auto& entry : map)
        keys.push_back(entry.first);
    std::sort(keys.begin(), keys.end());
    std::uint64_t sum = 0;
    for (std::uint64_t k : keys)
        sum += map.find(k)->second->bytes[1] + k;
    return sum;
}

std::uint64_t runMap(const generatedMesh& mesh, const std::string& impl) {
    if (impl == "velmora") {
        velmora::recordMap<std::uint64_t, payload> v, f;
        velmora::recordMap<edgeKey, payload> h;
        // Walks the map in its own iteration order, without sorting. The sum is the same in any
        // order, so the check would not reveal a walk that was out of order.
        return mapPattern(mesh, v, h, f, [](auto& map) {
            std::uint64_t sum = 0;
            for (const auto& entry : map)
                sum += entry.second->bytes[1] + entry.first;
            return sum;
        });
    }
    if (impl == "std") {
        std::unordered_map<std::uint64_t, std::unique_ptr<payload>> v, f;
        // The standard library has no hash for std::pair, so pairHash is given here; Abseil hashes
        // pairs by itself.
        std::unordered_map<edgeKey, std::unique_ptr<payload>, pairHash> h;
        return mapPattern(mesh, v, h, f, [](auto& map) { return sortedWalk(map); });
    }
#ifdef VELMORA_BENCH_ABSL
    if (impl == "absl") {
        absl::flat_hash_map<std::uint64_t, std::unique_ptr<payload>> v, f;
        absl::flat_hash_map<edgeKey, std::unique_ptr<payload>> h;
        return mapPattern(mesh, v, h, f, [](auto& map) { return sortedWalk(map); });
    }
#endif
    throw std::runtime_error("map: unknown impl " + impl);
}

// ---- small vectors ----

template <typename VertexList, typename CornerList>
std::uint64_t smallPattern(const generatedMesh& mesh) {
    // Each corner adds one face and one neighbour to its vertex and one entry to its face, so the
    // check is 3 * (16 + 1) + 3 = 54 per face, or 1080 for the 20 faces of level 0.
    struct vertexLists {
        VertexList faces, neighbours;
    };
    // Both vectors get their final size here and must not grow later, because the lists store the
    // addresses of their elements.
    std::vector<vertexLists> vertices(mesh.positions.size());
    std::vector<CornerList> corners(mesh.faceCount());
    const std::uint32_t* c = mesh.corners.data();
    for (std::size_t f = 0; f < mesh.faceCount(); ++f) {
        for (int k = 0; k < 3; ++k) {
            const std::uint32_t v = c[3 * f + k], next = c[3 * f + (k + 1) % 3];
            corners[f].push_back(&vertices[v]);
            vertices[v].faces.push_back(&corners[f]);
            vertices[v].neighbours.push_back(&vertices[next]);
        }
    }
    std::uint64_t check = 0;
    for (const auto& v : vertices)
        check += v.faces.size() * 16 + v.neighbours.size();
    for (const auto& list : corners)
        check += list.size();
    return check;
}

// Icosphere vertices have five or six faces and every face has three corners, so with room for 8
// and 4 elements inside the object these lists need no heap block. std::vector allocates for each
// list.
std::uint64_t runSmall(const generatedMesh& mesh, const std::string& impl) {
    if (impl == "velmora")
        return smallPattern<velmora::smallVector<void*, 8>, velmora::smallVector<void*, 4>>(mesh);
    if (impl == "boost")
        return smallPattern<boost::container::small_vector<void*, 8>,
                            boost::container::small_vector<void*, 4>>(mesh);
    if (impl == "std")
        return smallPattern<std::vector<void*>, std::vector<void*>>(mesh);
    throw std::runtime_error("small: unknown impl " + impl);
}

// ---- weld ----

using position = std::array<double, 3>;

// Turns -0.0 into 0.0, since the two compare equal but differ in their sign bit and would
// otherwise be welded to different numbers.
std::uint64_t bitsOf(double x) {
    return std::bit_cast<std::uint64_t>(x == 0.0 ? 0.0 : x);
}

// Chaining the mix makes the order of the coordinates count. Hash and equality both go through
// bitsOf, so equal positions always hash alike.
struct positionHash {
    std::size_t operator()(const position& p) const {
        std::uint64_t h = 0;
        for (double x : p)
            h = velmora::record_map_detail::mix(h ^ bitsOf(x));
        return h;
    }
};

// Compares bits with no tolerance: positions that differ in the last bit stay apart, while a NaN
// matches itself, which == would deny.
struct positionEqual {
    bool operator()(const position& a, const position& b) const {
        return bitsOf(a[0]) == bitsOf(b[0]) && bitsOf(a[1]) == bitsOf(b[1]) &&
               bitsOf(a[2]) == bitsOf(b[2]);
    }
};

// A new position gets the count of distinct ones so far as its number, and a known one keeps its
// own. Corners A, B, A get 0, 1, 0, and with two distinct positions the check is 3.
template <typename Map>
std::uint64_t weldWithMap(const generatedMesh& mesh, Map& map) {
    std::vector<position> distinct;
    std::uint64_t check = 0;
    for (std::uint32_t corner : mesh.corners) {
        const position& p = mesh.positions[corner];
        auto [it, added] = map.try_emplace(p, static_cast<std::uint32_t>(distinct.size()));
        if (added)
            distinct.push_back(p);
        check += it->second;
    }
    return check + distinct.size();
}

// The check is formed as in weldWithMap, so it agrees between variants that number the positions
// by first appearance.
std::uint64_t runWeld(const generatedMesh& mesh, const std::string& impl) {
    if (impl == "velmora") {
        velmora::positionWelder welder;
        std::uint64_t check = 0;
        for (std::uint32_t corner : mesh.corners)
            check += welder.insert(mesh.positions[corner]).first;
        return check + welder.positions().size();
    }
    if (impl == "std") {
        std::unordered_map<position, std::uint32_t, positionHash, positionEqual> map;
        return weldWithMap(mesh, map);
    }
#ifdef VELMORA_BENCH_ABSL
    if (impl == "absl") {
        absl::flat_hash_map<position, std::uint32_t, positionHash, positionEqual> map;
        return weldWithMap(mesh, map);
    }
#endif
    throw std::runtime_error("weld: unknown impl " + impl);
}

}  // namespace

// The mesh is built before the first RSS reading and before the clock starts, so seconds leaves
// out its generation, while the peak includes it.
int main(int argc, char** argv) {
    CLI::App app{"The mesh core's containers against packaged ones on the load's access pattern"};
    std::string which = "map", impl = "velmora";
    int level = 8;
    app.add_option("--case", which, "pool, map, small or weld");
    app.add_option("--impl", impl,
                   "velmora, or pool: new|pmr_pool|pmr_monotonic, map: std|absl, small: "
                   "boost|std, weld: std|absl");
    app.add_option("--level", level, "icosphere level (8: 1.3 M faces)");
    CLI11_PARSE(app, argc, argv);

    const generatedMesh mesh = makeIcosphere(level);
    // The peak so far, mesh included, printed as mesh_rss_mb. The final peak cannot be lower, and
    // the difference is how far the case raised it.
    const double before = peakRssMb();
    const auto start = std::chrono::steady_clock::now();
    std::uint64_t check = 0;
    try {
        if (which == "pool")
            check = runPool(mesh, impl);
        else if (which == "map")
            check = runMap(mesh, impl);
        else if (which == "small")
            check = runSmall(mesh, impl);
        else if (which == "weld")
            check = runWeld(mesh, impl);
        else
            throw std::runtime_error("unknown case " + which);
    } catch (const std::exception& e) {
        // A failed case prints no result line on stdout, only this message, and exits with 2.
        std::fprintf(stderr, "containers_bench: %s\n", e.what());
        return 2;
    }
    // The containers are locals of the run functions, so their destruction is timed as well.
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("case=%s impl=%s seconds=%.4f peak_rss_mb=%.1f mesh_rss_mb=%.1f check=%llu\n",
                which.c_str(), impl.c_str(), seconds, peakRssMb(), before,
                static_cast<unsigned long long>(check));
    return 0;
}
