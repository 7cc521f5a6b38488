// velmora-cli: the geometry core without a display, for scripts and batch jobs.
#include <CLI/CLI.hpp>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <new>
#include <optional>
#include <utility>
#include <vector>

#include "camera/picture_view_checks.h"
#include "cli/curvature_command.h"
#include "cli/info_command.h"
#include "cli/pick_command.h"
#include "color/color_mode.h"
#include "color/scalar_map.h"
#include "export/output_stream.h"
#include "model_io/fit_report.h"
#include "model_io/terminal_text.h"
#ifdef VELMORA_CLI_RENDER
#include "cli/render_command.h"
#endif

using namespace velmora;

namespace {

// The options of a continuous map, as given on the command line.
struct scalarArguments {
    // Doubles as the switch for the continuous map: while it is empty, colorSettings returns
    // before reading the other members.
    std::string quantity;
    // Raw text, parsed in colorSettings. An empty string and "auto" are treated alike and leave
    // the range automatic.
    std::string range;
    // Kept apart from noSymmetric so that three cases can be told: forced on, forced off, or
    // neither, which keeps the default of the chosen quantity.
    bool symmetric = false;
    bool noSymmetric = false;
    bool includeBoundary = false;
};

// Shared by curvature and render; `what` opens the help text of --scalar. CLI11 stores references
// to the members of `a`, so `a` must stay at the same address until parsing is over. --scalar is
// registered first because needs() looks an option up by name and throws if it does not exist yet.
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
    // CLI11 makes an exclusion mutual, so colorSettings finds at most one of the two flags set.
    command
        ->add_flag("--no-symmetric", a.noSymmetric,
                   "Automatic range from the percentiles as they are (the default for the "
                   "curvedness)")
        ->needs("--scalar")
        ->excludes("--symmetric");
    // Unlike the flags above it does not need --scalar: checkCurvature also copies it into the
    // curvature options, with or without a quantity.
    command->add_flag("--include-boundary", a.includeBoundary,
                      "Boundary vertices take part in the range and are coloured (by default "
                      "they are left out and drawn grey)");
}

// The colours of --map (a name CLI11 has checked) or of the continuous map, or the one line
// that says what is wrong.
std::string colorSettings(const std::string& map, const scalarArguments& a,
                          velmora::colorChoice& out) {
    // Without --map the name is empty, matches no class map, and out.mode keeps the value it came
    // with.
    if (const auto mode = velmora::classMapNamed(map))
        out.mode = *mode;
    // No quantity means the class map or the default mode stands; `out` is otherwise left alone.
    if (a.quantity.empty())
        return "";
    // The optional is dereferenced unchecked. This relies on the IsMember list in addScalarOptions
    // having filtered the text, so a name added there must also be known to quantityFromName.
    velmora::scalarMapSettings s =
        velmora::defaultScalarMapSettings(*velmora::quantityFromName(a.quantity));
    // These two tests only override the default of the quantity; with neither flag given,
    // s.symmetric stays as defaultScalarMapSettings set it.
    if (a.symmetric)
        s.symmetric = true;
    if (a.noSymmetric)
        s.symmetric = false;
    s.includeBoundary = a.includeBoundary;
    // Only an explicit LO,HI gets in here; an absent --range and "auto" keep the automatic range.
    if (!a.range.empty() && a.range != "auto") {
        double lo = 0.0, hi = 0.0;
        char comma = 0, extra = 0;
        // The fourth conversion catches trailing text: "-1,2" converts three items and passes,
        // "-1,2x" converts four and "-1" only one, so both are refused. The finiteness tests are
        // needed because %lf also reads "inf" and "nan". "2,2" fails because LO must be strictly
        // below HI.
        if (std::sscanf(a.range.c_str(), "%lf%c%lf%c", &lo, &comma, &hi, &extra) != 3 ||
            comma != ',' || !std::isfinite(lo) || !std::isfinite(hi) || !(lo < hi))
            return "--range needs LO,HI with finite LO < HI, or auto, not \"" + a.range + "\"";
        s.autoRange = false;
        s.manualRange = {lo, hi};
    }
    // Replaces mode and settings together, and only after the range has passed, so a refused range
    // never leaves `out` with a half-made continuous map.
    out = {velmora::colorMode::scalar, s};
    return "";
}

