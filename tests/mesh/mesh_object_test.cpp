#include "mesh/mesh_object.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "mesh/model_geometry.h"
#include "mesh_test_meshes.h"

namespace velmora {

using mesh_test::vec3;

namespace {

std::vector<std::uint64_t> cornerIds(const meshObject& mesh, std::uint64_t faceId) {
    std::vector<std::uint64_t> ids;
    for (const meshVertex* v : mesh.faces.at(faceId)->vertices)
        ids.push_back(v->id);
    return ids;
}

// The ids of a vertex's incident faces, in list order.
std::vector<std::uint64_t> incidentFaceIds(const meshVertex& vertex) {
    std::vector<std::uint64_t> ids;
    for (const meshFace* face : vertex.faces)
        ids.push_back(face->id);
    return ids;
}

meshHalfEdge* edge(const meshObject& mesh, std::uint64_t from, std::uint64_t to) {
    return mesh.halfEdges.at({from, to}).get();
}

// Five vertices: a unit square 1..4 in the xy plane and a fifth point below it.
meshObject& squareVertices(meshObject& mesh) {
    mesh.addVertex(1, {0, 0, 0});
    mesh.addVertex(2, {1, 0, 0});
    mesh.addVertex(3, {1, 1, 0});
    mesh.addVertex(4, {0, 1, 0});
    mesh.addVertex(5, {0.5, -1, 0});
    return mesh;
}

}  // namespace

TEST(MeshObject, OrientationRuleReversesFacesThatRepeatADirectedEdge) {
    struct row {
        const char* name;
        std::vector<std::vector<std::uint64_t>> faces;
        std::vector<std::uint64_t> lastStored;
    };
    const std::vector<row> rows = {
        {"consistent second triangle kept", {{1, 2, 3}, {2, 1, 4}}, {2, 1, 4}},
        {"triangle repeating 1->2 reversed", {{1, 2, 3}, {1, 2, 4}}, {1, 4, 2}},
        {"quad after triangle reversed", {{1, 2, 5}, {1, 2, 3, 4}}, {1, 4, 3, 2}},
        // The reversed order is not tested again: 1->3 exists after reversing too.
        {"reversed order kept even if it repeats", {{1, 2, 4}, {1, 3, 2}, {1, 2, 3}}, {1, 3, 2}},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        meshObject mesh;
        squareVertices(mesh);
        for (const auto& f : r.faces) {
            if (f.size() == 3)
                mesh.addFace(f[0], f[1], f[2]);
            else
                mesh.addFace(f[0], f[1], f[2], f[3]);
        }
        EXPECT_EQ(mesh.nextFaceId, r.faces.size());
        EXPECT_EQ(cornerIds(mesh, r.faces.size() - 1), r.lastStored);
    }
}

TEST(MeshObject, TwinsLinkOppositeHalfEdgesAndLoopsFollowCorners) {
    meshObject mesh;
    squareVertices(mesh);
    mesh.addFace(1, 2, 3);
    mesh.addFace(1, 2, 4);  // stored as (1, 4, 2)
    EXPECT_EQ(mesh.validate(), "");
    EXPECT_EQ(mesh.faces.begin()->first, 0u);
    EXPECT_EQ(mesh.halfEdges.size(), 6u);
    EXPECT_EQ(edge(mesh, 2, 1)->twin, edge(mesh, 1, 2));
    EXPECT_EQ(edge(mesh, 1, 2)->twin, edge(mesh, 2, 1));
    EXPECT_EQ(edge(mesh, 2, 3)->twin, nullptr);

    const meshFace& second = *mesh.faces.at(1);
    EXPECT_EQ(second.halfEdge, edge(mesh, 1, 4));
    EXPECT_EQ(second.halfEdge->next, edge(mesh, 4, 2));
    EXPECT_EQ(second.halfEdge->prev, edge(mesh, 2, 1));
    EXPECT_EQ(edge(mesh, 2, 1)->face, &second);
    // One entry per corner, in linking order.
    EXPECT_EQ(mesh.vertices.at(1)->faces,
              (std::vector<meshFace*>{mesh.faces.at(0).get(), mesh.faces.at(1).get()}));
}

TEST(MeshObject, BoundaryFlagsFollowHalfEdgesWithoutTwin) {
    meshObject triangle;
    squareVertices(triangle).addFace(1, 2, 3);
    triangle.markBoundaryVertices();
    for (std::uint64_t id : {1u, 2u, 3u})
        EXPECT_TRUE(triangle.vertices.at(id)->boundary) << id;
    EXPECT_FALSE(triangle.vertices.at(4)->boundary);

    meshObject tetrahedron;
    tetrahedron.addVertex(1, {0, 0, 0});
    tetrahedron.addVertex(2, {1, 0, 0});
    tetrahedron.addVertex(3, {0, 1, 0});
    tetrahedron.addVertex(4, {0, 0, 1});
    tetrahedron.addFace(1, 3, 2);
    tetrahedron.addFace(1, 2, 4);
    tetrahedron.addFace(2, 3, 4);
    tetrahedron.addFace(3, 1, 4);
    EXPECT_EQ(tetrahedron.validate(), "");
    tetrahedron.markBoundaryVertices();
    for (const auto& [key, h] : tetrahedron.halfEdges)
        EXPECT_NE(h->twin, nullptr);
    for (const auto& [id, v] : tetrahedron.vertices)
        EXPECT_FALSE(v->boundary) << id;
}

TEST(MeshObject, EdgeLengthSumAddsEveryLinkedHalfEdge) {
    meshObject mesh;
    mesh.addVertex(1, {0, 0, 0});
    mesh.addVertex(2, {3, 0, 0});
    mesh.addVertex(3, {0, 4, 0});
    mesh.addFace(1, 2, 3);
    EXPECT_EQ(mesh.edgeLengthSum, 12.0);
    EXPECT_EQ(mesh.halfEdges.size(), 3u);
}

TEST(MeshObject, AddFaceWithUnknownVertexAddsNothing) {
    meshObject mesh;
    squareVertices(mesh).addFace(1, 2, 3);
    mesh.addFace(1, 3, 9);
    mesh.addFace(9, 1, 3, 4);
    EXPECT_EQ(mesh.nextFaceId, 1u);
    EXPECT_EQ(mesh.faces.size(), 1u);
    EXPECT_EQ(mesh.halfEdges.size(), 3u);
    EXPECT_EQ(mesh.vertices.at(1)->faces.size(), 1u);
    EXPECT_EQ(mesh.validate(), "");
}

TEST(MeshObject, RemoveFaceUnlinksItsHalfEdgesAndTwins) {
    meshObject mesh;
    squareVertices(mesh);
    mesh.addFace(1, 2, 3);
    mesh.addFace(1, 3, 4);
    const double lengths = mesh.edgeLengthSum;

    mesh.removeFace(7);
    EXPECT_EQ(mesh.faces.size(), 2u);
    EXPECT_EQ(mesh.halfEdges.size(), 6u);

    mesh.removeFace(1);
    EXPECT_EQ(mesh.validate(), "");
    EXPECT_EQ(mesh.faces.size(), 1u);
    EXPECT_EQ(mesh.halfEdges.size(), 3u);
    EXPECT_EQ(edge(mesh, 3, 1)->twin, nullptr);
    EXPECT_TRUE(mesh.vertices.at(4)->faces.empty());
    EXPECT_EQ(mesh.vertices.size(), 5u);
    EXPECT_EQ(mesh.edgeLengthSum, lengths);
    EXPECT_EQ(mesh.nextFaceId, 2u);
}

TEST(MeshObject, SplitQuadsCutsAlongTheShorterDiagonal) {
    struct row {
        const char* name;
        vec3 c;  // position of corner C; A, B, D fixed
        std::vector<std::uint64_t> first, second;
    };
    // A (0,0,0), B (1,0,0), D (0,1,0): a unit square has equal diagonals (A-C wins the tie);
    // C far out makes A-C the longer one.
    const std::vector<row> rows = {
        {"square tie uses A-C", {1, 1, 0}, {1, 2, 3}, {1, 3, 4}},
        {"long A-C uses B-D", {2, 2, 0}, {1, 2, 4}, {2, 3, 4}},
        {"short A-C", {0.4, 0.4, 0}, {1, 2, 3}, {1, 3, 4}},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        meshObject mesh;
        mesh.addVertex(1, {0, 0, 0});
        mesh.addVertex(2, {1, 0, 0});
        mesh.addVertex(3, r.c);
        mesh.addVertex(4, {0, 1, 0});
        mesh.addFace(1, 2, 3, 4);
        mesh.splitQuads();
        EXPECT_EQ(mesh.validate(), "");
        ASSERT_EQ(mesh.faces.size(), 2u);
        EXPECT_EQ(mesh.faces.begin()->first, 1u);
        EXPECT_EQ(cornerIds(mesh, 1), r.first);
        EXPECT_EQ(cornerIds(mesh, 2), r.second);
        EXPECT_EQ(mesh.halfEdges.size(), 6u);  // outline plus the diagonal both ways
    }
}

TEST(MeshObject, SplitQuadsOnAQuadGridKeepsOrientationAndTwins) {
    meshObject mesh;
    for (std::uint64_t j = 0; j < 3; ++j)
        for (std::uint64_t i = 0; i < 3; ++i)
            mesh.addVertex(j * 3 + i + 1, {double(i), double(j) * 1.5, 0});
    for (std::uint64_t j = 0; j < 2; ++j)
        for (std::uint64_t i = 0; i < 2; ++i) {
            const std::uint64_t a = j * 3 + i + 1;
            mesh.addFace(a, a + 1, a + 4, a + 3);
        }
    mesh.splitQuads();
    EXPECT_EQ(mesh.validate(), "");
    EXPECT_EQ(mesh.faces.size(), 8u);
    EXPECT_EQ(mesh.faces.begin()->first, 4u);
    EXPECT_EQ(mesh.nextFaceId, 12u);
    mesh.markBoundaryVertices();
    EXPECT_FALSE(mesh.vertices.at(5)->boundary);
    int twins = 0;
    for (const auto& [key, h] : mesh.halfEdges)
        twins += h->twin != nullptr;
    EXPECT_EQ(twins, 2 * 8);  // 4 grid edges + 4 diagonals inside
}

// splitQuads against quads removed and triangles added one at a time with the public
// operations, on random non-manifold meshes with many quads around one vertex: same faces,
// same corners, same incidence lists in the same order.
TEST(MeshObject, SplitQuadsMatchesRemovingAndAddingOneAtATime) {
    std::mt19937_64 random(11);
    for (int trial = 0; trial < 300; ++trial) {
        meshObject split, stepwise;
        const std::uint64_t alphabet = 4 + random() % 30;
        for (meshObject* mesh : {&split, &stepwise})
            for (std::uint64_t id = 1; id <= alphabet; ++id)
                mesh->addVertex(id, {double(id % 5), double(id % 7) * 0.8, double(id % 3)});
        const std::size_t faceCount = 1 + random() % 60;
        for (std::size_t f = 0; f < faceCount; ++f) {
            std::vector<std::uint64_t> c(3 + random() % 2);
            for (std::uint64_t& id : c)
                id = random() % 3 == 0 ? 1 : 1 + random() % alphabet;
            for (meshObject* mesh : {&split, &stepwise}) {
                if (c.size() == 3)
                    mesh->addFace(c[0], c[1], c[2]);
                else
                    mesh->addFace(c[0], c[1], c[2], c[3]);
            }
        }
        split.splitQuads();
        std::vector<std::uint64_t> quads;
        for (const auto& [id, face] : stepwise.faces)
            if (face->vertices.size() == 4)
                quads.push_back(id);
        for (const std::uint64_t id : quads) {
            const std::vector<std::uint64_t> q = cornerIds(stepwise, id);
            const meshFace& quad = *stepwise.faces.at(id);
            const bool acLonger =
                (quad.vertices[2]->position - quad.vertices[0]->position).length() >
                (quad.vertices[3]->position - quad.vertices[1]->position).length();
            stepwise.removeFace(id);
            if (acLonger) {
                stepwise.addFace(q[0], q[1], q[3]);
                stepwise.addFace(q[1], q[2], q[3]);
            } else {
                stepwise.addFace(q[0], q[1], q[2]);
                stepwise.addFace(q[0], q[2], q[3]);
            }
        }
        SCOPED_TRACE("trial " + std::to_string(trial));
        ASSERT_EQ(split.validate(), "");
        ASSERT_EQ(split.nextFaceId, stepwise.nextFaceId);
        ASSERT_EQ(split.faces.size(), stepwise.faces.size());
        for (const auto& [id, face] : stepwise.faces)
            ASSERT_EQ(cornerIds(split, id), cornerIds(stepwise, id)) << "face " << id;
        for (const auto& [id, vertex] : stepwise.vertices)
            ASSERT_EQ(incidentFaceIds(*split.vertices.at(id)), incidentFaceIds(*vertex))
                << "vertex " << id;
    }
}

TEST(MeshObject, BuildOneRingOrdersTheFan) {
    struct row {
        const char* name;
        std::vector<std::uint64_t> faces;  // indices into the hexagonal fan, in list order
        std::vector<std::uint64_t> ring;
    };
    // Fan face k is (centre, rim k, rim k+1) with rim ids 2..7; the face after face k around
    // the centre (prev equals its next) is face k-1.
    const std::vector<row> rows = {
        // The first-listed face may rejoin the chain in a later pass: the ring starts with
        // its prev.
        {"closed fan in list order", {0, 1, 2, 3, 4, 5}, {3, 2, 7, 6, 5, 4}},
        {"closed fan shuffled", {2, 5, 0, 3, 1, 4}, {5, 4, 3, 2, 7, 6}},
        {"open fan in list order", {0, 1, 2, 3, 4}, {7, 6, 5, 4, 3, 2}},
        {"open fan reversed", {4, 3, 2, 1, 0}, {7, 6, 5, 4, 3, 2}},
        // Faces after the first-listed one keep their list order; the ring is then not a
        // fan (3 twice, 2 missing).
        {"open fan other listing", {2, 0, 1, 3, 4}, {7, 6, 5, 3, 4, 3}},
        {"single face", {0}, {3, 2}},
    };
    const mesh_test::meshShape fan = mesh_test::hexFan();
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        meshObject mesh;
        for (std::size_t i = 0; i < fan.positions.size(); ++i)
            mesh.addVertex(i + 1, fan.positions[i]);
        for (std::uint64_t k : r.faces)
            mesh.addFace(fan.faces[k][0], fan.faces[k][1], fan.faces[k][2]);
        meshVertex* centre = mesh.vertices.at(1).get();
        const std::vector<std::uint64_t> ring = mesh.buildOneRing(centre);
        EXPECT_EQ(ring, r.ring);
        ASSERT_EQ(centre->neighbours.size(), ring.size());
        for (std::size_t i = 0; i < ring.size(); ++i)
            EXPECT_EQ(centre->neighbours[i], mesh.vertices.at(ring[i]).get());
    }
}

