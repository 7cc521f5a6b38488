// What the application tells and shows after its commands: the fit notice and Details, the
// menu's check marks, point clouds, Weld Vertices and the start-up file.
#include "app/mesh_application.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <thread>

#include "io/model_loader.h"
#include "mesh/curvature.h"
#include "mesh/work_progress.h"

#include "app/resource_ids.h"
#include "mesh_application_fixture.h"
#include "platform/menu_resource.h"
#include "platform/open_file_dialog.h"
#include "platform/scripted_file_dialog.h"
#include "scripted_viewer.h"
#include "shapes/generated_mesh.h"
#include "tests/support/test_temp_dir.h"

namespace velmora {

using namespace platform;

namespace {

// A model fitted on load says so in a notice short enough for the smallest window, and Details
// says what the default camera would have shown, in words that hold from a micrometre to a
// thousand kilometres: never "inf %" or a number in e-notation.
TEST_F(MeshApplication, TheFitNoticeIsShortAndDetailsSaysWhy) {
    testTempDir dir;
    struct row {
        double scale;
        std::string says;
    };
    const row rows[] = {
        {1e-6, "the model would cover less than 0.01 % of the view's height"},
        {1e-3, "the model would cover 0.0104 % of the view's height"},
        {1.0, ""},
        {30.0, "the model would cover 578 % of the view's height"},
        {1e3, "the eye would be within the model's bounds"},
        {1e6, "the eye would be within the model's bounds"},
    };
    RUN_VIEWER([&](scriptedViewer& app) {
        for (const row& r : rows) {
            SCOPED_TRACE(r.scale);
            app.loadModelFile(
                dir.write("torus.obj", objText(scaledMesh(makeTorus(3, false), r.scale))));
            ASSERT_NE(app.model, nullptr);
            const viewerOverlay& overlay = app.view()->overlay;
            EXPECT_EQ(overlay.notice, r.says.empty() ? "" : "Fitted to the view (R: default view)");
            EXPECT_EQ(overlay.report, r.says.empty()
                                          ? ""
                                          : "The model was fitted to the view: at the "
                                            "default camera " +
                                                r.says + ". R goes back to the default view.\n");
        }
    });
}

// Details appears only with something behind it, and that is about the notice it sits in: the
// reader's report of what it skipped, the whole reason a load failed, why a load fitted the view;
// not the report of a clean load, nor the load's report after Save Image.
TEST_F(MeshApplication, DetailsHoldsWhatTheNoticeIsAbout) {
    testTempDir dir;
    const std::string skipped =
        dir.write("skipped.obj", objText(makeTorus(3, false)) + "v nan 0 0\nf 1 1 2\n");
    const std::string tiny = dir.write("tiny.obj", objText(scaledMesh(makeTorus(3, false), 1e-3)));
    const std::string badHeader =
        dir.write("bad.ply", "ply\nformat ascii 1.0\nelement vertex ban\nend_header\n");
    RUN_VIEWER([&](scriptedViewer& app) {
        const viewerOverlay& overlay = app.view()->overlay;
        app.loadModelFile(skipped);
        EXPECT_NE(overlay.notice.find("skipped"), std::string::npos) << overlay.notice;
        EXPECT_NE(overlay.report.find("vertex with a non-finite coordinate: 1"), std::string::npos)
            << overlay.report;
        app.saveImage(dir.file("picture.png"));
        EXPECT_EQ(overlay.notice, "saved " + dir.file("picture.png"));
        EXPECT_EQ(overlay.report, "");

        app.loadModelFile(badHeader);
        EXPECT_EQ(overlay.report, app.lastLoadError + "\n");
        EXPECT_EQ(overlay.report.rfind(badHeader + ": PLY header", 0), 0U) << overlay.report;

        app.loadModelFile(tiny);
        EXPECT_EQ(overlay.notice, "Fitted to the view (R: default view)");
        EXPECT_NE(overlay.report.find("at the default camera"), std::string::npos);
        app.loadModelFile(kTorus);
        EXPECT_EQ(overlay.notice, "");
        EXPECT_EQ(overlay.report, "");
    });
}

// The check marks follow the view whichever way it changes: its own toggles, a map that
// replaces another, the Analysis panel's windows, a load that clears the flags.
TEST_F(MeshApplication, CheckMarksShowWhatTheViewShows) {
    // Parenthesised: the table of steps inside holds commas.
    RUN_VIEWER(([&](scriptedViewer& app) {
        const auto checked = [&] {
            std::set<int> ids;
            for (const MenuEntry& popup : *menuEntries(GetMenu(app.frameWindow->hwnd)))
                for (const MenuEntry& item : popup.children)
                    if (item.checked)
                        ids.insert(static_cast<int>(item.id));
            return ids;
        };
        app.loadModelFile(kTorus);
        ASSERT_NE(app.model, nullptr);
        EXPECT_EQ(checked(), std::set<int>{IDM_COLOR_BAR});
        app.command(IDM_MESH_CURVATURES);
        const struct {
            const char* what;
            std::vector<int> commands;
            std::set<int> expected;
        } steps[] = {
            {"View toggles",
             {IDM_VIEW_MESH, IDM_FACE_NORMALS, IDM_VERTEX_NORMALS, IDM_PRINCIPAL_CURVATURES},
             {IDM_VIEW_MESH, IDM_FACE_NORMALS, IDM_VERTEX_NORMALS, IDM_PRINCIPAL_CURVATURES,
              IDM_COLOR_BAR}},
            {"toggled off again",
             {IDM_FACE_NORMALS, IDM_VERTEX_NORMALS, IDM_PRINCIPAL_CURVATURES},
             {IDM_VIEW_MESH, IDM_COLOR_BAR}},
            {"a class map",
             {IDM_GAUSS_CURVATURE},
             {IDM_VIEW_MESH, IDM_GAUSS_CURVATURE, IDM_COLOR_BAR}},
            {"another replaces it",
             {IDM_K1K2_COMBINATION},
             {IDM_VIEW_MESH, IDM_K1K2_COMBINATION, IDM_COLOR_BAR}},
            {"a continuous quantity replaces the class map",
             {IDM_SCALAR_KMAX},
             {IDM_VIEW_MESH, IDM_SCALAR_KMAX, IDM_COLOR_BAR}},
            {"and another quantity it",
             {IDM_SCALAR_SHAPE_INDEX},
             {IDM_VIEW_MESH, IDM_SCALAR_SHAPE_INDEX, IDM_COLOR_BAR}},
            {"colour bar off, windows open",
             {IDM_COLOR_BAR, IDM_ANALYSIS_PANEL, IDM_MOUSE_AND_KEYS},
             {IDM_VIEW_MESH, IDM_SCALAR_SHAPE_INDEX, IDM_ANALYSIS_PANEL, IDM_MOUSE_AND_KEYS}},
            {"windows closed",
             {IDM_ANALYSIS_PANEL, IDM_MOUSE_AND_KEYS},
             {IDM_VIEW_MESH, IDM_SCALAR_SHAPE_INDEX}},
        };
        for (const auto& step : steps) {
            SCOPED_TRACE(step.what);
            for (int id : step.commands)
                app.command(id);
            EXPECT_EQ(checked(), step.expected);
        }
        // A new model starts with every display flag cleared.
        app.loadModelFile(kTwoObjects);
        EXPECT_EQ(checked(), std::set<int>{});
    }));
}

// Vertices without faces, in either format that can hold them, are drawn as points with a
// notice instead of an empty view; Mesh Curvatures says there is nothing to compute.
TEST_F(MeshApplication, APointCloudIsDrawnAsPoints) {
    testTempDir dir;
    // A 5 x 5 grid in the plane facing the camera.
    std::string obj;
    std::string ply =
        "ply\nformat ascii 1.0\nelement vertex 25\nproperty float x\n"
        "property float y\nproperty float z\nend_header\n";
    for (int i = 0; i < 5; ++i) {
        for (int j = 0; j < 5; ++j) {
            const std::string xyz = std::to_string(i) + " " + std::to_string(j) + " 0\n";
            obj += "v " + xyz;
            ply += xyz;
        }
    }
    const std::string objPath = dir.write("cloud.obj", obj);
    const std::string plyPath = dir.write("cloud.ply", ply);
    RUN_VIEWER([&](scriptedViewer& app) {
        meshViewWindow& v = *app.view();
        const auto modelPixels = [&] {
            const std::vector<std::uint8_t> rgb = v.readFramePixels();
            int count = 0;
            // The view's lower rows hold the legend line; points lie around the centre.
            const int x0 = v.viewWidth / 4;
            const int x1 = 3 * v.viewWidth / 4;
            for (int y = v.viewHeight / 4; y < 3 * v.viewHeight / 4; ++y) {
                for (int x = x0; x < x1; ++x) {
                    const std::size_t at = 3 * (static_cast<std::size_t>(y) * v.viewWidth + x);
                    count += rgb[at] > 150 && rgb[at + 1] > 150 && rgb[at + 2] > 150 ? 1 : 0;
                }
            }
            return count;
        };
        for (const std::string& path : {objPath, plyPath}) {
            SCOPED_TRACE(path);
            app.loadModelFile(kTorus);
            app.loadModelFile(path);
            ASSERT_NE(app.model, nullptr);
            EXPECT_EQ(app.model->sourcePath, path);
            EXPECT_EQ(v.overlay.notice.rfind("point cloud: 25 points, no curvature", 0), 0U)
                << v.overlay.notice;
            EXPECT_EQ(v.scene->points.size(), 1U);
            EXPECT_GE(modelPixels(), 25);
            app.command(IDM_MESH_CURVATURES);
            EXPECT_EQ(v.overlay.notice,
                      "Mesh Curvatures: a point cloud has no faces, nothing to compute");
            EXPECT_FALSE(app.model->curvaturesComputed);
            EXPECT_GE(modelPixels(), 25);
            // A model with faces after it leaves no points behind.
            app.loadModelFile(kTorus);
            EXPECT_TRUE(v.scene->points.empty());
        }
        // A mesh whose file became a point cloud: Reload keeps the curvature views asked for,
        // which have nothing to compute.
        const std::string edited = dir.write("edited.obj", "");
        std::filesystem::copy_file(kTorus, edited,
                                   std::filesystem::copy_options::overwrite_existing);
        app.loadModelFile(edited);
        app.command(IDM_MESH_CURVATURES);
        app.command(IDM_GAUSS_CURVATURE);
        app.command(IDM_PRINCIPAL_CURVATURES);
        std::ofstream(edited) << obj;
        app.command(IDM_RELOAD);
        ASSERT_NE(app.model, nullptr);
        EXPECT_EQ(app.model->meshObjects[0]->faces.size(), 0U);
        EXPECT_EQ(v.scene->points.size(), 1U);
        EXPECT_GE(modelPixels(), 25);
    });
}

TEST_F(MeshApplication, WeldVerticesReloadsTheFileAndShowsItsCheckMark) {
    // Blender's per-corner export of a cube: 24 vertices, every face an island.
    const std::string cube = VELMORA_TEST_DATA_DIR "/assimp_cube_uv.ply";
    RUN_VIEWER([&](scriptedViewer& app) {
        const auto weldItem = [&] {
            const std::vector<MenuEntry>* menu = menuEntries(GetMenu(app.frameWindow->hwnd));
            for (const MenuEntry& popup : *menu)
                for (const MenuEntry& item : popup.children)
                    if (item.id == IDM_WELD_VERTICES)
                        return item;
            return MenuEntry{};
        };
        app.loadModelFile(cube);
        ASSERT_NE(app.model, nullptr);
        EXPECT_EQ(app.model->meshObjects[0]->vertices.size(), 24U);
        EXPECT_FALSE(weldItem().checked);

        app.command(IDM_WELD_VERTICES);
        ASSERT_NE(app.model, nullptr);
        EXPECT_EQ(app.view()->model, app.model.get());
        EXPECT_EQ(app.model->sourcePath, cube);
        EXPECT_EQ(app.model->meshObjects[0]->vertices.size(), 8U);
        EXPECT_EQ(app.view()->scene->meshes.size(), 1U);
        EXPECT_TRUE(weldItem().checked);

        // Later loads keep welding until the item is chosen again.
        app.loadModelFile(cube);
        EXPECT_EQ(app.model->meshObjects[0]->vertices.size(), 8U);
        app.command(IDM_WELD_VERTICES);
        EXPECT_EQ(app.model->meshObjects[0]->vertices.size(), 24U);
        EXPECT_FALSE(weldItem().checked);
    });
}

TEST_F(MeshApplication, StartUpFileIsLoadedOnceTheSceneIsSetUp) {
    std::string why;
    auto backend = openDisplayWithRetries([&] { return GlfwBackend::open(&why); });
    if (!backend) {
        VELMORA_GL_UNAVAILABLE(why);
    }
    resetWindowSystem();
    {
        scriptedViewer app;
        app.startupFile = kTwoObjects;
        app.script = [](scriptedViewer& a) {
            ASSERT_NE(a.model, nullptr);
            EXPECT_EQ(a.view()->model, a.model.get());
            EXPECT_EQ(a.view()->scene->meshes.size(), 2U);
        };
        EXPECT_EQ(WinMain(currentModule(), nullptr, "", SW_SHOWDEFAULT), 0);
        destroyAllWindows();
    }
    resetWindowSystem();
}

}  // namespace

}  // namespace velmora
