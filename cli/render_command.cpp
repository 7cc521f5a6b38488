#include "cli/render_command.h"

#include <cmath>
#include <memory>

#include "cli/batch_files.h"
#include "cli/model_opening.h"
#include "cli/png_file.h"
#include "mesh/curvature.h"
#include "mesh/model_geometry.h"
#include "render/color_map.h"
#include "render/direction_overlays.h"
#include "render/draw_scene.h"
#include "render/face_normal_overlays.h"
#include "render/mesh_primitives.h"
#include "render/offscreen_context.h"
#include "render/setup_scene.h"
#include "render/vertex_normal_overlays.h"
#include "render/view_navigation.h"

using base_math::basevector;

namespace {

void forgetLines(meshScene& scene) {
    scene.faceNormalsBuilt = scene.vertexNormalsBuilt = scene.directionsBuilt = false;
}

// Load model with the file already read: what the viewer does once its loader returns.
void showModel(meshViewState& view, meshModel* model) {
    meshScene& scene = *view.scene;
    view.model = model;
    scene.camera->eye = basevector<float, 3>(0.f, 0.f, 50.f);
    scene.camera->target = basevector<float, 3>(0.f, 0.f, 0.f);
    scene.camera->up = basevector<float, 3>(0.f, 1.f, 0.f);
    scene.trackball->orientation = base_math::quaternion<float>();
    scene.k1Directions.clear();
    scene.k2Directions.clear();
    view.clearViewFlags();
    forgetLines(scene);
    buildMeshPrimitives(view);
}

}  // namespace

void applyViewCommands(meshViewState& view, const renderOptions& options) {
    if (!view.sceneReady || view.model == nullptr)
        return;
    meshModel& model = *view.model;
    // Each step is the viewer's menu command of the same name.
    if (options.flip) {
        for (const auto& mesh : model.meshObjects)
            flipFaces(*mesh);
        model.curvaturesComputed = false;
        view.clearViewFlags();
        forgetLines(*view.scene);
        buildMeshPrimitives(view);
    }
    if (options.curvatures || options.mapKind != 0 || options.directions) {
        computeModelCurvatures(model);
        view.clearViewFlags();
        forgetLines(*view.scene);
    }
    if (options.mapKind != 0)
        toggleColorMap(view, options.mapKind);
    if (options.wireframe)
        view.showMesh = !view.showMesh;
    if (options.faceNormals) {
        buildFaceNormalOverlays(view);
        view.showFaceNormals = !view.showFaceNormals;
    }
    if (options.vertexNormals && buildVertexNormalOverlays(view))
        view.showVertexNormals = !view.showVertexNormals;
    if (options.directions && buildDirectionOverlays(view))
        view.showPrincipalDirections = !view.showPrincipalDirections;
}

void applyRotationAndZoom(meshViewState& view, const renderOptions& options) {
    gl_trackball& trackball = *view.scene->trackball;
    const basevector<float, 3> axes[3] = {{1.f, 0.f, 0.f}, {0.f, 1.f, 0.f}, {0.f, 0.f, 1.f}};
    for (int k = 0; k < 3; ++k) {
        const float degrees = options.rotationDegrees[static_cast<std::size_t>(k)];
        if (degrees == 0.f)
            continue;
        // Composed as a trackball drag composes its arcs.
        const float radians = degrees * 3.14159265358979f / 180.f;
        trackball.orientation =
            base_math::quaternion<float>::from_axis_angle(axes[k], radians) * trackball.orientation;
        trackball.orientation.normalize();
    }
    if (options.zoom != 1.f) {
        gl_camera& camera = *view.scene->camera;
        const basevector<float, 3> offset = camera.eye - camera.target;
        camera.eye = camera.target + offset * (1.f / options.zoom);
    }
}

int runRender(const renderOptions& options, std::ostream& err) {
    const std::string badPattern = checkOutputPattern(options.png, options.paths.size());
    if (!badPattern.empty()) {
        err << "velmora-cli: " << badPattern << "\n";
        return 1;
    }
    std::string why;
    const std::unique_ptr<offscreenContext> context =
        offscreenContext::create(options.width, options.height, &why);
    if (!context) {
        err << "velmora-cli: no OpenGL available for rendering: " << why << "\n";
        return 1;
    }
    int status = 0;
    {
        // The scene's GL objects go before the context.
        meshViewState view;
        std::unique_ptr<meshModel> model;
        navigationResize(*view.scene->trackball, *view.scene->camera,
                         view.scene->axes->camera.get(), options.width, options.height);
        setupScene(view);
        if (!view.sceneReady) {
            err << "velmora-cli: no OpenGL available for rendering: the scene cannot be set up\n";
            return 1;
        }
        progressLine progress;
        for (const std::string& path : options.paths) {
            view.model = nullptr;
            model.reset();
            progress.step("reading", path);
            openedModel opened = openModel(path);
            if (!opened.error.empty()) {
                progress.clear();
                err << "velmora-cli: " << opened.error << "\n";
                status = 1;
                continue;
            }
            model = std::move(opened.model);
            showModel(view, model.get());
            if (options.curvatures || options.mapKind != 0 || options.directions)
                progress.step("computing curvatures of", path);
            applyViewCommands(view, options);
            applyRotationAndZoom(view, options);
            progress.step("rendering", path);
            drawFrame(view);
            const std::string out = outputPathFor(options.png, path);
            const std::string written =
                writePngFile(out, context->width(), context->height(), context->readRgbTopDown());
            progress.clear();
            if (!written.empty()) {
                err << "velmora-cli: " << out << ": " << written << "\n";
                status = 1;
            }
        }
        view.model = nullptr;
    }
    return status;
}
