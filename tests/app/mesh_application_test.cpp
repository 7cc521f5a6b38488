// The application's commands: Load model through the open-file dialog and its resets of the
// view, a loader without a result, and the commands it forwards to the view.
#include "app/mesh_application.h"

#include <gtest/gtest.h>

#include "app/resource_ids.h"
#include "platform/open_file_dialog.h"
#include "platform/scripted_file_dialog.h"
#include "scripted_viewer.h"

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

TEST_F(MeshApplication, LoadModelAsksWithTheThreeFiltersAndResetsTheView) {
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
        ASSERT_EQ(request.filters.size(), 3U);
        EXPECT_EQ(request.filters[0].name, "All Files");
        EXPECT_EQ(request.filters[0].patterns, std::vector<std::string>{"*.*"});
        EXPECT_EQ(request.filters[1].name, "Obj Files");
        EXPECT_EQ(request.filters[1].patterns, std::vector<std::string>{"*.obj"});
        EXPECT_EQ(request.filters[2].name, "NURBS Files");
        EXPECT_EQ(request.filters[2].patterns, std::vector<std::string>{"*.nurbs"});
        EXPECT_EQ(request.filterIndex, 0U);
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

TEST_F(MeshApplication, ALoaderWithoutAResultLeavesNoModelAnywhere) {
    RUN_VIEWER([&](scriptedViewer& app) {
        meshViewWindow& v = *app.view();
        app.loadModelFile(kTorus);
        app.command(IDM_FACE_NORMALS);
        ASSERT_EQ(v.scene->meshes.size(), 1U);

        app.loadModelFile(VELMORA_SAMPLES_DIR "/torus_quads.stl");
        EXPECT_EQ(app.model, nullptr);
        EXPECT_EQ(v.model, nullptr);
        EXPECT_FALSE(v.showFaceNormals);
        EXPECT_TRUE(v.scene->meshes.empty());
        EXPECT_TRUE(v.scene->faceNormals.empty());
        // View commands are ignored; frames still render (legend "No model loaded").
        app.command(IDM_FLIP_MESH);
        app.command(IDM_VIEW_MESH);
        EXPECT_FALSE(v.showMesh);
        v.renderFrame();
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
