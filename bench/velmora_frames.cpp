// velmora_frames FILE [--frames N] [--width W] [--height H] [--as-loaded]: the viewer's frame
// rate and the cost of its View commands on one model, drawn offscreen (EGL surfaceless,
// Mesa's llvmpipe here) with the viewer's own scene code. Default 60 frames at 800 x 600.
//
// The camera is moved so that the model fills most of the view (the viewer's start position
// looks from 50 units away, where a model of unit size covers a few pixels and the frame rate
// says little); --as-loaded keeps the start position. Each frame turns the trackball by one
// degree and ends with glFinish, so the time is that of a finished picture. Prints one line of
// key=value pairs; *_s are seconds, fps are frames per second:
//   load_s, curvature_s (Mesh Curvatures), primitives_s (the shaded primitives built and
//   uploaded), fps_plain, map_on_s (Gauss map switched on, including its first frame),
//   fps_map, map_switch_s (Mean map instead), overlay_on_s (principal directions on with the
//   map, including the first frame), fps_map_overlay, wireframe_on_s, fps_map_wireframe,
//   radius_3e_s and radius_5e_s (the Analysis panel's radius slider moved to 3 and then 5 mean
//   edge lengths: the fit, the maps and lines made again, and the first frame).
#include <GL/glew.h>

#include <CLI/CLI.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "camera/view_navigation.h"
#include "io/model_loader.h"
#include "mesh/curvature.h"
#include "mesh/model_geometry.h"
#include "render/color_map.h"
#include "render/direction_overlays.h"
#include "render/draw_scene.h"
#include "render/mesh_primitives.h"
#include "render/offscreen_context.h"
#include "render/setup_scene.h"
#include "view/curvature_scale_view.h"
#include "view/mesh_view_state.h"

using namespace velmora;

using base_math::basevector;
using clock_type = std::chrono::steady_clock;

