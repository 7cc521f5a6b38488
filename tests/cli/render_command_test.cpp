// velmora-cli render: pictures drawn with no display (checked by colour class and region),
// batches with {stem} and a failing file, the answer without any OpenGL, and the frame the
// viewer draws under X after the same commands, pixel for pixel.
#include "cli/render_command.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <algorithm>
#include <array>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "app/resource_ids.h"
#include "png_pixels.h"
#include "render/draw_scene.h"
#include "run_cli.h"
#include "scripted_viewer.h"
#include "shapes/generated_mesh.h"

namespace velmora {

namespace {

// Unsets an environment variable (or sets it) for one test, restoring it afterwards.
class scopedEnv {
public:
    scopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name))
            old_ = old;
        if (value != nullptr)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~scopedEnv() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

bool isGrey(const std::uint8_t* p) {
    return p[0] == 64 && p[1] == 64 && p[2] == 64;
}

// Dominant channel of a shaded colour: 0 red, 1 green, 2 blue, -1 when none stands out.
int dominant(const std::uint8_t* p) {
    for (int c = 0; c < 3; ++c)
        if (p[c] > 40 && p[c] > 2 * p[(c + 1) % 3] + 10 && p[c] > 2 * p[(c + 2) % 3] + 10)
            return c;
    return -1;
}

struct pictureCounts {
    int grey = 0, green = 0, other = 0, black = 0;
};

// Counts over the rectangle [x0, x1) x [y0, y1), y from the top.
pictureCounts count(const rgbPicture& p, int x0, int y0, int x1, int y1) {
    pictureCounts c;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const std::uint8_t* px = p.at(x, y);
            if (isGrey(px))
                ++c.grey;
            else if (px[0] == 0 && px[1] == 0 && px[2] == 0)
                ++c.black;
            else if (dominant(px) == 1 && px[1] > 100 && (px[0] == px[2]))
                ++c.green;
            else
                ++c.other;
        }
    return c;
}

class RenderHeadless : public ::testing::Test {
protected:
    void SetUp() override {
        sphere = dir.write("sphere.obj", objText(makeUvSphere(5.0, 24, 48)));
        saddle = dir.write("saddle.obj", objText(makeGridSaddle(6.0, 24, 0.1)));
    }
    testTempDir dir;
    scopedEnv noDisplay{"DISPLAY", nullptr};
    std::string sphere, saddle;
};

TEST_F(RenderHeadless, GaussMapOfASphereIsGreenOnGreyWithAxesAndLegend) {
    const std::string png = dir.file("sphere.png");
    const cliResult run = runCli({"render", sphere, "--png", png, "--map", "gauss"});
    ASSERT_EQ(run.status, 0) << run.err;
    const rgbPicture p = readPng(png);
    ASSERT_EQ(p.width, 800);
    ASSERT_EQ(p.height, 600);
    // A radius of 5 at distance 50 under a 30 degree field of view: about 112 pixels.
    const pictureCounts model = count(p, 400 - 70, 300 - 70, 400 + 70, 300 + 70);
    EXPECT_GT(model.green, 140 * 140 * 9 / 10) << model.other;
    const pictureCounts outside = count(p, 600, 0, 800, 300);
    EXPECT_EQ(outside.grey, 200 * 300);
    // The axes glyph: red, green and blue in the lower-left 150 x 150 corner.
    bool seen[3] = {false, false, false};
    for (int y = 450; y < 600; ++y)
        for (int x = 0; x < 150; ++x)
            if (const int c = dominant(p.at(x, y)); c >= 0)
                seen[c] = true;
    EXPECT_TRUE(seen[0] && seen[1] && seen[2]);
    // The legend: white text along the bottom, the path line and the map's line above it.
    int whiteLow = 0, whiteHigh = 0;
    for (int y = 560; y < 600; ++y)
        for (int x = 150; x < 800; ++x)
            if (const std::uint8_t* px = p.at(x, y); px[0] == 255 && px[1] == 255 && px[2] == 255)
                (y >= 580 ? whiteLow : whiteHigh)++;
    EXPECT_GT(whiteLow, 50);
    EXPECT_GT(whiteHigh, 200);  // the Gauss legend runs across most of the width
}

