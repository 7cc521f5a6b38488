// Mouse and resize behaviour of the mesh view: the left button turns the model with the
// trackball, the right button pans the main camera, the wheel dollies its eye towards the
// target. Window coordinates in pixels, y growing downwards. The view's handlers forward
// here with their own state (trackball, cameras, panning, lastMouseX, lastMouseY).
#pragma once

#include "camera/gl_camera.h"
#include "camera/gl_trackball.h"

namespace velmora {

void navigationLButtonDown(gl_trackball& trackball, int x, int y);
void navigationLButtonUp(gl_trackball& trackball);
void navigationRButtonDown(bool& panning, int& lastMouseX, int& lastMouseY, int x, int y);
void navigationRButtonUp(bool& panning);

// Trackball drag (only while dragging), then, while panning, moves eye and target in the
// view plane so that the scene follows the pointer at the target's depth. A view without
// height has no pixel size: the pan position is tracked but the camera is not moved.
void navigationMouseMove(gl_trackball& trackball, gl_camera& camera, bool panning, int& lastMouseX,
                         int& lastMouseY, int x, int y);

// Moves the eye by delta / 1000 of its distance towards the target (+120 per notch away
// from the user); no lower limit, a delta of 1000 or more reaches or passes the target.
void navigationMouseWheel(gl_camera& camera, int delta);

// New view size: trackball and main viewport follow it; the axes camera (may be null)
// keeps its 150 x 150 corner. A zero-height view keeps the previous aspect ratio.
void navigationResize(gl_trackball& trackball, gl_camera& camera, gl_camera* axesCamera, int width,
                      int height);

}  // namespace velmora
