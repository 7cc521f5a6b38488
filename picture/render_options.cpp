#include "picture/render_options.h"

using namespace velmora;

using base_math::basevector;

std::vector<viewCommand> viewCommandsFor(const renderOptions& options) {
    std::vector<viewCommand> commands;
    if (options.flip)
        commands.push_back(viewCommand::flipMesh);
    if (options.curvatures || options.colors.mode != colorMode::none || options.directions ||
        options.scale.fitted())
        commands.push_back(viewCommand::meshCurvatures);
    if (const auto map = classMapCommand(options.colors.mode))
        commands.push_back(*map);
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
