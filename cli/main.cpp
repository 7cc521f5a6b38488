// velmora-cli: the geometry core without a display, for scripts and batch jobs.
#include <CLI/CLI.hpp>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <new>
#include <optional>
#include <utility>
#include <vector>

#include "cli/curvature_command.h"
#include "cli/info_command.h"
#include "color/map_colors.h"
#include "color/scalar_map.h"
#include "export/output_stream.h"
#include "model_io/fit_report.h"
#include "model_io/terminal_text.h"
#ifdef VELMORA_CLI_RENDER
#include "cli/pick_command.h"
#include "cli/render_command.h"
#include "picture/render_option_checks.h"
#endif

namespace {

// The options of a continuous map, as given on the command line.
struct scalarArguments {
    std::string quantity;
    std::string range;
    bool symmetric = false;
    bool noSymmetric = false;
    bool includeBoundary = false;
};

void addScalarOptions(CLI::App* command, scalarArguments& a, const char* what) {
    command
        ->add_option("--scalar", a.quantity,
                     std::string(what) + " by this quantity on a continuous colour scale")
        ->check(CLI::IsMember({"K", "H", "k1", "k2", "kmax", "kmin", "shape-index", "curvedness"}))
        ->type_name("QUANTITY");
    command
        ->add_option("--range", a.range,
                     "The colour scale's range: LO,HI, or auto for the 2nd to 98th percentile "
                     "(the default)")
        ->type_name("LO,HI|auto")
        ->needs("--scalar");
    command
        ->add_flag("--symmetric", a.symmetric,
                   "Automatic range symmetric about 0 (the default for signed quantities)")
        ->needs("--scalar");
    command
        ->add_flag("--no-symmetric", a.noSymmetric,
                   "Automatic range from the percentiles as they are (the default for the "
                   "curvedness)")
        ->needs("--scalar")
        ->excludes("--symmetric");
    command->add_flag("--include-boundary", a.includeBoundary,
                      "Boundary vertices take part in the range and are coloured (by default "
                      "they are left out and drawn grey)");
}

// The settings of a continuous map, or the one line that says what is wrong.
std::string scalarSettings(const scalarArguments& a,
                           std::optional<velmora::scalarMapSettings>& out) {
    if (a.quantity.empty())
        return "";
    velmora::scalarMapSettings s =
        velmora::defaultScalarMapSettings(*velmora::quantityFromName(a.quantity));
    if (a.symmetric)
        s.symmetric = true;
    if (a.noSymmetric)
        s.symmetric = false;
    s.includeBoundary = a.includeBoundary;
    if (!a.range.empty() && a.range != "auto") {
        double lo = 0.0, hi = 0.0;
        char comma = 0, extra = 0;
        if (std::sscanf(a.range.c_str(), "%lf%c%lf%c", &lo, &comma, &hi, &extra) != 3 ||
            comma != ',' || !std::isfinite(lo) || !std::isfinite(hi) || !(lo < hi))
            return "--range needs LO,HI with finite LO < HI, or auto, not \"" + a.range + "\"";
        s.autoRange = false;
        s.manualRange = {lo, hi};
    }
    out = s;
    return "";
}

#ifdef VELMORA_CLI_RENDER
std::string quoted(const std::string& text) {
    return "\"" + text + "\"";
}

// The picture options into `options`: "" or the one line that says what is wrong.
std::string checkRenderOptions(const std::string& rotation, const std::string& zoom,
                               const std::string& size, renderOptions& options) {
    if (!rotation.empty()) {
        std::size_t start = 0;
        for (std::size_t k = 0; k < 3; ++k) {
            const std::size_t comma = rotation.find(',', start);
            if ((k < 2) != (comma != std::string::npos))
                return "--rotate needs three angles in degrees, e.g. 30,0,0";
            const std::string field = rotation.substr(start, comma - start);
            long double value = 0;
            if (!parseWholeNumber(field, value))
                return "--rotate needs three angles in degrees, e.g. 30,0,0";
            if (std::string mistake = angleMistake(value, "--rotate", quoted(field));
                !mistake.empty())
                return mistake;
            options.rotationDegrees[k] = static_cast<float>(value);
            start = comma + 1;
        }
    }
    if (!zoom.empty()) {
        long double value = 0;
        if (!parseWholeNumber(zoom, value))
            value = NAN;
        if (std::string mistake = zoomMistake(value, "--zoom", quoted(zoom)); !mistake.empty())
            return mistake;
        options.zoom = static_cast<float>(value);
    }
    if (!size.empty()) {
        int w = 0, h = 0;
        if (!parseIntegerPair(size, 'x', w, h))
            w = h = 0;
        if (std::string mistake = sizeMistake(w, h, "--size", "WxH", "800x600", quoted(size));
            !mistake.empty())
            return mistake;
        options.width = w;
        options.height = h;
    }
    return "";
}
#endif

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{
        "Velmora command-line companion: load mesh models, compute their curvature, "
        "export them and draw the viewer's pictures without a display",
        "velmora-cli"};
    app.require_subcommand(1);
    app.set_version_flag("--version", "velmora-cli " VELMORA_VERSION);

