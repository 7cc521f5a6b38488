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
                    v.showPrincipalDirections && v.showK1K2Map());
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
                     v.showPrincipalDirections || v.showGaussMap() || v.showMeanMap() ||
                     v.showK1K2Map());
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
            EXPECT_TRUE(v.showGaussMap());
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
                EXPECT_TRUE(v.showGaussMap());
            } else {
                app.loadModelFile(kTwoObjects);
                EXPECT_FALSE(v.showGaussMap());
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
        EXPECT_FALSE(v.showGaussMap());

        app.command(IDM_MESH_CURVATURES);
        EXPECT_TRUE(v.model->curvaturesComputed);
        app.command(IDM_GAUSS_CURVATURE);
        EXPECT_TRUE(v.showGaussMap());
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

}  // namespace

}  // namespace velmora
