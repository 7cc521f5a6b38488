// Keys sent the way scripts send them, each pressed and released within a millisecond, while
// every frame of the viewer is slowed down (VELMORA_TEST_FRAME_DELAY_MS): each key must still
// act exactly once, in the open dialog's name field, in the menus and during a long load.
// Every check polls for the state it expects.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "shapes/generated_mesh.h"
#include "viewer_session.h"

namespace velmora {

namespace {

using namespace e2e;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

const std::string kTorus = VELMORA_SAMPLES_DIR "/torus_quads.obj";

class ViewerKeysTest : public ::testing::Test {
protected:
    void SetUp() override {
        display = std::make_unique<PrivateDisplay>();
        ASSERT_TRUE(display->ok()) << "Xvfb could not be started";
        dir = fs::path(::testing::TempDir()) / ("velmora_keys_" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override {
        fs::remove_all(dir);
        display.reset();
    }
    // No zenity on PATH: the in-app dialog, whose keys are the ones under test.
    std::vector<std::string> env() const {
        return {"PATH=" + dir.string() + ":/usr/bin:/bin", "VELMORA_TEST_FRAME_DELAY_MS=40"};
    }
    std::unique_ptr<PrivateDisplay> display;
    fs::path dir;
};

// ImGui's title bar of the focused window: a dialog is up.
bool isActiveTitle(Rgb c) {
    return std::abs(c.r - 41) < 12 && std::abs(c.g - 74) < 12 && std::abs(c.b - 122) < 12;
}
bool dialogShown() {
    return countPixels(screenshot(), Box{80, 100, 720, 520}, isActiveTitle) > 1000;
}
// The pop-up's dark background under its title, below the first item (which the keyboard
// highlights).
bool menuOpen(int titleX) {
    return countPixels(screenshot(), Box{titleX + 2, 45, titleX + 60, 80},
                       [](Rgb c) { return c.r < 40 && c.g < 40 && c.b < 40; }) > 1000;
}

// Eight times: a wrong name typed, Ctrl+A, the path typed over it and Return, each key within a
// millisecond. Each file names itself on stderr once loaded (a model without faces is told).
TEST_F(ViewerKeysTest, EveryReturnAndCtrlAInTheOpenDialogActs) {
    Viewer v(VELMORA_VIEWER, {}, env(), VELMORA_SOURCE_DIR);
    ASSERT_TRUE(v.waitShown(20s)) << v.stderrText();
    for (int k = 1; k <= 8; ++k) {
        SCOPED_TRACE(k);
        const std::string path = (dir / ("cloud" + std::to_string(k) + ".obj")).string();
        std::ofstream(path) << "v 0 0 0\nv 1 0 0\nv 0 1 0\n";
        ASSERT_TRUE(v.choose(kFileX, kFileX + 20, itemY(0)));
        ASSERT_TRUE(waitUntil(dialogShown, 10s));
        v.settle(3);  // the name field takes the keyboard a frame after the dialog shows
        v.quickType("junk");
        v.quickKeys({"ctrl+a"});
        v.quickType(path);
        v.quickKeys({"Return"});
        const std::string told = path + ": the file holds no face";
        EXPECT_TRUE(waitUntil([&] { return v.stderrText().find(told) != std::string::npos; }, 15s))
            << v.stderrText();
        ASSERT_TRUE(waitUntil([] { return !dialogShown(); }, 10s));
    }
    v.quickKeys({"alt+f", "x"});
    EXPECT_EQ(v.waitExit(10s), 0) << v.stderrText();
}

// Escape closes a menu the mouse opened; Alt+T then Escape leaves the menu altogether, so
// that Ctrl+S reaches the view and its Save dialog saves the picture.
TEST_F(ViewerKeysTest, EscapeClosesMenusAndShortcutsWorkAfterIt) {
    Viewer v(VELMORA_VIEWER, {kTorus}, env(), VELMORA_SOURCE_DIR);
    ASSERT_TRUE(v.waitShown(20s)) << v.stderrText();
    ASSERT_TRUE(v.openMenu(kViewX));
    v.quickKeys({"Escape"});
    EXPECT_TRUE(waitUntil([] { return !menuOpen(kViewX); }, 5s));

    v.quickKeys({"alt+t"});
    ASSERT_TRUE(waitUntil([] { return menuOpen(kToolsX); }, 5s));
    v.quickKeys({"Escape"});
    EXPECT_TRUE(waitUntil([] { return !menuOpen(kToolsX); }, 5s));
    v.quickKeys({"ctrl+s"});
    ASSERT_TRUE(waitUntil(dialogShown, 10s)) << "Ctrl+S did not reach the view";
    v.settle(3);
    const std::string png = (dir / "saved.png").string();
    v.quickKeys({"ctrl+a"});
    v.quickType(png);
    v.quickKeys({"Return"});
    EXPECT_TRUE(waitUntil([&] { return fs::exists(png); }, 15s)) << v.stderrText();
    v.quickKeys({"alt+f", "x"});
    EXPECT_EQ(v.waitExit(10s), 0) << v.stderrText();
}

// The open dialog's filter list opened with the mouse: Escape closes the list and leaves the
// dialog up; a second Escape cancels the dialog.
TEST_F(ViewerKeysTest, EscapeClosesAComboListBeforeItsDialog) {
    Viewer v(VELMORA_VIEWER, {}, env(), VELMORA_SOURCE_DIR);
    ASSERT_TRUE(v.waitShown(20s)) << v.stderrText();
    ASSERT_TRUE(v.choose(kFileX, kFileX + 20, itemY(0)));
    ASSERT_TRUE(waitUntil(dialogShown, 10s));
    v.settle(3);
    const Image before = screenshot();
    // The filter's list opens over the Open and Cancel buttons below it.
    const int filterX = 585;
    const int filterY = 468;
    const auto listShown = [&] {
        const Image now = screenshot();
        int differing = 0;
        for (int y = filterY + 12; y < filterY + 130; ++y) {
            for (int x = filterX - 110; x < filterX + 110; ++x) {
                const Rgb a = before.at(x, y);
                const Rgb b = now.at(x, y);
                differing += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 30;
            }
        }
        return differing > 300;
    };
    v.click(filterX, filterY);
    ASSERT_TRUE(waitUntil(listShown, 5s));
    v.quickKeys({"Escape"});
    EXPECT_TRUE(waitUntil([&] { return !listShown(); }, 5s));
    EXPECT_TRUE(dialogShown());
    v.quickKeys({"Escape"});
    EXPECT_TRUE(waitUntil([] { return !dialogShown(); }, 5s));
    v.quickKeys({"alt+f", "x"});
    EXPECT_EQ(v.waitExit(10s), 0) << v.stderrText();
}

// Quick Escapes during a long load cancel it.
TEST_F(ViewerKeysTest, AQuickEscapeCancelsALongLoad) {
    const std::string big = (dir / "big.obj").string();
    ASSERT_EQ(writeObj(makeTorusGrid(1.0, 0.4, 1024, 1024, false), big, "two million faces"), "");
    Viewer v(VELMORA_VIEWER, {big}, env(), VELMORA_SOURCE_DIR);
    ASSERT_TRUE(waitUntil(
        [] {
            return countPixels(screenshot(), Box{200, 250, 600, 400}, [](Rgb c) {
                       return c.r > 200 && c.g > 130 && c.g < 200 && c.b < 60;
                   }) > 0;
        },
        20s))
        << "no progress shown";
    v.quickKeys({"Escape"});
    EXPECT_TRUE(waitUntil(
        [&] { return v.stderrText().find(big + ": loading cancelled") != std::string::npos; }, 20s))
        << v.stderrText();
}

}  // namespace

}  // namespace velmora
