// The OFF reader: header variants, comments, colour and normal columns and polygons give the
// mesh the OBJ reader builds; broken headers and short rows are reported.
#include "io/off_reader.h"

#include <gtest/gtest.h>

#include <string>

#include "io/model_loader.h"
#include "mesh_signature.h"
#include "tests/support/test_temp_dir.h"

namespace velmora {

namespace {

// A square pyramid over a pentagonal base (fanned) in OBJ.
const char* kObj =
    "v 0 0 0\nv 2 0 0\nv 3 2 0\nv 1 3 0\nv -1 2 0\nv 1 1 2\n"
    "f 5 4 3 2 1\nf 1 2 6\nf 2 3 6\nf 3 4 6\nf 4 5 6\nf 5 1 6\n";

// Each OFF variant describes the same solid as the OBJ text and must give the same mesh signature.
// A failure in one case therefore points to its header, its extra columns or its line ends.
TEST(OffReader, HeaderVariantsBuildTheObjMesh) {
    const std::string vertices = "0 0 0\n2 0 0\n3 2 0\n1 3 0\n-1 2 0\n1 1 2\n";
    // A row starts with its number of corners, and the indices count from 0, while OBJ counts from
    // 1: 5 4 3 2 1 0 is the pentagon f 5 4 3 2 1.
    const std::string faces = "5 4 3 2 1 0\n3 0 1 5\n3 1 2 5\n3 2 3 5\n3 3 4 5\n3 4 0 5\n";
    // The third header number differs between cases, 10 or 0, without effect on the mesh. Extra
    // columns follow the position in a vertex row and the indices in a face row. The NOFF case has
    // rows without normals and still loads.
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"plain", "OFF\n6 6 10\n" + vertices + faces},
        {"counts on the header line, comments, blank lines, CRLF",
         "OFF 6 6 0 # counts here\r\n\r\n# a comment line\r\n0 0 0\r\n2 0 0\r\n3 2 0 # x\r\n"
         "1 3 0\r\n-1 2 0\r\n1 1 2\r\n\r\n5 4 3 2 1 0\r\n3 0 1 5\r\n3 1 2 5\r\n3 2 3 5\r\n"
         "3 3 4 5\r\n3 4 0 5\r\n"},
        {"colours per vertex and per face",
         "COFF\n6 6 0\n0 0 0 1 0 0 1\n2 0 0 1 0 0 1\n3 2 0 1 0 0 1\n1 3 0 1 0 0 1\n"
         "-1 2 0 1 0 0 1\n1 1 2 1 0 0 1\n5 4 3 2 1 0 255 0 0\n3 0 1 5 0.5 0.5 0.5 1\n"
         "3 1 2 5\n3 2 3 5\n3 3 4 5\n3 4 0 5\n"},
        {"normals and colours",
         "CNOFF\n6 6 0\n0 0 0 0 0 1 1 1 1 1\n2 0 0 0 0 1 1 1 1 1\n"
         "3 2 0 0 0 1 1 1 1 1\n1 3 0 0 0 1 1 1 1 1\n"
         "-1 2 0 0 0 1 1 1 1 1\n1 1 2 0 0 1 1 1 1 1\n" +
             faces},
        {"normals", "NOFF\n6 6 0\n" + vertices + faces},
    };
    testTempDir dir;
    const auto fromObj = loadModel(dir.write("p.obj", kObj));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        loadReport report;
        // The mixed-case extension must be recognised as well.
        const auto model = loadModel(dir.write("p.Off", c.text), &report);
        ASSERT_TRUE(model);
        EXPECT_EQ(report.formatError, "");
        EXPECT_EQ(meshSignature(*model), meshSignature(*fromObj));
        // Only the base has more than four corners.
        EXPECT_EQ(report.polygonsFanned, 1u);
        EXPECT_EQ(report.skippedLines(), 0u);
    }
}

TEST(OffReader, BrokenHeadersAndRows) {
    const struct {
        const char* name;
        const char* text;
        const char* error;
    } headers[] = {
        {"empty", "", "not an OFF file: the first line is not \"OFF\""},
        {"other keyword", "4OFF\n1 0 0\n", "not an OFF file: the first line is not \"OFF\""},
        {"binary", "OFF BINARY\n", "binary OFF files are not read"},
        {"no counts", "OFF\n# nothing\n", "OFF file has no vertex and face counts"},
        {"negative count", "OFF\n-3 1 0\n", "OFF line 2: expected the vertex and face counts"},
    };
    testTempDir dir;
    for (const auto& c : headers) {
        SCOPED_TRACE(c.name);
        loadReport report;
        // A broken header still returns a model object; it is empty, has no source path, and the
        // error stands in the report.
        const auto model = loadModel(dir.write("b.off", c.text), &report);
        EXPECT_TRUE(model->meshObjects.empty());
        EXPECT_TRUE(model->sourcePath.empty());
        EXPECT_EQ(report.formatError, c.error);
    }

    loadReport report;
    const auto model =
        loadModel(dir.write("rows.off",
                            "OFF\n4 5 0\n0 0 0\n1 0\n1 1 0\n0 1 0\n3 0 2 3\n3 0 1 2\n"
                            "4 0 2 3\n3 0 2 9\n"),
                  &report);
    ASSERT_EQ(model->meshObjects.size(), 1u);
    EXPECT_EQ(model->meshObjects[0]->faces.size(), 1u);
    // The short rows are the second vertex, 1 0, and the face 4 0 2 3, which promises four indices
    // and has three. The skipped vertex keeps index 1, so 3 0 1 2 fails for using it while 3 0 2 3
    // still finds its corners.
    EXPECT_EQ(report.count(skipReason::rowTooShort), 2u);
    EXPECT_EQ(report.count(skipReason::faceUsesSkippedVertex), 1u);
    EXPECT_EQ(report.count(skipReason::faceIndexOutOfRange), 1u);
    // The header announces five faces and four rows follow.
    EXPECT_EQ(report.count(skipReason::elementsCutOff), 1u);
}

}  // namespace

}  // namespace velmora