namespace {

double secondsSince(clock_type::time_point start) {
    return std::chrono::duration<double>(clock_type::now() - start).count();
}

void finishedFrame(meshViewState& view) {
    const base_math::quaternion<float> turn = base_math::quaternion<float>::from_axis_angle(
        basevector<float, 3>(0.f, 1.f, 0.f), 3.14159265358979f / 180.f);
    view.scene->trackball->orientation = turn * view.scene->trackball->orientation;
    view.scene->trackball->orientation.normalize();
    drawFrame(view);
    glFinish();
}

double framesPerSecond(meshViewState& view, int frames) {
    const auto start = clock_type::now();
    for (int i = 0; i < frames; ++i)
        finishedFrame(view);
    return frames / secondsSince(start);
}

// Seconds for `command` and the first frame that shows its result.
template <typename Command>
double commandWithFrame(meshViewState& view, Command command) {
    const auto start = clock_type::now();
    command();
    finishedFrame(view);
    return secondsSince(start);
}

void fitCamera(meshViewState& view, const meshModel& model) {
    double radius = 0.0;
    for (const auto& mesh : model.meshObjects) {
        const auto box = boundingBox(*mesh);
        for (int corner = 0; corner < 2; ++corner) {
            double squared = 0.0;
            for (std::size_t axis = 0; axis < 3; ++axis)
                squared += box(static_cast<std::size_t>(corner), axis) *
                           box(static_cast<std::size_t>(corner), axis);
            radius = std::max(radius, std::sqrt(squared));
        }
    }
    if (radius > 0.0)
        view.scene->camera->eye = basevector<float, 3>(0.f, 0.f, static_cast<float>(4.0 * radius));
}

struct frameOptions {
    std::string path;
    int frames = 60;
    int width = 800;
    int height = 600;
    bool asLoaded = false;
};

// The frame rate without and with each View command, printed on one line; the exit status.
int measureFrames(const frameOptions& options, std::unique_ptr<meshModel>& model, double load) {
    const int frames = options.frames;
    // The scene's GL objects go before the context.
    meshViewState view;
    navigationResize(*view.scene->trackball, *view.scene->camera, view.scene->axes->camera.get(),
                     options.width, options.height);
    setupScene(view);
    if (!view.sceneReady) {
        std::fprintf(stderr, "velmora_frames: the scene cannot be set up\n");
        return 1;
    }
    // What Load model does once the file is read.
    view.model = model.get();
    view.clearViewFlags();
    if (!options.asLoaded)
        fitCamera(view, *model);
    auto start = clock_type::now();
    buildMeshPrimitives(view);
    glFinish();
    const double primitives = secondsSince(start);
    finishedFrame(view);  // the first frame pays for shader and driver set-up
    const double plain = framesPerSecond(view, frames);

    start = clock_type::now();
    computeModelCurvatures(*model);
    const double curvature = secondsSince(start);
    const double mapOn =
        commandWithFrame(view, [&] { toggleColorMap(view, velmora::colorMode::gauss); });
    const double withMap = framesPerSecond(view, frames);
    const double mapSwitch =
        commandWithFrame(view, [&] { toggleColorMap(view, velmora::colorMode::mean); });
    const double overlayOn = commandWithFrame(view, [&] {
        if (buildDirectionOverlays(view))
            view.showPrincipalDirections = true;
    });
    const double withOverlay = framesPerSecond(view, frames);
    const double wireframeOn = commandWithFrame(view, [&] {
        view.showPrincipalDirections = false;
        view.showMesh = true;
    });
    const double withWireframe = framesPerSecond(view, frames);
    // The Analysis panel's radius slider moved to 3 e, then to 5 e: what the viewer does on
    // each move (the one-ring pass and the fit, off the GUI thread there, then the maps and
    // lines made again) and the first frame that shows it.
    const auto moveSlider = [&](double edges) {
        return commandWithFrame(view, [&] {
            const curvatureScale scale{curvatureScale::kind::edgeLengths, edges};
            showCurvatureScale(view, scale, computeCurvaturesAtScale(*model, scale));
        });
    };
    const double slider3e = moveSlider(3.0);
    const double slider5e = moveSlider(5.0);
    int status = 0;
    if (!view.showMeanMap()) {
        std::fprintf(stderr, "velmora_frames: the colour map did not go on\n");
        status = 1;
    }

    std::size_t faces = 0;
    for (const auto& mesh : model->meshObjects)
        faces += mesh->faces.size();
    std::printf(
        "faces=%zu width=%d height=%d frames=%d load_s=%.4f curvature_s=%.4f "
        "primitives_s=%.4f fps_plain=%.2f map_on_s=%.4f fps_map=%.2f map_switch_s=%.4f "
        "overlay_on_s=%.4f fps_map_overlay=%.2f wireframe_on_s=%.4f fps_map_wireframe=%.2f "
        "radius_3e_s=%.4f radius_5e_s=%.4f\n",
        faces, options.width, options.height, frames, load, curvature, primitives, plain, mapOn,
        withMap, mapSwitch, overlayOn, withOverlay, wireframeOn, withWireframe, slider3e, slider5e);
    view.model = nullptr;
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"The viewer's frame rate and the cost of its View commands, offscreen",
                 "velmora_frames"};
    frameOptions options;
    app.add_option("FILE", options.path, "Model file (.obj or .nurbs)")->required();
    app.add_option("--frames", options.frames, "Frames per measurement")
        ->capture_default_str()
        ->check(CLI::PositiveNumber);
    app.add_option("--width", options.width, "View width in pixels")
        ->capture_default_str()
        ->check(CLI::PositiveNumber);
    app.add_option("--height", options.height, "View height in pixels")
        ->capture_default_str()
        ->check(CLI::PositiveNumber);
    app.add_flag("--as-loaded", options.asLoaded, "Keep the viewer's start position of the camera");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return app.exit(e) == 0 ? 0 : 2;
    }
    std::string why;
    const std::unique_ptr<offscreenContext> context =
        offscreenContext::create(options.width, options.height, &why);
    if (!context) {
        std::fprintf(stderr, "velmora_frames: no OpenGL: %s\n", why.c_str());
        return 1;
    }
    const auto start = clock_type::now();
    std::unique_ptr<meshModel> model = loadModel(options.path);
    const double load = secondsSince(start);
    if (model == nullptr || model->sourcePath.empty()) {
        std::fprintf(stderr, "velmora_frames: cannot load %s\n", options.path.c_str());
        return 1;
    }
    return measureFrames(options, model, load);
}