TEST(MeshObject, BuildOneRingOfAVertexWithoutFacesIsEmpty) {
    meshObject mesh;
    squareVertices(mesh).addFace(1, 2, 3);
    meshVertex* lonely = mesh.vertices.at(5).get();
    lonely->neighbours.push_back(mesh.vertices.at(1).get());
    EXPECT_TRUE(mesh.buildOneRing(lonely).empty());
    EXPECT_TRUE(lonely->neighbours.empty());
    // The corner of a single triangle: its previous and next corner.
    EXPECT_EQ(mesh.buildOneRing(mesh.vertices.at(2).get()), (std::vector<std::uint64_t>{1, 3}));
}

TEST(MeshObject, AddVertexWithUsedIdReplacesTheEntryAndKeepsFacesValid) {
    meshObject mesh;
    squareVertices(mesh).addFace(1, 2, 3);
    meshVertex* old = mesh.vertices.at(2).get();
    meshVertex* replacement = mesh.addVertex(2, {7, 7, 7});
    EXPECT_EQ(mesh.vertices.at(2).get(), replacement);
    EXPECT_EQ(mesh.vertices.size(), 5u);
    // The face still refers to the earlier vertex, which the mesh keeps alive.
    EXPECT_EQ(mesh.faces.at(0)->vertices[1], old);
    EXPECT_EQ(old->position, vec3(1, 0, 0));
    EXPECT_NE(mesh.validate(), "");
    mesh.addFace(2, 3, 4);
    mesh.splitQuads();
    mesh.removeFace(0);
    EXPECT_TRUE(old->faces.empty());
}

