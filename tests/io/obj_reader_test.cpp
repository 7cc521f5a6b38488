/*
 * Runs small OBJ texts through the reader and checks the meshes, the vertex numbering and the load
 * report. read() parses a string into a fresh model and report, and faceIds and position turn a
 * mesh into plain lists that can be compared. Vertex numbers count through the whole text, across
 * objects, and a skipped vertex still uses up its number. Loading ends by moving the centre of the
 * model's bounding box to the origin, so expected positions are those after the shift.
 */
#include "io/obj_reader.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/support/test_temp_dir.h"

namespace velmora {

namespace {

struct loaded {
    meshModel model;
    loadReport report;
};

std::unique_ptr<loaded> read(const std::string& text) {
    auto result = std::make_unique<loaded>();
    std::istringstream in(text);
    readObjStream(in, result->model, &result->report);
    return result;
}

// Vertex ids of every face of a mesh, in face id order.
std::vector<std::vector<std::uint64_t>> faceIds(const meshObject& mesh) {
    std::vector<std::vector<std::uint64_t>> faces;
    for (const auto& [id, face] : mesh.faces) {
        std::vector<std::uint64_t> ids;
        for (const meshVertex* v : face->vertices)
            ids.push_back(v->id);
        faces.push_back(ids);
    }
    return faces;
}

// The map lookup throws for an id the mesh does not hold, which fails the test instead of
// comparing a made-up position.
std::vector<double> position(const meshObject& mesh, std::uint64_t id) {
    const auto& p = mesh.vertices.at(id)->position;
    return {p[1], p[2], p[3]};
}

using ids = std::vector<std::vector<std::uint64_t>>;

}  // namespace

TEST(ObjReader, ReadsObjectsVerticesAndFacesAndCentresTheModel) {
    auto r = read("o a\nv 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n");
    ASSERT_EQ(r->model.meshObjects.size(), 1u);
    const meshObject& mesh = *r->model.meshObjects[0];
    EXPECT_EQ(mesh.vertices.size(), 3u);
    EXPECT_EQ(faceIds(mesh), (ids{{1, 2, 3}}));
    // The box runs from (0, 0, 0) to (1, 1, 0), so its centre (0.5, 0.5, 0) is subtracted from
    // each vertex.
    EXPECT_EQ(position(mesh, 1), (std::vector<double>{-0.5, -0.5, 0.0}));
    EXPECT_EQ(position(mesh, 2), (std::vector<double>{0.5, -0.5, 0.0}));
}

TEST(ObjReader, FaceRecordsInTable) {
    // The corners of a unit square, numbered 1 to 4 around its outline; a fifth vertex, when
    // added, forms a peak above it.
    const std::string four = "o a\nv 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\n";
    const std::string five = four + "v 0.5 1.5 0\n";
    struct row {
        const char* name;
        std::string text;
        ids faces;
    };
    // With four vertices read, -3 -2 -1 means 2 3 4. When a face runs along an edge in the
    // direction an earlier face already used, it is turned over: 1 2 4 repeats the edge from 1 to
    // 2 and is stored as 1 4 2. In the polygon 1 2 3 1 4 5 the fan from vertex 1 gives (1, 2, 3),
    // (1, 3, 1), (1, 1, 4) and (1, 4, 5), and the middle two are dropped. Triangles and quads with
    // a repeated vertex are dropped whole.
    const row rows[] = {
        {"texture and normal references are ignored", four + "f 1/7/9 2/8/9 3//9\n", {{1, 2, 3}}},
        {"reference beyond the vertices read", four + "f 1 2 5\n", {}},
        {"reference 0", four + "f 0 1 2\n", {}},
        {"forward reference", "o a\nv 0 0 0\nv 1 0 0\nf 1 2 3\nv 0 1 0\n", {}},
        {"relative references", four + "f -3 -2 -1\n", {{2, 3, 4}}},
        {"relative reference before the first vertex", four + "f -5 -2 -1\n", {}},
        {"mixed absolute and relative", four + "f 1 -3 3\n", {{1, 2, 3}}},
        {"shared directed edge reverses the later face",
         four + "f 1 2 3\nf 1 2 4\n",
         {{1, 2, 3}, {1, 4, 2}}},
        // A quad is split along its shorter diagonal (here both are equal: A-C).
        {"quad", four + "f 1 2 3 4\n", {{1, 2, 3}, {1, 3, 4}}},
        {"pentagon becomes a fan", five + "f 1 2 3 5 4\n", {{1, 2, 3}, {1, 3, 5}, {1, 5, 4}}},
        {"invalid fifth reference skips the polygon", five + "f 1 2 3 5 9\n", {}},
        {"two references", four + "f 1 2\n", {}},
        {"empty reference", four + "f 1 /2 3\n", {}},
        {"reference without digits", four + "f 1 x 3\n", {}},
        {"references separated by runs of blanks and tabs", four + "f 1  2 \t 3   \n", {{1, 2, 3}}},
        {"indented face", four + "\t f 1 2 3\n", {{1, 2, 3}}},
        {"triangle naming a vertex twice", four + "f 1 2 1\n", {}},
        {"quad naming a vertex twice", four + "f 1 2 3 2\n", {}},
        {"one vertex three times", four + "f 1 1 1\n", {}},
        // A polygon may pass a vertex twice (a hole bridged to its outline): its fan keeps
        // the triangles with three corners.
        {"polygon passing a vertex twice", five + "f 1 2 3 1 4 5\n", {{1, 2, 3}, {1, 4, 5}}},
        {"polygon whose every fan triangle names a vertex twice", five + "f 1 2 1 1 2\n", {}},
    };
    for (const row& c : rows) {
        SCOPED_TRACE(c.name);
        auto r = read(c.text);
        // The mesh exists even when its face was skipped, because the object line and its vertices
        // were read.
        ASSERT_EQ(r->model.meshObjects.size(), 1u);
        EXPECT_EQ(faceIds(*r->model.meshObjects[0]), c.faces);
    }
}

TEST(ObjReader, VertexRecordsInTable) {
    struct row {
        const char* name;
        std::string line;
        std::vector<double> position;  // before centring; a far vertex fixes the centre
    };
    // In the last row the CR splits the text into v 1, padded with zeros, and 2 3, which is no
    // known record and adds no vertex.
    const row rows[] = {
        {"plain", "v 1 2 3", {1, 2, 3}},
        {"two spaces after the keyword", "v  1 2 3", {1, 2, 3}},
        {"indented", "  v 1 2 3", {1, 2, 3}},
        {"tabs", "v\t1\t2\t3", {1, 2, 3}},
        {"unparsable coordinate becomes 0", "v 1.5 abc 2", {1.5, 0, 2}},
        {"fourth coordinate ignored", "v 1 2 3 0.5", {1, 2, 3}},
        {"missing coordinates become 0", "v 1 2", {1, 2, 0}},
        {"no coordinates", "v", {0, 0, 0}},
        {"a lone CR ends the line", "v 1\r2 3", {1, 0, 0}},
    };
    for (const row& c : rows) {
        SCOPED_TRACE(c.name);
        // Vertices 1 and 3 span the box [-10, 10]^3, so the centre is the origin.
        auto r = read("v -10 -10 -10\n" + c.line + "\nv 10 10 10\n");
        ASSERT_EQ(r->model.meshObjects.size(), 1u);
        const meshObject& mesh = *r->model.meshObjects[0];
        // The count shows that the odd line made exactly one vertex, so the far corner still has
        // id 3.
        ASSERT_EQ(mesh.vertices.size(), 3u);
        EXPECT_EQ(position(mesh, 2), c.position);
        // The far corner keeps its coordinates only if the centre really is the origin.
        EXPECT_EQ(position(mesh, 3), (std::vector<double>{10, 10, 10}));
    }
}

TEST(ObjReader, RecordsBeforeTheFirstObjectGoIntoAnImplicitMesh) {
    // The first four records come before any object line and share one mesh; the later o line
    // starts a second mesh while vertex numbers go on at 4.
    auto r = read("v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\no second\nv 0 0 1\nf 1 2 4\n");
    ASSERT_EQ(r->model.meshObjects.size(), 2u);
    EXPECT_EQ(faceIds(*r->model.meshObjects[0]), (ids{{1, 2, 3}}));
    EXPECT_EQ(faceIds(*r->model.meshObjects[1]), (ids{{1, 2, 4}}));

    // A face that names no vertex read yet makes no mesh: a file of nothing else holds no
    // mesh, as an empty file.
    auto skipped = read("f 1 2 3\no a\nv 0 0 0\n");
    ASSERT_EQ(skipped->model.meshObjects.size(), 1u);
    EXPECT_EQ(skipped->model.meshObjects[0]->vertices.size(), 1u);
}

TEST(ObjReader, FacesUsingAnotherObjectsVerticesGetCopiesOfThem) {
    auto r = read(
        "o a\nv 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n"
        "o b\nv 5 5 5\nv 6 5 5\nf 4 5 1\nf 5 -2 2\n");
    ASSERT_EQ(r->model.meshObjects.size(), 2u);
    const meshObject& a = *r->model.meshObjects[0];
    const meshObject& b = *r->model.meshObjects[1];
    // The second object's vertex numbering continues from the first's.
    EXPECT_EQ(faceIds(b), (ids{{4, 5, 1}, {5, 4, 2}}));
    EXPECT_EQ(b.vertices.size(), 4u);
    // The copies must be moved by the centring as well, or the two meshes would drift apart.
    EXPECT_EQ(position(b, 1), position(a, 1));
    EXPECT_EQ(position(b, 2), position(a, 2));
    EXPECT_EQ(r->report.verticesCopied, 2u);
    // Every face refers to vertices stored in its own mesh.
    for (const auto& mesh : r->model.meshObjects)
        for (const auto& [id, face] : mesh->faces)
            for (const meshVertex* v : face->vertices)
                EXPECT_EQ(mesh->vertices.at(v->id).get(), v);
}

TEST(ObjReader, OtherRecordsAndBlankLinesChangeNothing) {
    auto r =
        read("# comment\n\nmtllib x.mtl\nvn 0 0 1\nvt 0 0\ng group\ns 1\nusemtl m\n   \nO upper\n");
    EXPECT_TRUE(r->model.meshObjects.empty());
    // All ten lines count as ignored, the blank ones and the capital O included; keywords are case
    // sensitive.
    EXPECT_EQ(r->report.ignoredLines, 10u);
}

TEST(ObjReader, LineEnds) {
    const std::string lf = "o a\nv 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3";
    const std::string crlf = "o a\r\nv 0 0 0\r\nv 1 0 0\r\nv 0 1 0\r\nf 1 2 3\r\n";
    const std::string crAtEnd = "o a\nv 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\r";
    // Old Mac files end every line with a lone CR.
    const std::string cr = "o a\rv 0 0 0\rv 1 0 0\rv 0 1 0\rf 1 2 3\r";
    const std::string mixed = "o a\rv 0 0 0\r\nv 1 0 0\nv 0 1 0\rf 1 2 3";
    for (const std::string& text : {lf, crlf, crAtEnd, cr, mixed}) {
        auto r = read(text);
        ASSERT_EQ(r->model.meshObjects.size(), 1u);
        EXPECT_EQ(faceIds(*r->model.meshObjects[0]), (ids{{1, 2, 3}}));
        // The last line counts with or without a line end, and a final line end does not open a
        // sixth, empty line.
        EXPECT_EQ(r->report.lines, 5u);
        EXPECT_EQ(r->report.skippedLines(), 0u);
    }
    // A CR LF pair is one line end, a CR before it another: an object record, a blank line.
    auto doubled = read("o\r\r\nv 0 0 0\n");
    ASSERT_EQ(doubled->model.meshObjects.size(), 1u);
    EXPECT_EQ(doubled->report.lines, 3u);
    EXPECT_EQ(doubled->report.ignoredLines, 1u);
}

TEST(ObjReader, NonFiniteVerticesAndFacesNamingAVertexTwiceAreCountedSkips) {
    // Vertices 4 and 5 cannot be placed; the model loads as without their lines, while every
    // later reference still names the vertex it meant.
    auto r = read(
        "o a\nv 0 0 0\nv 1 0 0\nv 0 1 0\nv nan 0 0\nv 1e999 0 0\nv 1 1 0\n"
        "f 1 2 3\nf 2 6 3\nf 1 2 4\nf -1 -2 -3\nf 1 1 1\nf 2 2 3 3\n");
    ASSERT_EQ(r->model.meshObjects.size(), 1u);
    const meshObject& mesh = *r->model.meshObjects[0];
    EXPECT_EQ(mesh.vertices.size(), 4u);
    EXPECT_EQ(faceIds(mesh), (ids{{1, 2, 3}, {2, 6, 3}}));
    // The centre comes from the four finite vertices alone; a NaN or infinity in the box would
    // spoil each position.
    EXPECT_EQ(position(mesh, 1), (std::vector<double>{-0.5, -0.5, 0.0}));
    EXPECT_EQ(position(mesh, 6), (std::vector<double>{0.5, 0.5, 0.0}));
    const loadReport& report = r->report;
    EXPECT_EQ(report.count(skipReason::vertexNotFinite), 2u);
    EXPECT_EQ(report.count(skipReason::faceUsesSkippedVertex), 2u);
    EXPECT_EQ(report.count(skipReason::faceRepeatedVertex), 2u);
    EXPECT_EQ(report.skippedLines(), 6u);
    ASSERT_EQ(report.notes.size(), 6u);
    // Notes stand in the order of the lines and carry the line number counted from 1, the object
    // line included.
    EXPECT_EQ(report.notes[0].where, 5u);
    EXPECT_EQ(report.notes[0].reason, skipReason::vertexNotFinite);
    EXPECT_EQ(report.notes[2].where, 10u);
    EXPECT_EQ(report.notes[2].reason, skipReason::faceUsesSkippedVertex);
    EXPECT_EQ(report.notes[5].where, 13u);
    EXPECT_EQ(report.notes[5].reason, skipReason::faceRepeatedVertex);
}

TEST(ObjReader, ReportCountsSkippedLinesByReason) {
    auto r = read(
        "v 0 0 0\nv 1 0 0\nv 0 1 0\nv 1\n"
        "f 1 2\nf 1 2 9\nf 0 1 2\nf -9 1 2\nf a 1 2\nf 1 2 9\nf 1 2 3 4 1\n");
    const loadReport& report = r->report;
    EXPECT_EQ(report.lines, 11u);
    // The line v 1 is filled up with zeros and kept, so it is counted here and not among the
    // skipped lines.
    EXPECT_EQ(report.verticesPadded, 1u);
    EXPECT_EQ(report.count(skipReason::faceTooFewReferences), 1u);
    EXPECT_EQ(report.count(skipReason::faceReferenceNotYetRead), 2u);
    EXPECT_EQ(report.count(skipReason::faceReferenceZero), 1u);
    EXPECT_EQ(report.count(skipReason::faceReferenceBeforeFirst), 1u);
    EXPECT_EQ(report.count(skipReason::faceReferenceNotANumber), 1u);
    EXPECT_EQ(report.skippedLines(), 6u);
    // The last face passes vertex 1 twice, but as a polygon of five references it is fanned and
    // not skipped.
    EXPECT_EQ(report.polygonsFanned, 1u);
    ASSERT_EQ(report.notes.size(), 6u);
    EXPECT_EQ(report.notes[0].where, 5u);
    EXPECT_EQ(report.notes[0].reason, skipReason::faceTooFewReferences);
    EXPECT_EQ(report.notes[5].where, 10u);
}

TEST(ObjReader, FileThatCannotBeOpenedLeavesTheModelUntouched) {
    testTempDir dir;
    meshModel model;
    loadReport report;
    EXPECT_FALSE(readObjFile(dir.file("missing.obj"), model, &report));
    EXPECT_TRUE(model.meshObjects.empty());
    EXPECT_FALSE(report.opened);
    EXPECT_FALSE(report.openError.empty());

    const std::string path = dir.write("empty.obj", "# nothing\n");
    // A file with only a comment still opens and loads, so success does not mean that there is a
    // mesh.
    EXPECT_TRUE(readObjFile(path, model));
    EXPECT_TRUE(model.meshObjects.empty());
}

}  // namespace velmora
