// The malformed-input corpus: hostile files through loadModel (+ computeModelCurvatures) and
// through velmora-cli info and curvature. Each file must end in a defined result or a clear
// error: the loader returns a model whose every mesh passes validate() (no face refers to a
// vertex outside its mesh), and the CLI exits 0 with an empty stderr or 1 with one stderr
// line naming the file. Small files live in tests/data/malformed; large ones are made by
// malformed_corpus.h into a temporary directory. No case asserts a time: the CTest TIMEOUT set in
// tests/io/CMakeLists.txt bounds every case, so a file that makes loading hang fails there.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include <cmath>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "io/model_loader.h"
#include "malformed_corpus.h"
#include "mesh/curvature.h"
#include "run_cli.h"
#include "tests/support/test_temp_dir.h"

namespace velmora {

namespace {

struct corpusCase {
    const char* name;
    const char* file;     // under tests/data/malformed, or the name to generate
    bool generated;       // made by malformed_corpus.h, else in the corpus directory
    std::size_t meshes;   // meshes loadModel yields
    std::size_t faces;    // faces over all meshes after loading (quads split)
    int status;           // exit status of velmora-cli info
    int curvatureStatus;  // and of velmora-cli curvature (1 without any face)
};

const corpusCase corpus[] = {
    // OBJ
    {"BinaryGarbage", "garbage.obj", true, 0, 0, 1, 1},
    // "v 1 0<NUL> 7 0" reads as (1, 0, 7): the NUL ends its field's number; the face line
    // with a NUL inside a reference has two fields after "f" and is skipped.
    {"NulByteMidLine", "nul_byte_mid_line.obj", false, 1, 1, 0, 0},
    // No line starts with a keyword byte for byte: nothing is read, the CLI says so.
    {"Utf16", "utf16le_with_bom.obj", false, 0, 0, 1, 1},
    {"MegabyteFaceLine", "long_face_line.obj", true, 1, 2, 0, 0},
    // The long number overflows to infinity: its vertex and the face using it are skipped.
    {"MegabyteNumberAndComment", "long_number.obj", true, 1, 1, 0, 0},
    {"ZeroBytesPastTheLineLimit", "zeros.obj", true, 1, 1, 0, 0},
    // Meshes without a face: info reports them, curvature has nothing to compute.
    {"MillionObjectLines", "objects.obj", true, 1000000, 0, 0, 1},
    {"VerticesWithoutFaces", "vertices_without_faces.obj", false, 1, 0, 0, 1},
    {"LoneCrLineEnds", "cr_line_ends.obj", false, 1, 2, 0, 0},
    {"UnusedOverflowedVertex", "unused_overflowed_vertex.obj", false, 1, 2, 0, 0},
    // Three of its faces name vertices 1, 2, 3: the first is kept, the others are repeats.
    {"HugeNegativeAndNonNumericIndices", "bad_indices.obj", false, 1, 1, 0, 0},
    {"IndicesBeyond2To64", "indices_beyond_2_64.obj", false, 1, 1, 0, 0},
    // Vertices 1 to 5 are not finite; only the face of vertices 6, 7, 8 uses none of them.
    {"NanAndInfCoordinates", "nan_and_inf_coordinates.obj", false, 1, 1, 0, 0},
    // Of six faces only the two that name three different vertices are kept.
    {"OneVertexThreeTimes", "one_vertex_three_times.obj", false, 1, 2, 0, 0},
    {"AllFacesDegenerate", "all_faces_degenerate.obj", false, 1, 6, 0, 0},
    {"EndsMidLine", "ends_mid_line.obj", false, 1, 2, 0, 0},
    // A UTF-8 byte-order mark is not part of the first record, in every text format.
    {"Utf8ByteOrderMark", "bom.obj", false, 1, 4, 0, 0},
    // Faces that name no vertex make no mesh: the same as an empty file.
    {"OnlyUnresolvableFaces", "only_unresolvable_faces.obj", false, 0, 0, 1, 1},
    // The tetrahedron's first face again in both windings and in another order.
    {"RepeatedFaces", "repeated_faces.obj", false, 1, 4, 0, 0},
    {"Polygon300000Corners", "polygon.obj", true, 1, 299998, 0, 0},
    {"FanAgainstTheRingPasses", "fan.obj", true, 1, 299999, 0, 0},
    // .nurbs: a surface that cannot be evaluated is dropped whole; a file left without
    // any surface is an error for the CLI and an empty model for the loader.
    {"DegreeZero", "degree_zero.nurbs", false, 0, 0, 1, 1},
    {"NegativeAndHugeDegrees", "negative_and_huge_degrees.nurbs", false, 0, 0, 1, 1},
    {"NegativeAndHugeCounts", "negative_and_huge_counts.nurbs", false, 0, 0, 1, 1},
    {"TooFewKnots", "too_few_knots.nurbs", false, 0, 0, 1, 1},
    {"AllWeightsZero", "all_weights_zero.nurbs", false, 0, 0, 1, 1},
    {"NanWeights", "nan_weights.nurbs", false, 0, 0, 1, 1},
    {"MorePointsThanDeclared", "more_points_than_declared.nurbs", false, 1, 450, 0, 0},
    {"FewerPointsThanDeclared", "fewer_points_than_declared.nurbs", false, 0, 0, 1, 1},
    // Order 60 with 4 points leaves the sampled knot range reversed: every weight sum is 0.
    {"Degree60With64Knots", "degree_60_with_64_knots.nurbs", false, 0, 0, 1, 1},
    {"TenThousandSurfaces", "many.nurbs", true, 1000, 450000, 0, 0},
    {"NurbsLoneCrLineEnds", "cr_line_ends.nurbs", true, 1, 450, 0, 0},
    {"InfiniteLocation", "far.nurbs", true, 1, 450, 0, 0},
    {"NurbsZeroBytesPastTheLineLimit", "zeros.nurbs", true, 1, 450, 0, 0},
    {"NurbsUtf8ByteOrderMark", "bom.nurbs", true, 1, 450, 0, 0},
    {"NurbsUtf16", "utf16le_with_bom.nurbs", false, 0, 0, 1, 1},
    // PLY: a header that cannot be read is one error; rows that are not there, or that
    // name vertices that are not there or not finite, are counted skips.
    {"PlyBinaryGarbage", "garbage.ply", true, 0, 0, 1, 1},
    {"PlyEmpty", "empty.ply", false, 0, 0, 1, 1},
    {"PlyUnknownType", "unknown_type.ply", false, 0, 0, 1, 1},
    {"PlyZeroFaces", "zero_faces.ply", false, 0, 0, 1, 1},
    {"PlyTruncatedInAFace", "truncated_binary.ply", false, 1, 1, 0, 0},
    {"PlyHugeFaceAndListCounts", "huge_counts.ply", false, 1, 1, 0, 0},
    {"PlyNanAndInfCoordinates", "nan_coordinates.ply", false, 1, 1, 0, 0},
    {"PlyIndicesOutOfRangeAndNegative", "bad_indices.ply", false, 1, 3, 0, 0},
    {"PlyUtf8ByteOrderMark", "bom.ply", false, 1, 4, 0, 0},
    {"PlyUtf16", "utf16le_with_bom.ply", false, 0, 0, 1, 1},
    {"PlyLoneCrLineEnds", "cr_line_ends.ply", false, 1, 4, 0, 0},
    // The header's lines end in a lone CR and the data starts with an LF byte.
    {"PlyBinaryLoneCrHeader", "cr_header_binary.ply", false, 1, 4, 0, 0},
    // Six vertices declared, four written: the face rows stay faces.
    {"PlyVertexCountBeyondRows", "vertex_count_beyond_rows.ply", false, 1, 4, 0, 0},
    {"PlyRepeatedFaces", "repeated_faces.ply", false, 1, 4, 0, 0},
    // STL: random bytes are not a binary STL (the size does not match the count).
    {"StlBinaryGarbage", "garbage.stl", true, 0, 0, 1, 1},
    {"StlEmpty", "empty.stl", false, 0, 0, 1, 1},
    {"StlZeroFaces", "zero_faces.stl", false, 0, 0, 1, 1},
    {"StlSolidHeaderHugeCountTruncated", "truncated_huge_count.stl", false, 0, 0, 1, 1},
    {"StlNanAndInfCoordinates", "nan_coordinates.stl", false, 1, 1, 0, 0},
    // Ascii files that do not start with "solid" byte for byte are still ascii.
    {"StlUtf8ByteOrderMark", "bom.stl", false, 1, 2, 0, 0},
    {"StlUpperCaseKeywords", "uppercase_solid.stl", false, 1, 2, 0, 0},
    {"StlWithoutSolidLine", "no_solid_line.stl", false, 1, 2, 0, 0},
    {"StlNulPaddedName", "nul_padded_name.stl", false, 1, 2, 0, 0},
    {"StlLoneCrLineEnds", "cr_line_ends.stl", false, 1, 2, 0, 0},
    // Text of no STL shape, and UTF-16 text, are refused rather than read as binary facets.
    {"StlTextOfOtherKind", "text_not_stl.stl", false, 0, 0, 1, 1},
    {"StlUtf16", "utf16le_no_bom.stl", false, 0, 0, 1, 1},
    // OFF
    {"OffBinaryGarbage", "garbage.off", true, 0, 0, 1, 1},
    {"OffEmpty", "empty.off", false, 0, 0, 1, 1},
    {"OffZeroFaces", "zero_faces.off", false, 0, 0, 1, 1},
    {"OffTruncated", "truncated.off", false, 1, 1, 0, 0},
    {"OffHugeCounts", "huge_counts.off", false, 1, 1, 0, 0},
    {"OffNanAndInfCoordinates", "nan_coordinates.off", false, 1, 1, 0, 0},
    {"OffIndicesOutOfRangeAndNegative", "bad_indices.off", false, 1, 1, 0, 0},
    {"OffUtf8ByteOrderMark", "bom.off", false, 1, 4, 0, 0},
    {"OffUtf16", "utf16be_with_bom.off", false, 0, 0, 1, 1},
    {"OffLoneCrLineEnds", "cr_line_ends.off", false, 1, 4, 0, 0},
    {"OffVertexCountBeyondRows", "vertex_count_beyond_rows.off", false, 1, 4, 0, 0},
    {"OffRepeatedFaces", "repeated_faces.off", false, 1, 4, 0, 0},
};

void PrintTo(const corpusCase& c, std::ostream* out) {
    *out << c.file;
}

class MalformedInput : public testing::TestWithParam<corpusCase> {
protected:
    // The case's file: the corpus copy, or the generated one in this test's directory.
    std::string path() {
        const corpusCase& c = GetParam();
        if (!c.generated)
            return std::string(VELMORA_TEST_DATA_DIR) + "/malformed/" + c.file;
        return dir_.write(c.file, *malformed::generatedFile(c.file));
    }

private:
    testTempDir dir_;
};

void expectValid(const meshModel& model, const char* stage) {
    for (std::size_t m = 0; m < model.meshObjects.size(); ++m)
        ASSERT_EQ(model.meshObjects[m]->validate(), "") << stage << ", mesh " << m;
}

TEST_P(MalformedInput, LoadsToAWholeModel) {
    const corpusCase& c = GetParam();
    const std::string file = path();
    loadReport report;
    const std::unique_ptr<meshModel> model = loadModel(file, &report);
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->meshObjects.size(), c.meshes);
    // An OBJ file that opens as text counts as read; the others only once a mesh came of it.
    const bool read = (file.ends_with(".obj") && report.formatError.empty()) || c.meshes > 0;
    EXPECT_EQ(model->sourcePath, read ? file : "");
    std::size_t faces = 0;
    for (const auto& mesh : model->meshObjects)
        faces += mesh->faces.size();
    EXPECT_EQ(faces, c.faces);
    expectValid(*model, "after loading");
    // One bad coordinate must not spoil the box and the centring of the whole model.
    for (const auto& mesh : model->meshObjects)
        for (const auto& [id, vertex] : mesh->vertices)
            for (std::size_t k = 1; k <= 3; ++k)
                ASSERT_TRUE(std::isfinite(vertex->position[k])) << "vertex " << id;
    for (const auto& mesh : model->meshObjects)
        for (const auto& [id, vertex] : mesh->vertices)
            for (const meshVertex* neighbour : vertex->neighbours)
                ASSERT_EQ(mesh->vertices.at(neighbour->id).get(), neighbour) << "vertex " << id;