const char* const kWeldHelp = "Merge vertices at the same position while loading (STL always is)";
// Appended to the help of output options, hence the leading semicolon.
const char* const kStemHelp = "; with several FILEs, {stem} in OUT stands for each file's name";
const char* const kRadiusHelp =
    "Curvature fitted over the vertices within radius R of each vertex: R in model units "
    "(0.25), mean edge lengths (3e), percent of the bounding-box diagonal (1%), or auto "
    "(radius and fit chosen from the mesh's noise); one-ring (the default) keeps the one-ring "
    "estimates";

// A mistake in the command line: `line` (already printable) on standard error, and the
// parser's status for it.
int refuse(const std::string& line) {
    std::cerr << "velmora-cli: " << line << "\nRun with --help for more information.\n";
    // The value is not zero, so callers can write `if (const int status = ...)` and pass a refusal
    // straight up to main.
    return static_cast<int>(CLI::ExitCodes::ValidationError);
}

// An empty path given to an output option would read as an output not asked for: the status
// that refuses it, or 0.
int refuseEmptyOutput(const CLI::App* command, const char* name, const std::string& path) {
    // The count tells an option that was not given from one given as an empty string: both leave
    // `path` empty, but only the second is refused. `name` must be registered on `command`, as
    // get_option throws otherwise.
    if (command->get_option(name)->count() == 0 || !path.empty())
        return 0;
    return refuse(std::string(name) +
                  " needs a file name, or - for standard output; the path given is empty");
}

// An absent --radius keeps the default scale; anything given must parse.
int readRadius(const CLI::App* command, const std::string& text, velmora::curvatureScale& scale) {
    if (command->count("--radius") == 0)
        return 0;
    // `scale` is written only after the text has parsed, so a refusal leaves it as it was.
    const auto parsed = velmora::parseCurvatureScale(text);
    if (!parsed)
        return refuse(radiusMistake(text));
    scale = *parsed;
    return 0;
}

// Each subcommand: its arguments as parsed, `add...` registering its options and `check...`
// turning them into the command's options (0, or the status of the refusal).

struct infoArguments {
    // Set by addInfo. After parsing, main converts the pointed-to command to bool, which CLI11
    // makes true only for a subcommand that was given.
    CLI::App* command = nullptr;
    std::string path;
    bool weld = false;
};

void addInfo(CLI::App& app, infoArguments& a) {
    a.command = app.add_subcommand("info", "Counts, bounding box and what the reader skipped");
    a.command->add_option("FILE", a.path, "Model file (.obj, .nurbs, .ply, .stl or .off)")
        ->required();
    a.command->add_flag("--weld", a.weld, kWeldHelp);
}

int runInfoCommand(const infoArguments& a) {
    return runInfo(a.path, std::cout, std::cerr, a.weld);
}

// Options that need no conversion are bound straight into `options`. The map, scalar and radius
// members hold text or flags that checkCurvature turns into options.colors and options.scale once
// parsing is done.
struct curvatureArguments {
    CLI::App* command = nullptr;
    curvatureOptions options;
    std::string map;
    scalarArguments scalar;
    std::string radius;
};

