// buildOneRing against the literal pass-by-pass ordering, on fans built to make the passes
// interact: small id alphabets (repeated prev and next ids, several chains, non-manifold
// fans), faces that list the vertex twice, open fans in any order, and the test meshes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "mesh/mesh_object.h"
#include "mesh_test_meshes.h"

namespace velmora {

namespace {

// The ordering as stated: passes that move an unused entry whose next equals the target to
// the front until a pass moves nothing. Quadratic or worse in the valence.
std::vector<std::uint64_t> literalOneRing(const meshVertex& vertex) {
    struct fanEntry {
        std::uint64_t prev;
        std::uint64_t next;
        bool used;
    };
    std::vector<fanEntry> entries;
    for (const meshFace* face : vertex.faces) {
        const std::size_t n = face->vertices.size();
        for (std::size_t i = 0; i < n; ++i) {
            if (face->vertices[i]->id == vertex.id) {
                entries.push_back(
                    {face->vertices[(i + n - 1) % n]->id, face->vertices[(i + 1) % n]->id, false});
                break;
            }
        }
    }
    if (entries.size() >= 2) {
        bool moved = true;
        while (moved) {
            moved = false;
            std::uint64_t target = entries[0].prev;
            for (std::size_t j = 1; j < entries.size(); ++j) {
                if (entries[j].next == target && !entries[j].used) {
                    const fanEntry entry = entries[j];
                    entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(j));
                    entries.insert(entries.begin(), entry);
                    entries[0].used = true;
                    target = entries[0].prev;
                    moved = true;
                }
            }
        }
    }
    std::vector<std::uint64_t> ring;
    for (const fanEntry& entry : entries)
        ring.push_back(entry.prev);
    if (!entries.empty() && entries.back().next != ring.front())
        ring.push_back(entries.back().next);
    return ring;
}

void expectSameRing(meshObject& mesh, meshVertex* vertex) {
    const std::vector<std::uint64_t> expected = literalOneRing(*vertex);
    const std::vector<std::uint64_t> ring = mesh.buildOneRing(vertex);
    ASSERT_EQ(ring, expected);
    ASSERT_EQ(vertex->neighbours.size(), ring.size());
    for (std::size_t i = 0; i < ring.size(); ++i)
        ASSERT_EQ(vertex->neighbours[i], mesh.vertices.at(ring[i]).get());
}

// A fan whose incidence list is written directly, so that any listing can be tested,
// including ones the orientation rule of addFace would never produce.
struct handFan {
    meshObject mesh;
    std::vector<std::unique_ptr<meshFace>> faces;

