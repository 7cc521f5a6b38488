#include "cli/render_command.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <utility>

#include "cli/batch_files.h"
#include "cli/fit_report.h"
#include "cli/model_opening.h"
#include "cli/picture_renderer.h"
#include "cli/png_file.h"
#include "cli/terminal_text.h"

using namespace velmora;

using base_math::basevector;

std::vector<viewCommand> viewCommandsFor(const renderOptions& options) {
    std::vector<viewCommand> commands;
    if (options.flip)
        commands.push_back(viewCommand::flipMesh);
    if (options.curvatures || options.mapKind != 0 || options.directions || options.scalar ||
        options.scale.fitted())
        commands.push_back(viewCommand::meshCurvatures);
    const viewCommand maps[] = {viewCommand::gaussMap, viewCommand::meanMap, viewCommand::k1k2Map};
    if (options.mapKind >= 1 && options.mapKind <= 3)
        commands.push_back(maps[options.mapKind - 1]);
    if (options.wireframe)
        commands.push_back(viewCommand::viewMesh);
    if (options.faceNormals)
        commands.push_back(viewCommand::faceNormals);
    if (options.vertexNormals)
        commands.push_back(viewCommand::vertexNormals);
    if (options.directions)
        commands.push_back(viewCommand::principalCurvatures);
    return commands;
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
    std::vector<std::string> mistakes =
        checkStandardOutput({{"--png", options.png, false}}, options.paths.size());
    for (std::string& mistake : checkOutputPaths({options.png}, options.paths))
        mistakes.push_back(std::move(mistake));
    for (const std::string& mistake : mistakes)
        err << "velmora-cli: " << printable(mistake) << "\n";
    if (!mistakes.empty())
        return 1;
    std::string why;
    bool tooLarge = false;
    const std::unique_ptr<pictureRenderer> renderer =
        pictureRenderer::create(options.width, options.height, &why, &tooLarge);
    if (!renderer && tooLarge) {
        err << "velmora-cli: --size: " << why << "\n";
        return 1;
    }
    if (!renderer) {
        err << "velmora-cli: no OpenGL available for rendering: " << why << "\n";
        return 1;
    }
    int status = 0;
    progressLine progress;
    for (const std::string& path : options.paths) {
        progress.step("reading", path);
        openedModel opened = openModel(path, true, options.weld);
        if (!opened.error.empty()) {
            progress.clear();
            err << "velmora-cli: " << printable(opened.error) << "\n";
            status = 1;
            continue;
        }
        std::vector<fittedMeshReport> fits;
        const std::vector<std::uint8_t> rgb = renderer->draw(
            *opened.model, options, [&](const char* what) { progress.step(what, path); }, &fits);
        progress.clear();
        reportFits(path, fits, err);
        std::string out, written;
        if (options.png == "-") {
            out = "standard output";
            written = writePngStream(stdout, renderer->width(), renderer->height(), rgb);
        } else {
            out = outputPathFor(options.png, path);
            written = prepareOutputFile(out);
            if (written.empty())
                written = writePngFile(out, renderer->width(), renderer->height(), rgb);
        }
        progress.clear();
        if (!written.empty()) {
            err << "velmora-cli: " << printable(out + ": " + written) << "\n";
            status = 1;
        }
    }
    return status;
}
