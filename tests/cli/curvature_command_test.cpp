// End-to-end runs of velmora-cli curvature.
#include "cli/curvature_command.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>

#include "run_cli.h"

using namespace velmora;

namespace {

const char* const header =
    "mesh,id,x,y,z,nx,ny,nz,K,H,k1,k2,gauss_sign,d1x,d1y,d1z,d2x,d2y,d2z,angle_sum,mixed_area,"
    "boundary";

std::vector<std::string> fields(const std::string& line) {
    std::vector<std::string> result;
    std::istringstream in(line);
    for (std::string f; std::getline(in, f, ',');)
        result.push_back(f);
    return result;
}

// An icosahedron subdivided `levels` times and pushed onto the sphere of radius r, with
// outward normals; 20 * 4^levels triangles.
std::string icosphereObj(int levels, double r) {
    const double t = (1.0 + std::sqrt(5.0)) / 2.0;
    std::vector<std::array<double, 3>> v{{-1, t, 0}, {1, t, 0}, {-1, -t, 0}, {1, -t, 0},
                                         {0, -1, t}, {0, 1, t}, {0, -1, -t}, {0, 1, -t},
                                         {t, 0, -1}, {t, 0, 1}, {-t, 0, -1}, {-t, 0, 1}};
    std::vector<std::array<int, 3>> f{{0, 11, 5}, {0, 5, 1},  {0, 1, 7},   {0, 7, 10}, {0, 10, 11},
                                      {1, 5, 9},  {5, 11, 4}, {11, 10, 2}, {10, 7, 6}, {7, 1, 8},
                                      {3, 9, 4},  {3, 4, 2},  {3, 2, 6},   {3, 6, 8},  {3, 8, 9},
                                      {4, 9, 5},  {2, 4, 11}, {6, 2, 10},  {8, 6, 7},  {9, 8, 1}};
    auto unit = [](std::array<double, 3> p) {
        const double l = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
        return std::array<double, 3>{p[0] / l, p[1] / l, p[2] / l};
    };
    for (auto& p : v)
        p = unit(p);
    for (int level = 0; level < levels; ++level) {
        std::map<std::pair<int, int>, int> middle;
        auto mid = [&](int a, int b) {
            const auto key = std::minmax(a, b);
            auto it = middle.find(key);
            if (it != middle.end())
                return it->second;
            v.push_back(
                unit({(v[a][0] + v[b][0]) / 2, (v[a][1] + v[b][1]) / 2, (v[a][2] + v[b][2]) / 2}));
            return middle[key] = static_cast<int>(v.size()) - 1;
        };
        std::vector<std::array<int, 3>> next;
        for (const auto& [a, b, c] : f) {
            const int ab = mid(a, b), bc = mid(b, c), ca = mid(c, a);
            next.insert(next.end(), {{a, ab, ca}, {b, bc, ab}, {c, ca, bc}, {ab, bc, ca}});
        }
        f = next;
    }
    std::string text = "o sphere\n";
    char line[128];
    for (const auto& p : v) {
        std::snprintf(line, sizeof line, "v %.17g %.17g %.17g\n", r * p[0], r * p[1], r * p[2]);
        text += line;
    }
    for (const auto& [a, b, c] : f)
        text += "f " + std::to_string(a + 1) + " " + std::to_string(b + 1) + " " +
                std::to_string(c + 1) + "\n";
    return text;
}

// The command fails with exactly one stderr line, starting with `message`.
void expectOneErrorLine(const std::vector<std::string>& args, const std::string& message) {
    const cliResult run = runCli(args);
    EXPECT_NE(run.status, 0);
    const auto err = lines(run.err);
    ASSERT_EQ(err.size(), 1u) << run.err;
    EXPECT_EQ(err[0].substr(0, message.size()), message);
}

}  // namespace

TEST(CurvatureCommand, CsvOnASphereShowsKAsOneOverRSquared) {
    testTempDir dir;
    const double r = 2.0;
    const std::string model = dir.write("sphere.obj", icosphereObj(5, r));
    const std::string csv = dir.file("sphere.csv");
    const cliResult run = runCli({"curvature", model, "--csv", csv});
    ASSERT_EQ(run.status, 0) << run.err;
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
        EXPECT_GT(id, previousId);
        previousId = id;
        EXPECT_EQ(f[21], "0");  // closed: no boundary vertex
        EXPECT_EQ(f[12], "1");  // gauss_sign
        k.push_back(std::stod(f[8]));
        h.push_back(std::stod(f[9]));
    }
    std::sort(k.begin(), k.end());
    const double expected = 1.0 / (r * r);
    EXPECT_NEAR(k[k.size() / 2], expected, 0.01 * expected);
    // All but the twelve valence-5 vertices (and a few around them) within 5 %.
    const auto close = std::count_if(k.begin(), k.end(), [&](double value) {
        return std::abs(value - expected) < 0.05 * expected;
    });
    EXPECT_GE(close, static_cast<long>(k.size()) - 20);
    // H = -1/r with outward normals; the valence-5 vertices are off by about 15 %.
    std::sort(h.begin(), h.end());
    EXPECT_NEAR(h[h.size() / 2], -1.0 / r, 0.01 / r);
    EXPECT_NEAR(h.front(), -1.0 / r, 0.2 / r);
    EXPECT_NEAR(h.back(), -1.0 / r, 0.2 / r);
}