    std::string infoPath;
    CLI::App* info = app.add_subcommand("info", "Counts, bounding box and what the reader skipped");
    info->add_option("FILE", infoPath, "Model file (.obj, .nurbs, .ply, .stl or .off)")->required();
    bool infoWeld = false;
    const char* weldHelp = "Merge vertices at the same position while loading (STL always is)";
    info->add_flag("--weld", infoWeld, weldHelp);

    const char* stemHelp = "; with several FILEs, {stem} in OUT stands for each file's name";
    curvatureOptions curvature;
    CLI::App* curv =
        app.add_subcommand("curvature", "Per-vertex curvature as CSV, PLY or a summary");
    curv->add_option("FILE", curvature.paths,
                     "Model files (.obj, .nurbs, .ply, .stl or .off), each in turn")
        ->required();
    curv->add_flag("--weld", curvature.weld, weldHelp);
    curv->add_option("--csv", curvature.csv,
                     std::string("Write one CSV row per vertex to OUT ('-' for stdout)") + stemHelp)
        ->type_name("OUT");
    curv->add_option("--ply", curvature.ply,
                     std::string("Write the triangle mesh with K, H, k1, k2 per vertex as binary "
                                 "PLY to OUT ('-' for stdout)") +
                         stemHelp)
        ->type_name("OUT");
    curv->add_flag("--flip", curvature.flip, "Reverse every face before computing");
    std::string curvatureMap;
    curv->add_option("--map", curvatureMap, "Colour the PLY vertices by this curvature map")
        ->check(CLI::IsMember({"gauss", "mean", "k1k2"}))
        ->needs("--ply");
    scalarArguments curvatureScalar;
    addScalarOptions(curv, curvatureScalar, "Colour the PLY vertices");
    curv->get_option("--scalar")->needs("--ply")->excludes("--map");
    curv->add_flag("--stats", curvature.stats,
                   "Per mesh and quantity: min, p2, median, p98, max and the count of values "
                   "that are not finite")
        ->excludes("--csv")
        ->excludes("--ply");
    const char* radiusHelp =
        "Curvature fitted over the vertices within radius R of each vertex: R in model units "
        "(0.25), mean edge lengths (3e), percent of the bounding-box diagonal (1%), or auto "
        "(radius and fit chosen from the mesh's noise); one-ring (the default) keeps the one-ring "
        "estimates";
    std::string curvatureRadius;
    curv->add_option("--radius", curvatureRadius, radiusHelp)->type_name("R");

#ifdef VELMORA_CLI_RENDER
    renderOptions render;
    std::string renderMap;
    std::string rotation;
    std::string size;
    CLI::App* rend = app.add_subcommand(
        "render", "Draw what the viewer shows after the given commands into PNG files, offscreen");
    rend->add_option("FILE", render.paths,
                     "Model files (.obj, .nurbs, .ply, .stl or .off), each in turn")
        ->required();
    rend->add_flag("--weld", render.weld, weldHelp);
    rend->add_option("--png", render.png,
                     std::string("Write the picture to OUT ('-' for stdout)") + stemHelp)
        ->type_name("OUT")
        ->required();
    rend->add_flag("--flip", render.flip, "Flip Mesh first");
    rend->add_flag("--curvatures", render.curvatures,
                   "Mesh Curvatures (implied by --map and --directions)");
    rend->add_option("--map", renderMap, "Curvature colour map")
        ->check(CLI::IsMember({"gauss", "mean", "k1k2"}));
    scalarArguments renderScalar;
    addScalarOptions(rend, renderScalar, "Colour the model");
    rend->get_option("--scalar")->excludes("--map");
    rend->add_flag("--colorbar", render.colorBar, "Draw the colour bar of --scalar")
        ->needs("--scalar");
    std::string renderRadius;
    rend->add_option("--radius", renderRadius, radiusHelp)->type_name("R");
    rend->add_flag("--wireframe", render.wireframe, "View > Mesh: black edges over the model");
    rend->add_flag("--face-normals", render.faceNormals, "Face normals (blue)");
    rend->add_flag("--vertex-normals", render.vertexNormals, "Vertex normals (red)");
    rend->add_flag("--directions", render.directions,
                   "Principal Curvatures: k1 (red) and k2 (green) directions");
    std::string zoom;
    rend->add_option("--rotate", rotation,
                     "Trackball rotations in degrees about the world x, y and z axes, in that "
                     "order")
        ->type_name("RX,RY,RZ");
    rend->add_flag("--fit", render.fit,
                   "Fit Model: the model's bounding sphere fills 80 % of the picture's smaller "
                   "side (before --rotate and --zoom)");
    rend->add_option("--zoom", zoom,
                     "Distance factor from 0.01 to 100: the eye moves to 1/F of its distance "
                     "from the target (2 = twice as close)")
        ->type_name("F");
    rend->add_option("--size", size,
                     "Picture size in pixels, each side from 1 to " +
                         std::to_string(kMaxPictureSide) + " (default 800x600)")
        ->type_name("WxH");

