// End-to-end runs of velmora-cli curvature.
#include "cli/curvature_command.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <sstream>

#include <sys/resource.h>

#include <csignal>
#include <filesystem>

#include "io/number_parsing.h"
#include "mesh/vertex_quantity.h"
#include "run_cli.h"
#include "shapes/generated_mesh.h"

namespace velmora {

namespace {

// The 22 columns are addressed by position in the tests: 0 mesh, 1 id, 2 to 4 the position, 8 K, 9
// H, 12 gauss_sign and 21 boundary. A column inserted before one of these shifts the indices used
// below.
const char* const header =
    "mesh,id,x,y,z,nx,ny,nz,K,H,k1,k2,gauss_sign,d1x,d1y,d1z,d2x,d2y,d2z,angle_sum,mixed_area,"
    "boundary";

// An icosahedron subdivided `levels` times and pushed onto the sphere of radius r, with
// outward normals; 20 * 4^levels triangles.
std::string icosphereObj(int levels, double r) {
    return objText(scaledMesh(makeIcosphere(levels), r), "sphere");
}

// The command fails with exactly one stderr line, starting with `message`.
void expectOneErrorLine(const std::vector<std::string>& args, const std::string& message) {
    const cliResult run = runCli(args);
    EXPECT_NE(run.status, 0);
    const auto err = lines(run.err);
    // An ASSERT in a helper returns from the helper only, not from the calling test. That is
    // enough here: it keeps err[0] from being read when stderr was empty.
    ASSERT_EQ(err.size(), 1u) << run.err;
    // Only the start is compared, so a row may leave out the end of a long message.
    EXPECT_EQ(err[0].substr(0, message.size()), message);
}

}  // namespace

TEST(CurvatureCommand, CsvOnASphereShowsKAsOneOverRSquared) {
    testTempDir dir;
    const double r = 2.0;
    // Five subdivisions give 10 * 4^5 + 2 = 10242 vertices, the row count expected below. With r =
    // 2 the exact values are K = 0.25 and H = -0.5.
    const std::string model = dir.write("sphere.obj", icosphereObj(5, r));
    const std::string csv = dir.file("sphere.csv");
    const cliResult run = runCli({"curvature", model, "--csv", csv});
    ASSERT_EQ(run.status, 0) << run.err;
    // With the CSV going to a file, standard output stays empty: the summary is not printed as
    // well.
    EXPECT_EQ(run.out, "");
    const std::vector<std::string> rows = lines(readWhole(csv));
    ASSERT_EQ(rows.size(), 10242u + 1u);
    EXPECT_EQ(rows[0], header);
    std::vector<double> k, h;
    std::uint64_t previousId = 0;
    for (std::size_t n = 1; n < rows.size(); ++n) {
        const std::vector<std::string> f = fields(rows[n]);
        ASSERT_EQ(f.size(), 22u) << rows[n];
        EXPECT_EQ(f[0], "0");
        const std::uint64_t id = std::stoull(f[1]);
        // Strictly rising from 0, so the ids are also unique and start at 1 or higher.
        EXPECT_GT(id, previousId);
        previousId = id;
        EXPECT_EQ(f[21], "0");  // closed: no boundary vertex
        EXPECT_EQ(f[12], "1");  // gauss_sign
        k.push_back(std::stod(f[8]));
        h.push_back(std::stod(f[9]));
    }
    std::sort(k.begin(), k.end());
    const double expected = 1.0 / (r * r);
    // The median is taken because the few irregular vertices cannot move it: it must lie within
    // 0.0025 of 0.25. Sorting k and h separately loses which values belong to one vertex, which is
    // fine as each list is judged alone.
    EXPECT_NEAR(k[k.size() / 2], expected, 0.01 * expected);
    // All but the twelve valence-5 vertices (and a few around them) within 5 %.
    const auto close = std::count_if(k.begin(), k.end(), [&](double value) {
        return std::abs(value - expected) < 0.05 * expected;
    });
    // Up to 20 vertices may miss the 5 % band: the twelve of valence 5 and eight more.
    EXPECT_GE(close, static_cast<long>(k.size()) - 20);
    // H = -1/r with outward normals; the valence-5 vertices are off by about 15 %.
    std::sort(h.begin(), h.end());
    EXPECT_NEAR(h[h.size() / 2], -1.0 / r, 0.01 / r);
    // After sorting, the first and last entries are the extremes, so these two checks hold every H
    // between -0.6 and -0.4.
    EXPECT_NEAR(h.front(), -1.0 / r, 0.2 / r);
    EXPECT_NEAR(h.back(), -1.0 / r, 0.2 / r);
}

TEST(CurvatureCommand, CsvRowsFollowMeshOrderAndIdOrder) {
    const std::string sample = std::string(VELMORA_SAMPLES_DIR) + "/two_objects.obj";
    const cliResult run = runCli({"curvature", sample, "--csv", "-"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> rows = lines(run.out);
    // The header, eight vertices of the first object and six of the second.
    ASSERT_EQ(rows.size(), 1u + 8u + 6u);
    EXPECT_EQ(rows[0], header);
    std::vector<std::string> keys;
    for (std::size_t n = 1; n < rows.size(); ++n) {
        const auto f = fields(rows[n]);
        keys.push_back(f[0] + ":" + f[1]);
    }
    // The ids do not restart with the second mesh: OBJ numbers vertices through the whole file, so
    // mesh 1 begins at 9.
    EXPECT_EQ(keys,
              (std::vector<std::string>{"0:1", "0:2", "0:3", "0:4", "0:5", "0:6", "0:7", "0:8",
                                        "1:9", "1:10", "1:11", "1:12", "1:13", "1:14"}));
    // The first cube corner after centring, printed as %.17g.
    const auto first = fields(rows[1]);
    // The text can be compared exactly because -2.125 and -0.5 have exact binary forms; a value
    // such as 0.1 would print with all 17 digits.
    EXPECT_EQ(first[2], "-2.125");
    EXPECT_EQ(first[3], "-0.5");
}

TEST(CurvatureCommand, FlipKeepsKAndNegatesH) {
    const std::string sample = std::string(VELMORA_SAMPLES_DIR) + "/torus_quads.obj";
    const cliResult plain = runCli({"curvature", sample, "--csv", "-"});
    const cliResult flipped = runCli({"curvature", sample, "--csv", "-", "--flip"});
    ASSERT_EQ(plain.status, 0) << plain.err;
    ASSERT_EQ(flipped.status, 0) << flipped.err;
    const auto a = lines(plain.out), b = lines(flipped.out);
    ASSERT_EQ(a.size(), b.size());
    // 512 vertices and the header.
    ASSERT_EQ(a.size(), 513u);
    int positiveK = 0, negativeK = 0;
    for (std::size_t n = 1; n < a.size(); ++n) {
        const auto fa = fields(a[n]), fb = fields(b[n]);
        // Compared as text, which with 17 significant digits means the very same double: reversing
        // the faces must not change K even in the last bit.
        EXPECT_EQ(fa[8], fb[8]);  // K
        // H changes sign (up to rounding: the normals are recomputed from reversed faces).
        EXPECT_NEAR(std::stod(fa[9]), -std::stod(fb[9]), 1e-12);
        EXPECT_LT(std::stod(fa[9]), 0.0);  // outward normals: H < 0 everywhere on this torus
        (std::stod(fa[8]) > 0 ? positiveK : negativeK)++;
    }
    // A thick torus has both signs of Gaussian curvature.
    EXPECT_GT(positiveK, 100);
    EXPECT_GT(negativeK, 100);
}

TEST(CurvatureCommand, SummaryWithoutCsv) {
    const std::string sample = std::string(VELMORA_SAMPLES_DIR) + "/surfaces.nurbs";
    const cliResult run = runCli({"curvature", sample});
    ASSERT_EQ(run.status, 0) << run.err;
    const auto out = lines(run.out);
    ASSERT_EQ(out.size(), 1u + 2u * 6u);
    EXPECT_EQ(out[1], "mesh 0: 256 vertices, 450 faces");
    EXPECT_EQ(out[2].substr(0, 10), "      min ");
    EXPECT_EQ(out[3].substr(0, 6), "  K   ");
    EXPECT_EQ(out[7], "mesh 1: 256 vertices, 450 faces");
}

TEST(CurvatureCommand, SummaryCountsValuesThatAreNotFinite) {
    // A vertex that no face uses has no mixed area: K and H are not finite there.
    meshModel model;
    model.meshObjects.push_back(std::make_unique<meshObject>());
    meshObject& mesh = *model.meshObjects[0];
    // The ids run from 1 to 3, and the vertices are looked up by these ids below, not by a
    // position counted from 0.
    for (int k = 0; k < 3; ++k)
        mesh.addVertex(k + 1, {});
    // Both kinds of non-finite value are covered, NaN and an infinity, with a single finite value
    // between them.
    mesh.vertices[1]->gaussCurvature = std::nan("");
    mesh.vertices[2]->gaussCurvature = 2.0;
    mesh.vertices[3]->gaussCurvature = -INFINITY;
    std::ostringstream out;
    writeCurvatureSummary(model, out);
    const auto text = lines(out.str());
    ASSERT_GE(text.size(), 4u);
    // Only the 2 is left to summarise, so all four columns show it. Had the negative infinity been
    // let in, it would have become the minimum.
    EXPECT_EQ(text[3], "  K   2               2               2               2");
}

TEST(CurvatureCommand, UserErrorsGiveOneLineAndAFailingStatus) {
    testTempDir dir;
    const std::string good = std::string(VELMORA_SAMPLES_DIR) + "/two_objects.obj";
    // The folder carries a known extension, so the run gets past the file type check and fails on
    // opening it.
    std::filesystem::create_directory(dir.file("folder.obj"));
    struct row {
        const char* name;
        std::vector<std::string> args;
        std::string message;  // expected start of the one stderr line
    };
    // The files are written while this table is built, from top to bottom, so all of them exist
    // before the first run. The row with an output folder inside a file relies on it: its
    // model.3ds is the file written by the unknown extension row.
    const row rows[] = {
        {"missing file",
         {"curvature", dir.file("missing.obj")},
         "velmora-cli: " + dir.file("missing.obj") + ": cannot open: No such file or directory"},
        {"unknown extension",
         {"curvature", dir.write("model.3ds", "solid")},
         "velmora-cli: " + dir.file("model.3ds") + ": unknown file type \"3ds\""},
        {"header that cannot be read",
         {"curvature", dir.write("model.ply", "ply\nformat ascii 1.0\n")},
         "velmora-cli: " + dir.file("model.ply") + ": PLY header has no end_header line"},
        {"extension in other letter case",
         {"curvature", dir.write("model.OBJ", "v 0 0 0\n")},
         "velmora-cli: " + dir.file("model.OBJ") + ": unknown file type \"OBJ\""},
        {"directory",
         {"curvature", dir.file("folder.obj")},
         "velmora-cli: " + dir.file("folder.obj") + ": cannot open: Is a directory"},
        {"empty model",
         {"curvature", dir.write("empty.nurbs", "# nothing\n")},
         "velmora-cli: " + dir.file("empty.nurbs") + ": the file holds no mesh"},
        {"output folder inside a file",
         {"curvature", good, "--csv", dir.file("model.3ds/no/such.csv")},
         "velmora-cli: " + dir.file("model.3ds/no/such.csv") + ": cannot create the folder " +
             dir.file("model.3ds/no")},
        {"output device full",
         {"curvature", good, "--csv", "/dev/full"},
         "velmora-cli: /dev/full: cannot write: No space left on device"},
        {"vertices without faces",
         {"curvature", dir.write("points.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\n")},
         "velmora-cli: " + dir.file("points.obj") + ": the file holds no face"},
        // A name must not move the cursor or recolour the terminal.
        {"control characters in the name",
         {"curvature", dir.file("a\nb\x1b[31m\t\u009b.obj")},
         "velmora-cli: " + dir.file("a\\nb\\x1b[31m\\t\\u009b.obj") +
             ": cannot open: No such file or directory"},
    };
    for (const row& c : rows) {
        SCOPED_TRACE(c.name);
        expectOneErrorLine(c.args, c.message);
    }
    // Usage errors are reported by the argument parser, also with a failing status.
    EXPECT_NE(runCli({"curvature"}).status, 0);
    // This fails in either build: without the GUI there is no render command at all, and with it
    // the output option is missing.
    EXPECT_NE(runCli({"render", good}).status, 0);
    EXPECT_EQ(runCli({"--help"}).status, 0);
}

TEST(CurvatureCommand, OutputsThatCollideOrHitAModelFileAreRefusedBeforeAnyWork) {
    testTempDir dir;
    // Two models with the same stem in different folders: {stem} becomes "m" for both, so
    // out/{stem}.csv names one file twice.
    const std::string model = dir.file("a/m.obj"), twin = dir.file("b/m.obj");
    std::filesystem::create_directories(dir.file("a"));
    std::filesystem::create_directories(dir.file("b"));
    const std::string text = "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n";
    dir.write("a/m.obj", text);
    dir.write("b/m.obj", text);
    // With the pattern a/{stem}.x.obj, the model m.obj would be written to a/m.x.obj, which is
    // this model. The clash shows only once the pattern is filled in and checked against the whole
    // batch.
    const std::string other = dir.write("a/m.x.obj", text);
    // A link has a path unlike the model's, so comparing names is not enough to notice that
    // writing through it would hit the model.
    std::filesystem::create_symlink(model, dir.file("link.csv"));
    struct row {
        const char* name;
        std::vector<std::string> args;
        std::string message;  // expected start of the one stderr line
    };
    // The folder is not created here: its absence after each run shows that the refusal came
    // before any output was prepared.
    const std::string out = dir.file("out/m.csv");
    const row rows[] = {
        {"one stem in two folders",
         {"curvature", model, twin, "--csv", dir.file("out/{stem}.csv")},
         "velmora-cli: " + out + ": would be written for both " + model + " and " + twin},
        {"a file named twice",
         {"curvature", model, model, "--csv", dir.file("out/{stem}.csv")},
         "velmora-cli: " + out + ": would be written twice for " + model},
        {"CSV and PLY on one path",
         {"curvature", model, "--csv", out, "--ply", dir.file("out/../out/m.csv")},
         "velmora-cli: " + dir.file("out/../out/m.csv") + ": would be written twice for " + model},
        {"output is the model",
         {"curvature", model, "--csv", dir.file("b/../a/m.obj")},
         "velmora-cli: " + dir.file("b/../a/m.obj") + ": is the model file " + model},
        {"output is another model of the batch",
         {"curvature", model, other, "--ply", dir.file("a/{stem}.x.obj")},
         "velmora-cli: " + other + ": is the model file " + other},
        {"output links to the model",
         {"curvature", model, "--csv", dir.file("link.csv")},
         "velmora-cli: " + dir.file("link.csv") + ": is the model file " + model},
        {"two outputs on standard output",
         {"curvature", model, "--csv", "-", "--ply", "-"},
         "velmora-cli: --csv - and --ply - would both write to standard output"},
        {"the PLY files of two models on standard output",
         {"curvature", model, twin, "--ply", "-"},
         "velmora-cli: --ply -: standard output takes the output of one file, not 2"},
#ifdef VELMORA_CLI_RENDER
        {"the pictures of two models on standard output",
         {"render", model, twin, "--png", "-"},
         "velmora-cli: --png -: standard output takes the output of one file, not 2"},
#endif
    };
    for (const row& c : rows) {
        SCOPED_TRACE(c.name);
        expectOneErrorLine(c.args, c.message);
        EXPECT_FALSE(std::filesystem::exists(dir.file("out")));
        // All three models are read back after each row, because a run that went ahead could have
        // replaced any of them.
        EXPECT_EQ(readWhole(model), text);
        EXPECT_EQ(readWhole(twin), text);
        EXPECT_EQ(readWhole(other), text);
    }
    // Distinct outputs in folders that do not exist yet: the folders are made.
    const cliResult fine = runCli({"curvature", model, "--csv", dir.file("out/x/{stem}.csv"),
                                   "--ply", dir.file("out/y/{stem}.ply")});
    ASSERT_EQ(fine.status, 0) << fine.err;
    // The start of the CSV header, enough to tell that the stem was filled in and the right kind
    // of file written there.
    EXPECT_EQ(readWhole(dir.file("out/x/m.csv")).substr(0, 5), "mesh,");
    EXPECT_TRUE(std::filesystem::exists(dir.file("out/y/m.ply")));
}

// "-" is standard output for every output, never a file named "-"; CSV rows of several files
// may follow one another there.
TEST(CurvatureCommand, DashWritesToStandardOutput) {
    testTempDir dir;
    const std::string model = std::string(VELMORA_SAMPLES_DIR) + "/torus_quads.obj";
    for (const char* kind : {"--csv", "--ply"}) {
        SCOPED_TRACE(kind);
        // Skipping two characters drops the dashes: "--csv" gives the file torus.csv.
        const std::string file = dir.file(std::string("torus.") + (kind + 2));
        ASSERT_EQ(runCli({"curvature", model, kind, file}).status, 0);
        const cliResult plain = runCli({"curvature", model, kind, "-"});
        ASSERT_EQ(plain.status, 0) << plain.err;
        EXPECT_EQ(plain.out, readWhole(file));
        EXPECT_EQ(plain.err, "");
        // A relative path, so this looks in the directory the test runs in.
        EXPECT_FALSE(std::filesystem::exists("-"));
    }
    // The same model twice is allowed here, while an output file that would be written twice is
    // refused: rows on a stream follow one another and overwrite nothing.
    const cliResult two = runCli({"curvature", model, model, "--csv", "-"});
    ASSERT_EQ(two.status, 0) << two.err;
    // Each model contributes its complete CSV, so the header line appears twice.
    EXPECT_EQ(two.out, readWhole(dir.file("torus.csv")) + readWhole(dir.file("torus.csv")));
}

// A file without write permission is refused as the shell's ">" refuses it, even for root
// (whom the system lets write anything): a rename would replace it regardless of its mode.
TEST(CurvatureCommand, AWriteProtectedOutputIsRefusedAndKept) {
    testTempDir dir;
    const std::string model = std::string(VELMORA_SAMPLES_DIR) + "/two_objects.obj";
    namespace fs = std::filesystem;
    for (const char* kind : {"--csv", "--ply"}) {
        SCOPED_TRACE(kind);
        const std::string out = dir.write(std::string("out.") + (kind + 2), "keep me\n");
        // Read permission for everyone and write permission for no one, the owner included.
        fs::permissions(out,
                        fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        expectOneErrorLine({"curvature", model, kind, out},
                           "velmora-cli: " + out + ": cannot write: Permission denied");
        // Content and mode are both checked: a file swapped for a new one could have the old text
        // but not the old mode, or the reverse.
        EXPECT_EQ(readWhole(out), "keep me\n");
        EXPECT_EQ(fs::status(out).permissions() & fs::perms::all,
                  fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        // A writable one is still replaced whole.
        fs::permissions(out, fs::perms::owner_write, fs::perm_options::add);
        // The same command succeeds once the owner may write, so the refusal above was due to the
        // mode alone.
        ASSERT_EQ(runCli({"curvature", model, kind, out}).status, 0);
        EXPECT_NE(readWhole(out), "keep me\n");
    }
    // Just out.csv and out.ply are left, one from each pass: neither the refused runs nor the
    // successful ones leave a temporary file behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.file("")), fs::directory_iterator()), 2);
}

// Past the hundredth mesh, the summary and the statistics sum up the rest in one block, so a
// file of many objects prints a bounded number of lines; the last mesh still counts.
TEST(CurvatureCommand, MeshesPastTheHundredthAreSummedUp) {
    testTempDir dir;
    const std::string triangle = "o last\nv 0 0 0\nv 2 0 0\nv 0 1 0\nf 1 2 3\n";
    std::string text;
    // 150 empty objects and the triangle make meshes 0 to 150, so the triangle falls into the
    // summed-up rest.
    for (int k = 0; k < 150; ++k)
        text += "o empty\n";
    const std::string model = dir.write("many.obj", text + triangle);
    const std::string alone = dir.write("alone.obj", triangle);
    // A title, the column heads and one row for each quantity; the plain summary has blocks of six
    // lines.
    const std::size_t statsBlock = 2 + std::size(kAllVertexQuantities);
    for (const std::size_t block : {std::size_t{6}, statsBlock}) {
        // The block size doubles as the switch between the two modes, so the two sizes must
        // differ.
        const bool stats = block == statsBlock;
        SCOPED_TRACE(stats ? "stats" : "summary");
        const auto run = [&](const std::string& path) {
            // All three vertices of a lone triangle lie on the boundary. The statistics leave such
            // vertices out unless told otherwise, and then the last mesh would have no values to
            // compare.
            std::vector<std::string> args{"curvature", path};
            if (stats)
                args.insert(args.end(), {"--stats", "--include-boundary"});
            return runCli(args);
        };
        const cliResult many = run(model), one = run(alone);
        ASSERT_EQ(many.status, 0) << many.err;
        ASSERT_EQ(one.status, 0) << one.err;
        const auto out = lines(many.out), last = lines(one.out);
        // Meshes 0 to 99 have a block each and the rest share one: 101 blocks after the first
        // line, which makes 607 lines for the summary.
        ASSERT_EQ(out.size(), 1u + block * 101u);
        ASSERT_EQ(last.size(), 1u + block);
        EXPECT_EQ(out[1 + block * 99].substr(0, 28), "mesh 99: 0 vertices, 0 faces");
        // 51 meshes are covered by this block, but only the last one has content, so the totals
        // are those of one triangle.
        EXPECT_EQ(out[1 + block * 100],
                  "meshes 100 to 150: 3 vertices, 1 faces" +
                      std::string(stats ? ", 0 boundary vertices left out" : "") + " in all");
        // The block of the rest holds the last mesh's values.
        for (std::size_t k = 2; k < block; ++k)
            EXPECT_EQ(out[1 + block * 100 + k], last[1 + k]);
    }
}

// A write that fails part-way (here at a file-size limit, as a full disk would) leaves the
// output of the earlier run as it was and no temporary file behind, whether the program sees
// the failure (SIGXFSZ ignored) or is killed by it.
TEST(CurvatureCommand, AFailedWriteLeavesTheEarlierOutputWhole) {
    testTempDir dir;
    const std::string model = std::string(VELMORA_SAMPLES_DIR) + "/torus_quads.obj";
    std::filesystem::create_directory(dir.file("out"));
    for (const char* kind : {"--csv", "--ply"}) {
        SCOPED_TRACE(kind);
        const std::string out = dir.file(std::string("out/torus.") + (kind + 2));
        ASSERT_EQ(runCli({"curvature", model, kind, out}).status, 0);
        const std::string good = readWhole(out);
        // Makes sure that the limit of 20000 bytes set below strikes part-way through the write.
        // An output smaller than the limit would simply succeed.
        ASSERT_GT(good.size(), 40000u);
        for (const bool ignoreSignal : {true, false}) {
            SCOPED_TRACE(ignoreSignal ? "SIGXFSZ ignored" : "killed by SIGXFSZ");
            const cliResult run = runCli({"curvature", model, kind, out}, [ignoreSignal] {
                // The core limit of 0 is there because the default action of SIGXFSZ dumps core,
                // which would leave a large file behind.
                const rlimit size{20000, 20000}, core{0, 0};
                setrlimit(RLIMIT_FSIZE, &size);
                setrlimit(RLIMIT_CORE, &core);
                // The default is set explicitly too: an ignored signal stays ignored in a program
                // started by exec, so the setting must not depend on how the tests were launched.
                std::signal(SIGXFSZ, ignoreSignal ? SIG_IGN : SIG_DFL);
            });
            if (ignoreSignal) {
                // With the signal ignored, the write itself fails with "File too large", and the
                // program can report it and exit normally.
                EXPECT_EQ(run.status, 1);
                EXPECT_EQ(run.err, "velmora-cli: " + out +
                                       ": cannot write: File too large (the unfinished temporary "
                                       "file was removed; " +
                                       out + " is as it was)\n");
            } else {
                // A process ended by a signal has no exit status or message to compare. The checks
                // after this branch still apply: the old output is whole and nothing else is in
                // the folder.
                EXPECT_EQ(run.signal, SIGXFSZ);
            }
            EXPECT_EQ(readWhole(out), good);
            std::vector<std::string> names;
            for (const auto& entry : std::filesystem::directory_iterator(dir.file("out")))
                names.push_back(entry.path().filename().string());
            // A directory iterator gives no particular order; sorting makes the comparison
            // independent of it.
            std::sort(names.begin(), names.end());
            EXPECT_EQ(names, std::vector<std::string>{std::string("torus.") + (kind + 2)});
        }
        // The next kind uses the same folder and expects to find only its own file there.
        std::filesystem::remove(out);
    }
}

// Output lost on standard output (a full disk, a closed pipe) is a failure with one line.
TEST(CurvatureCommand, WriteErrorsOnStandardOutputFail) {
    const std::string model = std::string(VELMORA_SAMPLES_DIR) + "/torus_quads.obj";
    const std::vector<std::string> commands[] = {
        {"info", model}, {"curvature", model}, {"curvature", model, "--csv", "-"}};
    for (const auto& args : commands) {
        // The third command shares its first word with the second, so it gets a label of its own
        // in failure messages.
        SCOPED_TRACE(args.size() == 2 ? args[0] : "curvature --csv -");
        const cliResult run = runCli(args, [] {
            // Every write to this device fails with "no space left". Putting it on descriptor 1
            // replaces standard output only, so the error line still arrives on stderr.
            const int full = open("/dev/full", O_WRONLY);
            dup2(full, 1);
        });
        EXPECT_EQ(run.status, 1);
        // Small outputs may sit in a buffer until the end, so the program has to notice a failure
        // of the final flush as well as one during writing.
        EXPECT_EQ(run.err, "velmora-cli: standard output: write failed: No space left on device\n");
    }
}

namespace {

// The vertices (as their text) and faces (0-based) of a one-object OBJ file.
struct objContent {
    // Kept as text so that the copies carry the original digits. A round trip through a double and
    // a shorter print could change the last bits, and the CSV files would then differ.
    std::vector<std::array<std::string, 3>> vertices;
    std::vector<std::vector<long>> faces;
};

// Lines other than v and f are skipped, so normals, texture coordinates and groups do not reach
// the copies; just the geometry is carried over.
objContent readObjContent(const std::string& path) {
    objContent content;
    std::istringstream in(readWhole(path));
    for (std::string line; std::getline(in, line);) {
        std::istringstream fieldsIn(line);
        std::string keyword;
        fieldsIn >> keyword;
        if (keyword == "v") {
            std::array<std::string, 3> v;
            fieldsIn >> v[0] >> v[1] >> v[2];
            content.vertices.push_back(v);
        } else if (keyword == "f") {
            // Only the part before the first slash is kept, less 1: "7/2/5" gives 6. Without a
            // slash the whole reference is taken. Indices must be positive, since OBJ's negative
            // ones count back from the latest vertex and are not resolved here.
            std::vector<long> face;
            for (std::string ref; fieldsIn >> ref;)
                face.push_back(std::stol(ref.substr(0, ref.find('/'))) - 1);
            content.faces.push_back(face);
        }
    }
    return content;
}

// The header fixes the layout for the body that follows: three coordinates of the given type, then
// for each face a one-byte count and four-byte corners. The binary writer has to use exactly these
// widths.
std::string plyHeader(const objContent& c, const std::string& format, const char* type) {
    return "ply\nformat " + format + " 1.0\nelement vertex " + std::to_string(c.vertices.size()) +
           "\nproperty " + type + " x\nproperty " + type + " y\nproperty " + type +
           " z\nelement face " + std::to_string(c.faces.size()) +
           "\nproperty list uchar int vertex_indices\nend_header\n";
}

// The vertices as their text, then each face as its corner count and 0-based corners: the
// body of an ASCII PLY and of an OFF file alike.
std::string textRows(const objContent& c) {
    std::string text;
    for (const auto& v : c.vertices)
        text += v[0] + " " + v[1] + " " + v[2] + "\n";
    for (const auto& f : c.faces) {
        text += std::to_string(f.size());
        for (long i : f)
            text += " " + std::to_string(i);
        text += "\n";
    }
    return text;
}

std::string asciiPly(const objContent& c) {
    return plyHeader(c, "ascii", "double") + textRows(c);
}

// Appends the value's bytes as they lie in memory and reverses them for big-endian output, which
// presumes a little-endian host. The 32-bit value 2 gives 02 00 00 00, or 00 00 00 02 when
// reversed.
template <typename T>
void put(std::string& out, T value, bool big) {
    char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    if (big)
        std::reverse(bytes, bytes + sizeof(T));
    out.append(bytes, sizeof(T));
}

// Doubles converted by the OBJ reader's own parser, so both files hold the same values.
std::string binaryPly(const objContent& c, bool big) {
    std::string out = plyHeader(c, big ? "binary_big_endian" : "binary_little_endian", "double");
    for (const auto& v : c.vertices)
        for (const std::string& x : v)
            put(out, parseReal(x), big);
    for (const auto& f : c.faces) {
        // One byte for the count, as declared in the header, so a face may have at most 255
        // corners; the models used here stay at ten or fewer.
        put(out, static_cast<std::uint8_t>(f.size()), big);
        for (long i : f)
            put(out, static_cast<std::int32_t>(i), big);
    }
    return out;
}

// The third number is the edge count. It is written as 0, and nothing in the rows depends on it.
std::string off(const objContent& c) {
    return "OFF\n" + std::to_string(c.vertices.size()) + " " + std::to_string(c.faces.size()) +
           " 0\n" + textRows(c);
}

}  // namespace

TEST(CurvatureCommand, SameCsvFromObjPlyAndOff) {
    // Triangles and quads (the shuttle), polygons of up to ten corners (mpi).
    for (const char* name : {"mayavi_shuttle", "cgal_mpi"}) {
        SCOPED_TRACE(name);
        const std::string obj = std::string(VELMORA_TEST_DATA_DIR) + "/" + name + ".obj";
        const objContent content = readObjContent(obj);
        testTempDir dir;
        // The result for the OBJ file is the reference, so it must succeed before any copy is
        // compared with it.
        const cliResult expected = runCli({"curvature", "--csv", "-", obj});
        ASSERT_EQ(expected.status, 0) << expected.err;
        // At least a header and a row for each vertex: two outputs that were equal only because
        // both were empty would prove nothing.
        ASSERT_GT(lines(expected.out).size(), content.vertices.size());
        const std::pair<const char*, std::string> copies[] = {
            {"ascii.ply", asciiPly(content)},
            {"little.ply", binaryPly(content, false)},
            {"big.ply", binaryPly(content, true)},
            {"mesh.off", off(content)},
        };
        for (const auto& [file, bytes] : copies) {
            SCOPED_TRACE(file);
            const cliResult run = runCli({"curvature", "--csv", "-", dir.write(file, bytes)});
            ASSERT_EQ(run.status, 0) << run.err;
            // The whole text has to agree, so mesh numbers, ids and row order count as well as the
            // values. Comparing inside EXPECT_TRUE keeps a mismatch from printing both CSV files
            // in full.
            EXPECT_TRUE(run.out == expected.out);
        }
    }
}

}  // namespace velmora
