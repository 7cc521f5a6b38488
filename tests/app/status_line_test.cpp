#include "app/status_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mesh/curvature.h"
#include "tests/mesh/mesh_test_meshes.h"

namespace velmora {

namespace {

// The counts summed over the meshes; the picked vertex's id, its mesh when there are several,
// and its curvatures once they are computed; nothing for a pick that is gone.
TEST(StatusLine, CountsAndThePickedVertex) {
    meshViewState view;
    EXPECT_TRUE(statusLineParts(view).empty());

    // 42 vertices and 80 faces, then 9 and 8 (a 2 x 2 grid of squares cut in two).
    auto model = mesh_test::loadModel({mesh_test::icosphere(2.0, 1), mesh_test::flatGrid(2)});
    view.model = model.get();
    const std::vector<std::string> counts = {"2 meshes", "51 vertices", "88 faces"};
    EXPECT_EQ(statusLineParts(view), counts);

    const std::uint64_t id = model->meshObjects[0]->vertices.begin()->first;
    view.picked = {true, 0, id};
    std::vector<std::string> picked = counts;
    picked.push_back("vertex " + std::to_string(id) + " of mesh 0");
    EXPECT_EQ(statusLineParts(view), picked);

    computeModelCurvatures(*model);
    // A sphere of radius 2: K = 1/4, H = -1/2 and k1 = k2 = 1/2 with our signs, to 4 digits
    // within the estimate's error on this coarse mesh.
    const std::vector<std::string> parts = statusLineParts(view);
    ASSERT_EQ(parts.size(), picked.size() + 4);
    EXPECT_EQ(parts[4].rfind("K 0.2", 0), 0U) << parts[4];
    EXPECT_EQ(parts[5].rfind("H -0.", 0), 0U) << parts[5];
    EXPECT_EQ(parts[6].rfind("k1 0.", 0), 0U) << parts[6];
    EXPECT_EQ(parts[7].rfind("k2 0.", 0), 0U) << parts[7];

    view.picked = {true, 1, 123456};
    EXPECT_EQ(statusLineParts(view), counts);
}

}  // namespace

}  // namespace velmora
