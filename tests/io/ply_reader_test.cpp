// The PLY reader: every format and value type against the OBJ reader on the same mesh,
// what is read past, skipped rows and broken headers.
#include "io/ply_reader.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "io/model_loader.h"
#include "mesh_signature.h"
#include "ply_writer.h"
#include "tests/support/test_temp_dir.h"

namespace velmora {

namespace {

// A closed hexagonal prism: two hexagons (fanned) and six quads, on non-negative integer
// coordinates so that every PLY type holds them exactly.
const std::vector<std::array<double, 3>> kPrismVertices = {
    {4, 2, 0}, {3, 4, 0}, {1, 4, 0}, {0, 2, 0}, {1, 0, 0}, {3, 0, 0},
    {4, 2, 2}, {3, 4, 2}, {1, 4, 2}, {0, 2, 2}, {1, 0, 2}, {3, 0, 2}};
// Indices are zero-based here. The bottom hexagon runs backwards and the top one forwards, so both
// wind outward, and neighbouring faces walk their shared edge in opposite directions: the bottom
// has 1 then 0, the side quad has 0 then 1. A face entered in the wrong winding would break that
// consistency.
const std::vector<std::vector<int>> kPrismFaces = {
    {5, 4, 3, 2, 1, 0}, {6, 7, 8, 9, 10, 11}, {0, 1, 7, 6},   {1, 2, 8, 7},
    {2, 3, 9, 8},       {3, 4, 10, 9},        {4, 5, 11, 10}, {5, 0, 6, 11}};

// OBJ indices start at one, so each index is raised by one and the first face becomes "f 6 5 4 3 2
// 1". The six decimals of std::to_string lose nothing, since the coordinates are whole numbers.
std::string prismObj() {
    std::string text;
    for (const auto& v : kPrismVertices)
        text += "v " + std::to_string(v[0]) + " " + std::to_string(v[1]) + " " +
                std::to_string(v[2]) + "\n";
    for (const auto& f : kPrismFaces) {
        text += "f";
        for (int i : f)
            text += " " + std::to_string(i + 1);
        text += "\n";
    }
    return text;
}

// One row of the format table. The type names are pasted into the header and also passed to
// plyWriter::value, so the declared type and the written bytes agree. The types chosen must hold
// coordinates up to 4, list counts up to 6 and indices up to 11.
struct plyCase {
    const char* name;
    const char* format;
    const char* coordinateType;
    const char* countType;
    const char* indexType;
    const char* listName;
    // Comments, other elements before and after, and properties around the used ones.
    bool extras;
};

// A PLY body carries no labels, so its values must follow the elements and properties exactly in
// header order. Every extras branch in the header therefore has a matching one in the body; change
// them together.
std::string prismPly(const plyCase& c) {
    plyWriter w{c.format};
    // The header is plain text in all three formats; only the rows after end_header go through the
    // writer's encoding.
    std::string header = "ply\nformat " + w.format + " 1.0\n";
    if (c.extras)
        header +=
            "comment made for a test\nobj_info nothing\nelement material 1\n"
            "property list uchar char name\n";
    header += "element vertex 12\n";
    if (c.extras)
        header += "property uchar red\n";
    for (const char* axis : {"x", "y", "z"})
        header += std::string("property ") + c.coordinateType + " " + axis + "\n";
    if (c.extras)
        header += "property float nx\n";
    header += "element face 8\n";
    if (c.extras)
        header += "property uchar flags\n";
    header +=
        std::string("property list ") + c.countType + " " + c.indexType + " " + c.listName + "\n";
    if (c.extras)
        header +=
            "property list uchar float texcoord\nelement edge 2\nproperty int a\n"
            "property int b\n";
    header += "end_header\n";

    std::string body;
    // The single material row is a list: its count 3, then three char values. In ascii the writer
    // prints them as the numbers 97 98 99, not as letters.
    if (c.extras)
        body += w.value("uchar", 3) + w.value("char", 'a') + w.value("char", 'b') +
                w.value("char", 'c') + w.endRow();
    for (const auto& v : kPrismVertices) {
        // This value stands before x, so a reader that takes the first three values of a row as
        // the position gets shifted coordinates.
        if (c.extras)
            body += w.value("uchar", 200);
        for (double x : v)
            body += w.value(c.coordinateType, x);
        if (c.extras)
            body += w.value("float", 0.25);
        body += w.endRow();
    }
    for (const auto& f : kPrismFaces) {
        if (c.extras)
            body += w.value("uchar", 1);
        // The count is 6 for the two hexagons and 4 for the quads, so face rows differ in length
        // and a reader has to use each count to find the next row.
        body += w.value(c.countType, static_cast<double>(f.size()));
        for (int i : f)
            body += w.value(c.indexType, i);
        // A second list after the indices: count 2, then two floats. It must be stepped over by
        // its own count and value type before the next face can be read.
        if (c.extras)
            body += w.value("uchar", 2) + w.value("float", 0.5) + w.value("float", 1.5);
        body += w.endRow();
    }
    if (c.extras)
        for (int e = 0; e < 2; ++e)
            body += w.value("int", e) + w.value("int", e + 1) + w.endRow();
    return header + body;
}

// The rows mix both spellings of the types (uchar and uint8, int and int32), signed and unsigned
// counts and indices, and both byte orders. The first field becomes part of the test name, so it
// has to be unique and made of letters and digits.
const plyCase kCases[] = {
    {"AsciiFloat", "ascii", "float", "uchar", "int", "vertex_indices", false},
    {"AsciiDoubleExtras", "ascii", "double", "uint8", "uint32", "vertex_index", true},
    {"LittleFloat", "binary_little_endian", "float", "uchar", "int", "vertex_indices", false},
    {"BigFloat", "binary_big_endian", "float", "uchar", "int", "vertex_indices", false},
    {"LittleDoubleUshortExtras", "binary_little_endian", "float64", "ushort", "uint16",
     "vertex_indices", true},
    {"BigShortUintExtras", "binary_big_endian", "int16", "uint", "int32", "vertex_index", true},
    {"LittleUcharCharIndex", "binary_little_endian", "uchar", "char", "int8", "vertex_indices",
     false},
    {"BigIntShortCount", "binary_big_endian", "int", "short", "uint", "vertex_indices", true},
    {"LittleUshortIntCount", "binary_little_endian", "uint16", "int", "short", "vertex_indices",
     false},
    {"BigUint32UcharIndex", "binary_big_endian", "uint32", "uint16", "uchar", "vertex_indices",
     false},
};

class PlyFormats : public testing::TestWithParam<plyCase> {};

// The OBJ load of the same prism serves as the expected result, so no vertex or face list is
// repeated here. The reports are then checked apart from the mesh, because a correct mesh alone
// would not show wrong counts or unreported properties.
TEST_P(PlyFormats, BuildTheMeshTheObjReaderBuilds) {
    const plyCase& c = GetParam();
    testTempDir dir;
    loadReport objReport, plyReport;
    const auto fromObj = loadModel(dir.write("prism.obj", prismObj()), &objReport);
    const std::string ply = dir.write("prism.ply", prismPly(c));
    const auto fromPly = loadModel(ply, &plyReport);
    // Both pointers are dereferenced below, so a failed load has to end the test here.
    ASSERT_TRUE(fromObj && fromPly);
    EXPECT_EQ(plyReport.formatError, "");
    EXPECT_EQ(fromPly->sourcePath, ply);
    EXPECT_EQ(meshSignature(*fromPly), meshSignature(*fromObj));
    // Only the two hexagons count as fanned; the six quads do not.
    EXPECT_EQ(plyReport.polygonsFanned, 2u);
    EXPECT_EQ(plyReport.vertexRecords, 12u);
    EXPECT_EQ(plyReport.faceRecords, 8u);
    EXPECT_EQ(plyReport.skippedLines(), 0u);
    // Unused data is expected in header order. An element that is not used at all gives one entry
    // with its row count, as in "element material: 1", while an unused property of a vertex or
    // face gives "vertex: red".
    const std::vector<std::string> readPast =
        c.extras
            ? std::vector<std::string>{"element material: 1", "vertex: red",    "vertex: nx",
                                       "face: flags",         "face: texcoord", "element edge: 2"}
            : std::vector<std::string>{};
    EXPECT_EQ(plyReport.readPast, readPast);
}

INSTANTIATE_TEST_SUITE_P(Table, PlyFormats, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A header error still yields a model object, but one without meshes and without a source path;
// the reason is only in the report. The check is an EXPECT because the ASSERT macros need a
// function returning void, and the && keeps a null model from being dereferenced.
std::string loadError(const std::string& bytes) {
    testTempDir dir;
    loadReport report;
    const auto model = loadModel(dir.write("broken.ply", bytes), &report);
    EXPECT_TRUE(model && model->meshObjects.empty() && model->sourcePath.empty());
    return report.formatError;
}

TEST(PlyReader, BrokenHeadersAreOneClearError) {
    // A complete vertex element, shared so that the cases using it fail only for the defect they
    // are named after.
    const std::string vertex =
        "element vertex 1\nproperty float x\nproperty float y\n"
        "property float z\n";
    const struct {
        const char* name;
        std::string bytes;
        const char* error;
    } cases[] = {
        {"empty", "", "not a PLY file: the first line is not \"ply\""},
        {"other magic", "plyx\nformat ascii 1.0\nend_header\n",
         "not a PLY file: the first line is not \"ply\""},
        {"no end_header", "ply\nformat ascii 1.0\n" + vertex + "0 0 0\n",
         "PLY header has no end_header line"},
        {"no format", "ply\n" + vertex + "end_header\n", "PLY header has no format line"},
        {"unknown format", "ply\nformat binary_middle_endian 1.0\n",
         "PLY header line 2: unknown format \"binary_middle_endian\""},
        {"unknown type", "ply\nformat ascii 1.0\nelement vertex 1\nproperty float128 x\n",
         "PLY header line 4: unknown type \"float128\""},
        {"float list count", "ply\nformat ascii 1.0\nelement face 1\nproperty list float int i\n",
         "PLY header line 4: list count of a non-integer type \"float\""},
        {"negative rows", "ply\nformat ascii 1.0\nelement vertex -1\n",
         "PLY header line 3: element line without a name and a row count: \"element vertex "
         "-1\""},
        {"property first", "ply\nformat ascii 1.0\nproperty float x\n",
         "PLY header line 3: property before the first element"},
        {"no vertex", "ply\nformat ascii 1.0\nelement point 0\nend_header\n",
         "PLY file has no vertex element"},
        {"no z",
         "ply\nformat ascii 1.0\nelement vertex 0\nproperty float x\nproperty float y\n"
         "end_header\n",
         "PLY vertex element has no scalar x, y and z properties"},
        {"face without list",
         "ply\nformat ascii 1.0\n" + vertex + "element face 0\nproperty int a\nend_header\n",
         "PLY face element has no vertex_indices list"},
        {"float indices",
         "ply\nformat ascii 1.0\n" + vertex +
             "element face 0\nproperty list uchar float vertex_indices\n"
             "end_header\n",
         "PLY face indices are of a non-integer type"},
        {"face first",
         "ply\nformat ascii 1.0\nelement face 0\nproperty list uchar int vertex_indices\n" +
             vertex + "end_header\n",
         "PLY face element comes before the vertex element"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(loadError(c.bytes), c.error);
    }
}

TEST(PlyReader, SkipsBadRowsAndCountsThem) {
    // The third vertex (line 12) is short, the fourth not finite; faces name a skipped vertex, an
    // index out of range, a negative one, one vertex twice, too few corners, a short list; the last
    // face row is missing.
    const std::string text =
        "ply\nformat ascii 1.0\nelement vertex 6\nproperty float x\nproperty float y\n"
        "property float z\nelement face 9\nproperty list uchar int vertex_indices\nend_header\n"
        "0 0 0\n1 0 0\n0 1\nnan 0 0\n1 1 0\n\n0 1 1\n"
        "3 0 1 4\n3 0 1 2\n3 0 1 3\n3 0 1 6\n3 0 -1 4\n3 0 4 0\n2 0 1\n4 0 1 4\n";
    testTempDir dir;
    loadReport report;
    const auto model = loadModel(dir.write("rows.ply", text), &report);
    ASSERT_EQ(model->meshObjects.size(), 1u);
    // Six declared vertices less the two skipped ones. The last vertex stays although no accepted
    // face uses it.
    EXPECT_EQ(model->meshObjects[0]->vertices.size(), 4u);
    EXPECT_EQ(model->meshObjects[0]->faces.size(), 1u);
    // One short vertex row and one short face row, the one that claims 4 corners and has 3, share
    // this reason.
    EXPECT_EQ(report.count(skipReason::rowTooShort), 2u);
    EXPECT_EQ(report.count(skipReason::vertexNotFinite), 1u);
    EXPECT_EQ(report.count(skipReason::faceUsesSkippedVertex), 2u);
    EXPECT_EQ(report.count(skipReason::faceIndexOutOfRange), 2u);
    EXPECT_EQ(report.count(skipReason::faceRepeatedVertex), 1u);
    EXPECT_EQ(report.count(skipReason::faceTooFewReferences), 1u);
    EXPECT_EQ(report.count(skipReason::elementsCutOff), 1u);
    // Guards the two indexed reads below. In an ascii file the place of a note is its line number.
    ASSERT_GE(report.notes.size(), 2u);
    EXPECT_EQ(report.notes[0].where, 12u);
    EXPECT_EQ(report.notes[0].reason, skipReason::rowTooShort);
    EXPECT_EQ(report.notes[1].where, 13u);
    EXPECT_EQ(report.notes[1].reason, skipReason::vertexNotFinite);
}

// The header declares four billion faces but the body has one whole face row and the start of
// another. All the rows that are not there must count as one skip, and the face read before them
// is kept.
TEST(PlyReader, BinaryRowsBeyondTheFileAreOneSkip) {
    plyWriter w{"binary_little_endian"};
    const std::string header =
        "ply\nformat binary_little_endian 1.0\nelement vertex 3\nproperty float x\n"
        "property float y\nproperty float z\nelement face 4000000000\n"
        "property list uint int vertex_indices\nend_header\n";
    std::string body;
    for (double v : {0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 1.0, 0.0})
        body += w.value("float", v);
    // The first face row is complete and takes 16 bytes: a four-byte count and three four-byte
    // indices.
    body += w.value("uint", 3) + w.value("int", 0) + w.value("int", 1) + w.value("int", 2);
    // A list that claims four billion corners.
    body += w.value("uint", 4000000000.0) + w.value("int", 0);
    testTempDir dir;
    loadReport report;
    const auto model = loadModel(dir.write("lying.ply", header + body), &report);
    ASSERT_EQ(model->meshObjects.size(), 1u);
    EXPECT_EQ(model->meshObjects[0]->faces.size(), 1u);
    EXPECT_EQ(report.count(skipReason::elementsCutOff), 1u);
    // Places in a binary file are byte offsets. The vertices take 36 bytes and the good face 16,
    // so the bad row starts 52 bytes into the body, which is 8 bytes before its end.
    EXPECT_EQ(report.notePlace, "byte");
    ASSERT_EQ(report.notes.size(), 1u);
    // The byte offset of the row that runs off the end.
    EXPECT_EQ(report.notes[0].where, header.size() + body.size() - 8);
}

// A file that gives no faces is not an error: it still produces one mesh object holding its
// vertices.
TEST(PlyReader, PointCloudIsVerticesWithoutFaces) {
    testTempDir dir;
    loadReport report;
    const auto model =
        loadModel(std::string(VELMORA_TEST_DATA_DIR) + "/assimp_points.ply", &report);
    ASSERT_EQ(model->meshObjects.size(), 1u);
    EXPECT_EQ(model->meshObjects[0]->vertices.size(), 4u);
    EXPECT_EQ(model->meshObjects[0]->faces.size(), 0u);
    EXPECT_EQ(report.readPast.size(), 6u);
}

}  // namespace

}  // namespace velmora
