// The icon drawn from code: every size of both variants is a full RGBA square with a
// transparent corner (the rounded tile) and an opaque, coloured sphere; the icon resources
// carry the eight sizes.
#include "app/velmora_icon.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "app/desktop_resources.h"
#include "app/resource_ids.h"
#include "platform/icon_resource.h"
#include "platform/window_api.h"

namespace velmora {

namespace {

TEST(VelmoraIcon, EverySizeIsATileWithAColouredSphere) {
    for (bool small : {false, true}) {
        for (int size : kVelmoraIconSizes) {
            SCOPED_TRACE(std::to_string(size) + (small ? " small" : " large"));
            const std::vector<std::uint8_t> p = drawVelmoraIcon(size, small);
            ASSERT_EQ(p.size(), static_cast<std::size_t>(size) * size * 4);
            EXPECT_LT(p[3], 40);  // top-left corner outside the rounded tile
            // A point on the sphere between the wireframe's lines.
            const std::size_t centre =
                (static_cast<std::size_t>(size * 2 / 5) * size + size * 3 / 5) * 4;
            EXPECT_EQ(p[centre + 3], 255);
            const int spread = std::max({p[centre], p[centre + 1], p[centre + 2]}) -
                               std::min({p[centre], p[centre + 1], p[centre + 2]});
            EXPECT_GT(spread, 60);  // a colour of the ramp, not grey
        }
    }
    EXPECT_NE(drawVelmoraIcon(64, false), drawVelmoraIcon(64, true));
    EXPECT_TRUE(drawVelmoraIcon(0, false).empty());
}

TEST(VelmoraIcon, ResourcesCarryEightSizes) {
    registerDesktopResources();
    for (int id : {IDI_VELMORA, IDI_SMALL}) {
        const auto* images =
            platform::iconImages(platform::LoadIconA(nullptr, platform::MAKEINTRESOURCEA(id)));
        ASSERT_NE(images, nullptr);
        std::vector<int> sizes;
        for (const platform::IconImage& i : *images) {
            sizes.push_back(i.size);
        }
        EXPECT_EQ(sizes, (std::vector<int>{16, 24, 32, 48, 64, 96, 128, 256}));
    }
}

}  // namespace

}  // namespace velmora
