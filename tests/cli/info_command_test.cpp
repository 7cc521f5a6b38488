// End-to-end runs of velmora-cli info.
#include "cli/info_command.h"

#include <gtest/gtest.h>

#include "run_cli.h"

namespace velmora {

TEST(InfoCommand, CountsPerMeshAndTheCentredBox) {
    // A closed triangle mesh has three half-edges per face: 12 faces give 36, 8 give 24, and
    // neither mesh has boundary vertices.
    const cliResult run = runCli({"info", std::string(VELMORA_SAMPLES_DIR) + "/two_objects.obj"});
    ASSERT_EQ(run.status, 0) << run.err;
    const auto out = lines(run.out);
    ASSERT_GE(out.size(), 6u);
    EXPECT_EQ(out[1], "meshes: 2");
    EXPECT_EQ(out[2],
              "mesh 0: 8 vertices, 12 faces, 36 half-edges, 0 boundary vertices, mean edge "
              "length 1");
    // The comparison stops after 47 characters, inside the word "boundary", which leaves this
    // mesh's mean edge length unchecked.
    EXPECT_EQ(out[3].substr(0, 47), "mesh 1: 6 vertices, 8 faces, 24 half-edges, 0 b");
    // The minimum and maximum mirror each other on each axis because the box is given after
    // centring.
    EXPECT_EQ(out[4], "bounding box: min (-2.125, -0.75, -0.75) max (2.125, 0.75, 0.75)");
    EXPECT_EQ(out[5], "lines: 32 read, 2 blank or of other record types");
    EXPECT_EQ(out[6], "skipped: nothing");
}

TEST(InfoCommand, ReportsWhatTheReaderSkipped) {
    testTempDir dir;
    const std::string obj =
        dir.write("messy.obj",
                  "v 0 0 0\nv 1 0 0\nv 0 1 0\nv 1 1\nf 1 2\nf 1 2 9\nf 1 2 3 4 2\n"
                  "o second\nv 0 0 1\nf 1 2 5\n");
    const cliResult run = runCli({"info", obj});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string expected =
        "lines: 10 read, 0 blank or of other record types\n"
        "vertex records with missing coordinates (set to 0): 1\n"
        "vertices copied into the mesh of a face that uses them: 2\n"
        "polygons with five or more corners added as triangle fans: 1\n"
        "skipped: 2 lines, 0 surfaces\n"
        "  face with fewer than three references: 1\n"
        "  face reference to a vertex not read yet: 1\n"
        "  line 5: face with fewer than three references\n"
        "  line 6: face reference to a vertex not read yet\n";
    // The block is searched as one string, so the order of its lines counts, and so does the
    // absence of others between them.
    EXPECT_NE(run.out.find(expected), std::string::npos) << run.out;

    const std::string nurbs =
        dir.write("bad.nurbs", "degree 2 2\nSTART_OBJECT\ndegree 0 2\nknots x 0\nEND_OBJECT\n");
    const cliResult bad = runCli({"info", nurbs});
    // With no mesh to show the command fails, yet the report of what was skipped still goes to
    // standard output; stderr gets just the one error line.
    EXPECT_NE(bad.status, 0);
    EXPECT_NE(bad.out.find("surfaces: 1 read, 0 tessellated\n"), std::string::npos) << bad.out;
    EXPECT_NE(bad.out.find("  line 1: line outside a START_OBJECT block\n"
                           "  line 4: knots direction is neither u nor v\n"
                           "  surface 1: surface degree below 1\n"),
              std::string::npos)
        << bad.out;
    EXPECT_EQ(bad.err, "velmora-cli: " + nurbs + ": the file holds no mesh\n");
}

TEST(InfoCommand, MeshesPastTheHundredthAreSummedUpInOneLine) {
    testTempDir dir;
    std::string text;
    // Negative references count back from the last vertex read, so the same face record fits each
    // of the 103 triangles.
    for (int k = 0; k < 103; ++k)
        text += "o m\nv 0 0 " + std::to_string(k) + "\nv 1 0 " + std::to_string(k) + "\nv 0 1 " +
                std::to_string(k) + "\nf -3 -2 -1\n";
    const cliResult run = runCli({"info", dir.write("many.obj", text)});
    ASSERT_EQ(run.status, 0) << run.err;
    const auto out = lines(run.out);
    ASSERT_GE(out.size(), 104u);
    // Meshes 0 to 99 take out[2] to out[101]. The remaining three share out[102] with their counts
    // added up, 3 x 3 = 9 vertices, and the bounding box follows directly.
    EXPECT_EQ(out[1], "meshes: 103");
    EXPECT_EQ(out[101].substr(0, 38), "mesh 99: 3 vertices, 1 faces, 3 half-e");
    EXPECT_EQ(out[102],
              "meshes 100 to 102: 9 vertices, 3 faces, 9 half-edges, 9 boundary vertices in all");
    EXPECT_EQ(out[103].substr(0, 14), "bounding box: ");
}

TEST(InfoCommand, NamesRepeatedFacesNonManifoldEdgesAndWinding) {
    testTempDir dir;
    // A tetrahedron; its first face again in both windings; a fin on the edge 1-2; and a
    // square of two triangles, the second written against the first's winding.
    const std::string obj = dir.write(
        "faces.obj",
        "v 0 0 0\nv 1 0 0\nv 0 1 0\nv 0 0 1\nv 1 1 1\nf 1 3 2\nf 1 2 4\nf 2 3 4\nf 1 4 3\n"
        "f 1 3 2\nf 2 3 1\nf 1 2 5\n"
        "o square\nv 5 0 0\nv 6 0 0\nv 6 1 0\nv 5 1 0\nf 6 7 8\nf 6 9 8\n");
    const cliResult run = runCli({"info", obj});
    ASSERT_EQ(run.status, 0) << run.err;
    // Edge 1-2 has three faces: two of the tetrahedron and the fin. Had the repeated faces been
    // kept, edges 1-3 and 2-3 would have four each and the count would be 3. In the square both
    // triangles run from 8 to 6, so one of them has to be turned.
    EXPECT_NE(run.out.find("edges shared by more than two faces: 1\n"
                           "faces turned around to match the winding of their neighbours: 2\n"),
              std::string::npos)
        << run.out;
    // The second repeat, 2 3 1, is the first face reversed: corners are compared without regard to
    // their winding.
    EXPECT_NE(run.out.find("skipped: 2 lines, 0 surfaces\n"
                           "  face over the corners of an earlier face: 2\n"
                           "  line 10: face over the corners of an earlier face\n"
                           "  line 11: face over the corners of an earlier face\n"),
              std::string::npos)
        << run.out;
}

TEST(InfoCommand, MeshesWithoutVerticesOrFacesHaveNoBoxAndNoEdgeLength) {
    testTempDir dir;
    // Points alone still have a box, centred from 0..2 to -1..1 in x, but no edges to average.
    const cliResult points = runCli({"info", dir.write("points.obj", "v 0 0 0\nv 2 0 0\n")});
    ASSERT_EQ(points.status, 0) << points.err;
    EXPECT_NE(points.out.find("mesh 0: 2 vertices, 0 faces, 0 half-edges, 0 boundary vertices, "
                              "mean edge length none\n"
                              "bounding box: min (-1, 0, 0) max (1, 0, 0)\n"),
              std::string::npos)
        << points.out;
    // Objects without a single vertex are not an error: the command succeeds and prints "none" for
    // both values.
    const cliResult empty = runCli({"info", dir.write("empty.obj", "o a\no b\n")});
    ASSERT_EQ(empty.status, 0) << empty.err;
    EXPECT_NE(empty.out.find("mean edge length none\nbounding box: none\n"), std::string::npos)
        << empty.out;
}

}  // namespace velmora
