/*
 * Feeds resizes and mouse events to the mesh view's navigation functions without a window, and
 * checks the trackball and cameras they change. The fixture has already gone through one 800 x 600
 * resize, so sizes and aspect are set before the first event. A button press records a start point
 * and a mode, moves act on that record, and the release ends the mode. The left button's state
 * lives in the trackball, the right button's in variables the caller keeps and passes in.
 */
#include "camera/view_navigation.h"

#include <gtest/gtest.h>

#include <cmath>

namespace velmora {

using base_math::basevector;

namespace {

// The state a mesh view keeps for navigation, sized 800 x 600.
struct ViewNavigation : testing::Test {
    ViewNavigation() { navigationResize(trackball, camera, &axes, 800, 600); }

    gl_trackball trackball;
    gl_camera camera;
    gl_camera axes{basevector<float, 3>(0.f, 0.f, 30.f)};
    bool panning = false;
    int lastMouseX = 0;
    int lastMouseY = 0;
};

}  // namespace

TEST_F(ViewNavigation, ResizeSetsViewportsAspectAndTrackballSize) {
    EXPECT_EQ(camera.viewport_width, 800);
    EXPECT_EQ(camera.viewport_height, 600);
    EXPECT_FLOAT_EQ(camera.aspect, 4.f / 3.f);
    EXPECT_EQ(trackball.width, 800.f);
    EXPECT_EQ(trackball.height, 600.f);
    EXPECT_EQ(axes.viewport_width, 150);
    EXPECT_EQ(axes.viewport_height, 150);
    EXPECT_EQ(axes.aspect, 1.f);
    EXPECT_TRUE(axes.eye == (basevector<float, 3>(0.f, 0.f, 30.f)));

    // Minimised: everything follows the zero size except the aspect, which keeps 4:3.
    navigationResize(trackball, camera, &axes, 0, 0);
    EXPECT_EQ(camera.viewport_width, 0);
    EXPECT_EQ(camera.viewport_height, 0);
    // Computing it from the new size would be 0 / 0, which is not a number.
    EXPECT_FLOAT_EQ(camera.aspect, 4.f / 3.f);
    EXPECT_EQ(trackball.width, 0.f);
    EXPECT_EQ(trackball.height, 0.f);
    EXPECT_EQ(axes.viewport_width, 150);

    // The axes camera is optional: null is accepted.
    navigationResize(trackball, camera, nullptr, 300, 600);
    EXPECT_FLOAT_EQ(camera.aspect, 0.5f);
}

TEST_F(ViewNavigation, LeftDragRotatesUntilReleased) {
    navigationLButtonDown(trackball, 400, 300);
    EXPECT_TRUE(trackball.dragging);
    // The middle of an 800 x 600 view maps to the sphere point facing the viewer.
    EXPECT_TRUE(trackball.last_point == (basevector<float, 3>(0.f, 0.f, 1.f)));
    navigationMouseMove(trackball, camera, panning, lastMouseX, lastMouseY, 600, 300);
    // 200 of 400 pixels right of the middle is x = 0.5 on the sphere, a turn of 30 degrees about
    // y; the quaternion's y part is sin(15 degrees).
    EXPECT_NEAR(trackball.orientation[2], 0.2588190f, 1e-6f);
    navigationLButtonUp(trackball);
    EXPECT_FALSE(trackball.dragging);
    const auto held = trackball.orientation;
    navigationMouseMove(trackball, camera, panning, lastMouseX, lastMouseY, 100, 500);
    EXPECT_TRUE(trackball.orientation == held);
    // Without a right button the camera never moved.
    EXPECT_TRUE(camera.eye == (basevector<float, 3>(0.f, 0.f, 50.f)));
}

TEST_F(ViewNavigation, PanMovesEyeAndTargetByThePixelSize) {
    // At distance 50 the view is 2 * 50 * tan(15 degrees) = 26.8 units high, spread over 600
    // pixels.
    const float pixel = 0.044658199f;  // tan(pi/12) * 100 / 600
    navigationRButtonDown(panning, lastMouseX, lastMouseY, 100, 100);
    EXPECT_TRUE(panning);
    navigationMouseMove(trackball, camera, panning, lastMouseX, lastMouseY, 101, 100);
    EXPECT_NEAR(camera.eye[1], -pixel, 1e-7f);
    EXPECT_NEAR(camera.target[1], -pixel, 1e-7f);
    EXPECT_EQ(camera.eye[2], 0.f);
    // The last position advances with each move, so the next one counts only its own pixels.
    EXPECT_EQ(lastMouseX, 101);

    // Moving down by 10 shifts the camera up; the distance stays 50.
    navigationMouseMove(trackball, camera, panning, lastMouseX, lastMouseY, 101, 110);
    EXPECT_NEAR(camera.eye[2], 10.f * pixel, 1e-6f);
    EXPECT_NEAR(camera.target[2], 10.f * pixel, 1e-6f);
    EXPECT_FLOAT_EQ((camera.target - camera.eye).length(), 50.f);
    EXPECT_TRUE(camera.up == (basevector<float, 3>(0.f, 1.f, 0.f)));

    navigationRButtonUp(panning);
    EXPECT_FALSE(panning);
    const auto eye = camera.eye;
    navigationMouseMove(trackball, camera, panning, lastMouseX, lastMouseY, 300, 300);
    EXPECT_TRUE(camera.eye == eye);
}

TEST_F(ViewNavigation, PanInAViewWithoutHeightKeepsTheCameraFinite) {
    navigationResize(trackball, camera, &axes, 0, 0);
    navigationRButtonDown(panning, lastMouseX, lastMouseY, 10, 10);
    navigationMouseMove(trackball, camera, panning, lastMouseX, lastMouseY, 20, 30);
    EXPECT_TRUE(camera.eye == (basevector<float, 3>(0.f, 0.f, 50.f)));
    EXPECT_TRUE(camera.target == (basevector<float, 3>(0.f, 0.f, 0.f)));
    // The position still advances although the pan is skipped, so a later move does not jump.
    EXPECT_EQ(lastMouseX, 20);
    EXPECT_EQ(lastMouseY, 30);
}

TEST_F(ViewNavigation, WheelDolliesByOnePerMilleOfTheDistancePerUnit) {
    navigationMouseWheel(camera, 120);
    // 50 - 50 * 0.120 = 44.
    EXPECT_FLOAT_EQ(camera.eye[3], 44.f);
    EXPECT_TRUE(camera.target == (basevector<float, 3>(0.f, 0.f, 0.f)));
    navigationMouseWheel(camera, -120);
    // The step is taken from the current distance, so turning back gives 49.28, not 50.
    EXPECT_FLOAT_EQ(camera.eye[3], 44.f + 44.f * 0.12f);
    // No lower limit: a delta of 1000 puts the eye on the target.
    navigationMouseWheel(camera, 1000);
    EXPECT_NEAR(camera.eye[3], 0.f, 1e-5f);
}

}  // namespace velmora
