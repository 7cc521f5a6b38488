/*
 * Feeds short NURBS texts to the reader and checks the surfaces it appends and the skips it
 * counts. Most tests go through read(), which parses a string as a stream into a fresh surface
 * list and report; the last one uses files on disk. START_OBJECT opens a surface, and the keyword
 * lines after it fill that surface until END_OBJECT, the next START_OBJECT or the end of the text.
 */
#include "io/nurbs_reader.h"

#include <gtest/gtest.h>

#include <sstream>

#include "test_temp_dir.h"

namespace velmora {

namespace {

struct readResult {
    std::vector<std::unique_ptr<nurbsSurface>> surfaces;
    loadReport report;
};

std::unique_ptr<readResult> read(const std::string& text) {
    auto result = std::make_unique<readResult>();
    std::istringstream in(text);
    readNurbsStream(in, result->surfaces, &result->report);
    return result;
}

// Vectors are indexed from 1, unlike matrix_world, whose rows and columns start at 0.
std::vector<double> xyzw(const base_math::basevector<double, 4>& p) {
    return {p[1], p[2], p[3], p[4]};
}

}  // namespace

TEST(NurbsReader, StoresEveryKeywordOfABlock) {
    auto r = read(
        "START_OBJECT patch\r\n"
        "matrix_world 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16\n"
        "location 1 -2 0.5\n"
        "rotation 0.1 0.2 0.3\n"
        "degree 3 4\n"
        "num_ctrl_pts 2 5\n"
        "knots u 0 0 1 1\n"
        "knots v 0 0.5 1\n"
        "knots u 0 1\n"
        "knots w 7 8\n"
        "point 7 9 1 2 3 0.5\n"
        "point 0 0 4 5 6 1 99\n"
        "END_OBJECT\n");
    ASSERT_EQ(r->surfaces.size(), 1u);
    const nurbsSurface& s = *r->surfaces[0];
    // The sixteen values fill the matrix row by row, so the 4th lands in (0, 3) and the 13th in
    // (3, 0).
    EXPECT_EQ(s.matrix_world(0, 0), 1.0);
    EXPECT_EQ(s.matrix_world(0, 3), 4.0);
    EXPECT_EQ(s.matrix_world(3, 0), 13.0);
    EXPECT_EQ(s.matrix_world(3, 3), 16.0);
    EXPECT_EQ(s.location[1], 1.0);
    EXPECT_EQ(s.location[2], -2.0);
    EXPECT_EQ(s.location[3], 0.5);
    EXPECT_EQ(s.rotation[3], 0.3);
    EXPECT_EQ(s.scale[1], 0.0);  // no scale line
    EXPECT_EQ(s.degree_u, 3);
    EXPECT_EQ(s.degree_v, 4);
    EXPECT_EQ(s.num_ctrl_pts_u, 2);
    EXPECT_EQ(s.num_ctrl_pts_v, 5);
    // The second knots u line replaces the first instead of adding to it.
    EXPECT_EQ(s.knots_u, (std::vector<double>{0, 1}));
    EXPECT_EQ(s.knots_v, (std::vector<double>{0, 0.5, 1}));
    ASSERT_EQ(s.control_points.size(), 2u);
    // The first two fields of a point line are not stored, and neither is anything after the
    // weight: 7 9 1 2 3 0.5 gives 1, 2, 3 with weight 0.5. Points are kept in line order.
    EXPECT_EQ(xyzw(s.control_points[0]), (std::vector<double>{1, 2, 3, 0.5}));
    EXPECT_EQ(xyzw(s.control_points[1]), (std::vector<double>{4, 5, 6, 1}));
    EXPECT_EQ(r->report.count(skipReason::nurbsUnknownKnotDirection), 1u);
}

TEST(NurbsReader, BlocksAndStrayLines) {
    struct row {
        const char* name;
        std::string text;
        std::vector<std::int32_t> degreeU;  // per surface
        skipReason reason;
        std::uint64_t skipped;
    };
    // A row with a skip count of 0 shows that its line does not raise that reason. The degree -1
    // wraps to 0xFFFFFFFF and becomes -1 again as a signed 32-bit value. In the last row the empty
    // field between the two spaces is the first value and reads as 0.
    const row rows[] = {
        {"no block", "degree 2 2\n# comment\n", {}, skipReason::nurbsNoCurrentSurface, 1},
        {"two blocks without END_OBJECT",
         "START_OBJECT\ndegree 2 2\nSTART_OBJECT\ndegree 3 3\n",
         {2, 3},
         skipReason::nurbsNoCurrentSurface,
         0},
        {"line after END_OBJECT",
         "START_OBJECT\ndegree 2 2\nEND_OBJECT\ndegree 5 5\n",
         {2},
         skipReason::nurbsNoCurrentSurface,
         1},
        {"keyword in other letter case",
         "START_OBJECT\nDegree 5 5\n",
         {0},
         skipReason::nurbsNoCurrentSurface,
         0},
        {"indented keyword",
         "START_OBJECT\n degree 5 5\n",
         {0},
         skipReason::nurbsNoCurrentSurface,
         0},
        {"degree with one value",
         "START_OBJECT\ndegree 5\n",
         {0},
         skipReason::nurbsTooFewFields,
         1},
        {"knots without direction", "START_OBJECT\nknots\n", {0}, skipReason::nurbsTooFewFields, 1},
        {"short point", "START_OBJECT\npoint 0 0 1 2 3\n", {0}, skipReason::nurbsTooFewFields, 1},
        {"short matrix",
         "START_OBJECT\nmatrix_world 1 2 3\n",
         {0},
         skipReason::nurbsTooFewFields,
         1},
        {"negative degree wraps as strtoul does",
         "START_OBJECT\ndegree -1 2\n",
         {-1},
         skipReason::nurbsTooFewFields,
         0},
        {"adjacent spaces give an empty field",
         "START_OBJECT\ndegree  7 2\n",
         {0},
         skipReason::nurbsTooFewFields,
         0},
    };
    for (const row& c : rows) {
        SCOPED_TRACE(c.name);
        auto r = read(c.text);
        std::vector<std::int32_t> degrees;
        for (const auto& s : r->surfaces)
            degrees.push_back(s->degree_u);
        // Comparing the whole list also checks how many surfaces were made; a surface whose degree
        // line was not taken shows 0.
        EXPECT_EQ(degrees, c.degreeU);
        EXPECT_EQ(r->report.count(c.reason), c.skipped);
    }
}

TEST(NurbsReader, PointsAndKnotsKeepTheirFieldsAsRead) {
    auto r = read(
        "START_OBJECT\n"
        "knots u 0  1\n"
        "knots v 0x1p-1 inf 2abc\n"
        "point x y 1 2 3 0.5\n");
    ASSERT_EQ(r->surfaces.size(), 1u);
    const nurbsSurface& s = *r->surfaces[0];
    // The two spaces enclose an empty field, which counts as a knot of value 0, so two written
    // numbers give three knots.
    EXPECT_EQ(s.knots_u, (std::vector<double>{0, 0, 1}));
    ASSERT_EQ(s.knots_v.size(), 3u);
    EXPECT_EQ(s.knots_v[0], 0.5);
    EXPECT_TRUE(std::isinf(s.knots_v[1]));
    EXPECT_EQ(s.knots_v[2], 2.0);
    ASSERT_EQ(s.control_points.size(), 1u);
    // The x and y fields are no numbers, yet the point is kept, since its position and weight
    // start at the third field.
    EXPECT_EQ(xyzw(s.control_points[0]), (std::vector<double>{1, 2, 3, 0.5}));
}

TEST(NurbsReader, FileThatCannotBeOpenedAppendsNothing) {
    testTempDir dir;
    std::vector<std::unique_ptr<nurbsSurface>> surfaces;
    EXPECT_FALSE(readNurbsFile(dir.file("missing.nurbs"), surfaces));
    EXPECT_TRUE(surfaces.empty());
    // START_OBJECT alone is enough to append a surface; no END_OBJECT is needed. The report
    // argument may be left out.
    EXPECT_TRUE(readNurbsFile(dir.write("one.nurbs", "START_OBJECT\n"), surfaces));
    EXPECT_EQ(surfaces.size(), 1u);
}

}  // namespace velmora
