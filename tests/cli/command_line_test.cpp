// Mistakes on velmora-cli's command line: each gets one line that says what to write instead,
// and nothing is drawn or written.
#include <gtest/gtest.h>

#include <filesystem>

#include "run_cli.h"

TEST(CommandLine, MistakesAreNamed) {
    testTempDir dir;
    const std::string model = std::string(VELMORA_SAMPLES_DIR) + "/torus_quads.obj";
    const std::string png = dir.file("out.png");
    struct row {
        std::vector<std::string> args;
        std::string message;  // the first stderr line
    };
    std::vector<row> rows = {
        {{"frobnicate"},
         "velmora-cli: unknown command \"frobnicate\"; the commands are info, curvature"},
    };
#ifdef VELMORA_CLI_RENDER
    const std::string rotate = "velmora-cli: --rotate needs three angles in degrees, e.g. 30,0,0";
    const std::vector<row> render = {
        {{"frobnicate"},
         "velmora-cli: unknown command \"frobnicate\"; the commands are info, curvature, render"},
        {{"--rotate", "abc"}, rotate},
        {{"--rotate", "30,0"}, rotate},
        {{"--rotate", "30,0,0,0"}, rotate},
        {{"--rotate", "nan,0,0"}, "velmora-cli: --rotate needs finite angles in degrees"},
        {{"--rotate", "1e39,0,0"}, "velmora-cli: --rotate needs finite angles in degrees"},
        {{"--zoom", "0"},
         "velmora-cli: --zoom needs a distance factor from 0.01 to 100, e.g. 2, not \"0\""},
        {{"--zoom", "nan"}, "velmora-cli: --zoom needs a distance factor from 0.01 to 100"},
        {{"--zoom", "1e39"}, "velmora-cli: --zoom needs a distance factor from 0.01 to 100"},
        {{"--size", "16384x16384"},
         "velmora-cli: --size needs WxH with both sides from 1 to 8192, e.g. 800x600"},
        {{"--size", "800"}, "velmora-cli: --size needs WxH"},
    };
    rows.clear();
    for (row r : render) {
        if (r.args[0] != "frobnicate")
            r.args.insert(r.args.begin(), {"render", model, "--png", png});
        rows.push_back(r);
    }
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
    }
}