// The order of registration matters: needs() and excludes() find options by name, so --ply comes
// before --map, and --csv and --ply before --stats.
void addCurvature(CLI::App& app, curvatureArguments& a) {
    CLI::App* curv =
        app.add_subcommand("curvature", "Per-vertex curvature as CSV, PLY or a summary");
    a.command = curv;
    curv->add_option("FILE", a.options.paths,
                     "Model files (.obj, .nurbs, .ply, .stl or .off), each in turn")
        ->required();
    curv->add_flag("--weld", a.options.weld, kWeldHelp);
    curv->add_option(
            "--csv", a.options.csv,
            std::string("Write one CSV row per vertex to OUT ('-' for stdout)") + kStemHelp)
        ->type_name("OUT");
    curv->add_option("--ply", a.options.ply,
                     std::string("Write the triangle mesh with K, H, k1, k2 per vertex as binary "
                                 "PLY to OUT ('-' for stdout)") +
                         kStemHelp)
        ->type_name("OUT");
    curv->add_flag("--flip", a.options.flip, "Reverse every face before computing");
    curv->add_option("--map", a.map, "Colour the PLY vertices by this curvature map")
        ->check(CLI::IsMember(velmora::classMapNames()))
        ->needs("--ply");
    addScalarOptions(curv, a.scalar, "Colour the PLY vertices");
    // These two rules are added here and not in addScalarOptions because render shares that
    // function and has no --ply. With --map excluded, one run has either a class map or a
    // continuous map.
    curv->get_option("--scalar")->needs("--ply")->excludes("--map");
    curv->add_flag("--stats", a.options.stats,
                   "Per mesh and quantity: min, p2, median, p98, max and the count of values "
                   "that are not finite")
        ->excludes("--csv")
        ->excludes("--ply");
    curv->add_option("--radius", a.radius, kRadiusHelp)->type_name("R");
}

// Runs after parsing and before runCurvature, which gets only a.options. The first mistake ends
// the check, so one line is printed even when several options are wrong.
int checkCurvature(curvatureArguments& a) {
    if (const int status = refuseEmptyOutput(a.command, "--csv", a.options.csv))
        return status;
    if (const int status = refuseEmptyOutput(a.command, "--ply", a.options.ply))
        return status;
    if (const int status = readRadius(a.command, a.radius, a.options.scale))
        return status;
    if (const std::string mistake = colorSettings(a.map, a.scalar, a.options.colors);
        !mistake.empty())
        return refuse(printable(mistake));
    // Copied separately because colorSettings stores the flag only when a quantity was given.
    a.options.includeBoundary = a.scalar.includeBoundary;
    return 0;
}

#ifdef VELMORA_CLI_RENDER
// Same split as in curvatureArguments: `options` is filled partly by the parser and partly by
// checkRender from the text members.
struct renderArguments {
    CLI::App* command = nullptr;
    renderOptions options;
    std::string map, rotation, zoom, size, radius;
    scalarArguments scalar;
};

// `o` refers into `a`, so the parser writes the flags directly into the options that runRender
// later receives.
void addRender(CLI::App& app, renderArguments& a) {
    renderOptions& o = a.options;
    CLI::App* rend = app.add_subcommand(
        "render", "Draw what the viewer shows after the given commands into PNG files, offscreen");
    a.command = rend;
    rend->add_option("FILE", o.paths,
                     "Model files (.obj, .nurbs, .ply, .stl or .off), each in turn")
        ->required();
    rend->add_flag("--weld", o.weld, kWeldHelp);
    rend->add_option("--png", o.png,
                     std::string("Write the picture to OUT ('-' for stdout)") + kStemHelp)
        ->type_name("OUT")
        ->required();
    rend->add_flag("--flip", o.flip, "Flip Mesh first");
    rend->add_flag("--curvatures", o.curvatures,
                   "Mesh Curvatures (implied by --map and --directions)");
    rend->add_option("--map", a.map, "Curvature colour map")
        ->check(CLI::IsMember(velmora::classMapNames()));
    addScalarOptions(rend, a.scalar, "Colour the model");
    // Only the exclusion is needed here. The picture itself is the required output, so there is no
    // --ply for the quantity to depend on.
    rend->get_option("--scalar")->excludes("--map");
    rend->add_flag("--colorbar", o.colorBar, "Draw the colour bar of --scalar")->needs("--scalar");
    rend->add_option("--radius", a.radius, kRadiusHelp)->type_name("R");
    rend->add_flag("--wireframe", o.wireframe, "View > Mesh: black edges over the model");
    rend->add_flag("--face-normals", o.faceNormals, "Face normals (blue)");
    rend->add_flag("--vertex-normals", o.vertexNormals, "Vertex normals (red)");
    rend->add_flag("--directions", o.directions,
                   "Principal Curvatures: k1 (red) and k2 (green) directions");
    rend->add_option("--rotate", a.rotation,
                     "Trackball rotations in degrees about the world x, y and z axes, in that "
                     "order")
        ->type_name("RX,RY,RZ");
    rend->add_flag("--fit", o.fit,
                   "Fit Model: the model's bounding sphere fills 80 % of the picture's smaller "
                   "side (before --rotate and --zoom)");
    rend->add_option("--zoom", a.zoom,
                     "Distance factor from 0.01 to 100: the eye moves to 1/F of its distance "
                     "from the target (2 = twice as close)")
        ->type_name("F");
    rend->add_option("--size", a.size,
                     "Picture size in pixels, each side from 1 to " +
                         std::to_string(kMaxPictureSide) + " (default 800x600)")
        ->type_name("WxH");
}