TEST_F(RenderHeadless, K1K2MapOfASaddleShowsTheSaddleClassAndWireframeAddsBlackEdges) {
    const std::string plain = dir.file("saddle.png"), wire = dir.file("saddle-wire.png");
    ASSERT_EQ(runCli({"render", saddle, "--png", plain, "--map", "k1k2"}).status, 0);
    ASSERT_EQ(runCli({"render", saddle, "--png", wire, "--map", "k1k2", "--wireframe"}).status, 0);
    const rgbPicture p = readPng(plain), w = readPng(wire);
    ASSERT_FALSE(p.rgb.empty());
    ASSERT_FALSE(w.rgb.empty());
    // Around the centre both curvatures are far from zero with opposite signs: green.
    const pictureCounts centre = count(p, 380, 280, 420, 320);
    EXPECT_EQ(centre.green, 40 * 40);
    EXPECT_EQ(count(p, 300, 200, 500, 400).black, 0);
    const pictureCounts wired = count(w, 300, 200, 500, 400);
    EXPECT_GT(wired.black, 1000);
    EXPECT_GT(wired.green, 1000);
}

TEST_F(RenderHeadless, OptionsChangeTheFrame) {
    // Each option must change the picture of the sphere; the size sets the PNG's.
    const std::string base = dir.file("base.png");
    ASSERT_EQ(runCli({"render", sphere, "--png", base, "--size", "320x200"}).status, 0);
    const rgbPicture b = readPng(base);
    ASSERT_EQ(b.width, 320);
    ASSERT_EQ(b.height, 200);
    const std::vector<std::vector<std::string>> variants = {
        {"--zoom", "2"},      {"--rotate", "0,0,90"}, {"--face-normals"},
        {"--vertex-normals"}, {"--directions"},       {"--flip"},
        {"--map", "mean"}};
    for (const auto& extra : variants) {
        SCOPED_TRACE(extra.front());
        std::vector<std::string> args = {"render",          sphere,   "--png",
                                         dir.file("v.png"), "--size", "320x200"};
        args.insert(args.end(), extra.begin(), extra.end());
        const cliResult run = runCli(args);
        ASSERT_EQ(run.status, 0) << run.err;
        const rgbPicture v = readPng(dir.file("v.png"));
        ASSERT_EQ(v.rgb.size(), b.rgb.size());
        EXPECT_NE(v.rgb, b.rgb);
    }
    // Zoom 2 doubles the sphere's apparent radius: its silhouette reaches further out.
    const rgbPicture z = [&] {
        runCli({"render", sphere, "--png", dir.file("z.png"), "--size", "320x200", "--zoom", "2"});
        return readPng(dir.file("z.png"));
    }();
    int baseWidth = 0, zoomWidth = 0;
    for (int x = 0; x < 320; ++x) {
        baseWidth += !isGrey(b.at(x, 100));
        zoomWidth += !isGrey(z.at(x, 100));
    }
    EXPECT_NEAR(zoomWidth, 2 * baseWidth, 4);
}

