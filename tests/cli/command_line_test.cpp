// Mistakes on velmora-cli's command line: each gets one line that says what to write instead,
// and nothing is drawn or written. --version answers with the project's version.
#include <gtest/gtest.h>

#include <filesystem>

#include "run_cli.h"

TEST(CommandLine, MistakesAreNamed) {
    testTempDir dir;
    const std::string model = std::string(VELMORA_SAMPLES_DIR) + "/torus_quads.obj";
    const std::string png = dir.file("out.png");
    const std::string ply = dir.file("out.png.ply");
    struct row {
        std::vector<std::string> args;
        std::string message;  // the first stderr line
    };
    const std::string empty =
        " needs a file name, or - for standard output; the path given is empty";
    std::vector<row> rows = {
        {{"curvature", model, "--csv", ""}, "velmora-cli: --csv" + empty},
        {{"curvature", model, "--ply", ""}, "velmora-cli: --ply" + empty},
        {{"curvature", model, "--stats", "--ply", ply}, "--ply excludes --stats"},
    };
    const std::string rotate = "velmora-cli: --rotate needs three angles in degrees, e.g. 30,0,0";
    const std::string zoom = "velmora-cli: --zoom needs a distance factor from 0.01 to 100";
    const std::string size =
        "velmora-cli: --size needs WxH with both sides from 1 to 8192, e.g. 800x600";
    // pick draws nothing: a build without the GUI has it too.
    const std::string at = "velmora-cli: --at needs a pixel X,Y, e.g. 400,300";
    for (const char* pixel : {"4294967696,300", "400,4294967596", "400;300", "400,300,1"})
        rows.push_back({{"pick", model, "--at", pixel}, at});
    rows.push_back({{"pick", model, "--at", "400,300", "--size", "4294968096x600"}, size});
    rows.push_back({{"pick", model, "--at", "400,300", "--zoom", "0"}, zoom});
#ifdef VELMORA_CLI_RENDER
    rows.push_back({{"frobnicate"},
                    "velmora-cli: unknown command \"frobnicate\"; the commands are info, "
                    "curvature, render, pick"});
    rows.push_back({{"render", model, "--png", ""}, "velmora-cli: --png" + empty});
    const std::vector<row> render = {
        {{"--rotate", "abc"}, rotate},
        {{"--rotate", "30,0"}, rotate},
        {{"--rotate", "30,0,0,0"}, rotate},
        {{"--rotate", "nan,0,0"}, "velmora-cli: --rotate needs finite angles in degrees"},
        {{"--rotate", "1e39,0,0"}, "velmora-cli: --rotate needs finite angles in degrees"},
        {{"--zoom", "0"}, zoom + ", e.g. 2, not \"0\""},
        {{"--zoom", "nan"}, zoom},
        {{"--zoom", "1e39"}, zoom},
        {{"--zoom", "0.0099999"}, zoom},
        {{"--zoom", "100.00001"}, zoom},
        {{"--size", "16384x16384"}, size},
        {{"--size", "800"}, size},
        // Sides that wrap around to 800 in 32 bits.
        {{"--size", "4294968096x600"}, size},
        {{"--size", "800x-4294966696"}, size},
    };
    for (row r : render) {
        r.args.insert(r.args.begin(), {"render", model, "--png", png});
        rows.push_back(r);
    }
#else
    rows.push_back({{"frobnicate"},
                    "velmora-cli: unknown command \"frobnicate\"; the commands are info, "
                    "curvature, pick"});
#endif
    for (const row& c : rows) {
        SCOPED_TRACE(c.message);
        const cliResult run = runCli(c.args);
        EXPECT_NE(run.status, 0);
        const std::vector<std::string> err = lines(run.err);
        ASSERT_FALSE(err.empty());
        EXPECT_EQ(err[0].substr(0, c.message.size()), c.message);
        EXPECT_EQ(err.size(), 2u) << run.err;  // and where to find help
        EXPECT_FALSE(std::filesystem::exists(png));
        EXPECT_FALSE(std::filesystem::exists(ply));
    }
}

// The version the Python package and the .deb carry too: the project's.
TEST(CommandLine, VersionIsTheProjects) {
    const cliResult run = runCli({"--version"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "velmora-cli " VELMORA_VERSION "\n");
    EXPECT_EQ(run.err, "");
}

// The ends of a range hold as written. pick draws nothing, so this needs no OpenGL.
TEST(CommandLine, ZoomBoundsAreAccepted) {
    const std::string model = std::string(VELMORA_SAMPLES_DIR) + "/torus_quads.obj";
    for (const char* zoom : {"0.01", "100", "1e2"}) {
        SCOPED_TRACE(zoom);
        const cliResult run = runCli({"pick", model, "--at", "400,300", "--zoom", zoom});
        EXPECT_EQ(run.err.find("--zoom"), std::string::npos) << run.err;
        EXPECT_LE(lines(run.err).size(), 1u) << run.err;
    }
}
