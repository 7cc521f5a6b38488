/*
 * Draws one model after another into a single offscreen context, with a scene that create sets up
 * once. For each picture, draw loads the model, runs the view commands, applies the scalar map,
 * fit, rotation and zoom, and reads the finished frame back. The view borrows the caller's model
 * and drops the pointer when the picture is done.
 */
#include "picture/picture_renderer.h"

#include "camera/view_navigation.h"
#include "render/draw_scene.h"
#include "render/scalar_color_map.h"
#include "render/setup_scene.h"
#include "text/menu_strip.h"
#include "view/view_commands.h"

namespace velmora {

std::unique_ptr<pictureRenderer> pictureRenderer::create(int width, int height, std::string* why,
                                                         bool* tooLarge) {
    std::unique_ptr<pictureRenderer> renderer(new pictureRenderer());
    renderer->context_ =
        offscreenContext::create(width, height, why, platform::kMenuStripHeight, tooLarge);
    if (!renderer->context_)
        return nullptr;
    meshViewState& view = renderer->view_;
    navigationResize(*view.scene->trackball, *view.scene->camera, view.scene->axes->camera.get(),
                     width, height);
    // Needs the context created above, because the scene's GL objects live in it.
    setupScene(view);
    if (!view.sceneReady) {
        *why = "the scene cannot be set up";
        return nullptr;
    }
    return renderer;
}

pictureRenderer::~pictureRenderer() {
    // Matters when an exception left draw before it could clear the borrowed pointer.
    view_.model = nullptr;
}

std::vector<std::uint8_t> pictureRenderer::draw(meshModel& model, const renderOptions& options,
                                                const std::function<void(const char*)>& step,
                                                std::vector<fittedMeshReport>* fits) {
    showModel(view_, &model);
    // Mesh Curvatures computes at the view's scale, as the viewer's does.
    view_.chosenScale = options.scale;
    for (const viewCommand command : viewCommandsFor(options)) {
        if (command == viewCommand::meshCurvatures && step)
            step("computing curvatures of");
        runViewCommand(view_, command);
        // Copied straight after the pass that fills them; when no curvature command runs, `fits`
        // keeps what the caller had in it.
        if (command == viewCommand::meshCurvatures && fits != nullptr)
            *fits = view_.fits;
    }
    // The curvatures exist by now, since viewCommandsFor adds meshCurvatures for every colour mode
    // but none.
    if (options.colors.mode == velmora::colorMode::scalar) {
        view_.scalarMap = options.colors.scalar;
        view_.showColorBar = options.colorBar;
        applyScalarMap(view_);
    }
    if (options.fit)
        fitModelView(view_);
    applyRotationAndZoom(view_, options);
    if (step)
        step("rendering");
    drawFrame(view_);
    std::vector<std::uint8_t> rgb = context_->readRgbTopDown();
    // The caller may destroy the model before the next picture.
    view_.model = nullptr;
    return rgb;
}

}  // namespace velmora