TEST_F(RenderHeadless, SeveralFilesUseTheStemAndAFailingFileDoesNotStopTheRest) {
    const std::string missing = dir.file("missing.obj");
    // The output folder does not exist yet: it is made.
    const cliResult run =
        runCli({"render", sphere, missing, saddle, "--png", dir.file("new/{stem}-view.png")});
    EXPECT_NE(run.status, 0);
    EXPECT_NE(run.err.find(missing), std::string::npos) << run.err;
    EXPECT_EQ(lines(run.err).size(), 1U) << run.err;
    EXPECT_FALSE(readPng(dir.file("new/sphere-view.png")).rgb.empty());
    EXPECT_FALSE(readPng(dir.file("new/saddle-view.png")).rgb.empty());
    EXPECT_FALSE(std::filesystem::exists(dir.file("new/missing-view.png")));
    // Without {stem} the second file would overwrite the first: refused before any work.
    const cliResult same = runCli({"render", sphere, saddle, "--png", dir.file("one.png")});
    EXPECT_NE(same.status, 0);
    EXPECT_NE(same.err.find("{stem}"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(dir.file("one.png")));
    // Two files of one stem would write one picture: refused, and so is a picture that
    // would replace the model itself (the checks are those of curvature's outputs).
    std::filesystem::create_directory(dir.file("other"));
    const std::string twin = dir.write("other/sphere.obj", objText(makeUvSphere(3.0, 8, 16)));
    const cliResult twins = runCli({"render", sphere, twin, "--png", dir.file("{stem}.png")});
    EXPECT_NE(twins.status, 0);
    EXPECT_NE(twins.err.find("would be written for both"), std::string::npos) << twins.err;
    EXPECT_FALSE(std::filesystem::exists(dir.file("sphere.png")));
    const cliResult self = runCli({"render", sphere, "--png", sphere});
    EXPECT_NE(self.status, 0);
    EXPECT_NE(self.err.find("is the model file"), std::string::npos) << self.err;
    EXPECT_EQ(readWhole(sphere).substr(0, 2), "v ");
}

// A picture cut short (a file-size limit, as a full disk) never replaces a good one, and no
// temporary file is left behind.
TEST_F(RenderHeadless, AFailedWriteKeepsTheEarlierPicture) {
    std::filesystem::create_directory(dir.file("out"));
    const std::string png = dir.file("out/sphere.png");
    ASSERT_EQ(runCli({"render", sphere, "--png", png}).status, 0);
    const std::string good = readWhole(png);
    ASSERT_GT(good.size(), 8000u);
    const cliResult run = runCli({"render", sphere, "--png", png, "--map", "gauss"}, [] {
        const rlimit size{4000, 4000};
        setrlimit(RLIMIT_FSIZE, &size);
        std::signal(SIGXFSZ, SIG_IGN);
    });
    EXPECT_EQ(run.status, 1);
    // One line: the encoder adds none of its own.
    EXPECT_EQ(run.err, "velmora-cli: " + png +
                           ": cannot write: File too large (the unfinished temporary file was "
                           "removed; " +
                           png + " is as it was)\n");
    EXPECT_EQ(readWhole(png), good);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.file("out")),
                            std::filesystem::directory_iterator()),
              1);
}

