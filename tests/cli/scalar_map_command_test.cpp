// The continuous maps on the command line: render --scalar with its colour bar, pick, the
// order statistics of curvature --stats and the PLY colours of --scalar.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "png_pixels.h"
#include "run_cli.h"
#include "shapes/generated_mesh.h"

namespace velmora {

namespace {

// The id of the vertex with the largest z, from the curvature CSV: nearest to the default
// eye at (0, 0, 50).
std::string idNearestTheEye(const std::string& model) {
    const cliResult csv = runCli({"curvature", model, "--csv", "-"});
    std::string id;
    double bestZ = -1e300;
    for (const std::string& line : lines(csv.out)) {
        const auto f = fields(line);
        if (f.size() < 5 || f[0] == "mesh")
            continue;
        if (const double z = std::stod(f[4]); z > bestZ) {
            bestZ = z;
            id = f[1];
        }
    }
    return id;
}

class ScalarMapCommands : public ::testing::Test {
protected:
    void SetUp() override {
        sphere = dir.write("sphere.obj", objText(scaledMesh(makeIcosphere(3), 5.0)));
    }
    testTempDir dir;
    std::string sphere;
};

TEST_F(ScalarMapCommands, PickAtTheCentreFindsTheVertexNearestTheEye) {
    for (const std::string size : {"800x600", "321x200"}) {
        SCOPED_TRACE(size);
        const int w = std::stoi(size), h = std::stoi(size.substr(size.find('x') + 1));
        const cliResult run = runCli({"pick", sphere, "--size", size, "--at",
                                      std::to_string(w / 2) + "," + std::to_string(h / 2)});
        ASSERT_EQ(run.status, 0) << run.err;
        const auto rows = lines(run.out);
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_EQ(rows[0],
                  "mesh,id,x,y,z,nx,ny,nz,K,H,k1,k2,gauss_sign,d1x,d1y,d1z,d2x,d2y,d2z,angle_sum,"
                  "mixed_area,boundary,kmax,kmin,shape_index,curvedness");
        const auto row = fields(rows[1]);
        ASSERT_EQ(row.size(), 26u);
        EXPECT_EQ(row[1], idNearestTheEye(sphere));
        // A convex cap: shape index near +1, curvedness near 1/r.
        EXPECT_NEAR(std::stod(row[24]), 1.0, 0.05);
        EXPECT_NEAR(std::stod(row[25]), 0.2, 0.02);
    }
    // 200 pixels above the centre is background at the default camera (a radius of about 112
    // pixels) and on the sphere once --fit makes it fill 80 % of the height.
    EXPECT_EQ(runCli({"pick", sphere, "--at", "400,100"}).status, 1);
    EXPECT_EQ(runCli({"pick", sphere, "--fit", "--at", "400,100"}).status, 0);
    // Turned half a turn about y, the eye sees the other pole.
    const cliResult turned = runCli({"pick", sphere, "--rotate", "0,180,0", "--at", "400,300"});
    ASSERT_EQ(turned.status, 0) << turned.err;
    EXPECT_LT(std::stod(fields(lines(turned.out)[1])[4]), -4.9);
}

TEST_F(ScalarMapCommands, PickOnTheBackgroundOrOutsideThePictureFails) {
    const cliResult background = runCli({"pick", sphere, "--at", "5,5"});
    EXPECT_EQ(background.status, 1);
    EXPECT_EQ(background.out, "");
    EXPECT_EQ(background.err, "velmora-cli: no vertex under 5,5\n");
    const cliResult outside = runCli({"pick", sphere, "--at", "800,10"});
    EXPECT_EQ(outside.status, 1);
    EXPECT_NE(outside.err.find("outside the 800x600 picture"), std::string::npos);
    EXPECT_NE(runCli({"pick", sphere, "--at", "4;5"}).status, 0);
}

TEST_F(ScalarMapCommands, ColourBarShowsTheScaleAtTheRightEdge) {
    const std::string png = dir.file("bar.png");
    const cliResult run =
        runCli({"render", sphere, "--scalar", "H", "--range", "-1,1", "--colorbar", "--png", png});
    ASSERT_EQ(run.status, 0) << run.err;
    const rgbPicture p = readPng(png);
    ASSERT_EQ(p.width, 800);
    // Down the bar's middle column (x = 712, rows 180 to 450 from the top): red at the
    // top turning through light grey to blue at the bottom, every step a small one.
    const int x = 800 - 96 + 8;
    const std::uint8_t* top = p.at(x, 183);
    const std::uint8_t* bottom = p.at(x, 447);
    EXPECT_GT(top[0], 150);
    EXPECT_LT(top[2], 80);
    EXPECT_GT(bottom[2], 150);
    EXPECT_LT(bottom[0], 100);
    int redFalls = 0;
    for (int y = 184; y <= 447; ++y) {
        const int step = static_cast<int>(p.at(x, y)[0]) - static_cast<int>(p.at(x, y - 1)[0]);
        EXPECT_LE(std::abs(step), 6) << "y " << y;
        redFalls += step < 0;
    }
    EXPECT_GT(redFalls, 100);
    // Without --colorbar the right edge is background, and the model the same.
    const std::string plain = dir.file("plain.png");
    ASSERT_EQ(runCli({"render", sphere, "--scalar", "H", "--range", "-1,1", "--png", plain}).status,
              0);
    const rgbPicture q = readPng(plain);
    EXPECT_EQ(q.at(x, 300)[0], 64);
    EXPECT_TRUE(std::equal(p.at(300, 200), p.at(500, 200), q.at(300, 200)));
}

TEST_F(ScalarMapCommands, DirectionsOverAContinuousMapHaveADarkOutline) {
    // Red k1 lines on the red end of the scale would vanish: each line gets a black border.
    auto blackPixels = [&](const std::vector<std::string>& extra) {
        const std::string png = dir.file("dirs.png");
        std::vector<std::string> args = {"render", sphere, "--png", png, "--scalar", "shape-index"};
        args.insert(args.end(), extra.begin(), extra.end());
        EXPECT_EQ(runCli(args).status, 0);
        const rgbPicture p = readPng(png);
        int black = 0;
        for (int y = 200; y < 400; ++y)
            for (int x = 300; x < 500; ++x)
                black += p.at(x, y)[0] == 0 && p.at(x, y)[1] == 0 && p.at(x, y)[2] == 0;
        return black;
    };
    EXPECT_EQ(blackPixels({}), 0);
    EXPECT_GT(blackPixels({"--directions"}), 500);
}

TEST_F(ScalarMapCommands, CapAndCupTakeOppositeEndsOfTheScale) {
    // H is -1/r on the sphere with outward normals: with the range [-0.1, 0.1] the whole
    // sphere clamps to the blue end; flipped, to the red end. The shape index likewise.
    struct row {
        const char* name;
        std::vector<std::string> options;
        bool red;
    };
    const row rows[] = {
        {"H of a sphere", {"--scalar", "H", "--range", "-0.1,0.1"}, false},
        {"H of a flipped sphere", {"--scalar", "H", "--range", "-0.1,0.1", "--flip"}, true},
        {"shape index of a sphere", {"--scalar", "shape-index", "--range", "-0.5,0.5"}, true},
        {"shape index, flipped",
         {"--scalar", "shape-index", "--range", "-0.5,0.5", "--flip"},
         false},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        const std::string png = dir.file("cap.png");
        std::vector<std::string> args = {"render", sphere, "--png", png};
        args.insert(args.end(), r.options.begin(), r.options.end());
        ASSERT_EQ(runCli(args).status, 0);
        const rgbPicture picture = readPng(png);
        ASSERT_EQ(picture.width, 800);
        const std::uint8_t* px = picture.at(400, 300);
        EXPECT_EQ(px[0] > px[2], r.red) << int(px[0]) << "," << int(px[1]) << "," << int(px[2]);
    }
}

TEST_F(ScalarMapCommands, StatsAndScalarColoursOfThePly) {
    const cliResult stats = runCli({"curvature", sphere, "--stats"});
    ASSERT_EQ(stats.status, 0) << stats.err;
    const auto rows = lines(stats.out);
    ASSERT_EQ(rows.size(), 11u) << stats.out;  // file, mesh, header, eight quantities
    EXPECT_NE(rows[1].find("0 boundary vertices left out"), std::string::npos);
    for (const char* name :
         {"K ", "H ", "k1 ", "k2 ", "kmax ", "kmin ", "shape-index ", "curvedness "}) {
        SCOPED_TRACE(name);
        bool found = false;
        for (const std::string& line : rows)
            found = found || line.rfind(std::string("  ") + name, 0) == 0;
        EXPECT_TRUE(found);
    }
    // The median of H on a sphere of radius 5: -0.2.
    std::istringstream h(rows[4]);
    std::string name;
    double min = 0, p2 = 0, median = 0;
    h >> name >> min >> p2 >> median;
    EXPECT_EQ(name, "H");
    EXPECT_NEAR(median, -0.2, 0.01);

    const std::string ply = dir.file("h.ply");
    ASSERT_EQ(runCli({"curvature", sphere, "--ply", ply, "--scalar", "curvedness"}).status, 0);
    const std::string body = readWhole(ply);
    EXPECT_NE(body.find("property uchar red"), std::string::npos);
    EXPECT_NE(runCli({"curvature", sphere, "--scalar", "H"}).status, 0);  // needs --ply
    EXPECT_NE(
        runCli({"render", sphere, "--png", dir.file("x.png"), "--scalar", "H", "--map", "gauss"})
            .status,
        0);
    EXPECT_NE(
        runCli({"render", sphere, "--png", dir.file("x.png"), "--scalar", "H", "--range", "1,1"})
            .status,
        0);
}

}  // namespace

}  // namespace velmora