// Converts the rotation, zoom and size texts first, then the radius, then the colours, stopping at
// the first mistake. runRender relies on this having succeeded, since it never sees the texts.
int checkRender(renderArguments& a) {
    if (const int status = refuseEmptyOutput(a.command, "--png", a.options.png))
        return status;
    if (const std::string mistake = checkPictureView(a.rotation, a.zoom, a.size, a.options);
        !mistake.empty())
        return refuse(printable(mistake));
    if (const int status = readRadius(a.command, a.radius, a.options.scale))
        return status;
    if (const std::string mistake = colorSettings(a.map, a.scalar, a.options.colors);
        !mistake.empty())
        return refuse(printable(mistake));
    return 0;
}

#endif

// `at` and the other texts are converted by checkPick; the flags and the path go directly into
// `options`.
struct pickArguments {
    CLI::App* command = nullptr;
    pickOptions options;
    std::string at, rotation, zoom, size, radius;
};

// The view options repeat those of render, so that the same values address the same picture; --at
// is the only one of its own.
void addPick(CLI::App& app, pickArguments& a) {
    pickView& view = a.options.view;
    CLI::App* pck = app.add_subcommand(
        "pick", "Print the vertex under a pixel of the picture render would draw, as CSV");
    a.command = pck;
    pck->add_option("FILE", a.options.path, "Model file (.obj, .nurbs, .ply, .stl or .off)")
        ->required();
    pck->add_option("--at", a.at, "The pixel, from the picture's top-left corner")
        ->type_name("X,Y")
        ->required();
    pck->add_flag("--weld", a.options.weld, kWeldHelp);
    pck->add_flag("--flip", view.flip, "Flip Mesh first");
    pck->add_flag("--fit", view.fit, "As for render");
    pck->add_option("--rotate", a.rotation, "As for render")->type_name("RX,RY,RZ");
    pck->add_option("--zoom", a.zoom, "As for render")->type_name("F");
    pck->add_option("--size", a.size,
                    "Picture size in pixels, each side from 1 to " +
                        std::to_string(kMaxPictureSide) + " (default 800x600), as for render")
        ->type_name("WxH");
    pck->add_option("--radius", a.radius, "As for curvature")->type_name("R");
}

// The view is checked before --at, and a mistake in the view hides one in the pixel. Only the form
// X,Y is tested here; whether the pixel lies inside the picture is decided in runPick, which
// compares it with the view's width and height.
int checkPick(pickArguments& a) {
    pickOptions& o = a.options;
    std::string mistake = checkPictureView(a.rotation, a.zoom, a.size, o.view);
    if (mistake.empty() && !parseIntegerPair(a.at, ',', o.x, o.y))
        mistake = "--at needs a pixel X,Y, e.g. 400,300, not \"" + a.at + "\"";
    if (!mistake.empty())
        return refuse(printable(mistake));
    return readRadius(a.command, a.radius, o.view.scale);
}

