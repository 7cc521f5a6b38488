// The vertex a ray picks: the nearest face the ray crosses (either side, as the view draws
// both), then the corner of that face nearest to the crossing point. Faces count with their
// first three corners, as the view draws them. Coordinates are the model's own.
//
// The ray starts at `origin` and goes along `direction` (any length but zero); crossings
// behind the origin do not count. Ties between faces at the same distance go to the first
// in model order (mesh, then face id). Degenerate faces are never hit.
//
// facePickIndex makes repeated picks on a large model cheap: runs of kBlockFaces faces in id
// order (neighbours on a scanned or subdivided mesh) get a bounding box, and a pick tests the
// faces of the boxes the ray enters only, nearest box first. Built in one pass over the
// faces; it reads the faces again at each pick and stays valid while no face or vertex is
// added, removed or moved (flipping faces keeps it valid: a box holds all of a face's
// corners, in any order).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "math/basevector.h"
#include "mesh/mesh_model.h"

namespace velmora {

struct rayPick {
    bool hit = false;
    std::size_t mesh = 0;
    std::uint64_t face = 0;
    std::uint64_t vertex = 0;
    double distance = 0.0;  // along the ray, in units of |direction|
    base_math::basevector<double, 3> point;
};

class facePickIndex {
public:
    static constexpr std::size_t kBlockFaces = 32;

    explicit facePickIndex(const meshModel& model);
    const meshModel* model() const { return model_; }
    rayPick pick(const base_math::basevector<double, 3>& origin,
                 const base_math::basevector<double, 3>& direction) const;

private:
    using faceIterator = decltype(meshObject::faces)::const_iterator;
    struct block {
        double lo[3], hi[3];
        std::size_t mesh;
        faceIterator first;
        std::size_t count;
    };
    const meshModel* model_;
    std::vector<block> blocks_;
};

// The record of vertex `id` of mesh `mesh` (a pick's mesh and vertex), or null when the model
// has no such mesh or vertex.
const meshVertex* pickedVertexOf(const meshModel& model, std::size_t mesh, std::uint64_t id);

// A pick without an index: every face is tested.
rayPick pickVertexAlongRay(const meshModel& model, const base_math::basevector<double, 3>& origin,
                           const base_math::basevector<double, 3>& direction);

}  // namespace velmora
