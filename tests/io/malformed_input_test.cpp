// The malformed-input corpus: hostile files through loadModel (+ computeModelCurvatures) and
// through velmora-cli info and curvature. Each file must end in a defined result or a clear
// error: the loader returns a model whose every mesh passes validate() (no face refers to a
// vertex outside its mesh), and the CLI exits 0 with an empty stderr or 1 with one stderr
// line naming the file. Small files live in tests/data/malformed; large ones are generated
// into a temporary directory here. No case asserts a time: the CTest TIMEOUT set in
// tests/io/CMakeLists.txt bounds every case, so a file that makes loading hang fails there.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "io/model_loader.h"
#include "mesh/curvature.h"
#include "run_cli.h"
#include "test_temp_dir.h"

namespace velmora {

namespace {

std::string repeat(const std::string& text, std::size_t times) {
    std::string out;
    out.reserve(text.size() * times);
    for (std::size_t k = 0; k < times; ++k)
        out += text;
    return out;
}

std::string binaryGarbage() {
    std::mt19937 random(20261215);
    std::string bytes(1 << 16, '\0');
    for (char& c : bytes)
        c = static_cast<char>(random() & 0xff);
    return bytes;
}

// A face line of about 1 MB cycling over four vertices: a fan of 524289 triangles that
// repeat edges, name vertices twice and give vertex 1 a huge, non-manifold one-ring.
std::string megabyteFaceLine() {
    return "o a\nv 0 0 0\nv 1 0 0\nv 0 1 0\nv 1 1 0\nf 1 2 3 " + repeat("4 1 2 3 ", 131072) + "\n";
}

// A coordinate of 2^20 digits (it overflows to infinity) and a comment line of 1 MB.
std::string megabyteNumber() {
    return "o a\nv 1" + std::string(1 << 20, '0') + " 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n# " +
           std::string(1 << 20, 'x') + "\nv 1 1 0\nf 2 4 3\n";
}

std::string millionObjects() {
    return repeat("o x\n", 1000000);
}

// One polygon with 300000 corners on a wavy circle, fanned into triangles around vertex 1.
std::string hugePolygon() {
    const std::size_t n = 300000;
    std::string text = "o polygon\n";
    for (std::size_t k = 0; k < n; ++k)
        text += "v " + std::to_string(k) + " " + std::to_string((k * k) % 1000) + " 0\n";
    text += "f";
    for (std::size_t k = 1; k <= n; ++k)
        text += " " + std::to_string(k);
    return text + "\n";
}

// 299999 triangles around vertex 1 listed so that ordering its one-ring pass by pass would
// find one face per pass at the far end of the list: (1, 2, 3) first, then the rest from the
// last face back. The passes are simulated in near-linear time; done literally they take
// minutes and the case runs into its timeout.
std::string fanAgainstTheRingPasses() {
    const std::size_t n = 300000;
    std::string text = "o fan\n";
    for (std::size_t k = 1; k <= n + 1; ++k)
        text += "v " + std::to_string(k) + " " + std::to_string((k * 7) % 13) + " 1\n";
    text += "f 1 2 3\n";
    for (std::size_t k = n; k >= 3; --k)
        text += "f 1 " + std::to_string(k) + " " + std::to_string(k + 1) + "\n";
    return text;
}

std::string patch(const std::string& degree, const std::string& weight) {
    std::string text = "START_OBJECT s\nlocation 0 0 0\ndegree " + degree +
                       "\nnum_ctrl_pts 4 4\nknots u 0 0 0 0 1 1 1 1 1\nknots v 0 0 0 0 1 1 1 1 1\n";
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            text += "point " + std::to_string(i) + " " + std::to_string(j) + " " +
                    std::to_string(i) + " " + std::to_string(j) + " " +
                    std::to_string((i * j) % 3) + " " + weight + "\n";
    return text + "END_OBJECT\n";
}

// 10^4 surfaces: every tenth a valid bicubic patch, the others broken in turn (degree 0,
// zero weights, a block cut off before its points). Ten thousand valid patches would build
// 2.56 million vertices (about 4 GB in memory) per load, which is bulk, not hostility.
std::string tenThousandSurfaces() {
    const std::string valid = patch("4 4", "1");
    const std::string broken[3] = {patch("0 4", "1"), patch("4 4", "0"),
                                   "START_OBJECT cut\ndegree 4 4\nnum_ctrl_pts 4 4\n"};
    std::string text;
    for (int k = 0; k < 10000; ++k)
        text += k % 10 == 0 ? valid : broken[k % 3];
    return text;
}

struct corpusCase {
    const char* name;
    const char* file;           // under tests/data/malformed, or the name to generate
    std::string (*generate)();  // null for a file of the corpus directory
    std::size_t meshes;         // meshes loadModel yields
    std::size_t faces;          // faces over all meshes after loading (quads split)
    int status;                 // exit status of velmora-cli info and curvature
};

const corpusCase corpus[] = {
    // OBJ
    {"BinaryGarbage", "garbage.obj", binaryGarbage, 0, 0, 1},
    // "v 1 0<NUL> 7 0" reads as (1, 0, 7): the NUL ends its field's number; the face line
    // with a NUL inside a reference has two fields after "f" and is skipped.
    {"NulByteMidLine", "nul_byte_mid_line.obj", nullptr, 1, 1, 0},
    // No line starts with a keyword byte for byte: nothing is read, the CLI says so.
    {"Utf16", "utf16le_with_bom.obj", nullptr, 0, 0, 1},
    {"MegabyteFaceLine", "long_face_line.obj", megabyteFaceLine, 1, 524289, 0},
    {"MegabyteNumberAndComment", "long_number.obj", megabyteNumber, 1, 2, 0},
    {"MillionObjectLines", "objects.obj", millionObjects, 1000000, 0, 0},
    {"HugeNegativeAndNonNumericIndices", "bad_indices.obj", nullptr, 1, 3, 0},
    {"IndicesBeyond2To64", "indices_beyond_2_64.obj", nullptr, 1, 1, 0},
    {"NanAndInfCoordinates", "nan_and_inf_coordinates.obj", nullptr, 1, 6, 0},
    {"OneVertexThreeTimes", "one_vertex_three_times.obj", nullptr, 1, 8, 0},
    {"AllFacesDegenerate", "all_faces_degenerate.obj", nullptr, 1, 6, 0},
    {"EndsMidLine", "ends_mid_line.obj", nullptr, 1, 2, 0},
    {"Polygon300000Corners", "polygon.obj", hugePolygon, 1, 299998, 0},
    {"FanAgainstTheRingPasses", "fan.obj", fanAgainstTheRingPasses, 1, 299999, 0},
    // .nurbs: a surface that cannot be evaluated is dropped whole; a file left without
    // any surface is an error for the CLI and an empty model for the loader.
    {"DegreeZero", "degree_zero.nurbs", nullptr, 0, 0, 1},
    {"NegativeAndHugeDegrees", "negative_and_huge_degrees.nurbs", nullptr, 0, 0, 1},
    {"NegativeAndHugeCounts", "negative_and_huge_counts.nurbs", nullptr, 0, 0, 1},
    {"TooFewKnots", "too_few_knots.nurbs", nullptr, 0, 0, 1},
    {"AllWeightsZero", "all_weights_zero.nurbs", nullptr, 0, 0, 1},
    {"NanWeights", "nan_weights.nurbs", nullptr, 0, 0, 1},
    {"MorePointsThanDeclared", "more_points_than_declared.nurbs", nullptr, 1, 450, 0},
    {"FewerPointsThanDeclared", "fewer_points_than_declared.nurbs", nullptr, 0, 0, 1},
    // Order 60 with 4 points leaves the sampled knot range reversed: every weight sum is 0.
    {"Degree60With64Knots", "degree_60_with_64_knots.nurbs", nullptr, 0, 0, 1},
    {"TenThousandSurfaces", "many.nurbs", tenThousandSurfaces, 1000, 450000, 0},
};

void PrintTo(const corpusCase& c, std::ostream* out) {
    *out << c.file;
}

class MalformedInput : public testing::TestWithParam<corpusCase> {
protected:
    // The case's file: the corpus copy, or the generated one in this test's directory.
    std::string path() {
        const corpusCase& c = GetParam();
        if (!c.generate)
            return std::string(VELMORA_TEST_DATA_DIR) + "/malformed/" + c.file;
        return dir_.write(c.file, c.generate());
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
    const std::unique_ptr<meshModel> model = loadModel(file);
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->meshObjects.size(), c.meshes);
    // An OBJ file that opens counts as read; a .nurbs file only once a surface became a mesh.
    const bool read = file.ends_with(".obj") || c.meshes > 0;
    EXPECT_EQ(model->sourcePath, read ? file : "");
    std::size_t faces = 0;
    for (const auto& mesh : model->meshObjects)
        faces += mesh->faces.size();
    EXPECT_EQ(faces, c.faces);
    expectValid(*model, "after loading");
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
        EXPECT_EQ(result.status, c.status);
        if (c.status == 0) {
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

}  // namespace

}  // namespace velmora
