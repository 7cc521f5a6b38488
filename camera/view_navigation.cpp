/*
 * Translates mouse and resize events into changes of the trackball and cameras. A button press
 * records where the gesture starts, moves apply the change since the last position, and the
 * release clears the flag. All state belongs to the caller and is passed by reference.
 */
#include "camera/view_navigation.h"

#include <cmath>

namespace velmora {

using base_math::basevector;

void navigationLButtonDown(gl_trackball& trackball, int x, int y) {
    trackball.dragging = true;
    // The starting point must be set at the press, or the first drag would turn the model from
    // where the previous one ended.
    trackball.last_point = trackball.project(static_cast<float>(x), static_cast<float>(y));
}

void navigationLButtonUp(gl_trackball& trackball) {
    trackball.dragging = false;
}

void navigationRButtonDown(bool& panning, int& lastMouseX, int& lastMouseY, int x, int y) {
    panning = true;
    lastMouseX = x;
    lastMouseY = y;
}

void navigationRButtonUp(bool& panning) {
    panning = false;
}

void navigationMouseMove(gl_trackball& trackball, gl_camera& camera, bool panning, int& lastMouseX,
                         int& lastMouseY, int x, int y) {
    trackball.drag(static_cast<float>(x), static_cast<float>(y));
    if (!panning)
        return;
    // A zero height would make the pixel size infinite and the camera NaN for good.
    if (camera.viewport_height > 0) {
        const float dist = (camera.target - camera.eye).length();
        // World units per pixel at the target's depth. With a field of view of 90 degrees,
        // distance 5 and height 500 this is 1 * 10 / 500 = 0.02.
        const float scale =
            std::tan(camera.fov * 0.5f) * (2.f * dist) / static_cast<float>(camera.viewport_height);
        const basevector<float, 3> rv = camera.right();
        basevector<float, 3> f = camera.target - camera.eye;
        f.normalize();
        // Right cross forward gives the camera's own up direction, perpendicular to the view.
        const basevector<float, 3> cu = base_math::cross(rv, f);
        // The camera moves against the pointer: 10 pixels to the right at scale 0.02 shift it 0.2
        // to the left. Since y grows downwards, b needs no minus sign.
        const float a = -static_cast<float>(x - lastMouseX) * scale;
        const float b = static_cast<float>(y - lastMouseY) * scale;
        const basevector<float, 3> delta = cu * b + rv * a;
        // Eye and target get the same offset, which keeps viewing direction and distance
        // unchanged.
        camera.eye += delta;
        camera.target += delta;
    }
    // Also updated when the height is zero, so that the next move with a height does not jump.
    lastMouseX = x;
    lastMouseY = y;
}

void navigationMouseWheel(gl_camera& camera, int delta) {
    const basevector<float, 3> d = camera.target - camera.eye;
    basevector<float, 3> dir = d;
    dir.normalize();
    const float dist = d.length();
    // A delta of 120 at distance 10 moves the eye 120 * 0.01 = 1.2 closer, leaving 8.8; -120
    // leaves 11.2.
    const float step = dist * 0.001f;
    const float notch = static_cast<float>(delta);
    for (int i = 1; i <= 3; ++i)
        camera.eye[i] = notch * dir[i] * step + camera.eye[i];
}

void navigationResize(gl_trackball& trackball, gl_camera& camera, gl_camera* axesCamera, int width,
                      int height) {
    trackball.width = static_cast<float>(width);
    trackball.height = static_cast<float>(height);
    camera.viewport_width = width;
    camera.viewport_height = height;
    // Width / 0 is meaningless; nothing is drawn until the next non-zero size sets it.
    if (height != 0)
        camera.aspect = static_cast<float>(width) / static_cast<float>(height);
    if (axesCamera) {
        axesCamera->viewport_width = 150;
        axesCamera->viewport_height = 150;
        axesCamera->aspect = 1.f;
    }
}

}  // namespace velmora