// An edge shared by three faces: later half-edges replace map entries and take over twins.
// Removing faces in any order must not touch freed records (checked under the sanitizers).
TEST(MeshObject, AddFacesBuildsWhatAddFaceBuildsOneAtATime) {
    // Runs long enough for the look-ahead to reach the faces, over vertex ids counted from
    // one and over scattered ids (a hashed vertex map), with unknown ids, repeated and
    // reversed edges and quads mixed in.
    std::mt19937_64 random(5);
    for (int trial = 0; trial < 60; ++trial) {
        meshObject batched, single;
        const std::uint64_t alphabet = 4 + random() % 200;
        const bool scattered = trial % 2 == 1;
        for (meshObject* mesh : {&batched, &single})
            for (std::uint64_t k = 1; k <= alphabet; ++k) {
                const std::uint64_t id = scattered ? (k * 7919) % 1000003 : k;
                mesh->addVertex(id, {double(k % 5), double(k % 7) * 0.8, double(k % 3)});
            }
        std::vector<meshObject::faceCorners> run(random() % 400);
        for (meshObject::faceCorners& f : run) {
            f.count = random() % 4 == 0 ? 4 : 3;
            for (std::uint32_t k = 0; k < f.count; ++k) {
                const std::uint64_t pick = 1 + random() % (alphabet + 2);  // may name no vertex
                f.ids[k] = scattered ? (pick * 7919) % 1000003 : pick;
            }
        }
        batched.addFaces(run);
        for (const meshObject::faceCorners& f : run) {
            if (f.count == 4)
                single.addFace(f.ids[0], f.ids[1], f.ids[2], f.ids[3]);
            else
                single.addFace(f.ids[0], f.ids[1], f.ids[2]);
        }

        SCOPED_TRACE("trial " + std::to_string(trial));
        ASSERT_EQ(batched.validate(), "");
        ASSERT_EQ(batched.nextFaceId, single.nextFaceId);
        ASSERT_EQ(batched.faces.size(), single.faces.size());
        for (const auto& [id, face] : single.faces)
            ASSERT_EQ(cornerIds(batched, id), cornerIds(single, id)) << "face " << id;
        ASSERT_EQ(batched.halfEdges.size(), single.halfEdges.size());
        for (const auto& [key, h] : single.halfEdges) {
            const meshHalfEdge& b = *batched.halfEdges.at(key);
            ASSERT_EQ(b.face->id, h->face->id);
            ASSERT_EQ(b.twin == nullptr, h->twin == nullptr);
            if (h->twin != nullptr) {
                ASSERT_EQ(b.twin->face->id, h->twin->face->id);
            }
        }
        for (const auto& [id, vertex] : single.vertices)
            ASSERT_EQ(incidentFaceIds(*batched.vertices.at(id)), incidentFaceIds(*vertex))
                << "vertex " << id;
        ASSERT_EQ(batched.edgeLengthSum, single.edgeLengthSum);
    }
}

