/*
 * Turns render options into the viewer's own commands, with flip and curvatures ahead of the maps
 * and overlays drawn from them.
 */
#include "picture/render_options.h"

namespace velmora {

std::vector<viewCommand> viewCommandsFor(const renderOptions& options) {
    std::vector<viewCommand> commands;
    if (options.flip)
        commands.push_back(viewCommand::flipMesh);
    // Colours and directions display curvatures, and a fitted scale acts through this pass, so
    // each requests it: `directions` alone yields meshCurvatures, then principalCurvatures.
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

// Forwards to the overload taking a trackball and camera.
void applyRotationAndZoom(meshViewState& view, const renderOptions& options) {
    applyRotationAndZoom(*view.scene->trackball, *view.scene->camera, options);
}

}  // namespace velmora
