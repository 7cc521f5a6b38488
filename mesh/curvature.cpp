#include "mesh/curvature.h"

#include <array>
#include <atomic>
#include <cmath>
#include <unordered_map>
#include <utility>
#include <vector>

#include "mesh/detail/record_prefetch.h"
#include "mesh/detail/small_vector.h"
#include "mesh/face_geometry.h"
#include "mesh/parallel_for.h"
#include "mesh/unit_length.h"
#include "mesh/vertex_geometry.h"
#include "mesh/work_progress.h"

namespace velmora {

using base_math::basevector;

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kTwoPi = 6.283185307179586;

void fallBack(meshVertex& v, const basevector<double, 3>& t1, const basevector<double, 3>& t2) {
    v.k1 = 0.0;
    v.k2 = 0.0;
    v.principalDir1 = t1;
    v.principalDir2 = t2;
}

// An orthonormal frame of the tangent plane of unit normal n.
struct tangentFrame {
    basevector<double, 3> t1;
    basevector<double, 3> t2;
};

tangentFrame tangentFrameOf(const basevector<double, 3>& n) {
    tangentFrame frame;
    if (std::fabs(n.x()) > std::fabs(n.z()))
        frame.t1 = basevector<double, 3>(-n.y(), n.x(), 0.0);
    else
        frame.t1 = basevector<double, 3>(0.0, -n.z(), n.y());
    frame.t1.normalize();
    frame.t2 = cross(n, frame.t1);
    frame.t2.normalize();
    return frame;
}

// Normal equations, augmented, of the least-squares fit of the shape operator
// [[a, b], [b, c]] mapping each neighbour's tangent offset (u1, u2) to the change of the
// normal (m1, m2).
using normalEquations = std::array<std::array<double, 4>, 3>;

normalEquations assembleShapeFit(const meshVertex& v, const tangentFrame& frame) {
    double S11 = 0.0, S22 = 0.0, S12 = 0.0, Sq = 0.0, R1 = 0.0, Rm = 0.0, R2 = 0.0;
    for (const meshVertex* q : v.neighbours) {
        const basevector<double, 3> d = q->position - v.position;
        const basevector<double, 3> e = q->normal - v.normal;
        const double u1 = dot(frame.t1, d);
        const double u2 = dot(frame.t2, d);
        const double m1 = dot(frame.t1, e);
        const double m2 = dot(frame.t2, e);
        S11 = S11 + u1 * u1;
        S22 = S22 + u2 * u2;
        S12 = S12 + u1 * u2;
        Sq = Sq + (u2 * u2 + u1 * u1);
        R1 = R1 + u1 * m1;
        Rm = Rm + (u2 * m1 + u1 * m2);
        R2 = R2 + u2 * m2;
    }
    return {{{S11, S12, 0.0, R1}, {S12, Sq, S12, Rm}, {0.0, S12, S22, R2}}};
}

struct shapeOperator {
    double a = 0.0;
    double b = 0.0;
    double c = 0.0;
};

// Gaussian elimination with partial pivoting; false when the system is singular (the
// neighbours do not span the tangent plane).
bool solveShapeFit(normalEquations& M, shapeOperator& shape) {
    for (int i = 0; i < 3; ++i) {
        int pivot = i;
        double largest = std::fabs(M[i][i]);
        for (int r = i + 1; r < 3; ++r) {
            if (std::fabs(M[r][i]) > largest) {
                largest = std::fabs(M[r][i]);
                pivot = r;
            }
        }
        if (largest < 1e-12)
            return false;
        if (pivot != i)
            std::swap(M[i], M[pivot]);
        const double pivotValue = M[i][i];
        for (int col = i; col < 4; ++col)
            M[i][col] = M[i][col] / pivotValue;
        for (int k = i + 1; k < 3; ++k) {
            const double factor = M[k][i];
            for (int col = i; col < 4; ++col)
                M[k][col] = M[k][col] - factor * M[i][col];
        }
    }
    shape.c = M[2][3];
    for (int r = 0; r < 2; ++r) {
        M[r][3] = M[r][3] - M[r][2] * shape.c;
        M[r][2] = 0.0;
    }
    shape.b = M[1][3];
    shape.a = M[0][3] - M[0][1] * shape.b;
    return true;
}

// The eigenvalues of the shape operator and their directions, k1 the one of smaller
// magnitude.
void storePrincipal(meshVertex& v, const shapeOperator& shape, const tangentFrame& frame) {
    const double a = shape.a;
    const double b = shape.b;
    const double c = shape.c;
    const double T = a + c;
    const double D = c * a - b * b;
    double disc = T * T - 4.0 * D;
    if (disc < 0.0)
        disc = 0.0;
    const double r = std::sqrt(disc);
    const double lambda1 = (r + T) * 0.5;
    const double lambda2 = (T - r) * 0.5;

    double ex = 1.0;
    double ey = 0.0;
    if (std::fabs(b) > 1e-12) {
        ex = lambda1 - c;
        ey = b;
    }
    const double length = basevector<double, 2>(ex, ey).length();
    if (length > 0.0) {
        ex = ex / length;
        ey = ey / length;
    }

    basevector<double, 3> dir1 = ex * frame.t1 + ey * frame.t2;
    basevector<double, 3> dir2 = (-ey) * frame.t1 + ex * frame.t2;
    dir1.normalize();
    dir2.normalize();

    if (std::fabs(lambda1) > std::fabs(lambda2)) {
        v.k1 = lambda2;
        v.k2 = lambda1;
        v.principalDir1 = dir2;
        v.principalDir2 = dir1;
    } else {
        v.k1 = lambda1;
        v.k2 = lambda2;
        v.principalDir1 = dir1;
        v.principalDir2 = dir2;
    }
}

// sum plus the cotangent at the face's third corner when the face counts for the edge v-w.
double addCotanTerm(double sum, const meshFace& face, const meshVertex& v, const meshVertex& w) {
    if (face.vertices.size() < 3)
        return sum;
    const meshVertex* c[3] = {face.vertices[0], face.vertices[1], face.vertices[2]};
    bool hasV = false;
    bool hasW = false;
    const meshVertex* third = nullptr;
    for (const meshVertex* corner : c) {
        if (corner == &v)
            hasV = true;
        if (corner == &w)
            hasW = true;
        if (corner != &v && corner != &w)
            third = corner;
    }
    if (!hasV || !hasW || third == nullptr)
        return sum;

    basevector<double, 3> d1 = third->position - v.position;
    basevector<double, 3> d2 = third->position - w.position;
    toUnitLength(d1);
    toUnitLength(d2);
    return sum + dot(d1, d2) / (cross(d1, d2).length() / (d1.length() * d2.length()));
}

// cotanWeight (v, w) for every neighbour w, in neighbour order. Asking cotanWeight for each
// neighbour scans all of v's faces per neighbour, which is quadratic in the valence, and a
// file can give one vertex any valence. So for a large fan the faces are first grouped by
// their first three corners, keeping list order, and each distinct neighbour's weight is
// summed once over its own group: the same terms in the same order, the same result.
smallVector<double, 8> neighbourCotanWeights(const meshVertex& v) {
    smallVector<double, 8> weights;
    weights.reserve(v.neighbours.size());
    if (v.faces.size() <= 16) {
        for (const meshVertex* w : v.neighbours)
            weights.push_back(cotanWeight(v, *w));
        return weights;
    }
    std::unordered_map<const meshVertex*, std::vector<const meshFace*>> facesAt;
    for (const meshFace* face : v.faces) {
        if (face->vertices.size() < 3)
            continue;
        for (std::size_t k = 0; k < 3; ++k) {
            const meshVertex* corner = face->vertices[k];
            if (k > 0 && corner == face->vertices[0])
                continue;
            if (k > 1 && corner == face->vertices[1])
                continue;
            facesAt[corner].push_back(face);
        }
    }
    std::unordered_map<const meshVertex*, double> known;
    for (const meshVertex* w : v.neighbours) {
        auto [slot, added] = known.try_emplace(w, 0.0);
        if (added) {
            double sum = 0.0;
            const auto group = facesAt.find(w);
            if (group != facesAt.end())
                for (const meshFace* face : group->second)
                    sum = addCotanTerm(sum, *face, v, *w);
            slot->second = 0.5 * sum;
        }
        weights.push_back(slot->second);
    }
    return weights;
}

}  // namespace

