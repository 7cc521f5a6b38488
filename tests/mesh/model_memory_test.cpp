// A destroyed model gives its memory back to the system: the viewer that loads a large model
// and then a small one must not keep the large one's records for the rest of the session.
#include <gtest/gtest.h>

#include <cstddef>
#include <fstream>
#include <memory>

#include <unistd.h>

#include "mesh/curvature.h"
#include "mesh/detail/record_pool.h"
#include "mesh_test_meshes.h"

namespace velmora {

namespace {

std::size_t residentBytes() {
    std::ifstream statm("/proc/self/statm");
    std::size_t size = 0;
    std::size_t resident = 0;
    statm >> size >> resident;
    return resident * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

constexpr std::size_t kMiB = std::size_t{1} << 20;

TEST(ModelMemory, DestroyedModelGivesItsMemoryBack) {
    if (!VELMORA_RECORD_POOL)
        GTEST_SKIP() << "the sanitizer's heap keeps freed memory in quarantine";
    // The shapes stay alive throughout: only the models' own memory is measured.
    const mesh_test::meshShape large = mesh_test::icosphere(1.0, 7);
    const mesh_test::meshShape small = mesh_test::icosphere(1.0, 1);
    const std::size_t before = residentBytes();

    auto model = mesh_test::loadModel({large});
    computeModelCurvatures(*model);
    const std::size_t loaded = residentBytes();
    ASSERT_GT(loaded, before + 100 * kMiB) << "the model is too small to show anything";

    // A small model loaded before the large one goes, as the viewer replaces its model.
    auto next = mesh_test::loadModel({small});
    model.reset();
    const std::size_t after = residentBytes();
    EXPECT_LT(after, before + 16 * kMiB + (loaded - before) / 20)
        << "before " << before / kMiB << " MiB, loaded " << loaded / kMiB << " MiB, after "
        << after / kMiB << " MiB";
}

}  // namespace

}  // namespace velmora
