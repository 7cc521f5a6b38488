// Framing arithmetic of the mesh view without a GL context: the model's bounding radius, how
// much of the view a sphere covers, when a load fits, and where Fit Model puts the camera.
#include "camera/camera_fit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

#include "../mesh/mesh_test_meshes.h"

namespace velmora {

using base_math::basevector;

namespace {

TEST(ViewFit, ModelRadiusIsTheFarthestVertexFromTheOrigin) {
    velmora::mesh_test::meshShape triangle;
    triangle.positions = {{1.0, 0.0, 0.0}, {0.0, -3.0, 4.0}, {0.0, 2.0, 0.0}};
    triangle.faces = {{1, 2, 3}};
    velmora::meshModel model;  // not centred: the positions as given
    model.meshObjects.push_back(velmora::mesh_test::buildMesh(triangle));
    EXPECT_DOUBLE_EQ(modelRadius(model), 5.0);  // |(0, -3, 4)|
    EXPECT_EQ(modelRadius(velmora::meshModel{}), 0.0);
}

TEST(ViewFit, CoverageAndTheLoadsFitRule) {
    gl_camera camera;  // eye at 50 on +z, 30 degrees of field
    const double distance = 50.0;
    // A sphere whose outline touches the top and bottom edges covers the whole height.
    const double touching = distance * std::sin(0.5 * static_cast<double>(camera.fov));
    EXPECT_NEAR(viewCoverage(camera, touching), 1.0, 1e-6);
    EXPECT_EQ(viewCoverage(camera, 0.0), 0.0);
    EXPECT_EQ(viewCoverage(camera, distance), std::numeric_limits<double>::infinity());

    const struct {
        double coverage;
        bool fits;
    } rule[] = {{0.0, true},  {0.049, true}, {0.05, false},
                {1.5, false}, {1.51, true},  {std::numeric_limits<double>::infinity(), true}};
    for (const auto& c : rule)
        EXPECT_EQ(needsFitOnLoad(c.coverage), c.fits) << c.coverage;
}

// Fit Model keeps the viewing direction, fills 80 % of the smaller side, and scales the
// clipping planes with the distance; a radius of 0 or not finite leaves the camera alone.
TEST(ViewFit, FitModelFillsTheSmallerSideAlongTheSameDirection) {
    for (const float aspect : {4.f / 3.f, 0.5f}) {
        SCOPED_TRACE(aspect);
        gl_camera camera(basevector<float, 3>(3.f, 4.f, 0.f));
        camera.target = basevector<float, 3>(1.f, 1.f, 1.f);
        camera.aspect = aspect;
        basevector<float, 3> before = camera.target - camera.eye;
        before.normalize();
        const std::optional<float> scale = fitCamera(camera, 10.0);
        EXPECT_EQ(camera.target, (basevector<float, 3>(0.f, 0.f, 0.f)));
        basevector<float, 3> after = camera.target - camera.eye;
        const float distance = after.length();
        after.normalize();
        for (std::size_t k = 1; k <= 3; ++k)
            EXPECT_NEAR(after[k], before[k], 1e-6);
        // Coverage counts the height; a tall view is filled across its width instead.
        const double expected = aspect < 1.f ? 0.8 * static_cast<double>(aspect) : 0.8;
        EXPECT_NEAR(viewCoverage(camera, 10.0), expected, 1e-5);
        ASSERT_TRUE(scale);
        EXPECT_FLOAT_EQ(*scale, distance / kDefaultEyeDistance);
        EXPECT_FLOAT_EQ(camera.z_near / distance, 0.1f / kDefaultEyeDistance);
        EXPECT_FLOAT_EQ(camera.z_far / distance, 1000.f / kDefaultEyeDistance);
    }
    for (const double radius : {0.0, -1.0, std::numeric_limits<double>::quiet_NaN(),
                                std::numeric_limits<double>::infinity()}) {
        gl_camera camera;
        EXPECT_FALSE(fitCamera(camera, radius));
        EXPECT_EQ(camera.eye, (basevector<float, 3>(0.f, 0.f, 50.f))) << radius;
        EXPECT_EQ(camera.z_far, 1000.f);
    }
}

}  // namespace

}  // namespace velmora