TEST(MeshObject, NonManifoldEdgeFollowsTheMapRules) {
    for (const std::vector<std::uint64_t>& order :
         {std::vector<std::uint64_t>{0, 1, 2}, {1, 0, 2}, {2, 1, 0}, {1, 2, 0}}) {
        meshObject mesh;
        squareVertices(mesh);
        mesh.addVertex(6, {0.5, 0.5, 1});
        mesh.addFace(1, 2, 3);  // 1->2
        mesh.addFace(1, 2, 5);  // stored (1, 5, 2): 2->1, twin of the first 1->2
        mesh.addFace(1, 2, 6);  // both 1->2 and 2->1 exist: stored (1, 6, 2), 2->1 replaced
        EXPECT_EQ(cornerIds(mesh, 2), (std::vector<std::uint64_t>{1, 6, 2}));
        EXPECT_EQ(mesh.halfEdges.size(), 8u);
        meshHalfEdge* latest = edge(mesh, 2, 1);
        EXPECT_EQ(latest->face, mesh.faces.at(2).get());
        EXPECT_EQ(edge(mesh, 1, 2)->twin, latest);

        mesh.removeFace(order[0]);
        mesh.removeFace(order[1]);
        mesh.markBoundaryVertices();
        mesh.removeFace(order[2]);
        EXPECT_TRUE(mesh.faces.empty());
        for (const auto& [id, v] : mesh.vertices)
            EXPECT_TRUE(v->faces.empty()) << id;
    }
    // Removing the middle face erases the key 2->1 even though it now names the third
    // face's half-edge; that face keeps its loop.
    meshObject mesh;
    squareVertices(mesh);
    mesh.addVertex(6, {0.5, 0.5, 1});
    mesh.addFace(1, 2, 3);
    mesh.addFace(1, 2, 5);
    mesh.addFace(1, 2, 6);
    mesh.removeFace(1);
    EXPECT_FALSE(mesh.hasHalfEdge(2, 1));
    EXPECT_EQ(mesh.faces.at(2)->halfEdge->prev->to->id, 1u);
    EXPECT_EQ(mesh.validate(), "");
}