    pickOptions pick;
    std::string pickAt, pickRotation, pickZoom, pickSize;
    pick.view.paths.resize(1);
    CLI::App* pck = app.add_subcommand(
        "pick", "Print the vertex under a pixel of the picture render would draw, as CSV");
    pck->add_option("FILE", pick.view.paths[0], "Model file (.obj, .nurbs, .ply, .stl or .off)")
        ->required();
    pck->add_option("--at", pickAt, "The pixel, from the picture's top-left corner")
        ->type_name("X,Y")
        ->required();
    pck->add_flag("--weld", pick.view.weld, weldHelp);
    pck->add_flag("--flip", pick.view.flip, "Flip Mesh first");
    pck->add_flag("--fit", pick.view.fit, "As for render");
    pck->add_option("--rotate", pickRotation, "As for render")->type_name("RX,RY,RZ");
    pck->add_option("--zoom", pickZoom, "As for render")->type_name("F");
    pck->add_option("--size", pickSize, "As for render (default 800x600)")->type_name("WxH");
    std::string pickRadius;
    pck->add_option("--radius", pickRadius, "As for curvature")->type_name("R");
#endif

    // The parser would only say that a subcommand is required.
    if (argc > 1 && argv[1][0] != '-') {
        std::string names;
        bool known = false;
        for (const CLI::App* command : app.get_subcommands({})) {
            names += (names.empty() ? "" : ", ") + command->get_name();
            known = known || command->get_name() == argv[1];
        }
        if (!known) {
            std::cerr << "velmora-cli: unknown command \"" << printable(argv[1])
                      << "\"; the commands are " << names
                      << "\nRun with --help for more information.\n";
            return static_cast<int>(CLI::ExitCodes::ExtrasError);
        }
    }
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return app.exit(e);
    }
    // An empty path would read as an output not asked for.
    std::vector<std::pair<const CLI::Option*, const std::string*>> outputs = {
        {curv->get_option("--csv"), &curvature.csv}, {curv->get_option("--ply"), &curvature.ply}};
