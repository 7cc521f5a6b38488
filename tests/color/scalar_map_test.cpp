// Which vertices a continuous map colours and which it greys, without any GL: boundary
// vertices and values that are not finite.
#include "color/scalar_map.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "../mesh/mesh_test_meshes.h"
#include "mesh/curvature.h"

namespace velmora {
namespace {

using mesh_test::vec3;

// A bumped grid: inner vertices of non-zero H, a boundary all round.
std::unique_ptr<meshModel> bumpedGrid() {
    mesh_test::meshShape grid = mesh_test::flatGrid(12);
    for (auto& p : grid.positions)
        p = vec3(p.x(), p.y(), 0.1 * std::sin(p.x()) * std::cos(p.y()));
    auto model = mesh_test::loadModel({grid});
    computeModelCurvatures(*model);
    return model;
}

TEST(ScalarMap, BoundaryVerticesAreLeftOutAndGreyUnlessIncluded) {
    auto model = bumpedGrid();
    const meshObject& mesh = *model->meshObjects[0];
    std::size_t boundary = 0;
    meshVertex* edge = nullptr;
    for (const auto& [id, v] : mesh.vertices)
        if (v->boundary) {
            ++boundary;
            edge = v.get();
        }
    ASSERT_GT(boundary, 0u);
    // A wild value on the border moves nothing while the border is left out.
    edge->meanCurvature = 1e9;

    scalarMapSettings settings = defaultScalarMapSettings(vertexQuantity::H);
    std::size_t leftOut = 0;
    EXPECT_EQ(mapValues(*model, settings, &leftOut).size(), mesh.vertices.size() - boundary);
    EXPECT_EQ(leftOut, boundary);
    const scalarMapping left = computeScalarMapping(*model, settings);
    EXPECT_EQ(left.leftOut, boundary);
    EXPECT_LT(left.range.hi, 1e6);
    EXPECT_EQ(vertexMapColor(*edge, settings, left.range), kNeutralGrey);

    settings.includeBoundary = true;
    EXPECT_EQ(mapValues(*model, settings, &leftOut).size(), mesh.vertices.size());
    EXPECT_EQ(leftOut, 0u);
    const scalarMapping all = computeScalarMapping(*model, settings);
    EXPECT_EQ(all.summary.max, 1e9);
    EXPECT_NE(vertexMapColor(*edge, settings, all.range), kNeutralGrey);
}

TEST(ScalarMap, ValuesThatAreNotFiniteAreCountedAndGrey) {
    auto model = bumpedGrid();
    const scalarMapSettings settings = defaultScalarMapSettings(vertexQuantity::H);
    int changed = 0;
    for (const auto& [id, v] : model->meshObjects[0]->vertices) {
        if (v->boundary || changed == 2)
            continue;
        v->meanCurvature = changed++ == 0 ? std::numeric_limits<double>::quiet_NaN() : INFINITY;
        EXPECT_EQ(vertexMapColor(*v, settings, valueRange{-1.0, 1.0}), kNeutralGrey);
    }
    const scalarMapping mapping = computeScalarMapping(*model, settings);
    EXPECT_EQ(mapping.summary.nonFinite, 2u);
    EXPECT_TRUE(std::isfinite(mapping.range.lo) && std::isfinite(mapping.range.hi));
}

}  // namespace
}  // namespace velmora