    explicit handFan(std::uint64_t alphabet) {
        for (std::uint64_t id = 0; id <= alphabet; ++id)
            mesh.addVertex(id, {static_cast<double>(id), 0, 0});
    }
    meshVertex* centre() { return mesh.vertices.at(0).get(); }
    void add(const std::vector<std::uint64_t>& corners) {
        meshFace::cornerList vs;
        for (std::uint64_t id : corners)
            vs.push_back(mesh.vertices.at(id).get());
        faces.push_back(std::make_unique<meshFace>(faces.size(), vs));
        // One incidence entry per corner at the centre, as linkFace appends them.
        for (std::uint64_t id : corners)
            if (id == 0)
                centre()->faces.push_back(faces.back().get());
    }
};

TEST(MeshObjectOneRing, HandWrittenFansMatchTheLiteralPasses) {
    struct row {
        const char* name;
        std::vector<std::vector<std::uint64_t>> faces;  // corners; vertex 0 is the centre
    };
    const std::vector<row> rows = {
        {"no face", {}},
        {"one face", {{0, 1, 2}}},
        // The first entry is skipped by the first pass and moved by the second.
        {"closed fan in list order", {{0, 1, 2}, {0, 2, 3}, {0, 3, 1}}},
        {"closed fan reversed", {{0, 3, 1}, {0, 2, 3}, {0, 1, 2}}},
        {"open fan middle first", {{0, 2, 3}, {0, 1, 2}, {0, 3, 4}}},
        {"two chains", {{0, 1, 2}, {0, 5, 6}, {0, 2, 3}, {0, 6, 7}, {0, 3, 1}}},
        {"repeated next ids", {{0, 1, 2}, {0, 3, 1}, {0, 4, 1}, {0, 1, 3}, {0, 1, 4}}},
        {"all entries alike", {{0, 1, 1}, {0, 1, 1}, {0, 1, 1}, {0, 1, 1}}},
        {"centre listed twice", {{0, 1, 0, 2}, {0, 2, 1}, {1, 0, 2}}},
        {"quads and triangles", {{0, 1, 2, 3}, {0, 3, 4}, {4, 5, 6, 0}, {0, 6, 7, 1}}},
        {"non-manifold edge", {{0, 1, 2}, {0, 1, 3}, {0, 1, 4}, {0, 2, 1}, {0, 3, 1}}},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        handFan fan(8);
        for (const auto& corners : r.faces)
            fan.add(corners);
        expectSameRing(fan.mesh, fan.centre());
    }
}

TEST(MeshObjectOneRing, RandomFansMatchTheLiteralPasses) {
    std::mt19937_64 random(20261215);
    for (int trial = 0; trial < 20000; ++trial) {
        // Fans up to the usual valences are searched entry by entry, larger ones through a
        // sorted index: both sizes come up.
        const std::uint64_t alphabet = 1 + random() % (trial % 4 == 0 ? 12 : 6);
        const std::size_t faceCount = trial % 4 == 0 ? 17 + random() % 24 : random() % 16;
        handFan fan(alphabet);
        for (std::size_t f = 0; f < faceCount; ++f) {
            const std::size_t n = 3 + random() % 2;
            std::vector<std::uint64_t> corners(n);
            for (std::uint64_t& id : corners)
                id = 1 + random() % alphabet;
            corners[random() % n] = 0;
            // Now and then the centre at a second corner as well.
            if (random() % 8 == 0)
                corners[random() % n] = 0;
            if (std::find(corners.begin(), corners.end(), 0) == corners.end())
                corners[0] = 0;
            fan.add(corners);
        }
        SCOPED_TRACE("trial " + std::to_string(trial));
        expectSameRing(fan.mesh, fan.centre());
        if (HasFatalFailure())
            return;
    }
}

// Faces added through addFace (with its orientation rule) around vertex 0 of a small
// alphabet, and large shuffled fans, open and closed.
TEST(MeshObjectOneRing, FansBuiltByAddFaceMatchTheLiteralPasses) {
    std::mt19937_64 random(7);
    for (int trial = 0; trial < 3000; ++trial) {
        const std::uint64_t alphabet = 2 + random() % 6;
        meshObject mesh;
        for (std::uint64_t id = 0; id <= alphabet; ++id)
            mesh.addVertex(id, {static_cast<double>(id), static_cast<double>(id * id), 0});
        const std::size_t faceCount = 1 + random() % 14;
        for (std::size_t f = 0; f < faceCount; ++f) {
            const std::uint64_t a = 1 + random() % alphabet;
            const std::uint64_t b = 1 + random() % alphabet;
            if (random() % 2)
                mesh.addFace(0, a, b);
            else
                mesh.addFace(a, 0, b, 1 + random() % alphabet);
        }
        SCOPED_TRACE("trial " + std::to_string(trial));
        for (const auto& [id, vertex] : mesh.vertices)
            expectSameRing(mesh, vertex.get());
        if (HasFatalFailure())
            return;
    }
    for (const std::size_t size : {200, 1500}) {
        for (const bool closed : {false, true}) {
            std::vector<std::size_t> order(size);
            for (std::size_t k = 0; k < size; ++k)
                order[k] = k;
            std::shuffle(order.begin(), order.end(), random);
            handFan fan(size + 1);
            for (const std::size_t k : order) {
                const std::uint64_t next = closed ? (k + 1) % size + 1 : k + 2;
                fan.add({0, k + 1, next});
            }
            SCOPED_TRACE(std::to_string(size) + (closed ? " closed" : " open"));
            expectSameRing(fan.mesh, fan.centre());
        }
    }
}

TEST(MeshObjectOneRing, TestMeshesMatchTheLiteralPasses) {
    const std::vector<std::pair<const char*, mesh_test::meshShape>> shapes = {
        {"icosphere", mesh_test::icosphere(1.0, 2)},
        {"cylinder", mesh_test::cylinder(1.0, 2.0, 12, 4)},
        {"torus", mesh_test::torus(3.0, 1.0, 12, 8)},
        {"flat grid", mesh_test::flatGrid(5)},
        {"hexagonal fan", mesh_test::hexFan()},
    };
    for (const auto& [name, shape] : shapes) {
        SCOPED_TRACE(name);
        const std::unique_ptr<meshObject> mesh = mesh_test::buildMesh(shape);
        for (const auto& [id, vertex] : mesh->vertices)
            expectSameRing(*mesh, vertex.get());
    }
}

}  // namespace

}  // namespace velmora
