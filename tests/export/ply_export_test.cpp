// curvature --ply: the binary PLY read back by a small reader and compared with the CSV of
// the same run (vertices, K, H, k1, k2, colours by the Gauss classes) and with the loaded
// model's faces; the colours of --scalar against the scale's table.
#include "export/ply_export.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <sstream>

#include "color/continuous_scales.h"
#include "io/model_loader.h"
#include "tests/cli/run_cli.h"

namespace velmora {

namespace {

// A parsed PLY. An empty error means the whole file was read; otherwise the vectors may be empty
// or only partly filled. reals and colors are both indexed by vertex.
struct plyFile {
    std::vector<std::string> vertexProperties;
    std::size_t vertexCount = 0, faceCount = 0;
    std::vector<std::vector<double>> reals;  // the double properties per vertex
    std::vector<std::array<std::uint8_t, 3>> colors;
    std::vector<std::array<std::int32_t, 3>> faces;
    std::string error;
};

// Reads one value at offset `at` and moves past it; memcpy is used because the packed data need
// not be aligned. Past the end it returns zero but still advances, so readPly's final size check
// notices a short file.
template <typename T>
T take(const std::string& bytes, std::size_t& at) {
    T value{};
    if (at + sizeof(T) <= bytes.size())
        std::memcpy(&value, bytes.data() + at, sizeof(T));
    at += sizeof(T);
    return value;
}

// Lets the header drive the body: the vertex properties, in declared order, decide how each vertex
// record is decoded. The face layout is not taken from the header but assumed to be a count byte
// and three 32-bit indices.
plyFile readPly(const std::string& bytes) {
    plyFile ply;
    const std::size_t end = bytes.find("end_header\n");
    if (bytes.rfind("ply\nformat binary_little_endian 1.0\n", 0) != 0 || end == std::string::npos) {
        ply.error = "not a binary little-endian PLY";
        return ply;
    }
    std::istringstream header(bytes.substr(0, end));
    std::string element;
    for (std::string line; std::getline(header, line);) {
        std::istringstream words(line);
        std::string w, type, name;
        words >> w;
        if (w == "element") {
            std::size_t n = 0;
            // `element` outlives the line, so the property lines that follow belong to it; those
            // of the faces are passed over.
            words >> element >> n;
            (element == "vertex" ? ply.vertexCount : ply.faceCount) = n;
        } else if (w == "property" && element == "vertex") {
            words >> type >> name;
            ply.vertexProperties.push_back(type + " " + name);
        }
    }
    std::size_t at = end + std::strlen("end_header\n");
    for (std::size_t v = 0; v < ply.vertexCount; ++v) {
        std::vector<double> reals;
        std::array<std::uint8_t, 3> rgb{};
        int c = 0;
        for (const std::string& p : ply.vertexProperties) {
            // A property not declared double is taken as one colour byte, and rgb has room for
            // three of them.
            if (p.rfind("double ", 0) == 0)
                reals.push_back(take<double>(bytes, at));
            else
                rgb[static_cast<std::size_t>(c++)] = take<std::uint8_t>(bytes, at);
        }
        ply.reals.push_back(reals);
        ply.colors.push_back(rgb);
    }
    for (std::size_t f = 0; f < ply.faceCount; ++f) {
        if (take<std::uint8_t>(bytes, at) != 3) {
            ply.error = "a face that is not a triangle";
            return ply;
        }
        std::array<std::int32_t, 3> tri{};
        for (auto& i : tri)
            i = take<std::int32_t>(bytes, at);
        ply.faces.push_back(tri);
    }
    // Both directions count: `at` ends beyond the size when data is missing and below it when
    // bytes are left over.
    if (at != bytes.size())
        ply.error = "size mismatch: " + std::to_string(at) + " of " + std::to_string(bytes.size());
    return ply;
}

// Exact comparison without a tolerance, except that two NaNs match, which == alone would deny.
bool sameReal(double a, double b) {
    return (std::isnan(a) && std::isnan(b)) || a == b;
}

TEST(PlyExport, RoundTripsAgainstTheCsvAndTheModel) {
    testTempDir dir;
    // The torus (quads, one mesh) and two objects (two meshes: indices continue across them).
    for (const std::string name : {"torus_quads", "two_objects"}) {
        SCOPED_TRACE(name);
        const std::string model = std::string(VELMORA_SAMPLES_DIR) + "/" + name + ".obj";
        std::vector<std::string> args = {
            "curvature", model, "--csv", dir.file("{stem}.csv"), "--ply", dir.file("{stem}.ply")};
        args.insert(args.end(), {"--map", "gauss"});
        const cliResult run = runCli(args);
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_TRUE(run.out.empty());  // files asked for: no summary
        const plyFile ply = readPly(readWhole(dir.file(name + ".ply")));
        ASSERT_EQ(ply.error, "");
        std::vector<std::string> expected = {"double x", "double y",  "double z", "double K",
                                             "double H", "double k1", "double k2"};
        expected.insert(expected.end(), {"uchar red", "uchar green", "uchar blue"});
        EXPECT_EQ(ply.vertexProperties, expected);

        const std::vector<std::string> csv = lines(readWhole(dir.file(name + ".csv")));
        // The CSV has a header line before its vertex rows, so vertex v is on line v + 1.
        ASSERT_EQ(ply.vertexCount + 1, csv.size());
        for (std::size_t v = 0; v < ply.vertexCount; ++v) {
            const std::vector<std::string> f = fields(csv[v + 1]);
            const double x = std::strtod(f[2].c_str(), nullptr);
            const double K = std::strtod(f[8].c_str(), nullptr);
            const double k2 = std::strtod(f[11].c_str(), nullptr);
            // reals follows the property order checked above: 0 is x, 3 is K and 6 is k2.
            EXPECT_TRUE(sameReal(ply.reals[v][0], x)) << v;
            EXPECT_TRUE(sameReal(ply.reals[v][3], K)) << v << " " << ply.reals[v][3] << " " << K;
            EXPECT_TRUE(sameReal(ply.reals[v][6], k2)) << v;
            // The order of the tests matters: K = -0.5 gives red whatever field 12 holds, and only
            // when K is not below -0.01 does a "1" there choose green over blue.
            const std::array<std::uint8_t, 3> want =
                K < -0.01      ? std::array<std::uint8_t, 3>{255, 0, 0}
                : f[12] == "1" ? std::array<std::uint8_t, 3>{0, 255, 0}
                               : std::array<std::uint8_t, 3>{0, 0, 255};
            EXPECT_EQ(ply.colors[v], want) << v;
        }

        // Faces: every face of the loaded model, as triangles over the vertices in order.
        const std::unique_ptr<meshModel> loaded = loadModel(model);
        ASSERT_NE(loaded, nullptr);
        std::vector<std::array<std::int32_t, 3>> faces;
        std::int32_t base = 0;
        for (const auto& mesh : loaded->meshObjects) {
            // Faces refer to vertices by pointer, so each vertex gets its position in the mesh's
            // iteration order, offset by the vertices of earlier meshes. If the first mesh had 100
            // vertices, the second would start at 100.
            std::map<const meshVertex*, std::int32_t> index;
            std::int32_t next = base;
            for (const auto& [id, v] : mesh->vertices)
                index[v.get()] = next++;
            for (const auto& [id, face] : mesh->faces) {
                ASSERT_EQ(face->vertices.size(), 3U);
                faces.push_back(
                    {index[face->vertices[0]], index[face->vertices[1]], index[face->vertices[2]]});
            }
            base = next;
        }
        // Compares the order of the faces and of the corners within each, so a reversed winding
        // fails too.
        EXPECT_EQ(ply.faces, faces);
    }
}

TEST(PlyExport, ScalarColoursAreTheContinuousMapsTableEntries) {
    testTempDir dir;
    const std::string model = std::string(VELMORA_SAMPLES_DIR) + "/torus_quads.obj";
    const cliResult run = runCli(
        {"curvature", model, "--ply", dir.file("h.ply"), "--scalar", "H", "--range", "-1,1"});
    ASSERT_EQ(run.status, 0) << run.err;
    const plyFile ply = readPly(readWhole(dir.file("h.ply")));
    ASSERT_EQ(ply.error, "");
    ASSERT_GT(ply.vertexCount, 0U);
    std::size_t clamped = 0;
    for (std::size_t v = 0; v < ply.vertexCount; ++v) {
        const double H = ply.reals[v][4];
        // Maps the range -1 to 1 onto 0 to 1, with values outside held at the ends. H = 0 gives t
        // = 0.5, then 127.5, which lround takes to table entry 128.
        const double t = std::clamp((H + 1.0) / 2.0, 0.0, 1.0);
        clamped += t == 0.0 || t == 1.0;
        const unsigned char* entry = kCoolWarmTable[std::lround(t * 255.0)];
        EXPECT_EQ(ply.colors[v], (std::array<std::uint8_t, 3>{entry[0], entry[1], entry[2]}))
            << v << " H " << H;
    }
    // At least one vertex must fall strictly inside the range, or the test would only have
    // compared the two end colours.
    EXPECT_LT(clamped, ply.vertexCount);
}

}  // namespace

}  // namespace velmora
