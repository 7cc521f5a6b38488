/*
 * Checks vertices and faces as a reader delivers them and passes the good ones to the mesh.
 * Vertices go in at once, while faces wait in pending_ and are handed over in runs by finish(). A
 * face can therefore only use vertices added before it, and the reader must call finish() at the
 * end or the last partial run is lost.
 */
#include "io/indexed_mesh_builder.h"

#include <algorithm>
#include <cmath>

#include "mesh/work_progress.h"

namespace velmora {

void indexedMeshBuilder::skip(skipReason reason, std::uint64_t where) {
    if (report_)
        report_->skip(reason, where);
}

void indexedMeshBuilder::addVertex(double x, double y, double z, std::uint64_t where) {
    if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z)) {
        skip(skipReason::vertexNotFinite, where);
        skipVertex();
        return;
    }
    base_math::basevector<double, 3> position;
    // basevector is indexed from 1 here, not from 0.
    position[1] = x;
    position[2] = y;
    position[3] = z;
    mesh_.addVertex(nextIndex_ + 1, position);
    ++nextIndex_;
    // A watcher may stop a long read; faces are checked in runs as they are linked.
    if ((nextIndex_ & 0xFFFF) == 0)
        checkWorkCancelled();
    // Once skipped_ is in use it must grow with every vertex, since addFace indexes it by vertex
    // number.
    if (!skipped_.empty())
        skipped_.push_back(false);
}

void indexedMeshBuilder::skipVertex() {
    // The first skip fills in flags for all earlier vertices: if the third vertex is the first one
    // skipped, the flags become false, false, true.
    if (skipped_.empty())
        skipped_.assign(nextIndex_, false);
    skipped_.push_back(true);
    ++nextIndex_;
}

bool indexedMeshBuilder::hasRepeat(std::span<const std::int64_t> corners) {
    // Up to 8 corners need at most 28 comparisons and no copy; longer faces are sorted in a buffer
    // that is reused between calls.
    if (corners.size() <= 8) {
        for (std::size_t k = 1; k < corners.size(); ++k)
            for (std::size_t j = 0; j < k; ++j)
                if (corners[j] == corners[k])
                    return true;
        return false;
    }
    sorted_.assign(corners.begin(), corners.end());
    std::sort(sorted_.begin(), sorted_.end());
    return std::adjacent_find(sorted_.begin(), sorted_.end()) != sorted_.end();
}

void indexedMeshBuilder::addFace(std::span<const std::int64_t> corners, std::uint64_t where) {
    if (corners.size() < 3) {
        skip(skipReason::faceTooFewReferences, where);
        return;
    }
    for (const std::int64_t index : corners) {
        // The sign is tested before the cast, and this loop must precede the skipped_ lookup,
        // which has no bounds check of its own.
        if (index < 0 || static_cast<std::uint64_t>(index) >= nextIndex_) {
            skip(skipReason::faceIndexOutOfRange, where);
            return;
        }
    }
    if (!skipped_.empty()) {
        for (const std::int64_t index : corners) {
            if (skipped_[static_cast<std::size_t>(index)]) {
                skip(skipReason::faceUsesSkippedVertex, where);
                return;
            }
        }
    }
    if (hasRepeat(corners)) {
        skip(skipReason::faceRepeatedVertex, where);
        return;
    }
    const auto id = [&](std::size_t k) { return static_cast<std::uint64_t>(corners[k]) + 1; };
    const std::size_t n = corners.size();
    if (n == 3) {
        queue({{id(0), id(1), id(2), 0}, 3}, where);
    } else if (n == 4) {
        queue({{id(0), id(1), id(2), id(3)}, 4}, where);
    } else {
        // Five corners give the triangles (0,1,2), (0,2,3) and (0,3,4). All share one `where`, by
        // which finish() recognises them as one record.
        for (std::size_t k = 1; k + 1 < n; ++k)
            queue({{id(0), id(k), id(k + 1), 0}, 3}, where);
        if (report_)
            ++report_->polygonsFanned;
    }
}

void indexedMeshBuilder::queue(const meshObject::faceCorners& face, std::uint64_t where) {
    // pending_ and pendingWhere_ grow together, so an index that the mesh reports as a repeat
    // finds its place in the file.
    pending_.push_back(face);
    pendingWhere_.push_back(where);
    if (pending_.size() == kFaceRun)
        finish();
}

void indexedMeshBuilder::finish() {
    if (!pending_.empty()) {
        repeats_.clear();
        mesh_.addFaces(pending_, &repeats_);
        // One count per record, however many of its fan's triangles were repeats.
        for (const std::size_t k : repeats_) {
            // lastRepeat_ outlives the run because a fan can be split between two runs.
            // repeatCounted_ is needed because 0 may be a real `where`, such as a byte offset.
            if (!repeatCounted_ || pendingWhere_[k] != lastRepeat_)
                skip(skipReason::faceRepeatsEarlierFace, pendingWhere_[k]);
            repeatCounted_ = true;
            lastRepeat_ = pendingWhere_[k];
        }
    }
    pending_.clear();
    pendingWhere_.clear();
}

}  // namespace velmora
