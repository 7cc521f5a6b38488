#include "mesh/surface_neighbourhood.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <set>

#include "mesh/face_geometry.h"
#include "mesh/vertex_geometry.h"
#include "tests/mesh/mesh_test_meshes.h"

namespace velmora {
namespace {

// Two flat 30 x 30 grids a tenth of an edge apart, not joined: the second one's vertex ids
// follow the first one's.
std::unique_ptr<meshObject> twoSheets() {
    mesh_test::meshShape shape = mesh_test::flatGrid(30);
    const mesh_test::meshShape lower = mesh_test::flatGrid(30);
    const std::uint64_t offset = shape.positions.size();
    for (const auto& p : lower.positions)
        shape.positions.push_back({p.x(), p.y(), -0.1});
    for (auto face : lower.faces) {
        for (auto& id : face)
            id += offset;
        shape.faces.push_back(face);
    }
    auto mesh = mesh_test::buildMesh(shape);
    computeFaceGeometry(*mesh);
    prepareVertices(*mesh);
    return mesh;
}

double distanceSquared(const meshVertex& a, const meshVertex& b) {
    double sum = 0.0;
    for (std::size_t c = 1; c <= 3; ++c)
        sum += (a.position[c] - b.position[c]) * (a.position[c] - b.position[c]);
    return sum;
}

// The vertices a search over edges reaches without leaving the ball, by the book.
std::set<std::uint64_t> reachedInBall(const meshVertex& centre, double radius) {
    std::set<std::uint64_t> reached = {centre.id};
    std::deque<const meshVertex*> queue = {&centre};
    while (!queue.empty()) {
        const meshVertex* v = queue.front();
        queue.pop_front();
        for (const meshVertex* w : v->neighbours)
            if (distanceSquared(*w, centre) <= radius * radius && reached.insert(w->id).second)
                queue.push_back(w);
    }
    return reached;
}

TEST(SurfaceNeighbourhood, BallsThroughTheSurfaceOnly) {
    const auto mesh = twoSheets();
    const meshVertex& centre = *mesh->vertices.at(15 * 31 + 15 + 1);  // middle of the upper grid
    const meshVertex& corner = *mesh->vertices.at(1);
    // One object through all of them, large after small after large, as a thread's is: each
    // search starts from nothing. 12 edge lengths hold several hundred vertices, more than the
    // set's first table.
    surfaceNeighbourhood neighbourhood;
    struct searchCase {
        const meshVertex* centre;
        double radius;
        std::size_t count;
    };
    for (const searchCase& c : {searchCase{&centre, 12.0, 0},
                                {&centre, 0.5, 1},
                                {&centre, 1.0, 5},
                                {&corner, 2.0, 0},
                                {&centre, 12.0, 0},
                                {&centre, 1.5, 9}}) {
        neighbourhood.gather(*c.centre, c.radius);
        const auto vertices = neighbourhood.vertices();
        const auto offsets = neighbourhood.offsets();
        ASSERT_EQ(vertices.size(), offsets.size());
        ASSERT_FALSE(vertices.empty());
        EXPECT_EQ(vertices.front(), c.centre);
        std::set<std::uint64_t> ids;
        for (std::size_t k = 0; k < vertices.size(); ++k) {
            EXPECT_TRUE(ids.insert(vertices[k]->id).second) << "twice: " << vertices[k]->id;
            // The lower grid is 0.1 away in space but never reached.
            EXPECT_LE(vertices[k]->id, 31u * 31u) << "radius " << c.radius;
            for (std::size_t axis = 0; axis < 3; ++axis)
                EXPECT_EQ(offsets[k][axis],
                          vertices[k]->position[axis + 1] - c.centre->position[axis + 1]);
        }
        EXPECT_EQ(ids, reachedInBall(*c.centre, c.radius)) << "radius " << c.radius;
        if (c.count != 0) {
            EXPECT_EQ(vertices.size(), c.count) << "radius " << c.radius;
        }
    }
}

}  // namespace
}  // namespace velmora
