// The viewer as people use it every day, under X: models far from the default camera's size
// are fitted on load, F fits and R goes back, the notice line says what a load did, Save Image
// writes what velmora-cli render draws, Reload keeps the view, and a long load repaints and
// can be cancelled.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/resource_ids.h"
#include "cli/render_command.h"
#include "png_pixels.h"
#include "run_cli.h"
#include "scripted_viewer.h"
#include "shapes/generated_mesh.h"
#include "view/view_commands.h"

namespace velmora {

namespace {

bool isClear(const std::uint8_t* p) {
    return p[0] == 64 && p[1] == 64 && p[2] == 64;
}

// Pixels of the model: not the clear colour, outside the axes corner and the legend line.
std::size_t modelPixels(const std::vector<std::uint8_t>& rgb, int width, int height) {
    std::size_t count = 0;
    for (int y = 0; y < height - 25; ++y)
        for (int x = 0; x < width; ++x) {
            if (x < 150 && y >= height - 150)
                continue;
            count += !isClear(&rgb[(static_cast<std::size_t>(y) * width + x) * 3]);
        }
    return count;
}

std::string writeModel(const testTempDir& dir, const std::string& name, double scale) {
    return dir.write(name, objText(scaledMesh(makeTorus(3, false), scale)));
}

// A torus of 1.4 units covers about a fifth of the view's height at the default camera: left
// alone. A thousandth of it, or a thousand times it, is fitted, and the picture is the one
// velmora-cli render --fit draws. Camera, clipping planes and light scale alike, so the two
// look the same: the large one is not lit from inside.
TEST(ViewerFraming, ModelsFarFromTheDefaultSizeAreFittedOnLoad) {
    testTempDir dir;
    struct row {
        double scale;
        bool fitted;
    };
    std::vector<std::vector<std::uint8_t>> fitted;
    for (const row r : {row{1.0, false}, row{1e-3, true}, row{1e3, true}}) {
        SCOPED_TRACE(r.scale);
        const std::string model = writeModel(dir, "torus.obj", r.scale);
        std::vector<std::uint8_t> viewer;
        std::string notice;
        int width = 0;
        int height = 0;
        RUN_VIEWER([&](scriptedViewer& app) {
            app.loadModelFile(model);
            meshViewWindow& v = *app.view();
            notice = v.overlay.notice;
            width = v.viewWidth;
            height = v.viewHeight;
            viewer = v.readFramePixels();
        });
        ASSERT_GT(width, 0);
        EXPECT_EQ(notice.find("Fitted to the view") != std::string::npos, r.fitted) << notice;
        if (!r.fitted)
            continue;
        // The ring fills about a third of the view once its sphere spans 80 % of the height.
        const double covered = static_cast<double>(modelPixels(viewer, width, height)) /
                               (static_cast<double>(width) * height);
        EXPECT_GT(covered, 0.2);
        EXPECT_LT(covered, 0.5);
        const std::string png = dir.file("cli.png");
        const cliResult run = runCli({"render", model, "--fit", "--png", png, "--size",
                                      std::to_string(width) + "x" + std::to_string(height)});
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(differingPixels(readPng(png).rgb, viewer), 0u);
        fitted.push_back(viewer);
    }
    ASSERT_EQ(fitted.size(), 2u);
    EXPECT_LT(differingPixels(fitted[0], fitted[1]), 2000u);
}

// F after zooming out frames the model as the load did; R after turning and zooming gives the
// load's picture back exactly.
TEST(ViewerFraming, FitModelAndResetView) {
    testTempDir dir;
    const std::string model = writeModel(dir, "tiny.obj", 1e-3);
    RUN_VIEWER([&](scriptedViewer& app) {
        app.loadModelFile(model);
        meshViewWindow& v = *app.view();
        const std::vector<std::uint8_t> loaded = v.readFramePixels();
        for (int notch = 0; notch < 20; ++notch)
            v.onMouseWheel(-120, 0, 0);
        const std::vector<std::uint8_t> zoomed = v.readFramePixels();
        EXPECT_LT(modelPixels(zoomed, v.viewWidth, v.viewHeight),
                  modelPixels(loaded, v.viewWidth, v.viewHeight) / 2);
        app.command(IDM_FIT_MODEL);
        EXPECT_EQ(differingPixels(v.readFramePixels(), loaded), 0u);

        renderOptions turn;
        turn.rotationDegrees[0] = 30.f;
        turn.rotationDegrees[1] = 45.f;
        turn.zoom = 3.f;
        applyRotationAndZoom(v, turn);
        EXPECT_GT(differingPixels(v.readFramePixels(), loaded), 1000u);
        app.command(IDM_RESET_VIEW);
        EXPECT_EQ(differingPixels(v.readFramePixels(), loaded), 0u);
    });
}

// The notice line after each kind of load; a clean load shows none, and a command ends it.
TEST(ViewerFraming, NoticeLineSaysWhatALoadDid) {
    testTempDir dir;
    const std::string clean = writeModel(dir, "clean.obj", 1.0);
    const std::string skipped = dir.write(
        "skipped.obj", objText(makeTorus(3, false)) + "v nan 0 0\nf 1 1 2\nf 1 2 99999\n");
    const std::string unknown = dir.write("model.xyz", "1 2 3\n");
    const std::string missing = dir.file("missing.obj");
    RUN_VIEWER([&](scriptedViewer& app) {
        meshViewWindow& v = *app.view();
        app.loadModelFile(clean);
        EXPECT_EQ(v.overlay.notice, "");

        app.loadModelFile(skipped);
        EXPECT_EQ(v.overlay.notice, skipped + ": 3 lines skipped");
        EXPECT_NE(v.overlay.report.find("vertex with a non-finite coordinate: 1"),
                  std::string::npos)
            << v.overlay.report;
        ASSERT_NE(v.model, nullptr);
        app.command(IDM_VIEW_MESH);
        EXPECT_EQ(v.overlay.notice, "");

        // A failed load keeps the model shown and says so.
        app.loadModelFile(missing);
        EXPECT_EQ(v.overlay.notice, missing +
                                        ": cannot open: No such file or directory; still "
                                        "showing skipped.obj");
        EXPECT_NE(v.model, nullptr);
        app.loadModelFile(unknown);
        EXPECT_NE(v.overlay.notice.find("unknown file type"), std::string::npos);
    });
}

// Save Image writes the view as velmora-cli render draws it; a folder that does not exist is a
// notice, not a file.
TEST(ViewerFraming, SaveImageEqualsTheRenderCommand) {
    testTempDir dir;
    const std::string model = std::string(VELMORA_SAMPLES_DIR) + "/torus_quads.obj";
    const std::string saved = dir.file("saved.png");
    const std::string nowhere = dir.file("no/such/folder/x.png");
    int width = 0;
    int height = 0;
    std::string failure;
    RUN_VIEWER([&](scriptedViewer& app) {
        app.loadModelFile(model);
        app.command(IDM_MESH_CURVATURES);
        app.command(IDM_MEAN_CURVATURE);
        app.command(IDM_VIEW_MESH);
        meshViewWindow& v = *app.view();
        width = v.viewWidth;
        height = v.viewHeight;
        app.saveImage(saved);
        EXPECT_EQ(v.overlay.notice, "saved " + saved);
        app.saveImage(nowhere);
        failure = v.overlay.notice;
    });
    EXPECT_EQ(failure.rfind(nowhere + ": ", 0), 0u) << failure;
    EXPECT_FALSE(std::filesystem::exists(nowhere));
    const std::string png = dir.file("cli.png");
    const cliResult run = runCli({"render", model, "--map", "mean", "--wireframe", "--png", png,
                                  "--size", std::to_string(width) + "x" + std::to_string(height)});
    ASSERT_EQ(run.status, 0) << run.err;
    const rgbPicture viewer = readPng(saved);
    ASSERT_EQ(viewer.width, width);
    EXPECT_EQ(differingPixels(readPng(png).rgb, viewer.rgb), 0u);
}

// Reload reads the file again and keeps the camera, the map and the wireframe: the same file
// gives the same picture, an edited one keeps the map on.
TEST(ViewerFraming, ReloadKeepsTheViewAndTheMap) {
    testTempDir dir;
    const std::string model = writeModel(dir, "edited.obj", 1.0);
    RUN_VIEWER([&](scriptedViewer& app) {
        app.loadModelFile(model);
        meshViewWindow& v = *app.view();
        app.command(IDM_MESH_CURVATURES);
        app.command(IDM_GAUSS_CURVATURE);
        app.command(IDM_VIEW_MESH);
        renderOptions turn;
        turn.rotationDegrees[0] = 20.f;
        turn.rotationDegrees[1] = 10.f;
        applyRotationAndZoom(v, turn);
        const std::vector<std::uint8_t> before = v.readFramePixels();

        app.command(IDM_RELOAD);
        EXPECT_TRUE(v.showGaussMap());
        EXPECT_TRUE(v.showMesh);
        EXPECT_EQ(differingPixels(v.readFramePixels(), before), 0u);

        dir.write("edited.obj", objText(makeTorusGrid(1.0, 0.6, 24, 12, false)));
        app.command(IDM_RELOAD);
        EXPECT_TRUE(v.showGaussMap());
        ASSERT_NE(v.model, nullptr);
        EXPECT_TRUE(v.model->curvaturesComputed);
        EXPECT_GT(differingPixels(v.readFramePixels(), before), 1000u);
    });
}

// A load of two million faces shows its progress and repaints while it runs; cancelling it
// (what Escape does) leaves what a failed load leaves.
TEST(ViewerFraming, ALongLoadRepaintsAndCanBeCancelled) {
    testTempDir dir;
    const std::string big = dir.file("big.obj");
    ASSERT_EQ(writeObj(makeTorusGrid(1.0, 0.4, 1024, 1024, false), big, "two million faces"), "");
    RUN_VIEWER([&](scriptedViewer& app) {
        int frames = 0;
        app.progressFrameHook = [&](int frame, velmora::workProgress& progress) {
            frames = frame;
            if (frame == 4)
                progress.requestCancel();
        };
        app.loadModelFile(big);
        meshViewWindow& v = *app.view();
        EXPECT_GE(frames, 4);
        EXPECT_EQ(app.model, nullptr);
        EXPECT_EQ(v.model, nullptr);
        EXPECT_EQ(v.overlay.notice, "loading cancelled");
        // The viewer goes on: the next load works.
        app.progressFrameHook = nullptr;
        app.loadModelFile(std::string(VELMORA_SAMPLES_DIR) + "/torus_quads.obj");
        EXPECT_NE(v.model, nullptr);
    });
}

}  // namespace

}  // namespace velmora
