// The viewer's texts and panels against the size of its window, on screenshots of the real
// viewer under an X server of the test's own: the notice and its buttons inside a 400 x 300
// window, the Analysis panel beside the model with the colour bar and the legend untouched.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>

#include "tests/support/test_temp_dir.h"
#include "viewer_session.h"

namespace {

using namespace e2e;
using namespace std::chrono_literals;

const std::string kTorus = VELMORA_SAMPLES_DIR "/torus_quads.obj";

// The notice's text colour, and a Dear ImGui button on the notice's dark ground.
bool isNoticeText(Rgb c) {
    return c.r > 200 && c.g > 150 && c.g < 240 && c.b < 130;
}
int changedPixels(const Image& a, const Image& b, Box box) {
    int n = 0;
    for (int y = box.y0; y < box.y1; ++y)
        for (int x = box.x0; x < box.x1; ++x) {
            const Rgb p = a.at(x, y), q = b.at(x, y);
            n += (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b)) > 30 ? 1 : 0;
        }
    return n;
}

bool isButton(Rgb c) {
    return c.b > c.r + 50 && c.b > 90;
}

class ViewerLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        display = std::make_unique<PrivateDisplay>();
        ASSERT_TRUE(display->ok()) << "Xvfb could not be started";
    }
    void TearDown() override { display.reset(); }
    // The viewer's window resized as a window manager would, to a view of `width` x `height`.
    static void resize(Viewer& v, int width, int height) {
        run({"xdotool", "search", "--name", "^Velmora", "windowsize", "--sync", "%@",
             std::to_string(width), std::to_string(height + kStrip)});
        v.settle(4);
    }
    std::unique_ptr<PrivateDisplay> display;
};

// A bad PLY header's whole message wraps inside a 400 x 300 window, its Details and close
// buttons at the notice's right end inside the window, and Details opens the report.
TEST_F(ViewerLayoutTest, TheNoticeWrapsAndKeepsItsButtonsInASmallWindow) {
    testTempDir dir;
    const std::string bad = dir.write("bad.ply",
                                      "ply\nformat ascii 1.0\nelement vertex ban\n"
                                      "end_header\n");
    Viewer v(VELMORA_VIEWER, {bad}, {}, VELMORA_SOURCE_DIR);
    // The notice covers the view's top corner that waitShown looks at: wait for the bottom one.
    Image shot;
    for (int tries = 0; tries < 100 && !(shot.width >= kViewWidth &&
                                         isClearGrey(shot.at(kViewWidth - 10, kBottom - 10)));
         ++tries) {
        v.settle(2);
        shot = screenshot();
    }
    ASSERT_TRUE(isClearGrey(shot.at(kViewWidth - 10, kBottom - 10))) << v.stderrText();
    resize(v, 400, 300);
    shot = screenshot();
    // Rows of notice text in the window's top part: the message takes more than one line.
    std::set<int> lines;
    int textRight = 0;
    for (int y = kStrip; y < kStrip + 120; ++y) {
        for (int x = 0; x < 400; ++x) {
            if (isNoticeText(shot.at(x, y))) {
                lines.insert((y - kStrip) / 13);
                textRight = std::max(textRight, x);
            }
        }
    }
    EXPECT_GE(lines.size(), 2U);
    // Nothing of it beyond the window's right edge.
    EXPECT_EQ(countPixels(shot, {400, 0, 600, kStrip + 120}, isNoticeText), 0);
    // Both buttons at the right end of the notice's top line (no model: no status line above
    // it), inside the window.
    const int buttonTop = kStrip;
    EXPECT_GT(countPixels(shot, {330, buttonTop, 400, buttonTop + 20}, isButton), 40);
    EXPECT_LT(textRight, 400 - 60);

    // Details (left of the close button): the report opens inside the window.
    const Image before = shot;
    v.click(345, buttonTop + 8);
    v.settle(3);
    EXPECT_GT(changedPixels(before, screenshot(), {0, kStrip + 60, 400, kStrip + 300}), 2000);
}

// With the Analysis panel open the model is drawn whole in the view's part right of the panel,
// and the colour bar, the legend line and the axes glyph are drawn as they were.
TEST_F(ViewerLayoutTest, TheAnalysisPanelSitsBesideTheModel) {
    Viewer v(VELMORA_VIEWER, {kTorus}, {}, VELMORA_SOURCE_DIR);
    ASSERT_TRUE(v.waitShown(20s)) << v.stderrText();
    v.key("alt+c");
    v.key("c");  // Mesh Curvatures
    v.key("alt+t");
    v.key("k");  // Continuous K, with its colour bar
    v.key("alt+t");
    v.key("f");  // Fit Model: the model spans most of the view's height
    const Image closed = screenshot();
    v.key("alt+t");
    v.key("a");  // Analysis Panel
    v.settle(3);
    const Image open = screenshot();

    // The panel: the view's left part, from the status line down to the legend line.
    constexpr int kPanelRight = 320;
    const Box colorBar{kViewWidth - 110, kStrip + 130, kViewWidth, kBottom - 40};
    const Box belowPanel{0, kBottom - 18, kViewWidth, kBottom};
    EXPECT_EQ(changedPixels(closed, open, colorBar), 0);
    EXPECT_EQ(changedPixels(closed, open, belowPanel), 0);
    EXPECT_GT(countPixels(closed, colorBar, isSaturated), 1000);
    EXPECT_GT(countPixels(closed, belowPanel, isWhite), 30);

    // The model: right of the panel, whole, clear of its edge; it was partly under it before.
    const Box beside{kPanelRight, kStrip + kStatusLine, kViewWidth - 110, kBottom - 30};
    const Box edge{kPanelRight, kStrip + kStatusLine, kPanelRight + 4, kBottom - 30};
    EXPECT_GT(
        countPixels(closed, {150, kStrip + kStatusLine, kPanelRight, kBottom - 30}, isSaturated),
        1000);
    EXPECT_GT(countPixels(open, beside, isSaturated), 3000);
    EXPECT_EQ(countPixels(open, edge, isSaturated), 0);
}

}  // namespace
