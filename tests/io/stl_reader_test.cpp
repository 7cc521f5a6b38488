// The STL reader: ascii and binary (also with a "solid" header) weld corners by exact
// position into the mesh the OBJ reader builds from the welded vertices.
#include "io/stl_reader.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "io/model_loader.h"
#include "mesh_signature.h"
#include "tests/support/test_temp_dir.h"

namespace velmora {

namespace {

using corner = std::array<double, 3>;
using facet = std::array<corner, 3>;

// A tetrahedron written per corner, with -0.0 in one corner and +0.0 in the others.
const std::vector<facet> kTetrahedron = {
    facet{corner{0, 0, 0}, corner{0, 2, 0}, corner{2, 0, 0}},
    facet{corner{-0.0, 0, 0}, corner{2, 0, 0}, corner{0, 0, 2}},
    facet{corner{2, 0, 0}, corner{0, 2, 0}, corner{0, 0, 2}},
    facet{corner{0, 2, 0}, corner{0, 0, -0.0}, corner{0, 0, 2}},
};
// The same mesh with its vertices in order of first appearance.
const char* kTetrahedronObj =
    "v 0 0 0\nv 0 2 0\nv 2 0 0\nv 0 0 2\n"
    "f 1 2 3\nf 1 3 4\nf 3 2 4\nf 2 1 4\n";

std::string asciiStl(const std::vector<facet>& facets) {
    std::string text = "solid test\n";
    char line[128];
    for (const facet& f : facets) {
        text += "  facet normal 0 0 0\n    outer loop\n";
        for (const corner& c : f) {
            std::snprintf(line, sizeof line, "      vertex %.17g %.17g %.17g\n", c[0], c[1], c[2]);
            text += line;
        }
        text += "    endloop\n  endfacet\n";
    }
    return text + "endsolid test\n";
}

void putFloat(std::string& bytes, float value) {
    const auto bits = std::bit_cast<std::uint32_t>(value);
    for (int k = 0; k < 4; ++k)
        bytes += static_cast<char>(bits >> (8 * k) & 0xff);
}

std::string binaryStl(const std::vector<facet>& facets, const std::string& header,
                      std::uint32_t declared) {
    std::string bytes = header;
    bytes.resize(80, ' ');
    for (int k = 0; k < 4; ++k)
        bytes += static_cast<char>(declared >> (8 * k) & 0xff);
    for (const facet& f : facets) {
        for (int k = 0; k < 3; ++k)
            putFloat(bytes, 1.0f);  // a normal the reader must ignore
        for (const corner& c : f)
            for (double x : c)
                putFloat(bytes, static_cast<float>(x));
        bytes += std::string(2, '\0');
    }
    return bytes;
}

TEST(StlReader, WeldsEveryVariantIntoTheSameMesh) {
    testTempDir dir;
    const auto fromObj = loadModel(dir.write("t.obj", kTetrahedronObj));
    const std::uint32_t n = static_cast<std::uint32_t>(kTetrahedron.size());
    const struct {
        const char* name;
        std::string bytes;
        const char* format;
    } cases[] = {
        {"ascii", asciiStl(kTetrahedron), "STL ascii"},
        {"binary", binaryStl(kTetrahedron, "made by a test", n), "STL binary"},
        // Many exporters start the binary header with "solid": the size decides.
        {"binary solid header", binaryStl(kTetrahedron, "solid but binary", n), "STL binary"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        loadReport report;
        const auto model = loadModel(dir.write("t.STL", c.bytes), &report);
        ASSERT_TRUE(model);
        EXPECT_EQ(report.format, c.format);
        EXPECT_EQ(meshSignature(*model), meshSignature(*fromObj));
        EXPECT_EQ(report.verticesWelded, 8u);
        EXPECT_EQ(report.faceRecords, 4u);
        EXPECT_EQ(report.skippedLines(), 0u);
        EXPECT_EQ(model->meshObjects[0]->validate(), "");
    }
}

TEST(StlReader, SkipsDegenerateNonFiniteAndRepeatedFacets) {
    std::vector<facet> facets = kTetrahedron;
    facets.push_back({corner{0, 0, 0}, corner{2, 0, 0}, corner{-0.0, 0, 0}});
    facets.push_back({corner{0, 0, 0}, corner{2, 0, 0}, corner{0, 0, NAN}});
    // The first facet again, in the other winding.
    facets.push_back({kTetrahedron[0][0], kTetrahedron[0][2], kTetrahedron[0][1]});
    testTempDir dir;
    loadReport report;
    const auto model = loadModel(dir.write("t.stl", binaryStl(facets, "", 7)), &report);
    ASSERT_EQ(model->meshObjects.size(), 1u);
    EXPECT_EQ(model->meshObjects[0]->vertices.size(), 4u);
    EXPECT_EQ(model->meshObjects[0]->faces.size(), 4u);
    EXPECT_EQ(report.count(skipReason::faceRepeatedVertex), 1u);
    EXPECT_EQ(report.count(skipReason::vertexNotFinite), 1u);
    EXPECT_EQ(report.count(skipReason::faceRepeatsEarlierFace), 1u);

    // A binary file whose size does not match its count is not read as far as it goes: a
    // text file of the wrong shape would give facets of random floats.
    loadReport cut;
    const auto none = loadModel(dir.write("cut.stl", binaryStl(kTetrahedron, "", 6)), &cut);
    EXPECT_TRUE(none->meshObjects.empty());
    EXPECT_EQ(cut.formatError,
              "not an STL file: no \"solid\" line, and a binary STL of 6 facets has 384 bytes, "
              "not 284");

    loadReport asciiReport;
    const std::string broken =
        "solid x\nfacet normal 0 0 1\nouter loop\nvertex 0 0 0\n"
        "vertex 1 0 0\nendloop\nendfacet\nendsolid x\n";
    loadModel(dir.write("two.stl", asciiStl(kTetrahedron) + broken), &asciiReport);
    EXPECT_EQ(asciiReport.count(skipReason::facetNotThreeVertices), 1u);
    ASSERT_EQ(asciiReport.notes.size(), 1u);
    EXPECT_EQ(asciiReport.notes[0].where, 32u);
}

TEST(StlReader, TooShortWithoutSolidIsAnError) {
    testTempDir dir;
    loadReport report;
    const auto model = loadModel(dir.write("t.stl", "hello"), &report);
    EXPECT_TRUE(model->meshObjects.empty());
    EXPECT_EQ(report.formatError,
              "not an STL file: no \"solid\" line and too short for a binary STL");
}

}  // namespace

}  // namespace velmora
