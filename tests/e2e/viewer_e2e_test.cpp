// The real viewer under an X server of each test's own, driven as a user would drive it: the menus,
// the mouse, the About box, the open-file dialog (a stand-in zenity on PATH) and File > Exit,
// checked on screenshots by colour class and region.
#include <gtest/gtest.h>
// clang-format off
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
// clang-format on
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include "shapes/generated_mesh.h"
#include "viewer_session.h"

namespace velmora {

namespace {

using namespace e2e;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

const std::string kTorus = VELMORA_SAMPLES_DIR "/torus_quads.obj";
const std::string kTwoObjects = VELMORA_SAMPLES_DIR "/two_objects.obj";

class ViewerE2eTest : public ::testing::Test {
protected:
    void SetUp() override {
        display = std::make_unique<PrivateDisplay>();
        ASSERT_TRUE(display->ok()) << "Xvfb could not be started";
        bin = fs::path(::testing::TempDir()) / ("velmora_e2e_bin_" + std::to_string(::getpid()));
        fs::create_directories(bin);
    }
    void TearDown() override {
        fs::remove_all(bin);
        display.reset();
    }

    // A stand-in for zenity: records its arguments, then answers with `answer`.
    void fakeZenity(const std::string& answer, double seconds) {
        const fs::path script = bin / "zenity";
        std::ofstream(script) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '"
                              << (bin / "zenity.args").string() << "'\nsleep " << seconds
                              << "\nprintf '%s\\n' '" << answer << "'\n";
        ::chmod(script.c_str(), 0755);
    }
    std::string zenityArgs() const {
        std::ifstream in(bin / "zenity.args");
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::vector<std::string> env() const { return {"PATH=" + bin.string() + ":/usr/bin:/bin"}; }
    std::unique_ptr<PrivateDisplay> display;
    fs::path bin;
};

struct Centroid {
    double x = 0;
    double y = 0;
    int count = 0;
};

Centroid modelCentroid(const Image& shot) {
    Centroid c;
    for (int y = kModelArea.y0; y < kModelArea.y1; ++y) {
        for (int x = kModelArea.x0; x < kModelArea.x1; ++x) {
            if (isModel(shot.at(x, y))) {
                c.x += x;
                c.y += y;
                ++c.count;
            }
        }
    }
    if (c.count > 0) {
        c.x /= c.count;
        c.y /= c.count;
    }
    return c;
}

int changedPixels(const Image& a, const Image& b, Box box) {
    int n = 0;
    for (int y = box.y0; y < box.y1; ++y) {
        for (int x = box.x0; x < box.x1; ++x) {
            const Rgb p = a.at(x, y);
            const Rgb q = b.at(x, y);
            n += (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 30) ? 1 : 0;
        }
    }
    return n;
}

TEST_F(ViewerE2eTest, CurvatureViewsNavigationAndExit) {
    Viewer v(VELMORA_VIEWER, {kTorus}, env(), VELMORA_SOURCE_DIR);
    ASSERT_TRUE(v.waitShown(20s)) << v.stderrText();

    const Image start = screenshot();
    // No model at the view's corners; the shaded grey torus in the middle.
    EXPECT_TRUE(isClearGrey(start.at(kViewWidth - 5, kStrip + 5)));
    EXPECT_TRUE(isClearGrey(start.at(kViewWidth - 5, kBottom - 5)));
    const Centroid torus = modelCentroid(start);
    EXPECT_GT(torus.count, 2000);
    EXPECT_NEAR(torus.x, kViewWidth / 2.0, 20);
    EXPECT_LT(countPixels(start, kModelArea, isSaturated), 50);
    // The axes glyph's three colours in the lower-left corner, the legend's white text.
    EXPECT_GT(countPixels(start, kAxesCorner, isRed), 20);
    EXPECT_GT(countPixels(start, kAxesCorner, isGreen), 20);
    EXPECT_GT(countPixels(start, kAxesCorner, isBlue), 10);
    EXPECT_GT(countPixels(start, kLegend, isWhite), 30);

    ASSERT_TRUE(v.choose(kCalculateX, kCalculateX + 20, itemY(0)));  // Mesh Curvatures
    ASSERT_TRUE(v.choose(kViewX, kViewX + 20, itemY(4)));            // Gauss Curvature
    const Image gauss = screenshot();
    EXPECT_GT(countPixels(gauss, kModelArea, isSaturated), 1000);

    ASSERT_TRUE(v.choose(kViewX, kViewX + 20, itemY(0)));  // Mesh: the black wireframe
    const Image mesh = screenshot();
    EXPECT_GT(countPixels(mesh, kModelArea, isBlack),
              countPixels(gauss, kModelArea, isBlack) + 300);

    ASSERT_TRUE(v.choose(kViewX, kViewX + 20, itemY(1)));  // Face Normals
    const Image normals = screenshot();
    EXPECT_GT(changedPixels(mesh, normals, kModelArea), 100);

    ASSERT_TRUE(v.choose(kViewX, kViewX + 20, itemY(3)));  // Principal Curvatures
    const Image directions = screenshot();
    EXPECT_GT(changedPixels(normals, directions, kModelArea), 100);

    // Left drag turns the model, right drag moves it, the wheel brings it closer.
    v.drag(400, 320, 470, 380, 1);
    const Image turned = screenshot();
    EXPECT_GT(changedPixels(directions, turned, kModelArea), 1000);

    const Centroid before = modelCentroid(turned);
    v.drag(400, 320, 520, 320, 3);
    const Centroid panned = modelCentroid(screenshot());
    EXPECT_GT(std::fabs(panned.x - before.x), 30);

    v.wheel(500, 320, 3);
    const Centroid zoomed = modelCentroid(screenshot());
    EXPECT_GT(std::abs(zoomed.count - panned.count), panned.count / 10);

    ASSERT_TRUE(v.choose(kFileX, kFileX + 10, itemY(1) + 4));  // Exit, below the separator
    EXPECT_EQ(v.waitExit(10s), 0) << v.stderrText();
}

// The menus without a mouse: F10 and the arrows reach Calculate, Enter opens it and chooses
// its item, Alt+V and an item's letter show the Gaussian map, Escape backs out of a pop-up and
// then the strip, Alt+F and X exit. The titles' access letters are underlined.
TEST_F(ViewerE2eTest, MenusFromTheKeyboard) {
    Viewer v(VELMORA_VIEWER, {kTorus}, env(), VELMORA_SOURCE_DIR);
    ASSERT_TRUE(v.waitShown(20s)) << v.stderrText();
    const auto isLight = [](Rgb c) { return c.r > 150 && c.g > 150 && c.b > 150; };
    // Below the titles File, Edit and Calculate: nothing of the text reaches these rows.
    const Box underlines{0, 15, 170, 18};
    const Box belowStrip{0, kStrip, 400, kStrip + 170};
    const Box calculateTitle{kCalculateX - 30, 0, kCalculateX + 30, kStrip};
    const Image start = screenshot();
    EXPECT_GT(countPixels(start, underlines, +isLight), 12);

    v.key("F10");
    v.key("Right");
    v.key("Right");
    const Image strip = screenshot();
    EXPECT_GT(changedPixels(start, strip, calculateTitle), 200) << "Calculate not highlighted";
    EXPECT_LT(changedPixels(start, strip, belowStrip), 20) << "a pop-up opened";

    v.key("Return");
    EXPECT_GT(changedPixels(start, screenshot(), belowStrip), 500) << "Calculate did not open";
    v.key("Return");  // Mesh Curvatures
    v.key("alt+v");
    v.key("g");  // Gauss Curvature
    const Image gauss = screenshot();
    EXPECT_GT(countPixels(gauss, kModelArea, isSaturated), 1000);
    EXPECT_LT(changedPixels(start, gauss, belowStrip), 20) << "the pop-up stayed open";

    v.key("alt+h");
    EXPECT_GT(changedPixels(gauss, screenshot(), Box{0, kStrip, kViewWidth, kStrip + 60}), 200)
        << "Help did not open";
    // Opened with Alt+letter: one Escape closes it and leaves nothing highlighted.
    v.key("Escape");
    const Image back = screenshot();
    EXPECT_LT(changedPixels(gauss, back, Box{0, 0, kViewWidth, kStrip + 60}), 20);
    // Reached through the strip: Escape goes back to the strip, and from there out.
    v.key("F10");
    v.key("Down");
    v.key("Escape");
    const Image strip2 = screenshot();
    EXPECT_LT(changedPixels(back, strip2, belowStrip), 20) << "the pop-up stayed open";
    EXPECT_GT(changedPixels(back, strip2, Box{0, 0, kViewWidth, kStrip}), 50)
        << "the strip lost its highlight";
    v.key("Escape");
    EXPECT_LT(changedPixels(back, screenshot(), Box{0, 0, kViewWidth, kStrip}), 20)
        << "the strip kept its highlight";

    v.key("alt+f");
    v.key("x");  // Exit
    EXPECT_EQ(v.waitExit(10s), 0) << v.stderrText();
}

// The About box: title bar, icon and OK button over the kept scene; OK, Escape and the close
// box each close it.
TEST_F(ViewerE2eTest, AboutBoxOpensAndCloses) {
    Viewer v(VELMORA_VIEWER, {kTorus}, env(), VELMORA_SOURCE_DIR);
    ASSERT_TRUE(v.waitShown(20s)) << v.stderrText();
    const Box titleBar{260, 252, 540, 266};
    const Box iconArea{272, 288, 312, 326};
    const auto isTitleBlue = [](Rgb c) { return c.b > 100 && c.b > c.r + 50 && c.g > 50; };
    struct Row {
        const char* name;
        int okX, okY;  // a click, or (0, 0) to press Escape
    };
    const Row rows[] = {{"OK button", 493, 346}, {"Escape", 0, 0}, {"close box", 537, 258}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(v.choose(kHelpX, kHelpX + 20, itemY(0)));
        const Image open = screenshot();
        EXPECT_GT(countPixels(open, titleBar, +isTitleBlue), 2000);
        EXPECT_GT(countPixels(open, iconArea, isSaturated), 40);
        if (row.okX == 0) {
            v.key("Escape");
        } else {
            v.click(row.okX, row.okY);
        }
        const Image closed = screenshot();
        EXPECT_LT(countPixels(closed, titleBar, +isTitleBlue), 50);
        EXPECT_TRUE(isClearGrey(closed.at(kViewWidth - 5, kStrip + 5)));
    }
    ASSERT_TRUE(v.choose(kFileX, kFileX + 10, itemY(1) + 4));
    EXPECT_EQ(v.waitExit(10s), 0) << v.stderrText();
}

// Load model through the open-file dialog: the program gets the three filters with "All
// Files" first, the window keeps being drawn while it runs, and its answer is loaded.
// A binary PLY as velmora-cli exports it (curvature columns beside x, y, z) named on the
// command line shows the same torus as the OBJ it came from.
TEST_F(ViewerE2eTest, OpensAPlyGivenOnTheCommandLine) {
    Viewer obj(VELMORA_VIEWER, {kTorus}, env(), VELMORA_SOURCE_DIR);
    ASSERT_TRUE(obj.waitShown(20s)) << obj.stderrText();
    const Centroid fromObj = modelCentroid(screenshot());
    ASSERT_TRUE(obj.choose(kFileX, kFileX + 10, itemY(1) + 4));
    EXPECT_EQ(obj.waitExit(10s), 0) << obj.stderrText();

    Viewer ply(VELMORA_VIEWER, {VELMORA_SAMPLES_DIR "/torus_curvatures.ply"}, env(),
               VELMORA_SOURCE_DIR);
    ASSERT_TRUE(ply.waitShown(20s)) << ply.stderrText();
    const Centroid fromPly = modelCentroid(screenshot());
    EXPECT_GT(fromPly.count, 2000);
    EXPECT_NEAR(fromPly.count, fromObj.count, fromObj.count / 50);
    EXPECT_NEAR(fromPly.x, fromObj.x, 2);
    EXPECT_NEAR(fromPly.y, fromObj.y, 2);
    ASSERT_TRUE(ply.choose(kFileX, kFileX + 10, itemY(1) + 4));
    EXPECT_EQ(ply.waitExit(10s), 0) << ply.stderrText();
}

// The progress box's bar: ImGui's histogram colour, a saturated orange-yellow.
bool isProgressBar(Rgb c) {
    return c.r > 200 && c.g > 130 && c.g < 200 && c.b < 60;
}

// Two million faces on the command line: the window shows the load's progress and keeps
// repainting it; Escape cancels, and the view is left empty with the notice.
TEST_F(ViewerE2eTest, EscapeCancelsALongLoad) {
    const std::string big = (bin / "big.obj").string();
    ASSERT_EQ(writeObj(makeTorusGrid(1.0, 0.4, 1024, 1024, false), big, "two million faces"), "");
    Viewer v(VELMORA_VIEWER, {big}, env(), VELMORA_SOURCE_DIR);
    ASSERT_TRUE(v.waitShown(20s)) << v.stderrText();
    const Box centre{200, 250, 600, 400};
    Image first;
    ASSERT_TRUE(waitUntil(
        [&] {
            first = screenshot();
            return countPixels(first, centre, isProgressBar) > 0;
        },
        4s))
        << "no progress shown";
    EXPECT_TRUE(waitUntil([&] { return changedPixels(first, screenshot(), centre) > 0; }, 5s))
        << "the progress was not repainted";
    v.key("Escape");
    const std::string cancelled = big + ": loading cancelled";
    EXPECT_TRUE(waitUntil([&] { return v.stderrText().find(cancelled) != std::string::npos; }, 10s))
        << v.stderrText();
    Image after;
    EXPECT_TRUE(waitUntil(
        [&] {
            after = screenshot();
            return countPixels(after, centre, isProgressBar) == 0;
        },
        5s));
    EXPECT_EQ(countPixels(after, Box{150, kStrip + 40, kViewWidth, kBottom - 30}, isModel), 0);
    ASSERT_TRUE(v.choose(kFileX, kFileX + 10, itemY(1) + 4));
    EXPECT_EQ(v.waitExit(10s), 0) << v.stderrText();
}

TEST_F(ViewerE2eTest, LoadsASecondModelThroughTheFileDialog) {
    fakeZenity(kTwoObjects, 1.5);
    Viewer v(VELMORA_VIEWER, {kTorus}, env(), VELMORA_SOURCE_DIR);
    ASSERT_TRUE(v.waitShown(20s)) << v.stderrText();
    const Image torus = screenshot();
    ASSERT_TRUE(v.choose(kFileX, kFileX + 20, itemY(0)));
    // While the dialog is up the window still shows the scene.
    const Image during = screenshot();
    EXPECT_GT(countPixels(during, kModelArea, isModel), 2000);
    // The fake dialog answers after 1.5 s; then the second model replaces the torus.
    Image loaded;
    EXPECT_TRUE(waitUntil(
        [&] {
            loaded = screenshot();
            return changedPixels(torus, loaded, kModelArea) > 1000;
        },
        15s));
    EXPECT_EQ(zenityArgs(),
              "--file-selection\n--filename=" VELMORA_SOURCE_DIR
              "/samples/\n"
              "--file-filter=Mesh Files | *.obj *.nurbs *.ply *.PLY *.stl *.STL *.off *.OFF\n"
              "--file-filter=All Files | *\n--file-filter=Obj Files | *.obj\n"
              "--file-filter=NURBS Files | *.nurbs\n--file-filter=PLY Files | *.ply *.PLY\n"
              "--file-filter=STL Files | *.stl *.STL\n--file-filter=OFF Files | *.off *.OFF\n");
    EXPECT_GT(changedPixels(torus, loaded, kModelArea), 1000);
    EXPECT_GT(countPixels(loaded, kModelArea, isModel), 1000);
    ASSERT_TRUE(v.choose(kFileX, kFileX + 10, itemY(1) + 4));
    EXPECT_EQ(v.waitExit(10s), 0) << v.stderrText();
}

// Icons 107 and 108 as the window icon (every size from 16 to 256 pixels, twice) and the
// window class the launcher file names. GLFW
// stores the ARGB words sign-extended, so only the low 32 bits count.
TEST_F(ViewerE2eTest, WindowIconAndClassMatchTheLauncher) {
    Viewer v(VELMORA_VIEWER, {}, env(), VELMORA_SOURCE_DIR);
    ASSERT_TRUE(v.waitShown(20s)) << v.stderrText();
    std::string ids;
    ASSERT_EQ(run({"xdotool", "search", "--name", "^Velmora$"}, &ids), 0);
    const Window window = std::stoul(ids.substr(0, ids.find('\n')));
    Display* d = XOpenDisplay(nullptr);
    ASSERT_NE(d, nullptr);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    ASSERT_EQ(XGetWindowProperty(d, window, XInternAtom(d, "_NET_WM_ICON", False), 0, 1 << 22,
                                 False, XA_CARDINAL, &type, &format, &count, &after, &data),
              Success);
    std::map<unsigned long, int> sizes;
    const unsigned long* values = reinterpret_cast<const unsigned long*>(data);
    bool opaqueCentre = false;
    for (unsigned long i = 0; i + 2 <= count;) {
        const unsigned long w = values[i];
        const unsigned long h = values[i + 1];
        EXPECT_EQ(w, h);
        ++sizes[w];
        if (w == 256) {
            const unsigned long centre = values[i + 2 + 128 * 256 + 128];
            opaqueCentre = opaqueCentre || (centre >> 24 & 0xff) == 0xff;
        }
        i += 2 + w * h;
    }
    XFree(data);
    // The launcher's StartupWMClass names the window's class.
    XClassHint hint{};
    ASSERT_NE(XGetClassHint(d, window, &hint), 0);
    EXPECT_STREQ(hint.res_class, "Velmora");
    XFree(hint.res_name);
    XFree(hint.res_class);
    XCloseDisplay(d);
    EXPECT_EQ(sizes,
              (std::map<unsigned long, int>{
                  {16, 2}, {24, 2}, {32, 2}, {48, 2}, {64, 2}, {96, 2}, {128, 2}, {256, 2}}));
    EXPECT_TRUE(opaqueCentre);
}

// The leak-checking build loads two models in turn (start-up file, then the dialog) and exits
// through the menu. Driver libraries unloaded at exit may leave records of their own (their
// frames show as unknown modules); nothing may leak directly or from this program's code.
TEST_F(ViewerE2eTest, TwoModelsInTurnLeaveNoLeaks) {
    fakeZenity(kTwoObjects, 0.2);
    std::vector<std::string> environment = env();
    environment.push_back("LSAN_OPTIONS=exitcode=0");
    Viewer v(VELMORA_LEAKCHECK, {kTorus}, environment, VELMORA_SOURCE_DIR);
    ASSERT_TRUE(v.waitShown(30s)) << v.stderrText();
    const Image torus = screenshot();
    ASSERT_TRUE(v.choose(kFileX, kFileX + 20, itemY(0)));
    // The second model is shown before the exit, so that both loads are checked for leaks.
    EXPECT_TRUE(
        waitUntil([&] { return changedPixels(torus, screenshot(), kModelArea) > 1000; }, 30s));
    EXPECT_FALSE(zenityArgs().empty());
    ASSERT_TRUE(v.choose(kFileX, kFileX + 10, itemY(1) + 4));
    EXPECT_EQ(v.waitExit(30s), 0) << v.stderrText();
    const std::string err = v.stderrText();
    EXPECT_EQ(err.find("Direct leak"), std::string::npos) << err;
    EXPECT_EQ(err.find(VELMORA_SOURCE_DIR), std::string::npos) << err;
}

}  // namespace

}  // namespace velmora
