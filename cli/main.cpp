// velmora-cli: the geometry core without a display, for scripts and batch jobs.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <iostream>

#include "cli/curvature_command.h"
#include "cli/info_command.h"
#include "cli/map_colors.h"
#ifdef VELMORA_CLI_RENDER
#include "cli/render_command.h"
#endif

int main(int argc, char** argv) {
    CLI::App app{
        "Velmora command-line companion: load mesh models, compute their curvature, "
        "export them and draw the viewer's pictures without a display",
        "velmora-cli"};
    app.require_subcommand(1);

    std::string infoPath;
    CLI::App* info = app.add_subcommand("info", "Counts, bounding box and what the reader skipped");
    info->add_option("FILE", infoPath, "Model file (.obj or .nurbs)")->required();

    const char* stemHelp = "; with several FILEs, {stem} in OUT stands for each file's name";
    curvatureOptions curvature;
    CLI::App* curv =
        app.add_subcommand("curvature", "Per-vertex curvature as CSV, PLY or a summary");
    curv->add_option("FILE", curvature.paths, "Model files (.obj or .nurbs), each in turn")
        ->required();
    curv->add_option("--csv", curvature.csv,
                     std::string("Write one CSV row per vertex to OUT ('-' for stdout)") + stemHelp)
        ->type_name("OUT");
    curv->add_option("--ply", curvature.ply,
                     std::string("Write the triangle mesh with K, H, k1, k2 per vertex as binary "
                                 "PLY to OUT") +
                         stemHelp)
        ->type_name("OUT");
    curv->add_flag("--flip", curvature.flip, "Reverse every face before computing");
    std::string curvatureMap;
    curv->add_option("--map", curvatureMap, "Colour the PLY vertices by this curvature map")
        ->check(CLI::IsMember({"gauss", "mean", "k1k2"}))
        ->needs("--ply");

#ifdef VELMORA_CLI_RENDER
    renderOptions render;
    std::string renderMap;
    std::vector<float> rotation;
    std::string size;
    CLI::App* rend = app.add_subcommand(
        "render", "Draw what the viewer shows after the given commands into PNG files, offscreen");
    rend->add_option("FILE", render.paths, "Model files (.obj or .nurbs), each in turn")
        ->required();
    rend->add_option("--png", render.png, std::string("Write the picture to OUT") + stemHelp)
        ->type_name("OUT")
        ->required();
    rend->add_flag("--flip", render.flip, "Flip Mesh first");
    rend->add_flag("--curvatures", render.curvatures,
                   "Mesh Curvatures (implied by --map and --directions)");
    rend->add_option("--map", renderMap, "Curvature colour map")
        ->check(CLI::IsMember({"gauss", "mean", "k1k2"}));
    rend->add_flag("--wireframe", render.wireframe, "View > Mesh: black edges over the model");
    rend->add_flag("--face-normals", render.faceNormals, "Face normals (blue)");
    rend->add_flag("--vertex-normals", render.vertexNormals, "Vertex normals (red)");
    rend->add_flag("--directions", render.directions,
                   "Principal Curvatures: k1 (red) and k2 (green) directions");
    rend->add_option("--rotate", rotation,
                     "Trackball rotations in degrees about the world x, y and z axes, in that "
                     "order")
        ->delimiter(',')
        ->expected(3)
        ->type_name("RX,RY,RZ");
    rend->add_option("--zoom", render.zoom,
                     "Distance factor: the eye moves to 1/F of its distance from the target "
                     "(2 = twice as close)")
        ->check(CLI::PositiveNumber)
        ->type_name("F");
    rend->add_option("--size", size, "Picture size in pixels (default 800x600)")
        ->type_name("WxH")
        ->check([](const std::string& text) -> std::string {
            int w = 0, h = 0;
            char x = 0, extra = 0;
            if (std::sscanf(text.c_str(), "%d%c%d%c", &w, &x, &h, &extra) != 3 || x != 'x' ||
                w <= 0 || h <= 0 || w > 16384 || h > 16384)
                return "expected WxH with both between 1 and 16384, e.g. 800x600";
            return "";
        });
#endif

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return app.exit(e);
    }
    std::ios::sync_with_stdio(false);
    if (*info)
        return runInfo(infoPath, std::cout, std::cerr);
    curvature.mapKind = mapKindFromName(curvatureMap);
#ifdef VELMORA_CLI_RENDER
    if (*rend) {
        render.mapKind = mapKindFromName(renderMap);
        if (rotation.size() == 3)
            render.rotationDegrees = {rotation[0], rotation[1], rotation[2]};
        if (!size.empty())
            std::sscanf(size.c_str(), "%dx%d", &render.width, &render.height);
        return runRender(render, std::cerr);
    }
#endif
    return runCurvature(curvature, std::cout, std::cerr);
}