    computeModelCurvatures(*model);
    EXPECT_TRUE(model->curvaturesComputed);
    expectValid(*model, "after the curvature pass");
}

TEST_P(MalformedInput, CliEndsWithAResultOrOneErrorLine) {
    const corpusCase& c = GetParam();
    const std::string file = path();
    for (const char* command : {"info", "curvature"}) {
        SCOPED_TRACE(command);
        const cliResult result = runCli({command, file});
        const int status = std::string(command) == "info" ? c.status : c.curvatureStatus;
        EXPECT_EQ(result.status, status);
        if (status == 0) {
            EXPECT_EQ(result.err, "");
            EXPECT_EQ(result.out.rfind("file: " + file + "\n", 0), 0u);
        } else {
            const std::vector<std::string> errLines = lines(result.err);
            ASSERT_EQ(errLines.size(), 1u) << result.err;
            EXPECT_EQ(errLines[0].rfind("velmora-cli: " + file + ": ", 0), 0u) << errLines[0];
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Corpus, MalformedInput, testing::ValuesIn(corpus),
                         [](const testing::TestParamInfo<corpusCase>& info) {
                             return std::string(info.param.name);
                         });

// Paths that are not regular files are refused before they are opened: a FIFO without a
// writer would block the loader for ever, /dev/zero would grow one line without end.
TEST(SpecialFiles, AreRefusedBeforeReading) {
    testTempDir dir;
    const std::string fifo = dir.file("pipe.obj");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string zero = dir.file("x.obj");
    std::filesystem::create_symlink("/dev/zero", zero);
    for (const std::string& file : {fifo, zero}) {
        SCOPED_TRACE(file);
        loadReport report;
        const std::unique_ptr<meshModel> model = loadModel(file, &report);
        ASSERT_NE(model, nullptr);
        EXPECT_TRUE(model->meshObjects.empty());
        EXPECT_FALSE(report.opened);
        for (const char* command : {"info", "curvature"}) {
            const cliResult result = runCli({command, file});
            EXPECT_EQ(result.status, 1);
            EXPECT_EQ(
                result.err.rfind("velmora-cli: " + file + ": cannot open: not a regular file", 0),
                0u)
                << result.err;
            EXPECT_EQ(lines(result.err).size(), 1u);
        }
    }
}

TEST(TextEncodings, Utf16IsNamedAsSuch) {
    for (const char* name :
         {"utf16le_with_bom.obj", "utf16le_with_bom.nurbs", "utf16le_with_bom.ply",
          "utf16le_no_bom.stl", "utf16be_with_bom.off"}) {
        SCOPED_TRACE(name);
        const std::string file = std::string(VELMORA_TEST_DATA_DIR) + "/malformed/" + name;
        const cliResult result = runCli({"info", file});
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.err, "velmora-cli: " + file + ": UTF-16 text; save it as UTF-8\n");
    }
}

// The address-space limit cannot be used under AddressSanitizer, whose shadow memory alone
// is far larger.
#if !defined(__SANITIZE_ADDRESS__)
TEST(OutOfMemory, IsReportedAsSuchAndNotAsAnEmptyFile) {
    testTempDir dir;
    // About 450 MB of records for 8 MB of text.
    std::string vertices;
    for (int k = 0; k < 1000000; ++k)
        vertices += "v 0 0 0\n";
    const std::string file = dir.write("many.obj", vertices);
    const cliResult result = runCli({"info", file}, [] {
        const rlimit limit{256u << 20, 256u << 20};
        setrlimit(RLIMIT_AS, &limit);
    });
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "velmora-cli: out of memory reading " + file + "\n");
    EXPECT_EQ(result.out, "");
}

// A 2 GiB file of zero bytes (sparse, so it takes no disk) is refused by its first bytes:
// neither read nor mapped whole, so a 256 MiB address space is plenty.
TEST(ZeroFilledFiles, AreRefusedByTheirFirstBytes) {
    testTempDir dir;
    const struct {
        const char* name;
        const char* error;
    } cases[] = {
        {"zeros.ply", "not a PLY file: the first line is not \"ply\""},
        {"zeros.off", "not an OFF file: the first line is not \"OFF\""},
        {"zeros.stl",
         "not an STL file: no \"solid\" line, and a binary STL of 0 facets has 84 "
         "bytes, not 2147483648"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = dir.file(c.name);
        ASSERT_EQ(truncate(dir.write(c.name, "").c_str(), off_t{2} << 30), 0);
        const cliResult result = runCli({"info", file}, [] {
            const rlimit limit{256u << 20, 256u << 20};
            setrlimit(RLIMIT_AS, &limit);
        });
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.err, "velmora-cli: " + file + ": " + c.error + "\n");
    }
}
#endif

}  // namespace

}  // namespace velmora
