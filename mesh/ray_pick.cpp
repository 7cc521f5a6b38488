#include "mesh/ray_pick.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace velmora {

namespace {

using vec3 = base_math::basevector<double, 3>;

constexpr double kNone = std::numeric_limits<double>::infinity();

// Moller-Trumbore: the ray parameter of the crossing, or infinity when there is none.
double crossing(const vec3& origin, const vec3& direction, const vec3& a, const vec3& b,
                const vec3& c) {
    const vec3 e1 = b - a;
    const vec3 e2 = c - a;
    const vec3 p = base_math::cross(direction, e2);
    const double det = base_math::dot(e1, p);
    if (det == 0.0 || !std::isfinite(det))
        return kNone;
    const double inv = 1.0 / det;
    const vec3 s = origin - a;
    const double u = base_math::dot(s, p) * inv;
    if (u < 0.0 || u > 1.0)
        return kNone;
    const vec3 q = base_math::cross(s, e1);
    const double v = base_math::dot(direction, q) * inv;
    if (v < 0.0 || u + v > 1.0)
        return kNone;
    const double t = base_math::dot(e2, q) * inv;
    return t > 0.0 ? t : kNone;
}

double faceCrossing(const vec3& origin, const vec3& direction, const meshFace& face) {
    if (face.vertices.size() < 3)
        return kNone;
    return crossing(origin, direction, face.vertices[0]->position, face.vertices[1]->position,
                    face.vertices[2]->position);
}

// The nearest face so far and where it was met.
struct nearestFace {
    double t = kNone;
    const meshFace* face = nullptr;
    std::size_t mesh = 0;

    void offer(double crossingT, const meshFace& f, std::size_t m) {
        // Equal distances keep the face first in model order (mesh, then id).
        if (crossingT < t ||
            (crossingT == t && face != nullptr && (m < mesh || (m == mesh && f.id < face->id)))) {
            t = crossingT;
            face = &f;
            mesh = m;
        }
    }
};

rayPick finish(const nearestFace& nearest, const vec3& origin, const vec3& direction) {
    rayPick pick;
    if (nearest.face == nullptr)
        return pick;
    pick.hit = true;
    pick.mesh = nearest.mesh;
    pick.face = nearest.face->id;
    pick.distance = nearest.t;
    pick.point = origin + nearest.t * direction;
    double best = kNone;
    for (std::size_t k = 0; k < 3; ++k) {
        const meshVertex* v = nearest.face->vertices[k];
        const double d = (v->position - pick.point).length();
        if (d < best) {
            best = d;
            pick.vertex = v->id;
        }
    }
    return pick;
}

// The ray parameter where the ray enters the box, or infinity when it misses it.
double boxEntry(const vec3& origin, const vec3& direction, const double lo[3], const double hi[3]) {
    double enter = 0.0, leave = kNone;
    for (std::size_t k = 0; k < 3; ++k) {
        const double o = origin[k + 1], d = direction[k + 1];
        if (d == 0.0) {
            if (o < lo[k] || o > hi[k])
                return kNone;
            continue;
        }
        double a = (lo[k] - o) / d, b = (hi[k] - o) / d;
        if (a > b)
            std::swap(a, b);
        enter = std::max(enter, a);
        leave = std::min(leave, b);
        if (enter > leave)
            return kNone;
    }
    return enter;
}

}  // namespace

facePickIndex::facePickIndex(const meshModel& model) : model_(&model) {
    for (std::size_t m = 0; m < model.meshObjects.size(); ++m) {
        const auto& faces = model.meshObjects[m]->faces;
        for (auto it = faces.begin(); it != faces.end(); ++it) {
            if (blocks_.empty() || blocks_.back().mesh != m ||
                blocks_.back().count == kBlockFaces) {
                block b{{kNone, kNone, kNone}, {-kNone, -kNone, -kNone}, m, it, 0};
                blocks_.push_back(b);
            }
            block& b = blocks_.back();
            ++b.count;
            for (const meshVertex* v : it->second->vertices)
                for (std::size_t k = 0; k < 3; ++k) {
                    b.lo[k] = std::min(b.lo[k], v->position[k + 1]);
                    b.hi[k] = std::max(b.hi[k], v->position[k + 1]);
                }
        }
    }
    // A ray along a box's face or through its edge must not miss it by rounding: a little
    // room all round, relative to the coordinates' size.
    for (block& b : blocks_)
        for (std::size_t k = 0; k < 3; ++k) {
            const double room = 1e-9 * (1.0 + std::max(std::fabs(b.lo[k]), std::fabs(b.hi[k])));
            b.lo[k] -= room;
            b.hi[k] += room;
        }
}

rayPick facePickIndex::pick(const vec3& origin, const vec3& direction) const {
    std::vector<std::pair<double, const block*>> entered;
    for (const block& b : blocks_)
        if (const double t = boxEntry(origin, direction, b.lo, b.hi); t < kNone)
            entered.emplace_back(t, &b);
    std::sort(entered.begin(), entered.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    nearestFace nearest;
    for (const auto& [entry, b] : entered) {
        // Boxes further than the nearest crossing cannot hold a nearer one. The margin keeps
        // a box whose entry rounds just past a crossing on its own face (a flat box), so that
        // ties go to the same face as without the index.
        if (entry > nearest.t + 1e-9 * (1.0 + nearest.t))
            break;
        auto it = b->first;
        for (std::size_t i = 0; i < b->count; ++i, ++it)
            nearest.offer(faceCrossing(origin, direction, *it->second), *it->second, b->mesh);
    }
    return finish(nearest, origin, direction);
}

rayPick pickVertexAlongRay(const meshModel& model, const vec3& origin, const vec3& direction) {
    nearestFace nearest;
    for (std::size_t m = 0; m < model.meshObjects.size(); ++m)
        for (const auto& [id, face] : model.meshObjects[m]->faces)
            nearest.offer(faceCrossing(origin, direction, *face), *face, m);
    return finish(nearest, origin, direction);
}

const meshVertex* pickedVertexOf(const meshModel& model, std::size_t mesh, std::uint64_t id) {
    if (mesh >= model.meshObjects.size())
        return nullptr;
    const meshObject& object = *model.meshObjects[mesh];
    const auto found = object.vertices.find(id);
    return found == object.vertices.end() ? nullptr : found->second.get();
}

}  // namespace velmora