void computeModelCurvatures(meshModel& model) {
    // A watcher sees the share of all meshes' vertices done, and may stop the pass between
    // meshes or within one; a stopped pass leaves the flags of what it had not finished unset.
    workProgress* progress = currentWorkProgress();
    if (progress != nullptr) {
        std::uint64_t vertices = 0;
        for (const auto& mesh : model.meshObjects)
            vertices += mesh->vertices.size();
        progress->setStep("curvatures");
        progress->setTotal(vertices);
        progress->setDone(0);
    }
    model.curvaturesComputed = false;
    std::uint64_t before = 0;
    for (auto& mesh : model.meshObjects) {
        mesh->curvaturesComputed = false;
        checkWorkCancelled();
        computeFaceGeometry(*mesh);
        computeVertexNormals(*mesh);
        computeCurvatures(*mesh, before);
        mesh->curvaturesComputed = true;
        before += mesh->vertices.size();
    }
    model.curvaturesComputed = true;
}

bool computeCurvatures(meshObject& mesh, std::uint64_t doneBefore) {
    const auto vertices = recordsOf(mesh.vertices);
    workProgress* progress = currentWorkProgress();
    // Told in blocks, so that the pass pays one atomic step per block, not per vertex.
    constexpr std::size_t kReportEvery = 4096;
    std::atomic<std::uint64_t> done{doneBefore};
    parallelFor(vertices.size(), [&](std::size_t index) {
        if (index + record_prefetch::kAhead < vertices.size()) {
            record_prefetch::incidentFaces(*vertices[index + record_prefetch::kAhead]);
            record_prefetch::neighbours(*vertices[index + record_prefetch::kAhead]);
        }
        computeVertexCurvature(*vertices[index]);
        if (progress != nullptr && (index + 1) % kReportEvery == 0) {
            progress->setDone(done.fetch_add(kReportEvery, std::memory_order_relaxed) +
                              kReportEvery);
            if (progress->cancelRequested())
                throw workCancelled();
        }
    });
    if (progress != nullptr)
        progress->setDone(doneBefore + vertices.size());
    return true;
}

