/*
 * Fits a height polynomial around each vertex in parallel and gathers the results in arrays
 * indexed by the vertex's rank in id order. The ordered list is built first; each task then
 * collects one neighbourhood, sums face normals to tell the fit which side is outward, and writes
 * only its own slot. Tasks share just the atomic counters, so the arrays need no lock.
 */
#include "mesh/fitted_curvature.h"

#include <atomic>
#include <cmath>
#include <limits>

#include "mesh/mesh_face.h"
#include "mesh/parallel_for.h"
#include "mesh/surface_neighbourhood.h"
#include "mesh/work_progress.h"

namespace velmora {

namespace {

constexpr float kNaNf = std::numeric_limits<float>::quiet_NaN();

std::array<float, 3> toFloat(const point3& p) {
    return {static_cast<float>(p[0]), static_cast<float>(p[1]), static_cast<float>(p[2])};
}

}  // namespace

std::array<double, 3> fittedCurvatures::dir2(std::size_t i) const {
    const auto& n = normal[i];
    const auto& d = dir1[i];
    std::array<double, 3> c = {double(n[1]) * d[2] - double(n[2]) * d[1],
                               double(n[2]) * d[0] - double(n[0]) * d[2],
                               double(n[0]) * d[1] - double(n[1]) * d[0]};
    const double length = std::sqrt(c[0] * c[0] + c[1] * c[1] + c[2] * c[2]);
    // The stored floats are only nearly unit and perpendicular, hence the division. A NaN length
    // fails the test, so a vertex without a fit gets NaN back.
    if (length > 0.0)
        for (double& x : c)
            x /= length;
    return c;
}

std::vector<const meshVertex*> verticesInIdOrder(const meshObject& mesh) {
    std::vector<const meshVertex*> vertices;
    vertices.reserve(mesh.vertices.size());
    for (const auto& [id, v] : mesh.vertices)
        vertices.push_back(v.get());
    return vertices;
}

// Each cross product is twice its triangle's area long, so large faces weigh more: a right
// triangle with legs 2 and 3 in the xy plane adds 6 along z. Only a face's first three corners
// count, and the sum is not normalised.
point3 faceNormalSum(const meshVertex& v) {
    point3 sum{0.0, 0.0, 0.0};
    for (const meshFace* face : v.faces) {
        if (face->vertices.size() < 3)
            continue;
        const auto& a = face->vertices[0]->position;
        const auto& b = face->vertices[1]->position;
        const auto& c = face->vertices[2]->position;
        const double u[3] = {b.x() - a.x(), b.y() - a.y(), b.z() - a.z()};
        const double w[3] = {c.x() - a.x(), c.y() - a.y(), c.z() - a.z()};
        sum[0] += u[1] * w[2] - u[2] * w[1];
        sum[1] += u[2] * w[0] - u[0] * w[2];
        sum[2] += u[0] * w[1] - u[1] * w[0];
    }
    return sum;
}

fittedCurvatures computeFittedCurvatures(const meshObject& mesh, double radius, int degree) {
    const std::vector<const meshVertex*> vertices = verticesInIdOrder(mesh);
    const std::size_t count = vertices.size();
    fittedCurvatures result;
    result.radius = radius;
    result.k1.resize(count);
    result.k2.resize(count);
    result.normal.resize(count);
    result.dir1.resize(count);

    workProgress* progress = currentWorkProgress();
    if (progress != nullptr) {
        progress->setTotal(count);
        progress->setDone(0);
    }
    std::atomic<std::size_t> done{0};
    std::atomic<std::size_t> tooFew{0};
    std::atomic<std::size_t> degenerate{0};
    constexpr std::size_t kReportEvery = 1024;

    parallelFor(count, [&](std::size_t i) {
        // Each thread reuses its own instance, so offsets() and vertices() describe vertex i only
        // after the gather below.
        thread_local surfaceNeighbourhood neighbourhood;
        const meshVertex& v = *vertices[i];
        neighbourhood.gather(v, radius);
        point3 orientation = faceNormalSum(v);
        // The fit cannot take a direction from a zero vector and would come back degenerate.
        if (orientation[0] == 0.0 && orientation[1] == 0.0 && orientation[2] == 0.0) {
            // Faces of no area at the vertex: the faces around the whole neighbourhood.
            for (const meshVertex* w : neighbourhood.vertices()) {
                const point3 s = faceNormalSum(*w);
                for (int c = 0; c < 3; ++c)
                    orientation[c] += s[c];
            }
        }
        const jetFit fit = fitJet(neighbourhood.offsets(), orientation, degree, radius);
        // A failed fit already carries NaN in k1 and k2, so they are copied whatever the status.
        result.k1[i] = fit.k1;
        result.k2[i] = fit.k2;
        if (fit.status == jetFitStatus::fitted) {
            result.normal[i] = toFloat(fit.normal);
            result.dir1[i] = toFloat(fit.dir1);
        } else {
            result.normal[i] = result.dir1[i] = {kNaNf, kNaNf, kNaNf};
            (fit.status == jetFitStatus::tooFewPoints ? tooFew : degenerate)
                .fetch_add(1, std::memory_order_relaxed);
        }
        // Every task gets a distinct count, so each multiple of 1024 is reported once: 2500
        // vertices report at 1024 and 2048, and the total is set after the loop. Cancellation is
        // checked only at these points.
        const std::size_t finished = done.fetch_add(1, std::memory_order_relaxed) + 1;
        if (progress != nullptr && finished % kReportEvery == 0) {
            progress->setDone(finished);
            if (progress->cancelRequested())
                throw workCancelled();
        }
    });
    result.tooFewNeighbours = tooFew.load();
    result.degenerate = degenerate.load();
    if (progress != nullptr)
        progress->setDone(count);
    return result;
}

}  // namespace velmora
