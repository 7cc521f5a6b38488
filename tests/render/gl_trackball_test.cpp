/*
 * Checks the trackball's arithmetic without a window or GL context. Screen points are projected to
 * unit vectors, and a drag turns the arc between the last and the new vector into a rotation added
 * to the orientation. The tests set dragging and last_point by hand, since drag() depends on both.
 * Vector and quaternion components are indexed from 1, with the quaternion's scalar part at 4.
 */
#include "camera/gl_trackball.h"

#include <gtest/gtest.h>

#include <cmath>

namespace velmora {

using base_math::basevector;

TEST(GlTrackball, ProjectOntoTheSphereAndItsRim) {
    const gl_trackball ball;  // 800 x 600
    struct row {
        float x, y, px, py, pz;
    };
    // With centre (400, 300), x = 600 gives (600 - 400) / 400 = 0.5 and z = sqrt(1 - 0.25) =
    // 0.866. The corner (0, 0) gives (-1, 1), which lies outside the unit circle and is scaled
    // back to length 1.
    const row rows[] = {
        {400.f, 300.f, 0.f, 0.f, 1.f},
        {800.f, 300.f, 1.f, 0.f, 0.f},
        {0.f, 0.f, -0.7071068f, 0.7071068f, 0.f},
        {600.f, 300.f, 0.5f, 0.f, 0.8660254f},
        {400.f, 150.f, 0.f, 0.5f, 0.8660254f},  // y grows downwards
    };
    for (const row& r : rows) {
        SCOPED_TRACE(testing::Message() << "(" << r.x << ", " << r.y << ")");
        const auto p = ball.project(r.x, r.y);
        EXPECT_NEAR(p[1], r.px, 1e-6f);
        EXPECT_NEAR(p[2], r.py, 1e-6f);
        EXPECT_NEAR(p[3], r.pz, 1e-6f);
    }
}

TEST(GlTrackball, DragFromTheCentreTurnsAboutY) {
    gl_trackball ball;
    ball.dragging = true;
    ball.last_point = ball.project(400.f, 300.f);
    // The arc from (0, 0, 1) to (0.5, 0, 0.866) spans pi/6, so the quaternion holds sin(pi/12) =
    // 0.2588 and cos(pi/12) = 0.9659.
    ball.drag(600.f, 300.f);
    EXPECT_NEAR(ball.orientation[1], 0.f, 1e-7f);
    EXPECT_NEAR(ball.orientation[2], 0.2588190f, 1e-6f);
    EXPECT_NEAR(ball.orientation[3], 0.f, 1e-7f);
    EXPECT_NEAR(ball.orientation[4], 0.9659258f, 1e-6f);
    EXPECT_NEAR(ball.last_point[1], 0.5f, 1e-6f);
    EXPECT_NEAR(ball.last_point[3], 0.8660254f, 1e-6f);

    // A second arc composes on the left: two pi/6 turns about y make pi/3.
    ball.last_point = ball.project(400.f, 300.f);
    ball.drag(600.f, 300.f);
    EXPECT_NEAR(ball.orientation[2], 0.5f, 1e-6f);
    EXPECT_NEAR(ball.orientation[4], 0.8660254f, 1e-6f);
}

TEST(GlTrackball, StepsWithoutAnAxisChangeNothing) {
    struct row {
        const char* name;
        float fromX, fromY, toX, toY;
    };
    // Parallel or opposite vectors have a zero cross product and so no rotation axis. Points 900
    // and 1000 give 1.25 and 1.5, which both land on the rim at (1, 0, 0).
    const row rows[] = {
        {"no movement", 400.f, 300.f, 400.f, 300.f},
        {"same rim direction", 900.f, 300.f, 1000.f, 300.f},
        {"opposite rim point", 800.f, 300.f, 0.f, 300.f},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        gl_trackball ball;
        ball.dragging = true;
        ball.last_point = ball.project(r.fromX, r.fromY);
        const auto before = ball.last_point;
        ball.drag(r.toX, r.toY);
        EXPECT_TRUE(ball.orientation == (base_math::quaternion<float>()));
        EXPECT_TRUE(ball.last_point == before);
    }
}

TEST(GlTrackball, DragDoesNothingUnlessDragging) {
    gl_trackball ball;
    ball.last_point = ball.project(400.f, 300.f);
    ball.drag(600.f, 300.f);
    EXPECT_TRUE(ball.orientation == (base_math::quaternion<float>()));
    EXPECT_TRUE(ball.last_point == (basevector<float, 3>(0.f, 0.f, 1.f)));
}

}  // namespace velmora
