// Welding vertices by exact position: two positions are the same point when their
// coordinates are bit-identical, except that -0.0 and +0.0 are the same coordinate. A NaN
// coordinate never equals anything (readers skip such vertices before they get here).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "io/load_report.h"
#include "mesh/mesh_model.h"
#include "mesh/mesh_object.h"

namespace velmora {

// The distinct positions in order of first appearance, with a hash table over them: position
// numbers in an open-addressed table that stays at most half full, each position's hash kept
// beside it. Welding the 3.9 M corner positions of the 1.3 M-face icosphere, as an STL file
// lists them (bench/containers_bench.cpp): 0.51 s with this table, 0.71 s with
// absl::flat_hash_map, 1.15 s with std::unordered_map; peak RSS 91, 113, 98 MB (one run each,
// shared machine, 2026-12-18).
class positionWelder {
public:
    using position = std::array<double, 3>;

    // The 0-based number of the first position equal to `p`, and whether `p` was new (it is
    // then appended with the next number).
    std::pair<std::size_t, bool> insert(const position& p);
    const std::vector<position>& positions() const { return positions_; }

private:
    void grow();

    std::vector<position> positions_;
    std::vector<std::uint64_t> hashes_;
    // Position number + 1 per slot, 0 for an empty slot.
    std::vector<std::uint32_t> slots_;
};

// The vertices of `mesh` whose position equals that of at least one other vertex.
std::size_t countSharedPositions(const meshObject& mesh);

// Rebuilds every mesh with one vertex per position (the one with the smallest id keeps
// its id), its faces re-added in face-id order over the kept vertices, and a face that
// names one vertex twice or repeats an earlier face after welding skipped; then centres
// the model again. Counts the merged vertices and skipped faces in `report` (if any).
void weldModel(meshModel& model, loadReport* report);

}  // namespace velmora
