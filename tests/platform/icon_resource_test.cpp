// Icon resources and the window icon: a window class's large and small icons reach the backend
// as the native window's icon images when the window is created.
#include "platform/icon_resource.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/fake_backend.h"
#include "platform/window_api.h"

using namespace platform;

namespace {

// Builds a valid image: four bytes per pixel, so size 8 gives 8 * 8 * 4 = 256 bytes. The cast
// comes first so that the whole product is computed as size_t.
IconImage square(int size) {
    return IconImage{size,
                     std::vector<std::uint8_t>(static_cast<std::size_t>(size) * size * 4, 200)};
}

TEST(IconResourceTest, ImagesOfTheWrongSizeAreDroppedAndLookupPicksTheClosest) {
    IconImage broken = square(8);
    // Leaves 255 bytes where a size of 8 needs 256, so registration drops this image and keeps the
    // other three.
    broken.rgba.pop_back();
    registerIconResource(5107, {square(16), broken, square(32), square(64)});
    const HICON icon = LoadIconA(nullptr, MAKEINTRESOURCEA(5107));
    ASSERT_NE(iconImages(icon), nullptr);
    EXPECT_EQ(iconImages(icon)->size(), 3u);
    // 20 is nearer to 16 than to 32, yet 32 is chosen: the lookup takes the smallest image that is
    // at least as large as asked. When none is large enough, as for 300, it takes the largest.
    EXPECT_EQ(iconImageForSize(icon, 20)->size, 32);
    EXPECT_EQ(iconImageForSize(icon, 32)->size, 32);
    EXPECT_EQ(iconImageForSize(icon, 300)->size, 64);
    EXPECT_EQ(iconImages(LoadIconA(nullptr, MAKEINTRESOURCEA(5999))), nullptr);
    EXPECT_EQ(iconImageForSize(LoadIconA(nullptr, MAKEINTRESOURCEA(5999)), 16), nullptr);
}

TEST(IconResourceTest, ClassIconsBecomeTheWindowIcon) {
    // There is no fixture here, so the test resets the window system itself, before registering
    // classes and again at the end.
    resetWindowSystem();
    FakeBackend backend;
    registerIconResource(5207, {square(16), square(256)});
    registerIconResource(5208, {square(24)});
    WNDCLASSEXA cls;
    cls.lpfnWndProc = DefWindowProcA;
    cls.lpszClassName = "WithIcons";
    cls.hIcon = LoadIconA(nullptr, MAKEINTRESOURCEA(5207));
    cls.hIconSm = LoadIconA(nullptr, MAKEINTRESOURCEA(5208));
    ASSERT_NE(RegisterClassExA(&cls), 0);
    WNDCLASSEXA plain;
    plain.lpfnWndProc = DefWindowProcA;
    plain.lpszClassName = "Plain";
    plain.hIcon = LoadIconA(nullptr, MAKEINTRESOURCEA(5999));  // never registered
    ASSERT_NE(RegisterClassExA(&plain), 0);

    HWND top = CreateWindowExA(0, "WithIcons", "t", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr,
                               nullptr, nullptr, nullptr);
    HWND other = CreateWindowExA(0, "Plain", "p", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr,
                                 nullptr, nullptr, nullptr);
    ASSERT_NE(top, nullptr);
    ASSERT_NE(other, nullptr);
    // The large icon's images come first and the small icon's follow, in registered order and not
    // sorted by size.
    EXPECT_EQ(backend.iconSizes[top], (std::vector<int>{16, 256, 24}));
    // A window without icon images gets no entry at all. count() is used because operator[] would
    // insert an empty one.
    EXPECT_EQ(backend.iconSizes.count(other), 0u);
    resetWindowSystem();
}

}  // namespace