TEST(MeshObject, ClearDeletesEverything) {
    meshObject mesh;
    mesh_test::fill(mesh, mesh_test::torus(3, 1, 6, 5));
    mesh.addVertex(1, {0, 0, 0});
    mesh.clear();
    EXPECT_TRUE(mesh.vertices.empty());
    EXPECT_TRUE(mesh.halfEdges.empty());
    EXPECT_TRUE(mesh.faces.empty());
}

TEST(MeshObject, TranslateAddsTheOffsetToEveryPosition) {
    meshObject mesh;
    squareVertices(mesh).translate({1, -2, 0.5});
    EXPECT_EQ(mesh.vertices.at(3)->position, vec3(2, -1, 0.5));
    EXPECT_EQ(mesh.vertices.at(5)->position, vec3(1.5, -3, 0.5));
}

// After a flip the keys no longer match the half-edges' direction. Removing a face then
// erases the keys its half-edges name now (here the neighbour's 1->3) and must also drop the
// entries that still hold its own, deleted half-edges.
TEST(MeshObject, RemoveFaceAfterFlipLeavesNoDeletedHalfEdgeInTheMap) {
    meshObject mesh;
    squareVertices(mesh);
    mesh.addFace(1, 2, 3);
    mesh.addFace(1, 3, 4);
    flipFaces(mesh);
    EXPECT_EQ(mesh.validate(), "");
    mesh.removeFace(0);
    EXPECT_EQ(mesh.validate(), "");
    EXPECT_EQ(mesh.halfEdges.size(), 2u);
    EXPECT_FALSE(mesh.hasHalfEdge(1, 3));
    EXPECT_EQ(mesh.faces.at(1)->halfEdge->next->next->next, mesh.faces.at(1)->halfEdge);
}

}  // namespace velmora
