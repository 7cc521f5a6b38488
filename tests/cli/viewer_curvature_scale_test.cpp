// The viewer's curvature scale under X against velmora-cli: a fitted radius chosen in the
// viewer gives the picture `render --radius` draws and the picked numbers `pick --radius`
// prints, kept by Save Image and Reload; back at one-ring the picture is the one-ring one; a
// fit stopped half-way leaves the one-ring curvatures, never a mix; the class maps follow too.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "app/resource_ids.h"
#include "cli/curvature_command.h"
#include "export/number_format.h"
#include "mesh/curvature.h"
#include "mesh/shape_quantities.h"
#include "png_pixels.h"
#include "run_cli.h"
#include "scripted_viewer.h"
#include "shapes/generated_mesh.h"
#include "view/vertex_picking.h"

namespace velmora {

namespace {

std::vector<std::uint8_t> viewerPixels(meshViewWindow& v) {
    for (int frame = 0; frame < 2; ++frame)
        v.renderFrame();
    return v.readFramePixels();
}

// The columns `velmora-cli pick` prints for `v`.
std::vector<std::string> pickColumns(std::size_t mesh, const meshVertex& v) {
    const shapeQuantities q = computeShapeQuantities(v.k1, v.k2);
    return fields(curvatureCsvRow(mesh, v) + ',' + formatReal(q.kmax) + ',' + formatReal(q.kmin) +
                  ',' + formatReal(q.shapeIndex) + ',' + formatReal(q.curvedness));
}

// The CSV row of `velmora-cli pick` (after the header).
std::vector<std::string> cliPick(const std::vector<std::string>& args) {
    const cliResult run = runCli(args);
    EXPECT_EQ(run.status, 0) << run.err;
    const std::size_t row = run.out.find('\n');
    return fields(run.out.substr(row + 1, run.out.find('\n', row + 1) - row - 1));
}

// The panel asks; the viewer's next idle iteration computes.
void chooseScale(scriptedViewer& app, const curvatureScale& scale) {
    app.view()->requestedScale = scale;
    app.meshApplication::update(0.f);
}

// What the viewer showed and picked: one-ring, then fitted at `scale`, saved, reloaded, and
// back at one-ring.
struct scaledViewerRun {
    std::vector<std::uint8_t> oneRing, fitted, reloaded, backToOneRing;
    std::vector<std::string> fittedPick, oneRingPick;
    std::string title;
    int width = 0, height = 0, x = 0, y = 0;
};

void runAtScale(scriptedViewer& app, const std::string& bunny, const curvatureScale& scale,
                const std::string& saved, scaledViewerRun& r) {
    app.loadModelFile(bunny);
    meshViewWindow& v = *app.view();
    for (int id : {IDM_MESH_CURVATURES, IDM_SCALAR_H, IDM_PRINCIPAL_CURVATURES})
        app.command(id);
    r.width = v.viewWidth;
    r.height = v.viewHeight;
    r.oneRing = viewerPixels(v);
    r.x = r.width / 2;
    r.y = r.height / 2;
    pickVertexAt(v, r.x, r.y);
    ASSERT_TRUE(v.picked.valid);

    chooseScale(app, scale);
    EXPECT_FALSE(v.requestedScale);
    EXPECT_EQ(v.chosenScale, scale);
    ASSERT_EQ(v.fits.size(), 1u);
    EXPECT_TRUE(v.showScalarMap());
    EXPECT_TRUE(v.showPrincipalDirections);
    r.title = v.colorBarScale;
    // The pick stays on its vertex; the records hold the fitted numbers, the panel's
    // one-ring column recomputes them.
    const meshVertex* picked = pickedVertexRecord(v);
    ASSERT_NE(picked, nullptr);
    r.fittedPick = pickColumns(v.picked.mesh, *picked);
    r.oneRingPick = pickColumns(v.picked.mesh, oneRingCurvatureOf(*picked));
    // The CLI draws no pick marker.
    pickVertexAt(v, 0, 0);
    ASSERT_FALSE(v.picked.valid);
    r.fitted = viewerPixels(v);

    app.saveImage(saved);
    app.command(IDM_RELOAD);
    EXPECT_EQ(v.chosenScale, scale);
    r.reloaded = viewerPixels(v);
    chooseScale(app, curvatureScale{});
    EXPECT_TRUE(v.fits.empty());
    EXPECT_EQ(v.colorBarScale, "");
    r.backToOneRing = viewerPixels(v);
}

TEST(ViewerCurvatureScale, AFittedRadiusGivesTheCliPictureAndPick) {
    testTempDir dir;
    const std::string bunny = VELMORA_TEST_DATA_DIR "/npm_bunny.obj";
    // What the slider asks for: a radius in mean edge lengths.
    const curvatureScale scale{curvatureScale::kind::edgeLengths, 2.7182818284590451};
    const std::string radius = curvatureScaleText(scale);
    const std::string saved = dir.file("saved.png");
    scaledViewerRun r;
    RUN_VIEWER([&](scriptedViewer& app) { runAtScale(app, bunny, scale, saved, r); });
    if (HasFatalFailure())
        return;
    const auto& [oneRing, fitted, reloaded, backToOneRing, fittedPick, oneRingPick, title, width,
                 height, x, y] = r;
    ASSERT_GT(width, 0);
    EXPECT_EQ(title.rfind("fitted r = ", 0), 0u) << title;
    EXPECT_NE(title.find("(2.7e)"), std::string::npos) << title;

    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    const std::vector<std::string> picture = {"render",   bunny, "--size",     size,
                                              "--scalar", "H",   "--colorbar", "--directions"};
    std::vector<std::string> withRadius = picture;
    withRadius.insert(withRadius.end(), {"--radius", radius, "--png", dir.file("fitted.png")});
    std::vector<std::string> without = picture;
    without.insert(without.end(), {"--png", dir.file("one-ring.png")});
    ASSERT_EQ(runCli(withRadius).status, 0);
    ASSERT_EQ(runCli(without).status, 0);
    const std::vector<std::uint8_t> cliFitted = readPng(dir.file("fitted.png")).rgb;
    const std::vector<std::uint8_t> cliOneRing = readPng(dir.file("one-ring.png")).rgb;
    EXPECT_EQ(differingPixels(fitted, cliFitted), 0u);
    EXPECT_EQ(differingPixels(readPng(saved).rgb, cliFitted), 0u);
    EXPECT_EQ(differingPixels(reloaded, cliFitted), 0u);
    EXPECT_EQ(differingPixels(oneRing, cliOneRing), 0u);
    EXPECT_EQ(differingPixels(backToOneRing, cliOneRing), 0u);
    // The fit shows: a different picture, the bar's title included.
    EXPECT_GT(differingPixels(fitted, oneRing), 1000u);

    const std::vector<std::string> pick = {
        "pick", bunny, "--size", size, "--at", std::to_string(x) + "," + std::to_string(y)};
    std::vector<std::string> pickFitted = pick;
    pickFitted.insert(pickFitted.end(), {"--radius", radius});
    const std::vector<std::string> cliFittedPick = cliPick(pickFitted);
    ASSERT_EQ(cliFittedPick.size(), fittedPick.size());
    for (std::size_t c = 0; c < cliFittedPick.size(); ++c) {
        // The CLI writes the fitted normals; the viewer shades with the mesh's own.
        if (c >= 5 && c <= 7)
            continue;
        EXPECT_EQ(fittedPick[c], cliFittedPick[c]) << "column " << c;
    }
    EXPECT_EQ(oneRingPick, cliPick(pick));
    EXPECT_NE(fittedPick[9], oneRingPick[9]);  // H
}

// The class maps follow the scale too: Gauss classes and the wireframe at the automatic radius.
TEST(ViewerCurvatureScale, ClassMapsFollowTheScale) {
    testTempDir dir;
    const std::string bunny = VELMORA_TEST_DATA_DIR "/npm_bunny.obj";
    std::vector<std::uint8_t> oneRing, fitted;
    int width = 0, height = 0;
    RUN_VIEWER([&](scriptedViewer& app) {
        app.loadModelFile(bunny);
        meshViewWindow& v = *app.view();
        for (int id : {IDM_MESH_CURVATURES, IDM_GAUSS_CURVATURE, IDM_VIEW_MESH})
            app.command(id);
        oneRing = viewerPixels(v);
        chooseScale(app, curvatureScale{curvatureScale::kind::automatic, 0.0});
        EXPECT_TRUE(v.showGaussMap());
        EXPECT_TRUE(v.showMesh);
        width = v.viewWidth;
        height = v.viewHeight;
        fitted = viewerPixels(v);
    });
    ASSERT_GT(width, 0);
    const std::string png = dir.file("cli.png");
    const cliResult run =
        runCli({"render", bunny, "--size", std::to_string(width) + "x" + std::to_string(height),
                "--map", "gauss", "--wireframe", "--radius", "auto", "--png", png});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(differingPixels(fitted, readPng(png).rgb), 0u);
    EXPECT_GT(differingPixels(fitted, oneRing), 1000u);
}

// Escape during a fit (the hook stands in for the user) leaves every vertex at its one-ring
// values and the scale at one-ring, and says so.
TEST(ViewerCurvatureScale, AStoppedFitLeavesTheOneRingCurvatures) {
    testTempDir dir;
    const std::string model = dir.file("torus.obj");
    ASSERT_EQ(writeObj(makeTorusGrid(1.0, 0.4, 320, 160, false), model, "torus"), "");
    RUN_VIEWER([&](scriptedViewer& app) {
        app.loadModelFile(model);
        meshViewWindow& v = *app.view();
        app.command(IDM_MESH_CURVATURES);
        app.command(IDM_SCALAR_H);
        const std::vector<std::uint8_t> before = viewerPixels(v);
        int frames = 0;
        // The one-ring pass that follows the cancel may show frames of its own, counted anew.
        app.progressFrameHook = [&](int frame, workProgress& progress) {
            frames = std::max(frames, frame);
            if (frame == 2)
                progress.requestCancel();
        };
        chooseScale(app, curvatureScale{curvatureScale::kind::diagonalPercent, 10.0});
        app.progressFrameHook = nullptr;
        EXPECT_GE(frames, 2);
        EXPECT_EQ(v.chosenScale, curvatureScale{});
        EXPECT_TRUE(v.fits.empty());
        EXPECT_NE(v.overlay.notice.find("fitting cancelled"), std::string::npos)
            << v.overlay.notice;
        for (const auto& [id, vertex] : v.model->meshObjects[0]->vertices) {
            const meshVertex oneRing = oneRingCurvatureOf(*vertex);
            ASSERT_EQ(vertex->meanCurvature, oneRing.meanCurvature) << id;
            ASSERT_EQ(vertex->k1, oneRing.k1) << id;
        }
        EXPECT_TRUE(v.showScalarMap());
        EXPECT_EQ(differingPixels(viewerPixels(v), before), 0u);
    });
}

}  // namespace

}  // namespace velmora
