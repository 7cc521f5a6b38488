// Welding by exact position: shared positions are counted, and a mesh split per corner is
// welded back into one surface, whatever format it came in.
#include "io/vertex_weld.h"

#include <gtest/gtest.h>

#include <string>

#include "io/model_loader.h"
#include "mesh_signature.h"
#include "tests/support/test_temp_dir.h"

namespace velmora {

namespace {

TEST(VertexWeld, EqualPositionsIncludeSignedZerosOnly) {
    velmora::positionWelder welder;
    EXPECT_EQ(welder.insert({0.0, 1.0, 2.0}), std::make_pair(std::size_t{0}, true));
    EXPECT_EQ(welder.insert({-0.0, 1.0, 2.0}), std::make_pair(std::size_t{0}, false));
    EXPECT_EQ(welder.insert({0.0, 1.0, std::nextafter(2.0, 3.0)}),
              std::make_pair(std::size_t{1}, true));
    // Enough distinct positions to make the table grow, each found again afterwards.
    for (int k = 0; k < 5000; ++k)
        welder.insert({k * 0.5, 7.0, -1.0});
    for (int k = 0; k < 5000; ++k)
        EXPECT_EQ(welder.insert({k * 0.5, 7.0, -1.0}).first, std::size_t(k) + 2);
}

TEST(VertexWeld, PerCornerCubeBecomesClosed) {
    // Blender's per-corner export: 24 vertices for the 6 quads of a cube.
    const std::string path = std::string(VELMORA_TEST_DATA_DIR) + "/assimp_cube_uv.ply";
    loadReport plain, welded;
    const auto split = loadModel(path, &plain);
    ASSERT_EQ(split->meshObjects.size(), 1u);
    EXPECT_EQ(velmora::countSharedPositions(*split->meshObjects[0]), 24u);

    velmora::loadOptions options;
    options.weld = true;
    const auto model = loadModel(path, &welded, options);
    ASSERT_EQ(model->meshObjects.size(), 1u);
    const meshObject& mesh = *model->meshObjects[0];
    EXPECT_EQ(mesh.vertices.size(), 8u);
    EXPECT_EQ(mesh.faces.size(), 12u);
    EXPECT_EQ(welded.verticesWelded, 16u);
    EXPECT_EQ(velmora::countSharedPositions(mesh), 0u);
    EXPECT_EQ(mesh.validate(), "");
    for (const auto& [id, vertex] : mesh.vertices)
        EXPECT_FALSE(vertex->boundary) << id;
}

TEST(VertexWeld, SameResultFromObjAndPly) {
    // Two triangles sharing an edge, written with the shared corners repeated, plus a
    // triangle that collapses once welded.
    const std::string obj =
        "v 0 0 0\nv 1 0 0\nv 0 1 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nv 0 0 -0\n"
        "f 1 2 3\nf 4 5 6\nf 1 2 7\n";
    const std::string ply =
        "ply\nformat ascii 1.0\nelement vertex 7\nproperty double x\n"
        "property double y\nproperty double z\nelement face 3\n"
        "property list uchar int vertex_indices\nend_header\n"
        "0 0 0\n1 0 0\n0 1 0\n1 0 0\n1 1 0\n0 1 0\n0 0 -0\n"
        "3 0 1 2\n3 3 4 5\n3 0 1 6\n";
    testTempDir dir;
    velmora::loadOptions options;
    options.weld = true;
    loadReport objReport, plyReport;
    const auto a = loadModel(dir.write("w.obj", obj), &objReport, options);
    const auto b = loadModel(dir.write("w.ply", ply), &plyReport, options);
    EXPECT_EQ(meshSignature(*a), meshSignature(*b));
    EXPECT_EQ(a->meshObjects[0]->vertices.size(), 4u);
    EXPECT_EQ(a->meshObjects[0]->faces.size(), 2u);
    EXPECT_EQ(objReport.verticesWelded, 3u);
    EXPECT_EQ(objReport.count(skipReason::faceRepeatedVertex), 1u);
    EXPECT_EQ(plyReport.verticesWelded, 3u);
}

}  // namespace

}  // namespace velmora