// "-" writes the picture to standard output, byte for byte the file; a write error there is
// one line.
TEST_F(RenderHeadless, DashWritesThePictureToStandardOutput) {
    const std::string png = dir.file("sphere.png");
    ASSERT_EQ(runCli({"render", sphere, "--png", png, "--size", "64x48"}).status, 0);
    const cliResult run = runCli({"render", sphere, "--png", "-", "--size", "64x48"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, readWhole(png));
    EXPECT_FALSE(std::filesystem::exists("-"));
    const cliResult full = runCli({"render", sphere, "--png", "-", "--size", "64x48"}, [] {
        const int device = open("/dev/full", O_WRONLY);
        dup2(device, 1);
    });
    EXPECT_EQ(full.status, 1);
    EXPECT_EQ(full.err, "velmora-cli: standard output: cannot write: No space left on device\n");
}

TEST_F(RenderHeadless, WithoutOpenGLOneLineAndAFailure) {
    // No EGL vendor library: the loader finds no OpenGL at all.
    scopedEnv noVendor("__EGL_VENDOR_LIBRARY_FILENAMES", "/nonexistent/vendor.json");
    const cliResult run = runCli({"render", sphere, "--png", dir.file("x.png")});
    EXPECT_NE(run.status, 0);
    ASSERT_EQ(lines(run.err).size(), 1U) << run.err;
    EXPECT_NE(run.err.find("no OpenGL available"), std::string::npos) << run.err;
    EXPECT_FALSE(std::filesystem::exists(dir.file("x.png")));
}

// The view's pixels, top row first, as the viewer shows them: full frames (scene, menu
// overlay, swap) are drawn first, so that state the overlay or an earlier frame leaves in the
// context would show; then one more frame is read back before its swap.
std::vector<std::uint8_t> viewerPixels(meshViewWindow& v) {
    for (int frame = 0; frame < 2; ++frame)
        v.renderFrame();
    return v.readFramePixels();
}

// A picture both ways: the viewer's menu commands, and the velmora-cli options that ask for
// the same.
struct viewerScenario {
    std::string name;
    std::string model;
    std::vector<int> commands;
    std::vector<std::string> options;
    std::array<float, 3> rotation{0.f, 0.f, 0.f};
    int frameWidth = 0, frameHeight = 0;  // the viewer's window resized to this when set
};

std::vector<viewerScenario> viewerScenarios(const std::string& saddle) {
    const std::string torus = VELMORA_SAMPLES_DIR "/torus_quads.obj";
    const std::string bunny = VELMORA_TEST_DATA_DIR "/npm_bunny.obj";
    return {
        {"gauss map", torus, {IDM_MESH_CURVATURES, IDM_GAUSS_CURVATURE}, {"--map", "gauss"}},
        {"wireframe",
         torus,
         {IDM_MESH_CURVATURES, IDM_GAUSS_CURVATURE, IDM_VIEW_MESH},
         {"--map", "gauss", "--wireframe"}},
        {"wireframe and directions, flipped",
         torus,
         {IDM_FLIP_MESH, IDM_MESH_CURVATURES, IDM_K1K2_COMBINATION, IDM_VIEW_MESH,
          IDM_PRINCIPAL_CURVATURES},
         {"--flip", "--map", "k1k2", "--wireframe", "--directions"}},
        {"face and vertex normals",
         saddle,
         {IDM_MESH_CURVATURES, IDM_MEAN_CURVATURE, IDM_FACE_NORMALS, IDM_VERTEX_NORMALS},
         {"--map", "mean", "--face-normals", "--vertex-normals"}},
        {"wireframe over the bunny",
         bunny,
         {IDM_MESH_CURVATURES, IDM_MEAN_CURVATURE, IDM_VIEW_MESH},
         {"--map", "mean", "--wireframe"}},
        {"every overlay, rotated",
         torus,
         {IDM_MESH_CURVATURES, IDM_MEAN_CURVATURE, IDM_VIEW_MESH, IDM_FACE_NORMALS,
          IDM_VERTEX_NORMALS, IDM_PRINCIPAL_CURVATURES},
         {"--map", "mean", "--wireframe", "--face-normals", "--vertex-normals", "--directions",
          "--rotate", "35,-20,10"},
         {35.f, -20.f, 10.f}},
        {"directions and normals over the bunny, rotated",
         bunny,
         {IDM_MESH_CURVATURES, IDM_K1K2_COMBINATION, IDM_PRINCIPAL_CURVATURES, IDM_FACE_NORMALS},
         {"--map", "k1k2", "--directions", "--face-normals", "--rotate", "0,70,0"},
         {0.f, 70.f, 0.f}},
        {"every overlay, resized",
         torus,
         {IDM_MESH_CURVATURES, IDM_GAUSS_CURVATURE, IDM_VIEW_MESH, IDM_FACE_NORMALS,
          IDM_VERTEX_NORMALS, IDM_PRINCIPAL_CURVATURES},
         {"--map", "gauss", "--wireframe", "--face-normals", "--vertex-normals", "--directions",
          "--rotate", "-40,0,0"},
         {-40.f, 0.f, 0.f},
         640,
         480},
        {"continuous H with its bar and outlined directions over the bunny",
         bunny,
         {IDM_MESH_CURVATURES, IDM_SCALAR_H, IDM_PRINCIPAL_CURVATURES},
         {"--scalar", "H", "--colorbar", "--directions"}},
        {"curvedness on viridis with its bar, resized",
         torus,
         {IDM_MESH_CURVATURES, IDM_SCALAR_CURVEDNESS},
         {"--scalar", "curvedness", "--colorbar"},
         {0.f, 0.f, 0.f},
         640,
         480},
    };
}

// The viewer's pixels after the scenario's commands, resize and rotation, and its view size.
std::vector<std::uint8_t> viewerPicture(scriptedViewer& app, const viewerScenario& s, int& width,
                                        int& height) {
    app.loadModelFile(s.model);
    meshViewWindow& v = *app.view();
    viewerPixels(v);  // a plain frame or two before the commands
    for (int id : s.commands)
        app.command(id);
    if (s.frameWidth > 0) {
        viewerPixels(v);
        app.resizeFrame(s.frameWidth, s.frameHeight);
    }
    if (s.rotation != std::array<float, 3>{0.f, 0.f, 0.f}) {
        viewerPixels(v);
        renderOptions turn;
        turn.rotationDegrees = s.rotation;
        applyRotationAndZoom(v, turn);
    }
    width = v.viewWidth;
    height = v.viewHeight;
    return viewerPixels(v);
}

TEST(RenderAgainstViewer, SameCommandsGiveTheViewersPixels) {
    // The viewer under X (GLX, llvmpipe) and the command offscreen (EGL, llvmpipe).
    testTempDir dir;
    const std::string saddle = dir.write("saddle.obj", objText(makeGridSaddle(6.0, 24, 0.1)));
    for (const viewerScenario& s : viewerScenarios(saddle)) {
        SCOPED_TRACE(s.name);
        int width = 0, height = 0;
        std::vector<std::uint8_t> viewer;
        RUN_VIEWER([&](scriptedViewer& app) { viewer = viewerPicture(app, s, width, height); });
        ASSERT_GT(width, 0);
        if (s.frameWidth > 0) {
            EXPECT_EQ(width, s.frameWidth);  // the resize reached the view
        }
        const std::string png = dir.file("cli.png");
        std::vector<std::string> args = {
            "render", s.model,  "--png",
            png,      "--size", std::to_string(width) + "x" + std::to_string(height)};
        args.insert(args.end(), s.options.begin(), s.options.end());
        const cliResult run = runCli(args);
        ASSERT_EQ(run.status, 0) << run.err;
        // Same renderer, same drawable shape: not one pixel may differ. An upright framebuffer
        // object instead of a window-system drawable, or a drawable without the menu strip's
        // rows, changes 6 to 35 pixels on edges here; state left from an earlier frame breaks
        // the wireframe into dotted runs (hundreds of pixels).
        EXPECT_EQ(differingPixels(viewer, readPng(png).rgb), 0U);
    }
}

TEST(RenderAgainstViewer, OverlaysLeaveNoStateForTheNextPicture) {
    // Draw A, draw B, draw A again: the second A is the first, also after a reload.
    const std::string torus = VELMORA_SAMPLES_DIR "/torus_quads.obj";
    const std::vector<int> overlays = {IDM_VIEW_MESH, IDM_FACE_NORMALS, IDM_VERTEX_NORMALS,
                                       IDM_PRINCIPAL_CURVATURES};
    RUN_VIEWER([&](scriptedViewer& app) {
        app.loadModelFile(torus);
        meshViewWindow& v = *app.view();
        const std::vector<std::uint8_t> first = viewerPixels(v);
        app.command(IDM_MESH_CURVATURES);
        for (int id : overlays) {
            SCOPED_TRACE(id);
            app.command(id);
            const std::vector<std::uint8_t> overlaid = viewerPixels(v);
            EXPECT_GT(differingPixels(first, overlaid), 100U);
            app.command(id);
            EXPECT_EQ(differingPixels(first, viewerPixels(v)), 0U);
        }
        for (int id : overlays)
            app.command(id);
        viewerPixels(v);
        app.loadModelFile(torus);
        EXPECT_EQ(differingPixels(first, viewerPixels(v)), 0U);
    });
}

}  // namespace

}  // namespace velmora
