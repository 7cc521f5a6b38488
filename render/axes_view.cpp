/*
 * Renders the glyph through a camera separate from the model's, so zooming the model leaves it
 * alone. The caller must store the rotation in orientation before drawAxes, which copies it into
 * the glyph.
 */
#include "render/axes_view.h"

namespace velmora {

using base_math::basevector;

axesView::axesView() : camera(std::make_unique<gl_camera>(basevector<float, 3>(0.f, 0.f, 30.f))) {
    orientation.identity();
}

void axesView::drawAxes() {
    glViewport(camera->viewport_x, camera->viewport_y, camera->viewport_width,
               camera->viewport_height);
    if (!program)
        return;
    program->use();
    if (light)
        light->apply(*program);
    program->set_uniform("camera", camera->view_projection());
    if (glyph) {
        glyph->base_matrix = orientation;
        glyph->draw(*program);
    }
    program->restore();
}

}  // namespace velmora