#ifdef VELMORA_CLI_RENDER
    outputs.push_back({rend->get_option("--png"), &render.png});
#endif
    for (const auto& [option, value] : outputs)
        if (option->count() > 0 && value->empty()) {
            std::cerr << "velmora-cli: " << option->get_name()
                      << " needs a file name, or - for standard output; the path given is empty"
                      << "\nRun with --help for more information.\n";
            return static_cast<int>(CLI::ExitCodes::ValidationError);
        }
#ifdef VELMORA_CLI_RENDER
    if (*rend) {
        const std::string mistake = checkRenderOptions(rotation, zoom, size, render);
        if (!mistake.empty()) {
            std::cerr << "velmora-cli: " << printable(mistake)
                      << "\nRun with --help for more information.\n";
            return static_cast<int>(CLI::ExitCodes::ValidationError);
        }
    }
    if (*pck) {
        std::string mistake = checkRenderOptions(pickRotation, pickZoom, pickSize, pick.view);
        if (mistake.empty() && !parseIntegerPair(pickAt, ',', pick.x, pick.y))
            mistake = "--at needs a pixel X,Y, e.g. 400,300, not \"" + pickAt + "\"";
        if (!mistake.empty()) {
            std::cerr << "velmora-cli: " << printable(mistake)
                      << "\nRun with --help for more information.\n";
            return static_cast<int>(CLI::ExitCodes::ValidationError);
        }
    }
#endif
    // An empty --radius is the default scale; anything else must parse.
    const auto readRadius = [](const CLI::App* command, const std::string& text,
                               velmora::curvatureScale& scale) {
        if (command->count("--radius") == 0)
            return true;
        const auto parsed = velmora::parseCurvatureScale(text);
        if (!parsed) {
            std::cerr << "velmora-cli: " << radiusMistake(text)
                      << "\nRun with --help for more information.\n";
            return false;
        }
        scale = *parsed;
        return true;
    };
    bool radiiRead = readRadius(curv, curvatureRadius, curvature.scale);
#ifdef VELMORA_CLI_RENDER
    radiiRead = radiiRead && readRadius(rend, renderRadius, render.scale) &&
                readRadius(pck, pickRadius, pick.view.scale);
#endif
    if (!radiiRead)
        return static_cast<int>(CLI::ExitCodes::ValidationError);
    std::string scalarMistake = scalarSettings(curvatureScalar, curvature.scalar);
#ifdef VELMORA_CLI_RENDER
    if (scalarMistake.empty())
        scalarMistake = scalarSettings(renderScalar, render.scalar);
#endif
    if (!scalarMistake.empty()) {
        std::cerr << "velmora-cli: " << printable(scalarMistake)
                  << "\nRun with --help for more information.\n";
        return static_cast<int>(CLI::ExitCodes::ValidationError);
    }
    curvature.includeBoundary = curvatureScalar.includeBoundary;
    std::ios::sync_with_stdio(false);
    auto runCommand = [&]() -> int {
        if (*info)
            return runInfo(infoPath, std::cout, std::cerr, infoWeld);
        curvature.mapKind = mapKindFromName(curvatureMap);
#ifdef VELMORA_CLI_RENDER
        if (*rend) {
            render.mapKind = mapKindFromName(renderMap);
            return runRender(render, std::cerr);
        }
        if (*pck)
            return runPick(pick, std::cout, std::cerr);
#endif
        return runCurvature(curvature, std::cout, std::cerr);
    };
    int status = 1;
    try {
        status = runCommand();
    } catch (const std::bad_alloc&) {
        std::cerr << "velmora-cli: out of memory\n";
        return 1;
    }
    // A summary or CSV lost on a full disk or a closed pipe is a failure, not a quiet success.
    if (status == 0 && !finishOutput(std::cout, std::cerr))
        status = 1;
    return status;
}
