/*
 * Numbers distinct points with a hash table and uses those numbers to count or merge mesh vertices
 * that share a position. Equality and hashing go through the same coordinate bit patterns, so
 * equal points follow the same probe path. Both mesh functions keep a vector indexed by point
 * number, extended exactly when an insert reports a new point. Welding builds a replacement for
 * each mesh, vertices first because the faces are expressed in the kept ids.
 */
#include "io/vertex_weld.h"

#include <bit>
#include <stdexcept>
#include <unordered_map>

#include "mesh/detail/record_map.h"
#include "mesh/model_geometry.h"

namespace velmora {

namespace {

std::uint64_t coordinateBits(double value) {
    // -0.0 and +0.0 compare equal; give them one pattern.
    return std::bit_cast<std::uint64_t>(value == 0.0 ? 0.0 : value);
}

bool samePoint(const positionWelder::position& a, const positionWelder::position& b) {
    for (std::size_t k = 0; k < 3; ++k)
        if (coordinateBits(a[k]) != coordinateBits(b[k]))
            return false;
    return true;
}

std::uint64_t hashOf(const positionWelder::position& p) {
    // Seeded per process, so that a file cannot choose positions that all collide.
    std::uint64_t h = record_map_detail::processSeed();
    for (std::size_t k = 0; k < 3; ++k)
        h = record_map_detail::mix(h ^ coordinateBits(p[k]));
    return h;
}

}  // namespace

// Doubles the table, or starts it at 1024 slots, and refills it from the stored hashes. The size
// stays a power of two, so hash & mask is the hash modulo the size.
void positionWelder::grow() {
    const std::size_t size = slots_.empty() ? 1024 : slots_.size() * 2;
    // At 2^32 slots, half full, position number + 1 is at most 2^31 and still fits a 32-bit slot.
    if (size > (std::size_t{1} << 32))
        throw std::length_error("too many distinct positions");
    slots_.assign(size, 0);
    const std::size_t mask = size - 1;
    for (std::size_t n = 0; n < positions_.size(); ++n) {
        std::size_t s = static_cast<std::size_t>(hashes_[n]) & mask;
        // Stored positions are distinct already, so finding a free slot needs no comparison.
        while (slots_[s] != 0)
            s = (s + 1) & mask;
        slots_[s] = static_cast<std::uint32_t>(n + 1);
    }
}

std::pair<std::size_t, bool> positionWelder::insert(const position& p) {
    // Keep the table at most half full.
    if (2 * (positions_.size() + 1) > slots_.size())
        grow();
    const std::uint64_t h = hashOf(p);
    const std::size_t mask = slots_.size() - 1;
    std::size_t s = static_cast<std::size_t>(h) & mask;
    // The probe ends because at least half the slots are empty. Nothing is ever removed, so
    // reaching an empty slot proves the point is new.
    while (slots_[s] != 0) {
        const std::size_t n = slots_[s] - 1;
        if (hashes_[n] == h && samePoint(positions_[n], p))
            return {n, false};
        s = (s + 1) & mask;
    }
    slots_[s] = static_cast<std::uint32_t>(positions_.size() + 1);
    positions_.push_back(p);
    hashes_.push_back(h);
    return {positions_.size() - 1, true};
}

std::size_t countSharedPositions(const meshObject& mesh) {
    positionWelder welder;
    std::vector<std::size_t> uses;
    for (const auto& [id, vertex] : mesh.vertices) {
        const auto& p = vertex->position;
        const auto [n, added] = welder.insert({p[1], p[2], p[3]});
        if (added)
            uses.push_back(0);
        ++uses[n];
    }
    std::size_t shared = 0;
    // Every vertex at a shared point counts, the first included: uses of 3, 1 and 2 give 5.
    for (const std::size_t count : uses)
        if (count > 1)
            shared += count;
    return shared;
}

void weldModel(meshModel& model, loadReport* report) {
    for (auto& slot : model.meshObjects) {
        const meshObject& mesh = *slot;
        positionWelder welder;
        std::vector<std::uint64_t> keptIds;
        std::unordered_map<std::uint64_t, std::uint64_t> mergedInto;
        auto welded = std::make_unique<meshObject>();
        for (const auto& [id, vertex] : mesh.vertices) {
            const auto& p = vertex->position;
            const auto [n, added] = welder.insert({p[1], p[2], p[3]});
            if (added) {
                keptIds.push_back(id);
                welded->addVertex(id, p);
            } else {
                mergedInto.emplace(id, keptIds[n]);
                if (report)
                    ++report->verticesWelded;
            }
        }
        // Only merged vertices are in the map; a kept id stands for itself.
        const auto keptId = [&](std::uint64_t id) {
            const auto found = mergedInto.find(id);
            return found == mergedInto.end() ? id : found->second;
        };
        std::vector<meshObject::faceCorners> run;
        for (const auto& [id, face] : mesh.faces) {
            const std::size_t n = face->vertices.size();
            if (n < 3 || n > 4)
                continue;
            meshObject::faceCorners corners;
            corners.count = static_cast<std::uint32_t>(n);
            bool repeated = false;
            for (std::size_t k = 0; k < n; ++k) {
                corners.ids[k] = keptId(face->vertices[k]->id);
                for (std::size_t j = 0; j < k; ++j)
                    repeated = repeated || corners.ids[j] == corners.ids[k];
            }
            // A quad 1 2 3 4 whose vertex 4 merged into 1 becomes 1 2 3 1 and is dropped whole,
            // not turned into a triangle.
            if (repeated) {
                if (report)
                    ++report->skipped[static_cast<std::size_t>(skipReason::faceRepeatedVertex)];
                continue;
            }
            run.push_back(corners);
        }
        // Faces that were apart only by split vertices become one.
        std::vector<std::size_t> repeats;
        welded->addFaces(run, &repeats);
        if (report)
            report->skipped[static_cast<std::size_t>(skipReason::faceRepeatsEarlierFace)] +=
                repeats.size();
        // This replaces the object that `mesh` refers to, so it has to come last.
        slot = std::move(welded);
    }
    centerModel(model);
}

}  // namespace velmora
