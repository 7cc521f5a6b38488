/*
 * Looks the picked vertex up in the shown model, projects it to view pixels and draws two rings
 * there, a wide black one under a thin white one. The early returns all come before
 * beginPixelSpace, so GL state is touched only when both end calls follow.
 */
#include "render/pick_marker.h"

#include <GL/glew.h>

#include <cmath>

#include "camera/view_rays.h"
#include "render/pixel_space.h"

namespace velmora {

namespace {

void ring(double cx, double cy, double radius) {
    glBegin(GL_LINE_LOOP);
    for (int k = 0; k < 24; ++k) {
        const double a = 2.0 * 3.14159265358979 * k / 24.0;
        glVertex2d(cx + radius * std::cos(a), cy + radius * std::sin(a));
    }
    glEnd();
}

}  // namespace

void drawPickMarker(const meshDrawState& view) {
    if (!view.picked.valid || view.model == nullptr ||
        view.picked.mesh >= view.model->meshObjects.size())
        return;
    const auto& vertices = view.model->meshObjects[view.picked.mesh]->vertices;
    // The pick holds an id, not a pointer, so a vertex no longer in the mesh is simply not found.
    const auto found = vertices.find(view.picked.id);
    if (found == vertices.end())
        return;
    const gl_camera& camera = *view.scene->camera;
    double x = 0.0, y = 0.0;
    if (!projectModelPoint(camera, view.scene->trackball->orientation, found->second->position, x,
                           y))
        return;
    const double h = camera.viewport_height;
    const GLint program = beginPixelSpace(camera.viewport_width, camera.viewport_height);
    glLineWidth(3.f);
    glColor3f(0.f, 0.f, 0.f);
    // Pixel space counts y from the bottom, so the projected y is flipped: with h = 600, y = 100
    // is drawn at 500.
    ring(x, h - y, 6.0);
    glLineWidth(1.f);
    glColor3f(1.f, 1.f, 1.f);
    ring(x, h - y, 6.0);
    endPixelMatrices();
    endPixelSpace(program);
}

}  // namespace velmora
