// The colour modes without GL: the names the CLI and Python take, and which modes colour the
// vertices by class.
#include "color/color_mode.h"

#include <gtest/gtest.h>

#include "../mesh/mesh_test_meshes.h"
#include "color/color_classes.h"
#include "mesh/curvature.h"

namespace velmora {
namespace {

TEST(ColorMode, NamesGiveTheClassMapsAndNothingElse) {
    const struct {
        const char* name;
        std::optional<colorMode> mode;
    } cases[] = {{"gauss", colorMode::gauss}, {"mean", colorMode::mean}, {"k1k2", colorMode::k1k2},
                 {"K", std::nullopt},         {"Gauss", std::nullopt},   {"scalar", std::nullopt},
                 {"", std::nullopt}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(classMapNamed(c.name), c.mode);
    }
    for (const std::string& name : classMapNames())
        EXPECT_TRUE(isClassMap(*classMapNamed(name)));
    EXPECT_FALSE(isClassMap(colorMode::none));
    EXPECT_FALSE(isClassMap(colorMode::scalar));
}

// Each class map gives every vertex its class; none and the continuous map leave the classes
// as they were.
TEST(ColorMode, OnlyClassMapsAssignClasses) {
    mesh_test::meshShape bowl = mesh_test::flatGrid(4);
    for (auto& p : bowl.positions)
        p = mesh_test::vec3(p.x(), p.y(), 0.2 * (p.x() * p.x() + p.y() * p.y()));
    auto model = mesh_test::loadModel({bowl});
    computeModelCurvatures(*model);
    const meshVertex& v = *model->meshObjects[0]->vertices.begin()->second;
    const struct {
        colorMode mode;
        int expected;
    } cases[] = {{colorMode::gauss, gaussColorClass(v.gaussCurvature, v.gaussSign)},
                 {colorMode::mean, meanColorClass(v.meanCurvature)},
                 {colorMode::k1k2, k1k2ColorClass(v.k1, v.k2)},
                 {colorMode::none, 7},
                 {colorMode::scalar, 7}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        for (const auto& [id, u] : model->meshObjects[0]->vertices)
            u->colorClass = 7;
        assignColorClasses(*model, c.mode);
        EXPECT_EQ(v.colorClass, c.expected);
    }
}

}  // namespace
}  // namespace velmora
