// velmora-cli: the geometry core without a display, for scripts and batch jobs.
#include <CLI/CLI.hpp>

#include <iostream>

#include "cli/curvature_command.h"
#include "cli/info_command.h"

int main(int argc, char** argv) {
    CLI::App app{"Velmora command-line companion: load a mesh model and compute its curvature",
                 "velmora-cli"};
    app.require_subcommand(1);

    std::string infoPath;
    CLI::App* info = app.add_subcommand("info", "Counts, bounding box and what the reader skipped");
    info->add_option("FILE", infoPath, "Model file (.obj or .nurbs)")->required();

    curvatureOptions curvature;
    CLI::App* curv = app.add_subcommand("curvature", "Per-vertex curvature as CSV or a summary");
    curv->add_option("FILE", curvature.path, "Model file (.obj or .nurbs)")->required();
    curv->add_option("--csv", curvature.csv, "Write one CSV row per vertex to OUT ('-' for stdout)")
        ->type_name("OUT");
    curv->add_flag("--flip", curvature.flip, "Reverse every face before computing");

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return app.exit(e);
    }
    std::ios::sync_with_stdio(false);
    if (*info)
        return runInfo(infoPath, std::cout, std::cerr);
    return runCurvature(curvature, std::cout, std::cerr);
}