namespace {

// The one-ring results of `v` written into `out`, which is `v` itself or a copy of it: the
// cotangent weights find `v` among its faces' corners by address, so a copy cannot stand in
// for it there.
void oneRingCurvatureInto(const meshVertex& v, meshVertex& out) {
    const double base = v.boundary ? kPi : kTwoPi;
    const double K = (base - v.angleSum) / v.mixedArea;
    out.gaussCurvature = K;
    out.gaussMagnitude = std::fabs(K);
    out.gaussSign = gaussSignClass(K);

    basevector<double, 3> s;
    const smallVector<double, 8> weights = neighbourCotanWeights(v);
    for (std::size_t k = 0; k < v.neighbours.size(); ++k)
        s = s + weights[k] * (v.neighbours[k]->position - v.position);
    const basevector<double, 3>& n = v.normal;
    const double H = dot(s, n) * 0.5 / v.mixedArea;
    out.meanCurvature = H;
    for (std::size_t i = 1; i <= 3; ++i)
        out.meanCurvatureNormal[i] = (H * n[i]) * 2.0;

    fitPrincipalCurvatures(out);
}

}  // namespace

void computeVertexCurvature(meshVertex& v) {
    oneRingCurvatureInto(v, v);
}

meshVertex oneRingCurvatureOf(const meshVertex& v) {
    meshVertex copy = v;
    oneRingCurvatureInto(v, copy);
    return copy;
}

std::int32_t gaussSignClass(double K) {
    if (std::isnan(K))
        return 0;
    if (std::fabs(K) < 0.02)
        return 0;
    return K > 0.0 ? 1 : -1;
}

double cotanWeight(const meshVertex& v, const meshVertex& w) {
    double sum = 0.0;
    for (const meshFace* face : v.faces)
        sum = addCotanTerm(sum, *face, v, w);
    return 0.5 * sum;
}

void fitPrincipalCurvatures(meshVertex& v) {
    const tangentFrame frame = tangentFrameOf(v.normal);
    if (v.neighbours.size() < 3) {
        fallBack(v, frame.t1, frame.t2);
        return;
    }
    normalEquations M = assembleShapeFit(v, frame);
    shapeOperator shape;
    if (!solveShapeFit(M, shape)) {
        fallBack(v, frame.t1, frame.t2);
        return;
    }
    storePrincipal(v, shape, frame);
}

}  // namespace velmora
