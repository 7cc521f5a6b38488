/*
 * Checks that parallelFor runs its step once per index, passes an exception on to the caller, and
 * leaves the numbers of the mesh passes independent of the thread count. The first two tests count
 * visits with atomics, since steps may run at the same time. The last one builds the same model
 * anew for each thread count, flattens its results into a list of 64-bit words and compares the
 * lists.
 */
#include "mesh/parallel_for.h"

#include <gtest/gtest.h>

#include <atomic>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <vector>

#include "mesh/curvature.h"
#include "mesh_test_meshes.h"

namespace velmora {

TEST(ParallelFor, VisitsEveryIndexExactlyOnce) {
    // Empty, below the threshold for threads, and uneven multiples of the block size.
    for (const std::size_t count : {0u, 1u, 5000u, 8193u, 100000u, 123457u}) {
        std::vector<std::atomic<int>> visits(count);
        parallelFor(count, [&](std::size_t i) { visits[i].fetch_add(1); });
        for (std::size_t i = 0; i < count; ++i)
            ASSERT_EQ(visits[i].load(), 1) << "count " << count << ", index " << i;
    }
}

TEST(ParallelFor, RethrowsAFailingStepAfterAllThreadsStop) {
    std::atomic<std::size_t> done{0};
    // The step holds a reference to the local counter, so no thread may still be running it once
    // the exception reaches the caller.
    EXPECT_THROW(parallelFor(200000,
                             [&](std::size_t i) {
                                 if (i == 150000)
                                     throw std::runtime_error("step failed");
                                 done.fetch_add(1);
                             }),
                 std::runtime_error);
    // The failing index throws before it counts, so at most 199999 steps can be recorded.
    EXPECT_LT(done.load(), 200000u);
}

namespace {

// Every number a loaded model carries after the curvature pass, as raw bits.
std::vector<std::uint64_t> resultBits(const meshModel& model) {
    std::vector<std::uint64_t> bits;
    // Comparing bits is stricter than comparing doubles: 0.0 and -0.0 differ, and a NaN equals
    // another with the same bits.
    const auto add = [&](double x) { bits.push_back(std::bit_cast<std::uint64_t>(x)); };
    const auto addVector = [&](const base_math::basevector<double, 3>& v) {
        // The vector's operator[] counts from 1.
        for (std::size_t i = 1; i <= 3; ++i)
            add(v[i]);
    };
    for (const auto& mesh : model.meshObjects) {
        for (const auto& [id, v] : mesh->vertices) {
            addVector(v->position);
            addVector(v->normal);
            addVector(v->principalDir1);
            addVector(v->principalDir2);
            addVector(v->meanCurvatureNormal);
            for (const double x : {v->angleSum, v->mixedArea, v->k1, v->k2, v->meanCurvature,
                                   v->gaussCurvature, v->gaussMagnitude})
                add(x);
            bits.push_back(static_cast<std::uint64_t>(v->gaussSign));
            // The count goes in front of the ids so that neighbour lists of different lengths
            // cannot run together. Ids stand in for the pointers, which differ from one model to
            // the next.
            bits.push_back(v->neighbours.size());
            for (const meshVertex* w : v->neighbours)
                bits.push_back(w->id);
        }
        for (const auto& [id, f] : mesh->faces) {
            addVector(f->normal);
            addVector(f->centroid);
            add(f->area);
        }
        add(mesh->meanEdgeLength);
    }
    return bits;
}

}  // namespace

// The passes share vertices and faces out among threads; no bit of any result may depend on
// how many there are. A bumpy torus of 40,000 vertices gives every pass work for several.
TEST(ParallelFor, CurvaturePassesGiveTheSameBitsOnAnyNumberOfThreads) {
    mesh_test::meshShape shape = mesh_test::torus(3.0, 1.0, 250, 160);
    // The factor stays within 0.99..1.01 and varies from vertex to vertex, so the values are
    // uneven and a changed order of summation would be likely to show in the last bits.
    for (std::size_t i = 0; i < shape.positions.size(); ++i)
        shape.positions[i] = shape.positions[i] * (1.0 + 0.01 * std::sin(0.37 * i));

    std::vector<std::vector<std::uint64_t>> results;
    for (const std::size_t threads : {1u, 2u, 7u}) {
        // The count is set before loading because centring already prepares the vertices.
        setParallelThreads(threads);
        auto model = mesh_test::loadModel({shape});
        computeModelCurvatures(*model);
        results.push_back(resultBits(*model));
    }
    // The setting outlasts the loop, so it is replaced here instead of leaving 7 threads for later
    // tests.
    setParallelThreads(0);
    EXPECT_EQ(results[0], results[1]);
    EXPECT_EQ(results[0], results[2]);
}

}  // namespace velmora
