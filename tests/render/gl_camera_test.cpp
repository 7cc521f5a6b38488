#include "camera/gl_camera.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

#include "camera/view_rays.h"

namespace velmora {

using base_math::basematrix;
using base_math::basevector;

namespace {

// Row vector times matrix, as the shader sees camera * column vector.
basevector<float, 4> transform(const basevector<float, 4>& v, const basematrix<float, 4, 4>& m) {
    basevector<float, 4> r;
    for (int c = 0; c < 4; ++c) {
        float sum = 0.f;
        for (int k = 0; k < 4; ++k)
            sum += v[k + 1] * m(k, c);
        r[c + 1] = sum;
    }
    return r;
}

}  // namespace

TEST(GlCamera, DefaultsOfMainAndAxesCamera) {
    const gl_camera main;
    const gl_camera axes(basevector<float, 3>(0.f, 0.f, 30.f));
    EXPECT_TRUE(main.eye == (basevector<float, 3>(0.f, 0.f, 50.f)));
    EXPECT_TRUE(axes.eye == (basevector<float, 3>(0.f, 0.f, 30.f)));
    EXPECT_EQ(std::bit_cast<std::uint32_t>(main.fov), 0x3f060a92u);
    EXPECT_EQ(main.z_near, 0.1f);
    EXPECT_EQ(main.z_far, 1000.f);
    EXPECT_EQ(main.aspect, 1.f);
    EXPECT_EQ(main.viewport_width, 0);
    EXPECT_EQ(main.viewport_height, 0);
}

TEST(GlCamera, RightIsUnitAndFollowsTheViewingDirection) {
    gl_camera camera;
    EXPECT_TRUE(camera.right() == (basevector<float, 3>(1.f, 0.f, 0.f)));
    camera.eye = basevector<float, 3>(50.f, 0.f, 0.f);  // looking down -x
    const auto r = camera.right();
    EXPECT_NEAR(r[1], 0.f, 1e-7f);
    EXPECT_NEAR(r[3], -1.f, 1e-7f);
}

// With the eye at the origin looking down -z the look-at part is the identity, so the
// product is the perspective matrix itself.
TEST(GlCamera, PerspectiveOfA4By3ViewMapsNearToZeroAndFarToOne) {
    gl_camera camera(basevector<float, 3>(0.f, 0.f, 0.f));
    camera.target = basevector<float, 3>(0.f, 0.f, -1.f);
    camera.aspect = 4.f / 3.f;
    const auto p = camera.view_projection();
    EXPECT_NEAR(p(0, 0), 2.799f, 5e-4f);
    EXPECT_NEAR(p(1, 1), 3.732f, 5e-4f);
    EXPECT_FLOAT_EQ(p(2, 2), -1000.f / 999.9f);
    EXPECT_EQ(p(2, 3), -1.f);
    EXPECT_FLOAT_EQ(p(3, 2), -100.f / 999.9f);
    EXPECT_EQ(p(3, 3), 0.f);
    EXPECT_EQ(p(2, 0), 0.f);
    EXPECT_EQ(p(2, 1), 0.f);

    const auto near_point = transform(basevector<float, 4>(0.f, 0.f, -0.1f, 1.f), p);
    const auto far_point = transform(basevector<float, 4>(0.f, 0.f, -1000.f, 1.f), p);
    EXPECT_NEAR(near_point[3] / near_point[4], 0.f, 1e-6f);
    EXPECT_NEAR(far_point[3] / far_point[4], 1.f, 1e-6f);
}

TEST(GlCamera, LookAtTranslatesTheEyeToTheOrigin) {
    gl_camera camera;
    camera.eye = basevector<float, 3>(3.f, -2.f, 50.f);
    camera.target = basevector<float, 3>(3.f, -2.f, 0.f);
    const auto m = camera.view_projection();
    // The target lies straight ahead: centre of the screen, 50 units deep.
    const auto t = transform(basevector<float, 4>(3.f, -2.f, 0.f, 1.f), m);
    EXPECT_NEAR(t[1] / t[4], 0.f, 1e-6f);
    EXPECT_NEAR(t[2] / t[4], 0.f, 1e-6f);
    EXPECT_FLOAT_EQ(t[4], 50.f);
    // A point one unit to the right of the target lands right of centre.
    const auto r = transform(basevector<float, 4>(4.f, -2.f, 0.f, 1.f), m);
    EXPECT_GT(r[1] / r[4], 0.f);
}

// Docked beside a panel (and a colour bar), the whole picture shrinks into the part of the
// view they leave, and the ray through a pixel meets what that pixel shows, so picking follows.
TEST(GlCamera, InsetsShrinkThePictureIntoTheRestAndRaysFollow) {
    gl_camera plain;
    plain.viewport_width = 800;
    plain.viewport_height = 600;
    plain.aspect = 800.f / 600.f;
    gl_camera docked = plain;
    docked.inset_left = 320;
    docked.inset_right = 104;
    const double scale = (800.0 - 320.0 - 104.0) / 800.0;
    const base_math::quaternion<float> turn;
    for (const auto& p :
         {basevector<double, 3>(0.0, 0.0, 0.0), basevector<double, 3>(9.0, 6.0, 2.0),
          basevector<double, 3>(-12.0, -5.0, -3.0)}) {
        double x0 = 0.0, y0 = 0.0, x = 0.0, y = 0.0;
        ASSERT_TRUE(projectModelPoint(plain, turn, p, x0, y0));
        ASSERT_TRUE(projectModelPoint(docked, turn, p, x, y));
        EXPECT_NEAR(x, 320.0 + x0 * scale, 1e-3);
        EXPECT_NEAR(y, 300.0 + (y0 - 300.0) * scale, 1e-3);
        // The pixel's ray passes within a pixel's width of the point.
        const viewRay ray =
            modelRayThroughPixel(docked, turn, static_cast<int>(x), static_cast<int>(y));
        const basevector<double, 3> d = p - ray.origin;
        const double along = base_math::dot(d, ray.direction);
        const double off = (d - ray.direction * along).length();
        EXPECT_LT(off, along * 2.0 / (600.0 * scale));
    }
}

}  // namespace velmora