// The parser would only say that a subcommand is required: the status of the refusal of an
// unknown command name, or 0.
int refuseUnknownCommand(CLI::App& app, int argc, char** argv) {
    // No argument at all, or a leading option such as --help, is left to the parser. An empty
    // first argument goes on and is reported as an unknown command.
    if (argc <= 1 || argv[1][0] == '-')
        return 0;
    std::string names;
    bool known = false;
    // With an empty filter CLI11 returns all registered subcommands, not just the parsed ones. The
    // add... functions must therefore have run before this, or valid names would be refused.
    for (const CLI::App* command : app.get_subcommands({})) {
        names += (names.empty() ? "" : ", ") + command->get_name();
        known = known || command->get_name() == argv[1];
    }
    if (known)
        return 0;
    std::cerr << "velmora-cli: unknown command \"" << printable(argv[1]) << "\"; the commands are "
              << names << "\nRun with --help for more information.\n";
    return static_cast<int>(CLI::ExitCodes::ExtrasError);
}

}  // namespace

// Registers the subcommands, parses, checks the arguments of the one that was given, runs it and
// returns its status. The argument structs are locals of main because the parser writes into them
// by reference and the `run` closures read them afterwards.
int main(int argc, char** argv) {
    CLI::App app{
        "Velmora command-line companion: load mesh models, compute their curvature, "
        "export them and draw the viewer's pictures without a display",
        "velmora-cli"};
    app.require_subcommand(1);
    // Joined at compile time, so VELMORA_VERSION must expand to a string literal.
    app.set_version_flag("--version", "velmora-cli " VELMORA_VERSION);
    infoArguments info;
    addInfo(app, info);
    curvatureArguments curvature;
    addCurvature(app, curvature);
#ifdef VELMORA_CLI_RENDER
    renderArguments render;
    addRender(app, render);
#endif
    pickArguments pick;
    addPick(app, pick);
    // Has to come before parsing, which would otherwise fail first with its own, less exact
    // message.
    if (const int status = refuseUnknownCommand(app, argc, argv))
        return status;
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // Also the way out for --help and --version: CLI11 throws for them too, and exit() prints
        // the text and returns 0.
        return app.exit(e);
    }
    // Exactly one subcommand was given: its arguments are checked, then it runs.
    std::function<int()> run = [&] {
        // The default is curvature; the branches below replace it for the other commands.
        // Capturing by reference lets the closure see the options as the check functions leave
        // them.
        return runCurvature(curvature.options, std::cout, std::cerr);
    };
    int refused = 0;
    // The chain is laid out so that it stays one valid if/else with or without the render branch.
    // A branch whose texts need converting also stores the status of its check in `refused`.
    if (*info.command)
        run = [&] { return runInfoCommand(info); };
    else if (*curvature.command)
        refused = checkCurvature(curvature);
#ifdef VELMORA_CLI_RENDER
    else if (*render.command) {
        refused = checkRender(render);
        run = [&] { return runRender(render.options, std::cerr); };
    }
#endif
    else if (*pick.command) {
        refused = checkPick(pick);
        run = [&] { return runPick(pick.options, std::cout, std::cerr); };
    }
    // A refusal has already printed its line, so the command must not start.
    if (refused != 0)
        return refused;
    // Lets std::cout buffer on its own, which speeds up large CSV output. It belongs before the
    // first output of the command, since the effect of a later call is implementation-defined.
    // From here on std::cout and stdout no longer keep a common order.
    std::ios::sync_with_stdio(false);
    int status = 1;
    try {
        // Running out of memory on a large model ends in one line and status 1 instead of an
        // uncaught exception.
        status = run();
    } catch (const std::bad_alloc&) {
        std::cerr << "velmora-cli: out of memory\n";
        return 1;
    }
    // A summary or CSV lost on a full disk or a closed pipe is a failure, not a quiet success.
    if (status == 0 && !finishOutput(std::cout, std::cerr))
        status = 1;
    return status;
}