TEST(CurvatureCommand, CsvRowsFollowMeshOrderAndIdOrder) {
    const std::string sample = std::string(VELMORA_SAMPLES_DIR) + "/two_objects.obj";
    const cliResult run = runCli({"curvature", sample, "--csv", "-"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> rows = lines(run.out);
    ASSERT_EQ(rows.size(), 1u + 8u + 6u);
    EXPECT_EQ(rows[0], header);
    std::vector<std::string> keys;
    for (std::size_t n = 1; n < rows.size(); ++n) {
        const auto f = fields(rows[n]);
        keys.push_back(f[0] + ":" + f[1]);
    }
    EXPECT_EQ(keys,
              (std::vector<std::string>{"0:1", "0:2", "0:3", "0:4", "0:5", "0:6", "0:7", "0:8",
                                        "1:9", "1:10", "1:11", "1:12", "1:13", "1:14"}));
    // The first cube corner after centring, printed as %.17g.
    const auto first = fields(rows[1]);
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
    ASSERT_EQ(a.size(), 513u);
    int positiveK = 0, negativeK = 0;
    for (std::size_t n = 1; n < a.size(); ++n) {
        const auto fa = fields(a[n]), fb = fields(b[n]);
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
    for (int k = 0; k < 3; ++k)
        mesh.addVertex(k + 1, {});
    mesh.vertices[1]->gaussCurvature = std::nan("");
    mesh.vertices[2]->gaussCurvature = 2.0;
    mesh.vertices[3]->gaussCurvature = -INFINITY;
    std::ostringstream out;
    writeCurvatureSummary(model, out);
    const auto text = lines(out.str());
    ASSERT_GE(text.size(), 4u);
    EXPECT_EQ(text[3], "  K   2               2               2               2");
}

TEST(CurvatureCommand, UserErrorsGiveOneLineAndAFailingStatus) {
    testTempDir dir;
    const std::string good = std::string(VELMORA_SAMPLES_DIR) + "/two_objects.obj";
    std::filesystem::create_directory(dir.file("folder.obj"));
    struct row {
        const char* name;
        std::vector<std::string> args;
        std::string message;  // expected start of the one stderr line
    };
    const row rows[] = {
        {"missing file",
         {"curvature", dir.file("missing.obj")},
         "velmora-cli: " + dir.file("missing.obj") + ": cannot open: No such file or directory"},
        {"unknown extension",
         {"curvature", dir.write("model.stl", "solid")},
         "velmora-cli: " + dir.file("model.stl") + ": unknown file type \"stl\""},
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
         {"curvature", good, "--csv", dir.file("model.stl/no/such.csv")},
         "velmora-cli: " + dir.file("model.stl/no/such.csv") + ": cannot create the folder " +
             dir.file("model.stl/no")},
        {"output device full",
         {"curvature", good, "--csv", "/dev/full"},
         "velmora-cli: /dev/full: cannot write: No space left on device"},
    };
    for (const row& c : rows) {
        SCOPED_TRACE(c.name);
        expectOneErrorLine(c.args, c.message);
    }
    // Usage errors are reported by the argument parser, also with a failing status.
    EXPECT_NE(runCli({"curvature"}).status, 0);
    EXPECT_NE(runCli({"render", good}).status, 0);
    EXPECT_EQ(runCli({"--help"}).status, 0);
}

TEST(CurvatureCommand, OutputsThatCollideOrHitAModelFileAreRefusedBeforeAnyWork) {
    testTempDir dir;
    const std::string model = dir.file("a/m.obj"), twin = dir.file("b/m.obj");
    std::filesystem::create_directories(dir.file("a"));
    std::filesystem::create_directories(dir.file("b"));
    const std::string text = "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n";
    dir.write("a/m.obj", text);
    dir.write("b/m.obj", text);
    const std::string other = dir.write("a/m.x.obj", text);
    std::filesystem::create_symlink(model, dir.file("link.csv"));
    struct row {
        const char* name;
        std::vector<std::string> args;
        std::string message;  // expected start of the one stderr line
    };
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
    };
    for (const row& c : rows) {
        SCOPED_TRACE(c.name);
        expectOneErrorLine(c.args, c.message);
        EXPECT_FALSE(std::filesystem::exists(dir.file("out")));
        EXPECT_EQ(readWhole(model), text);
        EXPECT_EQ(readWhole(twin), text);
        EXPECT_EQ(readWhole(other), text);
    }
    // Distinct outputs in folders that do not exist yet: the folders are made.
    const cliResult fine = runCli({"curvature", model, "--csv", dir.file("out/x/{stem}.csv"),
                                   "--ply", dir.file("out/y/{stem}.ply")});
    ASSERT_EQ(fine.status, 0) << fine.err;
    EXPECT_EQ(readWhole(dir.file("out/x/m.csv")).substr(0, 5), "mesh,");
    EXPECT_TRUE(std::filesystem::exists(dir.file("out/y/m.ply")));
}
