// The application's commands: Load model through the open-file dialog and its resets of the
// view, loads that fail or are cancelled, and the commands it forwards to the view.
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
#include "platform/menu_resource.h"
#include "platform/open_file_dialog.h"
#include "platform/scripted_file_dialog.h"
#include "scripted_viewer.h"
#include "tests/support/generated_mesh.h"
#include "tests/support/test_temp_dir.h"

using namespace platform;

namespace {

const std::string kTorus = VELMORA_SAMPLES_DIR "/torus_quads.obj";
const std::string kTwoObjects = VELMORA_SAMPLES_DIR "/two_objects.obj";

class MeshApplication : public ::testing::Test {
protected:
    void SetUp() override { setOpenFileProvider(&dialog); }
    void TearDown() override { setOpenFileProvider(nullptr); }
    ScriptedFileDialog dialog;
};

TEST_F(MeshApplication, LoadModelAsksWithTheFormatFiltersAndResetsTheView) {
    dialog.cancel();
    dialog.choosePath(kTorus);
    dialog.choosePath(kTwoObjects);
    RUN_VIEWER([&](scriptedViewer& app) {
        meshViewWindow& v = *app.view();
        // Cancelled: nothing changes.
        app.command(IDM_LOAD_MODEL);
        EXPECT_EQ(app.model, nullptr);
        EXPECT_EQ(v.model, nullptr);
        ASSERT_EQ(dialog.requests.size(), 1U);
        const OpenFileRequest& request = dialog.requests[0];
        ASSERT_EQ(request.filters.size(), 7U);
        EXPECT_EQ(request.filters[0].name, "All Files");
        EXPECT_EQ(request.filters[0].patterns, std::vector<std::string>{"*.*"});
        EXPECT_EQ(request.filters[1].name, "Obj Files");
        EXPECT_EQ(request.filters[1].patterns, std::vector<std::string>{"*.obj"});
        EXPECT_EQ(request.filters[2].name, "NURBS Files");
        EXPECT_EQ(request.filters[2].patterns, std::vector<std::string>{"*.nurbs"});
        EXPECT_EQ(request.filters[3].name, "PLY Files");
        EXPECT_EQ(request.filters[3].patterns, (std::vector<std::string>{"*.ply", "*.PLY"}));
        EXPECT_EQ(request.filters[4].name, "STL Files");
        EXPECT_EQ(request.filters[5].name, "OFF Files");
        EXPECT_EQ(request.filters[6].name, "Mesh Files");
        EXPECT_EQ(request.filters[6].patterns,
                  (std::vector<std::string>{"*.obj", "*.nurbs", "*.ply", "*.PLY", "*.stl", "*.STL",
                                            "*.off", "*.OFF"}));
        EXPECT_EQ(request.filterIndex, 6U);  // all mesh files
        EXPECT_TRUE(request.fileMustExist);
        EXPECT_TRUE(request.pathMustExist);

        app.command(IDM_LOAD_MODEL);
        ASSERT_NE(app.model, nullptr);
        EXPECT_EQ(v.model, app.model.get());
        EXPECT_EQ(v.model->sourcePath, kTorus);
        EXPECT_EQ(v.scene->meshes.size(), 1U);

        // Everything on, turned, panned and dollied...
        app.command(IDM_MESH_CURVATURES);
        for (int id : {IDM_VIEW_MESH, IDM_FACE_NORMALS, IDM_VERTEX_NORMALS,
                       IDM_PRINCIPAL_CURVATURES, IDM_K1K2_COMBINATION}) {
            app.command(id);
        }
        ASSERT_TRUE(v.showMesh && v.showFaceNormals && v.showVertexNormals &&
                    v.showPrincipalDirections && v.showK1K2Map);
        v.onLButtonDown(400, 300, 0);
        v.onMouseMove(500, 250, 0);
        v.onLButtonUp(500, 250, 0);
        v.onRButtonDown(10, 10, 0);
        v.onMouseMove(30, 40, 0);
        v.onMouseWheel(240, 0, 0);
        meshScene& scene = *v.scene;
        ASSERT_NE(scene.trackball->orientation[4], 1.f);

        // ...then the next model: no flag, no cached lines, camera and trackball at rest.
        app.command(IDM_LOAD_MODEL);
        ASSERT_NE(app.model, nullptr);
        EXPECT_EQ(v.model, app.model.get());
        EXPECT_EQ(v.model->sourcePath, kTwoObjects);
        EXPECT_FALSE(v.showMesh || v.showFaceNormals || v.showVertexNormals ||
                     v.showPrincipalDirections || v.showGaussMap || v.showMeanMap || v.showK1K2Map);
        EXPECT_FALSE(scene.faceNormalsBuilt || scene.vertexNormalsBuilt || scene.directionsBuilt);
        EXPECT_TRUE(scene.k1Directions.empty());
        EXPECT_TRUE(scene.k2Directions.empty());
        EXPECT_EQ(scene.meshes.size(), 2U);
        const gl_camera& camera = *scene.camera;
        for (std::size_t i = 1; i <= 3; ++i) {
            EXPECT_EQ(camera.eye[i], i == 3 ? 50.f : 0.f) << i;
            EXPECT_EQ(camera.target[i], 0.f) << i;
            EXPECT_EQ(camera.up[i], i == 2 ? 1.f : 0.f) << i;
            EXPECT_EQ(scene.trackball->orientation[i], 0.f) << i;
        }
        EXPECT_EQ(scene.trackball->orientation[4], 1.f);
        // The lists of the earlier model are rebuilt, not reused, on the next request.
        app.command(IDM_FACE_NORMALS);
        ASSERT_EQ(scene.faceNormals.size(), 2U);
    });
}

// A load that fails says why on stderr, in the words of velmora-cli, and in the notice; the
// model shown before stays, or the view stays empty without one. A model without faces is
// kept, and told as well; one without even a vertex is a failure like the others. Only a file
// that replaced the model enters the recent files.
TEST_F(MeshApplication, AFailedLoadIsToldAndKeepsTheModelShown) {
    const std::string dir = ::testing::TempDir() + "velmora_app_" + std::to_string(::getpid());
    std::filesystem::create_directories(dir);
    const std::string fifo = dir + "/pipe.obj";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string points = dir + "/points.obj";
    std::ofstream(points) << "v 0 0 0\nv 1 0 0\n";
    const std::string badHeader = dir + "/bad.ply";
    std::ofstream(badHeader) << "ply\nformat ascii 1.0\nelement vertex ban\nend_header\n";
    const std::string empty = dir + "/empty.obj";
    std::ofstream(empty) << "";
    const std::string objects = dir + "/objects.obj";
    std::ofstream(objects) << "o a\no b\n";
    struct row {
        std::string path;
        std::string said;
        bool replaces;
    };
    const row rows[] = {
        {dir + "/missing.obj", dir + "/missing.obj: cannot open: No such file or directory", false},
        {fifo, fifo + ": cannot open: not a regular file but a named pipe (FIFO)", false},
        {dir,
         dir + ": unknown file type \"\" (expected a name ending in .obj, .nurbs, .ply, .stl or "
               ".off)",
         false},
        {VELMORA_SAMPLES_DIR "/torus_quads.fbx",
         VELMORA_SAMPLES_DIR "/torus_quads.fbx: unknown file type \"fbx\" (expected a name ending "
                             "in .obj, .nurbs, .ply, .stl or .off)",
         false},
        {empty, empty + ": the file holds no mesh", false},
        {objects, objects + ": the file holds no face", false},
        {points, points + ": the file holds no face", true},
        {kTorus, "", true},
    };
    RUN_VIEWER([&](scriptedViewer& app) {
        meshViewWindow& v = *app.view();
        // Without a model a failed load leaves the view empty.
        app.loadModelFile(rows[0].path);
        EXPECT_EQ(app.model, nullptr);
        EXPECT_EQ(v.model, nullptr);
        EXPECT_EQ(v.overlay.notice, rows[0].said);
        v.renderFrame();
        for (const row& c : rows) {
            SCOPED_TRACE(c.path);
            app.loadModelFile(kTorus);
            app.command(IDM_FACE_NORMALS);
            const velmora::meshModel* before = app.model.get();
            ::testing::internal::CaptureStderr();
            app.loadModelFile(c.path);
            const std::string err = ::testing::internal::GetCapturedStderr();
            EXPECT_EQ(err, c.said.empty() ? "" : "velmora: " + c.said + "\n");
            EXPECT_EQ(app.lastLoadError, c.said);
            ASSERT_NE(app.model, nullptr);
            EXPECT_EQ(v.model, app.model.get());
            EXPECT_EQ(app.model.get() == before, !c.replaces);
            // Only a file that replaced the model is a recent file.
            const std::vector<std::string>& recent = app.recent.files();
            EXPECT_EQ(std::find(recent.begin(), recent.end(), c.path) != recent.end(), c.replaces);
            if (!c.replaces) {
                // The old model is still drawn with what was on.
                EXPECT_TRUE(v.showFaceNormals);
                EXPECT_EQ(v.scene->meshes.size(), 1U);
                EXPECT_EQ(v.scene->faceNormals.size(), 1U);
                EXPECT_EQ(v.overlay.notice, c.said + "; still showing torus_quads.obj");
            }
            v.renderFrame();
        }
    });
    std::filesystem::remove_all(dir);
}

// Loads `path`, computes the curvatures, turns the Gauss map and the principal directions on
// and turns the model a little.
void showWithMapsAndTurned(scriptedViewer& app, const std::string& path) {
    app.loadModelFile(path);
    ASSERT_NE(app.model, nullptr);
    app.command(IDM_MESH_CURVATURES);
    app.command(IDM_GAUSS_CURVATURE);
    app.command(IDM_PRINCIPAL_CURVATURES);
    meshViewWindow& v = *app.view();
    v.onLButtonDown(400, 300, 0);
    v.onMouseMove(470, 260, 0);
    v.onLButtonUp(470, 260, 0);
}

// Loads `path` with Escape pressed on the first progress frame; the read waits for it.
void loadCancelledOnItsFirstFrame(scriptedViewer& app, const std::string& path) {
    app.reader = [](const std::string& file, velmora::loadReport* report,
                    const velmora::loadOptions& options) {
        for (int i = 0; i < 1000 && !velmora::currentWorkProgress()->cancelRequested(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return velmora::loadModel(file, report, options);
    };
    app.progressFrameHook = [](int, velmora::workProgress& p) { p.requestCancel(); };
    app.loadModelFile(path);
    app.reader = nullptr;
    app.progressFrameHook = nullptr;
    EXPECT_TRUE(app.lastTask.frames > 0);
}

// Load, failed load, load; load, cancelled load, load; Reload failing while the file is
// being rewritten: the model on screen, its camera, curvatures and map stay through every
// failure (the picture is the same to the pixel), and the next good load replaces it.
TEST_F(MeshApplication, AFailedOrCancelledLoadOrReloadKeepsTheModelAndItsView) {
    const std::string dir = ::testing::TempDir() + "velmora_keep_" + std::to_string(::getpid());
    std::filesystem::create_directories(dir);
    const std::string edited = dir + "/edited.obj";
    std::filesystem::copy_file(kTorus, edited);
    const std::string badHeader = dir + "/bad.ply";
    std::ofstream(badHeader) << "ply\nformat ascii 1.0\nelement vertex ban\nend_header\n";
    // Parenthesised: the table of steps inside holds commas.
    RUN_VIEWER(([&](scriptedViewer& app) {
        meshViewWindow& v = *app.view();
        const auto expectKept = [&](const velmora::meshModel* before,
                                    const std::vector<std::uint8_t>& picture,
                                    const std::string& notice) {
            EXPECT_EQ(app.model.get(), before);
            EXPECT_EQ(v.model, before);
            ASSERT_NE(v.model, nullptr);
            EXPECT_TRUE(v.model->curvaturesComputed);
            EXPECT_TRUE(v.showGaussMap);
            EXPECT_TRUE(v.showPrincipalDirections);
            EXPECT_EQ(v.readFramePixels(), picture);
            EXPECT_EQ(v.overlay.notice, notice);
        };
        struct step {
            const char* name;
            std::function<void()> fail;
            std::function<std::string()> notice;
        };
        const step steps[] = {
            {"failed load",
             [&] {
                 app.loadModelFile(badHeader);
                 EXPECT_EQ(app.lastLoadError.rfind(badHeader + ": PLY header", 0), 0U);
             },
             // The reader's own words, then what the viewer kept.
             [&] { return app.lastLoadError + "; still showing torus_quads.obj"; }},
            {"cancelled load", [&] { loadCancelledOnItsFirstFrame(app, kTwoObjects); },
             [] { return std::string("loading cancelled; still showing torus_quads.obj"); }},
            {"failed reload",
             [&] {
                 // An editor halfway through saving the file.
                 std::ofstream(edited, std::ios::trunc) << "";
                 app.command(IDM_RELOAD);
                 std::filesystem::copy_file(kTorus, edited,
                                            std::filesystem::copy_options::overwrite_existing);
             },
             [&] { return edited + ": the file holds no mesh; still showing edited.obj"; }},
        };
        for (const step& s : steps) {
            SCOPED_TRACE(s.name);
            const bool reload = std::string(s.name) == "failed reload";
            showWithMapsAndTurned(app, reload ? edited : kTorus);
            const velmora::meshModel* before = app.model.get();
            const std::vector<std::uint8_t> picture = v.readFramePixels();
            ASSERT_FALSE(picture.empty());
            s.fail();
            expectKept(before, picture, s.notice());
            // The next load that works replaces it.
            if (reload) {
                app.command(IDM_RELOAD);
                EXPECT_TRUE(v.showGaussMap);
            } else {
                app.loadModelFile(kTwoObjects);
                EXPECT_FALSE(v.showGaussMap);
                EXPECT_EQ(v.scene->meshes.size(), 2U);
            }
            ASSERT_NE(app.model, nullptr);
            EXPECT_EQ(v.model, app.model.get());
            EXPECT_TRUE(v.overlay.notice.empty()) << v.overlay.notice;
        }
    }));
    std::filesystem::remove_all(dir);
}

// Escape stops a first Mesh Curvatures: the model is left without curvatures and says so;
// the next one computes them. (The pass waits here until Escape has been pressed.)
TEST_F(MeshApplication, EscapeStopsAFirstMeshCurvatures) {
    RUN_VIEWER([&](scriptedViewer& app) {
        meshViewWindow& v = *app.view();
        app.loadModelFile(kTwoObjects);
        ASSERT_NE(app.model, nullptr);
        app.oneRingPass = [](velmora::meshModel& model) {
            for (int i = 0; i < 1000 && !velmora::currentWorkProgress()->cancelRequested(); ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            velmora::computeModelCurvatures(model);
        };
        app.progressFrameHook = [](int, velmora::workProgress& p) { p.requestCancel(); };
        app.command(IDM_MESH_CURVATURES);
        app.progressFrameHook = nullptr;
        app.oneRingPass = nullptr;
        EXPECT_TRUE(app.lastTask.cancelled);
        EXPECT_EQ(v.overlay.notice, "Mesh Curvatures cancelled");
        EXPECT_FALSE(v.model->curvaturesComputed);
        for (const auto& mesh : v.model->meshObjects)
            EXPECT_FALSE(mesh->curvaturesComputed);
        app.command(IDM_GAUSS_CURVATURE);
        EXPECT_FALSE(v.showGaussMap);

        app.command(IDM_MESH_CURVATURES);
        EXPECT_TRUE(v.model->curvaturesComputed);
        app.command(IDM_GAUSS_CURVATURE);
        EXPECT_TRUE(v.showGaussMap);
    });
}

// Memory for the held model and the new one together runs out: the held one is unloaded and
// the file read again, and the notice says so; if even that fails, the view is empty.
TEST_F(MeshApplication, WithoutMemoryForBothModelsTheShownOneIsUnloadedFirst) {
    struct row {
        int failures;
        bool loaded;
    };
    for (const row r : {row{1, true}, row{2, false}}) {
        SCOPED_TRACE(r.failures);
        RUN_VIEWER([&](scriptedViewer& app) {
            meshViewWindow& v = *app.view();
            app.loadModelFile(kTorus);
            ASSERT_NE(app.model, nullptr);
            int reads = 0;
            app.reader = [&](const std::string& path, velmora::loadReport* report,
                             const velmora::loadOptions& options) {
                if (++reads <= r.failures) {
                    *report = velmora::loadReport{};
                    report->opened = true;
                    report->outOfMemory = true;
                    return std::make_unique<velmora::meshModel>();
                }
                return velmora::loadModel(path, report, options);
            };
            app.loadModelFile(kTwoObjects);
            EXPECT_EQ(reads, 2);
            EXPECT_EQ(app.model != nullptr, r.loaded);
            EXPECT_EQ(v.model, app.model.get());
            const std::string unloaded =
                "not enough memory to keep the model shown while loading: it was unloaded first";
            EXPECT_EQ(
                v.overlay.notice,
                r.loaded ? unloaded : "out of memory reading " + kTwoObjects + "; " + unloaded);
            if (r.loaded)
                EXPECT_EQ(v.scene->meshes.size(), 2U);
            else
                EXPECT_TRUE(v.scene->meshes.empty());
            // Without a model to keep, running out of memory is told as before.
            reads = 0;
            app.reader = nullptr;
            v.renderFrame();
        });
    }
}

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
